#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

#include <type_traits>
#include <utility>
#include <vector>

// Row heights of the program's grids, in twips: the header row and the data rows.
namespace mrizky {
constexpr int VYSKA_HLAVICKY = 300;
constexpr int VYSKA_RADKU = 240;
// Gives a table view these heights: data rows fixed at VYSKA_RADKU, the header at
// `hlavicka` twips.
void nastavRadky(QTableView* view, int hlavicka = VYSKA_HLAVICKY);

// The header row of a small grid: one column per caption, each caption bold, at the left
// and centred vertically (a wide column keeps its caption in view), the row VYSKA_HLAVICKY
// high. The header cells keep the view's own background until barvaHlavicky() colours them.
void nastavHlavicku(QTableWidget* grid, const QStringList& titulky);
// The header cells from column `od` on: light grey with the window text colour (`sede`), or
// the view's own look again.
void barvaHlavicky(QTableWidget* grid, int od, bool sede);
} // namespace mrizky

// The grids of the lists that paint their own row highlight, cell by cell, and keep it as
// state: the highlighted row is the one whose cells carry the highlight look.
//
// Rows are counted as these lists count them: row 0 is the header, data rows start at 1;
// column 0 is the hidden key column.
class ModelMrizky : public QAbstractTableModel {
    Q_OBJECT
public:
    // Default: the view's own colours; Data: window background and text; Zvyrazneni:
    // highlight background with window-coloured text; Hlavicka: light grey with text colour.
    enum class Vzhled { Vychozi, Data, Zvyrazneni, Hlavicka };

    ModelMrizky(QStringList titulky, QObject* parent = nullptr);

    // New data rows, every cell with the Data look.
    void nastavRadky(const std::vector<QStringList>& radky);
    int pocetRadku() const { return int(m_radky.size()); }
    // A column's caption in the header row.
    void nastavTitulek(int sloupec, const QString& titulek);
    QString text(int radek, int sloupec) const;
    void nastavText(int radek, int sloupec, const QString& text);
    // An empty row at the end, its cells in the default look.
    void pridejRadek();
    void odeberRadek(int radek);

    // The horizontal alignment of a column's data cells (left unless set); they are always
    // centred vertically.
    void nastavZarovnani(int sloupec, Qt::Alignment vodorovne);

    Vzhled vzhled(int radek, int sloupec) const;
    void nastavVzhled(int radek, int sloupec, Vzhled v);
    // Columns 1.. of every data row in the Data look, then those of `radek` highlighted.
    void zvyrazni(int radek);
    // The first data row whose cell in `sloupec` is highlighted; 0 when there is none.
    int zvyraznenyRadek(int sloupec = 1) const;

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    struct Bunka {
        QString text;
        Vzhled vzhled = Vzhled::Vychozi;
    };
    void zmeneno(int radek);
    QStringList m_titulky;
    std::vector<Qt::Alignment> m_zarovnani;
    std::vector<std::vector<Bunka>> m_radky;
};

namespace mrizky {
// The sideways scroll position that shows a cell lying from `vlevo` to `vlevo + sirka` of the
// grid's content in a view `pohled` pixels wide with the least move from `x`; a cell wider
// than the view is shown from its left edge, at the view's left edge.
int posunKBunce(int x, int vlevo, int sirka, int pohled);

// Where a cell lies across a view's content: its left edge and its width.
struct RozsahBunky {
    int vlevo = 0;
    int sirka = 0;
};
// A table's cell fills its column.
RozsahBunky rozsahBunky(const QTableView* view, const QModelIndex& index);
// A tree's item starts after its indentation and is as wide as its own icon and text: its
// column is as wide as the widest item, and a deep item lies far right in it.
RozsahBunky rozsahBunky(const QTreeView* view, const QModelIndex& index);

// The column whose right edge lies under `x` (the header's viewport coordinates) within the
// margin where the header takes a press as the start of a width drag, and whose width the
// user may drag; -1 elsewhere. The left edge of a column is the right edge of the shown
// column before it.
int hranaSloupce(const QHeaderView* h, int x);
} // namespace mrizky

// A table or tree view that scrolls sideways by pixels, so that every part of a column wider
// than the view can be brought into view, and that follows its current cell sideways only
// when a key moves it (mrizky::posunKBunce). A cell the mouse chose is in view already;
// Qt's following after a press or a double click would push a wide cell's far end into view
// and every caption out, and the program's own moves (a refill, a row chosen again) keep the
// columns where the user left them. The rows follow the current cell as Qt has them follow.
// Tab and Shift+Tab leave the grid for the next and the previous control of the window, as
// they leave any other control; the arrow keys move inside it.
template <class Tabulka>
class PosunDoStranZaKlavesnici : public Tabulka {
public:
    template <class... Argumenty>
        requires std::is_constructible_v<Tabulka, Argumenty&&...>
    explicit PosunDoStranZaKlavesnici(Argumenty&&... argumenty)
        : Tabulka(std::forward<Argumenty>(argumenty)...)
    {
        this->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        this->setTabKeyNavigation(false);
    }

    void scrollTo(const QModelIndex& index,
                  QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible) override
    {
        QScrollBar* posuvnik = this->horizontalScrollBar();
        int x = posuvnik->value();
        Tabulka::scrollTo(index, hint);
        if (m_klavesa && index.isValid() && index == this->currentIndex() && !this->isColumnHidden(index.column())) {
            const mrizky::RozsahBunky b = mrizky::rozsahBunky(this, index);
            x = mrizky::posunKBunce(x, b.vlevo, b.sirka, this->viewport()->width());
        }
        posuvnik->setValue(x);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QScopedValueRollback<bool> klavesa(m_klavesa, true);
        Tabulka::keyPressEvent(e);
    }

private:
    bool m_klavesa = false;
};

// The grid contract the lists rely on:
// - a press on a data cell makes that cell current before mouseDown is reported, also the
//   cell the view holds current already, and selChange follows every press (also in the
//   header, whose cells never become current);
// - a press anywhere else (the header, below the rows) makes the shown column under it
//   current, as a press on a cell does, and leaves the row; right of the last column a hidden
//   current column (the key column) gives way to the first shown one. So after any press the
//   current cell lies in a shown column, where a row's highlight is painted;
// - a move of the current cell by the keyboard reports selChange;
// - moves made by the program (nastavAktualni, nastavRadek, nastavSloupec) are silent.
// Positions are in pixels of the grid's viewport; a press in the header row says so.
class Mrizka : public PosunDoStranZaKlavesnici<QTableView> {
    Q_OBJECT
public:
    explicit Mrizka(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    ModelMrizky* model() const { return m_model; }

    int radek() const { return m_radek; }
    int sloupec() const { return m_sloupec; }
    // False, with the current cell unchanged, for a row or column outside the grid.
    bool nastavRadek(int radek);
    bool nastavSloupec(int sloupec);
    bool nastavAktualni(int radek, int sloupec);

    // The right edge of a column in the header's coordinates, as the grid shows it now.
    int pravyOkraj(int sloupec) const;
    // Header height and column widths in twips.
    void nastavSloupce(const std::vector<int>& sirkyTwipy, int vyskaHlavickyTwipy);

signals:
    void mouseDown(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void mouseUp(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void selChange();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& aktualni, const QModelIndex& predchozi) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ukazAktualni();
    // The column rule of a press at `x` (viewport coordinates) that is on no cell.
    void sloupecStisku(int x);
    ModelMrizky* m_model = nullptr;
    int m_radek = 0;
    int m_sloupec = 0;
    bool m_ticho = false;
    bool m_stisk = false;
};
