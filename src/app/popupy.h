#pragma once

#include <QString>

class QMenu;
class QPoint;
class QWidget;

// The popup menus of the list windows. They belong to the main window, which builds them
// once (vytvorPopupy); a list window shows its menu by name. A command with a mode word
// writes the word (and for "&Vymazat" the list grid's row) into the module state and
// shows the edit window through the window registry.
namespace popupy {

// Builds every popup menu as a child of `vlastnik` (the main window, or a test fixture).
void vytvorPopupy(QWidget* vlastnik);

// The popup menu of that objectName ("mnuPracGrd"); nullptr before vytvorPopupy.
QMenu* menu(const QString& nazev);

// Shows a list window's popup at a screen position. While the list has no data row the
// items "&Upravit", "&Vymazat" and "&Zobrazit" are disabled and afterwards put back as
// they were, so a command always has a selected record.
void ukaz(const QString& nazev, const QPoint& kde, bool bezDat);

// Grid rows count as in the original grid: row 0 is the header, data rows start at 1.
// The current row of the grid `mrizka` in the open window `okno`; 0 when there is none.
int radekMrizky(const QString& okno, const QString& mrizka);

} // namespace popupy
