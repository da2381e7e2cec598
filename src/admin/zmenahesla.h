#pragma once

#include "db/database.h"

#include <QString>

#include <optional>

// Change of the logged-in user's own password. The old password is compared with the one
// typed at this login (held in memory); the new one is stored as a hash.
namespace zmenahesla {

enum class Vysledek {
    BezZmeny,    // all three entries the same: nothing to do
    ChybneStare, // the old password is not the one of this login
    Nesoulad,    // new password and confirmation differ (letter case counts)
    Zmeneno,
    Nezapsano,   // the write did not change exactly one row; see chyba
};

struct Odpoved {
    Vysledek vysledek;
    std::optional<kdb::DbError> chyba = std::nullopt; // the engine's error, none when it reported none
};

// The password of `uzivatel` in `db` (nullptr: no database open, nothing is written);
// `hesloUzivatele` is the one typed at this login and becomes the new one on success. All
// entries are trimmed of blanks.
Odpoved zmen(kdb::Database* db, const QString& uzivatel, QString& hesloUzivatele, const QString& stare,
             const QString& nove, const QString& potvrzeni);

} // namespace zmenahesla
