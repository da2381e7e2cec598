/*
 * Checks a login against the open database: the stored password hash of the user, name comparison
 * through the CZ collation, and the structure version row, each read through a prepared statement.
 */
#include "frame/prihlaseni.h"

#include "core/heslo.h"
#include "core/prevody.h"
#include "db/database.h"

namespace prihlaseni {

Uzivatel overUzivatele(kdb::Database& db, const QString& jmeno, const QString& heslo)
{
    // uzivatel is COLLATE CZ: "administrator" finds "Administrator".
    kdb::Statement s = db.prepare(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = ?"));
    s.bind(1, jmeno);
    QString hash;
    int pocet = 0;
    // Every row is stepped through so that duplicate names are counted; only the first row's hash
    // is kept.
    while (s.next()) {
        if (++pocet == 1)
            hash = s.text(0);
    }
    if (pocet == 0)
        return Uzivatel::ChybneJmeno;
    if (pocet > 1)
        return Uzivatel::ChybaAdministrace;
    return heslo::overHeslo(heslo, prevody::orizni(hash)) ? Uzivatel::Overen : Uzivatel::ChybneHeslo;
}

bool tentyzUzivatel(kdb::Database& db, const QString& a, const QString& b)
{
    return db.count(QStringLiteral("SELECT ? = ? COLLATE CZ"), a, b) == 1;
}

Verze overVerzi(kdb::Database& db, int verzeProgramu)
{
    QStringList hodnoty;
    try {
        kdb::Statement s = db.prepare(QStringLiteral(
            "SELECT hodnota1 FROM uzivatelske_nastaveni WHERE uzivatel = 'administrator' AND typ = 'kalvem' "
            "AND polozka = 'verze'"));
        while (s.next())
            hodnoty << prevody::orizni(s.text(0));
    } catch (const kdb::DbError&) {
        return {Verze::Chybi, QString()};
    }
    // No row and several rows both count as a missing version.
    if (hodnoty.size() != 1)
        return {Verze::Chybi, QString()};
    // The row holds the number as text; anything that is not that number differs.
    bool cislo = false;
    // A stored "3" against program version 3 gives Shoda, and so does "3.0", which parses to the
    // same number; "abc" fails to parse and gives Jina.
    const double v = hodnoty[0].toDouble(&cislo);
    if (cislo && v == verzeProgramu)
        return {Verze::Shoda, hodnoty[0]};
    return {Verze::Jina, hodnoty[0]};
}

} // namespace prihlaseni
