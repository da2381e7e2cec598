#pragma once

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kdb {
class Database;
}

// The system path: the names of a workplace's ancestors, root first, then its own name,
// joined by "/". Open risks keep the path of their workplace in `kalvem.cesta`.
namespace pracoviste {

// `kalvem.cesta` holds 60 characters, and a path of 60 or more is an error of the tree
// that the user has to correct: correct paths have at most 59 characters.
inline constexpr int MAX_DELKA_CESTY = 60;

// One row of `systemy`; a root has the empty text as its parent.
struct RadekSystemu {
    QString system;
    QString nadrazeny;
};

// Every row of `systemy` in key order (a NULL parent reads as a root).
std::vector<RadekSystemu> nactiSystemy(kdb::Database& db);

struct Cesta {
    QString cesta;  // ancestors root first, each followed by "/", then the name as given
    QString prvni;  // the first name of the path; empty when the system has no row
};

// The path of `system` in the rows given. The lookup uses the name without its outer
// blanks and matches names exactly (letter case counts); a parent without a row ends the
// walk and becomes the first name. A parent chain that comes back to a name already on
// the path (a cycle) ends there too.
Cesta sestavCestu(const std::vector<RadekSystemu>& radky, const QString& system);

// The length of a path as measured against the limit: without its outer blanks.
int delkaCesty(const QString& cesta);

// The path of `system`, from a fresh read of `systemy`, and its length.
Cesta sestavCestu(kdb::Database& db, const QString& system);
int DelkaCesty(kdb::Database& db, const QString& system);

// Stores the path of `system` in `cesta` of that system's open risks. A path that would
// reach the limit is not written (the risks keep the path they have); returns whether it
// was written. No matching risk is no failure. Only risks whose stored path differs from
// it (also in letter case, or NULL) are written, so a save of one risk changes one row and
// not every open risk of its workplace.
bool AktualizujCestuSystemu(kdb::Database& db, const QString& system);
// The same with the rows of `systemy` already read, for callers that update many systems.
bool AktualizujCestuSystemu(kdb::Database& db, const std::vector<RadekSystemu>& radky, const QString& system);

// The first system, in the order of `radky`, whose path reaches the limit; among the
// systems in `jen` only, when it is given.
std::optional<QString> prvniPrilisDlouha(const std::vector<RadekSystemu>& radky, const QSet<QString>* jen = nullptr);
std::optional<QString> prvniPrilisDlouha(kdb::Database& db);

// The message of a path that reaches the limit.
QString zpravaDelkyCesty(const QString& system);

} // namespace pracoviste
