/*
 * Database side of the user administration: each function takes the open kdb::Database, reads or
 * writes the uzivatele table with bound parameters, and returns a plain result that the windows
 * turn into messages. Writes run in a kdb::Transaction that is committed only on the success path.
 */
#include "admin/uzivatele.h"

#include "core/heslo.h"
#include "core/prevody.h"
#include "db/database.h"

namespace uzivatele {

QList<Uzivatel> seznam(kdb::Database& db)
{
    QList<Uzivatel> vysledek;
    kdb::Statement q = db.prepare(QStringLiteral("SELECT uzivatel, skupina FROM uzivatele ORDER BY uzivatel"));
    while (q.next())
        vysledek.push_back({prevody::orizni(q.text(0)), prevody::orizni(q.text(1))});
    return vysledek;
}

Odmitnuti overOdebrani(const QString& jmeno, const QString& prihlaseny)
{
    const QString n = prevody::orizni(jmeno);
    if (n.compare(prevody::orizni(prihlaseny), Qt::CaseInsensitive) == 0)
        return Odmitnuti::Prihlaseny;
    if (n.compare(QLatin1String("administrator"), Qt::CaseInsensitive) == 0)
        return Odmitnuti::Spravce;
    return Odmitnuti::Zadne;
}

bool odeber(kdb::Database& db, const QString& jmeno)
{
    kdb::Transaction t(db);
    // The name is used as given, without trimming; unless exactly one row is deleted, the
    // transaction is left uncommitted and the result is false.
    if (db.execute(QStringLiteral("DELETE FROM uzivatele WHERE uzivatel = ?"), jmeno) != 1)
        return false;
    t.commit();
    return true;
}

Pridani pridej(kdb::Database& db, const QString& jmeno, const QString& heslo, const QString& skupina)
{
    const QString t = prevody::orizni(jmeno);
    if (t.isEmpty())
        return Pridani::ChybiJmeno;
    const QString g = prevody::orizni(skupina);
    if (g.isEmpty())
        return Pridani::ChybiSkupina;

    kdb::Transaction tr(db);
    // The existence check and the insert run inside the same transaction, and both use the trimmed
    // name t.
    if (db.count(QStringLiteral("SELECT count(*) FROM uzivatele WHERE uzivatel = ?"), t) > 0)
        return Pridani::Existuje;
    // The password is trimmed before hashing, so " abc " and "abc" give the same hash.
    const QString hash = heslo::zahesuj(prevody::orizni(heslo));
    if (db.execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, ?)"), t, hash, g) != 1)
        return Pridani::Nezapsan;
    tr.commit();
    return Pridani::Pridan;
}

} // namespace uzivatele
