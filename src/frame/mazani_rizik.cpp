/*
 * Empties the risk table and the tables that hang on it inside one transaction. Each table is
 * counted first, and a DELETE that removes a different number of rows than counted returns that
 * table's result, leaving the rollback to the transaction.
 */
#include "frame/mazani_rizik.h"

#include "db/database.h"

namespace mazaniRizik {

Vysledek vymazVsechnaRizika(kdb::Database& db)
{
    // The table names are fixed here; nothing from outside reaches the SQL text.
    static const struct {
        const char* tabulka;
        Vysledek chyba;
    } TABULKY[] = {
        {"kalvem", Vysledek::RizikaNevymazana},
        {"oop_kalvem", Vysledek::NevymazanoKorektne},
        {"dilci_ukoly", Vysledek::NevymazanoKorektne},
        {"kalvem_uzavrene", Vysledek::NevymazanoKorektne},
    };
    // Holds the result of the table being worked on, so an exception reports the table that
    // failed; a throw while the transaction starts gives RizikaNevymazana.
    Vysledek chyba = Vysledek::RizikaNevymazana;
    try {
        kdb::Transaction t(db);
        for (const auto& tab : TABULKY) {
            chyba = tab.chyba;
            const QString nazev = QString::fromLatin1(tab.tabulka);
            const qint64 pocet = db.count(QStringLiteral("SELECT count(*) FROM ") + nazev);
            if (pocet == 0)
                continue;
            if (db.execute(QStringLiteral("DELETE FROM ") + nazev) != pocet)
                return chyba; // the transaction rolls back
        }
        // Reset before the commit, so a failing commit reports RizikaNevymazana.
        chyba = Vysledek::RizikaNevymazana;
        t.commit();
        return Vysledek::Vymazano;
    } catch (const kdb::DbError& e) {
        return e.jePoskozeny() ? Vysledek::KonecRelace : chyba;
    }
}

} // namespace mazaniRizik
