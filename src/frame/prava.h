#pragma once

#include <QList>
#include <QString>

#include <array>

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

// The positions that carry a right, in the order the string holds them.
inline constexpr std::array<int, 18> POZICE = {Administrator, Prehled, DilciUkoly, Tisk,
                                               Zavaznost, Pravdepodobnost, Frekvence, Vypocet, UrovneKalvem,
                                               Pracovnici, Systemy, Kategorie, DruhNebezpeci, PoskozeniTela,
                                               TypPredpisu, Predpisy, Pozadavky, OchranneProstredky};

// Length of a string written by the rights editor: position 48 is its last character.
inline constexpr int DELKA_PRAV = 48;

// Whether the character at `pozice` itself is "1" (no administrator rule). Any other
// character, and a position beyond the end, is "not granted".
bool jeUdeleno(const QString& pravaText, int pozice);

// The positions of POZICE whose own character is "1", in position order.
QList<int> rozlozPrava(const QString& pravaText);

// The string the rights editor stores: "1" or "0" at each position of POZICE (granted
// when listed in `udelene`), blanks at every other position up to DELKA_PRAV.
QString sestavPrava(const QList<int>& udelene);

// One menu item that the rights govern, and what the rights make of it.
struct StavPolozky {
    QString menu;      // objectName of the menu item (QAction)
    bool viditelnost;  // the right shows/hides the item; otherwise it enables/disables it
    bool hodnota;
};

// The state of every governed menu item under a rights string, in the order the main
// window applies them. The export right (position 12) is no menu item: see povoleno().
QList<StavPolozky> stavMenu(const QString& pravaText);

// Whether the string grants the right at `pozice` (itself "1", or the administrator right).
// A position beyond the end of the string grants nothing.
bool povoleno(const QString& pravaText, int pozice);

// The rights string of the user's group as it is in the database now; "" when the user or
// the group has no row.
QString pravaUzivatele(kdb::Database& db, const QString& uzivatel);

} // namespace prava
