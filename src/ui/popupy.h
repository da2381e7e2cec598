#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QPoint;
class QWidget;

// The popup menus of the list windows. They belong to the main window, which builds them
// once (vytvorPopupy) from what the areas registered; a list window shows its menu by name.
// A family command hands its mode word (and for "&Vymazat" the list's selected row) to the
// functions the family gives, which keep them in the areas' own state, and shows the edit
// window through the window registry. Each list window describes its own family.
namespace popupy {

// A list window, its edit window and the popup menu that links them: "&Nový", "&Upravit",
// "&Vymazat", "&Zobrazit", named <menu>Novy, <menu>Upravit, ...
struct Rodina {
    QString menu;   // popup menu and prefix of its item names ("mnuPracGrd")
    QString seznam; // list window
    QString mrizka; // its grid
    QString editor; // edit window
    std::function<void(const QString&)> nastavRezim; // stores the mode word
    std::function<void(int)> nastavRadek;            // stores the row "&Vymazat" acts on
};

// An item of its own, after the family items or in a menu without a family.
struct Polozka {
    QString menu;
    QString nazev;
    QString titulek;
    bool oddelovacPred = false;   // a separator <menu>Bar<n> goes before it
    QString okno;                 // the window it needs: disabled while that is not registered
    std::function<void()> prikaz; // empty: the window that shows the menu connects the item itself
    bool bezPrikazu = false;      // an item that never has a command: always disabled
};

void registrujRodinu(Rodina rodina);
void registrujPolozku(Polozka polozka);
void zrusRegistrace(); // tests start from an empty set

// Builds every registered popup menu as a child of `vlastnik` (the main window).
void vytvorPopupy(QWidget* vlastnik);

// The popup menu of that objectName ("mnuPracGrd"); nullptr before vytvorPopupy.
QMenu* menu(const QString& nazev);

// Disables the items whose edit window or command is not part of the program.
void zakazNeregistrovane();

// Shows a list window's popup at a screen position. While the list has no data row the
// items that need one are disabled and afterwards put back as they were, so a command
// always has a selected record: by default a family's "&Upravit", "&Vymazat" and
// "&Zobrazit", otherwise the items named in `polozkySRadkem`.
void ukaz(const QString& nazev, const QPoint& kde, bool bezDat, const QStringList& polozkySRadkem = {});

// Grid rows count as the lists count them: row 0 is the header, data rows start at 1.
// The current row of the grid `mrizka` in the open window `okno`; 0 when there is none.
int radekMrizky(const QString& okno, const QString& mrizka);

} // namespace popupy
