#include "admin/zmenahesla.h"

#include "core/heslo.h"
#include "core/prevody.h"
#include "db/database.h"
#include "frame/stav.h"

namespace zmenahesla {

Odpoved zmen(StavRamce& stav, const QString& stare, const QString& nove, const QString& potvrzeni)
{
    const QString o = prevody::orizni(stare);
    const QString n = prevody::orizni(nove);
    const QString c = prevody::orizni(potvrzeni);
    if (o == n && o == c)
        return {Vysledek::BezZmeny};
    if (o != prevody::orizni(stav.HesloUzivatele))
        return {Vysledek::ChybneStare};
    if (n != c)
        return {Vysledek::Nesoulad};
    if (!stav.dbHlavni)
        return {Vysledek::Nezapsano};
    try {
        kdb::Database& db = *stav.dbHlavni;
        kdb::Transaction t(db);
        if (db.execute(QStringLiteral("UPDATE uzivatele SET heslo = ? WHERE uzivatel = ?"), heslo::zahesuj(n),
                       prevody::orizni(stav.PrihlasenyUzivatel)) != 1)
            return {Vysledek::Nezapsano};
        t.commit();
    } catch (const kdb::DbError& e) {
        return {Vysledek::Nezapsano, e.kod()};
    }
    stav.HesloUzivatele = n;
    return {Vysledek::Zmeneno};
}

} // namespace zmenahesla
