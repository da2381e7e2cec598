#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kdb {
class Database;
}

// Rows written straight into the tables, as another copy of the program would.
namespace data {

// A scale entry with its stored value (ten times the entered one); tabulka is
// "zavaznost", "pravdepodobnost" or "frekvence".
void stupen(kdb::Database& db, const char* tabulka, const QString& popis, double ulozeno);

// A risk naming three scale entries; a closed risk has a completion date. Gives its id.
qint64 riziko(kdb::Database& db, const QString& z, const QString& p, const QString& f, bool otevrene = true,
              double hodnota = -1);

// A formula row.
void algoritmus(kdb::Database& db, const QString& text, bool aktivni);

// The stored value of a risk; nullopt for NULL.
std::optional<double> hodnotaRizika(kdb::Database& db, qint64 id);

} // namespace data
