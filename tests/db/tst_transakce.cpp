#include "tst_transakce.h"

#include "support/testprostredi.h"

#include "support/mezsouboru.h"
#include "support/odpojitelny.h"

#include "db/database.h"
#include "db/ochrana/hlidac.h"
#include "db/sqlite.h"
#include "db/ochrana/zpravy.h"

#include <QFile>
#include <QList>
#include <QPair>

#include <QTest>

using kdb::Transaction;

Q_DECLARE_METATYPE(kdb::Transaction::Zacatek)
Q_DECLARE_METATYPE(kdb::DbError::Soubor)

namespace {

// What the connection has open when its volume is pulled out, and what it runs then.
enum class Otevreno {
    Prikaz,          // a command that writes, before its transaction: it reads
    Transakce,       // a transaction that has written nothing yet: it writes
    BodUlozeni,      // a savepoint in a transaction: it writes
    Nic,             // nothing: a statement that writes
    CteniVTransakci, // a transaction: it reads
    Cteni,           // nothing: it reads
    CteniZPameti,    // nothing: it reads what an earlier read left in the engine's pages
    Nevyzadany,         // a transaction nobody asked for (a window's size stored): it writes
    NevyzadanyVPrikazu, // the same in a command that writes, outside a transaction: it reads
};

} // namespace

Q_DECLARE_METATYPE(Otevreno)

namespace {

struct Db : testprostredi::SouborDatabaze {
    void vloz(const char* oop) { QCOMPARE(db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), oop), 1); }
    QString obsah()
    {
        QStringList v;
        auto s = db->prepare(QStringLiteral("SELECT oop FROM oop ORDER BY oop"));
        while (s.next())
            v << s.text(0);
        return v.join(QLatin1Char(' '));
    }
};

} // namespace

void TestTransakce::vnorene_data()
{
    // Three levels: the outer command, a store function, and one it calls. Each writes
    // its letter and commits when its flag says so.
    QTest::addColumn<bool>("vnejsi");
    QTest::addColumn<bool>("stredni");
    QTest::addColumn<bool>("vnitrni");
    QTest::addColumn<QString>("zbude");
    QTest::newRow("all commit") << true << true << true << "a b c d";
    QTest::newRow("the innermost is undone") << true << true << false << "a b d";
    QTest::newRow("the middle one is undone with what it called") << true << false << true << "a d";
    QTest::newRow("the outer one undoes everything") << false << true << true << "";
}

void TestTransakce::vnorene()
try {
    QFETCH(bool, vnejsi);
    QFETCH(bool, stredni);
    QFETCH(bool, vnitrni);
    QFETCH(QString, zbude);
    Db d;
    {
        Transaction t1(*d.db);
        d.vloz("a");
        {
            Transaction t2(*d.db);
            d.vloz("b");
            {
                Transaction t3(*d.db);
                d.vloz("c");
                if (vnitrni)
                    t3.commit();
            }
            if (stredni)
                t2.commit();
        }
        // A second one at the same level after the first has ended.
        {
            Transaction t2(*d.db);
            d.vloz("d");
            t2.commit();
        }
        if (vnejsi)
            t1.commit();
    }
    QCOMPARE(d.obsah(), zbude);
    // Nothing is left open.
    QVERIFY(sqlite3_get_autocommit(d.db->handle()) != 0);
    auto druha = testprostredi::otevri(d.cesta);
    QCOMPARE(druha->count(QStringLiteral("SELECT count(*) FROM oop")), qint64(zbude.split(' ', Qt::SkipEmptyParts).size()));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestTransakce::chybaUvnitr()
try {
    Db d;
    {
        Transaction t(*d.db);
        d.vloz("a");
        try {
            Transaction vnitrni(*d.db);
            d.vloz("b");
            d.db->execute(QStringLiteral("INSERT INTO neni VALUES (1)"));
            vnitrni.commit();
        } catch (const kdb::DbError&) {
            // The caller goes on without the inner part.
        }
        d.vloz("c");
        t.commit();
    }
    QCOMPARE(d.obsah(), QStringLiteral("a c"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestTransakce::vnejsiZamykaHned()
try {
    Db d;
    auto druha = testprostredi::otevri(d.cesta);
    sqlite3_busy_timeout(druha->handle(), 0);
    Transaction t(*d.db);
    // The write lock is taken when the command starts, not at its first write.
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, druha->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('x')")));
    {
        Transaction vnitrni(*d.db);
        d.vloz("a");
        vnitrni.commit();
    }
    QCOMPARE(druha->count(QStringLiteral("SELECT count(*) FROM oop")), 0);
    t.commit();
    QCOMPARE(druha->count(QStringLiteral("SELECT count(*) FROM oop")), 1);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestTransakce::vyhradnyZacatek_data()
{
    QTest::addColumn<Transaction::Zacatek>("zacatek");
    QTest::addColumn<bool>("ctenariCtou");
    QTest::newRow("immediate") << Transaction::Zacatek::Okamzite << true;
    QTest::newRow("exclusive") << Transaction::Zacatek::Vyhradne << false;
}

// An exclusive command keeps even the readers of another connection out; either kind
// undoes its work when it ends without commit().
void TestTransakce::vyhradnyZacatek()
try {
    QFETCH(Transaction::Zacatek, zacatek);
    QFETCH(bool, ctenariCtou);
    Db d;
    d.vloz("a");
    auto druha = testprostredi::otevri(d.cesta);
    sqlite3_busy_timeout(druha->handle(), 0);
    const QString pocet = QStringLiteral("SELECT count(*) FROM oop");
    {
        Transaction t(*d.db, zacatek);
        d.vloz("b");
        if (ctenariCtou) {
            QCOMPARE(druha->count(pocet), qint64(1));
        } else {
            try {
                static_cast<void>(druha->count(pocet));
                QFAIL("the other connection read during an exclusive transaction");
            } catch (const kdb::DbError& e) {
                QCOMPARE(e.kod() & 0xff, SQLITE_BUSY);
            }
        }
        QVERIFY_THROWS_EXCEPTION(kdb::DbError, druha->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('x')")));
        // Inside it, another transaction is a savepoint, whatever its kind.
        {
            Transaction vnitrni(*d.db, Transaction::Zacatek::Vyhradne);
            d.vloz("c");
            vnitrni.commit();
        }
        QCOMPARE(d.obsah(), QStringLiteral("a b c"));
    }
    QVERIFY(sqlite3_get_autocommit(d.db->handle()) != 0);
    QCOMPARE(druha->count(pocet), qint64(1));
    QCOMPARE(d.obsah(), QStringLiteral("a"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

QString vypln(kdb::Database& db)
{
    return db.scalarText(QStringLiteral("SELECT count(*) || ' ' || group_concat(hex(x)) FROM vypln")).value_or(QString());
}

} // namespace

void TestTransakce::nezdarZapisu_data()
{
    // A file of 400 rows of 500 bytes on 4 KiB pages, written no further than 64 KiB into any file.
    QTest::addColumn<QString>("zapis");
    QTest::addColumn<bool>("nevraceno");
    // The journal cannot grow enough: the engine stops before the file is touched, and undoes it.
    QTest::newRow("journal too large") << "UPDATE vypln SET x = randomblob(500)" << false;
    // The journal is written and synced, the file's last page is not: the undo would write there too.
    QTest::newRow("the file's end not written") << "INSERT INTO vypln VALUES (randomblob(500))" << true;
}

// A write that fails for its file: where the engine undoes it, the connection reads on; where the
// undo fails as the write did, every statement after it fails marked as a change not undone,
// which the next opening undoes.
void TestTransakce::nezdarZapisu()
try {
    QFETCH(QString, zapis);
    QFETCH(bool, nevraceno);
    Db d;
    d.db->exec(QStringLiteral("CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                              "FROM n WHERE i < 400) INSERT INTO vypln SELECT randomblob(500) FROM n"));
    const QString pred = vypln(*d.db);
    {
        MezSouboru mez(64 * 1024);
        QVERIFY(mez.nastaveno());
        try {
            Transaction t(*d.db);
            d.db->execute(zapis);
            t.commit();
            QFAIL("the write past the limit succeeded");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.kod() & 0xff, SQLITE_IOERR);
            QCOMPARE(e.chybaSystemu(), EFBIG);
            QCOMPARE(e.soubor(), nevraceno ? kdb::DbError::Soubor::NevracenaZmena : kdb::DbError::Soubor::Zadny);
            QCOMPARE(e.jePoskozeny(), nevraceno);
        }
        QCOMPARE(d.db->ztrataSouboru().has_value(), nevraceno);
        if (!nevraceno) {
            QCOMPARE(d.db->count(QStringLiteral("SELECT count(*) FROM vypln")), 400);
            QCOMPARE(vypln(*d.db), pred);
            return;
        }
        QCOMPARE(d.db->ztrataSouboru()->chybaSystemu(), EFBIG);
        QVERIFY(QFile::exists(d.cesta + QStringLiteral("-journal")));
        // Every statement after it, a read as a write, outside and inside a transaction.
        for (int i = 0; i < 2; ++i) {
            try {
                d.db->count(QStringLiteral("SELECT count(*) FROM vypln"));
                QFAIL("a read after the change not undone succeeded");
            } catch (const kdb::DbError& e) {
                QCOMPARE(e.soubor(), kdb::DbError::Soubor::NevracenaZmena);
                QCOMPARE(kdb::zpravy::nevracenaZmena(QStringLiteral("/d/k.mdb"), d.db->ztrataSouboru()),
                         QStringLiteral("Změna nebyla do databáze '/d/k.mdb' uložena a program z databáze nemůže dále "
                                        "číst (chyba čtení nebo zápisu souboru: soubor by překročil největší dovolenou "
                                        "velikost souboru). Rozepsaná změna bude vrácena při příštím otevření databáze."));
            }
        }
        QVERIFY_THROWS_EXCEPTION(kdb::DbError, Transaction(*d.db));
    }
    // The next opening undoes the change: the file holds what it held.
    d.db.reset();
    d.db = testprostredi::otevri(d.cesta);
    QVERIFY(!d.db->ztrataSouboru());
    QCOMPARE(d.db->count(QStringLiteral("SELECT count(*) FROM vypln")), 400);
    QCOMPARE(vypln(*d.db), pred);
    QVERIFY(!QFile::exists(d.cesta + QStringLiteral("-journal")));
} catch (const kdb::DbError& e) {
    QFAIL(e.what());
}

void TestTransakce::odpojenySvazek_data()
{
    QTest::addColumn<Otevreno>("otevreno");
    // How the connection is lost, and how the session hears of it.
    QTest::addColumn<kdb::DbError::Soubor>("ztrata");
    QTest::addColumn<QString>("veta");
    const QString duvod =
        QStringLiteral(" (chyba čtení nebo zápisu souboru: svazek, na kterém soubor leží, už není připojen).");
    const QString zmena = QStringLiteral("Změna nebyla do databáze '/d/k.mdb' uložena a program z databáze nemůže dále "
                                         "číst") + duvod +
                          QStringLiteral(" Rozepsaná změna bude vrácena při příštím otevření databáze.");
    const QString cteni = QStringLiteral("Program z databáze '/d/k.mdb' nemůže dále číst") + duvod +
                          QStringLiteral(" Až bude soubor databáze opět dostupný, přihlaste se znovu.");
    const auto nevracena = kdb::DbError::Soubor::NevracenaZmena;
    const auto necitelny = kdb::DbError::Soubor::NecitelnySoubor;
    QTest::newRow("a command's read before its transaction") << Otevreno::Prikaz << nevracena << zmena;
    QTest::newRow("a write in a transaction") << Otevreno::Transakce << nevracena << zmena;
    QTest::newRow("a write in a savepoint") << Otevreno::BodUlozeni << nevracena << zmena;
    QTest::newRow("a write outside a transaction") << Otevreno::Nic << nevracena << zmena;
    QTest::newRow("a read in a transaction") << Otevreno::CteniVTransakci << nevracena << zmena;
    // No change of the user's is under way: the sentence promises nothing about one.
    QTest::newRow("a read alone") << Otevreno::Cteni << necitelny << cteni;
    // Every page it needs is in the engine's memory, and the header in the system's.
    QTest::newRow("a read of pages read before") << Otevreno::CteniZPameti << necitelny << cteni;
    QTest::newRow("a write nobody asked for") << Otevreno::Nevyzadany << necitelny << cteni;
    QTest::newRow("a write nobody asked for, in a command") << Otevreno::NevyzadanyVPrikazu << necitelny << cteni;
}

// The volume under an open file is pulled out while the session is idle, and then a statement
// runs: whatever it is and whatever it has open, the connection is lost. Its failure and every
// statement after it are marked, as a change not stored where the user's change was being written,
// else as a file that no longer reads; the session hears of it once, nothing stays open, and the
// file holds what it held.
void TestTransakce::odpojenySvazek()
try {
    QFETCH(Otevreno, otevreno);
    QFETCH(kdb::DbError::Soubor, ztrata);
    QFETCH(QString, veta);
    OdpojitelnySvazek svazek;
    ODPOJITELNY_NEBO_PRESKOC(svazek);
    const QString cesta = svazek.cesta(QStringLiteral("k.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    testprostredi::otevri(cesta)->exec(QStringLiteral(
        "CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO vypln SELECT randomblob(500) FROM n"));
    // A new connection has read the schema only, as a session that has been idle.
    auto db = testprostredi::otevri(cesta);
    QList<QPair<QString, kdb::DbError::Soubor>> slyseno;
    auto& hlaseni = kdb::hlidac::priOdmitnutiDeniku();
    const auto puvodni = hlaseni;
    hlaseni = [&slyseno](const QString& c, kdb::DbError::Soubor o) { slyseno.append({c, o}); };
    std::optional<kdb::DbError> chyba;
    {
        std::optional<kdb::PrikazZapisu> prikaz;
        std::optional<kdb::NevyzadanyZapis> nevyzadany;
        std::optional<kdb::Transaction> transakce;
        std::optional<kdb::Transaction> bod;
        if (otevreno == Otevreno::Prikaz || otevreno == Otevreno::NevyzadanyVPrikazu)
            prikaz.emplace();
        if (otevreno == Otevreno::Nevyzadany || otevreno == Otevreno::NevyzadanyVPrikazu)
            nevyzadany.emplace();
        if (otevreno == Otevreno::Transakce || otevreno == Otevreno::BodUlozeni ||
            otevreno == Otevreno::CteniVTransakci || otevreno == Otevreno::Nevyzadany)
            transakce.emplace(*db);
        if (otevreno == Otevreno::BodUlozeni)
            bod.emplace(*db);
        // The table the write goes to is in memory: only its journal is then wanted from the volume,
        // and the engine keeps the transaction open when it cannot be made.
        const bool vPameti = transakce && otevreno != Otevreno::CteniVTransakci;
        if (vPameti || otevreno == Otevreno::CteniZPameti)
            QCOMPARE(db->count(QStringLiteral("SELECT count(x) FROM vypln")), 400);
        // Read again, the engine reads nothing but the header, which the system has: the system
        // then holds all it tells of the file (its size, its header) as fresh.
        if (otevreno == Otevreno::CteniZPameti)
            QCOMPARE(db->count(QStringLiteral("SELECT count(x) FROM vypln")), 400);
        QVERIFY(svazek.odpoj());
        try {
            if (vPameti)
                db->execute(QStringLiteral("INSERT INTO vypln VALUES (zeroblob(10))"));
            else if (otevreno == Otevreno::Nic)
                db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('x')"));
            else
                db->count(QStringLiteral("SELECT count(*) FROM vypln"));
        } catch (const kdb::DbError& e) {
            chyba = e;
        }
        QVERIFY(chyba);
        QCOMPARE(chyba->soubor(), ztrata);
        QVERIFY(chyba->jePoskozeny());
        QVERIFY(db->ztrataSouboru());
        QCOMPARE(db->ztrataSouboru()->soubor(), ztrata);
        // Nothing stays open that a caller going on could write through.
        QVERIFY(sqlite3_get_autocommit(db->handle()));
        try {
            db->count(QStringLiteral("SELECT count(*) FROM oop"));
            QFAIL("a read from the pulled volume succeeded");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), chyba->soubor());
        }
    }
    hlaseni = puvodni;
    QCOMPARE(slyseno, (QList<QPair<QString, kdb::DbError::Soubor>>{{kdb::hlidac::cestaEnginu(cesta), ztrata}}));
    QCOMPARE(kdb::zpravy::odmitnuti(ztrata, QStringLiteral("/d/k.mdb"), db->ztrataSouboru()), veta);
    db.reset();
    auto znovu = testprostredi::otevri(svazek.zdroj(QStringLiteral("k.mdb")));
    QCOMPARE(znovu->count(QStringLiteral("SELECT count(*) FROM oop")), 0);
    QCOMPARE(znovu->count(QStringLiteral("SELECT count(*) FROM vypln")), 400);
} catch (const kdb::DbError& e) {
    QFAIL(e.what());
}
