#pragma once

#include <QString>

namespace kdb {
class Database;
}

// The rights string of a group (skupiny.prava): one character per right at fixed
// positions; only "1" grants. Position 1, the administrator right, grants every other.
namespace prava {

enum Pozice {
    Administrator = 1,
    Prehled = 10,
    DilciUkoly = 11,
    Tisk = 12,
    Zavaznost = 20,
    Pravdepodobnost = 21,
    Frekvence = 22,
    Vypocet = 23,
    UrovneKalvem = 24,
    Pracovnici = 40,
    Systemy = 41,
    Kategorie = 42,
    DruhNebezpeci = 43,
    PoskozeniTela = 44,
    TypPredpisu = 45,
    Predpisy = 46,
    Pozadavky = 47,
    OchranneProstredky = 48,
};

// Whether the string grants the right at `pozice` (itself "1", or the administrator right).
// A position beyond the end of the string grants nothing.
bool povoleno(const QString& pravaText, int pozice);

// The rights string of the user's group as it is in the database now; "" when the user or
// the group has no row.
QString pravaUzivatele(kdb::Database& db, const QString& uzivatel);

// Whether the logged-in user holds the right now (read afresh from the open database, so
// a right withdrawn while a window was open counts). False when nobody is logged in.
bool prihlasenyMaPravo(int pozice);

} // namespace prava
