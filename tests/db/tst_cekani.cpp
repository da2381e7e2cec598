#include "tst_cekani.h"

#include "support/drzitelzamku.h"
#include "support/testprostredi.h"

#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "db/sqlite.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>

void TestCekani::cleanup()
{
    kdb::skonciSpolecneCekani();
    kdb::priCekaniNaZamek() = {};
}

// The sleeps of one wait, one after another, until the schedule ends it.
void TestCekani::rozvrh_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("celkem");
    QTest::addColumn<int>("prvni");
    QTest::newRow("a statement waits ten seconds") << kdb::CEKANI_MS << 10000 << 1;
    QTest::newRow("work nobody asked for waits half a second") << kdb::KRATKE_CEKANI_MS << 500 << 1;
    QTest::newRow("a limit inside the short first sleeps") << 4 << 4 << 1;
    QTest::newRow("a limit between two sleeps") << 130 << 130 << 1;
    QTest::newRow("no wait") << 0 << 0 << 0;
}

void TestCekani::rozvrh()
{
    QFETCH(int, limit);
    QFETCH(int, celkem);
    QFETCH(int, prvni);
    QCOMPARE(kdb::prodlevaCekani(0, limit), prvni);
    int soucet = 0;
    int pokus = 0;
    for (int p; (p = kdb::prodlevaCekani(pokus, limit)) > 0; ++pokus) {
        QVERIFY(p <= 100); // a lock let go is seen within a tenth of a second
        soucet += p;
    }
    QCOMPARE(soucet, celkem);
    QCOMPARE(kdb::prodlevaCekani(pokus + 1, limit), 0); // and it stays over
}

// Three statements each wait for a lock that is never let go, on a connection that lets
// each of them wait ten seconds, or as long as given.
void TestCekani::spolecneCekani_data()
{
    QTest::addColumn<int>("spolecne"); // the command's budget, -1 none
    QTest::addColumn<int>("kratke");   // a short scope, -1 none
    QTest::addColumn<int>("vnorene");  // a scope inside the short one, -1 none
    QTest::addColumn<bool>("kazdy");   // the inner scope opened anew for each statement
    QTest::addColumn<int>("limit");    // one statement's wait on the connection
    QTest::addColumn<int>("ocekavano");
    QTest::addColumn<int>("volani"); // calls of priCekaniNaZamek
    QTest::addColumn<bool>("vzdano"); // the command has given up
    constexpr int L = kdb::CEKANI_MS;
    QTest::newRow("a command's statements share its budget") << 600 << -1 << -1 << false << L << 600 << 1 << true;
    QTest::newRow("a statement that fails gives the command up")
        << 5000 << -1 << -1 << false << 200 << 200 << 1 << true;
    QTest::newRow("work nobody asked for waits briefly and unseen")
        << -1 << 300 << -1 << false << L << 300 << 0 << false;
    QTest::newRow("a nested scope gets no more than the one around it")
        << -1 << 300 << 2000 << false << L << 300 << 0 << false;
    QTest::newRow("nested scopes one after another share the one around them")
        << -1 << 600 << 1000 << true << L << 600 << 0 << false;
    QTest::newRow("a short scope inside a command: the least left holds")
        << 1500 << 200 << -1 << false << L << 200 << 0 << false;
}

void TestCekani::spolecneCekani()
{
    QFETCH(int, spolecne);
    QFETCH(int, kratke);
    QFETCH(int, vnorene);
    QFETCH(bool, kazdy);
    QFETCH(int, limit);
    QFETCH(int, ocekavano);
    QFETCH(int, volani);
    QFETCH(bool, vzdano);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("a.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    kdb::nastavCekani(db->handle(), limit);
    DrzitelZamku jina(cesta);
    QVERIFY(jina.zamkni());

    int zavolano = 0;
    kdb::priCekaniNaZamek() = [&] { ++zavolano; };
    if (spolecne >= 0)
        kdb::zacniSpolecneCekani(spolecne);
    QElapsedTimer cas;
    cas.start();
    {
        std::optional<kdb::KratkeCekani> k, v;
        if (kratke >= 0)
            k.emplace(kratke);
        for (int i = 0; i < 3; ++i) {
            if (vnorene >= 0 && (i == 0 || kazdy)) {
                v.reset();
                v.emplace(vnorene);
            }
            try {
                db->count(QStringLiteral("SELECT count(*) FROM oop"));
                QFAIL("read through another copy's commit");
            } catch (const kdb::DbError& e) {
                QCOMPARE(e.kod() & 0xff, SQLITE_BUSY);
            }
        }
    }
    const qint64 cekal = cas.elapsed();
    QVERIFY2(cekal >= ocekavano - 5, qPrintable(QString::number(cekal)));
    QVERIFY2(cekal < ocekavano + 700, qPrintable(QString::number(cekal)));
    QCOMPARE(zavolano, volani);
    QCOMPARE(kdb::spolecneCekaniVzdano(), vzdano);
    if (vzdano) {
        // The rest of a command that has given up fails at once: not after a statement's wait.
        cas.restart();
        QVERIFY_THROWS_EXCEPTION(kdb::DbError, db->count(QStringLiteral("SELECT count(*) FROM oop")));
        QVERIFY2(cas.elapsed() < limit, qPrintable(QString::number(cas.elapsed())));
        QCOMPARE(zavolano, volani);
    }

    // Once the scopes are over, a wait is the command's again and is seen.
    kdb::zacniSpolecneCekani(50);
    cas.restart();
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, db->count(QStringLiteral("SELECT count(*) FROM oop")));
    QVERIFY(cas.elapsed() < 700);
    QCOMPARE(zavolano, volani + 1);
    QVERIFY(kdb::spolecneCekaniVzdano());
}

namespace {

// The looks that a wait of `limitMs` takes at a lock never let go: one before each sleep, and the
// last one.
int pohledu(int limitMs)
{
    int pokus = 0;
    while (kdb::prodlevaCekani(pokus, limitMs) > 0)
        ++pokus;
    return pokus + 1;
}

} // namespace

// A lock of the program's own that another copy holds (the file had alone): the wait looks at it
// on a statement's schedule, within its own limit and within the time a command or a short scope
// has left, whichever is less, and ends at the first look that finds it free.
void TestCekani::cekaniNaZamek_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("spolecne"); // the command's budget, -1 none
    QTest::addColumn<int>("kratke");   // a short scope, -1 none
    QTest::addColumn<int>("volno");    // the look that finds the lock free, 0 never
    QTest::addColumn<int>("pohledu");  // the looks taken; where the time left ends it, at most so many
    QTest::addColumn<bool>("presne");
    QTest::addColumn<int>("volani");   // calls of priCekaniNaZamek
    constexpr int L = kdb::CEKANI_MS;
    QTest::newRow("a lock never let go: looks until its limit") << 130 << -1 << -1 << 0 << pohledu(130) << true << 1;
    QTest::newRow("a lock let go at the third look") << 130 << -1 << -1 << 3 << 3 << true << 1;
    QTest::newRow("a lock free at once: no wait") << L << -1 << -1 << 1 << 1 << true << 0;
    QTest::newRow("no limit: one look") << 0 << -1 << -1 << 0 << 1 << true << 0;
    QTest::newRow("a command with less time left than the limit") << L << 60 << -1 << 0 << pohledu(60) << false << 1;
    QTest::newRow("work nobody asked for waits briefly and unseen") << L << -1 << 60 << 0 << pohledu(60) << false << 0;
}

void TestCekani::cekaniNaZamek()
{
    QFETCH(int, limit);
    QFETCH(int, spolecne);
    QFETCH(int, kratke);
    QFETCH(int, volno);
    QFETCH(int, pohledu);
    QFETCH(bool, presne);
    QFETCH(int, volani);
    int zavolano = 0;
    kdb::priCekaniNaZamek() = [&] { ++zavolano; };
    if (spolecne >= 0)
        kdb::zacniSpolecneCekani(spolecne);
    std::optional<kdb::KratkeCekani> k;
    if (kratke >= 0)
        k.emplace(kratke);
    int pokusu = 0;
    QElapsedTimer cas;
    cas.start();
    // A wait that goes on past the looks it may take is ended here, so that it fails the test
    // instead of hanging it.
    const bool volny = kdb::cekejNaZamek(limit, [&] {
        ++pokusu;
        return pokusu == volno || pokusu > pohledu;
    });
    const qint64 cekal = cas.elapsed();
    QVERIFY2(pokusu <= pohledu, qPrintable(QStringLiteral("%1 looks").arg(pokusu)));
    if (presne)
        QCOMPARE(pokusu, pohledu);
    QCOMPARE(volny, volno != 0);
    QCOMPARE(zavolano, volani);
    if (volno == 0) {
        // It has waited its time: the limit, or the time left.
        const int cas0 = spolecne >= 0 ? spolecne : kratke >= 0 ? kratke : limit;
        QVERIFY2(cekal >= cas0 - 5, qPrintable(QString::number(cekal)));
        QCOMPARE(kdb::spolecneCekaniVzdano(), spolecne >= 0);
    }
}
