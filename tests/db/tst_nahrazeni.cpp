#include "tst_nahrazeni.h"

#include "napodobeni.h"
#include "pomocnici.h"
#include "zabiti.h"

#include "support/bezprav.h"
#include "support/havarie.h"
#include "support/mezsouboru.h"
#include "support/nemenny.h"
#include "support/odpojitelny.h"
#include "support/slozkacile.h"
#include "support/svazek.h"
#include "support/testprostredi.h"

#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/docasny.h"
#include "db/jmeno.h"
#include "db/ochrana/kopie.h"
#include "core/nastaveni.h"
#include "db/sqlite.h"
#include "db/ochrana/vytvoreni.h"
#include "db/ochrana/nahrada.h"
#include "db/ochrana/pridruzene.h"
#include "db/ochrana/umisteni.h"
#include "db/ochrana/zpravy.h"
#include "export/sesit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utime.h>

using Soubor = kdb::DbError::Soubor;

namespace {

enum class Prikaz { Kopie, Vytvoreni, Export };

// The bytes of a regular file; opening a FIFO to read it would wait for a writer.
// The thread `vlakno` (0 until it has said who it is) has come into open() and waits there,
// as a writer opening a pipe waits for a reader; false after a minute without it.
bool cekaVOtevreni(const std::atomic<pid_t>& vlakno)
{
    const QByteArray otevreni = QByteArray::number(SYS_openat) + ' ';
    for (auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         std::chrono::steady_clock::now() < konec; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        if (vlakno == 0)
            continue;
        QFile volani(QStringLiteral("/proc/self/task/%1/syscall").arg(vlakno.load()));
        if (volani.open(QIODevice::ReadOnly) && volani.readAll().startsWith(otevreni))
            return true;
    }
    return false;
}

QByteArray obsah(const QString& cesta)
{
    if (pomocnici::druhSouboru(cesta) != S_IFREG)
        return QByteArray();
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList soubory(const QString& slozka)
{
    return QDir(slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Whether `cil` is the whole file that `prikaz` made there: a workbook, or a database with its
// administrator.
bool celyNovy(Prikaz prikaz, const QString& cil)
{
    if (prikaz == Prikaz::Export)
        return obsah(cil).startsWith("PK");
    return testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM uzivatele")) == 1;
}

// What the last command of spust() said where it failed: the workbook's text, the creation's
// message (kdb::zpravy::text()), or the copy's, where its window words it with the target alone.
QString g_zprava;

// Runs the command onto `cil`; Zadny when it succeeded, otherwise what refused it.
// Nezdar of a copy reads as "refused for no reason of the file" (the engine's code 1).
std::pair<bool, Soubor> spust(Prikaz prikaz, const QString& zdroj, const QString& cil)
{
    g_zprava.clear();
    if (prikaz == Prikaz::Export) {
        // A workbook names its refusals by their text; `zdroj` is not read.
        try {
            sesit::Sesit sesit(cil);
            sesit.zacni({QStringLiteral("List1")});
            sesit.dokonci();
            return {true, Soubor::Zadny};
        } catch (const sesit::Chyba& e) {
            g_zprava = e.text();
            if (e.druh() == sesit::Chyba::Druh::Zapis && e.text() == kdb::zpravy::pridruzeny(cil))
                return {false, Soubor::Pridruzeny};
            if (e.druh() == sesit::Chyba::Druh::Zapis && e.text() == kdb::zpravy::neulozeneJmeno(cil))
                return {false, Soubor::NeulozeneJmeno};
            return {false, Soubor::Zadny};
        }
    }
    if (prikaz == Prikaz::Vytvoreni) {
        try {
            kdb::vytvorDatabazi(cil, nastaveni::hesloDatabaze(), kdb::hesloNovehoSpravce());
            return {true, Soubor::Zadny};
        } catch (const kdb::DbError& e) {
            g_zprava = kdb::zpravy::text(e, cil);
            return {false, e.soubor()};
        }
    }
    std::optional<kdb::DbError> chyba;
    const kopie::Vysledek v = kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze(), &chyba);
    g_zprava = v == kopie::Vysledek::NeulozeneJmeno ? kdb::zpravy::neulozeneJmeno(cil)
               : v == kopie::Vysledek::Nezapsana    ? kdb::zpravy::nezapsany(cil, *chyba)
               : v == kopie::Vysledek::Nezdar || v == kopie::Vysledek::Pouzivana ? kdb::zpravy::pouzivana()
                                                    : QString();
    switch (v) {
    case kopie::Vysledek::Zkopirovano:
        return {true, Soubor::Zadny};
    case kopie::Vysledek::Pouzivana:
        return {false, Soubor::Pouzivany};
    case kopie::Vysledek::ChranenaProtiZapisu:
        return {false, Soubor::ChranenyProtiZapisu};
    case kopie::Vysledek::NeniSoubor:
        return {false, Soubor::NeniSoubor};
    case kopie::Vysledek::Pridruzeny:
        return {false, Soubor::Pridruzeny};
    case kopie::Vysledek::CiziVedleCile:
        return {false, Soubor::CiziVedleCile};
    case kopie::Vysledek::SkupinaCile:
        return {false, Soubor::SkupinaCile};
    case kopie::Vysledek::VlastnikCile:
        return {false, Soubor::VlastnikCile};
    case kopie::Vysledek::SlozkaCile:
        return {false, Soubor::SlozkaCile};
    case kopie::Vysledek::DenikCile:
        return {false, Soubor::DenikCile};
    case kopie::Vysledek::Poskozena:
        return {false, Soubor::Poskozeny};
    case kopie::Vysledek::NeprehratelnyDenik:
        return {false, Soubor::NeprehratelnyDenik};
    case kopie::Vysledek::NecitelnyDenik:
        return {false, Soubor::NecitelnyDenik};
    case kopie::Vysledek::NeodstranitelnyDenik:
        return {false, Soubor::NeodstranitelnyDenik};
    case kopie::Vysledek::CiziDenik:
        return {false, Soubor::CiziDenik};
    case kopie::Vysledek::RezimWal:
        return {false, Soubor::RezimWal};
    case kopie::Vysledek::CiziZnacka:
        return {false, Soubor::CiziZnacka};
    case kopie::Vysledek::DlouheJmeno:
        return {false, Soubor::DlouheJmeno};
    case kopie::Vysledek::NeulozeneJmeno:
        return {false, Soubor::NeulozeneJmeno};
    case kopie::Vysledek::BezKlice:
    case kopie::Vysledek::Nezdar:
    case kopie::Vysledek::Nezapsana:
        break;
    }
    return {false, Soubor::Zadny};
}

void prikazy()
{
    QTest::addColumn<int>("prikaz");
}

void zaradek(const char* nazev, Prikaz p)
{
    QTest::newRow(QByteArray(p == Prikaz::Kopie ? "copy: " : "create: ").append(nazev).constData()) << int(p);
}

} // namespace

void TestNahrazeni::cilOdmitnut_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<QString>("cil");
    QTest::addColumn<int>("duvod");
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        const QByteArray kdo = p == Prikaz::Kopie ? "copy onto " : "create onto ";
        QTest::newRow(kdo + "a FIFO") << int(p) << "fifo" << int(Soubor::NeniSoubor);
        QTest::newRow(kdo + "a socket") << int(p) << "socket" << int(Soubor::NeniSoubor);
        QTest::newRow(kdo + "a folder") << int(p) << "slozka" << int(Soubor::NeniSoubor);
        QTest::newRow(kdo + "a write-protected file") << int(p) << "chraneny" << int(Soubor::ChranenyProtiZapisu);
        QTest::newRow(kdo + "a file another copy has open") << int(p) << "otevreny" << int(Soubor::Pouzivany);
        QTest::newRow(kdo + "a file this copy has open") << int(p) << "tady" << int(Soubor::Pouzivany);
        // Refused by their names before anything else (cilPridruzeny).
        QTest::newRow(kdo + "the journal of a file another copy has open") << int(p) << "otevreny-journal"
                                                                            << int(Soubor::Pridruzeny);
        QTest::newRow(kdo + "the WAL file of a file this copy has open") << int(p) << "tady-wal" << int(Soubor::Pridruzeny);
        QTest::newRow(kdo + "the shared-memory file of a file this copy has open") << int(p) << "tady-shm"
                                                                                    << int(Soubor::Pridruzeny);
    }
}

void TestNahrazeni::cilOdmitnut()
try {
    QFETCH(int, prikaz);
    QFETCH(QString, cil);
    QFETCH(int, duvod);
    auto slozka = testprostredi::novaSlozka();
    const QString zdroj = slozka->filePath(QStringLiteral("zdroj.mdb"));
    QString cesta = slozka->filePath(QStringLiteral("cil.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    // A file of the engine beside a database: no such file exists yet.
    const qsizetype pomlcka = cil.indexOf(QLatin1Char('-'));
    const QString pripona = pomlcka < 0 ? QString() : cil.mid(pomlcka);
    cil.truncate(pomlcka < 0 ? cil.size() : pomlcka);

    std::unique_ptr<pomocnici::CiziZamek> ciziZamek;
    std::unique_ptr<kdb::Database> otevrena;
    if (cil == QLatin1String("fifo")) {
        QVERIFY(pomocnici::vytvorFifo(cesta));
    } else if (cil == QLatin1String("socket")) {
        QVERIFY(pomocnici::vytvorSocket(cesta));
    } else if (cil == QLatin1String("slozka")) {
        QVERIFY(QDir().mkdir(cesta));
    } else {
        testprostredi::vytvorDatabazi(cesta);
        if (cil == QLatin1String("chraneny")) {
            QVERIFY(QFile::setPermissions(cesta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (cil == QLatin1String("otevreny")) {
            ciziZamek = std::make_unique<pomocnici::CiziZamek>(cesta, false);
            QVERIFY(ciziZamek->drzi());
        } else {
            otevrena = testprostredi::otevri(cesta);
        }
    }
    cesta += pripona;
    const mode_t druh = pomocnici::druhSouboru(cesta);
    const QByteArray predtim = obsah(cesta);
    const QStringList predtimSoubory = soubory(slozka->path());

    std::pair<bool, Soubor> vysledek {true, Soubor::Zadny};
    QVERIFY2(pomocnici::dobehne([&] { vysledek = spust(Prikaz(prikaz), zdroj, cesta); }, cesta),
             "waited on the target");
    QVERIFY(!vysledek.first);
    QCOMPARE(int(vysledek.second), duvod);
    QCOMPARE(pomocnici::druhSouboru(cesta), druh);
    QCOMPARE(obsah(cesta), predtim);
    QCOMPARE(soubory(slozka->path()), predtimSoubory); // no temporary file left
    if (otevrena)
        QCOMPARE(otevrena->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::cilPridruzeny_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<QByteArray>("jmeno");
    QTest::addColumn<QString>("stav"); // "": nothing of the name exists
    QTest::addColumn<bool>("odmitnut");
    struct Pripad {
        const char* nazev;
        const char* jmeno;
        const char* stav;
        bool odmitnut;
    };
    const Pripad pripady[] = {
        {"a journal's name", "cil.mdb-journal", "", true},
        {"a WAL file's name", "cil.mdb-wal", "", true},
        {"a shared-memory file's name", "cil.mdb-shm", "", true},
        {"a mark's name", "cil.mdb-kontrola", "", true},
        // Every edge of the digits' and letters' ranges.
        {"a super-journal's name", "cil.mdb-mjF0E1D29CB", "", true},
        {"an older engine's super-journal name", "cil.mdb-mj0fedcba9", "", true},
        {"a temporary's name", ".cil.mdb.kalvem-zZ09aA", "", true},
        {"a temporary's name for a one-letter name", ".a.kalvem-a1B2c3", "", true},
        {"a super-journal's name that is not UTF-8", "c\355l.mdb-mj0A1B2C9D3", "", true},
        {"a temporary's name that is not UTF-8", ".c\355l.mdb.kalvem-a1B2c3", "", true},
        {"the journal of a database", "cil.mdb-journal", "databaze", true},
        {"the mark of a database open in the program", "cil.mdb-kontrola", "otevrena", true},
        {"the mark of a database, a file already there", "cil.mdb-kontrola", "soubor", true},
        {"a stale temporary, already there", ".cil.mdb.kalvem-a1B2c3", "soubor", true},
        // Near such names, and free.
        {"a suffix before the end", "cil.mdb-kontrola.mdb", "", false},
        {"too few digits for a super-journal", "cil.mdb-mj0A1B2C9", "", false},
        {"too many digits for a super-journal", "cil.mdb-mj0A1B2C9D3E", "", false},
        {"a letter beyond F after -mj", "cil.mdb-mj0A1B2C9G3", "", false},
        {"a letter beyond f after -mj", "cil.mdb-mj0a1b2c9g3", "", false},
        {"a temporary's template with a character no template makes", ".cil.mdb.kalvem-a1B2c_", "", false},
        {"a temporary's template for no name", "..kalvem-a1B2c3", "", false},
        {"a suffix in another letter case", "cil.mdb-JOURNAL", "", false},
    };
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni, Prikaz::Export}) {
        const QByteArray kdo = p == Prikaz::Kopie ? "copy onto " : p == Prikaz::Vytvoreni ? "create onto " : "export onto ";
        for (const Pripad& c : pripady)
            QTest::newRow(kdo + c.nazev) << int(p) << QByteArray(c.jmeno) << c.stav << c.odmitnut;
    }
}

// A name of a file beside a database file is never written, whether or not its database
// exists: the engine or the program would use or remove the file as its own. Nothing is
// touched, and an open database goes on working.
void TestNahrazeni::cilPridruzeny()
try {
    QFETCH(int, prikaz);
    QFETCH(QByteArray, jmeno);
    QFETCH(QString, stav);
    QFETCH(bool, odmitnut);
    auto slozka = testprostredi::novaSlozka();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QString databaze = slozka->filePath(QStringLiteral("cil.mdb"));
    const QString cesta = kdb::jmeno::zBajtu(QFile::encodeName(slozka->path()) + '/' + jmeno);
    std::unique_ptr<kdb::Database> otevrena;
    if (stav == QLatin1String("databaze") || stav == QLatin1String("otevrena"))
        testprostredi::vytvorDatabazi(databaze);
    if (stav == QLatin1String("otevrena"))
        otevrena = testprostredi::otevri(databaze);
    if (stav == QLatin1String("soubor")) {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("puvodni");
    }
    const QByteArray predtim = obsah(cesta);
    const QByteArray predtimDatabaze = obsah(databaze);
    const QStringList predtimSoubory = soubory(slozka->path());

    const auto [ok, duvod] = spust(Prikaz(prikaz), zdroj, cesta);
    if (!odmitnut) {
        QVERIFY(ok);
        QVERIFY(QFileInfo(cesta).size() > 0);
        return;
    }
    QVERIFY(!ok);
    QCOMPARE(duvod, Soubor::Pridruzeny);
    QCOMPARE(obsah(cesta), predtim);
    QCOMPARE(obsah(databaze), predtimDatabaze);
    QCOMPARE(soubory(slozka->path()), predtimSoubory);
    if (otevrena)
        QCOMPARE(otevrena->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::ciziVedleCile_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<QString>("pripona");
    QTest::addColumn<QString>("co");   // what stands there
    QTest::addColumn<QString>("slovo"); // what the message calls it
    QTest::addColumn<bool>("novy");     // no file at the target yet
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        for (const char* pripona : {"-journal", "-wal", "-shm"}) {
            const QByteArray kde = QByteArray(p == Prikaz::Kopie ? "copy: " : "create: ") + pripona + ", ";
            QTest::newRow(kde + "a link to a file") << int(p) << pripona << "odkaz" << "symbolický odkaz" << false;
            QTest::newRow(kde + "a pipe") << int(p) << pripona << "roura" << "pojmenovaná roura" << false;
            QTest::newRow(kde + "a hard link") << int(p) << pripona << "druheJmeno"
                                                << "soubor, který má ještě jiné jméno" << false;
            QTest::newRow(kde + "a folder") << int(p) << pripona << "slozka" << "složka" << false;
            // A journal the engine wrote, with a second name: the message says it is one; other bytes
            // of a journal's header's length are not called one.
            if (pripona == QByteArrayView("-journal")) {
                QTest::newRow(kde + "a crash's journal with a second name") << int(p) << pripona << "denik" << "" << false;
                QTest::newRow(kde + "a file of other bytes with a second name")
                    << int(p) << pripona << "bajty" << "soubor, který má ještě jiné jméno" << false;
            }
            // Only a journal is ever the program's under such a name.
            if (pripona != QByteArrayView("-journal"))
                QTest::newRow(kde + "a hard link, named too as a temporary file of it")
                    << int(p) << pripona << "docasneJmeno" << "soubor, který má ještě jiné jméno" << false;
        }
        // A name with no file yet: the command cannot create it.
        const QByteArray kde = QByteArray(p == Prikaz::Kopie ? "copy" : "create") + " to a new name: ";
        QTest::newRow(kde + "-journal, a folder") << int(p) << "-journal" << "slozka" << "složka" << true;
        QTest::newRow(kde + "-shm, a pipe") << int(p) << "-shm" << "roura" << "pojmenovaná roura" << true;
        QTest::newRow(kde + "-journal, a crash's journal with a second name") << int(p) << "-journal" << "denik" << "" << true;
    }
}

// What a member put beside the target at a name the engine opens for it is neither followed,
// removed nor taken for the replaced file's own: the command says what stands there and
// changes nothing, the intact target included, which opens as it was once the thing is gone.
void TestNahrazeni::ciziVedleCile()
try {
    QFETCH(int, prikaz);
    QFETCH(QString, pripona);
    QFETCH(QString, co);
    QFETCH(QString, slovo);
    QFETCH(bool, novy);
    auto slozka = testprostredi::novaSlozka();
    const QString zdroj = slozka->filePath(QStringLiteral("zdroj.mdb"));
    const QString cil = slozka->filePath(QStringLiteral("T.mdb"));
    const QString obet = slozka->filePath(QStringLiteral("obet"));
    testprostredi::vytvorDatabazi(zdroj);
    if (!novy) {
        testprostredi::vytvorDatabazi(cil);
        testprostredi::otevri(cil)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
    }
    // A journal's first header as the engine syncs it (magic, 1 record, seed, 2 pages before, 512-byte
    // sectors, 4096-byte pages), or other bytes.
    QByteArray cizi = "cizi";
    if (co == QLatin1String("denik")) {
        cizi = QByteArray::fromHex("d9d505f920a163d7" "00000001" "12345678" "00000002" "00000200" "00001000");
        cizi.append(QByteArray(512 - cizi.size() + 4 + 4096 + 4, '\7'));
    } else if (co == QLatin1String("bajty")) {
        cizi = QByteArray(4608, '\7');
    }
    {
        QFile f(obet);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(cizi) == cizi.size());
    }
    const QString misto = cil + pripona;
    const QByteArray m = QFile::encodeName(misto);
    if (co == QLatin1String("odkaz"))
        QCOMPARE(::symlink("obet", m.constData()), 0);
    else if (co == QLatin1String("roura"))
        QVERIFY(pomocnici::vytvorFifo(misto));
    else if (co == QLatin1String("druheJmeno") || co == QLatin1String("docasneJmeno") || co == QLatin1String("denik") ||
             co == QLatin1String("bajty"))
        QCOMPARE(::link(QFile::encodeName(obet).constData(), m.constData()), 0);
    else
        QVERIFY(QDir().mkdir(misto));
    if (co == QLatin1String("docasneJmeno"))
        QCOMPARE(::link(QFile::encodeName(obet).constData(),
                        QFile::encodeName(slozka->filePath(QStringLiteral(".T.mdb") + pripona + QStringLiteral(".kalvem-Zz9Yy8")))
                            .constData()),
                 0);
    // Left by a run killed long ago: the refusal comes before the folder is cleaned, too.
    {
        const QString opusteny = slozka->filePath(QStringLiteral(".T.mdb.kalvem-a1B2c3"));
        QFile f(opusteny);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const time_t kdy = std::time(nullptr) - kdb::STARI_OPUSTENEHO_S - 5;
        const utimbuf cas{kdy, kdy};
        QCOMPARE(::utime(QFile::encodeName(opusteny).constData(), &cas), 0);
    }
    const QByteArray predtim = obsah(cil);
    const QStringList predtimSoubory = soubory(slozka->path());
    struct stat pred {};
    QCOMPARE(::lstat(m.constData(), &pred), 0);

    std::pair<bool, Soubor> vysledek{true, Soubor::Zadny};
    QVERIFY2(pomocnici::dobehne([&] { vysledek = spust(Prikaz(prikaz), zdroj, cil); }, misto), "waited on the place");
    QVERIFY(!vysledek.first);
    QCOMPARE(int(vysledek.second), int(Soubor::CiziVedleCile));
    // The message looks at what stands there without opening anything but a regular file: a writer
    // waiting on a pipe there is not let through.
    std::atomic<bool> propusten{false};
    std::atomic<bool> ctenarTestu{false}; // the test's own reader below lets the writer through
    std::atomic<pid_t> vlakno{0};
    std::thread pisar;
    if (co == QLatin1String("roura")) {
        pisar = std::thread([&] {
            vlakno = pid_t(::syscall(SYS_gettid));
            const int fd = ::open(m.constData(), O_WRONLY | O_CLOEXEC);
            propusten = !ctenarTestu;
            if (fd >= 0)
                ::close(fd);
        });
        QVERIFY2(cekaVOtevreni(vlakno), "the writer did not come to open the pipe");
    }
    const QString zprava = kdb::zpravy::text(kdb::DbError(SQLITE_CANTOPEN, QString(), Soubor::CiziVedleCile), cil);
    if (pisar.joinable()) {
        // A writer let through by the message says so, unless the test's reader comes first:
        // a slow machine can only miss the fault, never report one that is not there.
        ctenarTestu = true;
        const int fd = ::open(m.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        pisar.join();
        if (fd >= 0)
            ::close(fd);
        QVERIFY2(!propusten, "the message opened the pipe");
    }
    // An existing target is one the command cannot replace; a new name one it cannot create.
    const QString nelze = novy ? QStringLiteral("vytvořit") : QStringLiteral("nahradit");
    // This user may remove it: the refusal asks it to.
    const QString odstrante =
        QStringLiteral(" Odstraňte %1 a akci opakujte.")
            .arg(slovo == QStringLiteral("složka") || slovo == QStringLiteral("pojmenovaná roura") ? QStringLiteral("ji")
                                                                                                 : QStringLiteral("jej"));
    QCOMPARE(zprava,
             co == QLatin1String("denik")
                 ? QStringLiteral("Soubor '%1' nelze %2: jeho deník '%3', který u něj zůstal po havárii, má ještě "
                                  "jiné jméno, a program takový deník nepoužije ani neodstraní.")
                       .arg(cil, nelze, misto)
             : pripona == QLatin1String("-journal")
                 ? QStringLiteral("Soubor '%1' nelze %2: na místě jeho deníku '%3' je %4, a ne deník, a program "
                                  "nic takového nepoužije ani neodstraní.")
                           .arg(cil, nelze, misto, slovo) +
                       odstrante
                 : QStringLiteral("Soubor '%1' nelze %2: na místě jeho pomocného souboru '%3' je %4, a program "
                                  "nic takového nepoužije ani neodstraní.")
                           .arg(cil, nelze, misto, slovo) +
                       odstrante);
    // Nothing changed: the target (or its absence), what stands beside it and what a link there
    // leads to; no mark, no temporary.
    QVERIFY(obsah(cil) == predtim);
    QCOMPARE(QFileInfo::exists(cil), !novy);
    struct stat po {};
    QCOMPARE(::lstat(m.constData(), &po), 0);
    QCOMPARE(po.st_ino, pred.st_ino);
    QCOMPARE(po.st_mode, pred.st_mode);
    QCOMPARE(obsah(obet), cizi);
    QCOMPARE(soubory(slozka->path()), predtimSoubory);

    if (co == QLatin1String("slozka"))
        QVERIFY(QDir().rmdir(misto));
    else
        QCOMPARE(::unlink(m.constData()), 0);
    if (!novy)
        QCOMPARE(testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM oop")), 1);
    QVERIFY(spust(Prikaz(prikaz), zdroj, cil).first);
    QCOMPARE(testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM oop")), 0);
    QVERIFY(!QFileInfo::exists(kdb::denik::cestaZnacky(cil)));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::zdrojVRezimuWal_data()
{
    QTest::addColumn<bool>("log"); // the other program's log stays beside the file
    QTest::addColumn<int>("odmitnuti");
    QTest::newRow("with the other program's log") << true << int(Soubor::CiziDenik);
    QTest::newRow("its header alone says WAL") << false << int(Soubor::RezimWal);
}

// A source that another program turned to WAL mode is not copied: the copy says why, the log
// beside it stays as it was, and nothing is written at the target.
void TestNahrazeni::zdrojVRezimuWal()
try {
    QFETCH(bool, log);
    QFETCH(int, odmitnuti);
    auto slozka = testprostredi::novaSlozka();
    const QString zdroj = slozka->filePath(QStringLiteral("zdroj.mdb"));
    const QString cil = slozka->filePath(QStringLiteral("T.mdb"));
    const QString wal = zdroj + QStringLiteral("-wal");
    testprostredi::vytvorDatabazi(zdroj);
    QVERIFY(havarie::zabijVRezimuWal(zdroj, 4096, QStringLiteral("CREATE TABLE zmena (x); INSERT INTO zmena VALUES (1)")));
    QVERIFY(QFileInfo(wal).size() > 0);
    if (!log)
        QVERIFY(QFile::remove(wal));
    const QByteArray logPred = obsah(wal);
    const QStringList pred = soubory(slozka->path());
    const std::pair<bool, Soubor> vysledek = spust(Prikaz::Kopie, zdroj, cil);
    QVERIFY(!vysledek.first);
    QCOMPARE(int(vysledek.second), odmitnuti);
    QCOMPARE(soubory(slozka->path()), pred);
    QVERIFY(obsah(wal) == logPred);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// Something put beside the target while the new file is written is looked at again before
// anything is removed or marked: it stays, and so does the target. A link at the mark's place
// would keep the new file from being marked.
void TestNahrazeni::ciziVedleBehemNahrady()
try {
    for (const auto& [pripona, odmitnuti] : {std::pair{"-journal", Soubor::CiziVedleCile}, std::pair{"-wal", Soubor::CiziVedleCile},
                                             std::pair{"-shm", Soubor::CiziVedleCile}, std::pair{"-kontrola", Soubor::CiziZnacka}}) {
        auto slozka = testprostredi::novaSlozka();
        const QString cil = slozka->filePath(QStringLiteral("T.mdb"));
        testprostredi::vytvorDatabazi(cil);
        const QByteArray predtim = obsah(cil);
        const QByteArray misto = QFile::encodeName(cil + QLatin1String(pripona));
        try {
            kdb::Nahrada nahrada(cil, 0660);
            QCOMPARE(::symlink("jinde", misto.constData()), 0);
            nahrada.nahrad();
            QFAIL(pripona);
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), odmitnuti);
        }
        QCOMPARE(pomocnici::druhSouboru(QFile::decodeName(misto)), mode_t(S_IFLNK));
        QVERIFY(obsah(cil) == predtim);
        QCOMPARE(soubory(slozka->path()), (QStringList{"T.mdb", QFileInfo(QFile::decodeName(misto)).fileName()}));
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::odmitnutiBezZapisu_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<bool>("bezNepojmenovanych"); // the file system makes no file without a name
    QTest::addColumn<QString>("co");              // what stands beside the target
    QTest::addColumn<int>("odmitnuti");
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        for (bool bez : {false, true}) {
            const QByteArray kde = QByteArray(p == Prikaz::Kopie ? "copy" : "create") +
                                   (bez ? ", no file without a name: " : ": ");
            QTest::newRow(kde + "a link at -wal") << int(p) << bez << "wal" << int(Soubor::CiziVedleCile);
            QTest::newRow(kde + "a link at the mark's place") << int(p) << bez << "znacka" << int(Soubor::CiziZnacka);
            QTest::newRow(kde + "an immutable empty journal") << int(p) << bez << "denik" << int(Soubor::DenikCile);
        }
    }
}

// A command refused for what stands beside its target makes nothing in the folder before it is
// refused: no name is made or removed there (a kill in between could leave none), whether or not
// the file system makes files without a name.
void TestNahrazeni::odmitnutiBezZapisu()
try {
    QFETCH(int, prikaz);
    QFETCH(bool, bezNepojmenovanych);
    QFETCH(QString, co);
    QFETCH(int, odmitnuti);
    auto koren = testprostredi::novaSlozka();
    const QString zdroj = koren->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QString slozka = koren->filePath(QStringLiteral("cil"));
    QVERIFY(QDir().mkdir(slozka));
    const QString cil = QDir(slozka).filePath(QStringLiteral("T.mdb"));
    testprostredi::vytvorDatabazi(cil);
    Nemenny nemenny;
    if (co == QLatin1String("wal")) {
        QCOMPARE(::symlink("jinde", QFile::encodeName(cil + QStringLiteral("-wal")).constData()), 0);
    } else if (co == QLatin1String("znacka")) {
        QCOMPARE(::symlink("jinde", QFile::encodeName(kdb::denik::cestaZnacky(cil)).constData()), 0);
    } else {
        QFile denik(cil + QStringLiteral("-journal"));
        QVERIFY(denik.open(QIODevice::WriteOnly));
        denik.close();
        if (!nemenny.nastav(denik.fileName()))
            QSKIP("the file system has no immutable attribute, or this user may not set it");
    }
    const QByteArray predtim = obsah(cil);
    const QStringList soubory = ::soubory(slozka);
    const int hlidani = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(hlidani >= 0);
    const auto zavri = qScopeGuard([hlidani] { ::close(hlidani); });
    QVERIFY(::inotify_add_watch(hlidani, QFile::encodeName(slozka).constData(),
                                IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) >= 0);
    std::pair<bool, Soubor> vysledek;
    {
        napodobeni::Napodobeni n(napodobeni::Svazek{bezNepojmenovanych, false, 0, 0, 0});
        vysledek = spust(Prikaz(prikaz), zdroj, cil);
    }
    QVERIFY(!vysledek.first);
    QCOMPARE(int(vysledek.second), odmitnuti);
    // What the folder saw: every name made, removed or renamed in it.
    QStringList udalosti;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(hlidani, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            udalosti << QStringLiteral("%1 %2").arg(e->mask, 0, 16).arg(e->len ? QFile::decodeName(e->name) : QString());
            p += sizeof(inotify_event) + e->len;
        }
    }
    QCOMPARE(udalosti, QStringList());
    QCOMPARE(::soubory(slozka), soubory);
    QVERIFY(obsah(cil) == predtim);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::bezVlastniku_data()
{
    QTest::addColumn<int>("druh");    // Svazek::Druh
    QTest::addColumn<int>("prikaz");  // Prikaz; -1: a file the test writes whole, put in place as they put theirs
    QTest::addColumn<bool>("starsi"); // an older file stands at the target
    struct Radek {
        Svazek::Druh druh;
        int prikaz;
        const char* nazev;
    };
    // fusefat itself loses what is written over the first cluster of a short file (the engine's and
    // the workbook library's writes): only a file written whole is put there.
    for (const Radek& r : {Radek{Svazek::Druh::Fat, -1, "FAT: a new file"}, Radek{Svazek::Druh::Exfat, -1, "exFAT: a new file"},
                           Radek{Svazek::Druh::Exfat, int(Prikaz::Kopie), "exFAT: copy"},
                           Radek{Svazek::Druh::Exfat, int(Prikaz::Vytvoreni), "exFAT: create"},
                           Radek{Svazek::Druh::Exfat, int(Prikaz::Export), "exFAT: export"}}) {
        for (bool starsi : {false, true})
            QTest::newRow(QByteArray(r.nazev).append(starsi ? " over a file" : " onto a new name").constData())
                << int(r.druh) << r.prikaz << starsi;
    }
}

// On a USB stick's file system (no owners, no modes, no hard links, no files without a name) a
// new file takes its name, a creation, a copy and an export replace a file or make one, and
// nothing else is left behind.
void TestNahrazeni::bezVlastniku()
try {
    QFETCH(int, druh);
    QFETCH(int, prikaz);
    QFETCH(bool, starsi);
    const Svazek svazek(Svazek::Druh(druh), 4201, 4201);
    SVAZEK_NEBO_PRESKOC(svazek);
    auto mistni = testprostredi::novaSlozka();
    const QString zdroj = mistni->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    testprostredi::otevri(zdroj)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
    const QString cil =
        svazek.cesta(prikaz == int(Prikaz::Export) ? QStringLiteral("Kalvem.xlsx") : QStringLiteral("T.mdb"));
    if (starsi) {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("starsi") == 6);
    }

    if (prikaz < 0) {
        // One given up leaves nothing behind, not even under a name the file system hides it by.
        {
            kdb::Nahrada opustena(cil, 0660);
            QFile f(opustena.docasny());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(8192, 'o')) == 8192);
        }
        QCOMPARE(soubory(svazek.bod()), starsi ? QStringList{QFileInfo(cil).fileName()} : QStringList());
        const QByteArray novy(8192, 'n');
        kdb::Nahrada nahrada(cil, 0660);
        QFile f(nahrada.docasny());
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(novy) == novy.size());
        f.close();
        nahrada.nahrad();
        QVERIFY(obsah(cil) == novy);
    } else {
        QVERIFY(spust(Prikaz(prikaz), zdroj, cil).first);
        if (prikaz == int(Prikaz::Export))
            QVERIFY(obsah(cil).startsWith("PK"));
        else
            QCOMPARE(testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM oop")),
                     prikaz == int(Prikaz::Kopie) ? 1 : 0);
    }
    QCOMPARE(soubory(svazek.bod()), QStringList{QFileInfo(cil).fileName()});
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::kopieZdrojeJenProCteni()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString zdroj = slozka->filePath(QStringLiteral("archiv.mdb"));
    const QString cil = slozka->filePath(QStringLiteral("archiv_cp.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    testprostredi::otevri(zdroj)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
    QVERIFY(QFile::setPermissions(zdroj, QFile::ReadOwner | QFile::ReadGroup));

    {
        pomocnici::BezPrekonaniPrav bezPrav;
        QCOMPARE(kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze()), kopie::Vysledek::Zkopirovano);
    }
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(cil).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0440));
    auto kopie = testprostredi::otevri(cil);
    QCOMPARE(kopie->scalarText(QStringLiteral("SELECT oop FROM oop")).value_or(QString()), QStringLiteral("Přilba"));
    QCOMPARE(soubory(slozka->path()), (QStringList{"archiv.mdb", "archiv_cp.mdb"}));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::kopiePresMezSouboru_data()
{
    QTest::addColumn<bool>("starsi"); // an older file stands at the target
    QTest::newRow("new target") << false;
    QTest::newRow("older file at the target") << true;
}

// A copy that would grow past the largest file size the process may write is refused for that
// reason, not as a file in use or for no reason: the target stays as it was, nothing is left
// beside it, and the same copy without the limit is made.
void TestNahrazeni::kopiePresMezSouboru()
try {
    QFETCH(bool, starsi);
    auto slozka = testprostredi::novaSlozka();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    const QString cil = slozka->filePath(QStringLiteral("kopie.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QByteArray stary("starší kopie");
    if (starsi) {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stary);
    }
    const qint64 velikost = QFileInfo(zdroj).size();
    QVERIFY(velikost > 4 * 4096);

    {
        MezSouboru mez(rlim_t(velikost / 2));
        QVERIFY(mez.nastaveno());
        std::optional<kdb::DbError> chyba;
        QCOMPARE(kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze(), &chyba), kopie::Vysledek::Nezapsana);
        QVERIFY(chyba);
        QCOMPARE(kdb::zpravy::nezapsany(cil, *chyba), kdb::zpravy::prilisVelky(cil));
    }
    QCOMPARE(soubory(slozka->path()), starsi ? QStringList{QStringLiteral("kopie.mdb")} : QStringList());
    QCOMPARE(obsah(cil), starsi ? stary : QByteArray());
    QCOMPARE(soubory(jinde->path()), QStringList{QStringLiteral("zdroj.mdb")});
    QCOMPARE(kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze()), kopie::Vysledek::Zkopirovano);
    QCOMPARE(testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM uzivatele")),
             testprostredi::otevri(zdroj)->count(QStringLiteral("SELECT count(*) FROM uzivatele")));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::jmenoDocasneho_data()
{
    QTest::addColumn<QByteArray>("cil"); // a name within a folder
    QTest::addColumn<bool>("cele");      // whether its temporary keeps it whole
    const QByteArray r("\xC5\x99");      // ř
    QTest::newRow("short") << QByteArray("a.mdb") << true;
    QTest::newRow("231 bytes, the longest kept whole") << QByteArray(227, 'a') + ".mdb" << true;
    QTest::newRow("232 bytes") << QByteArray(228, 'a') + ".mdb" << false;
    QTest::newRow("255 bytes of Czech letters") << r.repeated(125) + ".xlsx" << false;
    QTest::newRow("255 bytes, a letter where the name is cut") << "a" + r.repeated(125) + ".mdb" << false;
    QTest::newRow("255 bytes, not UTF-8") << "c\355l" + QByteArray(248, 'a') + ".mdb" << false;
}

// A temporary's name is one the system takes for every name it takes, with room for the names
// beside a database file (at most 255 - 9 bytes, so that its journal and its mark fit), known as
// the program's temporary for that target and for no other: a long target's start, cut between
// letters, and the hash of its whole name tell it from another long name that begins alike. A
// name that fits keeps the form older versions left behind.
void TestNahrazeni::jmenoDocasneho()
{
    QFETCH(QByteArray, cil);
    QFETCH(bool, cele);
    auto slozka = testprostredi::novaSlozka();
    const QByteArray vzor = kdb::jmeno::naBajty(kdb::vzorDocasneho(kdb::jmeno::zBajtu(QFile::encodeName(slozka->path()) + '/' + cil)));
    QVERIFY(vzor.startsWith(QFile::encodeName(slozka->path()) + "/."));
    const QByteArray jmeno = vzor.mid(vzor.lastIndexOf('/') + 1);
    constexpr int NEJDELSI = 255 - 9;
    QVERIFY(jmeno.size() <= NEJDELSI);
    QVERIFY(jmeno.endsWith(".kalvem-XXXXXX"));
    const QByteArray zaCil = jmeno.mid(1, jmeno.size() - 15);
    if (cele) {
        QCOMPARE(zaCil, cil);
    } else {
        const QByteArray zacatek = zaCil.chopped(8);
        QVERIFY(cil.startsWith(zacatek));
        // As long as fits, one byte shorter where that would end inside a letter.
        const int vejde = NEJDELSI - 1 - 8 - 14;
        QCOMPARE(zacatek.size(), vejde - ((static_cast<unsigned char>(cil.at(vejde)) & 0xC0) == 0x80 ? 1 : 0));
        if (!cil.startsWith("c\355"))
            QCOMPARE(QString::fromUtf8(zacatek).toUtf8(), zacatek); // whole letters
    }
    QByteArray docasny = jmeno;
    docasny.replace("XXXXXX", "a1B2c3");
    QVERIFY(kdb::jeDocasny(kdb::jmeno::zBajtu(docasny)));
    QVERIFY(kdb::jeDocasnyPro(docasny.constData(), cil.constData()));
    // Another name that begins alike, and one that ends alike.
    for (const QByteArray& jiny : {QByteArray(cil).replace(cil.size() - 4, 4, ".mdc"), "b" + cil.mid(1)}) {
        QVERIFY2(!kdb::jeDocasnyPro(docasny.constData(), jiny.constData()), jiny.constData());
    }
    // The system takes it, and the names beside it, the longest among them.
    QByteArray vytvor = vzor;
    QVERIFY2(::mkdtemp(vytvor.data()), std::strerror(errno));
    QVERIFY(::rmdir(vytvor.constData()) == 0);
    for (const char* pripona : {kdb::denik::PRIPONA_DENIKU, kdb::denik::PRIPONA_ZNACKY}) {
        const QByteArray vedle = vytvor + pripona;
        const int fd = ::open(vedle.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY2(fd >= 0, std::strerror(errno));
        ::close(fd);
        QVERIFY(::unlink(vedle.constData()) == 0);
    }
}

namespace {

const QString DLOUHE_V_BAJTECH = QStringLiteral(
    "Jméno souboru '%1' je příliš dlouhé: složka připouští jména dlouhá nejvýše 255 bajtů a vedle databáze musí mít "
    "místo i jméno jejího deníku, o 8 bajtů delší. Zvolte jméno dlouhé nejvýše 247 bajtů (písmeno s diakritikou zabere "
    "dva).");
const QString DLOUHE_VE_ZNACICH = QStringLiteral(
    "Jméno souboru '%1' je příliš dlouhé: složka připouští jména dlouhá nejvýše 255 znaků a vedle databáze musí mít "
    "místo i jméno jejího deníku, o 8 znaků delší. Zvolte jméno dlouhé nejvýše 247 znaků (písmeno s diakritikou zabere "
    "jeden, emoji dva).");

// A name of `cesky` Czech letters (two bytes each), then as many ASCII letters as make `znaku`
// characters with ".mdb".
QByteArray jmenoZnaku(int cesky, int znaku)
{
    return QByteArray("\xC5\x99").repeated(cesky) + QByteArray(znaku - cesky - 4, 'a') + ".mdb";
}

} // namespace

void TestNahrazeni::mezJmena_data()
{
    QTest::addColumn<qulonglong>("typ");  // statfs() f_type
    QTest::addColumn<bool>("blokovy");    // on a block device of its own
    QTest::addColumn<qlonglong>("namelen"); // statfs() f_namelen
    QTest::addColumn<int>("jednotka");    // kdb::jmeno::Jednotka the file system counts
    QTest::addColumn<QByteArray>("jmeno"); // of a database file
    QTest::addColumn<bool>("dlouhe");     // refused as too long
    constexpr qulonglong EXT4 = 0xEF53, EXFAT = 0x2011BAB0, VFAT = 0x4d44, FUSE = 0x65735546;
    constexpr int BAJT = int(kdb::jmeno::Jednotka::Bajt), ZNAK = int(kdb::jmeno::Jednotka::ZnakUtf16);
    const QByteArray emoji("\xF0\x9F\x98\x80"); // U+1F600: two UTF-16 units
    struct Soustava {
        const char* nazev;
        qulonglong typ;
        bool blokovy;
        qlonglong namelen;
        int jednotka;
    };
    // The kernel's exFAT and vfat report 255 units times 6 bytes; exfat-fuse 255, as bindfs and sshfs
    // pass on the bytes of the folder below.
    const Soustava soustavy[] = {{"ext4", EXT4, true, 255, BAJT},
                                 {"kernel exFAT", EXFAT, true, 1530, ZNAK},
                                 {"vfat", VFAT, true, 1530, ZNAK},
                                 {"exfat-fuse", FUSE, true, 255, ZNAK},
                                 {"bindfs", FUSE, false, 255, BAJT}};
    for (const Soustava& f : soustavy) {
        auto radek = [&](const char* co, const QByteArray& jmeno, bool dlouhe) {
            QTest::addRow("%s: %s", f.nazev, co) << f.typ << f.blokovy << f.namelen << f.jednotka << jmeno << dlouhe;
        };
        const bool bajty = f.jednotka == BAJT;
        radek("247 ASCII letters", jmenoZnaku(0, 247), false);
        radek("248 ASCII letters", jmenoZnaku(0, 248), true);
        radek("231 bytes of Czech letters, kept whole in its temporary", jmenoZnaku(113, 231 - 113), false);
        radek("247 bytes of Czech letters", jmenoZnaku(121, 247 - 121), false);
        radek("248 bytes of Czech letters", jmenoZnaku(122, 248 - 122), bajty);
        radek("198 Czech letters, 396 bytes", QByteArray("\xC5\x99").repeated(196) + "ab", bajty);
        radek("247 Czech letters", jmenoZnaku(243, 247), bajty);
        radek("248 Czech letters", jmenoZnaku(244, 248), true);
        radek("121 emoji and 5 letters: 247 units", emoji.repeated(121) + "a.mdb", bajty);
        radek("122 emoji and 4 letters: 248 units", emoji.repeated(122) + ".mdb", true);
    }
    QTest::newRow("msdos: 12 characters, 5 for the file") << qulonglong(VFAT) << true << 72LL << ZNAK
                                                       << QByteArray("abcde") << true;
    QTest::newRow("nothing said: 255 bytes") << qulonglong(0) << false << 0LL << BAJT << jmenoZnaku(0, 248) << true;
    QTest::newRow("more than NAME_MAX said: 255 bytes") << qulonglong(EXT4) << true << 1024LL << BAJT
                                                        << jmenoZnaku(0, 248) << true;
}

// The longest name is judged in the unit the file system counts: bytes, or UTF-16 units where
// the kernel's exFAT and vfat report a name's bytes in the widest character set, and a FUSE
// exFAT on a block device its units. A name that leaves room for the engine's journal within it
// is taken, and every temporary beside it (the file's own, its journal's and its mark's) stays
// within the name that leaves room for its own journal and mark, as long as fits; a longer one
// is refused saying the limit in that unit.
void TestNahrazeni::mezJmena()
{
    QFETCH(qulonglong, typ);
    QFETCH(bool, blokovy);
    QFETCH(qlonglong, namelen);
    QFETCH(int, jednotka);
    QFETCH(QByteArray, jmeno);
    QFETCH(bool, dlouhe);
    const kdb::jmeno::Mez mez = kdb::jmeno::mezSoustavy(typ, blokovy, long(namelen));
    QCOMPARE(int(mez.jednotka), jednotka);
    const size_t nejvice = namelen == 72 ? 12 : 255;
    QCOMPARE(mez.nejvice, nejvice);
    const auto j = kdb::jmeno::Jednotka(jednotka);
    auto delka = [j](const QByteArray& b) { return kdb::jmeno::delka(b.constData(), size_t(b.size()), j); };
    QCOMPARE(kdb::pridruzene::jePrilisDlouhe(jmeno, mez), dlouhe);
    const QString slozka = QStringLiteral("/media/uzivatel/USB");
    const QString cil = slozka + '/' + kdb::jmeno::zBajtu(jmeno);
    if (dlouhe) {
        if (nejvice == 255)
            QCOMPARE(kdb::zpravy::dlouheJmeno(cil, mez),
                     (j == kdb::jmeno::Jednotka::Bajt ? DLOUHE_V_BAJTECH : DLOUHE_VE_ZNACICH).arg(cil));
        return;
    }
    QVERIFY(delka(jmeno + kdb::denik::PRIPONA_DENIKU) <= nejvice);
    for (const char* pripona : {"", kdb::denik::PRIPONA_DENIKU, kdb::denik::PRIPONA_ZNACKY}) {
        const QByteArray vedle = jmeno + pripona;
        QByteArray docasny = kdb::jmeno::naBajty(kdb::vzorDocasneho(cil + QLatin1String(pripona), mez));
        QVERIFY(docasny.startsWith(kdb::jmeno::naBajty(slozka) + "/."));
        docasny = docasny.mid(docasny.lastIndexOf('/') + 1).replace("XXXXXX", "a1B2c3");
        QVERIFY(kdb::jeDocasnyPro(docasny.constData(), vedle.constData()));
        // Within the name that leaves room for its journal and mark, whole where it fits, else its
        // start as long as fits: with the next whole character it would not.
        const size_t nejdelsi = nejvice - 9;
        QVERIFY2(delka(docasny) <= nejdelsi, docasny.constData());
        const bool cele = docasny == "." + vedle + ".kalvem-a1B2c3";
        QCOMPARE(cele, delka(vedle) + 15 <= nejdelsi);
        if (!cele) {
            const QByteArray zacatek = docasny.mid(1, docasny.size() - 1 - 8 - 14);
            QVERIFY(vedle.startsWith(zacatek));
            const auto lead = static_cast<unsigned char>(vedle.at(zacatek.size()));
            const int znak = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            QVERIFY2(delka(docasny) + delka(vedle.mid(zacatek.size(), znak)) > nejdelsi, docasny.constData());
        }
    }
}

void TestNahrazeni::dlouheJmeno_data()
{
    QTest::addColumn<int>("prikaz");      // Prikaz, or -1: the opening of a file put there by another program
    QTest::addColumn<bool>("exfat");      // in a folder of an exFAT stick (exfat-fuse), else of the test's own
    QTest::addColumn<QByteArray>("jmeno"); // of the database file
    QTest::addColumn<bool>("dlouhe");     // refused as too long
    auto radky = [](const char* kde, bool exfat, const char* co, const QByteArray& jmeno, bool dlouhe) {
        for (int p : {int(Prikaz::Vytvoreni), int(Prikaz::Kopie), -1}) {
            const char* prikaz = p == int(Prikaz::Vytvoreni) ? "create" : p == int(Prikaz::Kopie) ? "copy onto a file" : "open";
            QTest::addRow("%s, %s: %s", kde, prikaz, co) << p << exfat << jmeno << dlouhe;
        }
    };
    // Around the longest name whose temporary's journal did not fit its folder (233), the longest
    // with room for its mark (246) and for its journal (247), and the longest the folder takes.
    for (int delka : {232, 233, 246, 247, 248, 255}) {
        const QByteArray jmeno = QByteArray("\xC5\x99").repeated(10) + QByteArray(delka - 24, 'a') + ".mdb";
        radky("bytes", false, qPrintable(QStringLiteral("%1 bytes").arg(delka)), jmeno, delka > 247);
    }
    // exFAT counts characters: a letter with a diacritic is one. The engine takes a path of at most
    // 512 bytes, so the longest names here are mostly ASCII.
    radky("exFAT", true, "198 Czech letters, 396 bytes", QByteArray("\xC5\x99").repeated(194) + ".mdb", false);
    radky("exFAT", true, "247 characters, 100 of them Czech", jmenoZnaku(100, 247), false);
    radky("exFAT", true, "248 characters, 100 of them Czech", jmenoZnaku(100, 248), true);
}

// A name that leaves room in its folder for the names the engine opens beside a database file (the
// longest, its journal's, 8 more, counted as its file system counts: bytes, or characters on exFAT)
// is made, copied onto and opened, and its file takes a change. A longer one could have no journal
// (no change would be stored): it is refused before anything is written, with a sentence that the
// name is too long in that unit, and the file there stays as it was.
void TestNahrazeni::dlouheJmeno()
try {
    QFETCH(int, prikaz);
    QFETCH(bool, exfat);
    QFETCH(QByteArray, jmeno);
    QFETCH(bool, dlouhe);
    std::unique_ptr<Svazek> svazek;
    std::unique_ptr<QTemporaryDir> mistni;
    if (exfat) {
        svazek = std::make_unique<Svazek>(Svazek::Druh::Exfat);
        SVAZEK_NEBO_PRESKOC(*svazek);
    } else {
        mistni = testprostredi::novaSlozka();
        QCOMPARE(::pathconf(QFile::encodeName(mistni->path()).constData(), _PC_NAME_MAX), 255L);
    }
    const QString slozka = exfat ? svazek->bod() : mistni->path();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    testprostredi::otevri(zdroj)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Zdroj')"));
    const QString cil = QDir(slozka).filePath(QString::fromUtf8(jmeno));
    // What another program put there: the copy's target, and the file opened.
    if (prikaz != int(Prikaz::Vytvoreni)) {
        const QString jiny = jinde->filePath(QStringLiteral("jiny.mdb"));
        testprostredi::vytvorDatabazi(jiny);
        QVERIFY(QFile::copy(jiny, cil));
    }
    const QByteArray pred = obsah(cil);
    std::optional<kdb::DbError> chyba;
    if (prikaz < 0) {
        try {
            kdb::Database::open(cil, nastaveni::hesloDatabaze());
        } catch (const kdb::DbError& e) {
            chyba = e;
        }
    } else if (const auto [hotovo, proc] = spust(Prikaz(prikaz), zdroj, cil); !hotovo) {
        chyba = kdb::DbError(SQLITE_CANTOPEN, QString(), proc);
    }
    if (dlouhe) {
        QVERIFY(chyba);
        QCOMPARE(chyba->soubor(), Soubor::DlouheJmeno);
        QCOMPARE(kdb::zpravy::text(*chyba, cil), (exfat ? DLOUHE_VE_ZNACICH : DLOUHE_V_BAJTECH).arg(cil));
        QCOMPARE(soubory(slozka), pred.isEmpty() ? QStringList() : QStringList{QString::fromUtf8(jmeno)});
        QVERIFY(obsah(cil) == pred);
        return;
    }
    QVERIFY2(!chyba, chyba ? qPrintable(chyba->text()) : "");
    QCOMPARE(soubory(slozka), QStringList{QString::fromUtf8(jmeno)});
    {
        auto db = kdb::Database::open(cil, nastaveni::hesloDatabaze());
        QCOMPARE(db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    }
    auto db = kdb::Database::open(cil, nastaveni::hesloDatabaze());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Štít'")), 1);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Zdroj'")), prikaz == int(Prikaz::Kopie) ? 1 : 0);
    db.reset();
    QCOMPARE(soubory(slozka), QStringList{QString::fromUtf8(jmeno)});
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::opusteneDocasneSoubory_data()
{
    prikazy();
    zaradek("temporaries of an interrupted run", Prikaz::Kopie);
    zaradek("temporaries of an interrupted run", Prikaz::Vytvoreni);
}

void TestNahrazeni::opusteneDocasneSoubory()
try {
    QFETCH(int, prikaz);
    auto slozka = testprostredi::novaSlozka();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);

    auto soubor = [&](const QString& jmeno, bool stary) {
        const QString cesta = slozka->filePath(jmeno);
        QFile f(cesta);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QByteArray(2048, 'x'));
        f.close();
        if (!stary)
            return true;
        const time_t kdy = std::time(nullptr) - kdb::STARI_OPUSTENEHO_S - 5;
        const utimbuf cas {kdy, kdy};
        return ::utime(QFile::encodeName(cesta).constData(), &cas) == 0;
    };
    // Left by runs that were killed: removed.
    QVERIFY(soubor(QStringLiteral(".firma.mdb.kalvem-a1B2c3"), true));
    QVERIFY(soubor(QStringLiteral(".firma.mdb.kalvem-a1B2c3-journal"), true));
    QVERIFY(soubor(QStringLiteral(".jina.mdb.kalvem-Zz9Yy8"), true));
    QVERIFY(soubor(QStringLiteral(".jina.mdb.kalvem-Qq1Ww2-journal"), true)); // its database is gone
    // Kept: one another copy of the program is writing, a new one, and files of others.
    QVERIFY(soubor(QStringLiteral(".firma.mdb.kalvem-Pis1cc"), true));
    pomocnici::CiziZamek piseSe(slozka->filePath(QStringLiteral(".firma.mdb.kalvem-Pis1cc")), true);
    QVERIFY(piseSe.drzi());
    QVERIFY(soubor(QStringLiteral(".firma.mdb.kalvem-Nov1cc"), false));
    QVERIFY(soubor(QStringLiteral(".firma.mdb.Ab12Cd"), true));
    QVERIFY(soubor(QStringLiteral(".firma.mdb.kalvem-abc12"), true));
    QVERIFY(soubor(QStringLiteral("firma.mdb.kalvem-a1B2c3"), true));
    QVERIFY(QDir(slozka->path()).mkdir(QStringLiteral(".slozka.mdb.kalvem-d1R2x3")));

    const auto [ok, duvod] = spust(Prikaz(prikaz), zdroj, slozka->filePath(QStringLiteral("nova.mdb")));
    QVERIFY(ok);
    Q_UNUSED(duvod);
    QCOMPARE(soubory(slozka->path()), (QStringList{".firma.mdb.Ab12Cd", ".firma.mdb.kalvem-Nov1cc",
                                                   ".firma.mdb.kalvem-Pis1cc", ".firma.mdb.kalvem-abc12",
                                                   ".slozka.mdb.kalvem-d1R2x3", "firma.mdb.kalvem-a1B2c3",
                                                   "nova.mdb"}));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::opusteneDocasneMimoUtf8_data()
{
    prikazy();
    QTest::addColumn<QByteArray>("slozka"); // made inside the test's folder
    QTest::addColumn<QByteArray>("jmeno");  // the name the temporary was made for
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        const QByteArray kdo = p == Prikaz::Kopie ? "copy: " : "create: ";
        QTest::newRow(kdo + "a name that is not UTF-8") << int(p) << QByteArray("slozka") << QByteArray("c\355l.mdb");
        QTest::newRow(kdo + "a folder that is not UTF-8") << int(p) << QByteArray("slo\236ka") << QByteArray("cil.mdb");
    }
}

// What interrupted runs left in a folder, or under a name, whose bytes are no UTF-8 is
// cleared away as any other: the folder is read and its files removed by their own bytes.
void TestNahrazeni::opusteneDocasneMimoUtf8()
try {
    QFETCH(int, prikaz);
    QFETCH(QByteArray, slozka);
    QFETCH(QByteArray, jmeno);
    auto koren = testprostredi::novaSlozka();
    const QString zdroj = koren->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QByteArray misto = QFile::encodeName(koren->path()) + '/' + slozka;
    QCOMPARE(::mkdir(misto.constData(), 0700), 0);
    const QList<QByteArray> opustene{'.' + jmeno + ".kalvem-a1B2c3", '.' + jmeno + ".kalvem-a1B2c3-journal",
                                     '.' + jmeno + ".kalvem-Qq1Ww2-journal"}; // its file is gone
    const time_t kdy = std::time(nullptr) - kdb::STARI_OPUSTENEHO_S - 5;
    for (const QByteArray& o : opustene) {
        const QByteArray cesta = misto + '/' + o;
        const int fd = ::open(cesta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "x", 1), ssize_t(1));
        ::close(fd);
        const utimbuf cas{kdy, kdy};
        QCOMPARE(::utime(cesta.constData(), &cas), 0);
    }

    const QString cil = kdb::jmeno::zBajtu(misto + "/nova.mdb");
    QCOMPARE(spust(Prikaz(prikaz), zdroj, cil), std::make_pair(true, Soubor::Zadny));
    QList<QByteArray> jmena;
    if (DIR* d = ::opendir(misto.constData())) {
        while (const dirent* z = ::readdir(d)) {
            if (qstrcmp(z->d_name, ".") != 0 && qstrcmp(z->d_name, "..") != 0)
                jmena << QByteArray(z->d_name);
        }
        ::closedir(d);
    }
    QCOMPARE(jmena, QList<QByteArray>{"nova.mdb"});
    QCOMPARE(::unlink((misto + "/nova.mdb").constData()), 0);
    QCOMPARE(::rmdir(misto.constData()), 0);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::jmenoMimoUtf8_data()
{
    prikazy();
    QTest::addColumn<QByteArray>("slozkaCile"); // a folder made inside the test's folder
    QTest::addColumn<QByteArray>("jmenoCile");
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        const QByteArray kdo = p == Prikaz::Kopie ? "copy: " : "create: ";
        QTest::newRow(kdo + "a name that is not UTF-8") << int(p) << QByteArray() << QByteArray("c\355l.mdb");
        QTest::newRow(kdo + "a folder that is not UTF-8")
            << int(p) << QByteArray("slo\236ka") << QByteArray("cil.mdb");
    }
}

// A target named by bytes that are no UTF-8 (an older system's "c\355l.mdb"), given as the
// program keeps such names: it is locked, replaced and opened under its own bytes, and no
// file of another name appears, also none of the temporaries.
void TestNahrazeni::jmenoMimoUtf8()
try {
    QFETCH(int, prikaz);
    QFETCH(QByteArray, slozkaCile);
    QFETCH(QByteArray, jmenoCile);
    auto slozka = testprostredi::novaSlozka();
    const QString zdroj = slozka->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    QByteArray misto = QFile::encodeName(slozka->path());
    if (!slozkaCile.isEmpty()) {
        misto += '/' + slozkaCile;
        QCOMPARE(::mkdir(misto.constData(), 0700), 0);
    }
    const QByteArray bajty = misto + '/' + jmenoCile;
    const QString cil = kdb::jmeno::zBajtu(bajty);
    {
        const QString docasny = slozka->filePath(QStringLiteral("stary.mdb"));
        testprostredi::vytvorDatabazi(docasny);
        QCOMPARE(::rename(QFile::encodeName(docasny).constData(), bajty.constData()), 0);
    }
    {
        auto stary = testprostredi::otevri(cil);
        stary->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Starý')"));
        // Open in this copy: it is in use.
        QCOMPARE(spust(Prikaz(prikaz), zdroj, cil), std::make_pair(false, Soubor::Pouzivany));
    }
    QCOMPARE(spust(Prikaz(prikaz), zdroj, cil), std::make_pair(true, Soubor::Zadny));
    // The folder's names as bytes: QDir leaves out a name that is no UTF-8.
    QList<QByteArray> jmena;
    if (DIR* d = ::opendir(misto.constData())) {
        while (const dirent* z = ::readdir(d)) {
            if (qstrcmp(z->d_name, ".") != 0 && qstrcmp(z->d_name, "..") != 0)
                jmena << QByteArray(z->d_name);
        }
        ::closedir(d);
    }
    std::sort(jmena.begin(), jmena.end());
    QList<QByteArray> ocekavana{jmenoCile};
    if (slozkaCile.isEmpty())
        ocekavana << "zdroj.mdb";
    std::sort(ocekavana.begin(), ocekavana.end());
    QCOMPARE(jmena, ocekavana);
    struct stat st {};
    QCOMPARE(::stat(bajty.constData(), &st), 0);
    auto db = testprostredi::otevri(cil);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Starý'")), 0);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

void kazdyPrikaz(const std::function<void(const char*, Prikaz)>& radek)
{
    radek("copy", Prikaz::Kopie);
    radek("create", Prikaz::Vytvoreni);
    radek("export", Prikaz::Export);
}

// The sync that fails: of a file or of a folder (S_IFREG, S_IFDIR), with g_chyba.
mode_t g_selze = 0;
int g_chyba = EIO;

int selhavajiciSynchronizace(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == g_selze) {
        errno = g_chyba;
        return -1;
    }
    return ::fsync(fd);
}

// Each sync, with what stood at the target then.
struct Synchronizace {
    bool slozka;
    ino_t synchronizovano;
    ino_t vCili; // 0: nothing there
};
QByteArray g_cil;
QList<Synchronizace> g_synchronizace;

int zaznamenejSynchronizaci(int fd)
{
    struct stat st {}, cil {};
    ::fstat(fd, &st);
    const bool tam = ::lstat(g_cil.constData(), &cil) == 0;
    g_synchronizace.append({S_ISDIR(st.st_mode), st.st_ino, tam ? cil.st_ino : 0});
    return ::fsync(fd);
}

} // namespace

void TestNahrazeni::synchronizaceSelze_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<int>("druh");
    QTest::addColumn<int>("chyba");
    QTest::addColumn<bool>("havarie");
    kazdyPrikaz([](const char* nazev, Prikaz p) {
        QTest::addRow("%s: the new file", nazev) << int(p) << int(S_IFREG) << EIO << false;
        QTest::addRow("%s: the new file, disk full", nazev) << int(p) << int(S_IFREG) << ENOSPC << false;
        QTest::addRow("%s: the folder", nazev) << int(p) << int(S_IFDIR) << EIO << false;
        QTest::addRow("%s: the folder, disk full", nazev) << int(p) << int(S_IFDIR) << ENOSPC << false;
        if (p != Prikaz::Export) {
            QTest::addRow("%s: the new file, a crash's journal beside the older", nazev)
                << int(p) << int(S_IFREG) << EIO << true;
            QTest::addRow("%s: the folder, disk full, a crash's journal beside the older", nazev)
                << int(p) << int(S_IFDIR) << ENOSPC << true;
        }
    });
}

// A file that replaces another is not done until it is on the disk with its name: a sync of
// the new file that fails fails the command with the older file as it was, byte for byte, and
// says why (a full disk as one); a sync of the folder that fails, after the rename, fails it too,
// whatever the reason, and says what happened: the new file holds the name, which may not be on
// the disk yet. Nothing else is left beside the target either way. A crash's journal beside the
// older file stays with it, and no mark is written: the new file is synced before anything beside
// the target changes; once the new file holds the name, the journal is gone and the mark stays,
// as a kill there leaves it, until the new file's first opening checks it.
void TestNahrazeni::synchronizaceSelze()
try {
    QFETCH(int, prikaz);
    QFETCH(int, druh);
    QFETCH(int, chyba);
    QFETCH(bool, havarie);
    auto slozka = testprostredi::novaSlozka();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QString cil =
        slozka->filePath(Prikaz(prikaz) == Prikaz::Export ? QStringLiteral("t.xlsx") : QStringLiteral("t.mdb"));
    QStringList zustane{QFileInfo(cil).fileName()};
    if (havarie) {
        testprostredi::vytvorDatabazi(cil);
        testprostredi::otevri(cil)->exec(QStringLiteral("CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 "
                                                        "UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO vypln "
                                                        "SELECT randomblob(1000) FROM n"));
        QVERIFY(havarie::zabijUprostredTransakce(cil, 4096, QStringLiteral("UPDATE vypln SET x = randomblob(1000)")));
        QVERIFY(kdb::denik::precti(cil) == kdb::denik::Stav::Horky);
        zustane << QFileInfo(cil).fileName() + QStringLiteral("-journal");
    } else {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("starší soubor");
    }
    const QByteArray stary = obsah(cil);
    const QByteArray denik = obsah(cil + QStringLiteral("-journal"));
    g_selze = mode_t(druh);
    g_chyba = chyba;
    kdb::umisteni::synchronizuj = selhavajiciSynchronizace;
    const auto vrat = qScopeGuard([] { kdb::umisteni::synchronizuj = ::fsync; });
    const bool slozkou = druh == S_IFDIR;
    QCOMPARE(spust(Prikaz(prikaz), zdroj, cil), std::make_pair(false, slozkou ? Soubor::NeulozeneJmeno : Soubor::Zadny));
    kdb::umisteni::synchronizuj = ::fsync;
    QString zprava;
    if (slozkou)
        zprava = QStringLiteral("Soubor '%1' už je ve složce pod svým jménem, ale složku se nepodařilo zapsat na disk, a "
                                "proto soubor pod tímto jménem ještě nemusí být na disku uložen.")
                     .arg(cil);
    else if (chyba == ENOSPC)
        zprava = QStringLiteral("Na disku není dost místa pro soubor '%1'.").arg(cil);
    else if (Prikaz(prikaz) == Prikaz::Export)
        zprava = QStringLiteral("Sešit %1 nelze uložit: obsah sešitu nelze zapsat na disk (chyba čtení nebo zápisu na "
                                "disk).")
                     .arg(cil);
    else if (Prikaz(prikaz) == Prikaz::Kopie)
        zprava = kdb::zpravy::pouzivana();
    QCOMPARE(g_zprava, zprava);
    if (slozkou && havarie) {
        // The old file's journal went with it, and its mark waits for the new file's first opening.
        zustane.removeOne(QFileInfo(cil).fileName() + QStringLiteral("-journal"));
        zustane << QFileInfo(cil).fileName() + QStringLiteral("-kontrola");
    }
    zustane.sort();
    QCOMPARE(soubory(slozka->path()), zustane);
    if (druh == S_IFREG) {
        QCOMPARE(obsah(cil), stary);
        QCOMPARE(obsah(cil + QStringLiteral("-journal")), denik);
        // The journal is replayed at the next opening, and the file holds what it held before the
        // crash's change.
        if (havarie)
            QCOMPARE(testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM vypln")), 200);
        return;
    }
    // The new file holds the name, and is whole.
    QVERIFY(celyNovy(Prikaz(prikaz), cil));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::synchronizovanoPredPrejmenovanim_data()
{
    QTest::addColumn<int>("prikaz");
    kazdyPrikaz([](const char* nazev, Prikaz p) { QTest::newRow(nazev) << int(p); });
}

// The new file is synced while the older one still holds the name, and the folder once the new
// one holds it: a disk pulled at any moment holds the older file or the whole new one.
void TestNahrazeni::synchronizovanoPredPrejmenovanim()
try {
    QFETCH(int, prikaz);
    auto slozka = testprostredi::novaSlozka();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QString cil =
        slozka->filePath(Prikaz(prikaz) == Prikaz::Export ? QStringLiteral("t.xlsx") : QStringLiteral("t.mdb"));
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("starší soubor");
    }
    struct stat stary {}, novy {}, slozkaCile {};
    g_cil = QFile::encodeName(cil);
    QCOMPARE(::stat(g_cil.constData(), &stary), 0);
    g_synchronizace.clear();
    kdb::umisteni::synchronizuj = zaznamenejSynchronizaci;
    const auto vrat = qScopeGuard([] { kdb::umisteni::synchronizuj = ::fsync; });
    QCOMPARE(spust(Prikaz(prikaz), zdroj, cil), std::make_pair(true, Soubor::Zadny));
    QCOMPARE(::stat(g_cil.constData(), &novy), 0);
    QCOMPARE(::stat(QFile::encodeName(slozka->path()).constData(), &slozkaCile), 0);
    QVERIFY(novy.st_ino != stary.st_ino);

    QVERIFY(g_synchronizace.size() >= 2);
    // The last: the target's folder, with the new file in place.
    const Synchronizace posledni = g_synchronizace.takeLast();
    QVERIFY(posledni.slozka);
    QCOMPARE(posledni.synchronizovano, slozkaCile.st_ino);
    QCOMPARE(posledni.vCili, novy.st_ino);
    // Before it: the new file itself, while the older one held the name.
    for (const Synchronizace& s : std::as_const(g_synchronizace)) {
        QVERIFY(!s.slozka);
        QCOMPARE(s.synchronizovano, novy.st_ino);
        QCOMPARE(s.vCili, stary.st_ino);
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::slozkaBezCteni_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<int>("mod");      // of the target's folder, another user's
    QTest::addColumn<bool>("nahrazuje"); // a file of this user's stands at the name
    kazdyPrikaz([](const char* nazev, Prikaz p) {
        QTest::addRow("%s, a new name, 0733", nazev) << int(p) << 0733 << false;
        QTest::addRow("%s, replacing, 0733", nazev) << int(p) << 0733 << true;
        QTest::addRow("%s, a new name, 1733", nazev) << int(p) << 01733 << false;
    });
}

// A folder that this user may write in but not read cannot be opened to be synced: the sync is
// all that could not be done there, and the command whose file already holds its name is done,
// with nothing left beside it.
void TestNahrazeni::slozkaBezCteni()
try {
    QFETCH(int, prikaz);
    QFETCH(int, mod);
    QFETCH(bool, nahrazuje);
    if (::geteuid() != 0)
        QSKIP("a folder of another user takes root to make");
    auto koren = testprostredi::novaSlozka();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QString slozka = koren->filePath(QStringLiteral("schranka"));
    QVERIFY(QDir().mkdir(slozka));
    const QString cil =
        QDir(slozka).filePath(Prikaz(prikaz) == Prikaz::Export ? QStringLiteral("t.xlsx") : QStringLiteral("t.mdb"));
    if (nahrazuje) {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("starší soubor");
    }
    const QByteArray b = QFile::encodeName(slozka);
    QVERIFY(::chown(b.constData(), 4203, 4203) == 0 && ::chmod(b.constData(), mode_t(mod)) == 0);
    std::pair<bool, Soubor> vysledek;
    {
        BezPrekonaniPrav bezPrav;
        const int fd = ::open(b.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        else
            QCOMPARE(errno, EACCES);
        if (fd >= 0)
            QSKIP("this user reads every folder here");
        vysledek = spust(Prikaz(prikaz), zdroj, cil);
    }
    QCOMPARE(g_zprava, QString());
    QCOMPARE(vysledek, std::make_pair(true, Soubor::Zadny));
    QCOMPARE(soubory(slozka), QStringList{QFileInfo(cil).fileName()});
    QVERIFY(celyNovy(Prikaz(prikaz), cil));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestNahrazeni::nezapsano_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<bool>("naSoubor"); // onto an existing file, else a new name
    QTest::addColumn<QString>("zprava"); // %1 = the target
    const QString plny = QStringLiteral("Na disku není dost místa pro soubor '%1'.");
    const QString svazek = QStringLiteral("Soubor '%1' nelze zapsat: svazek, na kterém soubor leží, už není připojen.");
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        const char* kdo = p == Prikaz::Kopie ? "copy" : "create";
        for (bool naSoubor : {false, true}) {
            const char* kam = naSoubor ? "onto the file" : "a new name";
            // No byte free: the engine's first write, its journal's, fails.
            QTest::addRow("%s %s: no byte free", kdo, kam) << int(p) << "misto" << naSoubor << plny;
            // No inode: the temporary file cannot be made, or its journal cannot.
            QTest::addRow("%s %s: no inode for the temporary file", kdo, kam) << int(p) << "inode" << naSoubor << plny;
            QTest::addRow("%s %s: no inode for its journal", kdo, kam) << int(p) << "inodeDeniku" << naSoubor << plny;
            QTest::addRow("%s %s: the volume gone already", kdo, kam) << int(p) << "svazekPred" << naSoubor << svazek;
            // Gone while the engine writes the temporary file (as its journal is made), and once it is
            // written, as it is synced before the rename.
            QTest::addRow("%s %s: the volume gone while written", kdo, kam) << int(p) << "svazekBehem" << naSoubor << svazek;
            QTest::addRow("%s %s: the volume gone before the rename", kdo, kam)
                << int(p) << "svazekPriUlozeni" << naSoubor << svazek;
            // The folder takes no new name: the written file's rename fails (a folder that must grow).
            QTest::addRow("%s %s: no room for the name", kdo, kam) << int(p) << "jmeno" << naSoubor << plny;
            QTest::addRow("%s %s: a folder this user may not write", kdo, kam)
                << int(p) << "prava" << naSoubor
                << QStringLiteral("Soubor '%1' nelze zapsat: tento uživatel systému k souboru nemá oprávnění.");
            // A file there is one that this user may not write: refused as write protected.
            if (!naSoubor)
                QTest::addRow("%s %s: a read-only volume", kdo, kam)
                    << int(p) << "cteni" << naSoubor << QStringLiteral("Soubor '%1' nelze zapsat: svazek je jen pro čtení.");
        }
        QTest::addRow("%s onto the file: open in another copy", kdo)
            << int(p) << "pouzivany" << true << kdb::zpravy::pouzivana();
    }
}

// A copy or a creation that the system does not let write its file says what happened, the same
// for every step that meets it: a full disk (no byte, no inode), the target's volume gone, no rights
// to the folder, the file in use. The target is as it was, and nothing is left beside it; where the
// volume went, what the command left there cannot be reached, and the next command in that folder,
// once it is back, removes it.
void TestNahrazeni::nezapsano()
{
    QFETCH(int, prikaz);
    QFETCH(QString, pripad);
    QFETCH(bool, naSoubor);
    QFETCH(QString, zprava);
    // The disk holds the target, where it is there, and nothing else that needs an inode but the
    // temporary file where its journal is to find none left.
    SlozkaCile slozka(pripad, int(naSoubor) + int(pripad == QLatin1String("inodeDeniku")));
    SLOZKA_CILE_NEBO_PRESKOC(slozka);
    OdpojitelnySvazek* const odpojitelny = slozka.svazek();
    const bool svazek = odpojitelny != nullptr;
    const QString videt = slozka.videt();
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    const QString cil = slozka.cesta(QStringLiteral("cil.mdb"));
    if (naSoubor) {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("starší soubor") > 0);
    }
    const QString viditelnyCil = slozka.videt(QStringLiteral("cil.mdb"));
    const QByteArray predtim = obsah(viditelnyCil);
    if (pripad == QLatin1String("misto"))
        QVERIFY(slozka.disk()->zaplnit());
    const QStringList vSlozce = soubory(videt);
    if (pripad == QLatin1String("svazekPred"))
        QVERIFY(odpojitelny->odpoj());
    QVERIFY(slozka.omezZapis());
    std::unique_ptr<pomocnici::CiziZamek> zamek;
    if (pripad == QLatin1String("pouzivany")) {
        zamek = std::make_unique<pomocnici::CiziZamek>(cil, false);
        QVERIFY(zamek->drzi());
    }
    // The volume goes at a chosen step: as the temporary file's journal is made, or as the written
    // file is synced before it takes the name.
    bool odpojeno = false;
    std::unique_ptr<napodobeni::Napodobeni> volani;
    if (pripad == QLatin1String("svazekBehem")) {
        volani = std::make_unique<napodobeni::Napodobeni>(napodobeni::Svazek{});
        volani->predModem = [&](int) {
            if (!odpojeno)
                odpojeno = odpojitelny->odpoj();
            return 0;
        };
    }
    if (pripad == QLatin1String("svazekPriUlozeni")) {
        static OdpojitelnySvazek* g_svazek;
        static bool* g_odpojeno;
        g_svazek = odpojitelny;
        g_odpojeno = &odpojeno;
        kdb::umisteni::synchronizuj = [](int fd) {
            if (!*g_odpojeno)
                *g_odpojeno = g_svazek->odpoj();
            return ::fsync(fd);
        };
    }
    const auto vrat = qScopeGuard([] { kdb::umisteni::synchronizuj = ::fsync; });
    std::pair<bool, Soubor> vysledek;
    {
        std::unique_ptr<BezPrekonaniPrav> bez;
        if (pripad == QLatin1String("prava"))
            bez = std::make_unique<BezPrekonaniPrav>();
        std::unique_ptr<zabiti::Selhani> prejmenovani;
        if (pripad == QLatin1String("jmeno"))
            prejmenovani = std::make_unique<zabiti::Selhani>(zabiti::Volani::Prejmenovani, QByteArray("cil.mdb"), ENOSPC);
        vysledek = spust(Prikaz(prikaz), zdroj, cil);
        if (prejmenovani)
            QCOMPARE(prejmenovani->pocet(), 1);
    }
    kdb::umisteni::synchronizuj = ::fsync;
    volani.reset();
    zamek.reset();
    QVERIFY(!vysledek.first);
    if (pripad == QLatin1String("svazekBehem") || pripad == QLatin1String("svazekPriUlozeni"))
        QVERIFY2(odpojeno, "the volume did not go at the step");
    QCOMPARE(g_zprava, zprava.contains(QLatin1String("%1")) ? zprava.arg(cil) : zprava);
    QCOMPARE(obsah(viditelnyCil), predtim);
    QStringList zbyle = soubory(videt);
    if (svazek) {
        // Left where the volume went: the temporary file and its journal, which the next command in
        // the folder removes once they are older than a running one's.
        QStringList docasne;
        for (const QString& j : zbyle) {
            if (!vSlozce.contains(j)) {
                const QString bezDeniku = j.endsWith(QLatin1String("-journal")) ? j.chopped(8) : j;
                QVERIFY2(kdb::jeDocasny(bezDeniku), qPrintable(j));
                docasne << QDir(videt).filePath(j);
            }
        }
        const time_t kdy = std::time(nullptr) - kdb::STARI_OPUSTENEHO_S - 5;
        const utimbuf cas{kdy, kdy};
        for (const QString& d : docasne)
            QCOMPARE(::utime(QFile::encodeName(d).constData(), &cas), 0);
        kdb::uklidOpusteneDocasne(videt);
        zbyle = soubory(videt);
    }
    QCOMPARE(zbyle, vSlozce);
}

// A refusal for what stands beside a target, of a kind no thing there is of, and with nothing there
// any more, names no journal: it says that something stood there.
void TestNahrazeni::prekazkaNeznamehoDruhu()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.mdb"));
    for (Soubor druh : {Soubor::Zadny, Soubor::Pouzivany, Soubor::CiziVedleCile})
        QCOMPARE(kdb::zpravy::prekazkyCile(cil, druh),
                 QStringLiteral("Soubor '%1' nelze vytvořit: vedle něj bylo něco, co program nepoužije ani neodstraní.")
                     .arg(cil));
}

void TestNahrazeni::nezdarZdroje_data()
{
    QTest::addColumn<bool>("svazek"); // the source's volume gone; else a source this user may not read
    QTest::newRow("the source's volume gone") << true;
    QTest::newRow("a source this user may not read") << false;
}

// The copy's source, the session's own file, cannot be opened: the copy is refused for its source
// (the window's in-use text, which names the rights too), never said as a failure of the target
// (its volume, its rights), and nothing is left beside the target.
void TestNahrazeni::nezdarZdroje()
{
    QFETCH(bool, svazek);
    OdpojitelnySvazek odpojitelny;
    if (svazek)
        ODPOJITELNY_NEBO_PRESKOC(odpojitelny);
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj =
        svazek ? odpojitelny.cesta(QStringLiteral("zdroj.mdb")) : jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("kopie.mdb"));
    if (svazek)
        QVERIFY(odpojitelny.odpoj());
    else
        QVERIFY(QFile::setPermissions(zdroj, QFile::WriteOwner));
    std::optional<kdb::DbError> chyba;
    kopie::Vysledek v;
    {
        BezPrekonaniPrav bez;
        v = kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze(), &chyba);
    }
    QCOMPARE(v, kopie::Vysledek::Nezdar);
    QVERIFY(!chyba);
    QCOMPARE(soubory(slozka->path()), QStringList());
}
