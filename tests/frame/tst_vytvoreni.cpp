#include "tst_vytvoreni.h"

#include "support/bezprav.h"
#include "support/malydisk.h"
#include "support/scriptedprompts.h"
#include "support/slozkacile.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "db/ochrana/vytvoreni.h"
#include "db/ochrana/zamek.h"
#include "frame/relace.h"
#include "frame/soubory.h"
#include "frame/ui/vytvoreni_databaze.h"

#include <QDir>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The session the command works on, as the main window hands it over.
Relace& relace()
{
    static Relace r;
    return r;
}

const QString OTAZKA = QStringLiteral("Databáze již existuje! Chcete ji přepsat?");
const QString POUZIVANA =
    QStringLiteral("Databáze je používána ! překontrolujte, zda nejste k této databázi přihlášeni.");

void zapisSoubor(const QString& cesta, const QByteArray& obsah)
{
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(obsah);
}

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool jeNovaDatabaze(const QString& cesta)
{
    try {
        auto db = testprostredi::otevri(cesta);
        return db->count(QStringLiteral("SELECT count(*) FROM uzivatele WHERE uzivatel = 'administrator'")) == 1;
    } catch (const kdb::DbError&) {
        return false;
    }
}

} // namespace

void TestVytvoreni::init()
{
    testprostredi::vycistiStav();
    relace() = Relace{};
}

void TestVytvoreni::zrusenoNicNemeni()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    relace().CestaDatabaze = d->filePath(QStringLiteral("smazana.mdb")); // names no file
    p.soubory.push_back(QString());
    vytvoreniDatabaze(relace());
    QCOMPARE(p.texty(), QStringList());
    QVERIFY(p.chyby.isEmpty());
    QCOMPARE(relace().CestaDatabaze, QString()); // cleared, as the missing file demands
    QCOMPARE(p.souboroveDialogy.size(), 1);
    QCOMPARE(p.souboroveDialogy[0].titulek, QStringLiteral("Vytvoření nové databáze"));
    QCOMPARE(p.souboroveDialogy[0].slozka, QDir::homePath());
    QCOMPARE(QDir(d->path()).entryList(QDir::Files).size(), 0);
}

void TestVytvoreni::pripona_data()
{
    QTest::addColumn<QString>("zadano");
    QTest::addColumn<QString>("vytvoreno");
    QTest::newRow("no extension") << "nova" << "nova.mdb";
    QTest::newRow("capitals kept") << "NOVA.MDB" << "NOVA.MDB";
    QTest::newRow("further extension") << "a.mdb.bak" << "a.mdb.bak.mdb";
}

void TestVytvoreni::pripona()
{
    QFETCH(QString, zadano);
    QFETCH(QString, vytvoreno);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    p.soubory.push_back(d->filePath(zadano));
    vytvoreniDatabaze(relace());
    QCOMPARE(p.texty(), QStringList());
    QCOMPARE(QDir(d->path()).entryList(QDir::Files), QStringList{vytvoreno});
    QVERIFY(jeNovaDatabaze(d->filePath(vytvoreno)));
}

void TestVytvoreni::prepsaniNe()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("x.mdb"));
    zapisSoubor(cesta, "puvodni");
    p.soubory.push_back(cesta);
    p.odpovedi.push_back(Prompts::Volba::Ne);
    vytvoreniDatabaze(relace());
    QCOMPARE(p.zpravy.size(), 1);
    QCOMPARE(p.zpravy.text(0), OTAZKA);
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Již existující databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Otaznik);
    QCOMPARE(p.zpravy[0].tlacitka, Prompts::Tlacitka::AnoNe);
    QCOMPARE(obsah(cesta), QByteArray("puvodni"));
}

void TestVytvoreni::prepsaniAno()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("x.mdb"));
    zapisSoubor(cesta, "puvodni");
    p.soubory.push_back(cesta);
    p.odpovedi.push_back(Prompts::Volba::Ano);
    vytvoreniDatabaze(relace());
    QCOMPARE(p.texty(), QStringList{OTAZKA});
    QVERIFY(jeNovaDatabaze(cesta));
}

void TestVytvoreni::otevrenaDatabazeJePouzivana()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("prihlasena.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    relace().dbHlavni = testprostredi::otevri(cesta);
    relace().CestaDatabaze = cesta;
    relace().dbHlavni->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Rukavice')"));
    const QByteArray predtim = obsah(cesta);

    p.soubory.push_back(cesta);
    p.odpovedi.push_back(Prompts::Volba::Ano);
    vytvoreniDatabaze(relace());
    QCOMPARE(p.texty(), (QStringList{OTAZKA, POUZIVANA}));
    QCOMPARE(p.zpravy[1].titulek, QStringLiteral("Kalvem"));
    QCOMPARE(p.zpravy[1].ikona, Prompts::Ikona::Zadna);
    QCOMPARE(obsah(cesta), predtim);
    QCOMPARE(relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM oop")), 1);
    QCOMPARE(p.souboroveDialogy[0].slozka, d->path()); // started in the current database's folder
    relace().dbHlavni.reset();
}

void TestVytvoreni::pocatecniSlozka_data()
{
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("slozka");
    QTest::newRow("empty") << "" << QDir::homePath();
    QTest::newRow("no folder") << "x.mdb" << QDir::homePath();
    QTest::newRow("root") << "/x.mdb" << "/";
    QTest::newRow("folder") << "/data/kalvem/x.mdb" << "/data/kalvem";
    const QString dlouha = QStringLiteral("/a/") + QString(197, QLatin1Char('b')) + QStringLiteral("/c/d.mdb");
    QTest::newRow("slash after 200 characters") << dlouha << QStringLiteral("/a");
}

void TestVytvoreni::pocatecniSlozka()
{
    QFETCH(QString, cesta);
    QFETCH(QString, slozka);
    QCOMPARE(soubory::pocatecniSlozka(cesta), slozka);
}

void TestVytvoreni::neuspechJeHlasen()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("neni/x.mdb"));
    p.soubory.push_back(cesta);
    vytvoreniDatabaze(relace());
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Soubor '%1' nelze vytvořit ani otevřít.").arg(cesta)});
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!QFile::exists(cesta));
}

void TestVytvoreni::plnyDisk_data()
{
    radkyNezapsani();
    QTest::newRow("onto the file: open in another copy") << "pouzivany" << true << QString(POUZIVANA);
}

// A creation that the system does not let write its file: a disk that runs full or has no byte or no
// inode free, the volume gone, a folder this user may not write, a file open in another copy. The
// message says which and names the file, the file there is as it was, and nothing is left beside it.
void TestVytvoreni::plnyDisk()
{
    QFETCH(QString, pripad);
    QFETCH(bool, naSoubor);
    QFETCH(QString, zprava);
    SlozkaCile slozka(pripad, int(naSoubor));
    SLOZKA_CILE_NEBO_PRESKOC(slozka);
    const bool svazek = slozka.svazek() != nullptr;
    ScriptedPrompts p;
    const QString cesta = slozka.cesta(QStringLiteral("nova.mdb"));
    if (naSoubor) {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("starší soubor") > 0);
        // Asked before it is replaced, unless its volume is gone by then.
        if (!svazek)
            p.odpovedi.push_back(Prompts::Volba::Ano);
    }
    const QByteArray predtim = slozka.obsah(QStringLiteral("nova.mdb"));
    if (pripad == QLatin1String("misto"))
        QVERIFY(slozka.disk()->zaplnit());
    const QStringList pred = slozka.soubory();
    if (svazek)
        QVERIFY(slozka.svazek()->odpoj());
    QVERIFY(slozka.omezZapis());
    p.soubory.push_back(cesta);
    {
        std::unique_ptr<BezPrekonaniPrav> bez;
        if (pripad == QLatin1String("prava"))
            bez = std::make_unique<BezPrekonaniPrav>();
        std::unique_ptr<kdb::FileLock> jinaKopie;
        if (pripad == QLatin1String("pouzivany"))
            jinaKopie = std::make_unique<kdb::FileLock>(cesta, kdb::FileLock::Druh::Sdileny);
        vytvoreniDatabaze(relace());
    }
    QStringList texty = p.texty();
    if (naSoubor && !svazek) {
        QCOMPARE(texty.value(0), QStringLiteral("Databáze již existuje! Chcete ji přepsat?"));
        texty.removeFirst();
    }
    QCOMPARE(texty, QStringList{zprava.contains(QLatin1String("%1")) ? zprava.arg(cesta) : zprava});
    const auto& posledni = p.zpravy.last();
    if (pripad != QLatin1String("pouzivany")) {
        QCOMPARE(posledni.titulek, QStringLiteral("Vytvoření nové databáze"));
        QCOMPARE(posledni.ikona, Prompts::Ikona::Kriticka);
    }
    QCOMPARE(slozka.obsah(QStringLiteral("nova.mdb")), predtim);
    QCOMPARE(slozka.soubory(), pred);
}

// No database is made without a key, and the message says which setting is empty.
void TestVytvoreni::prazdnyKlic()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("nova.mdb"));
    QVERIFY(nastaveni::zapis(QStringLiteral("heslodatabaze"), QString()));
    p.soubory.push_back(cesta);
    vytvoreniDatabaze(relace());
    bool odmitnuto = false;
    try {
        kdb::vytvorDatabazi(cesta, QString(), QStringLiteral("a"));
    } catch (const kdb::DbError& e) {
        odmitnuto = e.kod() == SQLITE_MISUSE;
    }
    nastaveni::otevri()->remove(QStringLiteral("Volby/heslodatabaze"));
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Klíč databáze v nastavení Volby/heslodatabaze je prázdný. "
                                                   "Databázi ani její kopii nelze bez klíče vytvořit.")});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Vytvoření nové databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(odmitnuto);
    QCOMPARE(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestVytvoreni::odmitnutyCil_data()
{
    QTest::addColumn<QString>("druh");
    QTest::addColumn<bool>("otazka"); // the overwrite question comes first
    QTest::addColumn<QString>("zprava"); // %1 = the path
    QTest::newRow("write protected") << "chraneny" << true << "Soubor '%1' je chráněn proti zápisu.";
    QTest::newRow("named pipe") << "fifo" << false << "'%1' není soubor.";
    QTest::newRow("folder") << "slozka" << false << "'%1' není soubor.";
    QTest::newRow("a folder in the mark's place")
        << "znacka-slozka" << false
        << "Soubor '%1' nelze vytvořit: na místě jeho značky '%1-kontrola' je složka, a proto by program novou "
           "databázi odmítl. Odstraňte ji a akci opakujte.";
    QTest::newRow("a database with a symbolic link in its mark's place")
        << "znacka-odkaz" << true
        << "Soubor '%1' nelze nahradit: na místě jeho značky '%1-kontrola' je symbolický odkaz, a proto by program "
           "novou databázi odmítl. Odstraňte jej a akci opakujte.";
}

void TestVytvoreni::odmitnutyCil()
{
    QFETCH(QString, druh);
    QFETCH(bool, otazka);
    QFETCH(QString, zprava);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = d->filePath(QStringLiteral("cil.mdb"));
    if (druh == QLatin1String("chraneny")) {
        zapisSoubor(cesta, "puvodni");
        QVERIFY(QFile::setPermissions(cesta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (druh == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(cesta).constData(), 0600), 0);
    } else if (druh == QLatin1String("slozka")) {
        QVERIFY(QDir().mkdir(cesta));
    } else if (druh == QLatin1String("znacka-slozka")) {
        QVERIFY(QDir().mkdir(cesta + QStringLiteral("-kontrola")));
    } else {
        testprostredi::vytvorDatabazi(cesta);
        QVERIFY(QFile::link(d->filePath(QStringLiteral("jinde")), cesta + QStringLiteral("-kontrola")));
    }
    const QStringList predtim = QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot);
    const bool soubor = QFileInfo(cesta).isFile(); // no read of the pipe: it would wait for a writer
    const QByteArray puvodni = soubor ? obsah(cesta) : QByteArray();
    p.soubory.push_back(cesta);
    if (otazka)
        p.odpovedi.push_back(Prompts::Volba::Ano);
    vytvoreniDatabaze(relace()); // must neither hang on the pipe nor replace anything
    QStringList ocekavane;
    if (otazka)
        ocekavane << OTAZKA;
    ocekavane << zprava.arg(cesta);
    QCOMPARE(p.texty(), ocekavane);
    QCOMPARE(p.zpravy.last().titulek, QStringLiteral("Vytvoření nové databáze"));
    QCOMPARE(p.zpravy.last().ikona, Prompts::Ikona::Kriticka);
    if (soubor)
        QVERIFY(obsah(cesta) == puvodni);
    // Nothing is replaced, and no temporary file is left beside the target.
    QCOMPARE(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             predtim);
}
