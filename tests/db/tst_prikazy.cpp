#include "tst_prikazy.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "db/sqlite.h"
#include "db/ochrana/vytvoreni.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

using kdb::Statement;

namespace {

struct Db : testprostredi::SouborDatabaze {
    Db() { db->exec(QStringLiteral("CREATE TABLE t (a TEXT, b REAL)")); }
};

QStringList radky(Statement& s)
{
    QStringList v;
    while (s.next())
        v << s.text(0);
    return v;
}

} // namespace

void TestPrikazy::znovuPouziti_data()
{
    QTest::addColumn<int>("kroku"); // rows read before the values are bound again; -1 = all
    QTest::newRow("after all its rows") << -1;
    QTest::newRow("in the middle of its rows") << 1;
    QTest::newRow("before its first row") << 0;
}

void TestPrikazy::znovuPouziti()
try {
    QFETCH(int, kroku);
    Db d;
    Statement vloz = d.db->prepare(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(vloz.bindAll(QStringLiteral("r%1").arg(i), i).execute(), 1);
    // A refused row does not spoil the statement either.
    d.db->exec(QStringLiteral("CREATE UNIQUE INDEX ta ON t (a)"));
    QCOMPARE(vloz.bindAll(QStringLiteral("r1"), 9).execute(), 0);
    QCOMPARE(vloz.bindAll(QStringLiteral("r4"), 4).execute(), 1);

    Statement dotaz = d.db->prepare(QStringLiteral("SELECT a FROM t WHERE b >= ? ORDER BY b"));
    dotaz.bind(1, 2);
    if (kroku < 0) {
        QCOMPARE(radky(dotaz), (QStringList{"r2", "r3", "r4"}));
    } else {
        for (int i = 0; i < kroku; ++i)
            QVERIFY(dotaz.next());
    }
    dotaz.bind(1, 3);
    QCOMPARE(radky(dotaz), (QStringList{"r3", "r4"}));
    // The same values run again after the end.
    QCOMPARE(radky(dotaz), (QStringList{"r3", "r4"}));
    // reset() clears the values: NULL matches nothing.
    dotaz.reset();
    QCOMPARE(radky(dotaz), QStringList());
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::ulozenePrikazy()
try {
    Db d;
    const QString vloz = QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)");
    for (int i = 0; i < 5; ++i) {
        auto s = d.db->cached(vloz);
        QCOMPARE(s->bindAll(QStringLiteral("r%1").arg(i), i).execute(), 1);
    }
    QCOMPARE(d.db->count(QStringLiteral("SELECT count(*) FROM t")), 5);

    const QString sql = QStringLiteral("SELECT a FROM t WHERE b >= ? ORDER BY b");
    Statement* prvni = nullptr;
    {
        auto s = d.db->cached(sql);
        prvni = &*s;
        s->bind(1, 3);
        QVERIFY(s->next()); // left in the middle of its rows
        QCOMPARE(s->text(0), QStringLiteral("r3"));
    }
    {
        auto s = d.db->cached(sql);
        QCOMPARE(&*s, prvni); // prepared once
        // It comes from the start and without the last values: NULL matches no row.
        QCOMPARE(radky(*s), QStringList());
        s->bind(1, 4);
        // The same text while it is borrowed: a statement of its own.
        auto vnoreny = d.db->cached(sql);
        QVERIFY(&*vnoreny != prvni);
        vnoreny->bind(1, 0);
        QVERIFY(s->next());
        QCOMPARE(vnoreny->next() ? vnoreny->text(0) : QString(), QStringLiteral("r0"));
        QCOMPARE(s->text(0), QStringLiteral("r4"));
    }
    QCOMPARE(&*d.db->cached(sql), prvni);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::ulozenyPrikazUvolniCteni()
try {
    Db d;
    d.db->execute(QStringLiteral("INSERT INTO t (a) VALUES ('x'), ('y')"));
    auto druha = testprostredi::otevri(d.cesta);
    sqlite3_busy_timeout(druha->handle(), 0); // a blocked write fails at once
    {
        auto s = d.db->cached(QStringLiteral("SELECT a FROM t"));
        QVERIFY(s->next()); // a query left unfinished reads under a lock
        QVERIFY_THROWS_EXCEPTION(kdb::DbError, druha->execute(QStringLiteral("INSERT INTO t (a) VALUES ('z')")));
    }
    // Given back to the cache, it no longer keeps other copies of the program from writing.
    QCOMPARE(druha->execute(QStringLiteral("INSERT INTO t (a) VALUES ('z')")), 1);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::pocetZmenenychRadku_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("zmeneno");
    QTest::newRow("insert") << "INSERT INTO t (a) VALUES ('n')" << 1;
    QTest::newRow("update of every row") << "UPDATE t SET b = 5" << 2;
    QTest::newRow("update of no row") << "UPDATE t SET b = 5 WHERE a = 'nic'" << 0;
    QTest::newRow("delete") << "DELETE FROM t WHERE a = 'x'" << 1;
    QTest::newRow("refused insert") << "INSERT INTO typ VALUES (NULL, 'Z')" << 0;
    QTest::newRow("rows a trigger writes do not count") << "INSERT INTO u (a) VALUES ('w')" << 1;
    QTest::newRow("create table") << "CREATE TABLE nova (x)" << 0;
    QTest::newRow("create table from a query") << "CREATE TABLE nova AS SELECT * FROM t" << 0;
    QTest::newRow("create index") << "CREATE INDEX ti ON t (a)" << 0;
    QTest::newRow("drop table") << "DROP TABLE t" << 0;
    QTest::newRow("pragma") << "PRAGMA user_version = 3" << 0;
    QTest::newRow("query") << "SELECT * FROM t" << 0;
}

void TestPrikazy::pocetZmenenychRadku()
try {
    QFETCH(QString, sql);
    QFETCH(int, zmeneno);
    Db d;
    d.db->exec(QStringLiteral("CREATE TABLE u (a TEXT);"
                              "CREATE TRIGGER tu AFTER INSERT ON u BEGIN INSERT INTO t (a) VALUES ('1'), ('2'), ('3'); END"));
    // The statement before leaves its count behind in the engine.
    QCOMPARE(d.db->execute(QStringLiteral("INSERT INTO t (a) VALUES ('x'), ('y'), ('z')")), 3);
    d.db->execute(QStringLiteral("DELETE FROM t WHERE a = 'z'"));
    QCOMPARE(d.db->execute(sql), zmeneno);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::textSNulou_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ulozen");
    QTest::newRow("NUL inside") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cdefghijklmnopqrstuvwxyz") << false;
    QTest::newRow("NUL first") << QString(QChar(0)) << false;
    QTest::newRow("NUL last") << QStringLiteral("a") + QChar(0) << false;
    QTest::newRow("tab and line breaks stay") << QStringLiteral("a\tb\r\nc") << true;
}

void TestPrikazy::textSNulou()
try {
    QFETCH(QString, text);
    QFETCH(bool, ulozen);
    Db d;
    // The zkratka column holds 2 characters; the length check must not stop at the NUL.
    const QString sql = QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES (?, 'Z')");
    QCOMPARE(d.db->execute(sql, text), ulozen ? 1 : 0);
    QCOMPARE(d.db->count(QStringLiteral("SELECT count(*) FROM typ")), ulozen ? 1 : 0);
    if (ulozen)
        QCOMPARE(d.db->scalarText(QStringLiteral("SELECT typ FROM typ")).value_or(QString()), text);

    Statement s = d.db->prepare(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Norma', ?)"));
    try {
        s.bind(1, text);
        QVERIFY2(ulozen, "a text with NUL was bound");
    } catch (const kdb::DbError& e) {
        QVERIFY(!ulozen);
        QVERIFY(e.jeOdmitnuti());
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::cisloMimoSingle_data()
{
    QTest::addColumn<double>("cislo");
    QTest::addColumn<QString>("literal"); // the same number in SQL text; empty: SQL has none
    QTest::addColumn<QString>("ulozeno"); // what the column holds; empty: refused
    const double nekonecno = std::numeric_limits<double>::infinity();
    // Doubles from 2^128 - 2^103 on round to a float infinity; the one below it to FLT_MAX.
    const double hranice = 340282356779733661637539395458142568448.0;
    const QString maximum = QString::number(double(FLT_MAX), 'g', 17);
    QTest::newRow("largest single") << double(FLT_MAX) << maximum << maximum;
    QTest::newRow("rounds down to the largest single")
        << std::nextafter(hranice, 0.0) << QString::number(std::nextafter(hranice, 0.0), 'g', 17) << maximum;
    QTest::newRow("rounds up to infinity") << hranice << QString::number(hranice, 'g', 17) << "";
    QTest::newRow("beyond single") << 1e39 << "1e39" << "";
    QTest::newRow("negative beyond single") << -1e39 << "-1e39" << "";
    QTest::newRow("largest double") << DBL_MAX << QString::number(DBL_MAX, 'g', 17) << "";
    QTest::newRow("infinity") << nekonecno << "1e999" << "";
    QTest::newRow("minus infinity") << -nekonecno << "-1e999" << "";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "" << "";
    QTest::newRow("too small for a single is 0") << 1e-50 << "1e-50" << "0";
}

// A number that no Single column holds is refused as a row, by binding and by single().
void TestPrikazy::cisloMimoSingle()
try {
    QFETCH(double, cislo);
    QFETCH(QString, literal);
    QFETCH(QString, ulozeno);
    const bool ulozen = !ulozeno.isEmpty();
    auto obsah = [](Db& d) {
        QStringList v;
        Statement s = d.db->prepare(QStringLiteral("SELECT b FROM t"));
        while (s.next())
            v << QString::number(s.real(0), 'g', 17);
        return v;
    };
    {
        Db d;
        QCOMPARE(d.db->execute(QStringLiteral("INSERT INTO t (b) VALUES (?)"), cislo), ulozen ? 1 : 0);
        QCOMPARE(obsah(d), ulozen ? QStringList{ulozeno} : QStringList());

        Statement s = d.db->prepare(QStringLiteral("SELECT ?"));
        try {
            s.bind(1, cislo);
            QVERIFY2(ulozen, "a number beyond single precision was bound");
        } catch (const kdb::DbError& e) {
            QVERIFY(!ulozen);
            QVERIFY(e.jeOdmitnuti());
        }
    }
    if (literal.isEmpty())
        return;
    Db d;
    // `literal` is a number of the fixed table above.
    QCOMPARE(d.db->execute(QStringLiteral("INSERT INTO t (b) SELECT single(%1)").arg(literal)), ulozen ? 1 : 0);
    QCOMPARE(obsah(d), ulozen ? QStringList{ulozeno} : QStringList());
    QCOMPARE(d.db->count(QStringLiteral("SELECT count(*) FROM t")), ulozen ? 1 : 0);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::klicJakoRealneCislo_data()
{
    QTest::addColumn<QString>("literal"); // the key in SQL text
    QTest::addColumn<qint64>("cele");     // what integer() reads
    const qint64 nejmensi = std::numeric_limits<qint64>::min(), nejvetsi = std::numeric_limits<qint64>::max();
    QTest::newRow("half") << "2.5" << qint64(3);
    QTest::newRow("minus half") << "-2.5" << qint64(-3);
    QTest::newRow("beyond 2^53") << "1152921504606847232" << qint64(1152921504606847232);
    QTest::newRow("largest below 2^63") << "9223372036854774784.0" << qint64(9223372036854774784);
    QTest::newRow("2^63") << "9223372036854775808.0" << nejvetsi;
    QTest::newRow("1e19") << "1e19" << nejvetsi;
    QTest::newRow("-2^63") << "-9223372036854775808.0" << nejmensi;
    QTest::newRow("below -2^63") << "-1e19" << nejmensi;
    QTest::newRow("infinity") << "1e999" << nejvetsi;
    QTest::newRow("minus infinity") << "-1e999" << nejmensi;
}

// A key of a REAL column that no 64-bit number holds: integer() gives the nearest end of the
// range, and the key read with real() and bound exactly finds its own row and no other.
void TestPrikazy::klicJakoRealneCislo()
try {
    QFETCH(QString, literal);
    QFETCH(qint64, cele);
    Db d;
    // `literal` is a number of the fixed table above; 3 beside it, where 2.5 rounds to.
    d.db->exec(QStringLiteral("INSERT INTO t (a, b) VALUES ('k', %1), ('3', 3)").arg(literal));
    Statement s = d.db->prepare(QStringLiteral("SELECT b FROM t WHERE a = 'k'"));
    QVERIFY(s.next());
    QCOMPARE(s.integer(0), cele);
    const double klic = s.real(0);
    s.reset();
    Statement najdi = d.db->prepare(QStringLiteral("SELECT a FROM t WHERE b = ?"));
    najdi.bindPresne(1, klic);
    QCOMPARE(radky(najdi), QStringList{"k"});
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::sloupecPodleJmena()
try {
    Db d;
    d.db->execute(QStringLiteral("INSERT INTO t (a, b) VALUES ('x', 1), ('y', 2)"));
    Statement s = d.db->prepare(QStringLiteral("SELECT t.b, t.a, 7 AS a, a AS \"Čas\" FROM t ORDER BY b"));
    QCOMPARE(s.columnIndex(QStringLiteral("nic")), -1);
    QStringList precteno;
    while (s.next()) {
        // Any letter case; the first of two equal names.
        precteno << s.text(QStringLiteral("a")) + s.text(QStringLiteral("A")) + s.text(QStringLiteral("B")) +
                        s.text(QStringLiteral("čAS"));
        QCOMPARE(s.columnIndex(QStringLiteral("A")), 1);
        QVERIFY_THROWS_EXCEPTION(kdb::DbError, s.text(QStringLiteral("c")));
    }
    QCOMPARE(precteno, (QStringList{"xx1x", "yy2y"}));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A statement remembers the names asked for: a caller's buffer that holds another name by
// now, another order on another row, an unknown name among known ones, the same name in
// another form and a statement moved in the middle of its rows all read the right column.
void TestPrikazy::zapamatovanaJmena()
try {
    Db d;
    d.db->execute(QStringLiteral("INSERT INTO t (a, b) VALUES ('x', 1), ('y', 2), ('z', 3)"));
    Statement s = d.db->prepare(QStringLiteral("SELECT a, b, a || b AS ab FROM t ORDER BY b"));
    QVERIFY(s.next());

    // One buffer of the caller's, changed in place between two reads.
    QString jmeno(1, QLatin1Char('a'));
    QCOMPARE(s.text(jmeno), QStringLiteral("x"));
    const QChar* adresa = jmeno.constData();
    jmeno[0] = QLatin1Char('b');
    QCOMPARE(jmeno.constData(), adresa);
    QCOMPARE(s.text(jmeno), QStringLiteral("1"));
    // Characters the caller owns, under a string that does not copy them: spellings not
    // asked for before.
    char16_t znaky[] = u"A";
    QCOMPARE(s.text(QString::fromRawData(reinterpret_cast<const QChar*>(znaky), 1)), QStringLiteral("x"));
    znaky[0] = u'B';
    QCOMPARE(s.text(QString::fromRawData(reinterpret_cast<const QChar*>(znaky), 1)), QStringLiteral("1"));

    // Another order on the next row, an unknown name between two known ones, and a name
    // that begins the one asked for after it before.
    QVERIFY(s.next());
    QCOMPARE(s.text(QStringLiteral("b")), QStringLiteral("2"));
    QCOMPARE(s.columnIndex(QStringLiteral("c")), -1);
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, s.text(QStringLiteral("c")));
    QCOMPARE(s.text(QStringLiteral("a")), QStringLiteral("y"));
    QCOMPARE(s.text(QStringLiteral("a")), QStringLiteral("y"));
    QCOMPARE(s.text(QStringLiteral("b")), QStringLiteral("2"));
    QCOMPARE(s.text(QStringLiteral("ab")), QStringLiteral("y2.0"));
    QCOMPARE(s.text(QStringLiteral("b")), QStringLiteral("2"));
    QCOMPARE(s.text(QStringLiteral("a")), QStringLiteral("y"));

    // The same name as a Latin-1 view, C text, a string built at run time and in capitals:
    // each call makes a string of its own, often in the buffer of the one before.
    const QStringList formy{s.text(QLatin1String("b")), s.text("b"), s.text(QString::fromUtf8("B")),
                            QString::number(s.integer(QStringLiteral("b")))};
    QCOMPARE(formy, QStringList(4, QStringLiteral("2")));

    // Moved in the middle of its rows, the statement keeps reading by name.
    Statement presunuty = std::move(s);
    QCOMPARE(presunuty.text(QStringLiteral("a")), QStringLiteral("y"));
    QVERIFY(presunuty.next());
    QCOMPARE(presunuty.text(QStringLiteral("A")) + presunuty.text(QStringLiteral("b")), QStringLiteral("z3"));
    QVERIFY(!presunuty.next());
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestPrikazy::jmenaPoZmeneSchematu()
try {
    Db d;
    d.db->execute(QStringLiteral("INSERT INTO t (a, b) VALUES ('x', 1)"));
    const QString sql = QStringLiteral("SELECT * FROM t");
    {
        auto s = d.db->cached(sql);
        QVERIFY(s->next());
        QCOMPARE(s->text(QStringLiteral("a")), QStringLiteral("x"));
        QCOMPARE(s->text(QStringLiteral("b")), QStringLiteral("1"));
    }
    // Another copy of the program changes the table; the statement is prepared anew.
    auto druha = testprostredi::otevri(d.cesta);
    druha->exec(QStringLiteral("DROP TABLE t; CREATE TABLE t (b REAL, c TEXT, a TEXT); "
                               "INSERT INTO t VALUES (2, 'z', 'y')"));
    auto s = d.db->cached(sql);
    QVERIFY(s->next());
    QCOMPARE(s->text(QStringLiteral("a")), QStringLiteral("y"));
    QCOMPARE(s->text(QStringLiteral("b")), QStringLiteral("2"));
    QCOMPARE(s->text(QStringLiteral("c")), QStringLiteral("z"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
