#include "frame/prihlaseni.h"

#include "core/heslo.h"
#include "core/prevody.h"
#include "db/database.h"
#include "db/denik.h"
#include "db/hlidac.h"

#include <QFileInfo>

namespace prihlaseni {

Uzivatel overUzivatele(kdb::Database& db, const QString& jmeno, const QString& heslo)
{
    // uzivatel is COLLATE CZ: "administrator" finds "Administrator".
    kdb::Statement s = db.prepare(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = ?"));
    s.bind(1, jmeno);
    QString hash;
    int pocet = 0;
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

QString textPoskozeneDatabaze(const QString& cesta)
{
    return QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta);
}

QString textNeuplnehoDeniku(const QString& cesta)
{
    // Once the journal has been moved away, what is left to do is the restore.
    const QString denik = kdb::denik::cestaDeniku(kdb::hlidac::cestaEnginu(cesta));
    if (!QFileInfo::exists(denik))
        return textPoskozeneDatabaze(cesta);
    return QStringLiteral("Databáze '%1' je poškozená ! Deník '%2', který u ní zůstal po havárii, je neúplný a "
                          "rozepsané změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte "
                          "jinam (nesmí zůstat u obnovené databáze).")
        .arg(cesta, denik);
}

QString textOdmitnuteDatabaze(const QString& cesta, bool neuplnyDenik)
{
    return neuplnyDenik ? textNeuplnehoDeniku(cesta) : textPoskozeneDatabaze(cesta);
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
    if (hodnoty.size() != 1)
        return {Verze::Chybi, QString()};
    // The row holds the number as text; anything that is not that number differs.
    bool cislo = false;
    const double v = hodnoty[0].toDouble(&cislo);
    if (cislo && v == verzeProgramu)
        return {Verze::Shoda, hodnoty[0]};
    return {Verze::Jina, hodnoty[0]};
}

} // namespace prihlaseni
