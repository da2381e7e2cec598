#include "data.h"

#include "support/testprostredi.h"

#include "db/database.h"

#include <QDate>

#include <algorithm>

namespace {

const QString PORADI = QStringLiteral("PDQLR");

QString hodnota(const kdb::Statement& s, int i)
{
    return s.text(i);
}

void pridej(QStringList& v, kdb::Database& db, const char* prefix, const char* sql)
{
    kdb::Statement s = db.prepare(QString::fromLatin1(sql));
    while (s.next()) {
        QStringList r;
        for (int i = 0; i < s.columnCount(); ++i)
            r << hodnota(s, i);
        v << QString::fromLatin1(prefix) + QLatin1Char(' ') + r.join(QLatin1Char('|'));
    }
}

} // namespace

namespace data {

QStringList snimek(kdb::Database& db)
{
    QStringList v;
    pridej(v, db, "P", "SELECT predpis_id, typ, cislo, nazev, vydano, poznamka FROM predpisy ORDER BY predpis_id");
    pridej(v, db, "D", "SELECT predpis_id, soubor FROM dokumenty ORDER BY rowid");
    pridej(v, db, "Q",
           "SELECT pozadavek_id, pozadavek1, pozadavek2, pozadavek3, pozadavek4 FROM pozadavky ORDER BY pozadavek_id");
    pridej(v, db, "L", "SELECT pozadavek_id, predpis_id FROM pozadavky_predpisy ORDER BY rowid");
    pridej(v, db, "R", "SELECT id_riziko, pozadavek_id, opatreni_splneno FROM kalvem ORDER BY id_riziko");
    return v;
}

QStringList serad(const QStringList& radky)
{
    QStringList v = radky;
    std::stable_sort(v.begin(), v.end(),
                     [](const QString& a, const QString& b) { return PORADI.indexOf(a[0]) < PORADI.indexOf(b[0]); });
    return v;
}

void obnov(kdb::Database& db, const QStringList& radky)
{
    for (const QString& r : radky) {
        const QStringList p = r.mid(2).split(QLatin1Char('|'));
        const qint64 id = p.value(0).toLongLong();
        auto datum = [](const QString& iso) { return QDate::fromString(iso, Qt::ISODate); };
        int n = 0;
        switch (r.at(0).toLatin1()) {
        case 'P':
            n = db.execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, vydano, poznamka) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           id, p.value(1), p.value(2), p.value(3), datum(p.value(4)), p.value(5));
            break;
        case 'D':
            n = db.execute(QStringLiteral("INSERT INTO dokumenty (predpis_id, soubor) VALUES (?, ?)"), id, p.value(1));
            break;
        case 'Q':
            n = db.execute(QStringLiteral("INSERT INTO pozadavky (pozadavek_id, pozadavek1, pozadavek2, pozadavek3, "
                                          "pozadavek4) VALUES (?, ?, ?, ?, ?)"),
                           id, p.value(1), p.value(2), p.value(3), p.value(4));
            break;
        case 'L':
            n = db.execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (?, ?)"), id,
                           p.value(1).toLongLong());
            break;
        case 'R':
            n = db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, pozadavek_id, opatreni_splneno) VALUES (?, ?, ?)"),
                           id, p.value(1).toLongLong(), datum(p.value(2)));
            break;
        default:
            break;
        }
        if (n != 1)
            qFatal("test row refused: %s", qPrintable(r));
    }
}

void naplnRozsah(kdb::Database& db, const char* tabulka)
{
    kdb::Transaction t(db);
    if (QByteArray(tabulka) == "predpisy") {
        kdb::Statement s = db.prepare(
            QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, poznamka) VALUES (?, 'T', ?, 'N', '')"));
        for (qint64 i = 1; i <= 50000; ++i) {
            s.reset();
            s.bindAll(i, QString::number(i));
            s.execute();
        }
    } else {
        kdb::Statement s = db.prepare(QStringLiteral(
            "INSERT INTO pozadavky (pozadavek_id, pozadavek1, pozadavek2, pozadavek3, pozadavek4) VALUES (?, ?, '', '', '')"));
        for (qint64 i = 1; i <= 50000; ++i) {
            s.reset();
            s.bindAll(i, QString::number(i));
            s.execute();
        }
    }
    t.commit();
}

} // namespace data
