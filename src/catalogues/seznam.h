#pragma once

#include "catalogues/ciselnik.h"

#include <QStringList>

#include <vector>

namespace kdb {
class Database;
}

// The store side of a catalogue list: its rows in the chosen order, and the rule that
// picks the row to select after a fill.
namespace ciselniky {

// The list's rows, each with its data columns trimmed, ordered in Czech order by the
// data column `sloupecTrideni` (0-based), then by the other column.
std::vector<QStringList> nactiSeznam(kdb::Database& db, const Ciselnik& c, int sloupecTrideni, bool vzestupne);

// The row (1-based; 0 = none) to select after a fill of rows with these keys: row 1 when
// `aktivni` is empty; else the first row whose key equals `aktivni` exactly (both
// trimmed), the last row without a match; then, when `radek` is not 0, the row above
// `radek` (row 1 for `radek` 1), and `radek` is consumed. A row outside the list leaves
// the selection as it was.
int vyberRadek(const QStringList& klice, const QString& aktivni, int& radek);

} // namespace ciselniky

namespace ciselniky {

// The hazard categories in Czech order: what the hazard kind dialog offers.
QStringList kategorieNebezpeci(kdb::Database& db);

} // namespace ciselniky
