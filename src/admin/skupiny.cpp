#include "admin/skupiny.h"

#include "core/prevody.h"
#include "db/database.h"

namespace skupiny {

QStringList seznam(kdb::Database& db)
{
    QStringList vysledek;
    kdb::Statement q = db.prepare(QStringLiteral("SELECT skupina FROM skupiny ORDER BY skupina"));
    while (q.next())
        vysledek << prevody::orizni(q.text(0));
    return vysledek;
}

Odmitnuti overOdebrani(kdb::Database& db, const QString& skupina)
{
    // Case-blind like the key: "Admin" names the same row as "admin".
    if (prevody::orizni(skupina).compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0)
        return Odmitnuti::Spravci;
    if (db.count(QStringLiteral("SELECT count(*) FROM uzivatele WHERE skupina = ?"), skupina) > 0)
        return Odmitnuti::MaUzivatele;
    return Odmitnuti::Zadne;
}

bool odeber(kdb::Database& db, const QString& skupina)
{
    kdb::Transaction t(db);
    if (db.execute(QStringLiteral("DELETE FROM skupiny WHERE skupina = ?"), skupina) != 1)
        return false;
    t.commit();
    return true;
}

Pridani pridej(kdb::Database& db, const QString& skupina)
{
    const QString n = prevody::orizni(skupina);
    if (n.isEmpty())
        return Pridani::ChybiNazev;
    kdb::Transaction t(db);
    if (db.count(QStringLiteral("SELECT count(*) FROM skupiny WHERE skupina = ?"), n) > 0)
        return Pridani::Existuje;
    if (db.execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES (?, ?)"), n, PRAVA_NOVE_SKUPINY) != 1)
        return Pridani::Nezapsana;
    t.commit();
    return Pridani::Pridana;
}

QString nactiPrava(kdb::Database& db, const QString& skupina)
{
    return db.scalarText(QStringLiteral("SELECT prava FROM skupiny WHERE skupina = ?"), skupina).value_or(QString());
}

bool zapisPrava(kdb::Database& db, const QString& skupina, const QString& prava)
{
    kdb::Transaction t(db);
    if (db.execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = ?"), prava, skupina) != 1)
        return false;
    t.commit();
    return true;
}

} // namespace skupiny
