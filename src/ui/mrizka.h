#pragma once

#include <QAbstractTableModel>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

#include <vector>

// Row heights of the program's grids, in twips: the header row and the data rows.
namespace mrizky {
constexpr int VYSKA_HLAVICKY = 300;
constexpr int VYSKA_RADKU = 240;
// Gives a table view these heights: data rows fixed at VYSKA_RADKU, the header at
// `hlavicka` twips.
void nastavRadky(QTableView* view, int hlavicka = VYSKA_HLAVICKY);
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

// A table view that scrolls sideways only by its scroll bar (or the wheel over it): when the
// view follows its current cell (a click, a key, a move by the program) it scrolls the rows
// and leaves the columns where the user left them. Qt's own following would bring a wide
// cell's far end into view, and a click on a long text would push every caption out.
template <class Tabulka>
class BezPosunuDoStran : public Tabulka {
public:
    using Tabulka::Tabulka;

    void scrollTo(const QModelIndex& index,
                  QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible) override
    {
        QScrollBar* posuvnik = this->horizontalScrollBar();
        const int x = posuvnik->value();
        Tabulka::scrollTo(index, hint);
        posuvnik->setValue(x);
    }
};

// The grid contract the lists rely on:
// - a press on a data cell makes that cell current before mouseDown is reported, and
//   selChange follows every press (also in the header, whose cells never become current);
// - a move of the current cell by the keyboard reports selChange;
// - moves made by the program (nastavAktualni, nastavRadek, nastavSloupec) are silent.
// Positions are in pixels of the grid's viewport; a press in the header row says so.
class Mrizka : public BezPosunuDoStran<QTableView> {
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
    ModelMrizky* m_model = nullptr;
    int m_radek = 0;
    int m_sloupec = 0;
    bool m_ticho = false;
    bool m_stisk = false;
};
