#pragma once

#include <QString>

namespace kdb {
class Database;
}

// The main window's size per user: the settings row <user>/MDIKalvem/rozmery with the
// height in hodnota1 and the width in hodnota2, in twips, as text.
namespace rozmery {

inline constexpr int VYCHOZI_VYSKA = 9285;
inline constexpr int VYCHOZI_SIRKA = 12615;

struct Rozmery {
    int vyska = VYCHOZI_VYSKA;
    int sirka = VYCHOZI_SIRKA;
};

// The stored size; a missing row, a missing value or one that is no positive whole number
// gives the default of that dimension. Errors of the database give the defaults.
Rozmery nacti(kdb::Database& db, const QString& uzivatel);

// Replaces the user's row in one transaction. False when it could not be written
// (no such user name, a database that cannot be written); nothing is then changed.
bool uloz(kdb::Database& db, const QString& uzivatel, const Rozmery& r);

} // namespace rozmery
