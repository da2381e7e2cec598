#pragma once

#include <QtGlobal>

namespace kdb {
class Database;
}

namespace konverze {

// The derived yes/no columns of one risk (pozadavek, dilci_ukoly, oopp_poskytnute,
// oopp_chybejici) recomputed from its requirement id, its sub-tasks and its protective
// equipment; 'ano' or 'ne'. Equipment marked other than 'a' or 'n' counts for neither.
// Returns the number of rows changed: 1, or 0 when the risk has no row.
int AktualizujPriznaky(kdb::Database& db, qint64 id);

} // namespace konverze
