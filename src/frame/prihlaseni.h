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

// The message for a file that an opening refused as damaged (kdb::DbError::jePoskozeny()):
// the user has to restore it from a copy.
QString textPoskozeneDatabaze(const QString& cesta);
// The message for a file refused beside a crash's journal that is cut short
// (kdb::DbError::Soubor::NeuplnyDenik): the user restores the file and moves the journal
// away, so that it is never replayed onto the restored file. Once the journal is gone, the
// restore alone is asked for (textPoskozeneDatabaze()).
QString textNeuplnehoDeniku(const QString& cesta);
// The message of a refusal as damaged (kdb::DbError::jePoskozeny()), for either reason.
QString textOdmitnuteDatabaze(const QString& cesta, bool neuplnyDenik);

// Compares the database's version row (administrator/kalvem/verze) with the program's
// minor version. A database without the settings table counts as one without the row.
Verze overVerzi(kdb::Database& db, int verzeProgramu);

} // namespace prihlaseni
