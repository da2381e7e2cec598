#include "tst_sdileni.h"

#include "napodobeni.h"
#include "pomocnici.h"
#include "zabiti.h"

#include "support/havarie.h"
#include "support/nemenny.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/hlidac.h"
#include "db/ochrana/kopie.h"
#include "db/sqlite.h"
#include "db/ochrana/vytvoreni.h"
#include "db/ochrana/docasny.h"
#include "db/ochrana/zpravy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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
const Uzivatel TRETI{4204, {SKUPINA}};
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

// The refusal of a journal beside `cesta` that this user can neither read nor write, whose owner is
// `vlastnik`, as a child reports it: its owner opens the file, or, `presunout`, moves the journal
// away (it holds nothing to replay).
QByteArray necitelny(const QString& cesta, uid_t vlastnik, bool presunout = false)
{
    const QByteArray kod = QByteArray::number(int(Soubor::NecitelnyDenik));
    const QString rada = presunout ? QStringLiteral(" Deník musí nejdříve přesunout jinam jeho vlastník%1.")
                                   : QStringLiteral(" Databázi musí nejdříve otevřít vlastník deníku%1.");
    return "odmitnuta " + kod + ' ' + kod + ' ' +
           (QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%1-journal', který u ní zůstal, nemůže tento uživatel "
                           "systému číst a zapisovat, a proto jej program nemůže použít ani podle něj vrátit rozepsané "
                           "změny.")
                .arg(cesta) +
            rada.arg(testprostredi::vlastnikDeniku(vlastnik)))
               .toUtf8();
}

} // namespace

void TestSdileni::denikClenaSkupiny_data()
{
    QTest::addColumn<bool>("clenSkupiny"); // the user who crashes is a member of the file's group
    QTest::addColumn<int>("mod");          // the journal's mode, as its owner then changed it; 0: as made
    QTest::addColumn<bool>("uriznuty");    // the journal was then cut in its records
    QTest::newRow("a member of the file's group crashes") << true << 0 << false;
    QTest::newRow("its owner, outside the file's group, crashes") << false << 0 << false;
    QTest::newRow("a member crashes, and leaves the group only reading") << true << 0640 << false;
    QTest::newRow("its owner, outside the group, crashes, and lets others read") << false << 0664 << false;
    QTest::newRow("a member crashes, its journal cut, the group only reading") << true << 0640 << true;
}

// A file of a group in its folder (without the set-group bit), written with the umask 007.
// The journal of a member's crash has the file's group and mode, and another member replays
// it: every row as it was. Where the other member cannot both read and write the journal (the
// group could not be given, or its owner changed its mode), the other member is refused, told
// that the journal cannot be read and written by this user and that its owner must open the file
// first; both files stay as they are, nothing is marked and no replay is counted. The owner's
// opening replays it, and the refusal is gone with the journal; where the journal was cut, the
// owner's opening refuses the file as damaged, telling the owner to restore it and move the journal
// away (an opening is asked for, not a move that would leave the file without its journal, unmarked).
void TestSdileni::denikClenaSkupiny()
{
    QFETCH(bool, clenSkupiny);
    QFETCH(int, mod);
    QFETCH(bool, uriznuty);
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
    if (mod != 0)
        QCOMPARE(::chmod(b(denik).constData(), mode_t(mod)), 0);
    if (uriznuty)
        QVERIFY(havarie::zkratDenik(cesta, 4096));

    const auto druhy = [&] {
        return jako(DRUHY, [&] {
            const QByteArray vysledek = otevreni(cesta, klic);
            return vysledek + " prehrano " + QByteArray::number(kdb::hlidac::prehrano(kdb::hlidac::cestaEnginu(cesta)));
        });
    };
    if (clenSkupiny && mod == 0) {
        QCOMPARE(druhy(), CELA + " prehrano 1");
    } else {
        const QByteArray odmitnuti = necitelny(cesta, PRVNI.uid) + " prehrano 0";
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray soubor = f.readAll();
        f.close();
        for (int pokus = 0; pokus < 2; ++pokus)
            QCOMPARE(druhy(), odmitnuti);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == soubor);
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(S_IFREG));
        QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
        if (uriznuty) {
            const QByteArray kod = QByteArray::number(int(Soubor::NeprehratelnyDenik));
            QCOMPARE(QString::fromUtf8(jako(havarujici, [&] { return otevreni(cesta, klic); })),
                     QStringLiteral("odmitnuta %1 %1 Databáze '%2' je poškozená ! Deník '%3', který u ní zůstal po "
                                    "havárii, je neúplný a rozepsané změny podle něj nelze vrátit. Obnovte databázi ze "
                                    "zálohy a deník přesuňte jinam (nesmí zůstat u obnovené databáze).")
                         .arg(QString::fromLatin1(kod), cesta, denik));
            return;
        }
        QCOMPARE(jako(havarujici, [&] { return otevreni(cesta, klic); }), CELA);
        QCOMPARE(druhy(), CELA + " prehrano 0");
    }
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
}

namespace {

// A folder of the group with the mode `modSlozky` (owned by a third user) in a new temporary
// folder, holding the file of the first member, 0660 of the group, at `cesta`; nullptr where
// other users cannot be worked as, or cannot reach it here.
std::unique_ptr<QTemporaryDir> sdilenaSlozka(mode_t modSlozky, QString& cesta)
{
    if (::geteuid() != 0)
        return nullptr;
    auto koren = testprostredi::novaSlozka();
    const QString slozka = koren->filePath(QStringLiteral("sdilena"));
    if (::chmod(b(koren->path()).constData(), 0711) != 0 || !QDir().mkdir(slozka))
        return nullptr;
    cesta = souborSVyplni(slozka);
    if (::chown(b(cesta).constData(), PRVNI.uid, SKUPINA) != 0 || ::chmod(b(cesta).constData(), 0660) != 0 ||
        ::chown(b(slozka).constData(), 4203, SKUPINA) != 0 || ::chmod(b(slozka).constData(), modSlozky) != 0)
        return nullptr;
    if (jako(DRUHY, [&] { return QByteArray(::access(b(cesta).constData(), R_OK | W_OK) == 0 ? "1" : "0"); }) != "1")
        return nullptr;
    return koren;
}

// Deletes every row of "vypln" and opens the file again: "<rows left>", or "chyba <message>".
QByteArray vymazVse(const QString& cesta, const QString& klic)
{
    auto db = kdb::Database::open(cesta, klic);
    db->execute(QStringLiteral("DELETE FROM vypln"));
    db.reset();
    return QByteArray::number(kdb::Database::open(cesta, klic)->count(QStringLiteral("SELECT count(*) FROM vypln")));
}

} // namespace

void TestSdileni::lepkavaSlozka_data()
{
    QTest::addColumn<bool>("horky"); // the crash left a journal to replay; else one of zeros, never synced
    QTest::newRow("a crash's journal to replay") << true;
    QTest::newRow("a journal of zeros, killed before its first sync") << false;
}

// In a folder with the sticky bit, a journal the first member left: another member, who cannot
// remove it, ends it by emptying it, after the replay or after a write that used it. No opening
// and no write of any member waits for the first member: every row is as it was before the
// crash, the deletion of another member is whole, and the empty journal is never replayed.
void TestSdileni::lepkavaSlozka()
{
    QFETCH(bool, horky);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(01770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString denik = kdb::denik::cestaDeniku(cesta);
    if (horky) {
        QVERIFY(havarujJako(PRVNI, cesta, klic));
    } else {
        QCOMPARE(jako(PRVNI, [&] {
                     QFile f(denik);
                     const bool ok = f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, '\0')) == 4096 &&
                                     f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::WriteGroup) &&
                                     ::fchown(f.handle(), uid_t(-1), SKUPINA) == 0;
                     return QByteArray(ok ? "1" : "0");
                 }),
                 QByteArray("1"));
    }
    struct stat st {};
    QCOMPARE(::lstat(b(denik).constData(), &st), 0);
    QVERIFY(st.st_size > 0);

    for (int pokus = 0; pokus < 2; ++pokus)
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(::lstat(b(denik).constData(), &st), 0);
    QCOMPARE(st.st_size, horky ? off_t(0) : off_t(4096));
    QCOMPARE(jako(DRUHY, [&] { return vymazVse(cesta, klic); }), QByteArray("0"));
    QCOMPARE(::lstat(b(denik).constData(), &st), 0);
    QCOMPARE(st.st_uid, PRVNI.uid);
    QCOMPARE(st.st_size, off_t(0));
    QCOMPARE(jako(PRVNI, [&] { return vymazVse(cesta, klic); }), QByteArray("0"));
    QCOMPARE(jako(DRUHY, [&] { return vymazVse(cesta, klic); }), QByteArray("0"));
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
}

namespace {

// The user `uid` as a message names it after "uživatel systému": 'name', or "číslo N".
QString uzivatelSystemu(uid_t uid)
{
    return testprostredi::vlastnikDeniku(uid).mid(QStringLiteral(" (uživatel systému ").size()).chopped(1);
}

QByteArray obsahSouboru(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
}

// The owner of the shared folder (sdilenaSlozka()), a member of its group.
const Uzivatel VLASTNIK_SLOZKY{4203, {SKUPINA}};

// The system's user "nobody", whose own group is its only one: a user that the system knows to be
// outside the group of the shared file.
std::optional<Uzivatel> nikdo()
{
    const passwd* pw = ::getpwnam("nobody");
    if (!pw || pw->pw_uid == 0)
        return std::nullopt;
    return Uzivatel{pw->pw_uid, {pw->pw_gid}};
}

// Everything in the folder `slozka` as far as a command could change it: each name, its kind, owner,
// group and mode, where a link leads, and a file's bytes.
QStringList stavSlozky(const QString& slozka)
{
    QStringList stav;
    const QDir d(slozka);
    for (const QString& jmeno : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name)) {
        const QString cesta = d.filePath(jmeno);
        struct stat st {};
        if (::lstat(b(cesta).constData(), &st) != 0)
            continue;
        QString radek = QStringLiteral("%1 %2 %3:%4 %5 %6")
                            .arg(jmeno)
                            .arg(st.st_mode & S_IFMT, 0, 8)
                            .arg(st.st_uid)
                            .arg(st.st_gid)
                            .arg(st.st_mode & 07777, 0, 8)
                            .arg(QFile::symLinkTarget(cesta));
        if (S_ISREG(st.st_mode))
            radek += QLatin1Char(' ') + QString::fromLatin1(obsahSouboru(cesta).toHex());
        stav << radek;
    }
    return stav;
}

// Puts `co` ("slozka", "plnaSlozka" and "prazdnaSlozka": a folder of mode 0755 holding a file or
// nothing, "skrytaSlozka", "zamcenaSlozka" and "soukromaSlozka": one of mode 0711, 0555 and 0700
// holding a file, "odkaz", "roura", "zamcenaRoura": a named pipe of mode 0440) at `cesta`; the link
// leads to nothing.
bool postavVec(const QString& co, const QString& cesta)
{
    if (co == QLatin1String("slozka"))
        return ::mkdir(b(cesta).constData(), 0770) == 0;
    if (co.endsWith(QLatin1String("Slozka"))) {
        QFile f(cesta + QStringLiteral("/soubor"));
        const mode_t mod = co == QLatin1String("skrytaSlozka")     ? 0711
                           : co == QLatin1String("zamcenaSlozka")  ? 0555
                           : co == QLatin1String("soukromaSlozka") ? 0700
                                                                   : 0755;
        return ::mkdir(b(cesta).constData(), 0700) == 0 &&
               (co == QLatin1String("prazdnaSlozka") || f.open(QIODevice::WriteOnly)) &&
               ::chmod(b(cesta).constData(), mod) == 0;
    }
    if (co == QLatin1String("roura") || co == QLatin1String("zamcenaRoura"))
        return ::mkfifo(b(cesta).constData(), co == QLatin1String("roura") ? 0660 : 0440) == 0;
    return ::symlink(b(cesta + QStringLiteral(".nikde")).constData(), b(cesta).constData()) == 0;
}

// Takes away what stands at `cesta`, as the one a refusal names does it: "1" where it is gone.
QByteArray odstranVec(const QString& cesta)
{
    const bool slozka = pomocnici::druhSouboru(cesta) == S_IFDIR;
    return QByteArray((slozka ? ::rmdir(b(cesta).constData()) : ::unlink(b(cesta).constData())) == 0 ? "1" : "0");
}

} // namespace

void TestSdileni::ciziVeSlozce_data()
{
    QTest::addColumn<QString>("co"); // "roura", "odkaz" (to a missing name), "slozka"
    QTest::addColumn<QString>("nazev"); // what the refusal says stands there
    QTest::addColumn<QString>("zajmeno");
    QTest::addColumn<bool>("wal");      // in the WAL file's place; else in the journal's
    QTest::addColumn<int>("modSlozky");
    QTest::newRow("a named pipe") << "roura" << QStringLiteral("pojmenovaná roura") << QStringLiteral("ji") << false << 01770;
    QTest::newRow("a link to a missing name") << "odkaz" << QStringLiteral("symbolický odkaz") << QStringLiteral("jej")
                                              << false << 01770;
    QTest::newRow("a folder") << "slozka" << QStringLiteral("složka") << QStringLiteral("ji") << false << 01770;
    QTest::newRow("a folder in the WAL file's place") << "slozka" << QStringLiteral("složka") << QStringLiteral("ji")
                                                      << true << 01770;
    QTest::newRow("a link in the WAL file's place") << "odkaz" << QStringLiteral("symbolický odkaz")
                                                    << QStringLiteral("jej") << true << 01770;
    // Its owner may not write in it, and may only rename it in the same folder; so may the second member
    // where the folder lets it take the name out.
    QTest::newRow("a folder of mode 0555 holding a file") << "zamcenaSlozka" << QStringLiteral("složka")
                                                          << QStringLiteral("ji") << false << 01770;
    QTest::newRow("a folder of mode 0555 holding a file, folder of the group")
        << "zamcenaSlozka" << QStringLiteral("složka") << QStringLiteral("ji") << false << 0770;
    QTest::newRow("a named pipe, folder of the group") << "roura" << QStringLiteral("pojmenovaná roura")
                                                       << QStringLiteral("ji") << false << 0770;
    // 0: the folder of the group, immutable.
    QTest::newRow("a named pipe, folder of the group immutable") << "roura" << QStringLiteral("pojmenovaná roura")
                                                                 << QStringLiteral("ji") << false << 0;
}

// Something that is no journal, put in the journal's or the WAL file's place by the first member:
// every member's opening, the first's too, is refused saying what stands there and naming the place
// and who takes it away: this user where the folder lets it (the first member, or anyone in a folder
// without the sticky bit), else its owner; the administrator, who lifts the folder's immutable
// attribute first, where nobody else can; a folder that the one named may not write is renamed in the
// same folder; nothing is marked, nothing in the folder is used, changed or removed. Once it is gone,
// taken away by the one named, the file opens whole.
void TestSdileni::ciziVeSlozce()
{
    QFETCH(QString, co);
    QFETCH(QString, nazev);
    QFETCH(QString, zajmeno);
    QFETCH(bool, wal);
    QFETCH(int, modSlozky);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(modSlozky ? mode_t(modSlozky) : 0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString slozka = QFileInfo(cesta).path();
    const QString misto = wal ? cesta + QStringLiteral("-wal") : kdb::denik::cestaDeniku(cesta);
    QCOMPARE(jako(PRVNI, [&] { return QByteArray(postavVec(co, misto) ? "1" : "0"); }), QByteArray("1"));
    Nemenny nemenny;
    if (modSlozky == 0 && !nemenny.nastav(slozka))
        QSKIP("the file system here has no immutable files, or this user cannot make one");
    const QStringList predtim = stavSlozky(slozka);

    const bool lepkava = modSlozky & S_ISVTX;
    const bool zamcena = co == QLatin1String("zamcenaSlozka");
    const auto odmitnuti = [&](const Uzivatel& u) {
        const QString zacatek =
            wal ? QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku zápisu napřed '%2', který tento "
                                 "program nepoužívá, je %3: program nic takového nepoužije ani neodstraní. ")
                : QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je %3, a ne deník: program "
                                 "nic takového nepoužije ani neodstraní. ");
        const bool sam = u.uid == PRVNI.uid || !lepkava;
        const QString rada =
            modSlozky == 0
                ? QStringLiteral("Databázi lze otevřít, až %1 odtud někdo odstraní, ale složka, ve které "
                                 "leží, má příznak, který nedovoluje v ní nic odstranit nikomu, ani "
                                 "správci systému: ten příznak musí nejdříve zrušit správce systému.")
                      .arg(zajmeno)
            : sam && zamcena ? QStringLiteral("Databázi lze otevřít, až %1 v téže složce přejmenujete: odstranit %1 ani "
                                              "přesunout do jiné složky tento uživatel systému nemůže.")
                                   .arg(zajmeno)
            : sam ? QStringLiteral("Databázi lze otevřít, až %1 odtud odstraníte.").arg(zajmeno)
            : zamcena ? QStringLiteral("Databázi lze otevřít, až %1 v téže složce přejmenuje uživatel systému %2, "
                                       "kterému patří. Ten %1 do jiné složky přesunout nemůže, protože do ní samotné "
                                       "nesmí zapisovat.")
                            .arg(zajmeno, uzivatelSystemu(PRVNI.uid))
                      : QStringLiteral("Databázi lze otevřít, až %1 odtud přesune jinam uživatel systému %2, "
                                       "kterému patří.")
                            .arg(zajmeno, uzivatelSystemu(PRVNI.uid));
        return "odmitnuta " + QByteArray::number(int(Soubor::CiziDenik)) + ' ' +
               QByteArray::number(int(Soubor::CiziDenik)) + ' ' + (zacatek.arg(cesta, misto, nazev) + rada).toUtf8();
    };
    for (const Uzivatel& u : {DRUHY, PRVNI, DRUHY})
        QCOMPARE(QString::fromUtf8(jako(u, [&] { return otevreni(cesta, klic); })), QString::fromUtf8(odmitnuti(u)));
    QCOMPARE(stavSlozky(slozka), predtim);

    QVERIFY(nemenny.zrus());
    if (zamcena)
        QCOMPARE(jako(lepkava ? PRVNI : DRUHY, [&] {
                     return QByteArray::number(
                         ::rename(b(misto).constData(), b(misto + QStringLiteral(".stranou")).constData()) == 0);
                 }),
                 QByteArray("1"));
    else
        QCOMPARE(jako(lepkava ? PRVNI : DRUHY, [&] { return odstranVec(misto); }), QByteArray("1"));
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
}

namespace {

// Deletes every row of "vypln": "vymazano <rows left>", or "odmitnuta <DbError::Soubor> <the
// refusal heard> <message>" where the opening or the write was refused.
QByteArray vymazani(const QString& cesta, const QString& klic)
{
    QByteArray slyseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString&, Soubor odmitnuti) { slyseno += QByteArray::number(int(odmitnuti)); };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });
    try {
        auto db = kdb::Database::open(cesta, klic);
        db->execute(QStringLiteral("DELETE FROM vypln"));
        return "vymazano " + QByteArray::number(db->count(QStringLiteral("SELECT count(*) FROM vypln")));
    } catch (const kdb::DbError& e) {
        return "odmitnuta " + QByteArray::number(int(e.soubor())) + ' ' + slyseno + ' ' + kdb::zpravy::text(e, cesta).toUtf8();
    }
}


} // namespace

void TestSdileni::zbytekBezZmen_data()
{
    QTest::addColumn<QString>("co");       // what the first member left in the journal's place
    QTest::addColumn<int>("mod");
    QTest::addColumn<bool>("skupiny");     // of the file's group; else of the member's own
    QTest::addColumn<bool>("lepkava");     // the folder has the sticky bit
    QTest::addColumn<QString>("vysledek"); // the other member's deletion: "vymazano", or the refusal
    QTest::newRow("empty, 0600") << "prazdny" << 0600 << false << false << "vymazano";
    QTest::newRow("empty, 0640 of the group") << "prazdny" << 0640 << true << false << "vymazano";
    QTest::newRow("8 KiB of zeros, 0640 of the group") << "nuly" << 0640 << true << false << "vymazano";
    QTest::newRow("empty, with another name") << "jmeno" << 0660 << true << false << "vymazano";
    QTest::newRow("8 KiB of zeros, 0600: unreadable, it may hold a rollback")
        << "nuly" << 0600 << false << false << "necitelny";
    QTest::newRow("empty, 0600, in a sticky folder") << "prazdny" << 0600 << false << true << "necitelny";
    QTest::newRow("8 KiB of zeros, 0640 of the group, in a sticky folder")
        << "nuly" << 0640 << true << true << "necitelny";
    QTest::newRow("empty, the other member's own, immutable") << "nemenny" << 0660 << true << false << "nemenny";
    QTest::newRow("empty, with another name, in a sticky folder") << "jmeno" << 0660 << true << true << "jmeno";
}

// A file that holds nothing to replay, left in the journal's place by the first member where the
// other cannot write it (its mode, or another name it has): the other member's opening reads the
// file, and the other member's write removes it and makes its journal anew where the folder lets
// it; nothing else the file's name leads to is touched. Where the folder does not (the sticky bit)
// or where nothing tells what the file holds (the other member cannot read it), the file stays,
// and the write, or the opening, is refused saying so and naming who ends it: the owner moves an
// empty file away, and opens the file where what it cannot read may hold a replay. The first
// member's own write always works.
void TestSdileni::zbytekBezZmen()
{
    QFETCH(QString, co);
    QFETCH(int, mod);
    QFETCH(bool, skupiny);
    QFETCH(bool, lepkava);
    QFETCH(QString, vysledek);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(lepkava ? 01770 : 0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString denik = kdb::denik::cestaDeniku(cesta);
    const QString jinde = QFileInfo(cesta).dir().filePath(QStringLiteral("jinde"));
    QCOMPARE(jako(PRVNI, [&] {
                 QFile f(denik);
                 bool ok = f.open(QIODevice::WriteOnly) &&
                           (co != QLatin1String("nuly") || f.write(QByteArray(8192, '\0')) == 8192) &&
                           ::fchmod(f.handle(), mode_t(mod)) == 0 &&
                           ::fchown(f.handle(), uid_t(-1), skupiny ? SKUPINA : gid_t(PRVNI.uid)) == 0;
                 f.close();
                 if (co == QLatin1String("jmeno"))
                     ok = ok && ::link(b(denik).constData(), b(jinde).constData()) == 0;
                 return QByteArray(ok ? "1" : "0");
             }),
             QByteArray("1"));
    struct stat pred {};
    QCOMPARE(::lstat(b(denik).constData(), &pred), 0);
    const bool presunout = co == QLatin1String("prazdny") || (co == QLatin1String("nuly") && (mod & 040));
    if (co == QLatin1String("nemenny")) {
        // The other member's own empty file, which nobody may write or remove, root neither, until
        // the system's administrator lifts the attribute.
        QCOMPARE(::chown(b(denik).constData(), DRUHY.uid, SKUPINA), 0);
        Nemenny nemenny;
        if (!nemenny.nastav(denik))
            QSKIP("the file system here has no immutable files, or this user cannot make one");
        const QByteArray kod = QByteArray::number(int(Soubor::NecitelnyDenik));
        QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return vymazani(cesta, klic); })),
                 QStringLiteral("odmitnuta %1 %1 Databázi '%2' nelze otevřít ! Deník '%2-journal', který u ní zůstal, "
                                "nemůže tento uživatel systému číst a zapisovat, a proto jej program nemůže použít ani "
                                "podle něj vrátit rozepsané změny. Deník má příznak, který nedovoluje jej změnit ani "
                                "odstranit nikomu, ani správci systému: ten příznak musí nejdříve zrušit správce "
                                "systému.")
                     .arg(QString::fromLatin1(kod), cesta));
        // The administrator lifts it: the member's own write then uses the file, and ends it.
        QVERIFY(nemenny.zrus());
        QCOMPARE(jako(DRUHY, [&] { return vymazani(cesta, klic); }), QByteArray("vymazano 0"));
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
        return;
    }

    QByteArray ocekavano = "vymazano 0";
    if (vysledek == QLatin1String("necitelny")) {
        // An empty file, or one the other member reads as never synced, holds nothing to replay: its
        // owner moves it away (an opening writes nothing).
        ocekavano = necitelny(cesta, PRVNI.uid, presunout);
    } else if (vysledek == QLatin1String("jmeno")) {
        const QByteArray kod = QByteArray::number(int(Soubor::CiziDenik));
        ocekavano = "odmitnuta " + kod + ' ' + kod + ' ' +
                    QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%1-journal' je soubor, který "
                                   "má ještě jiné jméno, a ne deník: program nic takového nepoužije ani neodstraní. "
                                   "Databázi lze otevřít, až jej odtud přesune jinam uživatel systému %2, kterému "
                                   "patří.")
                        .arg(cesta, uzivatelSystemu(PRVNI.uid))
                        .toUtf8();
        // Nothing in it to replay: the other member reads the file.
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    }
    QCOMPARE(jako(DRUHY, [&] { return vymazani(cesta, klic); }), ocekavano);
    struct stat po {};
    if (ocekavano == "vymazano 0") {
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    } else {
        QCOMPARE(::lstat(b(denik).constData(), &po), 0);
        QCOMPARE(po.st_ino, pred.st_ino);
        QCOMPARE(po.st_size, pred.st_size);
        QCOMPARE(po.st_mode, pred.st_mode);
        // As the refusal says: the owner moves an empty file away, and opens the file where the
        // file may hold a replay (its write, which ends the zeros).
        if (presunout)
            QCOMPARE(jako(PRVNI, [&] {
                         return QByteArray(::rename(b(denik).constData(), b(jinde).constData()) == 0 ? "1" : "0");
                     }),
                     QByteArray("1"));
        else
            QCOMPARE(jako(PRVNI, [&] { return vymazani(cesta, klic); }), QByteArray("vymazano 0"));
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
        QCOMPARE(jako(DRUHY, [&] { return vymazani(cesta, klic); }), QByteArray("vymazano 0"));
    }
    if (co == QLatin1String("jmeno")) {
        QCOMPARE(::lstat(b(jinde).constData(), &po), 0);
        QCOMPARE(po.st_ino, pred.st_ino);
        QCOMPARE(po.st_size, off_t(0));
    }
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
}

void TestSdileni::horkyDenikSDalsimJmenem_data()
{
    QTest::addColumn<bool>("lepkava");
    QTest::newRow("in a folder of the group") << false;
    QTest::newRow("in a sticky folder") << true;
}

// The first member's crash leaves a journal of the group, and the other member gives it a second
// name in a folder of its own. That journal is still the rollback: the other member's opening
// replays it (reading it, never writing it) and removes its name in the journal's place, every
// row as it was; the second name keeps the journal as it was. In a sticky folder the other member
// cannot remove the journal's name, nor empty a file with another name: the opening is refused
// after the replay, and the first member's opening ends it.
void TestSdileni::horkyDenikSDalsimJmenem()
{
    QFETCH(bool, lepkava);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(lepkava ? 01770 : 0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString domov = koren->filePath(QStringLiteral("domov"));
    QVERIFY(QDir().mkdir(domov));
    QCOMPARE(::chown(b(domov).constData(), DRUHY.uid, DRUHY.uid), 0);
    QCOMPARE(::chmod(b(domov).constData(), 0700), 0);
    QVERIFY(havarujJako(PRVNI, cesta, klic));
    const QString denik = kdb::denik::cestaDeniku(cesta);
    const QString kopie = QDir(domov).filePath(QStringLiteral("denik"));
    QCOMPARE(jako(DRUHY, [&] { return QByteArray(::link(b(denik).constData(), b(kopie).constData()) == 0 ? "1" : "0"); }),
             QByteArray("1"));
    QFile f(denik);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray obsahDeniku = f.readAll();
    f.close();
    QVERIFY(obsahDeniku.size() > 0);

    const auto druhy = [&] {
        return jako(DRUHY, [&] {
            const QByteArray vysledek = otevreni(cesta, klic);
            return vysledek + " prehrano " + QByteArray::number(kdb::hlidac::prehrano(kdb::hlidac::cestaEnginu(cesta)));
        });
    };
    if (lepkava) {
        const QByteArray kod = QByteArray::number(int(Soubor::NeodstranitelnyDenik));
        QCOMPARE(druhy(), "odmitnuta " + kod + ' ' + kod + ' ' +
                              QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal po havárii, "
                                             "nemůže tento uživatel systému po vrácení rozepsaných změn odstranit ani "
                                             "vyprázdnit. Databázi musí nejdříve otevřít ten, kdo deník odstranit může "
                                             "(jeho vlastník).")
                                  .arg(cesta, denik)
                                  .toUtf8() +
                              " prehrano 1");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == obsahDeniku);
        f.close();
        QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, klic); }), CELA);
        QCOMPARE(druhy(), CELA + " prehrano 0");
    } else {
        QCOMPARE(druhy(), CELA + " prehrano 1");
    }
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
    QFile k(kopie);
    QVERIFY(k.open(QIODevice::ReadOnly));
    QVERIFY(k.readAll() == obsahDeniku);
    QCOMPARE(jako(DRUHY, [&] { return vymazani(cesta, klic); }), QByteArray("vymazano 0"));
}

// The file itself has a second name in its journal's place, given by its owner in a sticky folder.
// The engine takes it for a journal, replays nothing from it (it has no journal's header), and
// another member cannot remove that name: the refusal says what stands there, and whose name it
// is to remove. The file's owner opens it, which removes the name; nothing is changed or lost.
void TestSdileni::databazeNaMisteDeniku()
{
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(01770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString denik = kdb::denik::cestaDeniku(cesta);
    QFile f(cesta);
    // The engine takes a journal whose first byte is 0 for none: the file's first byte (of its
    // random salt) is not.
    const auto prectiSoubor = [&] {
        const bool otevren = f.open(QIODevice::ReadOnly);
        const QByteArray obsah = otevren ? f.readAll() : QByteArray();
        f.close();
        return obsah;
    };
    for (int pokus = 0; pokus < 20 && prectiSoubor().startsWith('\0'); ++pokus) {
        QVERIFY(QFile::remove(cesta));
        QCOMPARE(souborSVyplni(QFileInfo(cesta).path()), cesta);
        QCOMPARE(::chown(b(cesta).constData(), PRVNI.uid, SKUPINA), 0);
        QCOMPARE(::chmod(b(cesta).constData(), 0660), 0);
    }
    const QByteArray soubor = prectiSoubor();
    QVERIFY(!soubor.isEmpty() && soubor.at(0) != 0);
    QCOMPARE(jako(PRVNI, [&] { return QByteArray(::link(b(cesta).constData(), b(denik).constData()) == 0 ? "1" : "0"); }),
             QByteArray("1"));

    const QByteArray kod = QByteArray::number(int(Soubor::NeodstranitelnyDenik));
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }),
             "odmitnuta " + kod + ' ' + kod + ' ' +
                 QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je sama databáze pod dalším "
                                "jménem, a to jméno tento uživatel systému nemůže odstranit. Databázi lze otevřít, až "
                                "jméno '%2' odstraní vlastník databáze%3.")
                     .arg(cesta, denik, testprostredi::vlastnikDeniku(PRVNI.uid))
                     .toUtf8());
    struct stat st {}, js {};
    QCOMPARE(::stat(b(cesta).constData(), &st), 0);
    QCOMPARE(::lstat(b(denik).constData(), &js), 0);
    QCOMPARE(js.st_ino, st.st_ino);
    QVERIFY(prectiSoubor() == soubor);

    QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
}

void TestSdileni::vedleDatabazeClena_data()
{
    QTest::addColumn<bool>("odkazy"); // links in both places; else bytes in the WAL file's place
    QTest::newRow("bytes in the WAL file's place, a link in the shared memory's") << false;
    QTest::newRow("links in both places") << true;
}

// The first member puts something in the place of the WAL file beside the file, and a link to a
// private file of the other member's in the shared-memory file's place (the engine would turn to
// WAL mode and write its index through it, or its log through a link in the WAL file's place).
// The other member's opening, and root's, is refused saying what stands there; the private files
// stay as they were, root's opening gives them to nobody, and once the WAL file's place is empty,
// the other member opens and writes.
void TestSdileni::vedleDatabazeClena()
{
    QFETCH(bool, odkazy);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString domov = koren->filePath(QStringLiteral("domov"));
    QVERIFY(QDir().mkdir(domov));
    const QString klicDruheho = QDir(domov).filePath(QStringLiteral("klic"));
    const QString zaloha = QDir(domov).filePath(QStringLiteral("zaloha"));
    const QByteArray soukrome = "ssh-ed25519 AAAA druhy\n";
    for (const QString& soubor : {klicDruheho, zaloha}) {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(soukrome), qint64(soukrome.size()));
        f.close();
        QCOMPARE(::chown(b(soubor).constData(), DRUHY.uid, DRUHY.uid), 0);
        QCOMPARE(::chmod(b(soubor).constData(), 0600), 0);
    }
    QCOMPARE(::chown(b(domov).constData(), DRUHY.uid, DRUHY.uid), 0);
    QCOMPARE(::chmod(b(domov).constData(), 0711), 0);
    const QString wal = cesta + QStringLiteral("-wal");
    QCOMPARE(jako(PRVNI, [&] {
                 bool ok = ::symlink(b(klicDruheho).constData(), b(cesta + QStringLiteral("-shm")).constData()) == 0;
                 if (odkazy) {
                     ok = ok && ::symlink(b(zaloha).constData(), b(wal).constData()) == 0;
                 } else {
                     QFile f(wal);
                     ok = ok && f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'x')) == 4096;
                 }
                 return QByteArray(ok ? "1" : "0");
             }),
             QByteArray("1"));

    const QByteArray kod = QByteArray::number(int(Soubor::CiziDenik));
    // A file of its own there is taken for another program's log, which is never to be removed.
    const QByteArray odmitnuti =
        "odmitnuta " + kod + ' ' + kod + ' ' +
        (odkazy ? QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku zápisu napřed '%2', který tento "
                                 "program nepoužívá, je symbolický odkaz: program nic takového nepoužije ani "
                                 "neodstraní. Databázi lze otevřít, až jej odtud odstraníte.")
                : QStringLiteral("Databázi '%1' nelze otevřít ! Deník zápisu napřed '%2', který tento program "
                                 "nepoužívá, u ní zanechal jiný program, a mohou v něm být změny uložené tím programem, "
                                 "které v databázi ještě nejsou. Databázi musí nejdříve otevřít program, který deník "
                                 "zanechal, a ukončit v ní režim deníku zápisu napřed. Deník neodstraňujte: změny v něm "
                                 "by se ztratily."))
            .arg(cesta, wal)
            .toUtf8();
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), odmitnuti);
    QCOMPARE(otevreni(cesta, klic), odmitnuti);
    for (const QString& soubor : {klicDruheho, zaloha}) {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), soukrome);
        struct stat st {};
        QCOMPARE(::stat(b(soubor).constData(), &st), 0);
        QCOMPARE(st.st_uid, DRUHY.uid);
        QCOMPARE(st.st_gid, gid_t(DRUHY.uid));
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));

    QCOMPARE(jako(PRVNI, [&] { return QByteArray(::unlink(b(wal).constData()) == 0 ? "1" : "0"); }), QByteArray("1"));
    QCOMPARE(jako(DRUHY, [&] { return vymazani(cesta, klic); }), QByteArray("vymazano 0"));
    QFile f(klicDruheho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), soukrome);
    QCOMPARE(pomocnici::druhSouboru(wal), mode_t(0));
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
// emptied instead: the commit stands, no refusal is noted or heard, and the empty journal is never
// replayed over it.
void TestSdileni::vlastniDenikNeodstranen()
try {
    testprostredi::SouborDatabaze soubor;
    sqlite3_vfs* zaklad = sqlite3_vfs_find("unix");
    QVERIFY(zaklad && zaklad->xSetSystemCall);
    QCOMPARE(zaklad->xSetSystemCall(zaklad, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(nesmazDenik)), SQLITE_OK);
    auto vrat = qScopeGuard([zaklad] { zaklad->xSetSystemCall(zaklad, "unlink", nullptr); });
    QStringList slyseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString& c, Soubor) { slyseno << c; };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });
    const QString pocet = QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Přilba'");
    const qint64 pred = soubor.db->count(pocet);
    soubor.db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
    const QString denik = kdb::denik::cestaDeniku(soubor.cesta);
    QCOMPARE(QFileInfo(denik).size(), qint64(0));
    QVERIFY(QFileInfo(denik).isFile());
    soubor.db.reset();
    vrat.dismiss();
    zaklad->xSetSystemCall(zaklad, "unlink", nullptr);
    QCOMPARE(testprostredi::otevri(soubor.cesta)->count(pocet), pred + 1);
    QCOMPARE(slyseno, QStringList());
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// Whether, at the moment the group and mode of a new journal are given, anything stands under the
// journal's name: written to this descriptor ("0" nothing, "1" something) before the process is
// killed there.
int g_hlaseniOkna = -1;
QByteArray g_jmenoDeniku;

int zabijVOkne(int, uid_t, gid_t)
{
    struct stat st {};
    const char* nalez = ::lstat(g_jmenoDeniku.constData(), &st) == 0 ? "1" : "0";
    if (::write(g_hlaseniOkna, nalez, 1) != 1)
        ::_exit(3);
    ::raise(SIGKILL);
    ::_exit(4);
}

} // namespace

// A member's copy, with the umask 077, killed between the creation of its journal and the calls
// that give it its group and mode: nothing stands under the journal's name then, nothing is left
// behind, and every other member writes as before.
void TestSdileni::zabitiPredPravyDeniku()
{
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QStringList predtim = QFileInfo(cesta).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    int roura[2];
    QCOMPARE(::pipe(roura), 0);
    g_jmenoDeniku = b(kdb::denik::cestaDeniku(cesta));
    g_hlaseniOkna = roura[1];
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(roura[0]);
        if (!stanSe(PRVNI))
            ::_exit(1);
        ::umask(077);
        try {
            auto db = kdb::Database::open(cesta, klic);
            kdb::denik::volani().fchown = zabijVOkne;
            db->execute(QStringLiteral("DELETE FROM vypln"));
        } catch (...) {
        }
        ::_exit(2);
    }
    ::close(roura[1]);
    char nalez = 'x';
    const bool precteno = ::read(roura[0], &nalez, 1) == 1;
    ::close(roura[0]);
    int stav = 0;
    QCOMPARE(::waitpid(pid, &stav, 0), pid);
    QVERIFY(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL);
    QVERIFY(precteno);
    QCOMPARE(nalez, '0');
    QCOMPARE(QFileInfo(cesta).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtim);
    QCOMPARE(jako(DRUHY, [&] { return vymazVse(cesta, klic); }), QByteArray("0"));
}

void TestSdileni::zabitiMeziJmeny_data()
{
    QTest::addColumn<int>("modSlozky");
    QTest::newRow("a group's folder") << 0770;
    QTest::newRow("a group's folder with the sticky bit") << 01770;
}

// On a file system without files that have no name and without renaming that replaces nothing, a
// member's copy is killed between linking its journal's temporary name to the journal's name and
// removing the temporary one: both are that member's. Another member, and then the first, each
// deletes every row, and nothing of the program's is left in the folder at the end.
void TestSdileni::zabitiMeziJmeny()
{
    QFETCH(int, modSlozky);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QStringList predtim = QFileInfo(cesta).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY(napodobeni::zabijPoSpojeni([&] {
        if (stanSe(PRVNI))
            kdb::Database::open(cesta, klic)->execute(QStringLiteral("DELETE FROM vypln"));
    }));
    struct stat st {};
    QCOMPARE(::lstat(b(kdb::denik::cestaDeniku(cesta)).constData(), &st), 0);
    QCOMPARE(st.st_nlink, nlink_t(2));

    for (const Uzivatel& u : {DRUHY, PRVNI}) {
        QCOMPARE(jako(u, [&] {
                     napodobeni::Napodobeni n(napodobeni::BEZ_PREJMENOVANI);
                     return vymazVse(cesta, klic);
                 }),
                 QByteArray("0"));
    }
    QCOMPARE(QFileInfo(cesta).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtim);
}

namespace {

// Runs `prace` as `u` in a child process killed as the program first gives a file its mode through
// its own calls (the journal's, as a write makes it), on the file system `svazek`, once `predKonci`
// has had that file's descriptor. The one name that the kill left in `slozka` (that was not among
// `predtim`), aged past any making; "" where the child did not die there or left no one name.
QString zabitJako(const Uzivatel& u, napodobeni::Svazek svazek, const std::function<void(int fd)>& predKonci,
                  const std::function<void()>& prace, const QDir& slozka, const QStringList& predtim)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!stanSe(u))
            ::_exit(1);
        try {
            napodobeni::Napodobeni n(svazek);
            n.predModem = [&](int fd) {
                predKonci(fd);
                ::raise(SIGKILL);
                return 0;
            };
            prace();
        } catch (...) {
        }
        ::_exit(2);
    }
    int stav = 0;
    if (::waitpid(pid, &stav, 0) != pid || !WIFSIGNALED(stav) || WTERMSIG(stav) != SIGKILL)
        return QString();
    QStringList nove = slozka.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& j : predtim)
        nove.removeOne(j);
    if (nove.size() != 1)
        return QString();
    const QByteArray cesta = b(slozka.filePath(nove.first()));
    const timespec kdy{std::time(nullptr) - kdb::STARI_OPUSTENEHO_S - 60, 0};
    const timespec casy[2] = {kdy, kdy};
    return ::utimensat(AT_FDCWD, cesta.constData(), casy, AT_SYMLINK_NOFOLLOW) == 0 ? nove.first() : QString();
}

} // namespace

void TestSdileni::opustenyDocasnyClena_data()
{
    QTest::addColumn<int>("modSlozky");
    QTest::addColumn<int>("mod");       // the mode the kill found the temporary name's file with
    QTest::addColumn<bool>("odstrani"); // the second member's opening removes it
    QTest::newRow("a group's folder") << 0770 << 0660 << true;
    QTest::newRow("a group's folder, the file's mode letting the group read alone") << 0770 << 0640 << true;
    QTest::newRow("a group's folder with the sticky bit") << 01770 << 0660 << false;
    QTest::newRow("killed before the mode was given") << 0770 << 0600 << false;
}

// The first member's copy is killed while its journal has a temporary name, and the name is
// older than any making. The second member's opening removes it where the folder lets it; where
// it does not (the sticky bit), or where the second member cannot open the file to tell whether a
// maker holds it (its mode not given yet), it stays, and the file opens whole without waiting.
// The first member's own opening then removes it.
void TestSdileni::opustenyDocasnyClena()
{
    QFETCH(int, modSlozky);
    QFETCH(int, mod);
    QFETCH(bool, odstrani);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QDir slozka = QFileInfo(cesta).dir();
    const QStringList predtim = slozka.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString jmeno = zabitJako(
        PRVNI, napodobeni::Svazek{true, false, 0, 0, 0}, [mod](int fd) { ::fchmod(fd, mode_t(mod)); },
        [&] { kdb::Database::open(cesta, klic)->execute(QStringLiteral("DELETE FROM vypln")); }, slozka, predtim);
    QVERIFY2(!jmeno.isEmpty(), "the write was not killed making its journal");
    const QByteArray docasny = b(slozka.filePath(jmeno));

    struct stat st {};
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(::lstat(docasny.constData(), &st) == 0, !odstrani);
    QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(slozka.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtim);
}

namespace {

// What a member's open session meets when another member puts a link in its journal's place
// between its opening (or, `vTransakci`, the read that begins its transaction) and its write:
// "<the write's refusal and what was heard> | <the rows once the link is gone>".
QByteArray zapisPresOdkaz(const QString& cesta, const QString& klic, bool vTransakci, int hotovo, int pokracuj)
{
    QByteArray slyseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString&, Soubor odmitnuti) { slyseno += QByteArray::number(int(odmitnuti)); };
    auto db = kdb::Database::open(cesta, klic);
    if (vTransakci) {
        db->exec(QStringLiteral("BEGIN"));
        db->count(QStringLiteral("SELECT count(*) FROM vypln"));
    }
    char c = 0;
    if (::write(hotovo, "1", 1) != 1 || ::read(pokracuj, &c, 1) != 1)
        return "no link";
    QByteArray vysledek;
    try {
        db->execute(QStringLiteral("DELETE FROM vypln"));
        vysledek = "vymazano";
    } catch (const kdb::DbError& e) {
        vysledek = QByteArray::number(int(e.soubor())) + ' ' + slyseno + ' ' + kdb::zpravy::text(e, cesta).toUtf8();
    }
    if (vTransakci)
        db->exec(QStringLiteral("ROLLBACK"));
    QFile::remove(kdb::denik::cestaDeniku(cesta));
    db->execute(QStringLiteral("DELETE FROM vypln"));
    return vysledek + " | " + QByteArray::number(db->count(QStringLiteral("SELECT count(*) FROM vypln")));
}

} // namespace

void TestSdileni::odkazBehemRelace_data()
{
    QTest::addColumn<bool>("existuje");   // the link leads to an existing file of the member's own
    QTest::addColumn<bool>("vTransakci"); // put there inside the write's transaction, after its read
    QTest::newRow("a link to the member's own file") << true << false;
    QTest::newRow("a link to a missing name in the member's own folder") << false << false;
    QTest::newRow("a link to the member's own file, inside the transaction") << true << true;
    QTest::newRow("a link to a missing name, inside the transaction") << false << true;
}

// Another member puts a symbolic link in the journal's place while a member's session is open
// (also in the middle of its transaction, where the write makes its journal), leading to a file
// of that member's, or to a name that member may create. The member's write is
// refused, saying what stands there: nothing is written, made or removed through the link, and
// the link stays. Once it is gone, the same session writes.
void TestSdileni::odkazBehemRelace()
{
    QFETCH(bool, existuje);
    QFETCH(bool, vTransakci);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString domov = koren->filePath(QStringLiteral("domov"));
    QVERIFY(QDir().mkdir(domov));
    QCOMPARE(::chown(b(domov).constData(), DRUHY.uid, DRUHY.uid), 0);
    QCOMPARE(::chmod(b(domov).constData(), 0711), 0);
    const QString cil = QDir(domov).filePath(QStringLiteral("klic"));
    const QByteArray obsahCile = "ssh-ed25519 AAAA member\n";
    if (existuje) {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(obsahCile), qint64(obsahCile.size()));
        f.close();
        QCOMPARE(::chown(b(cil).constData(), DRUHY.uid, DRUHY.uid), 0);
        QCOMPARE(::chmod(b(cil).constData(), 0600), 0);
    }
    const QString denik = kdb::denik::cestaDeniku(cesta);

    int hotovo[2], pokracuj[2];
    QCOMPARE(::pipe(hotovo), 0);
    QCOMPARE(::pipe(pokracuj), 0);
    int vysledek[2];
    QCOMPARE(::pipe(vysledek), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(hotovo[0]);
        ::close(pokracuj[1]);
        ::close(vysledek[0]);
        spustJako(DRUHY, vysledek[1], [&] { return zapisPresOdkaz(cesta, klic, vTransakci, hotovo[1], pokracuj[0]); });
    }
    ::close(hotovo[1]);
    ::close(pokracuj[0]);
    ::close(vysledek[1]);
    char c = 0;
    QCOMPARE(::read(hotovo[0], &c, 1), ssize_t(1));
    QCOMPARE(jako(PRVNI, [&] { return QByteArray(::symlink(b(cil).constData(), b(denik).constData()) == 0 ? "1" : "0"); }),
             QByteArray("1"));
    QCOMPARE(::write(pokracuj[1], "1", 1), ssize_t(1));
    QByteArray odpoved;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(vysledek[0], buf, sizeof buf)) > 0)
        odpoved.append(buf, int(n));
    for (int fd : {hotovo[0], pokracuj[1], vysledek[0]})
        ::close(fd);
    int stav = 0;
    QCOMPARE(::waitpid(pid, &stav, 0), pid);
    QVERIFY(WIFEXITED(stav) && WEXITSTATUS(stav) == 0);

    const QByteArray ocekavano =
        QByteArray::number(int(Soubor::CiziDenik)) + ' ' + QByteArray::number(int(Soubor::CiziDenik)) + ' ' +
        QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je symbolický odkaz, a ne deník: "
                       "program nic takového nepoužije ani neodstraní. Databázi lze otevřít, až jej odtud "
                       "odstraníte.")
            .arg(cesta, denik)
            .toUtf8() +
        " | 0";
    QCOMPARE(odpoved, ocekavano);
    if (existuje) {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), obsahCile);
    } else {
        QCOMPARE(pomocnici::druhSouboru(cil), mode_t(0));
    }
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
}

// Run by root, the program makes a member's file's journal that member's, of the file's group and
// mode, as the engine makes its own: the member can replay or end it.
void TestSdileni::denikRootaClenovi()
try {
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    auto db = kdb::Database::open(cesta, klic);
    db->exec(QStringLiteral("BEGIN IMMEDIATE"));
    db->execute(QStringLiteral("DELETE FROM vypln"));
    struct stat st {};
    QCOMPARE(::lstat(b(kdb::denik::cestaDeniku(cesta)).constData(), &st), 0);
    db->exec(QStringLiteral("ROLLBACK"));
    QCOMPARE(st.st_uid, PRVNI.uid);
    QCOMPARE(st.st_gid, SKUPINA);
    QCOMPARE(st.st_mode & 07777, mode_t(0660));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

enum class Kdo { Root, Clen, MimoSkupinu };

Uzivatel uzivatel(Kdo kdo)
{
    return kdo == Kdo::Clen ? DRUHY : kdo == Kdo::MimoSkupinu ? MIMO_SKUPINU : Uzivatel{0, {}};
}

} // namespace

void TestSdileni::nahrazeniSouboruClena_data()
{
    QTest::addColumn<int>("kdo");       // Kdo: who replaces the first member's file
    QTest::addColumn<bool>("kopie");    // a copy; else a creation
    QTest::addColumn<int>("modSlozky");
    QTest::addColumn<int>("modCile");   // the mode of the file replaced
    QTest::addColumn<bool>("denik");    // an empty journal of the first member's lies beside it
    QTest::addColumn<bool>("nahrazen");
    QTest::newRow("another member's copy") << int(Kdo::Clen) << true << 0770 << 0660 << false << true;
    QTest::newRow("another member's copy onto a file others may read")
        << int(Kdo::Clen) << true << 0770 << 0664 << false << true;
    QTest::newRow("another member's creation") << int(Kdo::Clen) << false << 0770 << 0660 << false << true;
    QTest::newRow("root's copy") << int(Kdo::Root) << true << 0770 << 0660 << false << true;
    QTest::newRow("root's copy in a folder with the sticky bit") << int(Kdo::Root) << true << 01770 << 0660 << false << true;
    QTest::newRow("another member's copy beside an emptied journal in a folder with the sticky bit")
        << int(Kdo::Clen) << true << 01770 << 0660 << true << true;
    QTest::newRow("the owner's copy from outside the file's group")
        << int(Kdo::MimoSkupinu) << true << 0777 << 0660 << false << false;
}

// A file that replaces a member's file in a group's folder takes its group and mode (run by root,
// its owner too): every member who used the old file uses the new one. Who cannot give the group
// (a user outside it) is refused, and nothing changes. An empty journal that the first member
// left beside the other's file, which the other may not remove, is left as it is, and nothing is
// marked.
void TestSdileni::nahrazeniSouboruClena()
try {
    QFETCH(int, kdo);
    QFETCH(bool, kopie);
    QFETCH(int, modSlozky);
    QFETCH(int, modCile);
    QFETCH(bool, denik);
    QFETCH(bool, nahrazen);
    const QString klic = nastaveni::hesloDatabaze();
    const QString heslo = kdb::hesloNovehoSpravce();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const Uzivatel u = uzivatel(Kdo(kdo));
    QCOMPARE(::chmod(b(cesta).constData(), mode_t(modCile)), 0);
    // In a folder with the sticky bit only the owner replaces a file.
    if (denik)
        QCOMPARE(::chown(b(cesta).constData(), DRUHY.uid, SKUPINA), 0);
    // The copier's own file, private to it.
    const QString zdroj = QFileInfo(cesta).dir().filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    testprostredi::otevri(zdroj)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
    QVERIFY(::chown(b(zdroj).constData(), u.uid, gid_t(u.uid)) == 0 && ::chmod(b(zdroj).constData(), 0600) == 0);
    const QString denikCesty = kdb::denik::cestaDeniku(cesta);
    if (denik) {
        QCOMPARE(jako(PRVNI, [&] {
                     QFile f(denikCesty);
                     return QByteArray(f.open(QIODevice::WriteOnly) && ::fchown(f.handle(), uid_t(-1), SKUPINA) == 0 &&
                                               ::fchmod(f.handle(), 0660) == 0
                                           ? "1"
                                           : "0");
                 }),
                 QByteArray("1"));
    }
    struct stat pred {};
    QCOMPARE(::stat(b(cesta).constData(), &pred), 0);
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray predtim = f.readAll();
    f.close();
    const QStringList predtimSoubory = QDir(QFileInfo(cesta).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    const auto prace = [&] {
        try {
            if (!kopie) {
                kdb::vytvorDatabazi(cesta, klic, heslo);
                return QByteArray("nahrazen");
            }
            const kopie::Vysledek v = kopie::vytvorKopii(zdroj, cesta, klic);
            return v == kopie::Vysledek::Zkopirovano ? QByteArray("nahrazen") : "vysledek " + QByteArray::number(int(v));
        } catch (const kdb::DbError& e) {
            return "odmitnuta " + QByteArray::number(int(e.soubor()));
        }
    };
    const QByteArray vysledek = Kdo(kdo) == Kdo::Root ? prace() : jako(u, prace);

    struct stat po {};
    QCOMPARE(::stat(b(cesta).constData(), &po), 0);
    struct stat ds {};
    QCOMPARE(::lstat(b(denikCesty).constData(), &ds) == 0, denik);
    if (denik) {
        QCOMPARE(ds.st_uid, PRVNI.uid);
        QCOMPARE(ds.st_size, off_t(0));
    }
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
    QCOMPARE(QDir(QFileInfo(cesta).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             predtimSoubory);
    if (!nahrazen) {
        QCOMPARE(vysledek, "vysledek " + QByteArray::number(int(kopie::Vysledek::SkupinaCile)));
        const struct group* g = ::getgrgid(SKUPINA);
        QCOMPARE(kdb::zpravy::text(kdb::DbError(SQLITE_CANTOPEN, QString(), Soubor::SkupinaCile), cesta),
                 QStringLiteral("Soubor '%1' nelze nahradit: patří skupině '%2', kterou mu tento uživatel systému dát "
                                "nemůže, a její členové by k nové databázi ztratili přístup.")
                     .arg(cesta, g ? QString::fromLocal8Bit(g->gr_name) : QString::number(SKUPINA)));
        QCOMPARE(po.st_ino, pred.st_ino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == predtim);
        f.close();
        QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, klic); }), CELA);
    } else {
        QCOMPARE(vysledek, QByteArray("nahrazen"));
        QCOMPARE(po.st_uid, Kdo(kdo) == Kdo::Root ? pred.st_uid : u.uid);
        QCOMPARE(po.st_gid, SKUPINA);
        QCOMPARE(po.st_mode & 07777, mode_t(modCile));
        // The first member uses the new file.
        QCOMPARE(jako(PRVNI, [&] {
                     auto db = kdb::Database::open(cesta, klic);
                     const int pocet = db->count(QStringLiteral("SELECT count(*) FROM oop"));
                     db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Rukavice')"));
                     return QByteArray::number(pocet);
                 }),
                 QByteArray(kopie ? "1" : "0"));
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {


// How many marks the process has begun to write (a mark is made under a temporary name and given
// its rights before it takes the mark's name).
int g_znacek = 0;

int fchownPocitajiciZnacky(int fd, uid_t vlastnik, gid_t skupina)
{
    char cesta[64];
    std::snprintf(cesta, sizeof cesta, "/proc/self/fd/%d", fd);
    char cil[4096];
    const ssize_t n = ::readlink(cesta, cil, sizeof cil - 1);
    if (n > 0 && QByteArray(cil, int(n)).contains(kdb::denik::PRIPONA_ZNACKY))
        ++g_znacek;
    return ::fchown(fd, vlastnik, skupina);
}

// A copy (from a new file of `u`'s with one row in "oop") or a creation onto `cil`, run by `u`:
// "nahrazen", or "odmitnuta <DbError::Soubor> <message>", each followed by " znacek <marks begun>".
// `zdroj`: where the copy's source is made; a file that is no database where `necitelnyZdroj`,
// so that a copy that reads its source before it refuses the target fails for the source.
QByteArray nahrazeni(const Uzivatel& u, bool kopie, const QString& zdroj, bool necitelnyZdroj, const QString& cil)
{
    const QString klic = nastaveni::hesloDatabaze();
    if (kopie) {
        if (necitelnyZdroj) {
            QFile f(zdroj);
            if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(8192, 'x')) != 8192)
                return QByteArray();
        } else {
            testprostredi::vytvorDatabazi(zdroj);
            testprostredi::otevri(zdroj)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Přilba')"));
        }
        if (::chown(b(zdroj).constData(), u.uid, gid_t(u.uid)) != 0 || ::chmod(b(zdroj).constData(), 0600) != 0)
            return QByteArray();
    }
    return jako(u, [&] {
        kdb::denik::volani().fchown = fchownPocitajiciZnacky;
        QByteArray vysledek = "nahrazen";
        try {
            if (kopie) {
                std::optional<kdb::DbError> chyba;
                switch (const kopie::Vysledek v = kopie::vytvorKopii(zdroj, cil, klic, &chyba)) {
                case kopie::Vysledek::Zkopirovano:
                    break;
                case kopie::Vysledek::DenikCile:
                case kopie::Vysledek::VlastnikCile:
                case kopie::Vysledek::SlozkaCile:
                case kopie::Vysledek::SkupinaCile:
                case kopie::Vysledek::CiziZnacka:
                case kopie::Vysledek::CiziVedleCile: {
                    const Soubor s = v == kopie::Vysledek::DenikCile     ? Soubor::DenikCile
                                     : v == kopie::Vysledek::CiziVedleCile ? Soubor::CiziVedleCile
                                     : v == kopie::Vysledek::VlastnikCile ? Soubor::VlastnikCile
                                     : v == kopie::Vysledek::SlozkaCile   ? Soubor::SlozkaCile
                                     : v == kopie::Vysledek::SkupinaCile  ? Soubor::SkupinaCile
                                                                          : Soubor::CiziZnacka;
                    vysledek = "odmitnuta " + QByteArray::number(int(s)) + ' ' +
                               kdb::zpravy::text(kdb::DbError(SQLITE_CANTOPEN, QString(), s), cil).toUtf8();
                    break;
                }
                case kopie::Vysledek::Nezapsana:
                    vysledek = "vysledek " + QByteArray::number(int(v)) + ' ' + kdb::zpravy::nezapsany(cil, *chyba).toUtf8();
                    break;
                default:
                    vysledek = "vysledek " + QByteArray::number(int(v));
                }
            } else {
                kdb::vytvorDatabazi(cil, klic, kdb::hesloNovehoSpravce());
            }
        } catch (const kdb::DbError& e) {
            vysledek = "odmitnuta " + QByteArray::number(int(e.soubor())) + ' ' + kdb::zpravy::text(e, cil).toUtf8();
        }
        return vysledek + " znacek " + QByteArray::number(g_znacek);
    });
}

QStringList obsahSlozky(const QString& slozka)
{
    return QDir(slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What `u` finds in the file that replaced another: "<rows of oop> <rows after one more>".
QByteArray pouzitiNoveho(const Uzivatel& u, const QString& cesta)
{
    return jako(u, [&] {
        auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        const int pocet = db->count(QStringLiteral("SELECT count(*) FROM oop"));
        db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), QStringLiteral("Rukavice %1").arg(u.uid));
        return QByteArray::number(pocet) + ' ' + QByteArray::number(db->count(QStringLiteral("SELECT count(*) FROM oop")));
    });
}

} // namespace

void TestSdileni::zbytekUCile_data()
{
    QTest::addColumn<bool>("kopie");       // a copy; else a creation
    QTest::addColumn<bool>("cil");         // the target is the other member's file; else a new name
    QTest::addColumn<QString>("co");       // what the first member left in the journal's place: "prazdny",
                                           // "nuly" (8 KiB of zeros), "horky" (a crash's journal), "uriznuty"
                                           // (one cut in its records)
    QTest::addColumn<int>("modSlozky");
    QTest::addColumn<int>("modCile");      // the target's mode, given after the crash
    QTest::addColumn<int>("modDeniku");    // the journal's mode, given after the crash; 0: as left
    QTest::addColumn<QString>("proc");     // why it stays: "necitelny", "havarie", "uriznuty"; "": replaced
    QTest::addColumn<QString>("rada");     // who ends it: "presunPrvni" (the first member moves it away),
                                           // "otevritPrvni" (the first member opens the file), "otevritTento"
                                           // (the other member does), "pravaPrvni" (the first member lets the
                                           // other read and write it, who opens the file), "otevritRoot" and
                                           // "presunRoot" (root, the journal's owner), "priznak" (the
                                           // administrator lifts the immutable attribute, and the other member
                                           // then opens the file)
    QTest::addColumn<bool>("vyresi");      // the advice is followed, and the command then works
    QTest::newRow("copy beside an empty unreadable leftover, sticky folder")
        << true << true << "prazdny" << 01770 << 0660 << 0 << "necitelny" << "presunPrvni" << true;
    QTest::newRow("creation beside an empty unreadable leftover, sticky folder")
        << false << true << "prazdny" << 01770 << 0660 << 0 << "necitelny" << "presunPrvni" << true;
    QTest::newRow("copy beside an empty leftover onto a file the group may only read, sticky folder")
        << true << true << "prazdny" << 01770 << 0640 << 0 << "necitelny" << "presunPrvni" << true;
    // An opening writes nothing, so zeros that a kill before the first sync left stay after it: to
    // the other member, who cannot read them, they may be a crash's journal all the same.
    QTest::newRow("copy beside 8 KiB of zeros, unreadable, sticky folder")
        << true << true << "nuly" << 01770 << 0660 << 0 << "necitelny" << "otevritPrvni" << false;
    QTest::newRow("creation of a new name beside an unreadable leftover, sticky folder")
        << false << false << "prazdny" << 01770 << 0660 << 0 << "necitelny" << "presunPrvni" << true;
    QTest::newRow("copy to a new name beside an unreadable leftover, sticky folder")
        << true << false << "nuly" << 01770 << 0660 << 0 << "necitelny" << "presunPrvni" << true;
    QTest::newRow("copy beside a crash's journal the copier may write, sticky folder")
        << true << true << "horky" << 01770 << 0660 << 0 << "havarie" << "otevritTento" << true;
    QTest::newRow("copy beside the first member's unreadable crash's journal, sticky folder")
        << true << true << "horky" << 01770 << 0660 << 0600 << "necitelny" << "otevritPrvni" << true;
    QTest::newRow("copy beside an unreadable crash's journal onto a file the group may only read, sticky folder")
        << true << true << "horky" << 01770 << 0640 << 0600 << "necitelny" << "pravaPrvni" << true;
    QTest::newRow("copy beside the first member's write-only crash's journal, sticky folder")
        << true << true << "horky" << 01770 << 0660 << 0200 << "necitelny" << "pravaPrvni" << true;
    QTest::newRow("copy beside root's unreadable crash's journal, sticky folder")
        << true << true << "horkyRoota" << 01770 << 0660 << 0600 << "necitelny" << "otevritRoot" << true;
    QTest::newRow("copy beside root's empty leftover, sticky folder")
        << true << true << "prazdnyRoota" << 01770 << 0660 << 0600 << "necitelny" << "presunRoot" << true;
    QTest::newRow("copy beside an immutable crash's journal, sticky folder")
        << true << true << "horkyNemenny" << 01770 << 0660 << 0 << "havarie" << "priznak" << true;
    QTest::newRow("copy beside a cut crash's journal, sticky folder")
        << true << true << "uriznuty" << 01770 << 0660 << 0 << "uriznuty" << "presunPrvni" << true;
    QTest::newRow("creation of a new name beside a crash's journal, sticky folder")
        << false << false << "horky" << 01770 << 0660 << 0 << "havarie" << "presunPrvni" << true;
    QTest::newRow("copy beside an unreadable leftover, folder the member cannot write")
        << true << true << "nuly" << 0750 << 0660 << 0 << "necitelny" << "otevritPrvni" << false;
    // Nobody of the group may remove a name there: the folder's owner, who may give itself the right.
    QTest::newRow("copy beside an empty unreadable leftover, folder the members cannot write")
        << true << true << "prazdny" << 0750 << 0660 << 0 << "necitelny" << "presunSlozky" << false;
    QTest::newRow("copy beside an unreadable leftover, folder of the group")
        << true << true << "nuly" << 0770 << 0660 << 0 << "" << "" << true;
    QTest::newRow("creation of a new name beside a crash's journal, folder of the group")
        << false << false << "horky" << 0770 << 0660 << 0 << "" << "" << true;
}

// The first member left something in the journal's place of the other member's file (or of a name
// with no file): the other member's copy or creation there must take it away, since it may hold a
// crash's changes that the engine would replay into the new file. Where the folder lets the other
// member remove it, the new file takes the name and nothing is left. Where it does not (the sticky
// bit), the command is refused before it writes anything, saying who ends the journal and how:
// what holds nothing to replay (and a cut journal, or one beside no file, which nobody can replay
// and the command replaces anyway) is moved away by one who may remove it; what may hold a replay
// is replayed by one who may read and write it and write the file, the other member itself where
// it may, or where nobody may, its owner first lets the other member read and write it. Nothing is
// marked, not even for a moment, and the file stays as it was. That user, doing what the refusal
// says with its own rights, ends the journal: every row is as before the crash, the file passes
// its check, and the command then works.
void TestSdileni::zbytekUCile()
try {
    QFETCH(bool, kopie);
    QFETCH(bool, cil);
    QFETCH(QString, co);
    QFETCH(int, modSlozky);
    QFETCH(int, modCile);
    QFETCH(int, modDeniku);
    QFETCH(QString, proc);
    QFETCH(QString, rada);
    QFETCH(bool, vyresi);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky) | 0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString slozka = QFileInfo(cesta).path();
    const QString denik = kdb::denik::cestaDeniku(cesta);
    const bool roota = co.endsWith(QLatin1String("Roota"));
    if (co.startsWith(QLatin1String("horky")) || co == QLatin1String("uriznuty")) {
        QVERIFY(havarujJako(PRVNI, cesta, klic));
        if (co == QLatin1String("uriznuty"))
            QVERIFY(havarie::zkratDenik(cesta, 4096));
    } else {
        QCOMPARE(jako(PRVNI, [&] {
                     QFile f(denik);
                     const bool ok = f.open(QIODevice::WriteOnly) &&
                                     (co != QLatin1String("nuly") || f.write(QByteArray(8192, '\0')) == 8192) &&
                                     ::fchmod(f.handle(), 0600) == 0;
                     return QByteArray(ok ? "1" : "0");
                 }),
                 QByteArray("1"));
    }
    if (roota)
        QCOMPARE(::chown(b(denik).constData(), 0, 0), 0);
    if (modDeniku != 0)
        QCOMPARE(::chmod(b(denik).constData(), mode_t(modDeniku)), 0);
    // The attribute that keeps even root from writing or removing a file, while it is set.
    Nemenny nemenny;
    if (co == QLatin1String("horkyNemenny") && !nemenny.nastav(denik))
        QSKIP("the file system here has no immutable files, or this user cannot make one");
    // The other member's own file; a new name where the file is moved away from its journal.
    const QString stranou = QDir(slozka).filePath(QStringLiteral("stranou.mdb"));
    if (cil)
        QVERIFY(::chown(b(cesta).constData(), DRUHY.uid, SKUPINA) == 0 &&
                ::chmod(b(cesta).constData(), mode_t(modCile)) == 0);
    else
        QCOMPARE(::rename(b(cesta).constData(), b(stranou).constData()), 0);
    const QByteArray predtim = obsahSouboru(cesta);
    struct stat pred {}, denikPred {};
    const bool bylTam = ::stat(b(cesta).constData(), &pred) == 0;
    QCOMPARE(bylTam, cil);
    QCOMPARE(::lstat(b(denik).constData(), &denikPred), 0);
    const QString zdroj = QDir(koren->path()).filePath(QStringLiteral("zdroj.mdb"));
    const QStringList soubory = obsahSlozky(slozka);
    QCOMPARE(::chmod(b(slozka).constData(), mode_t(modSlozky)), 0);
    // Who uses the new file: the first member, where the group may write it.
    const Uzivatel& uzivatelNoveho = cil && (modCile & 020) ? PRVNI : DRUHY;

    // A copy of a source that cannot be read shows that the target is refused before the source
    // is read at all.
    const QByteArray hotovo = nahrazeni(DRUHY, kopie, zdroj, !rada.isEmpty(), cesta);
    if (rada.isEmpty()) {
        // A file that is there is marked while the journal that may hold its crash's changes goes.
        QCOMPARE(hotovo, QByteArray("nahrazen znacek ") + (cil ? "1" : "0"));
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
        QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
        // A new name is the other member's, of its own group; a replaced file keeps the group.
        QCOMPARE(pouzitiNoveho(uzivatelNoveho, cesta), QByteArray(kopie ? "1 2" : "0 1"));
        return;
    }
    const QString jmenoPrvniho = testprostredi::vlastnikDeniku(PRVNI.uid);
    const QString proc2 =
        proc == QLatin1String("havarie")
            ? QStringLiteral(" po havárii, nemůže tento uživatel systému odstranit, a proto jej program nemůže oddělit "
                             "od nové databáze.")
        : proc == QLatin1String("uriznuty")
            ? QStringLiteral(" po havárii, je neúplný a rozepsané změny podle něj nelze vrátit. Tento uživatel systému "
                             "jej nemůže odstranit, a proto jej program nemůže oddělit od nové databáze.")
            : QStringLiteral(", nemůže tento uživatel systému číst ani odstranit, a proto jej program nemůže posoudit "
                             "ani oddělit od nové databáze.");
    const auto veta = [&](const QString& potom) {
        if (rada == QLatin1String("presunPrvni"))
            return QStringLiteral(" Deník musí nejdříve přesunout jinam jeho vlastník%1.").arg(jmenoPrvniho);
        if (rada == QLatin1String("presunRoot"))
            return QStringLiteral(" Deník musí nejdříve přesunout jinam jeho vlastník%1.").arg(testprostredi::vlastnikDeniku(0));
        if (rada == QLatin1String("otevritRoot"))
            return QStringLiteral(" Databázi musí nejdříve otevřít vlastník deníku%1.").arg(testprostredi::vlastnikDeniku(0));
        if (rada == QLatin1String("priznak"))
            return QStringLiteral(" Deník má příznak, který nedovoluje jej změnit ani odstranit nikomu, ani správci "
                                  "systému: ten příznak musí nejdříve zrušit správce systému.");
        if (rada == QLatin1String("presunSlozky"))
            return QStringLiteral(" Deník musí nejdříve přesunout jinam vlastník složky, ve které leží%1.")
                .arg(testprostredi::vlastnikDeniku(4203));
        if (rada == QLatin1String("otevritPrvni"))
            return QStringLiteral(" Databázi musí nejdříve otevřít vlastník deníku%1.").arg(jmenoPrvniho);
        if (rada == QLatin1String("otevritTento"))
            return QStringLiteral(" Databázi nejdříve otevřete (přihlaste se k ní), aby program podle deníku vrátil "
                                  "rozepsané změny, a akci pak opakujte.");
        return QStringLiteral(" Vlastník deníku%1 musí nejdříve tomuto uživateli systému dovolit deník číst a "
                              "zapisovat; %2.")
            .arg(jmenoPrvniho, potom);
    };
    const QString zprava =
        (cil ? QStringLiteral("Soubor '%1' nelze nahradit: deník '%2', který u něj zůstal").arg(cesta, denik)
             : QStringLiteral("Soubor '%1' nelze vytvořit: deník '%2', který tu zůstal").arg(cesta, denik)) +
        proc2 + veta(QStringLiteral("databázi pak otevřete (přihlaste se k ní) a akci opakujte"));
    if (modSlozky & 020) {
        QCOMPARE(QString::fromUtf8(hotovo),
                 QStringLiteral("odmitnuta %1 ").arg(int(Soubor::DenikCile)) + zprava + QStringLiteral(" znacek 0"));
    } else {
        // A folder the member cannot make a file in keeps it out whoever ends the journal: the copy
        // fails as one the member may not make, and the journal's advice is not given for it.
        QCOMPARE(QString::fromUtf8(hotovo),
                 QStringLiteral("vysledek %1 Soubor '%2' nelze zapsat: tento uživatel systému k souboru nemá oprávnění. "
                                "znacek 0")
                     .arg(int(kopie::Vysledek::Nezapsana))
                     .arg(cesta));
        QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return kdb::zpravy::denikCile(cesta).toUtf8(); })), zprava);
    }
    // Nothing changed: not the file, not its journal, nothing added to the folder.
    QCOMPARE(obsahSlozky(slozka), soubory);
    QCOMPARE(obsahSouboru(cesta), predtim);
    struct stat denikPo {};
    QCOMPARE(::lstat(b(denik).constData(), &denikPo), 0);
    QCOMPARE(denikPo.st_ino, denikPred.st_ino);
    QCOMPARE(denikPo.st_size, denikPred.st_size);
    if (!vyresi)
        return;
    // Done as the refusal says, by the user it names, with that user's rights alone.
    if (rada == QLatin1String("presunPrvni")) {
        QCOMPARE(jako(PRVNI, [&] {
                     return QByteArray(::rename(b(denik).constData(), b(denik + QStringLiteral(".stranou")).constData()) == 0
                                           ? "1"
                                           : "0");
                 }),
                 QByteArray("1"));
    } else if (rada == QLatin1String("presunRoot")) {
        QCOMPARE(::rename(b(denik).constData(), b(denik + QStringLiteral(".stranou")).constData()), 0);
    } else if (rada == QLatin1String("otevritRoot")) {
        QCOMPARE(otevreni(cesta, klic), CELA);
    } else if (rada == QLatin1String("priznak")) {
        QVERIFY(nemenny.zrus());
        // The other member may now replay it itself, and the refusal says so.
        QCOMPARE(QString::fromUtf8(nahrazeni(DRUHY, kopie, zdroj + QStringLiteral("3"), true, cesta)),
                 QStringLiteral("odmitnuta %1 Soubor '%2' nelze nahradit: deník '%3', který u něj zůstal po havárii, "
                                "nemůže tento uživatel systému odstranit, a proto jej program nemůže oddělit od nové "
                                "databáze. Databázi nejdříve otevřete (přihlaste se k ní), aby program podle deníku "
                                "vrátil rozepsané změny, a akci pak opakujte. znacek 0")
                     .arg(int(Soubor::DenikCile))
                     .arg(cesta, denik));
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    } else if (rada == QLatin1String("otevritPrvni")) {
        QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, klic); }), CELA);
    } else if (rada == QLatin1String("otevritTento")) {
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
        // Another member's journal in a sticky folder: emptied, as a replay that cannot remove it ends it.
        QCOMPARE(::lstat(b(denik).constData(), &denikPo), 0);
        QCOMPARE(denikPo.st_size, off_t(0));
    } else {
        // The other member's opening is refused alike, naming the same user.
        const QByteArray kod = QByteArray::number(int(Soubor::NecitelnyDenik));
        QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return otevreni(cesta, klic); })),
                 QStringLiteral("odmitnuta %1 %1 Databázi '%2' nelze otevřít ! Deník '%3', který u ní zůstal, nemůže "
                                "tento uživatel systému číst a zapisovat, a proto jej program nemůže použít ani podle něj "
                                "vrátit rozepsané změny.")
                         .arg(QString::fromLatin1(kod), cesta, denik) +
                     veta(QStringLiteral("databázi pak otevřete znovu")));
        QCOMPARE(jako(PRVNI, [&] {
                     return QByteArray(::chmod(b(denik).constData(), 0660) == 0 &&
                                               ::chown(b(denik).constData(), uid_t(-1), SKUPINA) == 0
                                           ? "1"
                                           : "0");
                 }),
                 QByteArray("1"));
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    }
    // Nothing lost: every row as before the crash, in a file that passes its check. (A file beside
    // a cut journal holds part of a transaction: the command replaces it.)
    if (cil && co != QLatin1String("uriznuty")) {
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
        QCOMPARE(jako(DRUHY, [&] {
                     return kdb::Database::open(cesta, klic)
                         ->scalarText(QStringLiteral("PRAGMA quick_check"))
                         .value_or(QString())
                         .toUtf8();
                 }),
                 QByteArray("ok"));
    }
    QCOMPARE(nahrazeni(DRUHY, kopie, zdroj + QStringLiteral("2"), false, cesta), QByteArray("nahrazen znacek 0"));
    QCOMPARE(pouzitiNoveho(uzivatelNoveho, cesta), QByteArray(kopie ? "1 2" : "0 1"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::znackaUCile_data()
{
    QTest::addColumn<bool>("kopie"); // a copy; else a creation
    QTest::addColumn<bool>("cil");   // the target is the other member's file; else a new name
    QTest::addColumn<int>("modSlozky");
    QTest::addColumn<bool>("slozkaZnacky"); // a folder in the mark's place; else an empty file of mode 0600
    QTest::addColumn<bool>("mimo"); // it is of a user outside the group, who cannot take its name out
    QTest::addColumn<bool>("nemenna"); // the file has the immutable attribute: only the administrator can act
    QTest::newRow("copy onto the other member's file, sticky folder") << true << true << 01770 << false << false << false;
    QTest::newRow("creation onto the other member's file, sticky folder")
        << false << true << 01770 << false << false << false;
    QTest::newRow("creation of a new name, sticky folder") << false << false << 01770 << false << false << false;
    QTest::newRow("copy to a new name, sticky folder") << true << false << 01770 << false << false << false;
    QTest::newRow("copy onto the other member's file, folder of the group")
        << true << true << 0770 << false << false << false;
    QTest::newRow("creation of a new name, folder of the group") << false << false << 0770 << false << false << false;
    QTest::newRow("copy onto the other member's file, a folder, sticky folder")
        << true << true << 01770 << true << false << false;
    QTest::newRow("creation of a new name, a folder, sticky folder") << false << false << 01770 << true << false << false;
    // The folder's owner moves it away.
    QTest::newRow("copy onto the other member's file, a file of a user outside the group, sticky folder")
        << true << true << 01770 << false << true << false;
    // Nobody can move it, its owner neither, until the administrator lifts the attribute.
    QTest::newRow("copy onto the other member's file, an immutable file, sticky folder")
        << true << true << 01770 << false << false << true;
    QTest::newRow("creation of a new name, an immutable file, folder of the group")
        << false << false << 0770 << false << false << true;
}

// The first member left an empty file of mode 0600 in the mark's place of the other member's file
// (or of a name with no file): nothing tells the other member what it says, and every opening of
// the new file would be refused for it. Where the folder lets the other member remove it, the new
// file takes the name and it goes. Where it does not (the sticky bit), the command is refused
// before it writes anything, naming its owner, who moves it away (the folder's owner where the
// folder does not let the owner); the command then works, and every member opens the new file. A
// file with the immutable attribute is refused so in any folder, naming the administrator, who
// alone can lift it: its owner cannot move it before.
void TestSdileni::znackaUCile()
try {
    QFETCH(bool, kopie);
    QFETCH(bool, cil);
    QFETCH(int, modSlozky);
    QFETCH(bool, slozkaZnacky);
    QFETCH(bool, mimo);
    QFETCH(bool, nemenna);
    const std::optional<Uzivatel> nikdo_ = nikdo();
    if (mimo && !nikdo_)
        QSKIP("the system knows no user \"nobody\"");
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky) | 0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString slozka = QFileInfo(cesta).path();
    const QString znacka = kdb::denik::cestaZnacky(cesta);
    QCOMPARE(jako(PRVNI, [&] {
                 if (slozkaZnacky)
                     return QByteArray(QDir().mkdir(znacka) ? "1" : "0");
                 QFile f(znacka);
                 return QByteArray(f.open(QIODevice::WriteOnly) && ::fchmod(f.handle(), 0600) == 0 ? "1" : "0");
             }),
             QByteArray("1"));
    if (mimo)
        QCOMPARE(::lchown(b(znacka).constData(), nikdo_->uid, nikdo_->skupiny.front()), 0);
    Nemenny priznak;
    if (nemenna && !priznak.nastav(znacka))
        QSKIP("the file system has no immutable attribute, or this user may not set it");
    if (cil)
        QCOMPARE(::chown(b(cesta).constData(), DRUHY.uid, SKUPINA), 0);
    else
        QCOMPARE(::rename(b(cesta).constData(), b(QDir(slozka).filePath(QStringLiteral("stranou.mdb"))).constData()), 0);
    const QByteArray predtim = obsahSouboru(cesta);
    const QString zdroj = QDir(koren->path()).filePath(QStringLiteral("zdroj.mdb"));
    const QStringList soubory = obsahSlozky(slozka);
    QCOMPARE(::chmod(b(slozka).constData(), mode_t(modSlozky)), 0);
    const bool lepkava = (modSlozky & 01000) != 0;

    // A copy of a source that cannot be read shows that the target is refused before the source
    // is read at all.
    const QByteArray hotovo = nahrazeni(DRUHY, kopie, zdroj, lepkava, cesta);
    if (!lepkava && !nemenna) {
        QCOMPARE(hotovo, QByteArray("nahrazen znacek 0"));
        QCOMPARE(pomocnici::druhSouboru(znacka), mode_t(0));
        QCOMPARE(pouzitiNoveho(cil ? PRVNI : DRUHY, cesta), QByteArray(kopie ? "1 2" : "0 1"));
        return;
    }
    const QString nelze = cil ? QStringLiteral("nahradit") : QStringLiteral("vytvořit");
    QCOMPARE(QString::fromUtf8(hotovo),
             slozkaZnacky
                 ? QStringLiteral("odmitnuta %1 Soubor '%2' nelze %3: na místě jeho značky '%4' je složka, a proto by "
                                  "program novou databázi odmítl. Tento uživatel systému ji nemůže odstranit: musí ji "
                                  "nejdříve přesunout jinam uživatel systému %5, kterému patří. znacek 0")
                       .arg(int(Soubor::CiziZnacka))
                       .arg(cesta, nelze, znacka, uzivatelSystemu(PRVNI.uid))
                 : QStringLiteral("odmitnuta %1 Soubor '%2' nelze %3: na místě jeho značky '%4' je soubor, který tento "
                                  "uživatel systému nemůže číst ani odstranit, a proto by program novou databázi odmítl. "
                                  "%5 znacek 0")
                       .arg(int(Soubor::CiziZnacka))
                       .arg(cesta, nelze, znacka,
                            nemenna ? QStringLiteral("Značka má příznak, který nedovoluje ji změnit ani odstranit nikomu, "
                                                     "ani správci systému: ten příznak musí nejdříve zrušit správce "
                                                     "systému.")
                            : mimo ? QStringLiteral("Značku musí nejdříve přesunout jinam vlastník složky, ve které leží "
                                                    "(uživatel systému %1).")
                                         .arg(uzivatelSystemu(VLASTNIK_SLOZKY.uid))
                                   : QStringLiteral("Značku musí nejdříve přesunout jinam její vlastník%1.")
                                         .arg(testprostredi::vlastnikDeniku(PRVNI.uid))));
    QCOMPARE(obsahSlozky(slozka), soubory);
    QCOMPARE(obsahSouboru(cesta), predtim);
    // The one named moves it away to a folder of its own, as the message says: the command works,
    // and every member opens the new file. The owner outside the group cannot.
    const Uzivatel& presouva = mimo ? VLASTNIK_SLOZKY : PRVNI;
    const QString jinam = QDir(koren->path()).filePath(QStringLiteral("jinam"));
    QVERIFY(::mkdir(b(jinam).constData(), 0700) == 0 && ::chown(b(jinam).constData(), presouva.uid, SKUPINA) == 0);
    const auto presun = [&] {
        return QByteArray::number(::rename(b(znacka).constData(), b(jinam + QStringLiteral("/znacka")).constData()) == 0);
    };
    if (mimo) {
        QCOMPARE(::chown(b(jinam).constData(), nikdo_->uid, nikdo_->skupiny.front()), 0);
        QCOMPARE(jako(*nikdo_, presun), QByteArray("0"));
        QCOMPARE(::chown(b(jinam).constData(), presouva.uid, SKUPINA), 0);
    }
    if (nemenna) {
        QCOMPARE(jako(presouva, presun), QByteArray("0"));
        QCOMPARE(nahrazeni(DRUHY, kopie, zdroj + QStringLiteral("1"), false, cesta), hotovo);
        QVERIFY(priznak.zrus());
    }
    QCOMPARE(jako(presouva, presun), QByteArray("1"));
    QCOMPARE(nahrazeni(DRUHY, kopie, zdroj + QStringLiteral("2"), false, cesta), QByteArray("nahrazen znacek 0"));
    // A new name is the other member's, of its own group.
    QCOMPARE(pouzitiNoveho(cil ? TRETI : DRUHY, cesta), QByteArray(kopie ? "1 2" : "0 1"));
    if (cil)
        QCOMPARE(pouzitiNoveho(PRVNI, cesta), QByteArray(kopie ? "2 3" : "1 2"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::prekazkaCilePrvni_data()
{
    QTest::addColumn<bool>("kopie");    // a copy; else a creation
    QTest::addColumn<int>("modSlozky");
    QTest::addColumn<QString>("co");    // what the second member puts beside the target (postavVec())
    QTest::addColumn<QString>("kde");   // where: "-journal", "-wal", "-kontrola"
    QTest::addColumn<bool>("mimo");     // the copier is the file's owner outside its group; else the third member
    QTest::addColumn<int>("odmitnuti"); // DbError::Soubor
    QTest::newRow("copy, a link in the journal's place, sticky folder")
        << true << 01770 << "odkaz" << "-journal" << false << int(Soubor::SlozkaCile);
    QTest::newRow("creation, a link in the journal's place, sticky folder")
        << false << 01770 << "odkaz" << "-journal" << false << int(Soubor::SlozkaCile);
    QTest::newRow("copy, a link in the WAL file's place, sticky folder")
        << true << 01770 << "odkaz" << "-wal" << false << int(Soubor::SlozkaCile);
    QTest::newRow("copy, a folder in the mark's place, sticky folder")
        << true << 01770 << "slozka" << "-kontrola" << false << int(Soubor::SlozkaCile);
    QTest::newRow("copy from outside the file's group, a link in the journal's place")
        << true << 0777 << "odkaz" << "-journal" << true << int(Soubor::SkupinaCile);
    QTest::newRow("creation from outside the file's group, a pipe in the journal's place")
        << false << 0777 << "roura" << "-journal" << true << int(Soubor::SkupinaCile);
}

// The second member put something beside the first member's file that a command onto it would
// refuse, and what keeps the copier from replacing that file stands whatever the second member does:
// only the file's owner and the folder's owner replace it in a folder with the sticky bit, and a
// user outside the file's group cannot give the new file that group. The refusal names that first,
// changing nothing; once the second member has taken its thing away, the command is refused for the
// same reason, which the first refusal said.
void TestSdileni::prekazkaCilePrvni()
try {
    QFETCH(bool, kopie);
    QFETCH(int, modSlozky);
    QFETCH(QString, co);
    QFETCH(QString, kde);
    QFETCH(bool, mimo);
    QFETCH(int, odmitnuti);
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString slozka = QFileInfo(cesta).path();
    const QString misto = cesta + kde;
    QCOMPARE(jako(DRUHY, [&] { return QByteArray(postavVec(co, misto) ? "1" : "0"); }), QByteArray("1"));
    const QString zdroj = QDir(koren->path()).filePath(QStringLiteral("zdroj.mdb"));
    const QStringList predtim = stavSlozky(slozka);
    const Uzivatel& kdo = mimo ? MIMO_SKUPINU : TRETI;
    const struct group* g = ::getgrgid(SKUPINA);
    const QString zprava =
        Soubor(odmitnuti) == Soubor::SlozkaCile
            ? QStringLiteral("Soubor '%1' nelze nahradit: patří uživateli systému %2 a složka, ve které leží, dovoluje "
                             "jej nahradit jen jemu a vlastníkovi složky.")
                  .arg(cesta, uzivatelSystemu(PRVNI.uid))
            : QStringLiteral("Soubor '%1' nelze nahradit: patří skupině '%2', kterou mu tento uživatel systému dát "
                             "nemůže, a její členové by k nové databázi ztratili přístup.")
                  .arg(cesta, g ? QString::fromLocal8Bit(g->gr_name) : QString::number(SKUPINA));
    const QString ocekavany = QStringLiteral("odmitnuta %1 %2 znacek 0").arg(odmitnuti).arg(zprava);
    QCOMPARE(QString::fromUtf8(nahrazeni(kdo, kopie, zdroj, false, cesta)), ocekavany);
    QCOMPARE(stavSlozky(slozka), predtim);
    // The second member takes its thing away; the reason named first stands.
    QCOMPARE(jako(DRUHY, [&] { return odstranVec(misto); }), QByteArray("1"));
    QCOMPARE(QString::fromUtf8(nahrazeni(kdo, kopie, zdroj + QStringLiteral("2"), false, cesta)), ocekavany);
    QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, nastaveni::hesloDatabaze()); }), CELA);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::prekazkyCileNaraz_data()
{
    QTest::addColumn<bool>("kopie");   // a copy; else a creation
    // Two things, each of another member, in the order the refusal names them: what (postavVec(), or
    // "denik": an empty journal of mode 0600, "dalsiJmeno": such a file with a second name), where, whose, and what the refusal says of it after
    // its head (%1 the place, %2 the member as "uživatel systému" names it).
    QTest::addColumn<QString>("co1");
    QTest::addColumn<QString>("kde1");
    QTest::addColumn<int>("kdo1");
    QTest::addColumn<QString>("telo1");
    QTest::addColumn<QString>("co2");
    QTest::addColumn<QString>("kde2");
    QTest::addColumn<int>("kdo2");
    QTest::addColumn<QString>("telo2");
    const QString odkazDeniku =
        QStringLiteral("na místě jeho deníku '%1' je symbolický odkaz, a ne deník, a program nic takového nepoužije ani "
                       "neodstraní. Tento uživatel systému jej nemůže odstranit: musí jej nejdříve přesunout jinam "
                       "uživatel systému %2, kterému patří.");
    const QString rouraDeniku =
        QStringLiteral("na místě jeho deníku '%1' je pojmenovaná roura, a ne deník, a program nic takového nepoužije "
                       "ani neodstraní. Tento uživatel systému ji nemůže odstranit: musí ji nejdříve přesunout jinam "
                       "uživatel systému %2, kterému patří.");
    const QString odkazWal =
        QStringLiteral("na místě jeho pomocného souboru '%1' je symbolický odkaz, a program nic takového nepoužije ani "
                       "neodstraní. Tento uživatel systému jej nemůže odstranit: musí jej nejdříve přesunout jinam "
                       "uživatel systému %2, kterému patří.");
    const QString slozkaZnacky =
        QStringLiteral("na místě jeho značky '%1' je složka, a proto by program novou databázi odmítl. Tento uživatel "
                       "systému ji nemůže odstranit: musí ji nejdříve přesunout jinam uživatel systému %2, kterému "
                       "patří.");
    const QString necitelnyDenik =
        QStringLiteral("deník '%1', který u něj zůstal, nemůže tento uživatel systému číst ani odstranit, a proto jej "
                       "program nemůže posoudit ani oddělit od nové databáze. Deník musí nejdříve přesunout jinam jeho "
                       "vlastník (uživatel systému %2).");
    QTest::newRow("copy, a link in the journal's place, a folder in the mark's place")
        << true << "odkaz" << "-journal" << int(DRUHY.uid) << odkazDeniku << "slozka" << "-kontrola"
        << int(TRETI.uid) << slozkaZnacky;
    QTest::newRow("creation, a pipe in the journal's place, a link in the WAL file's place")
        << false << "roura" << "-journal" << int(TRETI.uid) << rouraDeniku << "odkaz" << "-wal" << int(DRUHY.uid)
        << odkazWal;
    // One place, one thing: a journal the copier cannot remove that has a second name is named once.
    QTest::newRow("copy, an unreadable file with a second name in the journal's place, a folder in the mark's place")
        << true << "dalsiJmeno" << "-journal" << int(DRUHY.uid)
        << QStringLiteral("na místě jeho deníku '%1' je soubor, který má ještě jiné jméno, a ne deník, a program nic "
                          "takového nepoužije ani neodstraní. Tento uživatel systému jej nemůže odstranit: musí jej "
                          "nejdříve přesunout jinam uživatel systému %2, kterému patří.")
        << "slozka" << "-kontrola" << int(TRETI.uid) << slozkaZnacky;
    QTest::newRow("copy, a folder in the mark's place, a journal the copier cannot remove")
        << true << "slozka" << "-kontrola" << int(TRETI.uid) << slozkaZnacky << "denik" << "-journal"
        << int(DRUHY.uid) << necitelnyDenik;
}

// Two members each left something beside the first member's file in a folder with the sticky bit,
// which the first member's copy or creation onto it can neither use nor take away, and neither
// stands whatever the other does. The refusal names both at once, each with the member who takes it
// away, changing nothing in the folder; once one has done so, the retry names the other alone, as
// a refusal for that thing alone says it; once both have, the command works and the new file is
// whole.
void TestSdileni::prekazkyCileNaraz()
try {
    QFETCH(bool, kopie);
    QFETCH(QString, co1);
    QFETCH(QString, kde1);
    QFETCH(int, kdo1);
    QFETCH(QString, telo1);
    QFETCH(QString, co2);
    QFETCH(QString, kde2);
    QFETCH(int, kdo2);
    QFETCH(QString, telo2);
    QString cesta;
    const auto koren = sdilenaSlozka(01770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString slozka = QFileInfo(cesta).path();
    const auto clen = [](int uid) { return uid == int(DRUHY.uid) ? DRUHY : TRETI; };
    const auto postav = [&](const QString& co, const QString& misto, int uid) {
        return jako(clen(uid), [&] {
            if (co != QLatin1String("denik") && co != QLatin1String("dalsiJmeno"))
                return QByteArray(postavVec(co, misto) ? "1" : "0");
            QFile f(misto);
            const bool ok = f.open(QIODevice::WriteOnly) && ::fchmod(f.handle(), 0600) == 0 &&
                            (co == QLatin1String("denik") || ::link(b(misto).constData(), b(misto + QStringLiteral(".druhe")).constData()) == 0);
            return QByteArray(ok ? "1" : "0");
        });
    };
    QCOMPARE(postav(co1, cesta + kde1, kdo1), QByteArray("1"));
    QCOMPARE(postav(co2, cesta + kde2, kdo2), QByteArray("1"));
    const QString zdroj = QDir(koren->path()).filePath(QStringLiteral("zdroj.mdb"));
    const QString hlava = QStringLiteral("Soubor '%1' nelze nahradit: ").arg(cesta);
    const QString prvni = telo1.arg(cesta + kde1, uzivatelSystemu(uid_t(kdo1)));
    const QString druhy = telo2.arg(cesta + kde2, uzivatelSystemu(uid_t(kdo2)));
    const auto odmitnuti = [&](const QString& kod, const QString& zprava) {
        return QStringLiteral("odmitnuta %1 %2 znacek 0").arg(kod, zprava);
    };
    const QString kod1 = QString::number(int(kde1 == QLatin1String("-kontrola") ? Soubor::CiziZnacka : Soubor::CiziVedleCile));
    const QString kod2 = QString::number(int(co2 == QLatin1String("denik")       ? Soubor::DenikCile
                                             : kde2 == QLatin1String("-kontrola") ? Soubor::CiziZnacka
                                                                                  : Soubor::CiziVedleCile));
    const QStringList predtim = stavSlozky(slozka);
    QCOMPARE(QString::fromUtf8(nahrazeni(PRVNI, kopie, zdroj, false, cesta)),
             odmitnuti(kod1, hlava + prvni + QStringLiteral(" Také ") + druhy));
    QCOMPARE(stavSlozky(slozka), predtim);

    // Each does as the refusal says, with its own rights.
    QCOMPARE(jako(clen(kdo1), [&] { return odstranVec(cesta + kde1); }), QByteArray("1"));
    QCOMPARE(QString::fromUtf8(nahrazeni(PRVNI, kopie, zdroj + QStringLiteral("2"), false, cesta)),
             odmitnuti(kod2, hlava + druhy));
    QCOMPARE(jako(clen(kdo2), [&] { return odstranVec(cesta + kde2); }), QByteArray("1"));
    // A refusal whose things are all gone by the time it is said keeps the words of its own kind.
    QCOMPARE(kdb::zpravy::prekazkyCile(cesta, Soubor::CiziVedleCile),
             hlava + QStringLiteral("vedle něj bylo něco, co program nepoužije ani neodstraní."));
    QCOMPARE(kdb::zpravy::prekazkyCile(cesta, Soubor::CiziZnacka), kdb::zpravy::ciziZnacka(cesta));
    QCOMPARE(kdb::zpravy::prekazkyCile(cesta, Soubor::DenikCile), kdb::zpravy::denikCile(cesta));
    QCOMPARE(nahrazeni(PRVNI, kopie, zdroj + QStringLiteral("3"), false, cesta), QByteArray("nahrazen znacek 0"));
    QCOMPARE(pouzitiNoveho(DRUHY, cesta), QByteArray(kopie ? "1 2" : "0 1"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::necitelnaZnacka_data()
{
    QTest::addColumn<QString>("co"); // "prazdny": an empty file; "odmitnuti": a refusal's mark of the file;
                                     // "slozka": a folder
    QTest::addColumn<bool>("cizi");  // the first member's; else the second's own
    QTest::addColumn<int>("modSlozky");
    QTest::newRow("the first member's empty file, sticky folder") << "prazdny" << true << 01770;
    QTest::newRow("the first member's empty file, folder of the group") << "prazdny" << true << 0770;
    QTest::newRow("the first member's refusal's mark") << "odmitnuti" << true << 01770;
    QTest::newRow("the second member's own empty file") << "prazdny" << false << 01770;
    QTest::newRow("the second member's own refusal's mark") << "odmitnuti" << false << 01770;
    QTest::newRow("the first member's folder, sticky folder") << "slozka" << true << 01770;
}

// A file of mode 0600 in the mark's place of the first member's file, which the second member
// cannot read: it may be a refusal's mark or no mark at all, and nothing tells which. The second
// member's opening is refused without a word of a restore, naming the file's owner, who opens the
// database: that opening reads it as a mark, checks the file and removes it, and every row is
// there for both members; or, where it is a refusal's mark, is refused as damaged. A file that the
// second member owns and cannot read asks for no restore either: that member gives itself the right
// to read it, and its opening then reads it as a mark.
void TestSdileni::necitelnaZnacka()
try {
    QFETCH(QString, co);
    QFETCH(bool, cizi);
    QFETCH(int, modSlozky);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString znacka = kdb::denik::cestaZnacky(cesta);
    const Uzivatel& vlastnik = cizi ? PRVNI : DRUHY;
    QCOMPARE(jako(vlastnik, [&] {
                 if (co == QLatin1String("slozka"))
                     return QByteArray(QDir().mkdir(znacka) ? "1" : "0");
                 if (co == QLatin1String("odmitnuti") && !kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny))
                     return QByteArray("0");
                 QFile f(znacka);
                 const bool ok = f.open(QIODevice::Append) && ::fchmod(f.handle(), cizi ? 0600 : 0) == 0;
                 return QByteArray(ok ? "1" : "0");
             }),
             QByteArray("1"));
    const QByteArray predtim = obsahSouboru(cesta);
    const QByteArray kod = QByteArray::number(int(Soubor::Poskozeny));

    const QByteArray druhy = jako(DRUHY, [&] { return otevreni(cesta, klic); });
    if (co == QLatin1String("slozka")) {
        // No mark, and no sign of damage: the second member, who cannot remove the folder, is told
        // that the program cannot tell whether it refused the file, how to find out, and who moves
        // the folder away; no restore is asked for on a guess. Once its owner has, the file opens whole.
        QCOMPARE(QString::fromUtf8(druhy),
                 QStringLiteral("odmitnuta %1  Databázi '%2' nelze otevřít ! Na místě její značky '%3' je složka, a ne "
                                "značka: program nic takového nepoužije ani neodstraní. Dokud tam je, program nepozná, "
                                "zda databázi dříve neodmítl jako poškozenou: značku o tom by tam zapsat nemohl. "
                                "Zjistěte, zda od databáze někdo nepřesunul jinam deník '%5', který u ní zůstal po "
                                "havárii: pokud ano, obnovte databázi ze zálohy, pokud ne, zálohu nepotřebujete. "
                                "Databázi lze otevřít, až ji odtud přesune jinam uživatel systému %4, kterému patří.")
                     .arg(QString::fromLatin1(kod), cesta, znacka, uzivatelSystemu(PRVNI.uid),
                          kdb::denik::cestaDeniku(cesta)));
        QCOMPARE(jako(PRVNI, [&] {
                     return QByteArray(::rename(b(znacka).constData(), b(znacka + QStringLiteral(".stranou")).constData()) == 0
                                           ? "1"
                                           : "0");
                 }),
                 QByteArray("1"));
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
        return;
    }
    if (!cizi) {
        QCOMPARE(QString::fromUtf8(druhy),
                 QStringLiteral("odmitnuta %1  Databázi '%2' nelze otevřít ! Na místě její značky '%3' je soubor, který "
                                "tento uživatel systému nemůže přečíst, a proto program nepozná, zda databázi dříve "
                                "neodmítl. Soubor patří tomuto uživateli systému: dejte si nejdříve právo jej číst a "
                                "databázi otevřete znovu, program soubor přečte a databázi podle něj zkontroluje.")
                     .arg(QString::fromLatin1(kod), cesta, znacka));
        QVERIFY(obsahSouboru(cesta) == predtim);
        // As the message says, with the second member's own rights.
        const QByteArray znovu = jako(DRUHY, [&] {
            if (::chmod(b(znacka).constData(), 0400) != 0)
                return QByteArray("chmod");
            return otevreni(cesta, klic);
        });
        if (co == QLatin1String("odmitnuti")) {
            QCOMPARE(QString::fromUtf8(znovu),
                     QStringLiteral("odmitnuta %1  Databáze '%2' je poškozená ! Obnovte ji ze zálohy.")
                         .arg(QString::fromLatin1(kod), cesta));
            return;
        }
        QCOMPARE(znovu, CELA);
        QCOMPARE(pomocnici::druhSouboru(znacka), mode_t(0));
        QCOMPARE(jako(PRVNI, [&] { return otevreni(cesta, klic); }), CELA);
        return;
    }
    QCOMPARE(QString::fromUtf8(druhy),
             QStringLiteral("odmitnuta %1  Databázi '%2' nelze otevřít ! Na místě její značky '%3' je soubor, který tento "
                            "uživatel systému nemůže přečíst, a proto program nepozná, zda databázi dříve neodmítl. "
                            "Databázi musí nejdříve otevřít vlastník toho souboru%4: program soubor přečte a databázi "
                            "podle něj zkontroluje.")
                 .arg(QString::fromLatin1(kod), cesta, znacka, testprostredi::vlastnikDeniku(PRVNI.uid)));
    // A copy of it, refused so, says the same of the copy not made.
    QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return kdb::zpravy::poskozenaKopie(cesta).toUtf8(); })),
             QStringLiteral("Databázi '%1' nelze otevřít, kopie nebyla vytvořena ! Na místě její značky '%2' je soubor, "
                            "který tento uživatel systému nemůže přečíst, a proto program nepozná, zda databázi dříve "
                            "neodmítl. Databázi musí nejdříve otevřít vlastník toho souboru%3: program soubor přečte a "
                            "databázi podle něj zkontroluje.")
                 .arg(cesta, znacka, testprostredi::vlastnikDeniku(PRVNI.uid)));
    QVERIFY(obsahSouboru(cesta) == predtim);
    // Its owner opens the database, as the message says.
    const QByteArray prvni = jako(PRVNI, [&] { return otevreni(cesta, klic); });
    if (co == QLatin1String("odmitnuti")) {
        QCOMPARE(QString::fromUtf8(prvni),
                 QStringLiteral("odmitnuta %1  Databáze '%2' je poškozená ! Obnovte ji ze zálohy.")
                     .arg(QString::fromLatin1(kod), cesta));
        QCOMPARE(pomocnici::druhSouboru(znacka), mode_t(S_IFREG));
        return;
    }
    QCOMPARE(prvni, CELA);
    QCOMPARE(pomocnici::druhSouboru(znacka), mode_t(0));
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(jako(DRUHY, [&] { return vymazVse(cesta, klic); }), QByteArray("0"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::denikMimoSkupinu_data()
{
    QTest::addColumn<int>("modDeniku");
    QTest::addColumn<bool>("vlastnikSouboru"); // the file's owner replays it; else the member, once let
    QTest::newRow("of the group of the file's owner") << 0660 << true;
    QTest::newRow("of its owner alone") << 0600 << false;
}

// A crash of a user outside the file's group (the system knows it so) leaves a journal that this
// user may not replay (it may not write the file), nor a member use: the member's opening is refused
// naming who ends it. Where the file's owner may read and write the journal (through the journal's
// group), that owner opens the file; where nobody may, the journal's owner first lets the member
// read and write it, and the member opens the file. That opening replays the journal, and the
// member then opens every row as it was.
void TestSdileni::denikMimoSkupinu()
try {
    QFETCH(int, modDeniku);
    QFETCH(bool, vlastnikSouboru);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(0777, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const std::optional<Uzivatel> mimo = nikdo();
    if (!mimo)
        QSKIP("the system knows no user \"nobody\"");
    QCOMPARE(::chmod(b(cesta).constData(), 0666), 0);
    QVERIFY(havarujJako(*mimo, cesta, klic));
    const QString denik = kdb::denik::cestaDeniku(cesta);
    QVERIFY(::chown(b(cesta).constData(), DRUHY.uid, SKUPINA) == 0 && ::chmod(b(cesta).constData(), 0660) == 0 &&
            ::chown(b(denik).constData(), mimo->uid, gid_t(DRUHY.uid)) == 0 &&
            ::chmod(b(denik).constData(), mode_t(modDeniku)) == 0);
    const QByteArray kod = QByteArray::number(int(Soubor::NecitelnyDenik));
    const QString rada =
        vlastnikSouboru
            ? QStringLiteral(" Databázi musí nejdříve otevřít vlastník databáze%1.").arg(testprostredi::vlastnikDeniku(DRUHY.uid))
            : QStringLiteral(" Vlastník deníku%1 musí nejdříve tomuto uživateli systému dovolit deník číst a zapisovat; "
                             "databázi pak otevřete znovu.")
                  .arg(testprostredi::vlastnikDeniku(mimo->uid));
    QCOMPARE(QString::fromUtf8(jako(TRETI, [&] { return otevreni(cesta, klic); })),
             QStringLiteral("odmitnuta %1 %1 Databázi '%2' nelze otevřít ! Deník '%3', který u ní zůstal, nemůže tento "
                            "uživatel systému číst a zapisovat, a proto jej program nemůže použít ani podle něj vrátit "
                            "rozepsané změny.")
                     .arg(QString::fromLatin1(kod), cesta, denik) +
                 rada);
    // Done as the refusal says, by the user it names, with that user's rights alone.
    if (vlastnikSouboru) {
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
    } else {
        QCOMPARE(jako(*mimo, [&] { return QByteArray(::chmod(b(denik).constData(), 0606) == 0 ? "1" : "0"); }),
                 QByteArray("1"));
        QCOMPARE(jako(TRETI, [&] { return otevreni(cesta, klic); }), CELA);
    }
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(jako(TRETI, [&] { return otevreni(cesta, klic); }), CELA);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::vecNaMisteZnacky_data()
{
    QTest::addColumn<QString>("co");       // what stands in the mark's place (postavVec())
    QTest::addColumn<QString>("nazev");    // as the refusal says it
    QTest::addColumn<int>("modSlozky");    // of the shared folder
    QTest::addColumn<bool>("mimo");        // it is of a user outside the group, who cannot write the folder
    QTest::addColumn<bool>("nemenna");     // the shared folder has the immutable attribute
    QTest::addColumn<int>("kdo");          // who takes it away: 1 the first member, 2 the second, 3 the folder's
                                           // owner, 0 the administrator, who lifts the attribute first (the
                                           // second member then removes it), 5 root, whose it is
    QTest::addColumn<QString>("krok");     // what that user does: "odstranit" it, "presunout" it to a folder of
                                           // its own, "prejmenovat" it in the same folder (a move fails first)
    QTest::addColumn<QString>("rada");     // what the second member's opening says of it
    QTest::addColumn<QString>("akce");     // what the second member's copy onto the file says of it ("": not
                                           // asked)
    QTest::addColumn<bool>("uriznuty");    // beside a crash's journal cut short: a sign of damage
    const QString prvni = uzivatelSystemu(PRVNI.uid);
    const QString slozky = uzivatelSystemu(VLASTNIK_SLOZKY.uid);
    const QString vlastnikSlozky = QStringLiteral("vlastník složky, ve které leží (uživatel systému %1)").arg(slozky);
    const QString vlastnikPrvni = QStringLiteral("uživatel systému %1, kterému patří").arg(prvni);
    // A folder the one named may not write: that user cannot move it to another folder.
    const QString nemuze =
        QStringLiteral(" Ten ji do jiné složky přesunout nemůže, protože do ní samotné nesmí zapisovat.");
    const QString prejmenuje = QStringLiteral("Databázi lze otevřít, až ji v téže složce přejmenuje %1.") + nemuze;
    const QString prejmenovat =
        QStringLiteral("Tento uživatel systému ji nemůže odstranit: musí ji nejdříve v téže složce přejmenovat %1.") +
        nemuze;
    const QString presune = QStringLiteral("Databázi lze otevřít, až ji odtud přesune jinam %1.");
    QTest::newRow("the first member's folder, sticky folder")
        << "slozka" << "složka" << 01770 << false << false << 1 << "presunout" << presune.arg(vlastnikPrvni)
        << QStringLiteral("Tento uživatel systému ji nemůže odstranit: musí ji nejdříve přesunout jinam %1.")
               .arg(vlastnikPrvni)
        << false;
    QTest::newRow("the first member's folder of mode 0700 holding a file, sticky folder")
        << "soukromaSlozka" << "složka" << 01770 << false << false << 1 << "presunout" << presune.arg(vlastnikPrvni)
        << QString() << false;
    // Root, whose it is, may move anything anywhere.
    QTest::newRow("root's folder of mode 0555 holding a file, sticky folder")
        << "zamcenaSlozka" << "složka" << 01770 << false << false << 5 << "presunout"
        << presune.arg(QStringLiteral("uživatel systému %1, kterému patří").arg(uzivatelSystemu(0))) << QString()
        << false;
    // Its owner may take its name out of the folder, but not write in it: a move to another folder
    // fails, a new name in the same folder does not.
    QTest::newRow("the first member's folder of mode 0555 holding a file, sticky folder")
        << "zamcenaSlozka" << "složka" << 01770 << false << false << 1 << "prejmenovat"
        << prejmenuje.arg(vlastnikPrvni) << prejmenovat.arg(vlastnikPrvni) << false;
    QTest::newRow("the first member's link, folder of the group")
        << "odkaz" << "symbolický odkaz" << 0770 << false << false << 2 << "odstranit"
        << QStringLiteral("Databázi lze otevřít, až jej odtud odstraníte.")
        << QStringLiteral("Odstraňte jej a akci opakujte.") << false;
    QTest::newRow("the first member's named pipe, sticky folder")
        << "roura" << "pojmenovaná roura" << 01770 << false << false << 1 << "presunout" << presune.arg(vlastnikPrvni)
        << QString() << false;
    // Anything but a folder moves without the right to write it.
    QTest::newRow("the first member's named pipe of mode 0440, sticky folder")
        << "zamcenaRoura" << "pojmenovaná roura" << 01770 << false << false << 1 << "presunout"
        << presune.arg(vlastnikPrvni) << QString() << false;
    // The folder's owner may rename what others left in the folder, but not write in their folders.
    QTest::newRow("an empty folder of mode 0755 of a user outside the group, sticky folder")
        << "prazdnaSlozka" << "složka" << 01770 << true << false << 3 << "prejmenovat"
        << prejmenuje.arg(vlastnikSlozky) << QString() << false;
    QTest::newRow("a folder of mode 0700 holding a file of a user outside the group, sticky folder")
        << "soukromaSlozka" << "složka" << 01770 << true << false << 3 << "prejmenovat"
        << prejmenuje.arg(vlastnikSlozky) << prejmenovat.arg(vlastnikSlozky) << false;
    QTest::newRow("the first member's folder, the shared folder immutable")
        << "slozka" << "složka" << 0770 << false << true << 0 << "odstranit"
        << QStringLiteral("Databázi lze otevřít, až ji odtud někdo odstraní, ale složka, ve které leží, má příznak, "
                          "který nedovoluje v ní nic odstranit nikomu, ani správci systému: ten příznak musí nejdříve "
                          "zrušit správce systému.")
        << QString() << false;
    // The second member may remove the name, but not the folder (it cannot empty it) nor move it to
    // another folder (a folder moved there needs its own write right): only a new name in the same
    // folder takes it away.
    const QString prejmenujete = QStringLiteral("Databázi lze otevřít, až ji v téže složce přejmenujete: odstranit ji "
                                                "ani přesunout do jiné složky tento uživatel systému nemůže.");
    const QString prejmenujte = QStringLiteral("Přejmenujte ji v téže složce a akci opakujte: odstranit ji ani "
                                               "přesunout do jiné složky tento uživatel systému nemůže.");
    QTest::newRow("the first member's folder of mode 0755 holding a file, folder of the group")
        << "plnaSlozka" << "složka" << 02770 << false << false << 2 << "prejmenovat" << prejmenujete << prejmenujte
        << false;
    // One whose entries the second member cannot list may hold something: the same.
    QTest::newRow("the first member's folder of mode 0711 holding a file, folder of the group")
        << "skrytaSlozka" << "složka" << 02770 << false << false << 2 << "prejmenovat" << prejmenujete << prejmenujte
        << false;
    QTest::newRow("the first member's folder of mode 0755 holding a file beside a cut journal, folder of the group")
        << "plnaSlozka" << "složka" << 02770 << false << false << 2 << "prejmenovat"
        << QStringLiteral("databáze zůstane odmítnuta, dokud ji po obnovení databáze v téže složce nepřejmenujete: "
                          "odstranit ji ani přesunout do jiné složky tento uživatel systému nemůže.")
        << QString() << true;
    // An empty one the second member removes, though it cannot write in it.
    QTest::newRow("the first member's empty folder of mode 0755, folder of the group")
        << "prazdnaSlozka" << "složka" << 02770 << false << false << 2 << "odstranit"
        << QStringLiteral("Databázi lze otevřít, až ji odtud odstraníte.") << QString() << false;
    QTest::newRow("the first member's folder beside a cut journal, sticky folder")
        << "slozka" << "složka" << 01770 << false << false << 1 << "presunout"
        << QStringLiteral("databáze zůstane odmítnuta, dokud ji po obnovení databáze nepřesune jinam %1.")
               .arg(vlastnikPrvni)
        << QString() << true;
    QTest::newRow("the first member's folder of mode 0555 holding a file beside a cut journal, sticky folder")
        << "zamcenaSlozka" << "složka" << 01770 << false << false << 1 << "prejmenovat"
        << QStringLiteral("databáze zůstane odmítnuta, dokud ji po obnovení databáze v téže složce nepřejmenuje %1.")
                   .arg(vlastnikPrvni) +
               nemuze
        << QString() << true;
}

// A folder, a link or a pipe in the mark's place beside a file that nothing shows damaged refuses
// the second member's opening and copy without a word of a restore, naming who moves it away: this
// user where the folder lets it remove the name, else its owner, else the folder's owner, else the
// administrator; one who may not write in a folder standing there cannot move it to another folder,
// and is asked to rename it in the same one. Nothing in the folder changes; done as the refusal says,
// by the user it names with that user's rights, the file opens whole. Beside a crash's journal cut
// short, which shows damage, the restore is asked for, and who takes the folder away after it.
void TestSdileni::vecNaMisteZnacky()
try {
    QFETCH(QString, co);
    QFETCH(QString, nazev);
    QFETCH(int, modSlozky);
    QFETCH(bool, mimo);
    QFETCH(bool, nemenna);
    QFETCH(int, kdo);
    QFETCH(QString, krok);
    QFETCH(QString, rada);
    QFETCH(QString, akce);
    QFETCH(bool, uriznuty);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const std::optional<Uzivatel> nikdo_ = nikdo();
    if (mimo && !nikdo_)
        QSKIP("the system knows no user \"nobody\"");
    const QString slozka = QFileInfo(cesta).path();
    const QString znacka = kdb::denik::cestaZnacky(cesta);
    if (uriznuty) {
        QVERIFY(havarujJako(PRVNI, cesta, klic));
        QVERIFY(havarie::zkratDenik(cesta, 4096));
    }
    QCOMPARE(jako(PRVNI, [&] { return QByteArray(postavVec(co, znacka) ? "1" : "0"); }), QByteArray("1"));
    if (mimo)
        QCOMPARE(::lchown(b(znacka).constData(), nikdo_->uid, nikdo_->skupiny.front()), 0);
    if (kdo == 5)
        QCOMPARE(::lchown(b(znacka).constData(), 0, 0), 0);
    Nemenny nemenny;
    if (nemenna && !nemenny.nastav(slozka))
        QSKIP("the file system here has no immutable files, or this user cannot make one");
    const QStringList predtim = stavSlozky(slozka);

    if (uriznuty) {
        const QString veta = QStringLiteral(" Na místě značky '%1' je %2: ").arg(znacka, nazev) + rada +
                             QStringLiteral(" Dokud tam je, program odmítnutí databáze nezaznamená a pozná je jen podle "
                                            "deníku '%1', který u ní zůstal po havárii: deník proto přesuňte jinam až "
                                            "po obnovení databáze.")
                                 .arg(kdb::denik::cestaDeniku(cesta));
        QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return otevreni(cesta, klic); })),
                 QStringLiteral("odmitnuta %1  Databáze '%2' je poškozená ! Obnovte ji ze zálohy.")
                         .arg(int(Soubor::Poskozeny))
                         .arg(cesta) +
                     veta);
        QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return kdb::zpravy::poskozenaKopie(cesta).toUtf8(); })),
                 QStringLiteral("Databáze '%1' je poškozená, kopie nebyla vytvořena ! Obnovte databázi ze zálohy.")
                         .arg(cesta) +
                     veta);
        QCOMPARE(stavSlozky(slozka), predtim);
        return;
    }
    const QString zbytek = QStringLiteral(" ! Na místě její značky '%1' je %2, a ne značka: program nic takového "
                                          "nepoužije ani neodstraní. Dokud tam je, program nepozná, zda databázi dříve "
                                          "neodmítl jako poškozenou: značku o tom by tam zapsat nemohl. Zjistěte, zda "
                                          "od databáze někdo nepřesunul jinam deník '%3', který u ní zůstal po "
                                          "havárii: pokud ano, obnovte databázi ze zálohy, pokud ne, zálohu "
                                          "nepotřebujete. ")
                               .arg(znacka, nazev, kdb::denik::cestaDeniku(cesta)) +
                           rada;
    QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return otevreni(cesta, klic); })),
             QStringLiteral("odmitnuta %1  Databázi '%2' nelze otevřít").arg(int(Soubor::Poskozeny)).arg(cesta) + zbytek);
    QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return kdb::zpravy::poskozenaKopie(cesta).toUtf8(); })),
             QStringLiteral("Databázi '%1' nelze otevřít, kopie nebyla vytvořena").arg(cesta) + zbytek);
    QCOMPARE(stavSlozky(slozka), predtim);

    if (!akce.isEmpty())
        QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return kdb::zpravy::ciziZnacka(cesta).toUtf8(); })),
                 QStringLiteral("Soubor '%1' nelze nahradit: na místě jeho značky '%2' je %3, a proto by program novou "
                                "databázi odmítl. ")
                         .arg(cesta, znacka, nazev) +
                     akce);
    if (kdo == 2 && krok == QLatin1String("prejmenovat")) {
        // Its owner, who may write in it, may remove it, and is told so.
        QCOMPARE(QString::fromUtf8(jako(PRVNI, [&] { return otevreni(cesta, klic); })),
                 QStringLiteral("odmitnuta %1  Databázi '%2' nelze otevřít").arg(int(Soubor::Poskozeny)).arg(cesta) +
                     zbytek.left(zbytek.size() - rada.size()) +
                     QStringLiteral("Databázi lze otevřít, až ji odtud odstraníte."));
        QCOMPARE(jako(DRUHY, [&] { return odstranVec(znacka); }), QByteArray("0"));
    }
    if (kdo == 0)
        QVERIFY(nemenny.zrus());
    const Uzivatel root{0, {}};
    const Uzivatel& u = kdo == 1 ? PRVNI : kdo == 3 ? VLASTNIK_SLOZKY : kdo == 5 ? root : DRUHY;
    if (krok == QLatin1String("odstranit")) {
        QCOMPARE(jako(u, [&] { return odstranVec(znacka); }), QByteArray("1"));
    } else {
        // A folder of that user's own, elsewhere, as a move to another folder needs.
        const QString jinam = QDir(koren->path()).filePath(QStringLiteral("jinam"));
        QVERIFY(::mkdir(b(jinam).constData(), 0700) == 0 && ::chown(b(jinam).constData(), u.uid, SKUPINA) == 0);
        const QByteArray kam = b(jinam + QStringLiteral("/znacka"));
        const QByteArray stranou = b(znacka + QStringLiteral(".stranou"));
        // Where the rename is asked for, the move fails first, as that user tries it (the retry of
        // the opening then says the same); the new name in the same folder works.
        const bool prejmenovat = krok == QLatin1String("prejmenovat");
        QCOMPARE(jako(u, [&] { return QByteArray::number(::rename(b(znacka).constData(), kam.constData()) == 0); }),
                 QByteArray::number(!prejmenovat));
        if (prejmenovat) {
            QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return otevreni(cesta, klic); })),
                     QStringLiteral("odmitnuta %1  Databázi '%2' nelze otevřít").arg(int(Soubor::Poskozeny)).arg(cesta) +
                         zbytek);
            QCOMPARE(jako(u, [&] { return QByteArray::number(::rename(b(znacka).constData(), stranou.constData()) == 0); }),
                     QByteArray("1"));
        }
    }
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::denikUSouboruKeCteni_data()
{
    QTest::addColumn<bool>("vlastnikHavaroval"); // the file's owner crashed; else a member, and the file's
                                                 // owner then let the group only read it
    QTest::newRow("the owner's crash beside its file of mode 0640") << true;
    QTest::newRow("a member's crash, the file then of mode 0640") << false;
}

// A crash's journal beside a file that the second member may only read: the engine cannot replay
// it for that member. The refusal says so and names who replays it by opening the file: the
// journal's owner where that user writes the file, else the file's owner. Nothing in the folder
// changes; that user's opening replays the journal, and then the second member reads every row.
void TestSdileni::denikUSouboruKeCteni()
try {
    QFETCH(bool, vlastnikHavaroval);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(0770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString slozka = QFileInfo(cesta).path();
    const QString denik = kdb::denik::cestaDeniku(cesta);
    if (vlastnikHavaroval)
        QCOMPARE(::chmod(b(cesta).constData(), 0640), 0);
    else
        QCOMPARE(::chown(b(cesta).constData(), TRETI.uid, SKUPINA), 0);
    QVERIFY(havarujJako(PRVNI, cesta, klic));
    if (!vlastnikHavaroval)
        QCOMPARE(::chmod(b(cesta).constData(), 0640), 0);
    struct stat st {};
    QCOMPARE(::lstat(b(denik).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, vlastnikHavaroval ? mode_t(0640) : mode_t(0660));
    const QStringList predtim = stavSlozky(slozka);

    const QByteArray kod = QByteArray::number(int(Soubor::NecitelnyDenik));
    const QString rada = vlastnikHavaroval
                             ? QStringLiteral(" Databázi musí nejdříve otevřít vlastník deníku%1.")
                                   .arg(testprostredi::vlastnikDeniku(PRVNI.uid))
                             : QStringLiteral(" Databázi musí nejdříve otevřít vlastník databáze%1.")
                                   .arg(testprostredi::vlastnikDeniku(TRETI.uid));
    for (int pokus = 0; pokus < 2; ++pokus)
        QCOMPARE(QString::fromUtf8(jako(DRUHY, [&] { return otevreni(cesta, klic); })),
                 QStringLiteral("odmitnuta %1 %1 Databázi '%2' nelze otevřít ! Podle deníku '%3', který u ní zůstal po "
                                "havárii, musí program vrátit rozepsané změny, a to tento uživatel systému nemůže: "
                                "databázi smí jen číst.")
                         .arg(QString::fromLatin1(kod), cesta, denik) +
                     rada);
    QCOMPARE(stavSlozky(slozka), predtim);

    QCOMPARE(jako(vlastnikHavaroval ? PRVNI : TRETI, [&] { return otevreni(cesta, klic); }), CELA);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::denikMimoSlozku_data()
{
    QTest::addColumn<bool>("denikMimo");  // the crash was of a user outside the group; else of the first member
    QTest::addColumn<int>("modSouboru");  // the file's mode after the crash
    QTest::addColumn<bool>("souborMimo"); // the file is then that user's; else the second member's
    QTest::newRow("a journal of its owner alone, who cannot reach the folder") << true << 0660 << false;
    QTest::newRow("the same, the file open to others' writes") << true << 0666 << false;
    QTest::newRow("a member's journal of its own alone, the file of one who cannot reach it") << false << 0640 << true;
}

// Advice names only a user who can act on the journal: one who reaches it through its folder. A
// journal that nobody else may read, in a folder that lets a user outside the group in no more:
// where that user's crash left it (who could replay it, or give the member the right to use it, but
// cannot reach it), or that user owns the file that only its owner may write (whom the journal's
// owner could let use it), nobody but the administrator can replay it. The member's opening is
// refused saying so, and nothing in the folder changes; the administrator's opening replays the
// journal, and the member then opens every row.
void TestSdileni::denikMimoSlozku()
try {
    QFETCH(bool, denikMimo);
    QFETCH(int, modSouboru);
    QFETCH(bool, souborMimo);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(0777, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const std::optional<Uzivatel> mimo = nikdo();
    if (!mimo)
        QSKIP("the system knows no user \"nobody\"");
    const QString slozka = QFileInfo(cesta).path();
    const QString denik = kdb::denik::cestaDeniku(cesta);
    QCOMPARE(::chmod(b(cesta).constData(), 0666), 0);
    QVERIFY(havarujJako(denikMimo ? *mimo : PRVNI, cesta, klic));
    QVERIFY(::chown(b(cesta).constData(), souborMimo ? mimo->uid : DRUHY.uid, SKUPINA) == 0 &&
            ::chmod(b(cesta).constData(), mode_t(modSouboru)) == 0 && ::chmod(b(denik).constData(), 0600) == 0 &&
            ::chmod(b(slozka).constData(), 0770) == 0);
    const QStringList predtim = stavSlozky(slozka);
    const QByteArray kod = QByteArray::number(int(Soubor::NecitelnyDenik));
    QCOMPARE(QString::fromUtf8(jako(TRETI, [&] { return otevreni(cesta, klic); })),
             QStringLiteral("odmitnuta %1 %1 Databázi '%2' nelze otevřít ! Deník '%3', který u ní zůstal, nemůže tento "
                            "uživatel systému číst a zapisovat, a proto jej program nemůže použít ani podle něj vrátit "
                            "rozepsané změny. Nikdo jiný než správce systému k deníku nemá potřebná oprávnění: databázi "
                            "musí nejdříve otevřít správce systému.")
                 .arg(QString::fromLatin1(kod), cesta, denik));
    QCOMPARE(stavSlozky(slozka), predtim);

    // As the refusal says: the administrator opens the file.
    QCOMPARE(otevreni(cesta, klic), CELA);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(jako(TRETI, [&] { return otevreni(cesta, klic); }), CELA);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::vlastnikNahrazeneho_data()
{
    QTest::addColumn<QString>("vlastnik"); // of the file replaced: "prvni" (a user the system does not
                                           // know), "nikdo" (one it knows), "root", "druhy" (the copier)
    QTest::addColumn<QString>("kdo");      // who replaces it: "druhy", or "slozky" (the folder's owner)
    QTest::addColumn<bool>("vlastniSkupina"); // the file is of its owner's own group, the copier in it;
                                              // else of the shared group
    QTest::addColumn<int>("modSlozky"); // open to all where the old owner is outside the group
    QTest::addColumn<int>("modCile");
    QTest::addColumn<bool>("kopie");     // a copy; else a creation
    QTest::addColumn<int>("odmitnuti");  // DbError::Soubor: Zadny where the file is replaced
    QTest::addColumn<int>("modNoveho");  // the new file's mode
    const int ok = int(Soubor::Zadny);
    const int vlastnik = int(Soubor::VlastnikCile);
    QTest::newRow("0660: the owner keeps reading and writing through the group")
        << "prvni" << "druhy" << false << 0770 << 0660 << true << ok << 0660;
    QTest::newRow("0620: the owner would lose reading") << "prvni" << "druhy" << false << 0770 << 0620 << true << vlastnik << 0;
    QTest::newRow("0620, creation") << "prvni" << "druhy" << false << 0770 << 0620 << false << vlastnik << 0;
    QTest::newRow("0460: the new owner keeps writing") << "prvni" << "druhy" << false << 0770 << 0460 << true << ok << 0660;
    QTest::newRow("0466, creation: the new owner keeps writing")
        << "prvni" << "druhy" << false << 0770 << 0466 << false << ok << 0666;
    QTest::newRow("owner outside the group, 0664: it would lose writing")
        << "nikdo" << "druhy" << false << 0777 << 0664 << true << vlastnik << 0;
    QTest::newRow("owner outside the group, 0666") << "nikdo" << "druhy" << false << 0777 << 0666 << true << ok << 0666;
    QTest::newRow("owner's own group, 0660") << "nikdo" << "druhy" << true << 0777 << 0660 << true << ok << 0660;
    QTest::newRow("owner's own group, 0620") << "nikdo" << "druhy" << true << 0777 << 0620 << true << vlastnik << 0;
    QTest::newRow("root's file, 0660") << "root" << "druhy" << false << 0770 << 0660 << true << ok << 0660;
    QTest::newRow("another member's file in a sticky folder")
        << "prvni" << "druhy" << false << 01770 << 0660 << true << int(Soubor::SlozkaCile) << 0;
    QTest::newRow("another member's file in a sticky folder, creation")
        << "prvni" << "druhy" << false << 01770 << 0660 << false << int(Soubor::SlozkaCile) << 0;
    QTest::newRow("the folder's owner replaces a member's file in a sticky folder")
        << "prvni" << "slozky" << false << 01770 << 0660 << true << ok << 0660;
    QTest::newRow("the copier's own file, 0600") << "druhy" << "druhy" << false << 0770 << 0600 << true << ok << 0600;
}

// The other member's copy or creation replaces another user's file and owns the new one: every
// user keeps the access the old file gave it, the old owner as one of the group (or of the others,
// where the system knows it is outside the group), the other member as the owner; where the old
// owner would lose some, the command is refused naming that user, and nothing changes. In a folder
// with the sticky bit, which lets only the owner replace its file, the command is refused before
// it reads or writes anything.
void TestSdileni::vlastnikNahrazeneho()
try {
    QFETCH(QString, vlastnik);
    QFETCH(QString, kdo);
    QFETCH(bool, vlastniSkupina);
    QFETCH(int, modSlozky);
    QFETCH(int, modCile);
    QFETCH(bool, kopie);
    QFETCH(int, odmitnuti);
    QFETCH(int, modNoveho);
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    std::optional<Uzivatel> stary = PRVNI;
    if (vlastnik == QLatin1String("nikdo"))
        stary = nikdo();
    else if (vlastnik == QLatin1String("root"))
        stary = Uzivatel{0, {}};
    else if (vlastnik == QLatin1String("druhy"))
        stary = DRUHY;
    if (!stary)
        QSKIP("the system knows no user \"nobody\"");
    const gid_t skupina = vlastniSkupina ? stary->skupiny.front() : SKUPINA;
    // The copier is of the shared group, and of the old owner's own.
    Uzivatel kopirujici = kdo == QLatin1String("slozky") ? Uzivatel{4203, {SKUPINA}} : DRUHY;
    if (vlastniSkupina)
        kopirujici.skupiny.push_back(skupina);
    QVERIFY(::chown(b(cesta).constData(), stary->uid, skupina) == 0 &&
            ::chmod(b(cesta).constData(), mode_t(modCile)) == 0);
    const QString slozka = QFileInfo(cesta).path();
    // The first member's copy onto the same name was killed long ago: a refused command leaves its
    // temporary file as it found it, and only one that nothing refuses cleans the folder.
    const QString opustenyCesta =
        QDir(slozka).filePath(QStringLiteral(".") + QFileInfo(cesta).fileName() + QStringLiteral(".kalvem-a1B2c3"));
    const QByteArray opusteny = b(opustenyCesta);
    {
        const int fd = ::open(opusteny.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
        QVERIFY(fd >= 0);
        QVERIFY(::fchown(fd, PRVNI.uid, SKUPINA) == 0 && ::fchmod(fd, 0660) == 0);
        ::close(fd);
        const timespec kdy{std::time(nullptr) - kdb::STARI_OPUSTENEHO_S - 60, 0};
        const timespec casy[2] = {kdy, kdy};
        QCOMPARE(::utimensat(AT_FDCWD, opusteny.constData(), casy, AT_SYMLINK_NOFOLLOW), 0);
    }
    const QByteArray predtim = obsahSouboru(cesta);
    const QStringList soubory = obsahSlozky(slozka);
    const QString zdroj = QDir(koren->path()).filePath(QStringLiteral("zdroj.mdb"));
    const Soubor s = Soubor(odmitnuti);

    const QByteArray hotovo = nahrazeni(kopirujici, kopie, zdroj, s == Soubor::SlozkaCile, cesta);
    struct stat po {};
    QCOMPARE(::stat(b(cesta).constData(), &po), 0);
    if (s == Soubor::Zadny) {
        QCOMPARE(hotovo, QByteArray("nahrazen znacek 0"));
        QCOMPARE(po.st_uid, kopirujici.uid);
        QCOMPARE(po.st_gid, skupina);
        QCOMPARE(po.st_mode & 07777, mode_t(modNoveho));
        QCOMPARE(pouzitiNoveho(*stary, cesta), QByteArray(kopie ? "1 2" : "0 1"));
        if (stary->uid != kopirujici.uid)
            QCOMPARE(pouzitiNoveho(kopirujici, cesta), QByteArray(kopie ? "2 3" : "1 2"));
        if (kdo != QLatin1String("druhy"))
            QCOMPARE(pouzitiNoveho(DRUHY, cesta), QByteArray(kopie ? "3 4" : "2 3"));
        // The command went through: the abandoned temporary went where the folder let the copier.
        QCOMPARE(pomocnici::druhSouboru(opustenyCesta), (modSlozky & 01000) && kdo == QLatin1String("druhy")
                                                              ? mode_t(S_IFREG)
                                                              : mode_t(0));
        return;
    }
    const QString jmenoStareho = testprostredi::vlastnikDeniku(stary->uid);
    // " (uživatel systému 'x')" as a journal's owner is named: here the user alone.
    const QString jmenoKdo = jmenoStareho.mid(int(QStringLiteral(" (uživatel systému ").size())).chopped(1);
    const QString zprava =
        s == Soubor::VlastnikCile
            ? QStringLiteral("Soubor '%1' nelze nahradit: patří uživateli systému %2, kterému jej tento uživatel "
                             "systému dát nemůže, a ten by k nové databázi ztratil přístup.")
                  .arg(cesta, jmenoKdo)
            : QStringLiteral("Soubor '%1' nelze nahradit: patří uživateli systému %2 a složka, ve které leží, "
                             "dovoluje jej nahradit jen jemu a vlastníkovi složky.")
                  .arg(cesta, jmenoKdo);
    QCOMPARE(QString::fromUtf8(hotovo),
             QStringLiteral("odmitnuta %1 ").arg(odmitnuti) + zprava + QStringLiteral(" znacek 0"));
    QCOMPARE(obsahSlozky(slozka), soubory);
    QCOMPARE(obsahSouboru(cesta), predtim);
    QCOMPARE(po.st_uid, stary->uid);
    QCOMPARE(po.st_mode & 07777, mode_t(modCile));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A crash's journal stands at a name whose file has been moved away: a creation there removes the
// journal, which belongs to no file there, and marks nothing. Killed right after the journal is
// gone, it leaves no mark of a file that does not exist.
void TestSdileni::denikBezSouboru()
{
    const QString klic = nastaveni::hesloDatabaze();
    auto koren = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(koren->path());
    QVERIFY(havarujJako(Uzivatel{0, {}}, cesta, klic));
    const QString denik = kdb::denik::cestaDeniku(cesta);
    QCOMPARE(kdb::denik::precti(cesta), kdb::denik::Stav::Horky);
    QCOMPARE(::rename(b(cesta).constData(), b(koren->filePath(QStringLiteral("stranou.mdb"))).constData()), 0);
    QVERIFY(zabiti::zabijPo(zabiti::Volani::Odstraneni, QFileInfo(denik).fileName().toUtf8(),
                            [&] { kdb::vytvorDatabazi(cesta, klic, kdb::hesloNovehoSpravce()); }));
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(cesta), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
}

namespace {

// The stand-ins of a file system that exchanges no two names in one rename, and of one without hard
// links either (FAT, exFAT).
int bezVymeny(int zSlozka, const char* z, int naSlozka, const char* na, unsigned priznaky)
{
    if (priznaky & RENAME_EXCHANGE) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(zSlozka, z, naSlozka, na, priznaky);
}

int bezOdkazu(int zSlozka, const char* z, int naSlozka, const char* na, int priznaky)
{
    // Only the mark's: the journals of the new file are made as such a file system makes them.
    const QByteArray jmeno(z);
    if (jmeno.endsWith(kdb::denik::PRIPONA_ZNACKY)) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(zSlozka, z, naSlozka, na, priznaky);
}

} // namespace

// A crash's journal beside the target of a copy or creation (run by root here), and a mark there
// before. An immutable journal, which nobody may remove, root neither, in a folder with or without
// the sticky bit, is told before anything is written, with the same judgement as the login's: the
// command is refused naming the administrator, who lifts the attribute, and the command then works.
// A journal that the system does not let go though nothing told so before (an I/O error) fails
// the command after the old file was marked: it leaves every file beside the target as it found
// it, and the mark that stood there is the very file it was, its owner, group and mode too, whether
// the file system exchanges two names in one rename or only links, and its bytes where it has no
// hard links either (FAT, exFAT, which have no owners to keep); none where none stood. A mark that
// refuses the file by itself once the journal is gone (a refusal of this very file) is never
// rewritten, not even for a moment: a kill meanwhile would otherwise leave a mark that lets the
// journal be replayed into a file refused as damaged. A command that goes through leaves no mark
// and nothing kept aside.
void TestSdileni::denikNelzeOdstranit_data()
{
    QTest::addColumn<bool>("kopie");
    QTest::addColumn<bool>("cil");      // a file stands at the name; else the journal is beside no file
    QTest::addColumn<QString>("jak");   // "nemenny": the journal is immutable, "nemennyPrazdny" and
                                        // empty too; "selze": its removal fails with EIO; "projde":
                                        // the command goes through
    QTest::addColumn<bool>("lepkava");  // the folder has the sticky bit
    QTest::addColumn<QString>("znacka"); // the mark before: "", "kontrola", "poskozeny", "jiny"
    QTest::addColumn<QString>("soubory"); // the file system: "" as it is, "bezVymeny", "bezOdkazu"
    for (const bool kopie : {true, false}) {
        const char* co = kopie ? "copy" : "creation";
        QTest::addRow("%s beside an immutable journal", co) << kopie << true << "nemenny" << false << "" << "";
        QTest::addRow("%s beside an immutable journal, marked for a check", co)
            << kopie << true << "nemenny" << false << "kontrola" << "";
        QTest::addRow("%s beside an immutable journal, sticky folder", co)
            << kopie << true << "nemenny" << true << "" << "";
        QTest::addRow("%s beside an immutable journal of no file", co) << kopie << false << "nemenny" << false << "" << "";
        // Nothing to replay, and nobody could ever write it or make a journal anew beside the new file.
        QTest::addRow("%s beside an empty immutable journal", co) << kopie << true << "nemennyPrazdny" << false << "" << "";
        QTest::addRow("%s beside an empty immutable journal, sticky folder", co)
            << kopie << true << "nemennyPrazdny" << true << "" << "";
        QTest::addRow("%s beside an empty immutable journal of no file", co)
            << kopie << false << "nemennyPrazdny" << false << "" << "";
        QTest::addRow("%s, the journal's removal fails, not marked before", co)
            << kopie << true << "selze" << false << "" << "";
        QTest::addRow("%s, the journal's removal fails, marked for a check before", co)
            << kopie << true << "selze" << false << "kontrola" << "";
    }
    QTest::newRow("copy, the journal's removal fails, refused as damaged before")
        << true << true << "selze" << false << "poskozeny" << "";
    QTest::newRow("copy, the journal's removal fails, a refusal of a file since put in its place")
        << true << true << "selze" << false << "jiny" << "";
    QTest::newRow("copy, the journal's removal fails, marked before, no exchange of names")
        << true << true << "selze" << false << "kontrola" << "bezVymeny";
    QTest::newRow("creation, the journal's removal fails, marked before, no hard links")
        << false << true << "selze" << false << "jiny" << "bezOdkazu";
    QTest::newRow("copy goes through, marked before") << true << true << "projde" << false << "kontrola" << "";
    QTest::newRow("copy goes through, marked before, no exchange of names")
        << true << true << "projde" << false << "kontrola" << "bezVymeny";
    QTest::newRow("creation goes through, marked before, no hard links")
        << false << true << "projde" << false << "jiny" << "bezOdkazu";
}

void TestSdileni::denikNelzeOdstranit()
{
    QFETCH(bool, kopie);
    QFETCH(bool, cil);
    QFETCH(QString, jak);
    QFETCH(bool, lepkava);
    QFETCH(QString, znacka);
    QFETCH(QString, soubory);
    if (::geteuid() != 0)
        QSKIP("giving a mark another owner takes root");
    const QString klic = nastaveni::hesloDatabaze();
    auto koren = testprostredi::novaSlozka();
    const QString slozka = koren->filePath(QStringLiteral("slozka"));
    QVERIFY(QDir().mkdir(slozka));
    const QString cesta = souborSVyplni(slozka);
    QVERIFY(havarujJako(Uzivatel{0, {}}, cesta, klic));
    const QString denik = kdb::denik::cestaDeniku(cesta);
    QCOMPARE(kdb::denik::precti(cesta), kdb::denik::Stav::Horky);
    const bool prazdny = jak == QLatin1String("nemennyPrazdny");
    if (prazdny)
        QCOMPARE(::truncate(b(denik).constData(), 0), 0);
    const bool nemennyDenik = jak == QLatin1String("nemenny") || prazdny;
    const QString cestaZnacky = kdb::denik::cestaZnacky(cesta);
    if (znacka == QLatin1String("kontrola"))
        QVERIFY(kdb::denik::oznac(cesta));
    else if (znacka == QLatin1String("poskozeny"))
        QVERIFY(kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny));
    else if (znacka == QLatin1String("jiny")) {
        QFile f(cestaZnacky);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("poskozeny 1 2 3 4 5\n") == 20);
    }
    // Another member's mark, of a mode of its own: one written anew would be root's, of the file's.
    if (!znacka.isEmpty())
        QVERIFY(::chown(b(cestaZnacky).constData(), 4203, SKUPINA) == 0 && ::chmod(b(cestaZnacky).constData(), 0604) == 0);
    const QByteArray znackaPred = obsahSouboru(cestaZnacky);
    // A second name elsewhere keeps the mark's inode from being reused by a mark written anew.
    const QString drzena = koren->filePath(QStringLiteral("znacka"));
    struct stat pred {};
    if (!znacka.isEmpty())
        QVERIFY(::link(b(cestaZnacky).constData(), b(drzena).constData()) == 0 &&
                ::lstat(b(cestaZnacky).constData(), &pred) == 0);
    if (!cil)
        QCOMPARE(::rename(b(cesta).constData(), b(koren->filePath(QStringLiteral("stranou.mdb"))).constData()), 0);
    const QByteArray predtim = obsahSouboru(cesta);
    struct stat denikPred {};
    QCOMPARE(::lstat(b(denik).constData(), &denikPred), 0);
    // An empty log and the shared memory of another program, which the command removes only once
    // its file has the name.
    for (const QString& pripona : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile f(cesta + pripona);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Nemenny nemenny;
    if (nemennyDenik && !nemenny.nastav(denik))
        QSKIP("the file system here has no immutable files, or this user cannot make one");
    const QString zdroj = koren->filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    QCOMPARE(::chmod(b(slozka).constData(), lepkava ? 01777 : 0777), 0);
    const QStringList vSlozce = obsahSlozky(slozka);

    kdb::denik::Volani& volani = kdb::denik::volani();
    const kdb::denik::Volani puvodni = volani;
    const auto vrat = qScopeGuard([&] { volani = puvodni; });
    if (!soubory.isEmpty())
        volani.renameat2 = bezVymeny;
    if (soubory == QLatin1String("bezOdkazu"))
        volani.linkat = bezOdkazu;
    std::optional<zabiti::Selhani> selhani;
    if (jak == QLatin1String("selze"))
        selhani.emplace(zabiti::Volani::Odstraneni, QFileInfo(denik).fileName().toUtf8(), EIO);
    // What the command says: the copy's result, as its window says it, or the creation's text.
    const auto prikaz = [&]() -> QString {
        if (kopie) {
            const kopie::Vysledek v = kopie::vytvorKopii(zdroj, cesta, klic);
            switch (v) {
            case kopie::Vysledek::Zkopirovano:
                return QStringLiteral("hotovo");
            case kopie::Vysledek::DenikCile:
                return kdb::zpravy::denikCile(cesta);
            case kopie::Vysledek::Nezdar:
                return kdb::zpravy::pouzivana();
            default:
                return QStringLiteral("vysledek %1").arg(int(v));
            }
        }
        try {
            kdb::vytvorDatabazi(cesta, klic, kdb::hesloNovehoSpravce());
            return QStringLiteral("hotovo");
        } catch (const kdb::DbError& e) {
            return kdb::zpravy::text(e, cesta);
        }
    };
    const QString zprava = prikaz();
    // The journal's removal was what failed.
    if (selhani)
        QCOMPARE(selhani->pocet(), 1);
    selhani.reset();
    volani = puvodni;

    if (jak == QLatin1String("projde")) {
        QCOMPARE(zprava, QStringLiteral("hotovo"));
        QStringList zbyle = vSlozce;
        for (const QString& jmeno : {QFileInfo(denik).fileName(), QFileInfo(cestaZnacky).fileName(),
                                     QStringLiteral("kalvem.mdb-wal"), QStringLiteral("kalvem.mdb-shm")})
            zbyle.removeOne(jmeno);
        QCOMPARE(obsahSlozky(slozka), zbyle);
        QCOMPARE(testprostredi::otevri(cesta)->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
        return;
    }
    QString ocekavana;
    if (nemennyDenik)
        ocekavana = (cil ? QStringLiteral("Soubor '%1' nelze nahradit: deník '%2', který u něj zůstal")
                         : QStringLiteral("Soubor '%1' nelze vytvořit: deník '%2', který tu zůstal"))
                        .arg(cesta, denik) +
                    (prazdny ? QStringLiteral(", nemůže tento uživatel systému odstranit, a proto by zůstal i u nové "
                                              "databáze a program by do ní nemohl zapisovat.")
                             : QStringLiteral(" po havárii, nemůže tento uživatel systému odstranit, a proto jej "
                                              "program nemůže oddělit od nové databáze.")) +
                    QStringLiteral(" Deník má příznak, který nedovoluje jej změnit ani odstranit nikomu, ani správci "
                                   "systému: ten příznak musí nejdříve zrušit správce systému.");
    else
        ocekavana = kopie ? kdb::zpravy::pouzivana() : QStringLiteral("Soubor '%1' nelze vytvořit ani otevřít.").arg(cesta);
    QCOMPARE(zprava, ocekavana);
    // Every file beside the target as it was: nothing added, nothing kept aside left behind.
    QCOMPARE(obsahSlozky(slozka), vSlozce);
    QCOMPARE(obsahSouboru(cesta), predtim);
    struct stat denikPo {};
    QCOMPARE(::lstat(b(denik).constData(), &denikPo), 0);
    QCOMPARE(denikPo.st_ino, denikPred.st_ino);
    QCOMPARE(denikPo.st_size, denikPred.st_size);
    QCOMPARE(pomocnici::druhSouboru(cestaZnacky), znacka.isEmpty() ? mode_t(0) : mode_t(S_IFREG));
    QCOMPARE(obsahSouboru(cestaZnacky), znacka.isEmpty() ? QByteArray("?") : znackaPred);
    if (!znacka.isEmpty() && soubory != QLatin1String("bezOdkazu")) {
        struct stat po {};
        QCOMPARE(::lstat(b(cestaZnacky).constData(), &po), 0);
        QCOMPARE(po.st_ino, pred.st_ino);
        QCOMPARE(po.st_uid, uid_t(4203));
        QCOMPARE(po.st_gid, SKUPINA);
        QCOMPARE(po.st_mode & 07777, mode_t(0604));
    }
    if (znacka == QLatin1String("poskozeny")) {
        // Still refused as damaged, the journal never replayed into it.
        try {
            kdb::Database::open(cesta, klic);
            QFAIL("a file refused as damaged opened");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), Soubor::Poskozeny);
            QCOMPARE(kdb::zpravy::text(e, cesta),
                     QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta));
        }
        return;
    }
    if (nemennyDenik) {
        // Done as the refusal says: the administrator lifts the attribute, and the command works.
        QVERIFY(nemenny.zrus());
        QCOMPARE(prikaz(), QStringLiteral("hotovo"));
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
        QCOMPARE(pomocnici::druhSouboru(cestaZnacky), mode_t(0));
        QCOMPARE(testprostredi::otevri(cesta)->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    }
}

// A crash's journal beside the target that the system does not let go (an I/O error), and the mark
// that stood there, a request for a check, cannot be put back either: the creation fails, and its
// failure says that the refusal's mark stays. That mark records the journal still beside the file:
// the next opening replays the journal as any crash's, every row is as before the crash, the file
// is checked whole, and the mark goes. Nothing kept aside is left in the folder.
void TestSdileni::znackuNelzeVratit()
{
    const QString klic = nastaveni::hesloDatabaze();
    auto koren = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(koren->path());
    QVERIFY(havarujJako(Uzivatel{0, {}}, cesta, klic));
    const QString denik = kdb::denik::cestaDeniku(cesta);
    QVERIFY(kdb::denik::oznac(cesta));
    const QByteArray predtim = obsahSouboru(cesta);
    const QByteArray denikPred = obsahSouboru(denik);
    const QStringList vSlozce = obsahSlozky(koren->path());
    const QString cestaZnacky = kdb::denik::cestaZnacky(cesta);
    QString text;
    QString zprava;
    {
        const zabiti::Selhani denikZustane(zabiti::Volani::Odstraneni, QFileInfo(denik).fileName().toUtf8(), EIO);
        // The mark's name is renamed onto twice: by the refusal's mark, and by the mark put back.
        const zabiti::Selhani znackaZustane(zabiti::Volani::Prejmenovani, QFileInfo(cestaZnacky).fileName().toUtf8(), EIO, 1);
        try {
            kdb::vytvorDatabazi(cesta, klic, kdb::hesloNovehoSpravce());
        } catch (const kdb::DbError& e) {
            text = e.text();
            zprava = kdb::zpravy::text(e, cesta);
        }
        QCOMPARE(denikZustane.pocet(), 1);
        QCOMPARE(znackaZustane.pocet(), 1);
    }
    QCOMPARE(text, QStringLiteral("cannot remove the journal of %1: %2; the mark that stood beside it could not be put "
                                  "back, and the mark written for the journal's removal stays")
                       .arg(cesta, QString::fromLocal8Bit(std::strerror(EIO))));
    QCOMPARE(zprava, QStringLiteral("Soubor '%1' nelze vytvořit ani otevřít.").arg(cesta));
    QCOMPARE(obsahSlozky(koren->path()), vSlozce);
    QCOMPARE(obsahSouboru(cesta), predtim);
    QCOMPARE(obsahSouboru(denik), denikPred);
    const kdb::denik::StavZnacky z = kdb::denik::znacka(cesta);
    QCOMPARE(z.druh, kdb::denik::Znacka::NeprehratelnyDenik);
    QVERIFY(z.tentyzDenik);
    QCOMPARE(otevreni(cesta, klic), CELA);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(cestaZnacky), mode_t(0));
}

namespace {

// Called once at the first call that gives a journal or a mark its rights, then forgotten.
int g_pauzaTam = -1; // the child tells the parent here that it waits
int g_pauzaZpet = -1; // and waits for its answer here

int fchownSPauzou(int fd, uid_t vlastnik, gid_t skupina)
{
    if (g_pauzaTam >= 0) {
        char c = 'p';
        const bool ok = ::write(g_pauzaTam, &c, 1) == 1 && ::read(g_pauzaZpet, &c, 1) == 1;
        ::close(g_pauzaTam);
        ::close(g_pauzaZpet);
        g_pauzaTam = g_pauzaZpet = -1;
        if (!ok)
            ::_exit(3);
    }
    return fchownPocitajiciZnacky(fd, vlastnik, skupina);
}

} // namespace

// The other member's creation onto its own file in a folder with the sticky bit, while the first
// member's unreadable leftover appears in the journal's place once the new file is being written:
// the replacement still refuses it before it marks anything, and the file stays as it was.
void TestSdileni::zbytekBehemNahrazeni()
try {
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(01770, cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    QCOMPARE(::chown(b(cesta).constData(), DRUHY.uid, SKUPINA), 0);
    const QString denik = kdb::denik::cestaDeniku(cesta);
    const QByteArray predtim = obsahSouboru(cesta);
    int tam[2], zpet[2], vystup[2];
    QVERIFY(::pipe(tam) == 0 && ::pipe(zpet) == 0 && ::pipe(vystup) == 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tam[0]);
        ::close(zpet[1]);
        ::close(vystup[0]);
        g_pauzaTam = tam[1];
        g_pauzaZpet = zpet[0];
        spustJako(DRUHY, vystup[1], [&] {
            kdb::denik::volani().fchown = fchownSPauzou;
            QByteArray vysledek = "nahrazen";
            try {
                kdb::vytvorDatabazi(cesta, klic, kdb::hesloNovehoSpravce());
            } catch (const kdb::DbError& e) {
                vysledek = "odmitnuta " + QByteArray::number(int(e.soubor())) + ' ' +
                           kdb::zpravy::text(e, cesta).toUtf8();
            }
            return vysledek + " znacek " + QByteArray::number(g_znacek);
        });
    }
    ::close(tam[1]);
    ::close(zpet[0]);
    ::close(vystup[1]);
    char c = 0;
    const bool ceka = ::read(tam[0], &c, 1) == 1;
    // The first member's leftover, which the other member can neither read nor remove.
    const int fd = ::open(b(denik).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool zbytek = fd >= 0 && ::fchown(fd, PRVNI.uid, gid_t(PRVNI.uid)) == 0 && ::fchmod(fd, 0600) == 0;
    if (fd >= 0)
        ::close(fd);
    const bool odpoved = ::write(zpet[1], "d", 1) == 1;
    ::close(zpet[1]);
    ::close(tam[0]);
    QByteArray vysledek;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(vystup[0], buf, sizeof buf)) > 0)
        vysledek.append(buf, int(n));
    ::close(vystup[0]);
    int stav = 0;
    QCOMPARE(::waitpid(pid, &stav, 0), pid);
    QVERIFY(ceka);
    QVERIFY(zbytek);
    QVERIFY(odpoved);
    QVERIFY(WIFEXITED(stav) && WEXITSTATUS(stav) == 0);
    QCOMPARE(QString::fromUtf8(vysledek),
             QStringLiteral("odmitnuta %1 Soubor '%2' nelze nahradit: deník '%3', který u něj zůstal, nemůže tento "
                            "uživatel systému číst ani odstranit, a proto jej program nemůže posoudit ani oddělit od "
                            "nové databáze. Deník musí nejdříve přesunout jinam jeho vlastník%4. znacek 0")
                 .arg(int(Soubor::DenikCile))
                 .arg(cesta, denik, testprostredi::vlastnikDeniku(PRVNI.uid)));
    QCOMPARE(obsahSouboru(cesta), predtim);
    QCOMPARE(pomocnici::druhSouboru(kdb::denik::cestaZnacky(cesta)), mode_t(0));
    QCOMPARE(::unlink(b(denik).constData()), 0);
    QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSdileni::opustenyDocasnyNahrady_data()
{
    QTest::addColumn<bool>("kopie");    // the first member's command that is killed: a copy; else a creation
    QTest::addColumn<bool>("cil");      // onto the shared file; else onto a new name
    QTest::addColumn<int>("modSlozky"); // of the shared folder
    QTest::addColumn<bool>("odstrani"); // the other member's command removes what the kill left
    QTest::newRow("copy onto the shared file, folder of the group") << true << true << 0770 << true;
    QTest::newRow("creation onto the shared file, folder of the group") << false << true << 0770 << true;
    // The new file is of the folder's group.
    QTest::newRow("copy to a new name, folder of the group with the set-group bit") << true << false << 02770 << true;
    // Only its maker, the folder's owner or root may remove it there.
    QTest::newRow("copy onto the shared file, sticky folder") << true << true << 01770 << false;
}

// The first member's copy or creation is killed while it writes the new file beside its target.
// What it leaves has, from the start, the mode and group of the file it was to become, so the
// other member, who may open that file, tells by the lock that no maker holds it: the other
// member's next command in that folder (onto another name) removes it once it is older than any
// making, where the folder lets that member; else the first member's own next command does.
void TestSdileni::opustenyDocasnyNahrady()
try {
    QFETCH(bool, kopie);
    QFETCH(bool, cil);
    QFETCH(int, modSlozky);
    QFETCH(bool, odstrani);
    const QString klic = nastaveni::hesloDatabaze();
    QString cesta;
    const auto koren = sdilenaSlozka(mode_t(modSlozky), cesta);
    if (!koren)
        QSKIP("other users cannot be worked as, or cannot reach the temporary folder, here");
    const QString slozka = QFileInfo(cesta).path();
    const QString kam = cil ? cesta : QDir(slozka).filePath(QStringLiteral("kopie.mdb"));
    const QString zdroj = QDir(koren->path()).filePath(QStringLiteral("zdroj.mdb"));
    testprostredi::vytvorDatabazi(zdroj);
    QVERIFY(::chown(b(zdroj).constData(), PRVNI.uid, SKUPINA) == 0 && ::chmod(b(zdroj).constData(), 0660) == 0);
    const QStringList predtim = obsahSlozky(slozka);
    // Killed as the engine makes the new file's journal: the new file is partly written.
    const QString jmeno = zabitJako(
        PRVNI, napodobeni::Svazek{}, [](int) {},
        [&] {
            if (kopie)
                kopie::vytvorKopii(zdroj, kam, klic, nullptr);
            else
                kdb::vytvorDatabazi(kam, klic, kdb::hesloNovehoSpravce());
        },
        QDir(slozka), predtim);
    QVERIFY2(kdb::jeDocasny(jmeno), qPrintable(jmeno));
    const QByteArray docasny = b(QDir(slozka).filePath(jmeno));
    struct stat st {};
    QCOMPARE(::lstat(docasny.constData(), &st), 0);
    QCOMPARE(st.st_uid, PRVNI.uid);
    QCOMPARE(st.st_gid, SKUPINA);
    QCOMPARE(st.st_mode & 07777, mode_t(0660));

    const QString druha = QDir(slozka).filePath(QStringLiteral("druha.mdb"));
    QCOMPARE(nahrazeni(DRUHY, false, QString(), false, druha), QByteArray("nahrazen znacek 0"));
    QCOMPARE(::lstat(docasny.constData(), &st) == 0, !odstrani);
    QCOMPARE(nahrazeni(PRVNI, false, QString(), false, QDir(slozka).filePath(QStringLiteral("prvni.mdb"))),
             QByteArray("nahrazen znacek 0"));
    QCOMPARE(::lstat(docasny.constData(), &st), -1);
    QStringList po = predtim;
    po << QStringLiteral("druha.mdb") << QStringLiteral("prvni.mdb");
    po.sort();
    QCOMPARE(obsahSlozky(slozka), po);
    if (cil)
        QCOMPARE(jako(DRUHY, [&] { return otevreni(cesta, klic); }), CELA);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
