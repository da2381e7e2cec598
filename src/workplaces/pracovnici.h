#pragma once

#include <QString>
#include <QStringList>

namespace kdb {
class Database;
}

// The workers and activities of a workplace, as the assignment dialog and the tree
// window keep them.
namespace pracoviste {

// The catalogue entry that belongs to every new system and never leaves one.
QString ostatni();

// Every worker and activity of the catalogue, in key order.
QStringList vsichniPracovnici(kdb::Database& db);

// The workers of a system, in key order.
QStringList pracovniciSystemu(kdb::Database& db, const QString& system);

enum class Odebrani { Presunout, Preskocit, Odmitnout };

// Whether an entry may leave the workers of the edited system: "ostatní" and empty
// entries stay without a word; a worker that open risks of the system (under its name
// when editing began) still use stays with a message; a system that is not saved yet
// has no risks.
Odebrani odebrani(kdb::Database& db, bool novySystem, const QString& puvodniSystem, const QString& pracovnik);

// The message of a refused removal.
QString zpravaNelzeOdebrat(const QString& pracovnik);
extern const char* const TITULEK_PRACOVNIK; // "Pracovník/činnost"

} // namespace pracoviste
