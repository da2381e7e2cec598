// The conversion of a structure-version-2 file against the raw engine doing the same
// rebuild with set statements: copy into the temporary table, new table, copy back with
// the derived columns, the paths of the open risks, the version row, the lookup indexes of
// the rebuilt table, in one transaction.
// Usage: bench_konverze [number of risks]
#include "generator.h"
#include "velikost.h"

#include "conversion/konverze.h"
#include "conversion/rozlozeni.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "workplaces/cesta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

QString seznam(const kdb::Tabulka& t)
{
    QStringList s;
    for (const kdb::Sloupec& c : t.sloupce)
        s << c.nazev;
    return s.join(QLatin1Char(','));
}

// A file of structure version 2 with an administrator who may convert it.
void pripravVerzi2(const QString& cesta, qint64 pocet)
{
    std::unique_ptr<kdb::Database> db = bench::novaDatabaze(cesta, {pocet, 0.2, 1});
    kdb::Transaction t(*db);
    const kdb::Tabulka v2 = konverze::pod(konverze::rizika(2), QStringLiteral("kalvem_v2"));
    db->exec(kdb::createTableSql(v2));
    db->exec(QStringLiteral("INSERT INTO kalvem_v2 SELECT %1 FROM kalvem").arg(seznam(v2)));
    db->exec(QStringLiteral("DROP TABLE kalvem"));
    db->exec(QStringLiteral("ALTER TABLE kalvem_v2 RENAME TO kalvem"));
    db->execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('admin', ?)"), QString(51, QLatin1Char('1')));
    db->execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('Administrator', 'x', 'admin')"));
    db->execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, hodnota3) "
                               "VALUES ('administrator', 'kalvem', 'verze', '2', '', '')"));
    t.commit();
}

qint64 nas(const QString& cesta)
{
    auto db = kdb::Database::open(cesta, QString::fromLatin1(bench::KLIC));
    QElapsedTimer cas;
    cas.start();
    const konverze::Vysledek v = konverze::konvertuj(*db, konverze::Druh::Z2Na3, QStringLiteral("Administrator"));
    const qint64 n = cas.nsecsElapsed();
    if (v.stav != konverze::Vysledek::Stav::Provedeno) {
        std::fprintf(stderr, "%s\n", qPrintable(v.zprava));
        return -1;
    }
    return n;
}

qint64 surovy(const QString& cesta)
{
    auto db = kdb::Database::open(cesta, QString::fromLatin1(bench::KLIC));
    QElapsedTimer cas;
    cas.start();
    const kdb::Tabulka v2 = konverze::pod(konverze::rizika(2), QStringLiteral("kalvem1"));
    const kdb::Tabulka v3 = konverze::rizika(3);
    db->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    db->exec(kdb::createTableSql(v2));
    db->exec(QStringLiteral("INSERT INTO kalvem1 SELECT %1 FROM kalvem").arg(seznam(v2)));
    db->exec(QStringLiteral("DROP TABLE kalvem"));
    db->exec(kdb::createTableSql(v3));
    db->exec(QStringLiteral("CREATE INDEX u ON dilci_ukoly (id_riziko)"));
    QString sloupce = seznam(konverze::rizika(1));
    db->exec(QStringLiteral(
                 "INSERT INTO kalvem (%1, pozadavek, dilci_ukoly, oopp_poskytnute, oopp_chybejici, legislativa) "
                 "SELECT %1, CASE WHEN pozadavek_id <> 0 THEN 'ano' ELSE 'ne' END, "
                 "CASE WHEN EXISTS (SELECT 1 FROM dilci_ukoly d WHERE d.id_riziko = k.id_riziko) THEN 'ano' ELSE 'ne' END, "
                 "CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem o WHERE o.id_riziko = k.id_riziko AND o.oop_poskytnuto = 'a') "
                 "THEN 'ano' ELSE 'ne' END, "
                 "CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem o WHERE o.id_riziko = k.id_riziko AND o.oop_poskytnuto = 'n') "
                 "THEN 'ano' ELSE 'ne' END, 'n' FROM kalvem1 k")
                 .arg(sloupce));
    db->exec(QStringLiteral("DROP INDEX u"));
    db->exec(QStringLiteral("CREATE INDEX s ON kalvem (system)"));
    const auto radky = pracoviste::nactiSystemy(*db);
    kdb::Statement u = db->prepare(QStringLiteral("UPDATE kalvem SET cesta = ? WHERE system = ? AND ") +
                                   QLatin1String(kdb::OTEVRENE_RIZIKO));
    for (const auto& r : radky) {
        u.reset();
        u.bindAll(pracoviste::sestavCestu(radky, r.system).cesta, r.system);
        u.execute();
    }
    db->exec(QStringLiteral("DROP INDEX s"));
    db->exec(QStringLiteral("DROP TABLE kalvem1"));
    db->exec(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = 'administrator' AND typ = 'kalvem' "
                            "AND polozka = 'verze'"));
    db->exec(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, hodnota3) "
                            "VALUES ('administrator', 'kalvem', 'verze', '3', '', '')"));
    for (const kdb::Index& i : kdb::indexy())
        db->exec(kdb::createIndexSql(i));
    db->exec(QStringLiteral("COMMIT"));
    return cas.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 pocet = bench::velikost(argc, argv, 20000);
    QTemporaryDir slozka;
    const QString vzor = slozka.filePath(QStringLiteral("v2.mdb"));
    pripravVerzi2(vzor, pocet);

    // Alternating runs on fresh copies of the file; the fastest of each counts.
    qint64 n = -1, s = -1;
    for (int i = 0; i < 3; ++i) {
        const QString a = slozka.filePath(QStringLiteral("a%1.mdb").arg(i));
        const QString b = slozka.filePath(QStringLiteral("b%1.mdb").arg(i));
        QFile::copy(vzor, a);
        QFile::copy(vzor, b);
        const qint64 x = nas(a);
        if (x < 0)
            return 1;
        n = n < 0 ? x : std::min(n, x);
        const qint64 y = surovy(b);
        s = s < 0 ? y : std::min(s, y);
    }
    std::printf("risks: %lld\n", static_cast<long long>(pocet));
    std::printf("conversion 2-3: %.1f ms\n", double(n) / 1e6);
    std::printf("raw set statements: %.1f ms\n", double(s) / 1e6);
    std::printf("ratio: %.2f\n", double(n) / double(s));
    return 0;
}
