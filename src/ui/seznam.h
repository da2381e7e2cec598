#pragma once

#include "ui/detskeokno.h"
#include "ui/mrizka.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QResizeEvent;
class QWidget;

namespace kdb {
class Database;
class DbError;
} // namespace kdb

// A list with several data columns on the grid `Mrizka`: the rows of a table in the order
// of one field, refilled at every activation of its window, one row highlighted.
// - A press in the header picks the column under the pointer as the sort field and moves
//   the sort indicator there (right of the last column nothing changes); the release
//   flips the direction, whichever column was pressed, keeps the highlighted row's key and
//   refills. A right button shows the popup menu and refills nothing.
// - A press on a data row highlights it; the selection change that follows a press is
//   swallowed, the next one (a move by the keyboard) highlights the new current row.
// - The key of the highlighted row is handed to the list's owner, who keeps it (usually in
//   its area's state, so that it outlives the window); the next fill selects that row.
// The owner describes the columns, where its rows come from and what a row's key is.
class SeznamMrizka : public QObject {
    Q_OBJECT
public:
    struct Sloupec {
        QString titulek;
        int sirka = 0;   // twips
        QString pole;    // the field a header press on this column orders by; empty: the press
                         // keeps the order
        QString slovo{}; // what SelFix holds while this column orders the list; empty: the field
        Qt::Alignment zarovnani = Qt::AlignLeft; // of the data cells
    };

    struct Nastaveni {
        const char* mrizka = nullptr; // objectName of the grid
        // Column 0 is the hidden key column, the data columns follow.
        std::vector<Sloupec> sloupce;
        int vyskaHlavicky = 300; // twips
        QString vychoziPole;     // the sort field after loading

        // The database the rows are read from; nullptr (or no function) while none is open,
        // and the list then stays empty.
        std::function<kdb::Database*()> databaze;
        // The rows in the order of a field (one of the columns' fields) and direction, each
        // with a text for every column. Throws kdb::DbError.
        std::function<std::vector<QStringList>(kdb::Database&, const QString& pole, bool vzestupne)> radky;
        // Tells the user that the rows could not be read; the list then stays empty.
        std::function<void(const kdb::DbError&)> chybaCteni;
        // The key of a row from its texts. Default: the text of column 0.
        std::function<QString(const QStringList& radek)> klic;
        // The row (1-based; 0 = none) a fill selects for these keys, the kept key and the
        // row "&Vymazat" was chosen at (which it consumes).
        std::function<int(const QStringList& klice, const QString& aktivni, int& radek)> vyberRadek;

        // The key of the row to select at the next fill, as the owner keeps it, and how it
        // keeps a new one.
        std::function<QString()> aktivni;
        std::function<void(const QString&)> nastavAktivni;
        // The row "&Vymazat" was chosen at, and how the fill that consumes it sets it back;
        // both empty for a list without deletion.
        std::function<int()> radekPoVymazani;
        std::function<void(int)> nastavRadekPoVymazani;
        // Shows the popup menu at a screen position; `bezDat` while the list is empty.
        std::function<void(const QPoint& kde, bool bezDat)> popup;
        // Runs after every fill with the highlighted row (0 when the list is empty) and
        // after every highlight of a row by a press or a key.
        std::function<void(int radek)> zvyrazneno;

        // Which column a header press picks: the first whose right edge is at or right of
        // the pointer; with `hranaPatriPravemu` a press exactly on an edge picks the column
        // to its right. Right of the last column a press picks nothing, or with
        // `zaPoslednimPosledni` the last column.
        bool hranaPatriPravemu = false;
        bool zaPoslednimPosledni = false;
        // The column that shows the sort indicator when SelFix names none (-1: none).
        int sloupecSipkyJinak = -1;

        // The next fill orders by the column that is current when a fill starts (the
        // regulation record moves the current column when it reads the key). Without it
        // only a header press chooses the sort field.
        bool poradiPodleAktualnihoSloupce = false;
    };

    // The grid is made as a child of `okno`; the list lives as long as the window.
    SeznamMrizka(QWidget* okno, Nastaveni nastaveni);

    // Public members of the list.
    QString TrideniDle;            // the field the query is ordered by
    bool Ascending = true;
    bool AktualizaceMrizky = true; // while false, the next selection change only sets it again
    QString SelFix;                // the word (or field) of the column that shows the sort
                                   // indicator; empty: column 1

    // The fill: reads the rows in the chosen order, selects the row of the kept key (or the
    // row above a deleted one) and highlights it.
    void NaplnMrizku();
    // Highlights the grid's current row (row 1 when the header is current) and keeps its key.
    void ZobrazeniDetailu();

    Mrizka* mrizka() const { return m_grd; }
    // The key of the row to select at the next fill, as the owner keeps it.
    QString aktivni() const;
    void nastavAktivni(const QString& klic);
    // The last press was in the header row: its release re-sorts.
    bool klikNaHlavicku() const { return m_klik; }
    ModelMrizky* model() const { return m_model; }
    int pocetZaznamu() const { return m_pocet; }
    // The column that shows the sort indicator for SelFix; -1 for none.
    int sloupecSipky() const;
    // The key and texts of the grid's current row; empty without one.
    QString klicAktualnihoRadku() const;
    QStringList aktualniRadek() const;

private:
    void mouseDown(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void mouseUp(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka);
    void selChange();
    QString klicRadku(int radek) const;
    QString slovo(int sloupec) const;
    int sloupecNaPozici(int x) const;

    Nastaveni m_n;
    Mrizka* m_grd;
    ModelMrizky* m_model;
    int m_pocet = 0;
    bool m_klik = false;
};

// A child window that is one list and nothing else: the grid fills the window, every
// activation refills it, and the list's public members are the window's.
class OknoSeznamu : public DetskeOkno {
    Q_OBJECT

private:
    // Made before the public members below, which are the list's own.
    SeznamMrizka* m_seznam;

public:
    explicit OknoSeznamu(SeznamMrizka::Nastaveni nastaveni, QWidget* parent = nullptr);

    // Public members of the list.
    QString Aktivni() const;
    void setAktivni(const QString& klic);
    QString& TrideniDle;     // the field the list is ordered by
    bool& Ascending;
    bool& AktualizaceMrizky; // while false, the next selection change only sets it again
    QString& SelFix;         // the word of the sorting column

    // The fill: reads the rows in the chosen order and selects the row of Aktivni<X> (or
    // the row above a deleted one). Runs at every activation.
    void NaplnMrizku();

    int pocetZaznamu() const;
    Mrizka* mrizka() const;
    SeznamMrizka* seznam() const { return m_seznam; }

protected:
    void aktivovano() override { NaplnMrizku(); }
    void resizeEvent(QResizeEvent* e) override;
};
