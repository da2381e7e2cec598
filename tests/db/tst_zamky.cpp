#include "tst_zamky.h"

#include "pomocnici.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "db/sqlite.h"
#include "db/ochrana/zamek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

using kdb::Database;
using kdb::FileLock;

void TestZamky::otevreniPodleZamku_data()
{
    QTest::addColumn<QString>("drzitel"); // another process, or another descriptor of this one
    QTest::addColumn<bool>("vyhradni");
    QTest::addColumn<bool>("otevre");
    QTest::newRow("another copy reads it") << "proces" << false << true;
    QTest::newRow("another copy has it alone") << "proces" << true << false;
    QTest::newRow("a command of this copy has it alone") << "deskriptor" << true << false;
}

void TestZamky::otevreniPodleZamku()
{
    QFETCH(QString, drzitel);
    QFETCH(bool, vyhradni);
    QFETCH(bool, otevre);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("a.mdb"));
    testprostredi::vytvorDatabazi(cesta);

    std::unique_ptr<pomocnici::CiziZamek> proces;
    std::unique_ptr<FileLock> deskriptor;
    const auto druh = vyhradni ? FileLock::Druh::Vyhradni : FileLock::Druh::Sdileny;
    if (drzitel == QLatin1String("proces")) {
        proces = std::make_unique<pomocnici::CiziZamek>(cesta, vyhradni);
        QVERIFY(proces->drzi());
    } else {
        deskriptor = std::make_unique<FileLock>(cesta, druh);
        QVERIFY(deskriptor->drzi());
    }

    try {
        auto db = testprostredi::otevri(cesta);
        QVERIFY2(otevre, "opened a file that another holder has alone");
        QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    } catch (const kdb::DbError& e) {
        QVERIFY2(!otevre, qPrintable(e.text()));
        QCOMPARE(e.kod(), SQLITE_BUSY);
        QVERIFY(e.jePouzivany());
    }
}

// Another copy has the file alone for a moment (a conversion, a replacement): the opening waits
// for it as a statement waits for another copy's commit, and opens the file once it lets go.
void TestZamky::otevreniPockaNaJinouKopii()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("a.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto drzitel = std::make_unique<FileLock>(cesta, FileLock::Druh::Vyhradni);
    QVERIFY(drzitel->drzi());
    constexpr auto DRZENI = std::chrono::milliseconds(400);
    QElapsedTimer cas;
    cas.start();
    std::thread jinaKopie([&drzitel, DRZENI] {
        std::this_thread::sleep_for(DRZENI);
        drzitel.reset();
    });
    std::unique_ptr<Database> db;
    QString chyba;
    try {
        db = testprostredi::otevri(cesta);
    } catch (const kdb::DbError& e) {
        chyba = e.text();
    }
    const qint64 uplynulo = cas.elapsed();
    jinaKopie.join();
    QVERIFY2(db, qPrintable(chyba));
    QVERIFY2(uplynulo >= DRZENI.count(), qPrintable(QString::number(uplynulo)));
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    // The opening holds the file's shared lock as every opening does.
    QCOMPARE(FileLock(cesta, FileLock::Druh::Vyhradni).stav(), FileLock::Stav::Pouzivany);
}

void TestZamky::otevrenaDatabazeDrziZamek()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("a.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    QVERIFY(!pomocnici::CiziZamek(cesta, true).drzi());
    QVERIFY(pomocnici::CiziZamek(cesta, false).drzi());
    QCOMPARE(FileLock(cesta, FileLock::Druh::Vyhradni).stav(), FileLock::Stav::Pouzivany);
    db.reset();
    QVERIFY(pomocnici::CiziZamek(cesta, true).drzi());
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestZamky::zamekNecekaNaZvlastniSoubor_data()
{
    QTest::addColumn<QString>("druh");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("folder") << "slozka";
    QTest::newRow("device") << "zarizeni";
}

void TestZamky::zamekNecekaNaZvlastniSoubor()
{
    QFETCH(QString, druh);
    auto slozka = testprostredi::novaSlozka();
    QString cesta = slozka->filePath(QStringLiteral("x.mdb"));
    if (druh == QLatin1String("fifo"))
        QVERIFY(pomocnici::vytvorFifo(cesta));
    else if (druh == QLatin1String("socket"))
        QVERIFY(pomocnici::vytvorSocket(cesta));
    else if (druh == QLatin1String("slozka"))
        QVERIFY(QDir().mkdir(cesta));
    else
        cesta = QStringLiteral("/dev/null");

    for (const auto d : {FileLock::Druh::Sdileny, FileLock::Druh::Vyhradni}) {
        FileLock::Stav stav = FileLock::Stav::Drzi;
        QVERIFY2(pomocnici::dobehne([&] { stav = FileLock(cesta, d).stav(); }, cesta), "the lock waited on the file");
        QCOMPARE(stav, FileLock::Stav::NeniSoubor);
    }
    QVERIFY(!kdb::FileLock(cesta, kdb::FileLock::Druh::Vyhradni).drzi());
    bool odmitnuto = false;
    QVERIFY(pomocnici::dobehne(
        [&] {
            try {
                testprostredi::otevri(cesta);
            } catch (const kdb::DbError& e) {
                odmitnuto = e.kod() == SQLITE_CANTOPEN && e.soubor() == kdb::DbError::Soubor::NeniSoubor;
            }
        },
        cesta));
    QVERIFY(odmitnuto);
}
