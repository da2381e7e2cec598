#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kdb {
class Database;
}

// The store side of the sub-task overview: every sub-task of every risk in the chosen
// order, and the fields of the risk a sub-task belongs to.
namespace prehledukolu {

// The fields the overview may be ordered by: "termin", "zodpovida", "ukol".
bool jePoleTrideni(const QString& pole);

// Every row of `dilci_ukoly` as the grid shows it: the owning risk's id, the deadline
// ("dd.MM.yyyy", "" without one), the responsible person and the task, texts trimmed of
// blanks. Ordered by the field (deadlines by date, rows without one first in ascending
// order; texts in Czech order), equal values in stored order, all of it reversed for
// descending order. An unknown field orders by "termin". Throws kdb::DbError.
std::vector<QStringList> nacti(kdb::Database& db, const QString& trideniDle, bool vzestupne);

// The key of a grid row: its four texts joined.
QString klic(const QStringList& radek);

// The fields of the owning risk the overview shows beside the grid, in this order.
inline constexpr const char* POLE_RIZIKA[] = {"system",         "pracovnik",       "nebezpeci_kategorie",
                                              "nebezpeci_druh", "nebezpeci_zdroj", "poskozeni_cast_tela",
                                              "poskozeni_charakter"};
using PoleRizika = std::array<QString, std::size(POLE_RIZIKA)>;

// Those fields of the risk `idRiziko` (the text of the grid's key column), trimmed; an
// empty field gives "". nullopt when the text is no id or no such risk exists.
// Throws kdb::DbError.
std::optional<PoleRizika> nactiRiziko(kdb::Database& db, const QString& idRiziko);

} // namespace prehledukolu
