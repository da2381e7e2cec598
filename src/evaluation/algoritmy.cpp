#include "evaluation/algoritmy.h"

#include "core/prevody.h"
#include "db/database.h"

namespace hodnoceni {

Sloty nactiSloty(kdb::Database& db)
{
    Sloty sloty;
    // The order of storing: a slot left empty leaves no gap, and the formulas after it
    // move up by one.
    kdb::Statement s = db.prepare(QStringLiteral("SELECT algoritmus, aktivni FROM algoritmy ORDER BY rowid"));
    for (size_t i = 0; i < sloty.size() && s.next(); ++i)
        sloty[i] = {s.text(0), prevody::orizni(s.text(1)) == QLatin1String("1")};
    return sloty;
}

UlozeniSlotu ulozSloty(kdb::Database& db, const Sloty& sloty)
{
    UlozeniSlotu u;
    for (int i = 0; i < POCET_SLOTU; ++i) {
        u.kontrola = zkontroluj(sloty[size_t(i)].text);
        if (!u.kontrola.prosel()) {
            u.stav = UlozeniSlotu::ChybnyVzorec;
            u.slot = i + 1;
            return u;
        }
    }
    for (int i = 0; i < POCET_SLOTU; ++i) {
        if (sloty[size_t(i)].aktivni && prevody::orizni(sloty[size_t(i)].text).isEmpty()) {
            u.stav = UlozeniSlotu::OznacenPrazdny;
            u.slot = i + 1;
            return u;
        }
    }
    kdb::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM algoritmy"));
    kdb::Statement vloz = db.prepare(QStringLiteral("INSERT INTO algoritmy (algoritmus, aktivni) VALUES (?, ?)"));
    for (const Slot& s : sloty) {
        // The table refuses an empty text and a repeated one: such a slot adds no row.
        vloz.reset();
        vloz.bind(1, s.text).bind(2, qint64(s.aktivni ? 1 : 0));
        vloz.execute();
    }
    u.prepocet = prepocitej(db);
    t.commit();
    return u;
}

} // namespace hodnoceni
