#include "tst_databaze.h"

#include "support/bezprav.h"
#include "support/havarie.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/sqlite.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/kopie.h"
#include "frame/mazani_rizik.h"
#include "frame/rozmery.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

// Risks with their equipment, sub-tasks and closings.
void naplnRizika(kdb::Database& db, int pocet)
{
    for (int i = 1; i <= pocet; ++i) {
        QCOMPARE(db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, pracovnik) VALUES (?, ?)"), i,
                            QStringLiteral("Svářeč ") + QString::number(i)),
                 1);
        QCOMPARE(db.execute(QStringLiteral("INSERT INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (?, 'Brýle', 'a')"),
                            i),
                 1);
        QCOMPARE(db.execute(QStringLiteral("INSERT INTO dilci_ukoly (id_riziko, zodpovida, ukol) VALUES (?, 'Novák', 'Kryt')"),
                            i),
                 1);
        QCOMPARE(db.execute(QStringLiteral("INSERT INTO kalvem_uzavrene (id_riziko) VALUES (?)"), i), 1);
    }
}

QList<qint64> pocty(kdb::Database& db)
{
    QList<qint64> p;
    for (const char* t : {"kalvem", "oop_kalvem", "dilci_ukoly", "kalvem_uzavrene"})
        p << db.count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t));
    return p;
}

QStringList vsechnyRadky(kdb::Database& db)
{
    QStringList r;
    kdb::Statement t = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (t.next()) {
        const QString tabulka = t.text(0);
        kdb::Statement s = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(tabulka));
        while (s.next()) {
            QStringList hodnoty{tabulka};
            for (int i = 0; i < s.columnCount(); ++i)
                hodnoty << s.text(i);
            r << hodnoty.join(QLatin1Char('|'));
        }
    }
    return r;
}

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestDatabaze::kopieMaStejneRadky()
{
    auto d = testprostredi::novaSlozka();
    const QString zdroj = d->filePath(QStringLiteral("firma.mdb"));
    const QString cil = d->filePath(QStringLiteral("firma_cp.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    auto db = testprostredi::otevri(zdroj); // open in this program while it is copied
    naplnRizika(*db, 3);

    QCOMPARE(kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze()), kopie::Vysledek::Zkopirovano);
    auto kopie = testprostredi::otevri(cil); // the same key opens it
    QCOMPARE(vsechnyRadky(*kopie), vsechnyRadky(*db));
    QVERIFY(vsechnyRadky(*kopie).size() > 12);
    // The copy keeps the Czech collation of its columns: the lookup ignores letter case.
    QCOMPARE(kopie->count(QStringLiteral("SELECT count(*) FROM uzivatele WHERE uzivatel = 'ADMINISTRATOR'")), 1);
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, kdb::Database::open(cil, QStringLiteral("jinyklic42")));
    QCOMPARE(QDir(d->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"firma.mdb", "firma_cp.mdb"}));
}

void TestDatabaze::kopieNahradiCil()
{
    auto d = testprostredi::novaSlozka();
    const QString zdroj = d->filePath(QStringLiteral("a.mdb"));
    const QString cil = d->filePath(QStringLiteral("b.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    naplnRizika(*testprostredi::otevri(zdroj), 2);
    QFile f(cil);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("stary obsah");
    f.close();

    QCOMPARE(kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze()), kopie::Vysledek::Zkopirovano);
    QCOMPARE(pocty(*testprostredi::otevri(cil)), (QList<qint64>{2, 2, 2, 2}));
}

void TestDatabaze::kopieOdmitnuta_data()
{
    QTest::addColumn<QString>("pripad");
    QTest::newRow("target is the database itself") << "sama";
    QTest::newRow("target open in the program") << "otevreny";
    QTest::newRow("target is a folder") << "slozka";
    QTest::newRow("folder missing") << "bezSlozky";
    QTest::newRow("source with another key") << "klic";
    QTest::newRow("empty key") << "bezKlice";
    QTest::newRow("target is the journal of a database open in the program") << "denik";
    QTest::newRow("target is the journal of the source") << "denikZdroje";
    QTest::newRow("target is the mark of the source") << "znackaZdroje";
    QTest::newRow("target is the mark of a database open in the program") << "znacka";
}

void TestDatabaze::kopieOdmitnuta()
{
    QFETCH(QString, pripad);
    auto d = testprostredi::novaSlozka();
    const QString zdroj = d->filePath(QStringLiteral("a.mdb"));
    QString cil = d->filePath(QStringLiteral("b.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    testprostredi::vytvorDatabazi(cil);
    naplnRizika(*testprostredi::otevri(zdroj), 1);
    std::unique_ptr<kdb::Database> otevrena;
    QString klic = nastaveni::hesloDatabaze();
    if (pripad == QLatin1String("sama"))
        cil = d->path() + QStringLiteral("/./a.mdb");
    else if (pripad == QLatin1String("otevreny"))
        otevrena = testprostredi::otevri(cil);
    else if (pripad == QLatin1String("slozka"))
        cil = d->path();
    else if (pripad == QLatin1String("bezSlozky"))
        cil = d->filePath(QStringLiteral("neni/b.mdb"));
    else if (pripad == QLatin1String("bezKlice")) {
        // A plain file opens without a key; its copy would be as readable.
        QVERIFY(QFile::remove(zdroj));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(zdroj).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        klic.clear();
    }
    else if (pripad == QLatin1String("denik")) {
        otevrena = testprostredi::otevri(cil);
        cil += QStringLiteral("-journal");
    } else if (pripad == QLatin1String("denikZdroje"))
        cil = zdroj + QStringLiteral("-journal");
    else if (pripad == QLatin1String("znacka")) {
        otevrena = testprostredi::otevri(cil);
        cil += QStringLiteral("-kontrola");
    } else if (pripad == QLatin1String("znackaZdroje"))
        cil = zdroj + QStringLiteral("-kontrola");
    else
        klic = QStringLiteral("jinyklic42");
    const QByteArray predtimZdroj = obsah(zdroj);
    const QByteArray predtimCil = obsah(d->filePath(QStringLiteral("b.mdb")));

    QVERIFY(kopie::vytvorKopii(zdroj, cil, klic) != kopie::Vysledek::Zkopirovano);
    QCOMPARE(obsah(zdroj), predtimZdroj);
    QCOMPARE(obsah(d->filePath(QStringLiteral("b.mdb"))), predtimCil);
    QCOMPARE(QDir(d->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.mdb", "b.mdb"}));
}

void TestDatabaze::kopiePoskozeneho_data()
{
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<int>("vysledek");
    QTest::newRow("damaged tree that still reads") << "strom" << int(kopie::Vysledek::Poskozena);
    QTest::newRow("page overwritten") << "stranka" << int(kopie::Vysledek::Poskozena);
    QTest::newRow("journal cut short beside the source") << "denik" << int(kopie::Vysledek::NeprehratelnyDenik);
    QTest::newRow("journal beside the source that this user may not read")
        << "necitelny" << int(kopie::Vysledek::NecitelnyDenik);
}

// A damaged source is refused before anything is copied: a copy of what a damaged tree
// still yields would pass every check and look like a good backup. So is a source beside a
// crash's journal this user may not read, which is not marked: its owner replays it.
void TestDatabaze::kopiePoskozeneho()
{
    QFETCH(QString, pripad);
    QFETCH(int, vysledek);
    auto d = testprostredi::novaSlozka();
    const QString zdroj = d->filePath(QStringLiteral("a.mdb"));
    const QString cil = d->filePath(QStringLiteral("b.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    testprostredi::vytvorDatabazi(cil);
    naplnRizika(*testprostredi::otevri(zdroj), 3);
    if (pripad == QLatin1String("strom")) {
        QVERIFY(havarie::poskodStrom(zdroj, 4096));
    } else if (pripad == QLatin1String("stranka")) {
        QVERIFY(havarie::poskodStranku(zdroj, 4096, 3));
    } else {
        testprostredi::otevri(zdroj)->exec(QStringLiteral(
            "CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO vypln SELECT randomblob(500) FROM n"));
        QVERIFY(havarie::zabijUprostredTransakce(zdroj, 4096, QStringLiteral("UPDATE vypln SET x = randomblob(1000)")));
        if (pripad == QLatin1String("necitelny"))
            QVERIFY(QFile::setPermissions(zdroj + QStringLiteral("-journal"), QFile::WriteOwner));
        else
            QVERIFY(QFile::resize(zdroj + QStringLiteral("-journal"), 20));
    }
    const QByteArray predtimCil = obsah(cil);
    const QByteArray predtimZdroj = obsah(zdroj);
    const QStringList soubory = QDir(d->path()).entryList(QDir::Files | QDir::Hidden);

    std::optional<BezPrekonaniPrav> bezPrav;
    if (pripad == QLatin1String("necitelny"))
        bezPrav.emplace();
    QCOMPARE(int(kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze())), vysledek);
    bezPrav.reset();
    QCOMPARE(obsah(cil), predtimCil);
    if (pripad == QLatin1String("necitelny")) {
        QCOMPARE(obsah(zdroj), predtimZdroj);
        QCOMPARE(QDir(d->path()).entryList(QDir::Files | QDir::Hidden), soubory);
        return;
    }
    // The source is marked as refused, so that the next opening refuses it without a check.
    QStringList oznacene = soubory + QStringList{"a.mdb-kontrola"};
    oznacene.sort();
    QCOMPARE(QDir(d->path()).entryList(QDir::Files | QDir::Hidden), oznacene);
    const kdb::denik::StavZnacky z = kdb::denik::znacka(zdroj);
    QCOMPARE(z.druh, vysledek == int(kopie::Vysledek::NeprehratelnyDenik) ? kdb::denik::Znacka::NeprehratelnyDenik
                                                                      : kdb::denik::Znacka::Poskozeny);
    QVERIFY(z.tentyzSoubor);
}

void TestDatabaze::navrhKopie()
{
    QCOMPARE(kopie::navrhKopie(QStringLiteral("/data/firma.mdb")), QStringLiteral("/data/firma_cp.mdb"));
    QCOMPARE(kopie::navrhKopie(QString()), QStringLiteral("_cp.mdb"));
}

void TestDatabaze::mazaniVyprazdniCtyriTabulky()
{
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("a.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    naplnRizika(*db, 3);
    db->execute(QStringLiteral("DELETE FROM dilci_ukoly")); // an empty table is skipped
    db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Brýle')"));
    const qint64 nastaveni = db->count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni"));

    QCOMPARE(mazaniRizik::vymazVsechnaRizika(*db), mazaniRizik::Vysledek::Vymazano);
    QCOMPARE(pocty(*db), (QList<qint64>{0, 0, 0, 0}));
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop")), 1);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni")), nastaveni);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
}

void TestDatabaze::mazaniVseNeboNic_data()
{
    QTest::addColumn<QString>("tabulka");
    QTest::addColumn<bool>("castecne"); // the trigger spares only some rows
    QTest::addColumn<int>("vysledek");
    QTest::newRow("risks refused") << "kalvem" << false << int(mazaniRizik::Vysledek::RizikaNevymazana);
    QTest::newRow("equipment refused") << "oop_kalvem" << false << int(mazaniRizik::Vysledek::NevymazanoKorektne);
    QTest::newRow("sub-tasks partly refused") << "dilci_ukoly" << true << int(mazaniRizik::Vysledek::NevymazanoKorektne);
    QTest::newRow("closings refused") << "kalvem_uzavrene" << false << int(mazaniRizik::Vysledek::NevymazanoKorektne);
}

void TestDatabaze::mazaniVseNeboNic()
{
    QFETCH(QString, tabulka);
    QFETCH(bool, castecne);
    QFETCH(int, vysledek);
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("a.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    naplnRizika(*db, 3);
    // A table that keeps rows (as a lock of another program would): the deletion must not
    // leave the other tables emptied.
    db->exec(QStringLiteral("CREATE TRIGGER drz BEFORE DELETE ON %1 %2 BEGIN SELECT RAISE(IGNORE); END")
                 .arg(tabulka, castecne ? QStringLiteral("WHEN old.id_riziko = 2") : QString()));

    QCOMPARE(int(mazaniRizik::vymazVsechnaRizika(*db)), vysledek);
    QCOMPARE(pocty(*db), (QList<qint64>{3, 3, 3, 3}));
}

namespace {

// The windows that keep their size: the main window and one with other defaults (the
// register's).
const rozmery::Okno OKNA[] = {rozmery::HLAVNI_OKNO, {"frmkalvemgrd", {4950, 7935}}};

} // namespace

void TestDatabaze::rozmery_data()
{
    QTest::addColumn<int>("okno");
    QTest::addColumn<QString>("hodnota1");
    QTest::addColumn<QString>("hodnota2");
    QTest::addColumn<int>("vyska");
    QTest::addColumn<int>("sirka");
    QTest::newRow("main: stored") << 0 << "7000" << "9000" << 7000 << 9000;
    QTest::newRow("main: no row") << 0 << QString() << QString() << 9285 << 12615;
    QTest::newRow("main: empty width") << 0 << "7000" << "" << 7000 << 12615;
    QTest::newRow("main: not numbers") << 0 << "x" << "-5" << 9285 << 12615;
    QTest::newRow("register: stored") << 1 << " 6000 " << "9000" << 6000 << 9000;
    QTest::newRow("register: no row") << 1 << QString() << QString() << 4950 << 7935;
    QTest::newRow("register: empty height") << 1 << "" << "9000" << 4950 << 9000;
    QTest::newRow("register: zero and negative") << 1 << "0" << "-5" << 4950 << 7935;
    QTest::newRow("register: number and text") << 1 << "12abc" << "1.5" << 4950 << 7935;
}

void TestDatabaze::rozmery()
{
    QFETCH(int, okno);
    QFETCH(QString, hodnota1);
    QFETCH(QString, hodnota2);
    QFETCH(int, vyska);
    QFETCH(int, sirka);
    const rozmery::Okno& o = OKNA[okno];
    const rozmery::Okno& jine = OKNA[1 - okno];
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("a.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    if (!hodnota1.isNull())
        db->execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2) "
                                   "VALUES ('Administrator', ?, 'rozmery', ?, ?)"),
                    QString::fromLatin1(o.typ), hodnota1, hodnota2);
    // The user name is a key of the database: its letter case does not matter.
    const rozmery::Rozmery r = rozmery::nacti(*db, QStringLiteral("administrator"), o);
    QCOMPARE(r.vyska, vyska);
    QCOMPARE(r.sirka, sirka);
    // The other window's row is another one.
    QCOMPARE(rozmery::nacti(*db, QStringLiteral("administrator"), jine).sirka, jine.vychozi.sirka);

    const QString radku = QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = ?");
    QVERIFY(rozmery::uloz(*db, QStringLiteral("administrator"), o, {6000, 8000}));
    QCOMPARE(db->count(radku, QString::fromLatin1(o.typ)), 1);
    QCOMPARE(db->count(radku, QString::fromLatin1(jine.typ)), 0);
    QCOMPARE(rozmery::nacti(*db, QStringLiteral("Administrator"), o).sirka, 8000);
    // An empty user name is refused by the table and changes nothing.
    QVERIFY(!rozmery::uloz(*db, QString(), o, {1, 1}));
    QCOMPARE(db->count(radku, QString::fromLatin1(o.typ)), 1);
    // A row the engine ignores: the deletion of the old one is rolled back with it.
    db->execute(QStringLiteral("CREATE TEMP TRIGGER nevkladat BEFORE INSERT ON uzivatelske_nastaveni "
                               "BEGIN SELECT RAISE(IGNORE); END"));
    QVERIFY(!rozmery::uloz(*db, QStringLiteral("Administrator"), o, {7000, 7000}));
    QCOMPARE(rozmery::nacti(*db, QStringLiteral("Administrator"), o).vyska, 6000);
    QCOMPARE(rozmery::nacti(*db, QStringLiteral("Administrator"), o).sirka, 8000);
}
