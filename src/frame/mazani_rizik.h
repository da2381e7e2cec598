#pragma once

namespace kdb {
class Database;
}

// "Vymazání záznamů rizik": empties the risk table and the tables that hang on it
// (kalvem, oop_kalvem, dilci_ukoly, kalvem_uzavrene) in one transaction.
namespace mazaniRizik {

enum class Vysledek {
    Vymazano,           // all four tables are empty
    RizikaNevymazana,   // the risk table could not be emptied; nothing was deleted
    NevymazanoKorektne, // a following table could not be emptied; nothing was deleted
    KonecRelace         // nothing was deleted, and the session's end says why
                        // (kdb::DbError::jePoskozeny())
};

// Every table must lose all of its rows, else the whole deletion is rolled back.
Vysledek vymazVsechnaRizika(kdb::Database& db);

} // namespace mazaniRizik
