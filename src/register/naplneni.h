#pragma once

#include "register/filtr.h"
#include "register/sloupce.h"

#include <QString>

#include <vector>

namespace kdb {
class Database;
}

// The register's rows, read once per fill: for every risk that passes the filter its id,
// whether it is closed and the texts of the layout's columns as the grid shows them. A row
// keeps its texts in one string, so the memory grows by row, not by cell.
namespace prehled {

class Data {
public:
    qint64 celkem = 0; // every risk of the table
    std::vector<Sloupec> sloupce;

    qint64 pocet() const { return qint64(m_id.size()); }
    qint64 id(qint64 radek) const { return m_id[size_t(radek)]; }
    bool uzavreno(qint64 radek) const { return m_uzavreno[size_t(radek)] != 0; }
    // Text of layout column `sloupec` (0 = the first layout column) of a row (0 = first risk).
    QString text(qint64 radek, int sloupec) const;
    // The row of a risk id; -1 when the register does not show it.
    qint64 radekId(qint64 id) const;

private:
    friend Data nacti(kdb::Database&, const std::vector<Sloupec>&, const filtr::Podminka&, const QString&, bool);
    std::vector<qint64> m_id;
    std::vector<char> m_uzavreno;
    std::vector<QString> m_texty;     // a row's cells one after another
    std::vector<qsizetype> m_konce;   // end of each cell within its row, sloupce.size() per row
};

// Counts every risk, then reads the risks that pass `podminka`, ordered by the column of
// `razeni` (the risk id when it names no column) in Czech order, ascending or descending.
// Throws kdb::DbError when the engine refuses the query.
Data nacti(kdb::Database& db, const std::vector<Sloupec>& sloupce, const filtr::Podminka& podminka,
           const QString& razeni, bool vzestupne);

// "Počet záznamů : N" or "Počet záznamů  ( celkem / filtr ) : N / M".
QString textPoctu(qint64 celkem, qint64 filtr);

} // namespace prehled
