#include "tst_indexy.h"

#include "pomocnici.h"

#include "support/testprostredi.h"

#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/sqlite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using kdb::Database;

namespace {

const QString OTEVRENE = QString::fromLatin1(kdb::OTEVRENE_RIZIKO);

// The plan's lines, one per table or subquery it goes through.
QStringList plan(Database& db, const QString& sql)
{
    QStringList radky;
    kdb::Statement s = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    while (s.next())
        radky << s.text(QStringLiteral("detail"));
    return radky;
}

QStringList jmenaIndexu(Database& db)
{
    QStringList v;
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_autoindex%' ORDER BY name"));
    while (s.next())
        v << s.text(0);
    return v;
}

const QStringList VSECHNY = {"dilci_ukoly_id_riziko", "kalvem_pozadavek_id", "kalvem_pracovnik", "kalvem_system",
                             "pozadavky_predpisy_predpis_id"};

} // namespace

void TestIndexy::vyhledaniPouzivaIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("index"); // named in the plan; "" = a key's own index
    QTest::newRow("path of a workplace's open risks")
        << QStringLiteral("UPDATE kalvem SET cesta = ? WHERE system = ? AND ") + OTEVRENE << "kalvem_system";
    QTest::newRow("workplace renamed") << "UPDATE kalvem SET system = ? WHERE system = ?" << "kalvem_system";
    QTest::newRow("equipment by workplace")
        << "SELECT pracovnik, system, id_riziko FROM kalvem WHERE system = ? ORDER BY id_riziko" << "kalvem_system";
    QTest::newRow("equipment by worker")
        << "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko IN "
           "(SELECT id_riziko FROM kalvem WHERE pracovnik = ?) ORDER BY id_riziko, oop"
        << "kalvem_pracovnik";
    QTest::newRow("worker of a workplace")
        << QStringLiteral("SELECT count(*) FROM kalvem WHERE system = ? AND pracovnik = ? AND ") + OTEVRENE << "kalvem_";
    QTest::newRow("same risk twice")
        << "SELECT count(*) FROM kalvem WHERE system = ? AND pracovnik = ? AND nebezpeci_kategorie = ? AND "
           "nebezpeci_druh = ? AND nebezpeci_zdroj = ? AND poskozeni_cast_tela = ? AND poskozeni_charakter = ? AND "
           "opatreni_splneno IS NULL AND program_splneno IS NULL AND id_riziko <> ?"
        << "kalvem_";
    QTest::newRow("risks of a requirement")
        << QStringLiteral("SELECT count(*) FROM kalvem WHERE pozadavek_id = ? AND ") + OTEVRENE << "kalvem_pozadavek_id";
    QTest::newRow("sub-tasks deleted") << "DELETE FROM dilci_ukoly WHERE id_riziko = ?" << "dilci_ukoly_id_riziko";
    QTest::newRow("sub-tasks read")
        << "SELECT termin, ukol, zodpovida FROM dilci_ukoly WHERE id_riziko = ? ORDER BY rowid"
        << "dilci_ukoly_id_riziko";
    QTest::newRow("equipment deleted") << "DELETE FROM oop_kalvem WHERE id_riziko = ?" << "";
    QTest::newRow("equipment read") << "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop" << "";
    QTest::newRow("derived columns of a risk")
        << "UPDATE kalvem SET "
           "dilci_ukoly = CASE WHEN EXISTS (SELECT 1 FROM dilci_ukoly AS d WHERE d.id_riziko = ?1) "
           "THEN 'ano' ELSE 'ne' END, "
           "oopp_poskytnute = CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem AS o WHERE o.id_riziko = ?1 "
           "AND o.oop_poskytnuto = 'a') THEN 'ano' ELSE 'ne' END WHERE id_riziko = ?1"
        << "dilci_ukoly_id_riziko";
    QTest::newRow("regulations of a requirement") << "DELETE FROM pozadavky_predpisy WHERE pozadavek_id = ?" << "";
    QTest::newRow("requirements of a regulation")
        << "DELETE FROM pozadavky_predpisy WHERE predpis_id = ?" << "pozadavky_predpisy_predpis_id";
}

void TestIndexy::vyhledaniPouzivaIndex()
try {
    QFETCH(QString, sql);
    QFETCH(QString, index);
    testprostredi::SouborDatabaze s;
    const QStringList p = plan(*s.db, sql);
    QVERIFY(!p.isEmpty());
    for (const QString& radek : p)
        QVERIFY2(!radek.startsWith(QLatin1String("SCAN")), qPrintable(radek));
    if (!index.isEmpty())
        QVERIFY2(p.join(QLatin1Char('\n')).contains(QStringLiteral(" INDEX ") + index), qPrintable(p.join(QLatin1Char('\n'))));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestIndexy::doplneniPriOtevreni_data()
{
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<bool>("doplneny");
    QTest::newRow("writable") << "zapisovatelny" << true;
    QTest::newRow("read only") << "jen pro cteni" << false;
    QTest::newRow("another copy writing") << "zamceny" << false;
}

// An older file without the indexes, opened.
void TestIndexy::doplneniPriOtevreni()
try {
    QFETCH(QString, soubor);
    QFETCH(bool, doplneny);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("stary.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    // Another copy of the program: it had the file open before the indexes went.
    std::unique_ptr<Database> jina = testprostredi::otevri(cesta);
    QCOMPARE(jmenaIndexu(*jina), VSECHNY);
    for (const QString& i : VSECHNY)
        jina->exec(QStringLiteral("DROP INDEX \"%1\"").arg(i));
    jina->execute(QStringLiteral("INSERT INTO dilci_ukoly (id_riziko, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"), 7,
                  QDate(2024, 5, 1), "Dvořák", "Kontrola");

    std::unique_ptr<pomocnici::BezPrekonaniPrav> bezPrav;
    std::unique_ptr<kdb::Transaction> zapis;
    if (soubor == QLatin1String("jen pro cteni")) {
        jina.reset();
        QVERIFY(QFile::setPermissions(cesta, QFile::ReadOwner | QFile::ReadGroup));
        bezPrav = std::make_unique<pomocnici::BezPrekonaniPrav>();
    } else if (soubor == QLatin1String("zamceny")) {
        zapis = std::make_unique<kdb::Transaction>(*jina);
        jina->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')"));
    } else {
        jina.reset();
    }

    QElapsedTimer cas;
    cas.start();
    auto db = testprostredi::otevri(cesta);
    // The opening does not wait for the busy timeout of another copy's write.
    QVERIFY2(cas.elapsed() < kdb::CEKANI_MS, qPrintable(QString::number(cas.elapsed())));
    QCOMPARE(jmenaIndexu(*db), doplneny ? VSECHNY : QStringList());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM dilci_ukoly WHERE id_riziko = ?"), 7), qint64(1));
    // Nothing of the attempt stays: no open transaction, no lock that keeps the writer
    // from committing.
    QVERIFY(sqlite3_get_autocommit(db->handle()) != 0);
    if (zapis) {
        zapis->commit();
        zapis.reset();
        jina.reset();
        db.reset();
        db = testprostredi::otevri(cesta);
        QCOMPARE(jmenaIndexu(*db), VSECHNY);
        QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop")), qint64(1));
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
