#pragma once

#include <QList>
#include <QString>

namespace kdb {
class Database;
}

// The users of the database (table uzivatele): listing, removal and adding, with the
// rules the users window enforces. Names are compared as the database compares its keys:
// without regard to letter case.
namespace uzivatele {

struct Uzivatel {
    QString jmeno;
    QString skupina;
    // What the list shows: "jmeno (skupina)".
    QString polozka() const { return jmeno + QStringLiteral(" (") + skupina + QStringLiteral(")"); }
};

// Every user, ordered by name.
QList<Uzivatel> seznam(kdb::Database& db);

// Why a user cannot be removed.
enum class Odmitnuti { Zadne, Prihlaseny, Spravce };
// `jmeno` is the user to remove, `prihlaseny` the user of this session.
Odmitnuti overOdebrani(const QString& jmeno, const QString& prihlaseny);

// Removes the user in one transaction; true when exactly one row went.
bool odeber(kdb::Database& db, const QString& jmeno);

enum class Pridani { Pridan, ChybiJmeno, ChybiSkupina, Existuje, Nezapsan };
// Adds a user. Name, password and group are trimmed of blanks first; the password is
// stored as a hash (an empty one as the hash of the empty text, so that the user logs in
// with an empty password box). Refused when a user of that name exists in any letter case.
Pridani pridej(kdb::Database& db, const QString& jmeno, const QString& heslo, const QString& skupina);

} // namespace uzivatele
