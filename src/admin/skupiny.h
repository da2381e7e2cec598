#pragma once

#include <QString>
#include <QStringList>

namespace kdb {
class Database;
}

// The user groups (table skupiny) and their rights strings, with the rules the groups
// window and the rights editor enforce. Group names are compared as the database compares
// its keys: without regard to letter case.
namespace skupiny {

// Every group name, ordered by name.
QStringList seznam(kdb::Database& db);

// Why a group cannot be removed: the group "admin" must always exist, and a group that
// still has users keeps them from losing their rights.
enum class Odmitnuti { Zadne, Spravci, MaUzivatele };
Odmitnuti overOdebrani(kdb::Database& db, const QString& skupina);

// Removes the group in one transaction; true when exactly one row went.
bool odeber(kdb::Database& db, const QString& skupina);

// The rights string a new group starts with: no right at all.
inline const QString PRAVA_NOVE_SKUPINY = QStringLiteral(" ");

enum class Pridani { Pridana, ChybiNazev, Existuje, Nezapsana };
// Adds a group (name trimmed of blanks) without rights. Refused when a group of that name
// exists in any letter case.
Pridani pridej(kdb::Database& db, const QString& skupina);

// The group's rights string; "" when the group has no row or no rights string.
QString nactiPrava(kdb::Database& db, const QString& skupina);

// Stores the group's rights string in one transaction; true when exactly one row changed.
bool zapisPrava(kdb::Database& db, const QString& skupina, const QString& prava);

} // namespace skupiny
