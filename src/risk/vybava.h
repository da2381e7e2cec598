#pragma once

#include "risk/riziko.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kdb {
class Database;
}

// The protective equipment and the requirement of a risk while its window edits them.
// Nothing here writes to the database: the risk save stores what these leave in the rows.
namespace riziko {

// The marks of an equipment row and the names of the two lists the chooser can fill.
inline constexpr char PriznakPoskytnuto[] = "a";
inline constexpr char PriznakChybi[] = "n";
inline constexpr char CilPoskytnute[] = "poskytnute";
inline constexpr char CilChybejici[] = "chybejici";

// The mark of the rows that the list named `cil` shows.
QString priznakSeznamu(const QString& cil);

// Enters every item of a list, first to last, into the rows: a row that already holds the
// item's name takes the list's mark (so an item moves between the lists and never stands
// in two rows); any other item fills the first freed row, or a new row at the end.
void zapisSeznam(std::vector<Oopp>& radky, const QStringList& polozky, const QString& priznak);

// Frees the first row holding `polozka` (its name and mark become empty); the other rows
// keep their places. False when no row holds it.
bool uvolni(std::vector<Oopp>& radky, const QString& polozka);

// The catalogue items that the list named `cil` may still take, in catalogue order: for
// the provided list every item not already provided, for the missing list every item
// that is neither provided nor missing. The lists are compared by their trimmed texts.
// Throws kdb::DbError.
QStringList nabidkaOopp(kdb::Database& db, const QString& cil, const QStringList& poskytnute,
                        const QStringList& chybejici);

// One regulation as the regulations grid shows it: texts trimmed, the date "dd.MM.yyyy"
// or empty.
struct Predpis {
    QString id, cislo, typ, nazev, vydano, poznamka;
    bool operator==(const Predpis&) const = default;
};

// The regulations linked to a requirement as the grids show them (texts without blanks at
// either end, the issue date as dd.MM.yyyy), in the regulations' listing order; a link
// whose regulation no longer exists gives an empty entry, so the grid shows a gap there.
// Nothing for the id 0. Throws kdb::DbError.
std::vector<std::optional<Predpis>> predpisyPozadavku(kdb::Database& db, qint64 pozadavekId);

struct Pozadavek {
    qint64 id = 0;
    QString text; // the four pieces joined and trimmed
};

// The requirements the requirement picker browses, by their first text piece (ties by
// id). Throws kdb::DbError.
std::vector<Pozadavek> pozadavkyKVyberu(kdb::Database& db);

} // namespace riziko
