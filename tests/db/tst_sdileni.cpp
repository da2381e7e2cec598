#include "tst_sdileni.h"

#include "pomocnici.h"

#include "support/havarie.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/denik.h"
#include "db/hlidac.h"
#include "db/sqlite.h"
#include "db/zpravy.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <vector>

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Soubor = kdb::DbError::Soubor;

namespace {

constexpr int RADKU = 300;
constexpr int DELKA = 500;
constexpr gid_t SKUPINA = 4242;

struct Uzivatel {
    uid_t uid;
    std::vector<gid_t> skupiny; // besides the user's own group, of the same number
};
const Uzivatel PRVNI{4201, {SKUPINA}};
const Uzivatel DRUHY{4202, {SKUPINA}};
const Uzivatel MIMO_SKUPINU{4201, {}}; // the first user, outside the file's group

QByteArray b(const QString& cesta)
{
    return QFile::encodeName(cesta);
}

// Makes this process `u`, with the umask 007; false when it cannot.
bool stanSe(const Uzivatel& u)
{
    std::vector<gid_t> skupiny = u.skupiny;
    skupiny.push_back(gid_t(u.uid));
    if (::setgroups(skupiny.size(), skupiny.data()) != 0 || ::setgid(gid_t(u.uid)) != 0 || ::setuid(u.uid) != 0)
        return false;
    ::umask(007);
    return true;
}

// Runs `prace` in a child process as `u` and writes what it returns to `vystup`; 1 when the
// child could not become `u`.
[[noreturn]] void spustJako(const Uzivatel& u, int vystup, const std::function<QByteArray()>& prace)
{
    if (!stanSe(u))
        ::_exit(1);
    QByteArray vysledek;
    try {
        vysledek = prace();
    } catch (const kdb::DbError& e) {
        vysledek = "chyba " + e.text().toUtf8();
    }
    const bool zapsano = ::write(vystup, vysledek.constData(), size_t(vysledek.size())) == vysledek.size();
    ::_exit(zapsano ? 0 : 1);
}

// What `prace` returns, run by `u` in a process of its own; "" when it did not run.
QByteArray jako(const Uzivatel& u, const std::function<QByteArray()>& prace)
{
    int roura[2];
    if (::pipe(roura) != 0)
        return QByteArray();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(roura[0]);
        spustJako(u, roura[1], prace);
    }
    ::close(roura[1]);
    QByteArray vysledek;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(roura[0], buf, sizeof buf)) > 0)
        vysledek.append(buf, int(n));
    ::close(roura[0]);
    int stav = 0;
    if (pid < 0 || ::waitpid(pid, &stav, 0) != pid || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0)
        return QByteArray();
    return vysledek;
}

// `u`'s copy of the program is killed in the middle of an update of every row of "vypln" that
// it never commits: part of it is in the file, the pages as they were in the journal.
bool havarujJako(const Uzivatel& u, const QString& cesta, const QString& klic)
{
    return havarie::zabijPoZmene([&] {
        if (!stanSe(u))
            return false;
        // Open until the child is killed: its end would roll the change back.
        kdb::Database* db = kdb::Database::open(cesta, klic).release();
        // Changed pages reach the file before the commit.
        db->exec(QStringLiteral("PRAGMA cache_size = 10"));
        db->exec(QStringLiteral("BEGIN IMMEDIATE"));
        db->execute(QStringLiteral("UPDATE vypln SET x = zeroblob(%1)").arg(DELKA));
        return true;
    });
}

// An opening of the file: "otevrena <rows as they were> <rows>", or "odmitnuta <DbError::Soubor>
// <the refusal heard, as a session hears it> <message>".
QByteArray otevreni(const QString& cesta, const QString& klic)
{
    QByteArray slyseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString&, Soubor odmitnuti) { slyseno += QByteArray::number(int(odmitnuti)); };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });
    try {
        auto db = kdb::Database::open(cesta, klic);
        return "otevrena " +
               QByteArray::number(db->count(QStringLiteral("SELECT count(*) FROM vypln WHERE x <> zeroblob(%1)").arg(DELKA))) +
               ' ' + QByteArray::number(db->count(QStringLiteral("SELECT count(*) FROM vypln")));
    } catch (const kdb::DbError& e) {
        return "odmitnuta " + QByteArray::number(int(e.soubor())) + ' ' + slyseno + ' ' + kdb::zpravy::text(e, cesta).toUtf8();
    }
}

const QByteArray CELA = "otevrena " + QByteArray::number(RADKU) + ' ' + QByteArray::number(RADKU);

// "kalvem.mdb" in `slozka`, RADKU rows of DELKA random bytes in the table "vypln".
QString souborSVyplni(const QString& slozka)
{
    const QString cesta = QDir(slozka).filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    testprostredi::otevri(cesta)->exec(QStringLiteral("CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 "
                                                      "UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO vypln "
                                                      "SELECT randomblob(%2) FROM n")
                                           .arg(RADKU)
                                           .arg(DELKA));
    return cesta;
}

} // namespace

void TestSdileni::denikClenaSkupiny_data()
{
    QTest::addColumn<bool>("clenSkupiny"); // the user who crashes is a member of the file's group
    QTest::newRow("a member of the file's group crashes") << true;
    QTest::newRow("its owner, outside the file's group, crashes") << false;
}

// A file of a group in its folder (without the set-group bit), written with the umask 007.
// The journal of a member's crash has the file's group and mode, and another member replays
// it: every row as it was. Where the group cannot be given, the other member is refused,
// told that the journal cannot be read by this user and whoever can read it must open the
// file first, and both files stay as they are; the owner's opening replays it, and the
// refusal is gone with the journal.
void TestSdileni::denikClenaSkupiny()
{
    QFETCH(bool, clenSkupiny);
    if (::geteuid() != 0)
        QSKIP("working as other users takes root");
    const Uzivatel& havarujici = clenSkupiny ? PRVNI : MIMO_SKUPINU;
    const QString klic = nastaveni::hesloDatabaze();
    auto koren = testprostredi::novaSlozka();
    QCOMPARE(::chmod(b(koren->path()).constData(), 0711), 0);
    const QString slozka = koren->filePath(QStringLiteral("sdilena"));
    QVERIFY(QDir().mkdir(slozka));
    const QString cesta = souborSVyplni(slozka);
    for (const QString& s : {slozka, cesta})
        QCOMPARE(::chown(b(s).constData(), PRVNI.uid, SKUPINA), 0);
    QCOMPARE(::chmod(b(slozka).constData(), 0770), 0);
    QCOMPARE(::chmod(b(cesta).constData(), 0660), 0);
    if (jako(DRUHY, [&] { return QByteArray(::access(b(cesta).constData(), R_OK | W_OK) == 0 ? "1" : "0"); }) != "1")
        QSKIP("the temporary folder cannot be reached by other users here");

    QVERIFY(havarujJako(havarujici, cesta, klic));
    const QString denik = kdb::denik::cestaDeniku(cesta);
    struct stat st {};
    QCOMPARE(::lstat(b(denik).constData(), &st), 0);
    QCOMPARE(st.st_uid, PRVNI.uid);
    QCOMPARE(st.st_gid, clenSkupiny ? SKUPINA : gid_t(PRVNI.uid));
    QCOMPARE(st.st_mode & 07777, mode_t(0660));

    const auto druhy = [&] { return jako(DRUHY, [&] { return otevreni(cesta, klic); }); };
    if (clenSkupiny) {
        QCOMPARE(druhy(), CELA);
    } else {
        const QByteArray odmitnuti =
            "odmitnuta " + QByteArray::number(int(Soubor::NecitelnyDenik)) + ' ' +
            QByteArray::number(int(Soubor::NecitelnyDenik)) + ' ' +
            QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal po havárii, nemůže tento "
                           "uživatel systému přečíst, a proto podle něj nelze vrátit rozepsané změny. Databázi musí "
                           "nejdříve otevřít ten, kdo deník přečíst může (jeho vlastník).")
                .arg(cesta, denik)
                .toUtf8();
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray soubor = f.readAll();
        f.close();
        for (int pokus = 0; pokus < 2; ++pokus)
            QCOMPARE(druhy(), odmitnuti);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == soubor);
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(S_IFREG));
        QCOMPARE(jako(havarujici, [&] { return otevreni(cesta, klic); }), CELA);
        QCOMPARE(druhy(), CELA);
    }
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
}

// In a folder with the sticky bit, a crash's journal of another member: this user replays it
// but cannot remove it. The opening is refused saying so, at every attempt; the owner's
// opening replays it again and removes it, and every row is as it was for both.
void TestSdileni::neodstranitelnyDenik()
{
    if (::geteuid() != 0)
        QSKIP("working as other users takes root");
    const QString klic = nastaveni::hesloDatabaze();
    auto koren = testprostredi::novaSlozka();
    QCOMPARE(::chmod(b(koren->path()).constData(), 0711), 0);
    const QString slozka = koren->filePath(QStringLiteral("lepkava"));
    QVERIFY(QDir().mkdir(slozka));
    const QString cesta = souborSVyplni(slozka);
    QCOMPARE(::chown(b(cesta).constData(), PRVNI.uid, SKUPINA), 0);
    QCOMPARE(::chmod(b(cesta).constData(), 0660), 0);
    QCOMPARE(::chown(b(slozka).constData(), 4203, SKUPINA), 0);
    QCOMPARE(::chmod(b(slozka).constData(), 01770), 0);
    if (jako(DRUHY, [&] { return QByteArray(::access(b(cesta).constData(), R_OK | W_OK) == 0 ? "1" : "0"); }) != "1")
        QSKIP("the temporary folder cannot be reached by other users here");
    QVERIFY(havarujJako(PRVNI, cesta, klic));
    const QString denik = kdb::denik::cestaDeniku(cesta);

    const QByteArray odmitnuti =
        "odmitnuta " + QByteArray::number(int(Soubor::NeodstranitelnyDenik)) + ' ' +
        QByteArray::number(int(Soubor::NeodstranitelnyDenik)) + ' ' +
        QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal po havárii, nemůže tento "
                       "uživatel systému po vrácení rozepsaných změn odstranit. Databázi musí nejdříve otevřít "
                       "ten, kdo deník odstranit může (jeho vlastník).")
            .arg(cesta, denik)
            .toUtf8();
    for (int pokus = 0; pokus < 2; ++pokus)
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), odmitnuti);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(S_IFREG));
    QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    // The mark of the replay that could not end is this user's, and goes with this user's
    // next opening, whose check passes.
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
}

namespace {

// The engine's removal of a journal, failing as in a folder this user may not write.
int nesmazDenik(const char* cesta)
{
    if (QByteArray(cesta).endsWith("-journal")) {
        errno = EACCES;
        return -1;
    }
    return ::unlink(cesta);
}

} // namespace

// The journal of this user's own transaction that the engine cannot remove at the commit is
// no crash's journal replayed: the engine's own error, with no refusal noted or heard.
void TestSdileni::vlastniDenikNeodstranen()
try {
    testprostredi::SouborDatabaze soubor;
    sqlite3_vfs* zaklad = sqlite3_vfs_find("unix");
    QVERIFY(zaklad && zaklad->xSetSystemCall);
    QCOMPARE(zaklad->xSetSystemCall(zaklad, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(nesmazDenik)), SQLITE_OK);
    const auto vrat = qScopeGuard([zaklad] { zaklad->xSetSystemCall(zaklad, "unlink", nullptr); });
    QStringList slyseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString& c, Soubor) { slyseno << c; };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });
    try {
        soubor.db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
        QFAIL("the commit removed a journal that could not be removed");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.soubor(), Soubor::Zadny);
        QCOMPARE(e.kod() & 0xff, SQLITE_IOERR);
    }
    QCOMPARE(slyseno, QStringList());
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
