#pragma once

#include <QString>
#include <Qt>

class QAbstractItemView;
class QTableView;
class ScriptedPrompts;

// The mouse on a list's grid as the user works it. Rows are counted as the lists count
// them: row 0 is the header, data rows start at 1.
namespace mys {

// A press and release on a data cell.
void klikRadek(QTableView* g, int radek, int sloupec = 1, Qt::MouseButton tlacitko = Qt::LeftButton);
// A press and release in the middle of the part of a data cell the grid shows (a cell wider
// than the grid is clicked where the user sees it), then the wait of sledovani().
void klikViditelne(QTableView* g, int radek, int sloupec);
// Waits until `v` has brought the cell pressed last into view: an item view does so only
// once the double-click interval after the press is over (a timer of its own, which a second
// press stops), so that a double click does not move the cell under the mouse.
void sledovani(QAbstractItemView* v);
// A press and release in the header at `x` (the header's viewport coordinates).
void klikHlavicka(QTableView* g, int x, Qt::MouseButton tlacitko = Qt::LeftButton);
// The middle of a column in the header's viewport coordinates.
int stred(QTableView* g, int sloupec);
// A right click on the current row (or below the header of an empty grid) that chooses the
// popup item `polozka` ("" closes the popup).
void popup(ScriptedPrompts& p, QTableView* g, const QString& polozka);

// The sort arrow as the header draws it: "<column> nahoru" or "<column> dolu"; "" when no
// header section draws one.
QString sipka(QTableView* g);

} // namespace mys
