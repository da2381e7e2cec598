#pragma once

#include "register/filtr.h"
#include "register/sloupce.h"

#include <QString>

#include <vector>

namespace kdb {
class Database;
class Statement;
}

// The register's rows: for every risk that passes the filter its id, whether it is closed
// and the values of the layout's columns. A row keeps its values as the engine gives them
// (texts untrimmed, numbers as numbers) one after another in one string, so the memory
// grows by row, not by cell, and the rows can be put in another order in memory exactly as
// the query would order them. The cells show the texts the grid shows.
namespace prehled {

class Data {
public:
    qint64 celkem = 0; // every risk of the table
    std::vector<Sloupec> sloupce;

    qint64 pocet() const { return qint64(m_poradi.size()); }
    // The id as the engine holds it (a REAL: also 2.5 or 1e19 in a file written elsewhere);
    // prevody::idNaObrazovku() gives its text, Statement::bindPresne() binds it.
    double id(qint64 radek) const { return m_id[m_poradi[size_t(radek)]]; }
    // The risk's row in the table (rowid): one for each risk, whatever its id holds.
    qint64 rowid(qint64 radek) const { return m_rowid[m_poradi[size_t(radek)]]; }
    bool uzavreno(qint64 radek) const { return m_uzavreno[m_poradi[size_t(radek)]] != 0; }
    // Text of layout column `sloupec` (0 = the first layout column) of a row (0 = first risk).
    QString text(qint64 radek, int sloupec) const;
    // The row of a risk id; -1 when the register does not show it.
    qint64 radekId(double id) const;

    // Puts the rows in the order of the column of `razeni` (the risk id when it names no
    // column), then of the risk id, both ascending or descending, as the query orders them.
    // False, and nothing changes, when the rows do not hold that column.
    bool serad(const QString& razeni, bool vzestupne);

private:
    friend class Mezipamet;
    friend Data nacti(kdb::Database&, const std::vector<Sloupec>&, const filtr::Podminka&, const QString&, bool);

    enum TypBunky : quint8 { Prazdna, Cislo, Text }; // NULL, a number, a text
    struct Razeni {
        int bunka = 0; // cell that orders the rows; 0 = the id
        bool vzestupne = true;
    };

    void pripravBunky(const std::vector<Sloupec>& sloupce);
    int bunkaPole(const QString& pole) const; // -1 when no cell holds that column
    size_t bunek() const { return m_sloupce.size(); }
    qsizetype zacatek(size_t ulozeny, size_t bunka) const;
    double cislo(size_t ulozeny, size_t bunka) const;
    QStringView hodnota(size_t ulozeny, size_t bunka) const;
    // < 0, 0 or > 0 as the query orders stored rows a and b.
    int porovnej(size_t a, size_t b) const;
    int porovnejBunku(size_t a, size_t b, size_t bunka) const;
    // Appends a stored row from a statement whose columns are the rowid, open, then the cells.
    void pridej(const kdb::Statement& s);
    void vycisti(); // drops stored rows no longer shown

    // Cell 0 is the risk id, cell i the layout column i - 1.
    struct SloupecDat {
        QString pole;         // column of kalvem; empty = none
        Druh druh;            // of its caption
        bool cz = false;      // texts compare in Czech order, else by their bytes
    };
    std::vector<SloupecDat> m_sloupce;
    Razeni m_razeni;

    // Stored rows, in the order they were read; m_poradi gives the shown order.
    std::vector<qint64> m_rowid;
    std::vector<double> m_id;
    std::vector<char> m_uzavreno;
    std::vector<QString> m_hodnoty;    // a row's cells one after another; a number as its 8 bytes
    std::vector<quint8> m_druhy;       // TypBunky of each cell, bunek() per row
    std::vector<qsizetype> m_konce;    // end of each cell within its row, bunek() per row
    std::vector<size_t> m_poradi;      // shown row -> stored row
};

// Counts every risk, then reads the risks that pass `podminka`, ordered by the column of
// `razeni` (the risk id when it names no column) in Czech order, ascending or descending.
// Throws kdb::DbError when the engine refuses the query.
Data nacti(kdb::Database& db, const std::vector<Sloupec>& sloupce, const filtr::Podminka& podminka,
           const QString& razeni, bool vzestupne);

// The register's rows kept between refills. A refill reads the database only as far as
// something changed since the last one: nothing when neither the rows of the risk table nor
// the columns or the condition changed (only the order is made again in memory); the rows
// this connection changed meanwhile when it changed a few; everything when the columns or
// the condition changed, when another connection wrote to the file, when the tables were
// rebuilt, when this connection changed rows in a way the engine does not report row by
// row, or when the last refill ran inside an open transaction (a rollback undoes rows
// without a trace in any count).
class Mezipamet {
public:
    enum class Cteni { Zadne, Radky, Vse };

    // Brings the rows to what nacti() would give now. Throws kdb::DbError when the engine
    // refuses a query; the rows are read anew next time then.
    Cteni obnov(kdb::Database& db, const std::vector<Sloupec>& sloupce, const filtr::Podminka& podminka,
                const QString& razeni, bool vzestupne);
    // No database: no rows, the columns given.
    void prazdna(const std::vector<Sloupec>& sloupce);
    const Data& data() const { return m_data; }

private:
    bool dohledej(kdb::Database& db, const std::vector<qint64>& rowidy, const filtr::Podminka& podminka);

    Data m_data;
    bool m_platna = false;
    const void* m_spojeni = nullptr;
    // m_hlasenoDo: how many of the rowids the update hook reported were taken in so far.
    quint64 m_epocha = 0, m_zmenySledovane = 0, m_hlasenoDo = 0;
    qint64 m_zmenyCelkem = 0, m_verzeDat = 0, m_verzeSchematu = 0;
    QStringList m_titulky;
    filtr::Podminka m_podminka;
};

// Connections whose changes the register watches: the open ones that it has read.
size_t sledovanaSpojeni();

// "Počet záznamů : N" or "Počet záznamů  ( celkem / filtr ) : N / M".
QString textPoctu(qint64 celkem, qint64 filtr);

// The row a fill makes current (1-based; 0 while the register shows no risk): row 1 while no
// risk is named; else the row of the risk that `VybraneId` names, or the last row when the
// register does not show it; after "Vymazat" (`RadekRiziko` not 0) the row above the one it
// was chosen at (row 1 for row 1), where that row exists. Every fill that looks for the named
// risk uses the row of "Vymazat" up, also one that shows no risk: a later fill never takes it
// for a deletion of its own.
int vyberRadek(const Data& data, const QString& VybraneId, int& RadekRiziko);

} // namespace prehled
