/*
 * Checks the three entries in a fixed order, then writes the new hash for the user in one
 * transaction; the in-memory password changes only after the commit.
 */
#include "admin/zmenahesla.h"

#include "core/heslo.h"
#include "core/prevody.h"
#include "db/database.h"

namespace zmenahesla {

Odpoved zmen(kdb::Database* db, const QString& uzivatel, QString& hesloUzivatele, const QString& stare,
             const QString& nove, const QString& potvrzeni)
{
    const QString o = prevody::orizni(stare);
    const QString n = prevody::orizni(nove);
    const QString c = prevody::orizni(potvrzeni);
    // Checked first, so three equal entries return BezZmeny even when the old password is wrong.
    if (o == n && o == c)
        return {Vysledek::BezZmeny};
    if (o != prevody::orizni(hesloUzivatele))
        return {Vysledek::ChybneStare};
    if (n != c)
        return {Vysledek::Nesoulad};
    if (!db)
        return {Vysledek::Nezapsano};
    try {
        kdb::Transaction t(*db);
        if (db->execute(QStringLiteral("UPDATE uzivatele SET heslo = ? WHERE uzivatel = ?"), heslo::zahesuj(n),
                        prevody::orizni(uzivatel)) != 1)
            return {Vysledek::Nezapsano};
        t.commit();
    } catch (const kdb::DbError& e) {
        // The engine's error travels in the answer instead of escaping, so the caller picks the
        // message; hesloUzivatele stays unchanged.
        return {Vysledek::Nezapsano, e};
    }
    hesloUzivatele = n;
    return {Vysledek::Zmeneno};
}

} // namespace zmenahesla
