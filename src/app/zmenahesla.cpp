/*
 * Changes the logged-in user's password, comparing trimmed texts in a fixed order and updating the
 * stored state only after a committed update.
 */
#include "app/zmenahesla.h"

#include "app/kalvem1.h"
#include "db/database.h"
#include "db/heslo.h"
#include "db/prevody.h"

namespace zmenahesla {

Odpoved zmen(Kalvem1& stav, const QString& stare, const QString& nove, const QString& potvrzeni)
{
    const QString o = kdb::orizni(stare);
    const QString n = kdb::orizni(nove);
    const QString c = kdb::orizni(potvrzeni);
    // Equal entries count as no change before the old password is checked: "abc" typed three times
    // gives BezZmeny.
    if (o == n && o == c)
        return {Vysledek::BezZmeny};
    if (o != kdb::orizni(stav.HesloUzivatele))
        return {Vysledek::ChybneStare};
    if (n != c)
        return {Vysledek::Nesoulad};
    if (!stav.dbHlavni)
        return {Vysledek::Nezapsano};
    try {
        kdb::Database& db = *stav.dbHlavni;
        kdb::Transaction t(db);
        // Exactly one row must change; otherwise commit is skipped and Nezapsano is returned.
        if (db.execute(QStringLiteral("UPDATE uzivatele SET heslo = ? WHERE uzivatel = ?"), kdb::zahesuj(n),
                       kdb::orizni(stav.PrihlasenyUzivatel)) != 1)
            return {Vysledek::Nezapsano};
        t.commit();
    } catch (const kdb::DbError& e) {
        return {Vysledek::Nezapsano, e.kod()};
    }
    // Set only after the commit, and trimmed, like every comparison above.
    stav.HesloUzivatele = n;
    return {Vysledek::Zmeneno};
}

} // namespace zmenahesla
