#include "tst_cesta.h"

#include "data.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "workplaces/cesta.h"

#include <QTest>

using namespace pracoviste;

void TestCesta::sestaveni_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("prvni");
    QTest::addColumn<int>("delka");

    const QStringList retez{"A:", "B:A", "C:B", "D:"};
    QTest::newRow("root") << retez << "A" << "A" << "A" << 1;
    QTest::newRow("three levels") << retez << "C" << "A/B/C" << "A" << 5;
    QTest::newRow("no row") << retez << "Z" << "Z" << "" << 1;
    QTest::newRow("empty table") << QStringList{} << "Z" << "Z" << "" << 1;
    QTest::newRow("parent without a row") << QStringList{"C:X"} << "C" << "X/C" << "X" << 3;
    QTest::newRow("blanks around the name: looked up trimmed, kept in the path")
        << retez << " B " << "A/ B " << "A" << 4;
    QTest::newRow("parent in another letter case has no row") << QStringList{"A:", "B:a"} << "B" << "a/B" << "a" << 3;
    QTest::newRow("two-node cycle ends") << QStringList{"P:Q", "Q:P"} << "P" << "Q/P" << "Q" << 3;
    QTest::newRow("own parent") << QStringList{"S:S"} << "S" << "S" << "S" << 1;
    QTest::newRow("cycle above a system") << QStringList{"P:Q", "Q:P", "R:P"} << "R" << "Q/P/R" << "Q" << 5;
}

void TestCesta::sestaveni()
{
    QFETCH(QStringList, radky);
    QFETCH(QString, system);
    QFETCH(QString, cesta);
    QFETCH(QString, prvni);
    QFETCH(int, delka);
    const Cesta c = sestavCestu(data::radky(radky), system);
    QCOMPARE(c.cesta, cesta);
    QCOMPARE(c.prvni, prvni);
    QCOMPARE(delkaCesty(c.cesta), delka);
}

void TestCesta::delka_data()
{
    QTest::addColumn<int>("delkaListu");
    QTest::addColumn<int>("delka");
    QTest::addColumn<bool>("zapsano");
    // A root of 20 characters, a child of 20, and a leaf: 20 + 1 + 20 + 1 + n.
    QTest::newRow("59 characters fit") << 17 << 59 << true;
    QTest::newRow("60 characters are too long") << 18 << 60 << false;
}

void TestCesta::delka()
{
    QFETCH(int, delkaListu);
    QFETCH(int, delka);
    QFETCH(bool, zapsano);
    Prostredi e;
    const QString a = data::nazevDelky(QStringLiteral("Koren"), 20);
    const QString b = data::nazevDelky(QStringLiteral("Hala"), 20);
    const QString c = data::nazevDelky(QStringLiteral("Stroj"), delkaListu);
    data::vlozSystemy(e.db(), {a + ":", b + ":" + a, c + ":" + b});
    const qint64 riziko = data::vlozRiziko(e.db(), c, true, QStringLiteral("stará"));

    QCOMPARE(DelkaCesty(e.db(), c), delka);
    QCOMPARE(AktualizujCestuSystemu(e.db(), c), zapsano);
    QCOMPARE(data::cestaRizika(e.db(), riziko), zapsano ? a + "/" + b + "/" + c : QStringLiteral("stará"));
}

void TestCesta::aktualizaceJenOtevrenychRizik()
{
    Prostredi e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod", "Lis:Hala", "Sklad:"});
    const qint64 otevrene = data::vlozRiziko(e.db(), "Lis", true, "x");
    const qint64 uzavrene = data::vlozRiziko(e.db(), "Lis", false, "stará");
    const qint64 rodic = data::vlozRiziko(e.db(), "Hala", true, "h");
    const qint64 jiny = data::vlozRiziko(e.db(), "Sklad", true, "s");
    // The database matches names without regard to letter case, as the risks' own
    // statements always did.
    const qint64 velkymi = data::vlozRiziko(e.db(), "LIS", true, "v");

    QVERIFY(AktualizujCestuSystemu(e.db(), QStringLiteral("Lis")));

    QCOMPARE(data::cestaRizika(e.db(), otevrene), QStringLiteral("Závod/Hala/Lis"));
    QCOMPARE(data::cestaRizika(e.db(), velkymi), QStringLiteral("Závod/Hala/Lis"));
    QCOMPARE(data::cestaRizika(e.db(), uzavrene), QStringLiteral("stará"));
    QCOMPARE(data::cestaRizika(e.db(), rodic), QStringLiteral("h"));
    QCOMPARE(data::cestaRizika(e.db(), jiny), QStringLiteral("s"));

    // A system without a row: its open risks get its name alone.
    const qint64 bezRadku = data::vlozRiziko(e.db(), "Dvůr", true, "d");
    QVERIFY(AktualizujCestuSystemu(e.db(), QStringLiteral("Dvůr")));
    QCOMPARE(data::cestaRizika(e.db(), bezRadku), QStringLiteral("Dvůr"));
}

void TestCesta::zapisJenOdlisnych_data()
{
    QTest::addColumn<QString>("ulozena"); // the risk's stored path; null: NULL
    QTest::addColumn<bool>("otevrene");
    QTest::addColumn<bool>("zapsano");
    QTest::addColumn<QString>("vysledna");

    const QString spravna = QStringLiteral("Závod/Hala/Lis");
    QTest::newRow("the same path is not written") << spravna << true << false << spravna;
    QTest::newRow("NULL is written") << QString() << true << true << spravna;
    QTest::newRow("the empty text is written") << QStringLiteral("") << true << true << spravna;
    QTest::newRow("another path is written") << QStringLiteral("Sklad/Lis") << true << true << spravna;
    QTest::newRow("another letter case is written") << QStringLiteral("závod/HALA/lis") << true << true << spravna;
    QTest::newRow("a trailing blank is written") << spravna + QLatin1Char(' ') << true << true << spravna;
    QTest::newRow("a closed risk keeps another path") << QStringLiteral("Sklad/Lis") << false << false
                                                     << QStringLiteral("Sklad/Lis");
    QTest::newRow("a closed risk keeps NULL") << QString() << false << false << QString();
}

// Only the rows whose path changes are written: the same path stays untouched, anything
// else (NULL, another letter case, another blank) gets the path.
void TestCesta::zapisJenOdlisnych()
{
    QFETCH(QString, ulozena);
    QFETCH(bool, otevrene);
    QFETCH(bool, zapsano);
    QFETCH(QString, vysledna);
    Prostredi e;
    kdb::Database& db = e.db();
    data::vlozSystemy(db, {"Závod:", "Hala:Závod", "Lis:Hala"});
    const qint64 stejna = data::vlozRiziko(db, "Lis", true, "Závod/Hala/Lis");
    const qint64 riziko = data::vlozRiziko(db, "Lis", otevrene, "x");
    const qint64 jina = data::vlozRiziko(db, "LIS", true, "Závod/Hala");
    QCOMPARE(db.execute(QStringLiteral("UPDATE kalvem SET cesta = ? WHERE id_riziko = ?"),
                        ulozena.isNull() ? std::nullopt : std::optional<QString>(ulozena), riziko),
             1);
    db.exec(QStringLiteral("CREATE TEMP TABLE zapsane (id_riziko)"));
    db.exec(QStringLiteral("CREATE TEMP TRIGGER zapis AFTER UPDATE OF cesta ON main.kalvem "
                           "BEGIN INSERT INTO zapsane VALUES (new.id_riziko); END"));

    QVERIFY(AktualizujCestuSystemu(db, QStringLiteral("Lis")));

    QList<qint64> ocekavane{jina};
    if (zapsano)
        ocekavane.prepend(riziko);
    QList<qint64> skutecne;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT id_riziko FROM zapsane ORDER BY id_riziko"));
    while (s.next())
        skutecne << s.integer(0);
    QCOMPARE(skutecne, ocekavane);
    QCOMPARE(data::cestaRizika(db, stejna), QStringLiteral("Závod/Hala/Lis"));
    QCOMPARE(data::cestaRizika(db, jina), QStringLiteral("Závod/Hala/Lis"));
    QCOMPARE(db.scalarText(QStringLiteral("SELECT cesta FROM kalvem WHERE id_riziko = ?"), riziko),
             vysledna.isNull() ? std::nullopt : std::optional<QString>(vysledna));
}

void TestCesta::prvniPrilisDlouha()
{
    Prostredi e;
    QCOMPARE(pracoviste::prvniPrilisDlouha(e.db()), std::nullopt);
    const QString a = data::nazevDelky(QStringLiteral("A"), 30);
    const QString b = data::nazevDelky(QStringLiteral("B"), 29); // a/b: 60
    const QString c = data::nazevDelky(QStringLiteral("C"), 28); // a/c: 59
    const QString d = data::nazevDelky(QStringLiteral("D"), 40); // a/d: 71
    data::vlozSystemy(e.db(), {a + ":", d + ":" + a, c + ":" + a});
    QCOMPARE(pracoviste::prvniPrilisDlouha(e.db()), std::optional<QString>(d));
    // Key order decides which of two is named.
    data::vlozSystemy(e.db(), {b + ":" + a});
    QCOMPARE(pracoviste::prvniPrilisDlouha(e.db()), std::optional<QString>(b));
    QCOMPARE(zpravaDelkyCesty(b), QStringLiteral("Strom systémů se systémem '") + b +
                                      QStringLiteral("' přesahuje maximální povolenou délku. Upravte systém/strom systémů."));
}
