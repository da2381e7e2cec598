#pragma once

#include <QString>

namespace kdb {
class Database;
}

// The checks of a login against an open database. They throw kdb::DbError when the
// database cannot be read (a file of another program, a damaged file).
namespace prihlaseni {

enum class Uzivatel {
    Overen,           // the name exists and the password fits
    ChybneJmeno,      // no user of that name
    ChybneHeslo,      // the password does not fit
    ChybaAdministrace // more than one row for the name
};

// Looks the user up without regard to letter case and verifies the password against the
// stored hash. Both texts come trimmed of blanks by the caller.
Uzivatel overUzivatele(kdb::Database& db, const QString& jmeno, const QString& heslo);

// Whether two user names name the same user: they compare as the key of `uzivatele`
// does, without regard to letter case.
bool tentyzUzivatel(kdb::Database& db, const QString& a, const QString& b);

struct Verze {
    enum Stav { Shoda, Jina, Chybi } stav;
    QString hodnota; // the stored structure version, for Jina
};

// Compares the database's version row (administrator/kalvem/verze) with the program's
// minor version. A database without the settings table counts as one without the row.
Verze overVerzi(kdb::Database& db, int verzeProgramu);

} // namespace prihlaseni
