#pragma once

#include "catalogues/ciselnik.h"
#include "support/testprostredi.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kdb {
class Database;
}

Q_DECLARE_METATYPE(ciselniky::Druh)

// A database for one test, opened in the tests' session with the administrator logged in.
using DatabazeTestu = Prostredi;

namespace data {

QString nazev(ciselniky::Druh d);

// An entry of the catalogue: one text, or the pair (kind and category, type and
// abbreviation).
void vlozZaznam(kdb::Database& db, ciselniky::Druh d, const QStringList& texty);
// How many entries of the catalogue equal these texts exactly (letter case counts).
int pocetZaznamu(kdb::Database& db, ciselniky::Druh d, const QStringList& texty);

// A row that uses the entry's first text: a risk (open or closed) for the catalogues a
// risk names, an equipment row of a risk for protective equipment, a regulation for a
// regulation type. A hazard kind's risk stands in `kategorie`.
void vlozPouziti(kdb::Database& db, ciselniky::Druh d, const QString& text, bool otevrene,
                 const QString& kategorie = QString());
// Rows that use exactly this text, open or closed as asked.
int pocetPouziti(kdb::Database& db, ciselniky::Druh d, const QString& text, bool otevrene);

// Every row of the tables a catalogue save can touch, as text, to compare before/after.
QStringList snimek(kdb::Database& db);

} // namespace data
