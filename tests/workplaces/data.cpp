#include "data.h"

#include "db/database.h"

namespace data {

std::vector<pracoviste::RadekSystemu> radky(const QStringList& popis)
{
    std::vector<pracoviste::RadekSystemu> r;
    for (const QString& p : popis) {
        const qsizetype i = p.indexOf(QLatin1Char(':'));
        r.push_back({p.left(i), p.mid(i + 1)});
    }
    return r;
}

void vlozSystemy(kdb::Database& db, const QStringList& popis)
{
    for (const pracoviste::RadekSystemu& r : radky(popis)) {
        if (db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), r.system,
                       r.nadrazeny) != 1)
            qFatal("test system refused");
    }
}

void vlozPracovniky(kdb::Database& db, const QString& system, const QStringList& pracovnici)
{
    for (const QString& p : pracovnici) {
        db.execute(QStringLiteral("INSERT OR IGNORE INTO pracovnici (pracovnik) VALUES (?)"), p);
        if (db.execute(QStringLiteral("INSERT INTO system_pracovnik (system, pracovnik) VALUES (?, ?)"), system, p) != 1)
            qFatal("test worker row refused");
    }
}

qint64 vlozRiziko(kdb::Database& db, const QString& system, bool otevrene, const QString& cesta,
                  const QString& pracovnik)
{
    const qint64 id = db.count(QStringLiteral("SELECT coalesce(max(id_riziko), 0) + 1 FROM kalvem"));
    const QDate splneno = otevrene ? QDate() : QDate(2024, 5, 1);
    const int n = db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, system, pracovnik, cesta, opatreni_splneno, "
                                            "napravna_opatreni) VALUES (?, ?, ?, ?, ?, ?)"),
                             id, system, pracovnik.isEmpty() ? QStringLiteral("ostatní") : pracovnik,
                             cesta.isEmpty() ? QStringLiteral("-") : cesta, splneno, QStringLiteral("opatření"));
    if (n != 1)
        qFatal("test risk refused");
    return id;
}

QString cestaRizika(kdb::Database& db, qint64 id)
{
    return db.scalarText(QStringLiteral("SELECT cesta FROM kalvem WHERE id_riziko = ?"), id).value_or(QString());
}

QString systemRizika(kdb::Database& db, qint64 id)
{
    return db.scalarText(QStringLiteral("SELECT system FROM kalvem WHERE id_riziko = ?"), id).value_or(QString());
}

QStringList systemy(kdb::Database& db)
{
    QStringList s;
    for (const pracoviste::RadekSystemu& r : pracoviste::nactiSystemy(db))
        s << r.system + QLatin1Char(':') + r.nadrazeny;
    return s;
}

QStringList pracovnici(kdb::Database& db, const QString& system)
{
    QStringList s;
    kdb::Statement q = db.prepare(QStringLiteral("SELECT pracovnik FROM system_pracovnik WHERE system = ? ORDER BY pracovnik"));
    q.bind(1, system);
    while (q.next())
        s << q.text(0);
    return s;
}

QStringList snimek(kdb::Database& db)
{
    QStringList s = systemy(db);
    kdb::Statement q = db.prepare(QStringLiteral("SELECT system, pracovnik FROM system_pracovnik ORDER BY 1, 2"));
    while (q.next())
        s << QStringLiteral("sp ") + q.text(0) + QLatin1Char('|') + q.text(1);
    kdb::Statement r = db.prepare(QStringLiteral("SELECT id_riziko, system, pracovnik, cesta, opatreni_splneno, "
                                                 "program_splneno, napravna_opatreni FROM kalvem ORDER BY 1"));
    while (r.next()) {
        QStringList radek;
        for (int i = 0; i < 7; ++i)
            radek << r.text(i);
        s << QStringLiteral("k ") + radek.join(QLatin1Char('|'));
    }
    return s;
}

QString nazevDelky(const QString& zacatek, int n)
{
    return (zacatek + QString(n, QLatin1Char('x'))).left(n);
}

} // namespace data
