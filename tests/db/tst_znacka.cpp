#include "tst_znacka.h"

#include "pomocnici.h"
#include "zabiti.h"

#include "support/havarie.h"
#include "support/nemenny.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/hlidac.h"
#include "db/ochrana/kopie.h"
#include "db/sqlite.h"
#include "db/ochrana/vytvoreni.h"
#include "db/ochrana/zpravy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Soubor = kdb::DbError::Soubor;

namespace {

constexpr int RADKU = 300;
constexpr int DELKA = 500;

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zapis(const QString& cesta, const QByteArray& b)
{
    QFile f(cesta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

QString denikU(const QString& cesta)
{
    return cesta + QStringLiteral("-journal");
}

QString znackaU(const QString& cesta)
{
    return cesta + QStringLiteral("-kontrola");
}

// "kalvem.mdb" in `slozka`, RADKU rows of DELKA random bytes in the table "vypln".
QString souborSVyplni(QTemporaryDir& slozka)
{
    const QString cesta = slozka.filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    testprostredi::otevri(cesta)->exec(QStringLiteral("CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 "
                                                      "UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO vypln "
                                                      "SELECT randomblob(%2) FROM n")
                                           .arg(RADKU)
                                           .arg(DELKA));
    return cesta;
}

// A copy killed in the middle of `zmena` of "vypln": the file holds part of it, the journal
// beside it the pages as they were.
bool havaruj(const QString& cesta, const QString& zmena)
{
    return havarie::zabijUprostredTransakce(cesta, 4096, zmena) &&
           obsah(denikU(cesta)).startsWith(QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
}

Soubor odmitnuti(const QString& cesta)
{
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        return Soubor::Zadny;
    } catch (const kdb::DbError& e) {
        return e.jePoskozeny() ? e.soubor() : Soubor::Zadny;
    }
}

enum class Prikaz { Kopie, Vytvoreni };

// A copy onto `cil` of a new file of its own with one row of "oop".
kopie::Vysledek zkopiruj(const QString& cil)
{
    auto jinde = testprostredi::novaSlozka();
    const QString zdroj = jinde->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    testprostredi::otevri(zdroj)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
    return kopie::vytvorKopii(zdroj, cil, nastaveni::hesloDatabaze());
}

// The command onto `cil`.
bool spust(Prikaz prikaz, const QString& cil)
{
    if (prikaz == Prikaz::Vytvoreni) {
        kdb::vytvorDatabazi(cil, nastaveni::hesloDatabaze(), kdb::hesloNovehoSpravce());
        return true;
    }
    return zkopiruj(cil) == kopie::Vysledek::Zkopirovano;
}

// The file at `cesta` is the one the command made, whole, nothing of the old one was
// replayed into it, and it keeps its rollback journal (a WAL file beside a file turns the
// engine to WAL mode).
void ocekavejNovy(Prikaz prikaz, const QString& cesta)
{
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->scalarText(QStringLiteral("PRAGMA journal_mode")).value_or(QString()), QStringLiteral("delete"));
    QCOMPARE(db->scalarText(QStringLiteral("PRAGMA integrity_check")).value_or(QString()), QStringLiteral("ok"));
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'vypln'")), 0);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop")), prikaz == Prikaz::Kopie ? 1 : 0);
}

// A file of the program in WAL mode, left by a copy that ended without closing it: the
// committed rows of "vypln" are in the WAL file beside it.
bool nechejWal(const QString& cesta)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = havarie::pripojHole(cesta, 4096);
        const bool ok = sqlite3_exec(db, "PRAGMA journal_mode = WAL; UPDATE vypln SET x = zeroblob(500)", nullptr,
                                     nullptr, nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);
    }
    int stav = 0;
    return pid > 0 && ::waitpid(pid, &stav, 0) == pid && WIFEXITED(stav) && WEXITSTATUS(stav) == 0 &&
           QFileInfo(cesta + QStringLiteral("-wal")).size() > 0;
}

} // namespace

void TestZnacka::nahrazeniBezCizihoDeniku_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<QString>("zbytek");
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        const QByteArray kdo = p == Prikaz::Kopie ? "copy onto a file with " : "create onto a file with ";
        QTest::newRow(kdo + "a crash's journal") << int(p) << "denik";
        QTest::newRow(kdo + "a crash's journal cut short") << int(p) << "uriznuty";
    }
}

// The journal a crash left beside the replaced file belongs to that file: the new file opens
// as it was made, and nothing of the old one is replayed into it.
void TestZnacka::nahrazeniBezCizihoDeniku()
try {
    QFETCH(int, prikaz);
    QFETCH(QString, zbytek);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    QVERIFY(havaruj(cesta, QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(2 * DELKA)));
    if (zbytek == QLatin1String("uriznuty"))
        QVERIFY(havarie::zkratDenik(cesta, 4096));

    QVERIFY(spust(Prikaz(prikaz), cesta));
    ocekavejNovy(Prikaz(prikaz), cesta);
    for (const char* pripona : {"-journal", "-wal", "-shm", "-kontrola"})
        QVERIFY2(!QFileInfo::exists(cesta + QLatin1String(pripona)), pripona);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// A file of the program in WAL mode, left by another program that ended without closing it and
// without writing: an empty log and the shared memory stay beside it.
bool nechejPrazdnyWal(const QString& cesta)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = havarie::pripojHole(cesta, 4096);
        const bool ok = sqlite3_exec(db, "PRAGMA journal_mode = WAL; SELECT count(*) FROM vypln", nullptr, nullptr,
                                     nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);
    }
    int stav = 0;
    return pid > 0 && ::waitpid(pid, &stav, 0) == pid && WIFEXITED(stav) && WEXITSTATUS(stav) == 0 &&
           QFileInfo::exists(cesta + QStringLiteral("-wal")) && QFileInfo(cesta + QStringLiteral("-wal")).size() == 0 &&
           QFileInfo::exists(cesta + QStringLiteral("-shm"));
}

QStringList soubory(const QString& slozka)
{
    return QDir(slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void TestZnacka::logJinehoProgramu_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<QString>("log"); // "zanechany", "otevreny" (the other program still writes),
                                      // "bezSouboru" (the file moved away), "nemenny" (that,
                                      // the log with the immutable attribute), "prazdny"
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        const QByteArray kdo = p == Prikaz::Kopie ? "copy: " : "create: ";
        QTest::newRow(kdo + "a log with content left beside the file") << int(p) << "zanechany";
        QTest::newRow(kdo + "the log of a program that still writes the file") << int(p) << "otevreny";
        QTest::newRow(kdo + "a log with content at a name whose file was moved away") << int(p) << "bezSouboru";
        QTest::newRow(kdo + "an immutable log at a name whose file was moved away") << int(p) << "nemenny";
        QTest::newRow(kdo + "an empty log and the shared memory") << int(p) << "prazdny";
    }
}

// Another program's log beside the target may hold its committed changes: the command refuses it,
// as the opening does, before it changes anything, and never removes it; the program that left it
// goes on, and its changes reach its file. An empty log and the shared memory hold nothing: they
// go, but only with the new file in place.
void TestZnacka::logJinehoProgramu()
try {
    QFETCH(int, prikaz);
    QFETCH(QString, log);
    auto slozka = testprostredi::novaSlozka();
    QString cesta = souborSVyplni(*slozka);
    sqlite3* jiny = nullptr;
    const auto zavri = qScopeGuard([&] { sqlite3_close(jiny); });
    if (log == QLatin1String("prazdny")) {
        QVERIFY(nechejPrazdnyWal(cesta));
    } else if (log == QLatin1String("otevreny")) {
        jiny = havarie::pripojHole(cesta, 4096);
        QCOMPARE(sqlite3_exec(jiny, "PRAGMA journal_mode = WAL; UPDATE vypln SET x = zeroblob(500)", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
    } else {
        QVERIFY(nechejWal(cesta));
    }
    const bool bezSouboru = log == QLatin1String("bezSouboru") || log == QLatin1String("nemenny");
    if (bezSouboru) {
        // The log stays at the name; its file is moved away, with the shared memory.
        for (const QString& pripona : {QString(), QStringLiteral("-shm")})
            QVERIFY(QFile::rename(cesta + pripona, slozka->filePath(QStringLiteral("stranou.mdb")) + pripona));
    }
    const QString wal = cesta + QStringLiteral("-wal");
    Nemenny nemenny;
    if (log == QLatin1String("nemenny") && !nemenny.nastav(wal))
        QSKIP("the file system has no immutable attribute, or this user may not set it");
    const QStringList predtim = soubory(slozka->path());
    const QByteArray soubor = obsah(cesta);
    const QByteArray logPred = obsah(wal);
    const QByteArray pamet = obsah(cesta + QStringLiteral("-shm"));

    QString zprava;
    if (Prikaz(prikaz) == Prikaz::Kopie) {
        const kopie::Vysledek v = zkopiruj(cesta);
        if (v == kopie::Vysledek::CiziVedleCile)
            zprava = kdb::zpravy::ciziVedleCile(cesta);
        else
            QCOMPARE(v, kopie::Vysledek::Zkopirovano);
    } else {
        try {
            kdb::vytvorDatabazi(cesta, nastaveni::hesloDatabaze(), kdb::hesloNovehoSpravce());
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), Soubor::CiziVedleCile);
            zprava = kdb::zpravy::text(e, cesta);
        }
    }
    if (log == QLatin1String("prazdny")) {
        QCOMPARE(zprava, QString());
        ocekavejNovy(Prikaz(prikaz), cesta);
        for (const char* pripona : {"-journal", "-wal", "-shm", "-kontrola"})
            QVERIFY2(!QFileInfo::exists(cesta + QLatin1String(pripona)), pripona);
        return;
    }
    const QString konec = QStringLiteral(" Deník neodstraňujte: změny v něm by se ztratily.");
    QCOMPARE(zprava,
             bezSouboru
                 ? QStringLiteral("Soubor '%1' nelze vytvořit: deník zápisu napřed '%2', který tu zanechal jiný program, "
                                  "patří databázi, která tu už není, a mohou v něm být změny uložené tím programem, které v "
                                  "ní ještě nejsou. %3")
                           .arg(cesta, wal,
                                log == QLatin1String("nemenny")
                                    ? QStringLiteral("Deník má příznak, který nedovoluje jej změnit ani odstranit nikomu, "
                                                     "ani správci systému: ten příznak musí nejdříve zrušit správce "
                                                     "systému.")
                                    : QStringLiteral("Deník musí nejdříve přesunout jinam jeho vlastník%1.")
                                          .arg(testprostredi::vlastnikDeniku(::geteuid()))) +
                       konec
                 : QStringLiteral("Soubor '%1' nelze nahradit: deník zápisu napřed '%2', který tento program nepoužívá, "
                                  "u něj zanechal jiný program, a mohou v něm být změny uložené tím programem, které v "
                                  "databázi ještě nejsou. Databázi musí nejdříve otevřít program, který deník zanechal, a "
                                  "ukončit v ní režim deníku zápisu napřed.")
                           .arg(cesta, wal) +
                       konec);
    QCOMPARE(soubory(slozka->path()), predtim);
    QVERIFY(obsah(cesta) == soubor);
    QVERIFY(obsah(wal) == logPred);
    QVERIFY(obsah(cesta + QStringLiteral("-shm")) == pamet);
    if (jiny) {
        // The other program's next change reaches its file.
        QCOMPARE(sqlite3_exec(jiny, "DELETE FROM vypln WHERE rowid <= 10", nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_close(jiny), SQLITE_OK);
        jiny = havarie::pripojHole(cesta, 4096);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(jiny, "SELECT count(*) FROM vypln WHERE x = zeroblob(500)", -1, &st, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(st, 0), RADKU - 10);
        sqlite3_finalize(st);
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// The steps in which a file beside its crash's journal is replaced, each told by the call
// of the system that ends it.
enum class Krok { Oznaceno, DenikOdstranen, Presunuto, Odznaceno };

} // namespace

void TestZnacka::nahrazeniPreruseno_data()
{
    QTest::addColumn<int>("krok");
    QTest::addColumn<bool>("oznacen"); // marked for a check before: the new mark takes its place
    QTest::newRow("killed once the old file is marked") << int(Krok::Oznaceno) << false;
    QTest::newRow("killed once the old file is marked in place of a mark") << int(Krok::Oznaceno) << true;
    QTest::newRow("killed once its journal is removed") << int(Krok::DenikOdstranen) << false;
    QTest::newRow("killed once its journal is removed, marked before") << int(Krok::DenikOdstranen) << true;
    QTest::newRow("killed once the new file is in place") << int(Krok::Presunuto) << false;
    QTest::newRow("killed once the mark is removed") << int(Krok::Odznaceno) << false;
}

// A creation over a file beside its crash's journal, killed after each step: the old file
// with its journal is rolled back, the old file without it is refused, the new file opens as
// made. No step leaves the old journal beside the new file. A mark that stood there before is
// exchanged for the refusal's mark in one rename: killed right after it, the journal is still
// there, and the old file is rolled back and checked as after any crash.
void TestZnacka::nahrazeniPreruseno()
try {
    QFETCH(int, krok);
    QFETCH(bool, oznacen);
    const auto k = Krok(krok);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    QVERIFY(havaruj(cesta, QStringLiteral("UPDATE vypln SET x = zeroblob(%1)").arg(DELKA)));
    if (oznacen)
        QVERIFY(kdb::denik::oznac(cesta));
    const QByteArray stary = obsah(cesta);
    const QByteArray denik = obsah(denikU(cesta));

    using zabiti::Volani;
    const QByteArray jmeno = QFileInfo(cesta).fileName().toUtf8();
    const Volani volani = k == Krok::Oznaceno || k == Krok::Presunuto ? Volani::Prejmenovani : Volani::Odstraneni;
    const QByteArray soubor = k == Krok::DenikOdstranen ? jmeno + "-journal"
                              : k == Krok::Presunuto    ? jmeno
                                                        : jmeno + "-kontrola";
    // The settings are read here: the child makes the file and nothing else.
    const QString klic = nastaveni::hesloDatabaze();
    const QString heslo = kdb::hesloNovehoSpravce();
    QVERIFY2(zabiti::zabijPo(volani, soubor, [&] { kdb::vytvorDatabazi(cesta, klic, heslo); }),
             "the creation did not reach the step");

    switch (k) {
    case Krok::Oznaceno: {
        QVERIFY(obsah(cesta) == stary);
        QVERIFY(obsah(denikU(cesta)) == denik);
        QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::NeprehratelnyDenik);
        auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);
        QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln WHERE x = zeroblob(%1)").arg(DELKA)), 0);
        QVERIFY(!QFileInfo::exists(znackaU(cesta)));
        break;
    }
    case Krok::DenikOdstranen:
        QVERIFY(!QFileInfo::exists(denikU(cesta)));
        for (int pokus = 0; pokus < 2; ++pokus)
            QCOMPARE(odmitnuti(cesta), Soubor::NeprehratelnyDenik);
        QVERIFY(obsah(cesta) == stary);
        break;
    case Krok::Presunuto:
    case Krok::Odznaceno:
        QVERIFY(!QFileInfo::exists(denikU(cesta)));
        QCOMPARE(QFileInfo::exists(znackaU(cesta)), k == Krok::Presunuto);
        ocekavejNovy(Prikaz::Vytvoreni, cesta);
        QVERIFY(!QFileInfo::exists(znackaU(cesta)));
        break;
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestZnacka::otevrenaRelaceNezapisuje_data()
{
    QTest::addColumn<QString>("znacka");
    QTest::addColumn<QString>("zapis");
    QTest::addColumn<int>("odmitnuti");
    for (const char* zapis : {"transakce", "prikaz", "krok", "sql"}) {
        const QByteArray jak = QByteArray(", written by ") +
                               (qstrcmp(zapis, "transakce") == 0 ? "a transaction"
                                : qstrcmp(zapis, "prikaz") == 0  ? "a statement outside a transaction"
                                : qstrcmp(zapis, "krok") == 0    ? "a statement stepped as a query"
                                                                 : "fixed SQL text");
        QTest::newRow(QByteArray("refused for a cut journal since moved away" + jak).constData())
            << "denik" << zapis << int(Soubor::NeprehratelnyDenik);
        QTest::newRow(QByteArray("refused by a failed check" + jak).constData())
            << "poskozeny" << zapis << int(Soubor::Poskozeny);
        QTest::newRow(QByteArray("marked to be checked" + jak).constData()) << "kontrola" << zapis << int(Soubor::Zadny);
    }
}

// A session opened before another copy's crash writes nothing into the file once another
// opening has refused it, however it writes, and tells the session; a mark that asks only
// for a check keeps nobody from writing.
void TestZnacka::otevrenaRelaceNezapisuje()
try {
    QFETCH(QString, znacka);
    QFETCH(QString, zapis);
    QFETCH(int, odmitnuti);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    auto relace = testprostredi::otevri(cesta);
    QCOMPARE(relace->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);

    if (znacka == QLatin1String("denik")) {
        QVERIFY(havaruj(cesta, QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(DELKA)));
        QVERIFY(havarie::zkratDenik(cesta, 4096));
        QCOMPARE(::odmitnuti(cesta), Soubor::NeprehratelnyDenik);
        QVERIFY(QFile::rename(denikU(cesta), slozka->filePath(QStringLiteral("presunuty"))));
    } else if (znacka == QLatin1String("poskozeny")) {
        QVERIFY(kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny));
    } else {
        QVERIFY(kdb::denik::oznac(cesta));
    }
    const QByteArray predtim = obsah(cesta);
    QStringList ohlaseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString& c, Soubor) { ohlaseno << c; };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });

    QCOMPARE(int(relace->zakazZnackou()), odmitnuti);
    const QString zmena = QStringLiteral("UPDATE vypln SET x = zeroblob(%1)").arg(DELKA);
    try {
        if (zapis == QLatin1String("transakce")) {
            kdb::Transaction t(*relace);
            relace->execute(zmena);
            t.commit();
        } else if (zapis == QLatin1String("prikaz")) {
            relace->execute(zmena);
        } else if (zapis == QLatin1String("krok")) {
            relace->prepare(zmena).next();
        } else {
            relace->exec(zmena);
        }
        QCOMPARE(odmitnuti, int(Soubor::Zadny));
        QCOMPARE(relace->count(QStringLiteral("SELECT count(*) FROM vypln WHERE x = zeroblob(%1)").arg(DELKA)), RADKU);
        QCOMPARE(ohlaseno, QStringList());
    } catch (const kdb::DbError& e) {
        QCOMPARE(int(e.soubor()), odmitnuti);
        QCOMPARE(e.kod(), SQLITE_CORRUPT);
        QVERIFY(obsah(cesta) == predtim);
        QCOMPARE(ohlaseno, QStringList{QFileInfo(cesta).absoluteFilePath()});
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A refusal's mark takes the place of a mark this user could not write, whole (a new file
// renamed onto it), and every mark has the database file's own access mode, whatever the
// umask: the users who share the file can read it and put another in its place.
void TestZnacka::znackaNahrazenaCela()
try {
    testprostredi::SouborDatabaze soubor;
    const QString cesta = soubor.cesta;
    const QByteArray z = QFile::encodeName(znackaU(cesta));
    QCOMPARE(::chmod(QFile::encodeName(cesta).constData(), 0640), 0);
    const mode_t umask = ::umask(077);
    const auto vratUmask = qScopeGuard([umask] { ::umask(umask); });

    QVERIFY(kdb::denik::oznac(cesta));
    struct stat st {};
    QCOMPARE(::lstat(z.constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0640));

    // Another user's mark, that nobody may write.
    QVERIFY(zapis(znackaU(cesta), "stara"));
    QCOMPARE(::chmod(z.constData(), 0444), 0);
    if (::geteuid() == 0)
        QCOMPARE(::chown(z.constData(), 4242, 4242), 0);
    struct stat stara {};
    QCOMPARE(::lstat(z.constData(), &stara), 0);

    QVERIFY(kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny));
    QCOMPARE(::lstat(z.constData(), &st), 0);
    QVERIFY(st.st_ino != stara.st_ino);
    QCOMPARE(st.st_mode & 0777, mode_t(0640));
    QCOMPARE(st.st_uid, ::geteuid());
    const kdb::denik::StavZnacky stav = kdb::denik::znacka(cesta);
    QCOMPARE(stav.druh, kdb::denik::Znacka::Poskozeny);
    QVERIFY(stav.zakazujeSoubor());
    // No temporary file is left in the folder.
    QCOMPARE(QDir(soubor.slozka->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"kalvem.mdb", "kalvem.mdb-kontrola"}));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A journal left beside a file no copy of the program has open, that another program's
// writer takes over while the opening waits for its lock, is that writer's: the opening
// does not check the file (a page of it is overwritten, so that a check would refuse it).
void TestZnacka::denikJineKopieBezKontroly()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    // A journal the engine does not replay (its first byte is 0), left by a crash.
    QVERIFY(zapis(denikU(cesta), QByteArray(512, '\0')));
    QVERIFY(havarie::poskodStranku(cesta, 4096, QFileInfo(cesta).size() / 4096));

    sqlite3* drzi = havarie::pripojHole(cesta, 4096);
    sqlite3* pise = havarie::pripojHole(cesta, 4096);
    const auto zavri = qScopeGuard([&] {
        sqlite3_close_v2(drzi);
        sqlite3_close_v2(pise);
    });
    QCOMPARE(sqlite3_exec(drzi, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // While the opening waits for that lock, the lock goes to a writer that rewrites the
    // journal and stays in its transaction.
    bool zacal = false;
    kdb::priCekaniNaZamek() = [&] {
        if (zacal)
            return;
        zacal = true;
        sqlite3_exec(drzi, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(pise, "BEGIN IMMEDIATE; UPDATE vypln SET x = randomblob(10) WHERE rowid = 1", nullptr, nullptr,
                     nullptr);
    };
    const auto bezCekani = qScopeGuard([] { kdb::priCekaniNaZamek() = nullptr; });

    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QVERIFY(zacal);
    QVERIFY(!sqlite3_get_autocommit(pise));
    QVERIFY(!QFileInfo::exists(znackaU(cesta)));
    QCOMPARE(sqlite3_exec(pise, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestZnacka::obnovaPriDeniku_data()
{
    QTest::addColumn<QString>("obnova");
    QTest::newRow("restored in place, its time kept (cp -p)") << "cp -p";
    QTest::newRow("restored in place (cp)") << "cp";
    QTest::newRow("restored as a new file (mv)") << "mv";
}

// A backup restored while the cut journal is still beside the file is refused for that
// journal, and opens (checked) once the journal is moved away; the file the journal was cut
// beside stays refused without it.
void TestZnacka::obnovaPriDeniku()
try {
    QFETCH(QString, obnova);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    const QString zaloha = slozka->filePath(QStringLiteral("zaloha.mdb"));
    QVERIFY(QFile::copy(cesta, zaloha));
    QVERIFY(havaruj(cesta, QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(DELKA)));
    QVERIFY(havarie::zkratDenik(cesta, 4096));
    const QByteArray poHavarii = obsah(cesta);
    QCOMPARE(odmitnuti(cesta), Soubor::NeprehratelnyDenik);

    if (obnova == QLatin1String("mv")) {
        const QString docasny = slozka->filePath(QStringLiteral("obnovena.mdb"));
        QVERIFY(QFile::copy(zaloha, docasny));
        QVERIFY(::rename(QFile::encodeName(docasny).constData(), QFile::encodeName(cesta).constData()) == 0);
    } else {
        QVERIFY(zapis(cesta, obsah(zaloha)));
        if (obnova == QLatin1String("cp -p")) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(zaloha).constData(), &st), 0);
            const struct timespec casy[2] = {st.st_atim, st.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(cesta).constData(), casy, 0), 0);
        }
    }
    for (int pokus = 0; pokus < 2; ++pokus)
        QCOMPARE(odmitnuti(cesta), Soubor::NeprehratelnyDenik);

    const QString presunuty = slozka->filePath(QStringLiteral("presunuty"));
    QVERIFY(QFile::rename(denikU(cesta), presunuty));
    {
        auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);
    }
    QVERIFY(!QFileInfo::exists(znackaU(cesta)));

    // The crash's own file put back without its journal: refused again, and for good.
    QVERIFY(zapis(cesta, poHavarii));
    QVERIFY(QFile::rename(presunuty, denikU(cesta)));
    QCOMPARE(odmitnuti(cesta), Soubor::NeprehratelnyDenik);
    QVERIFY(QFile::remove(denikU(cesta)));
    for (int pokus = 0; pokus < 2; ++pokus)
        QCOMPARE(odmitnuti(cesta), Soubor::NeprehratelnyDenik);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// The sentence that a refusal's message ends with when `co` (which `zajmeno` stands for)
// stands in the place of the mark of `cesta`; `denik`: the cut journal still lies beside the file,
// the only record of the refusal while that stands there.
QString cizostVeZnacce(const QString& cesta, const QString& co, const QString& zajmeno, bool denik)
{
    return QStringLiteral(" Na místě značky '%1' je %2: databáze zůstane odmítnuta, dokud %3 po obnovení databáze "
                          "neodstraníte.")
               .arg(QFileInfo(znackaU(cesta)).absoluteFilePath(), co, zajmeno) +
           (denik ? QStringLiteral(" Dokud tam je, program odmítnutí databáze nezaznamená a pozná je jen podle deníku "
                                   "'%1', který u ní zůstal po havárii: deník proto přesuňte jinam až po obnovení "
                                   "databáze.")
                        .arg(QFileInfo(denikU(cesta)).absoluteFilePath())
                  : QString());
}

// The refusal of the file at `cesta` for `co` (which `zajmeno` stands for) in its mark's place, with
// no sign of damage: the program cannot tell whether it refused the file before, says how to find
// out, and this user takes the thing away.
QString cizostBezPoskozeni(const QString& cesta, const QString& co, const QString& zajmeno)
{
    return QStringLiteral("Databázi '%1' nelze otevřít ! Na místě její značky '%2' je %3, a ne značka: program nic "
                          "takového nepoužije ani neodstraní. Dokud tam je, program nepozná, zda databázi dříve "
                          "neodmítl jako poškozenou: značku o tom by tam zapsat nemohl. Zjistěte, zda od databáze "
                          "někdo nepřesunul jinam deník '%4', který u ní zůstal po havárii: pokud ano, obnovte "
                          "databázi ze zálohy, pokud ne, zálohu nepotřebujete. Databázi lze otevřít, až %5 odtud "
                          "odstraníte.")
        .arg(cesta, QFileInfo(znackaU(cesta)).absoluteFilePath(), co, QFileInfo(denikU(cesta)).absoluteFilePath(),
             zajmeno);
}

QString textOdmitnuti(const QString& cesta)
{
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        return QString();
    } catch (const kdb::DbError& e) {
        return kdb::zpravy::text(e, cesta);
    }
}

// Puts `co` at `cesta`: a folder, a symbolic link to a file or to nothing, a FIFO, a socket,
// a device file, or a file nobody may read.
bool postav(const QString& co, const QString& cesta)
{
    if (co == QLatin1String("slozka"))
        return QDir().mkdir(cesta);
    if (co == QLatin1String("odkaz")) {
        const QString jinde = cesta + QStringLiteral(".jinde");
        return zapis(jinde, QByteArray()) && QFile::link(jinde, cesta);
    }
    if (co == QLatin1String("mrtvyOdkaz"))
        return QFile::link(cesta + QStringLiteral(".nikde"), cesta);
    if (co == QLatin1String("fifo"))
        return pomocnici::vytvorFifo(cesta);
    if (co == QLatin1String("socket"))
        return pomocnici::vytvorSocket(cesta);
    if (co == QLatin1String("zarizeni")) // as /dev/null
        return ::mknod(QFile::encodeName(cesta).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    return zapis(cesta, QByteArray("stara\n")) && QFile::setPermissions(cesta, QFile::Permissions());
}

// What stands at `cesta` as far as it can be told apart from whatever might take its place:
// its kind, its inode, and where a link leads.
QString otisk(const QString& cesta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(cesta).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1 %2 %3").arg(st.st_mode & S_IFMT).arg(st.st_ino).arg(QFile::symLinkTarget(cesta));
}

// Everything in `slozka`.
QStringList vSlozce(const QTemporaryDir& slozka)
{
    return QDir(slozka.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The things that may stand in a mark's place, what the user is told they are, and the word
// that stands for each.
void cizosti(bool vsechny)
{
    QTest::addColumn<QString>("co");
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("zajmeno");
    QTest::newRow("a folder") << "slozka" << "složka" << "ji";
    QTest::newRow("a symbolic link to a file") << "odkaz" << "symbolický odkaz" << "jej";
    QTest::newRow("a symbolic link to nothing") << "mrtvyOdkaz" << "symbolický odkaz" << "jej";
    QTest::newRow("a FIFO") << "fifo" << "pojmenovaná roura" << "ji";
    QTest::newRow("a socket") << "socket" << "soket" << "jej";
    if (!vsechny)
        return;
    QTest::newRow("a device file") << "zarizeni" << "soubor zařízení" << "jej";
    QTest::newRow("a file this user cannot read") << "necitelna" << "soubor, který nelze přečíst" << "jej";
}

} // namespace

void TestZnacka::cizostNaMisteZnacky_data()
{
    cizosti(true);
}

// Something that is no mark this user can read, in the mark's place, may stand where a
// refusal could not be written: the file is refused (its bytes untouched, neither read nor
// written by the engine), as is a write of a session opened before it appeared, and the
// message names the mark's path and what stands there. Nothing that writes or removes a mark
// touches it, but a file, which a refusal's mark replaces whole.
void TestZnacka::cizostNaMisteZnacky()
try {
    QFETCH(QString, co);
    QFETCH(QString, nazev);
    QFETCH(QString, zajmeno);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    auto relace = testprostredi::otevri(cesta);
    const QString znacka = znackaU(cesta);
    const bool postaveno = postav(co, znacka);
    if (!postaveno && co == QLatin1String("zarizeni"))
        QSKIP("no device file can be made here: it takes root, and a system that lets root make one");
    QVERIFY(postaveno);
    std::unique_ptr<pomocnici::BezPrekonaniPrav> bezPrav;
    const bool soubor = co == QLatin1String("necitelna");
    if (soubor)
        bezPrav = std::make_unique<pomocnici::BezPrekonaniPrav>();
    const QByteArray predtim = obsah(cesta);
    const QString stoji = otisk(znacka);

    for (int pokus = 0; pokus < 2; ++pokus) {
        QCOMPARE(odmitnuti(cesta), Soubor::Poskozeny);
        // A file of this user's own that its mode keeps it from reading may be no mark at all: this
        // user gives itself the right to read it, and nothing asks for a restore.
        QCOMPARE(textOdmitnuti(cesta),
                 soubor ? QStringLiteral("Databázi '%1' nelze otevřít ! Na místě její značky '%2' je soubor, který tento "
                                         "uživatel systému nemůže přečíst, a proto program nepozná, zda databázi dříve "
                                         "neodmítl. Soubor patří tomuto uživateli systému: dejte si nejdříve právo jej "
                                         "číst a databázi otevřete znovu, program soubor přečte a databázi podle něj "
                                         "zkontroluje.")
                              .arg(cesta, znacka)
                        : cizostBezPoskozeni(cesta, nazev, zajmeno));
    }
    QCOMPARE(int(relace->zakazZnackou()), int(Soubor::Poskozeny));
    try {
        relace->execute(QStringLiteral("UPDATE vypln SET x = zeroblob(1)"));
        QFAIL("a session wrote beside something that is no mark");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.soubor(), Soubor::Poskozeny);
    }
    relace.reset();
    QVERIFY(obsah(cesta) == predtim);

    QVERIFY(kdb::denik::oznac(cesta));
    QCOMPARE(otisk(znacka), stoji);
    kdb::denik::odznac(cesta);
    QCOMPARE(otisk(znacka), soubor ? QString() : stoji);
    if (soubor)
        QVERIFY(postav(co, znacka));
    QCOMPARE(kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny), soubor);
    if (soubor)
        QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Poskozeny);
    else
        QCOMPARE(otisk(znacka), stoji);
    QCOMPARE(vSlozce(*slozka).filter(QStringLiteral("kalvem-")), QStringList()); // no temporary left
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestZnacka::odmitnutiBezZnacky_data()
{
    cizosti(false);
}

// What stands in the mark's place keeps the refusal of a cut journal from being written: a
// session that meets the journal is refused saying so, naming the path and what stands there,
// which stays, and leaves no temporary file behind; every opening after it is refused too,
// also once the journal is moved away (what is left of the killed update would open otherwise).
void TestZnacka::odmitnutiBezZnacky()
try {
    QFETCH(QString, co);
    QFETCH(QString, nazev);
    QFETCH(QString, zajmeno);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    auto relace = testprostredi::otevri(cesta);
    QVERIFY(havaruj(cesta, QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(DELKA)));
    QVERIFY(havarie::zkratDenik(cesta, 4096));
    QVERIFY(postav(co, znackaU(cesta)));
    const QByteArray soubor = obsah(cesta);
    const QByteArray denik = obsah(denikU(cesta));
    const QString stoji = otisk(znackaU(cesta));
    const QStringList predtim = vSlozce(*slozka);

    std::optional<kdb::DbError> chyba;
    try {
        relace->count(QStringLiteral("SELECT count(*) FROM vypln"));
        QFAIL("a session read beside a journal cut short");
    } catch (const kdb::DbError& e) {
        chyba = e;
        QCOMPARE(e.soubor(), Soubor::NeprehratelnyDenik);
        QCOMPARE(kdb::zpravy::text(e, cesta),
                 QStringLiteral("Databáze '%1' je poškozená ! Deník '%2', který u ní zůstal po havárii, je neúplný a "
                                "rozepsané změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte "
                                "jinam (nesmí zůstat u obnovené databáze).")
                         .arg(cesta, denikU(cesta)) +
                     cizostVeZnacce(cesta, nazev, zajmeno, true));
    }
    relace.reset();
    QVERIFY(obsah(cesta) == soubor);
    QVERIFY(obsah(denikU(cesta)) == denik);
    QCOMPARE(otisk(znackaU(cesta)), stoji);
    QCOMPARE(vSlozce(*slozka), predtim);

    const auto poskozena = [&](bool denik) {
        return QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta) +
               cizostVeZnacce(cesta, nazev, zajmeno, denik);
    };
    // While the cut journal lies there, it is a sign of damage, and the only record of it; once it
    // is moved away, nothing tells whether the file was refused: it stays refused while what stands
    // in the mark's place hides that, and the refusal says how to find out.
    for (bool presunuty : {false, true}) {
        if (presunuty)
            QVERIFY(QFile::rename(denikU(cesta), slozka->filePath(QStringLiteral("presunuty"))));
        for (int pokus = 0; pokus < 2; ++pokus) {
            QCOMPARE(odmitnuti(cesta), Soubor::Poskozeny);
            QCOMPARE(textOdmitnuti(cesta), presunuty ? cizostBezPoskozeni(cesta, nazev, zajmeno) : poskozena(true));
        }
    }
    // The session's refusal (of the cut journal it met), told once the journal is gone, asks for
    // the restore alone.
    QVERIFY(chyba);
    QCOMPARE(kdb::zpravy::text(*chyba, cesta), poskozena(false));
    QVERIFY(obsah(cesta) == soubor);
    QCOMPARE(otisk(znackaU(cesta)), stoji);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A crash's journal that ends as the journal of a transaction of several files is as much a sign
// of damage as a cut one: beside a folder in the mark's place, the login asks for the restore and
// says that the journal is the only record of the refusal; once the journal is moved away, the
// program cannot tell, and says so.
void TestZnacka::superDenikBezZnacky()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    QVERIFY(havaruj(cesta, QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(DELKA)));
    // The first segment's records, then what the engine's writer adds last to such a journal: the
    // lock page's number, the super-journal's name, its length, its checksum and the magic.
    const QByteArray d = obsah(denikU(cesta));
    const qint64 konec = qFromBigEndian<quint32>(d.constData() + 20) +
                         qint64(qFromBigEndian<quint32>(d.constData() + 8)) * (4 + 4096 + 4);
    const QByteArray jmeno("kalvem.mdb-mj0A1B2C3D");
    QByteArray konecDeniku(4 + jmeno.size() + 8, '\0');
    qToBigEndian<quint32>(0x40000000 / 4096 + 1, konecDeniku.data());
    konecDeniku.replace(4, jmeno.size(), jmeno);
    qToBigEndian<quint32>(quint32(jmeno.size()), konecDeniku.data() + 4 + jmeno.size());
    quint32 soucet = 0;
    for (char c : jmeno)
        soucet += quint32(qint32(static_cast<signed char>(c)));
    qToBigEndian<quint32>(soucet, konecDeniku.data() + 8 + jmeno.size());
    QVERIFY(zapis(denikU(cesta), d.left(konec) + konecDeniku + d.left(8)));
    QCOMPARE(kdb::denik::precti(cesta), kdb::denik::Stav::SuperDenik);
    QVERIFY(QDir().mkdir(znackaU(cesta)));

    QCOMPARE(odmitnuti(cesta), Soubor::Poskozeny);
    QCOMPARE(textOdmitnuti(cesta), QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta) +
                                       cizostVeZnacce(cesta, QStringLiteral("složka"), QStringLiteral("ji"), true));
    QVERIFY(QFile::rename(denikU(cesta), slozka->filePath(QStringLiteral("presunuty"))));
    QCOMPARE(odmitnuti(cesta), Soubor::Poskozeny);
    QCOMPARE(textOdmitnuti(cesta), cizostBezPoskozeni(cesta, QStringLiteral("složka"), QStringLiteral("ji")));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestZnacka::nahrazeniBezZnacky_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<QString>("stary"); // what the command would replace
    QTest::addColumn<QString>("co");
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("zajmeno");
    const std::pair<const char*, const char*> stare[] = {
        {"havarie", "a file beside its crash's journal"}, {"soubor", "a file"}, {"nic", "no file"}};
    const std::tuple<const char*, const char*, const char*, const char*> veci[] = {
        {"slozka", "složka", "ji", "a folder"},
        {"odkaz", "symbolický odkaz", "jej", "a symbolic link to a file"},
        {"mrtvyOdkaz", "symbolický odkaz", "jej", "a symbolic link to nothing"},
        {"fifo", "pojmenovaná roura", "ji", "a FIFO"},
        {"socket", "soket", "jej", "a socket"},
    };
    for (Prikaz p : {Prikaz::Kopie, Prikaz::Vytvoreni}) {
        for (const auto& [stary, popis] : stare) {
            for (const auto& [co, nazev, zajmeno, vec] : veci) {
                // Over no file, one thing of each kind of special file is enough.
                if (qstrcmp(stary, "nic") == 0 && qstrcmp(co, "slozka") != 0 && qstrcmp(co, "fifo") != 0)
                    continue;
                QTest::newRow(QStringLiteral("%1 %2, %3 in its mark's place")
                                  .arg(QLatin1String(p == Prikaz::Kopie ? "copy onto" : "create onto"),
                                       QLatin1String(popis), QLatin1String(vec))
                                  .toLatin1()
                                  .constData())
                    << int(p) << stary << co << nazev << zajmeno;
            }
        }
    }
}

// A command that would make a file beside something that no mark may replace: the new file
// could never be marked, and would be refused at every opening. The command fails before it
// touches anything (the old file, its journal, what stands in the mark's place, the folder),
// and says what stands there.
void TestZnacka::nahrazeniBezZnacky()
try {
    QFETCH(int, prikaz);
    QFETCH(QString, stary);
    QFETCH(QString, co);
    QFETCH(QString, nazev);
    QFETCH(QString, zajmeno);
    auto slozka = testprostredi::novaSlozka();
    QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    if (stary != QLatin1String("nic"))
        cesta = souborSVyplni(*slozka);
    if (stary == QLatin1String("havarie"))
        QVERIFY(havaruj(cesta, QStringLiteral("UPDATE vypln SET x = zeroblob(%1)").arg(DELKA)));
    QVERIFY(postav(co, znackaU(cesta)));
    const QByteArray puvodni = obsah(cesta);
    const QByteArray denik = obsah(denikU(cesta));
    const QString stoji = otisk(znackaU(cesta));
    const QStringList predtim = vSlozce(*slozka);

    // An existing file is one the command cannot replace; a new name one it cannot create.
    const QString zprava = QStringLiteral("Soubor '%1' nelze %2: na místě jeho značky '%3' je %4, a proto by "
                                          "program novou databázi odmítl. Odstraňte %5 a akci opakujte.")
                               .arg(cesta, stary == QLatin1String("nic") ? QStringLiteral("vytvořit") : QStringLiteral("nahradit"),
                                    znackaU(cesta), nazev, zajmeno);
    if (Prikaz(prikaz) == Prikaz::Kopie) {
        QCOMPARE(zkopiruj(cesta), kopie::Vysledek::CiziZnacka);
        QCOMPARE(kdb::zpravy::ciziZnacka(cesta), zprava);
    } else {
        try {
            spust(Prikaz::Vytvoreni, cesta);
            QFAIL("the creation made a file that would be refused");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), Soubor::CiziZnacka);
            QCOMPARE(kdb::zpravy::text(e, cesta), zprava);
        }
    }
    QVERIFY(obsah(cesta) == puvodni);
    QVERIFY(obsah(denikU(cesta)) == denik);
    QCOMPARE(otisk(znackaU(cesta)), stoji);
    QCOMPARE(vSlozce(*slozka), predtim);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A mark beside a file whose mode cannot be read (it vanished meanwhile) is its owner's
// alone, whatever the umask lets through.
void TestZnacka::znackaZmizelehoSouboru()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("zmizela.mdb"));
    const mode_t umask = ::umask(0);
    const auto vratUmask = qScopeGuard([umask] { ::umask(umask); });
    for (bool odmitnuti : {false, true}) {
        QVERIFY(odmitnuti ? kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny) : kdb::denik::oznac(cesta));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(znackaU(cesta)).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        kdb::denik::odznac(cesta);
    }
}

// A copy onto a symbolic link that names another database replaces the link, not that
// database: its crash's journal stays beside it, it is not marked, and it rolls back as after
// any crash.
void TestZnacka::kopieNaOdkaz()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString jina = souborSVyplni(*slozka);
    QVERIFY(havaruj(jina, QStringLiteral("UPDATE vypln SET x = zeroblob(%1)").arg(DELKA)));
    const QByteArray soubor = obsah(jina);
    const QByteArray denik = obsah(denikU(jina));
    auto jinde = testprostredi::novaSlozka();
    const QString odkaz = jinde->filePath(QStringLiteral("odkaz.mdb"));
    QVERIFY(QFile::link(jina, odkaz));

    QVERIFY(spust(Prikaz::Kopie, odkaz));
    QCOMPARE(pomocnici::druhSouboru(odkaz), mode_t(S_IFREG));
    ocekavejNovy(Prikaz::Kopie, odkaz);
    QVERIFY(obsah(jina) == soubor);
    QVERIFY(obsah(denikU(jina)) == denik);
    QVERIFY(!QFileInfo::exists(znackaU(jina)));
    auto db = kdb::Database::open(jina, nastaveni::hesloDatabaze());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln WHERE x = zeroblob(%1)").arg(DELKA)), 0);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestZnacka::znackaOdstranenaBehemCteni_data()
{
    QTest::addColumn<bool>("odkaz");
    QTest::newRow("a mark written and removed by another copy") << false;
    QTest::newRow("a symbolic link put there and removed") << true;
}

// What another copy of the program removes from the mark's place while it is being looked at
// is gone: a mark is no mark then, neither for a look at it, nor for the look before a write,
// nor for an opening, which never take it for something that cannot be read; a link is a link
// or nothing.
void TestZnacka::znackaOdstranenaBehemCteni()
try {
    QFETCH(bool, odkaz);
    testprostredi::SouborDatabaze soubor;
    const QString cesta = soubor.cesta;
    const QByteArray znacka = QFile::encodeName(znackaU(cesta));
    const QByteArray jinde = QFile::encodeName(soubor.slozka->filePath(QStringLiteral("jinde")));
    std::atomic<bool> konec{false};
    std::thread jinaKopie([&] {
        while (!konec) {
            if (odkaz) {
                if (::symlink(jinde.constData(), znacka.constData()) == 0)
                    ::unlink(znacka.constData());
            } else {
                kdb::denik::oznac(cesta);
                kdb::denik::odznac(cesta);
            }
        }
    });
    const auto zastav = qScopeGuard([&] {
        konec = true;
        jinaKopie.join();
    });
    int spatne = 0, zakazanychZapisu = 0, odmitnutychOtevreni = 0;
    for (int i = 0; i < 100000; ++i) {
        const kdb::denik::StavZnacky z = kdb::denik::znacka(cesta);
        if (odkaz) {
            spatne += z.druh != kdb::denik::Znacka::Zadna && z.cizost != kdb::denik::Cizost::Odkaz;
        } else {
            spatne += z.druh == kdb::denik::Znacka::Necitelna;
            zakazanychZapisu += soubor.db->zakazZnackou() != Soubor::Zadny;
        }
    }
    for (int i = 0; !odkaz && i < 50; ++i)
        odmitnutychOtevreni += odmitnuti(cesta) != Soubor::Zadny;
    QCOMPARE((QList<int>{spatne, zakazanychZapisu, odmitnutychOtevreni}), (QList<int>{0, 0, 0}));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A failed check of a file opened through a symbolic link marks the file the link leads to:
// it stays refused however it is opened, and nothing is written beside the link.
void TestZnacka::kontrolaPresOdkaz()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka);
    QVERIFY(havarie::poskodStrom(cesta, 4096));
    QVERIFY(kdb::denik::oznac(cesta)); // to be checked
    auto jinde = testprostredi::novaSlozka();
    const QString odkaz = jinde->filePath(QStringLiteral("odkaz.mdb"));
    QVERIFY(QFile::link(cesta, odkaz));

    QCOMPARE(odmitnuti(odkaz), Soubor::Poskozeny);
    const kdb::denik::StavZnacky z = kdb::denik::znacka(cesta);
    QCOMPARE(z.druh, kdb::denik::Znacka::Poskozeny);
    QVERIFY(z.tentyzSoubor);
    QCOMPARE(vSlozce(*jinde), QStringList{QStringLiteral("odkaz.mdb")});
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestZnacka::znackaSkupinySouboru_data()
{
    QTest::addColumn<bool>("clenSkupiny"); // the writer may give a file the database's group
    QTest::newRow("written by a member of the file's group") << true;
    QTest::newRow("written by a user outside the file's group") << false;
}

// A file shared by a group (not the writer's own, in a folder without the set-group bit) gets
// marks of its group and mode, whatever the umask, so that every member can read them. A writer
// who cannot give that group still writes the mark.
void TestZnacka::znackaSkupinySouboru()
{
    QFETCH(bool, clenSkupiny);
    if (::geteuid() != 0)
        QSKIP("giving a file another group than one's own takes root");
    constexpr gid_t SKUPINA = 4242;
    QVERIFY(::getegid() != SKUPINA);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("sdilena.mdb"));
    QVERIFY(zapis(cesta, QByteArray("databaze")));
    const QByteArray c = QFile::encodeName(cesta);
    QCOMPARE(::chown(c.constData(), uid_t(-1), SKUPINA), 0);
    QCOMPARE(::chmod(c.constData(), 0660), 0);
    struct stat sl {};
    QCOMPARE(::stat(QFile::encodeName(slozka->path()).constData(), &sl), 0);
    QVERIFY(!(sl.st_mode & S_ISGID));
    const mode_t umask = ::umask(077);
    const auto vratUmask = qScopeGuard([umask] { ::umask(umask); });
    std::unique_ptr<pomocnici::BezPrekonaniPrav> bezChown;
    if (!clenSkupiny)
        bezChown = std::make_unique<pomocnici::BezPrekonaniPrav>(1u << CAP_CHOWN);

    for (bool odmitnuti : {false, true}) {
        QVERIFY(odmitnuti ? kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny) : kdb::denik::oznac(cesta));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(znackaU(cesta)).constData(), &st), 0);
        QCOMPARE(st.st_gid, clenSkupiny ? SKUPINA : ::getegid());
        QCOMPARE(st.st_mode & 0777, mode_t(0660));
        QCOMPARE(kdb::denik::znacka(cesta).druh, odmitnuti ? kdb::denik::Znacka::Poskozeny : kdb::denik::Znacka::Kontrola);
        kdb::denik::odznac(cesta);
    }
}

// A mark that is a file but fails to read (EIO of a disk that lost a block: here /proc's memory
// file of the test, a regular file whose read at offset 0 fails so, put in the mark's place by
// a bind mount) may be a refusal's: the file is refused as beside a file that cannot be read,
// and opens once the mark reads again.
void TestZnacka::chybaCteniZnacky()
try {
    testprostredi::SouborDatabaze soubor;
    soubor.db.reset();
    const QString cesta = soubor.cesta;
    const QByteArray znacka = QFile::encodeName(znackaU(cesta));
    QVERIFY(zapis(znackaU(cesta), QByteArray()));
    if (::mount("/proc/self/mem", znacka.constData(), nullptr, MS_BIND, nullptr) != 0)
        QSKIP(qPrintable(QStringLiteral("cannot put a file that fails to read in the mark's place (a bind mount "
                                        "takes root): %1").arg(QString::fromLocal8Bit(std::strerror(errno)))));
    auto odpoj = qScopeGuard([&] { ::umount2(znacka.constData(), MNT_DETACH); });
    {
        const int fd = ::open(znacka.constData(), O_RDONLY | O_CLOEXEC);
        char c;
        QVERIFY(fd >= 0);
        QCOMPARE(::read(fd, &c, 1), ssize_t(-1));
        QCOMPARE(errno, EIO);
        ::close(fd);
        QCOMPARE(pomocnici::druhSouboru(znackaU(cesta)), mode_t(S_IFREG));
    }

    const kdb::denik::StavZnacky z = kdb::denik::znacka(cesta);
    QCOMPARE(z.druh, kdb::denik::Znacka::Necitelna);
    QCOMPARE(z.cizost, kdb::denik::Cizost::NecitelnySoubor);
    QCOMPARE(odmitnuti(cesta), Soubor::Poskozeny);
    QCOMPARE(textOdmitnuti(cesta), QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta) +
                                       cizostVeZnacce(cesta, QStringLiteral("soubor, který nelze přečíst"),
                                                      QStringLiteral("jej"), false));
    odpoj.dismiss();
    QCOMPARE(::umount2(znacka.constData(), MNT_DETACH), 0);
    QCOMPARE(odmitnuti(cesta), Soubor::Zadny); // an empty mark asks for a check, which passes
    QVERIFY(!QFileInfo::exists(znackaU(cesta)));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A database whose name leaves no room for its mark's ("-kontrola" makes it longer than a file
// name may be, 247 bytes here, the longest with room for its journal): nothing stands in the mark's place, so the file opens and
// copies; a failed check refuses it once, saying that the mark cannot be written, and a copy
// restored in its place opens and copies again.
void TestZnacka::jmenoBezMistaProZnacku()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QString(243, QLatin1Char('d')) + QStringLiteral(".mdb"));
    QCOMPARE(QFile::encodeName(QFileInfo(cesta).fileName()).size(), 247);
    testprostredi::vytvorDatabazi(cesta);
    const auto zkopiruj = [&] {
        const QString cil = slozka->filePath(QStringLiteral("kopie.mdb"));
        QFile::remove(cil);
        return kopie::vytvorKopii(cesta, cil, nastaveni::hesloDatabaze());
    };

    QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);
    QVERIFY(!kdb::denik::jeOznacen(cesta));
    QCOMPARE(odmitnuti(cesta), Soubor::Zadny);
    QCOMPARE(zkopiruj(), kopie::Vysledek::Zkopirovano);

    // The last page no longer decrypts: only the copy's check of the whole file reads it.
    const qint64 stranek = QFileInfo(cesta).size() / 4096;
    QVERIFY(stranek > 1);
    QVERIFY(havarie::poskodStranku(cesta, 4096, stranek));
    QCOMPARE(odmitnuti(cesta), Soubor::Zadny);
    QCOMPARE(zkopiruj(), kopie::Vysledek::Poskozena);
    QCOMPARE(kdb::zpravy::poskozena(cesta),
             QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy. Značku '%2' nelze zapsat, a proto "
                            "program databázi při dalším otevření odmítnout nemusí: obnovte ji ze zálohy dříve, než ji "
                            "znovu otevřete.")
                 .arg(cesta, znackaU(cesta)));

    testprostredi::vytvorDatabazi(cesta); // restored
    QCOMPARE(odmitnuti(cesta), Soubor::Zadny);
    QCOMPARE(zkopiruj(), kopie::Vysledek::Zkopirovano);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// Run once, right before the next exchange of two names, by the stand-in of the system's rename.
std::function<void()> g_predVymenou;

int vymenaPoZasahu(int zSlozky, const char* z, int doSlozky, const char* na, unsigned priznaky)
{
    if (priznaky & RENAME_EXCHANGE) {
        if (const std::function<void()> f = std::exchange(g_predVymenou, {}))
            f();
    }
    return ::renameat2(zSlozky, z, doSlozky, na, priznaky);
}

} // namespace

void TestZnacka::znackaZmenenaPredVymenou_data()
{
    QTest::addColumn<bool>("slozka"); // a folder takes the mark's place; else another copy's mark
    QTest::newRow("another copy's refusal's mark") << false;
    QTest::newRow("a folder") << true;
}

// Another process changes the mark's place between the command's read of the mark that stood there
// and the exchange of names that keeps that mark aside: the command does not keep what it never
// read. Its refusal's mark does not stay; what took the place stands there as it was, under the
// mark's name, and nothing is left under a temporary name.
void TestZnacka::znackaZmenenaPredVymenou()
try {
    QFETCH(bool, slozka);
    testprostredi::SouborDatabaze soubor;
    const QString cesta = soubor.cesta;
    const QString znacka = znackaU(cesta);
    QVERIFY(kdb::denik::oznac(cesta));
    QVERIFY(zapis(soubor.slozka->filePath(QStringLiteral("jina")), "poskozeny 1 2 3 4 5\n"));
    kdb::denik::Volani& volani = kdb::denik::volani();
    const kdb::denik::Volani puvodni = volani;
    const auto vrat = qScopeGuard([&] {
        volani = puvodni;
        g_predVymenou = {};
    });
    volani.renameat2 = vymenaPoZasahu;
    QString stoji; // what took the mark's place
    g_predVymenou = [&] {
        if (slozka) {
            QFile::rename(znacka, soubor.slozka->filePath(QStringLiteral("presunuta")));
            QDir().mkdir(znacka);
        } else {
            // As another copy puts its mark: renamed onto the name, replacing what stood there.
            ::rename(QFile::encodeName(soubor.slozka->filePath(QStringLiteral("jina"))).constData(),
                     QFile::encodeName(znacka).constData());
        }
        stoji = otisk(znacka);
    };
    const std::unique_ptr<kdb::denik::VratnaZnacka> z =
        kdb::denik::VratnaZnacka::oznac(cesta, kdb::denik::Znacka::NeprehratelnyDenik);
    QVERIFY(!g_predVymenou); // the exchange was reached
    QVERIFY(!z);
    QCOMPARE(otisk(znacka), stoji);
    if (slozka) {
        QVERIFY(QFileInfo(znacka).isDir());
    } else {
        QCOMPARE(obsah(znacka), QByteArray("poskozeny 1 2 3 4 5\n"));
    }
    QCOMPARE(vSlozce(*soubor.slozka).filter(QStringLiteral("kalvem-")), QStringList());
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
