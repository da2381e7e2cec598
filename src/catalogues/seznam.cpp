#include "catalogues/seznam.h"

#include "core/prevody.h"
#include "db/database.h"

namespace ciselniky {

std::vector<QStringList> nactiSeznam(kdb::Database& db, const Ciselnik& c, int sloupecTrideni, bool vzestupne)
{
    const int n = int(c.seznam.size());
    if (sloupecTrideni < 0 || sloupecTrideni >= n)
        sloupecTrideni = 0;
    auto ident = [](const char* s) { return QLatin1Char('"') + QString::fromLatin1(s) + QLatin1Char('"'); };

    QStringList sloupce;
    for (const ListSloupec& s : c.seznam)
        sloupce << ident(s.pole);
    QStringList poradi{ident(c.seznam[size_t(sloupecTrideni)].pole) +
                       (vzestupne ? QStringLiteral(" ASC") : QStringLiteral(" DESC"))};
    for (int i = 0; i < n; ++i) {
        if (i != sloupecTrideni)
            poradi << ident(c.seznam[size_t(i)].pole) + QStringLiteral(" ASC");
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(sloupce.join(QStringLiteral(", ")), ident(c.tabulka));
    if (c.vynechano)
        sql += QStringLiteral(" WHERE %1 <> ?").arg(sloupce.front());
    sql += QStringLiteral(" ORDER BY ") + poradi.join(QStringLiteral(", "));

    kdb::Statement s = db.prepare(sql);
    if (c.vynechano)
        s.bind(1, QString::fromUtf8(c.vynechano));
    std::vector<QStringList> radky;
    while (s.next()) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << prevody::orizni(s.text(i));
        radky.push_back(r);
    }
    return radky;
}

int vyberRadek(const QStringList& klice, const QString& aktivni, int& radek)
{
    const int n = int(klice.size());
    int vybrany = 0;
    if (aktivni.isEmpty() && n != 0)
        return 1; // the row variable waits for a later fill
    const QString hledany = prevody::orizni(aktivni);
    for (int i = 1; i <= n; ++i) {
        vybrany = i;
        if (prevody::orizni(klice[i - 1]) == hledany)
            break;
    }
    if (radek != 0) {
        const int r = radek == 1 ? 1 : radek - 1;
        if (r >= 0 && r <= n)
            vybrany = r;
        radek = 0;
    }
    return vybrany;
}

} // namespace ciselniky

namespace ciselniky {

QStringList kategorieNebezpeci(kdb::Database& db)
{
    kdb::Statement s =
        db.prepare(QStringLiteral("SELECT nebezpeci_kategorie FROM nebezpeci_kategorie ORDER BY nebezpeci_kategorie"));
    QStringList k;
    while (s.next())
        k << s.text(0);
    return k;
}

} // namespace ciselniky
