#include "tst_transakce.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "db/sqlite.h"

#include <QTest>

using kdb::Transaction;

Q_DECLARE_METATYPE(kdb::Transaction::Zacatek)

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
