#include "tst_engine.h"

#include "support/testprostredi.h"

#include "core/heslo.h"
#include "core/nastaveni.h"
#include "core/prevody.h"
#include "db/collation.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "db/ochrana/vytvoreni.h"
#include "db/ochrana/zamek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using kdb::Database;

namespace {

// The program's own creation, not the tests' template copy: these tests are about it.
void vytvor(const QString& cesta)
{
    kdb::vytvorDatabazi(cesta, nastaveni::hesloDatabaze(), kdb::hesloNovehoSpravce());
}

struct NovaDb {
    std::unique_ptr<QTemporaryDir> slozka = testprostredi::novaSlozka();
    QString cesta = slozka->filePath(QStringLiteral("k.mdb"));
    std::unique_ptr<Database> db;
    NovaDb()
    {
        vytvor(cesta);
        db = testprostredi::otevri(cesta);
    }
};

QStringList sloupec(Database& db, const QString& sql)
{
    QStringList v;
    auto s = db.prepare(sql);
    while (s.next())
        v << s.text(0);
    return v;
}

} // namespace

void TestEngine::ceskeRazeni()
{
    NovaDb n;
    for (const char* p : {"chata", "hrad", "cesta", "čáp", "Ivan", "iglú", "řeka", "robot", "zima", "žába", "Chléb"})
        QCOMPARE(n.db->execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES (?)"), QString::fromUtf8(p)), 1);
    const QStringList poradi = sloupec(*n.db, QStringLiteral("SELECT pracovnik FROM pracovnici ORDER BY pracovnik"));
    const QStringList ocekavane = {QStringLiteral("cesta"), QStringLiteral("čáp"),  QStringLiteral("hrad"),
                                   QStringLiteral("chata"), QStringLiteral("Chléb"), QStringLiteral("iglú"),
                                   QStringLiteral("Ivan"),  QStringLiteral("robot"), QStringLiteral("řeka"),
                                   QStringLiteral("zima"),  QStringLiteral("žába")};
    QCOMPARE(poradi, ocekavane);
}

void TestEngine::rovnostBezOhleduNaVelikost()
{
    NovaDb n;
    n.db->execute(QStringLiteral("INSERT INTO poskozeni (cast_tela) VALUES (?)"), QStringLiteral("Ruka levá"));
    QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM poskozeni WHERE cast_tela = ?"), QStringLiteral("RUKA LEVÁ")), 1);
    // Diacritics are not ignored.
    QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM poskozeni WHERE cast_tela = ?"), QStringLiteral("ruka leva")), 0);
    QCOMPARE(n.db->execute(QStringLiteral("INSERT INTO poskozeni (cast_tela) VALUES (?)"), QStringLiteral("ruka LEVÁ")), 0);
}

// The SQL form of a text as a multi-line box shows it is the program's own, text for text.
void TestEngine::textJakoVPoli()
{
    NovaDb n;
    const QString dotaz = QStringLiteral("SELECT ") + kdb::jakoVPoli(QStringLiteral("?"));
    for (const QString& t : {QStringLiteral("a\r\nb"), QStringLiteral("a\rb\nc"), QStringLiteral("a\n\rb"),
                             QStringLiteral("a\r\r\n\r\nb"), QStringLiteral("a\u2028b\u2029c\u00a0d"),
                             QStringLiteral("\r\n"), QStringLiteral("Žluťoučký\tkůň")}) {
        QCOMPARE(n.db->scalarText(dotaz, t), std::optional<QString>(prevody::jakoVPoli(t)));
    }
    // Compared as the database compares text.
    QCOMPARE(n.db->count(QStringLiteral("SELECT %1 = %2 COLLATE CZ")
                             .arg(kdb::jakoVPoli(QStringLiteral("?")), kdb::jakoVPoli(QStringLiteral("?"))),
                         QStringLiteral("Ruka\r\nlevá"), QStringLiteral("RUKA\nLEVÁ")),
             1);
}

void TestEngine::hodnotyJakoZadane_data()
{
    QTest::addColumn<QString>("hodnota");
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien's 'pád'");
    QTest::newRow("comment dashes") << QStringLiteral("a -- b; DROP TABLE kalvem");
    QTest::newRow("czech letters") << QStringLiteral("Příliš žluťoučký kůň");
    QTest::newRow("blanks kept") << QStringLiteral("  okraje  ");
}

void TestEngine::hodnotyJakoZadane()
{
    QFETCH(QString, hodnota);
    NovaDb n;
    QCOMPARE(n.db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), hodnota), 1);
    QCOMPARE(n.db->scalarText(QStringLiteral("SELECT oop FROM oop WHERE oop = ?"), hodnota).value_or(QString()), hodnota);
    QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM kalvem")), 0); // still there
}

void TestEngine::cislaJsouSingle()
{
    NovaDb n;
    n.db->execute(QStringLiteral("INSERT INTO zavaznost VALUES (?, ?)"), QStringLiteral("a"), 0.1);
    auto s = n.db->prepare(QStringLiteral("SELECT zavaznost FROM zavaznost"));
    QVERIFY(s.next());
    QCOMPARE(s.real(0), double(0.1f));
    QCOMPARE(s.text(0), QStringLiteral("0.1"));

    // A number the engine computes rounds through single() to what binding stores.
    auto s2 = n.db->prepare(QStringLiteral("SELECT single(0.1), single(16777217), single('2,5'), single(NULL)"));
    QVERIFY(s2.next());
    QCOMPARE(QString::number(s2.real(0), 'g', 17), QString::number(double(0.1f), 'g', 17));
    QCOMPARE(QString::number(s2.real(1), 'g', 17), QStringLiteral("16777216"));
    QCOMPARE(s2.real(2), 2.0); // a text is taken as CAST(x AS REAL) takes it
    QVERIFY(s2.isNull(3));

    // A whole number reads back without a decimal part; '1' given as text is the number 1.
    n.db->execute(QStringLiteral("INSERT INTO algoritmy VALUES ('Z*P', '1')"));
    QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM algoritmy WHERE aktivni = 1")), 1);
    QCOMPARE(n.db->scalarText(QStringLiteral("SELECT aktivni FROM algoritmy")).value(), QStringLiteral("1"));
    n.db->execute(QStringLiteral("INSERT INTO urovne_kalvem VALUES ('x', ?)"), qint64(999999));
    QCOMPARE(n.db->count(QStringLiteral("SELECT riziko_od FROM urovne_kalvem")), 999999);
}

void TestEngine::transakceVraciVse()
{
    NovaDb n;
    {
        kdb::Transaction t(*n.db);
        QCOMPARE(n.db->execute(QStringLiteral("INSERT INTO typ VALUES ('Zákon', 'Z')")), 1);
        // A refused row counts 0 and does not end the transaction.
        QCOMPARE(n.db->execute(QStringLiteral("INSERT INTO typ VALUES ('zákon', 'X')")), 0);
    } // no commit
    QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM typ")), 0);
    {
        kdb::Transaction t(*n.db);
        n.db->execute(QStringLiteral("INSERT INTO typ VALUES ('Zákon', 'Z')"));
        t.commit();
    }
    QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM typ")), 1);
    // An error that is no refusal is an exception.
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, n.db->execute(QStringLiteral("INSERT INTO nic VALUES (1)")));
}

void TestEngine::souborJeSifrovany()
{
    NovaDb n;
    QFile f(n.cesta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray hlavicka = f.read(16);
    QCOMPARE(hlavicka.size(), 16);
    QVERIFY(hlavicka != QByteArray("SQLite format 3\0", 16));
    QVERIFY(!f.readAll().contains("Administrator"));
}

void TestEngine::spatneHesloJeChyba()
{
    NovaDb n;
    try {
        Database::open(n.cesta, QStringLiteral("jine-heslo"));
        QFAIL("a wrong key opened the file");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod(), SQLITE_NOTADB);
    }
    // A file that is no database at all reads the same way.
    const QString smeti = n.slozka->filePath(QStringLiteral("smeti.mdb"));
    QFile f(smeti);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, testprostredi::otevri(smeti));
}

void TestEngine::bezKlice()
{
    NovaDb n;
    // An unencrypted file, as the engine writes it without a key.
    const QString plain = n.slozka->filePath(QStringLiteral("plain.db"));
    sqlite3* h = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(plain).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr),
             SQLITE_OK);
    kdb::zaregistrujKolaci(h);
    const int rc = sqlite3_exec(h,
                                "CREATE TABLE kalvem (id_riziko REAL, system TEXT COLLATE CZ);"
                                "INSERT INTO kalvem VALUES (1, 'Čistírna'), (2, 'chodba');",
                                nullptr, nullptr, nullptr);
    sqlite3_close(h);
    QCOMPARE(rc, SQLITE_OK);

    // An encrypted file does not open without its key.
    try {
        Database::open(n.cesta, QString());
        QFAIL("an encrypted file opened without its key");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod(), SQLITE_NOTADB);
    }
    // An unencrypted copy opens without one, with the Czech collation.
    auto p = Database::open(plain, QString());
    QCOMPARE(sloupec(*p, QStringLiteral("SELECT system FROM kalvem ORDER BY system")),
             (QStringList{"Čistírna", "chodba"}));
    // A new file is never made without a key.
    const QString nova = n.slozka->filePath(QStringLiteral("nova.mdb"));
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, Database::open(nova, QString(), Database::Rezim::Nova));
}

void TestEngine::chybejiciSouborJeChyba()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("neni.mdb"));
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, testprostredi::otevri(cesta));
    QVERIFY(!QFile::exists(cesta)); // opening never creates a file
}

void TestEngine::zamekPouzivaneDatabaze()
{
    NovaDb n;
    QVERIFY(!kdb::FileLock(n.cesta, kdb::FileLock::Druh::Vyhradni).drzi());
    auto druhe = testprostredi::otevri(n.cesta); // a second reader is fine
    n.db.reset();
    QVERIFY(!kdb::FileLock(n.cesta, kdb::FileLock::Druh::Vyhradni).drzi());
    druhe.reset();
    QVERIFY(kdb::FileLock(n.cesta, kdb::FileLock::Druh::Vyhradni).drzi());
}

void TestEngine::pocatecniRadky()
{
    NovaDb n;
    auto s = n.db->prepare(QStringLiteral(
        "SELECT uzivatel, typ, polozka, hodnota1, hodnota2, hodnota3, filtr1 FROM uzivatelske_nastaveni ORDER BY typ"));
    QVERIFY(s.next());
    QCOMPARE(QStringList({s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5)}),
             QStringList({"administrator", "kalvem", "verze", "3", "", ""}));
    QVERIFY(!s.isNull(4));
    QVERIFY(s.isNull(6));
    QVERIFY(s.next());
    QCOMPARE(QStringList({s.text(0), s.text(1), s.text(2)}), QStringList({"administrator", "kalvemgrd", "default"}));
    const QString rozlozeni = s.text(3);
    QCOMPARE(rozlozeni,
             QStringLiteral("Systém#1200#Pracovník/činnost#1365#Kategorie nebezpečí#2385#Druh nebezpečí#1845#"
                            "Závažnost#1320#Pravděpodobnost#1995#Frekvence#1455#Riziko#1200#"));
    QCOMPARE(rozlozeni.size(), 143);
    QVERIFY(!s.next());

    auto u = n.db->prepare(QStringLiteral("SELECT uzivatel, heslo, skupina FROM uzivatele"));
    QVERIFY(u.next());
    QCOMPARE(u.text(0), QStringLiteral("Administrator"));
    QCOMPARE(u.text(2), QStringLiteral("admin"));
    QVERIFY(u.text(1) != QStringLiteral("a")); // never in the clear
    QVERIFY(heslo::overHeslo(QStringLiteral("a"), u.text(1)));
    QVERIFY(!heslo::overHeslo(QStringLiteral("A"), u.text(1)));
    QVERIFY(!u.next());

    QCOMPARE(n.db->scalarText(QStringLiteral("SELECT prava FROM skupiny WHERE skupina = 'admin'")).value(),
             QString(51, QLatin1Char('1')));
    QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM skupiny")), 1);
    // Every other table starts empty.
    auto t = n.db->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    int tabulek = 0;
    while (t.next()) {
        ++tabulek;
        const QString jm = t.text(0);
        if (jm != QLatin1String("skupiny") && jm != QLatin1String("uzivatele") && jm != QLatin1String("uzivatelske_nastaveni"))
            QCOMPARE(n.db->count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(jm)), 0);
    }
    QCOMPARE(tabulek, 24);
}

void TestEngine::neuspesneVytvoreniNenechaSoubor()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("chybi/nova.mdb"));
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, vytvor(cesta));
    QVERIFY(!QFile::exists(cesta));

    // A folder without write access: nothing may be left in it.
    const QString ro = slozka->filePath(QStringLiteral("ro"));
    QVERIFY(QDir().mkdir(ro));
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(ro).isWritable())
        QSKIP("running with rights that ignore folder permissions");
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, vytvor(ro + QStringLiteral("/x.mdb")));
    QCOMPARE(QDir(ro).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestEngine::vytvoreniNahradiSoubor()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("stara.mdb"));
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("stary obsah");
    f.close();
    vytvor(cesta);
    auto db = testprostredi::otevri(cesta);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    // Nothing is left behind beside it.
    QCOMPARE(QDir(slozka->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("stara.mdb")}));
}
