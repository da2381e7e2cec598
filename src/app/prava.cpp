/*
 * Decides rights from a group's rights string; the logged-in user's string is read from the
 * database at each check.
 */
#include "app/prava.h"

#include "app/kalvem1.h"
#include "db/database.h"

namespace prava {

bool povoleno(const QString& pravaText, int pozice)
{
    // Positions count from 1: in "1", position 10 lies beyond the end, but position 1 holds "1",
    // so it still grants.
    auto znak = [&](int p) { return p >= 1 && p <= pravaText.size() && pravaText.at(p - 1) == QLatin1Char('1'); };
    return znak(pozice) || znak(Administrator);
}

QString pravaUzivatele(kdb::Database& db, const QString& uzivatel)
{
    return db
        .scalarText(QStringLiteral("SELECT s.prava FROM uzivatele u JOIN skupiny s ON s.skupina = u.skupina "
                                   "WHERE u.uzivatel = ?"),
                    uzivatel)
        .value_or(QString());
}

bool prihlasenyMaPravo(int pozice)
{
    Kalvem1& s = modul();
    if (!s.Prihlasen || !s.dbHlavni)
        return false;
    return povoleno(pravaUzivatele(*s.dbHlavni, s.PrihlasenyUzivatel), pozice);
}

} // namespace prava
