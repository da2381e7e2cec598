#include "data.h"

#include "db/database.h"

#include <QTest>

namespace data {

void rizika(kdb::Database& db, const QStringList& radky)
{
    for (const QString& r : radky) {
        const QStringList casti = r.split(QLatin1Char('|'));
        QStringList sloupce{QStringLiteral("id_riziko")};
        QStringList otazniky{QStringLiteral("?")};
        for (int i = 1; i < casti.size(); ++i) {
            sloupce << casti[i].section(QLatin1Char('='), 0, 0);
            otazniky << QStringLiteral("?");
        }
        kdb::Statement s = db.prepare(QStringLiteral("INSERT INTO kalvem (%1) VALUES (%2)")
                                          .arg(sloupce.join(QLatin1Char(',')), otazniky.join(QLatin1Char(','))));
        s.bindPresne(1, casti[0].toDouble()); // also an id no write of the program stores: 2.5, 1e19
        for (int i = 1; i < casti.size(); ++i) {
            const QString sloupec = casti[i].section(QLatin1Char('='), 0, 0);
            const QString hodnota = casti[i].section(QLatin1Char('='), 1);
            if (hodnota == QLatin1String("~"))
                s.bind(i + 1, kdb::null);
            else if (sloupec == QLatin1String("riziko"))
                s.bind(i + 1, hodnota.toDouble());
            else
                s.bind(i + 1, hodnota);
        }
        QCOMPARE(s.execute(), 1);
    }
}

void systemy(kdb::Database& db, const QStringList& nazvy)
{
    for (const QString& n : nazvy)
        db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, '')"), n);
}

void maly(kdb::Database& db)
{
    systemy(db, {QStringLiteral("Hala A"), QStringLiteral("Hala B")});
    rizika(db, {
                   QStringLiteral("1|system=Hala A|riziko=12.5|opatreni_termin=2004-03-05|legislativa=a|"
                                  "napravna_opatreni=O'Brien|nebezpeci_druh=Pád"),
                   QStringLiteral("2|system=Hala B|riziko=100|opatreni_termin=2004-03-06|legislativa=n|"
                                  "napravna_opatreni=50%_--#x|nebezpeci_druh=Chemie"),
                   QStringLiteral("3|system=Hala C|riziko=~|legislativa=~|opatreni_splneno=2005-01-01|"
                                  "nebezpeci_druh=Hluk"),
                   QStringLiteral("4|system=hala a|riziko=7|opatreni_termin=2004-03-05|legislativa=n|"
                                  "napravna_opatreni=|program_splneno=2006-01-01|nebezpeci_druh=Chemie"),
                   QStringLiteral("5|system=Hala A|riziko=100|opatreni_termin=2004-03-07|legislativa=a|"
                                  "napravna_opatreni=50ab--#x|nebezpeci_druh=Cín"),
               });
}

} // namespace data
