#pragma once

#include <QString>

namespace kdb {
class Database;
}

// The sizes of windows per user: one settings row <user>/<window type>/rozmery with the
// height in hodnota1 and the width in hodnota2, in twips, as text. The main window and the
// register keep their sizes this way.
namespace rozmery {

inline constexpr int VYCHOZI_VYSKA = 9285;
inline constexpr int VYCHOZI_SIRKA = 12615;

struct Rozmery {
    int vyska = VYCHOZI_VYSKA;
    int sirka = VYCHOZI_SIRKA;
};

// A window that keeps its size: the type of its row and the size it takes without one.
struct Okno {
    const char* typ;
    Rozmery vychozi;
};

inline constexpr Okno HLAVNI_OKNO{"MDIKalvem", {VYCHOZI_VYSKA, VYCHOZI_SIRKA}};

// The stored size; a missing row, a missing value or one that is no positive whole number
// gives the window's default of that dimension. Errors of the database give the defaults.
Rozmery nacti(kdb::Database& db, const QString& uzivatel, const Okno& okno);

// Replaces the user's row in one transaction. False when it could not be written
// (no such user name, a database that cannot be written, another copy's lock held longer
// than a short wait, kdb::KratkeCekani); nothing is then changed.
bool uloz(kdb::Database& db, const QString& uzivatel, const Okno& okno, const Rozmery& r);

} // namespace rozmery
