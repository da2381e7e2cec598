// A conversion of an older file against the raw engine doing the same rebuild with set
// statements: copy into the temporary table, new table, copy back (from structure version
// 1 on with the derived columns and the paths of the open risks), for structure version 0
// also the objects of damage, the version row, the lookup indexes of the rebuilt table, in
// one transaction, with a page cache that holds the three tables. Both give the same file,
// which the bench checks.
// KALVEM_ZE_VERZE (0, 1 or 2) is the structure version converted from.
// Usage: bench_konverze[01|12] [number of risks]
#include "generator.h"
#include "velikost.h"

#include "conversion/konverze.h"
#include "conversion/rozlozeni.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "workplaces/cesta.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#ifndef KALVEM_ZE_VERZE
#define KALVEM_ZE_VERZE 2
#endif

namespace {

constexpr int VERZE = KALVEM_ZE_VERZE;

konverze::Druh druh()
{
    return VERZE == 0 ? konverze::Druh::Z0Na1 : VERZE == 1 ? konverze::Druh::Z1Na2 : konverze::Druh::Z2Na3;
}

QString seznam(const kdb::Tabulka& t)
{
    QStringList s;
    for (const kdb::Sloupec& c : t.sloupce)
        s << c.nazev;
    return s.join(QLatin1Char(','));
}

// A file of the structure version converted from, with an administrator who may convert it.
void pripravZdroj(const QString& cesta, qint64 pocet)
{
    std::unique_ptr<kdb::Database> db = bench::novaDatabaze(cesta, {pocet, 0.2, 1});
    kdb::Transaction t(*db);
    const kdb::Tabulka stara = konverze::pod(konverze::rizika(VERZE), QStringLiteral("kalvem_stara"));
    db->exec(kdb::createTableSql(stara));
    db->exec(QStringLiteral("INSERT INTO kalvem_stara SELECT %1 FROM kalvem").arg(seznam(stara)));
    db->exec(QStringLiteral("DROP TABLE kalvem"));
    db->exec(QStringLiteral("ALTER TABLE kalvem_stara RENAME TO kalvem"));
    db->execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES ('admin', ?)"), QString(51, QLatin1Char('1')));
    db->execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('Administrator', 'x', 'admin')"));
    db->execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, hodnota3) "
                               "VALUES ('administrator', 'kalvem', 'verze', ?, '', '')"),
                QString::number(VERZE));
    t.commit();
}

qint64 nas(const QString& cesta)
{
    auto db = kdb::Database::open(cesta, QString::fromLatin1(bench::KLIC));
    QElapsedTimer cas;
    cas.start();
    const konverze::Vysledek v = konverze::konvertuj(*db, druh(), QStringLiteral("Administrator"));
    const qint64 n = cas.nsecsElapsed();
    if (v.stav != konverze::Vysledek::Stav::Provedeno) {
        std::fprintf(stderr, "%s\n", qPrintable(v.zprava));
        return -1;
    }
    return n;
}

// The values of a copy of the risks: texts trimmed (NULL as ''), dates as days, numbers
// rounded as they are bound and ids as they are, with NULL as 0 (as they stand when `prevedeny`, the copy back
// of values converted by the first copy), with `odvozene` the derived yes/no columns and
// 'n' for the breach.
QString vyber(const kdb::Tabulka& cil, bool odvozene, bool prevedeny, QString& sloupce)
{
    QStringList s, v;
    for (const kdb::Sloupec& c : cil.sloupce) {
        const QString& n = c.nazev;
        if (odvozene && (n == QLatin1String("pozadavek") || n == QLatin1String("dilci_ukoly") ||
                         n == QLatin1String("oopp_poskytnute") || n == QLatin1String("oopp_chybejici") ||
                         n == QLatin1String("cesta")))
            continue;
        s << n;
        if (n == QLatin1String("legislativa"))
            v << QStringLiteral("'n'");
        else if (prevedeny)
            v << n;
        else if (c.typ == kdb::Typ::Text)
            v << QStringLiteral("ifnull(trim(%1, ' '), '')").arg(n);
        else if (c.typ == kdb::Typ::DatumCas)
            v << QStringLiteral("substr(%1, 1, 10)").arg(n);
        else if (n == QLatin1String("id_riziko") || n == QLatin1String("pozadavek_id"))
            v << QStringLiteral("ifnull(%1, 0)").arg(n); // ids are copied exactly
        else
            v << QStringLiteral("ifnull(single(%1), 0.0)").arg(n);
    }
    if (odvozene) {
        s << QStringLiteral("pozadavek, dilci_ukoly, oopp_poskytnute, oopp_chybejici");
        v << QStringLiteral("CASE WHEN ifnull(pozadavek_id, 0) <> 0 THEN 'ano' ELSE 'ne' END")
          << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM dilci_ukoly d WHERE d.id_riziko = k.id_riziko) "
                            "THEN 'ano' ELSE 'ne' END")
          << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem o WHERE o.id_riziko = k.id_riziko "
                            "AND o.oop_poskytnuto = 'a') THEN 'ano' ELSE 'ne' END")
          << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem o WHERE o.id_riziko = k.id_riziko "
                            "AND o.oop_poskytnuto = 'n') THEN 'ano' ELSE 'ne' END");
    }
    sloupce = s.join(QLatin1Char(','));
    return v.join(QLatin1Char(','));
}

qint64 surovy(const QString& cesta)
{
    auto db = kdb::Database::open(cesta, QString::fromLatin1(bench::KLIC));
    QElapsedTimer cas;
    cas.start();
    const kdb::Tabulka docasna = VERZE == 1
                                     ? konverze::pod(konverze::sVelikosti(konverze::rizika(1), QStringLiteral("poznamky"), 150),
                                                     QStringLiteral("kalvem1"))
                                     : konverze::pod(konverze::rizika(VERZE == 0 ? 1 : 2), QStringLiteral("kalvem1"));
    const kdb::Tabulka nova = konverze::rizika(VERZE + 1);
    const bool odvozene = VERZE > 0;
    QString sloupce;
    // The page cache the conversion takes: the old, the temporary and the new table.
    const qint64 stranky = db->count(QStringLiteral("PRAGMA page_count"));
    db->exec(QStringLiteral("PRAGMA cache_size = -%1")
                 .arg(3 * stranky * db->count(QStringLiteral("PRAGMA page_size")) / 1024));
    db->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    db->exec(kdb::createTableSql(docasna));
    QString hodnoty = vyber(docasna, false, false, sloupce);
    db->exec(QStringLiteral("INSERT INTO kalvem1 (%1) SELECT %2 FROM kalvem ORDER BY id_riziko").arg(sloupce, hodnoty));
    db->exec(QStringLiteral("DROP TABLE kalvem"));
    db->exec(kdb::createTableSql(nova));
    hodnoty = vyber(nova, odvozene, true, sloupce);
    db->exec(QStringLiteral("INSERT INTO kalvem (%1) SELECT %2 FROM kalvem1 k ORDER BY id_riziko").arg(sloupce, hodnoty));
    for (const kdb::Index& i : kdb::indexy())
        db->exec(kdb::createIndexSql(i));
    if (odvozene) {
        const auto radky = pracoviste::nactiSystemy(*db);
        kdb::Statement s = db->prepare(
            QStringLiteral("SELECT system FROM kalvem GROUP BY system COLLATE BINARY ORDER BY max(id_riziko)"));
        kdb::Statement u = db->prepare(QStringLiteral("UPDATE kalvem SET cesta = ?1 WHERE system = ?2 AND ") +
                                       QLatin1String(kdb::OTEVRENE_RIZIKO) +
                                       QStringLiteral(" AND cesta IS NOT ?1 COLLATE BINARY"));
        while (s.next()) {
            u.reset();
            u.bindAll(pracoviste::sestavCestu(radky, s.text(0)).cesta, s.text(0));
            u.execute();
        }
    }
    db->exec(QStringLiteral("DROP TABLE kalvem1"));
    if (VERZE == 0) {
        const kdb::Tabulka p = konverze::poskozeni(1);
        db->exec(kdb::createTableSql(konverze::pod(p, QStringLiteral("poskozeni1"))));
        db->exec(QStringLiteral("INSERT INTO poskozeni1 SELECT trim(cast_tela, ' ') FROM poskozeni ORDER BY cast_tela"));
        db->exec(QStringLiteral("DROP TABLE poskozeni"));
        db->exec(kdb::createTableSql(p));
        db->exec(QStringLiteral("INSERT INTO poskozeni SELECT cast_tela FROM poskozeni1 ORDER BY cast_tela"));
        db->exec(QStringLiteral("DROP TABLE poskozeni1"));
    }
    db->exec(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = 'administrator' AND typ = 'kalvem' "
                            "AND polozka = 'verze'"));
    db->exec(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, hodnota3) "
                            "VALUES ('administrator', 'kalvem', 'verze', '3', '', '')"));
    db->exec(QStringLiteral("COMMIT"));
    return cas.nsecsElapsed();
}

// What a converted file holds: its schema and the rows of the tables a conversion writes.
QByteArray otisk(const QString& cesta)
{
    auto db = kdb::Database::open(cesta, QString::fromLatin1(bench::KLIC));
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char* sql : {"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name",
                            "SELECT * FROM kalvem ORDER BY rowid", "SELECT * FROM poskozeni ORDER BY rowid",
                            "SELECT * FROM uzivatelske_nastaveni ORDER BY rowid"}) {
        kdb::Statement s = db->prepare(QString::fromLatin1(sql));
        while (s.next()) {
            for (int c = 0; c < s.columnCount(); ++c) {
                h.addData(s.isNull(c) ? QByteArrayView("\x01N") : QByteArrayView("\x01T"));
                h.addData(s.text(c).toUtf8());
            }
            h.addData(QByteArrayView("\x02"));
        }
    }
    return h.result();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 pocet = bench::velikost(argc, argv, 20000);
    QTemporaryDir slozka;
    const QString vzor = slozka.filePath(QStringLiteral("zdroj.mdb"));
    pripravZdroj(vzor, pocet);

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
        if (i == 0 && otisk(a) != otisk(b)) {
            std::fprintf(stderr, "the conversion and the set statements made different files\n");
            return 1;
        }
        QFile::remove(a);
        QFile::remove(b);
    }
    std::printf("risks: %lld\n", static_cast<long long>(pocet));
    std::printf("conversion %d-%d: %.1f ms\n", VERZE, VERZE + 1, double(n) / 1e6);
    std::printf("raw set statements: %.1f ms\n", double(s) / 1e6);
    std::printf("ratio: %.2f\n", double(n) / double(s));
    return 0;
}
