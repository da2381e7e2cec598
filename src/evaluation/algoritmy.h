#pragma once

#include "evaluation/vypocet.h"
#include "evaluation/vzorec.h"

#include <QString>

#include <array>

namespace kdb {
class Database;
}

// The five formula slots of the formula window and their storage in `algoritmy`: one row
// per filled slot, the marked one with `aktivni` 1.
namespace hodnoceni {

inline constexpr int POCET_SLOTU = 5;
// The longest formula the table holds.
inline constexpr int DELKA_ALGORITMU = 50;

struct Slot {
    QString text;
    bool aktivni = false;
};
using Sloty = std::array<Slot, POCET_SLOTU>;

// The stored formulas in the order they were stored, from slot 1; rows beyond the fifth
// are left out, slots without a row stay empty.
Sloty nactiSloty(kdb::Database& db);

struct UlozeniSlotu {
    enum Stav {
        Ulozeno,         // stored and every open risk recomputed (prepocet)
        ChybnyVzorec,    // slot `slot` failed the check (kontrola); nothing stored
        OznacenPrazdny   // the marked slot is empty; nothing stored
    };
    Stav stav = Ulozeno;
    int slot = 0; // 1 to 5
    Kontrola kontrola;
    Prepocet prepocet;
};

// The save of the formula window: every slot is checked, then the table is replaced by
// the slots (an empty slot, or one that repeats an earlier text, adds no row) and every
// open risk is recomputed with the new active formula, all in one transaction.
UlozeniSlotu ulozSloty(kdb::Database& db, const Sloty& sloty);

} // namespace hodnoceni
