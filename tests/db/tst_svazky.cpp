#include "tst_svazky.h"

#include "napodobeni.h"
#include "pomocnici.h"

#include "support/havarie.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/docasny.h"
#include "db/ochrana/hlidac.h"
#include "db/ochrana/kopie.h"
#include "db/ochrana/vytvoreni.h"
#include "db/ochrana/zpravy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

#include <cerrno>
#include <ctime>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using napodobeni::Pojmenovani;
using Soubor = kdb::DbError::Soubor;

Q_DECLARE_METATYPE(napodobeni::Svazek)
Q_DECLARE_METATYPE(napodobeni::Pojmenovani)

namespace {

QByteArray b(const QString& cesta)
{
    return QFile::encodeName(cesta);
}

// Every name in `slozka`, hidden ones too.
QStringList obsah(const QString& slozka)
{
    return QDir(slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The descriptors this process has open.
int deskriptoru()
{
    return int(obsah(QStringLiteral("/proc/self/fd")).size());
}

QByteArray obsahSouboru(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The refusal of the file at `cesta` for `co` standing in its journal's place.
QString ciziDenik(const QString& cesta, const QString& co, const QString& zajmeno)
{
    return QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je %3, a ne deník: program nic "
                          "takového nepoužije ani neodstraní. Databázi lze otevřít, až %4 odtud odstraníte.")
        .arg(cesta, kdb::denik::cestaDeniku(cesta), co, zajmeno);
}

// A write of the file: "zapsano", or "<DbError::Soubor> <message>".
QString zapis(kdb::Database& db, const QString& cesta)
{
    try {
        db.execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')"));
        return QStringLiteral("zapsano");
    } catch (const kdb::DbError& e) {
        return QString::number(int(e.soubor())) + QLatin1Char(' ') + kdb::zpravy::text(e, cesta);
    }
}

const QString ZAPISU = QStringLiteral("SELECT count(*) FROM oop WHERE oop LIKE 'Zápis %'");

// The writes of a user's day, each with a journal of its own: RADKU rows one by one, a transaction
// rolled back, and the deletion of them all. "<rows after the inserts> <rows at the end>".
QByteArray den(kdb::Database& db)
{
    constexpr int RADKU = 20;
    for (int i = 0; i < RADKU; ++i)
        db.execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Zápis %1')").arg(i));
    const qint64 vlozeno = db.count(ZAPISU);
    db.exec(QStringLiteral("BEGIN"));
    db.execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Zápis navíc')"));
    db.exec(QStringLiteral("ROLLBACK"));
    db.execute(QStringLiteral("DELETE FROM oop WHERE oop LIKE 'Zápis %'"));
    return QByteArray::number(vlozeno) + ' ' + QByteArray::number(db.count(ZAPISU));
}

// A file system that the machine's folder for tests lies on makes files without a name.
bool maNepojmenovane(const QString& slozka)
{
    const int fd = ::open(b(slozka).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

void TestSvazky::zapisy_data()
{
    QTest::addColumn<napodobeni::Svazek>("svazek");
    QTest::addColumn<Pojmenovani>("jak");
    QTest::addColumn<bool>("prava"); // the file system keeps the journal's group and mode
    QTest::newRow("every call") << napodobeni::Svazek{} << Pojmenovani::BezJmena << true;
    QTest::newRow("no file without a name") << napodobeni::Svazek{true, false, 0, 0, 0} << Pojmenovani::Prejmenovan
                                            << true;
    QTest::newRow("no file without a name, no rename that replaces nothing (NFS, FUSE)")
        << napodobeni::BEZ_PREJMENOVANI << Pojmenovani::Spojen << true;
    QTest::newRow("exFAT: no hard links, no owners, modes kept by the mount")
        << napodobeni::Svazek{true, true, EPERM, EPERM, -1} << Pojmenovani::Vytvoren << false;
    QTest::newRow("FAT or exFAT by the system's own driver: no hard links, no owners and modes")
        << napodobeni::Svazek{true, false, EPERM, EPERM, EPERM} << Pojmenovani::Prejmenovan << false;
    QTest::newRow("FAT (FUSE): no hard links, no calls for owners and modes")
        << napodobeni::Svazek{true, true, EPERM, ENOSYS, ENOSYS} << Pojmenovani::Vytvoren << false;
}

// A user's day of writes, each with a journal of its own: every write is stored, and afterwards
// nothing of the program's is left in the folder (no journal, no temporary name) and no
// descriptor stays open. Each journal got its name in the way the file system allows, where it
// keeps them with the file's group and mode already. A member's symbolic link put in the journal's
// place while the journal is made is never replaced: the write is refused, saying so, the link
// stays and its target is as it was; once the link is gone, the file is written.
void TestSvazky::zapisy()
{
    QFETCH(napodobeni::Svazek, svazek);
    QFETCH(Pojmenovani, jak);
    QFETCH(bool, prava);
    const QString klic = nastaveni::hesloDatabaze();
    const auto slozka = testprostredi::novaSlozka();
    if (jak == Pojmenovani::BezJmena && !maNepojmenovane(slozka->path()))
        QSKIP("the folder for tests lies on a file system that makes no file without a name");
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QString jinde = slozka->filePath(QStringLiteral("jinde"));
    const QByteArray obsahJinde = "a member's own file\n";
    {
        QFile f(jinde);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(obsahJinde), qint64(obsahJinde.size()));
    }
    struct stat st {};
    QCOMPARE(::stat(b(cesta).constData(), &st), 0);
    const gid_t skupina = st.st_gid;
    const mode_t umask = ::umask(077);
    const auto vratUmask = qScopeGuard([umask] { ::umask(umask); });
    const QStringList predtim = obsah(slozka->path());
    const int deskriptoruPredtim = deskriptoru();

    napodobeni::Napodobeni n(svazek);
    QCOMPARE(den(*kdb::Database::open(cesta, klic)), QByteArray("20 0"));
    QCOMPARE(obsah(slozka->path()), predtim);
    QCOMPARE(deskriptoru(), deskriptoruPredtim);
    QVERIFY(n.jmena().size() >= 22);
    for (const napodobeni::Jmeno& j : n.jmena()) {
        QCOMPARE(int(j.jak), int(jak));
        if (prava) {
            QCOMPARE(j.mod, mode_t(0660));
            QCOMPARE(j.skupina, skupina);
        }
    }

    const QString denik = kdb::denik::cestaDeniku(cesta);
    bool vlozen = false;
    n.predModem = [&](int) {
        if (!std::exchange(vlozen, true) && ::symlink(b(jinde).constData(), b(denik).constData()) != 0)
            vlozen = false;
        return 0;
    };
    QCOMPARE(zapis(*kdb::Database::open(cesta, klic), cesta),
             QString::number(int(Soubor::CiziDenik)) + QLatin1Char(' ') +
                 ciziDenik(cesta, QStringLiteral("symbolický odkaz"), QStringLiteral("jej")));
    QVERIFY(vlozen);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(S_IFLNK));
    QCOMPARE(obsahSouboru(jinde), obsahJinde);
    QCOMPARE(obsah(slozka->path()), QStringList(predtim) << QFileInfo(denik).fileName());
    QCOMPARE(deskriptoru(), deskriptoruPredtim);

    QVERIFY(QFile::remove(denik));
    auto db = kdb::Database::open(cesta, klic);
    QCOMPARE(zapis(*db, cesta), QStringLiteral("zapsano"));
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Štít'")), qint64(1));
    db.reset();
    QCOMPARE(obsah(slozka->path()), predtim);
}

// A copy killed between linking its journal's temporary name to the journal's name and removing
// the temporary one (a file system without files that have no name, and without renaming that
// replaces nothing) leaves the journal with two names, both of them the program's. The next
// opening takes it for the journal it is, not for a file with another name: it opens, writes, and
// leaves nothing of the program's in the folder.
void TestSvazky::zabitiMeziJmeny()
try {
    const QString klic = nastaveni::hesloDatabaze();
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QStringList predtim = obsah(slozka->path());
    QVERIFY(napodobeni::zabijPoSpojeni(
        [&] { kdb::Database::open(cesta, klic)->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")); }));
    const QString denik = kdb::denik::cestaDeniku(cesta);
    struct stat st {};
    QCOMPARE(::lstat(b(denik).constData(), &st), 0);
    QCOMPARE(st.st_nlink, nlink_t(2));
    QCOMPARE(obsah(slozka->path()).size(), predtim.size() + 2);

    napodobeni::Napodobeni n(napodobeni::BEZ_PREJMENOVANI);
    auto db = kdb::Database::open(cesta, klic);
    QCOMPARE(zapis(*db, cesta), QStringLiteral("zapsano"));
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Štít'")), qint64(1));
    db.reset();
    QCOMPARE(obsah(slozka->path()), predtim);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// Puts the time of the last change of what stands at `cesta` (not followed) `sekund` back.
bool zestarni(const QString& cesta, int sekund)
{
    const timespec kdy{std::time(nullptr) - sekund, 0};
    const timespec casy[2] = {kdy, kdy};
    return ::utimensat(AT_FDCWD, b(cesta).constData(), casy, AT_SYMLINK_NOFOLLOW) == 0;
}

// Older than a making that is still under way can be.
constexpr int STARY = kdb::STARI_OPUSTENEHO_S + 60;

// The names in `slozka` that are not in `predtim`.
QStringList nove(const QString& slozka, const QStringList& predtim)
{
    QStringList jmena = obsah(slozka);
    for (const QString& j : predtim)
        jmena.removeOne(j);
    return jmena;
}

// Kills a copy of the program, in a process of its own, while the journal of its write into the
// file at `cesta` has a temporary name, before it has the journal's (with the file system's own
// calls, or where `bezNepojmenovanych` as one without files that have no name): the names that
// are then in the folder and were not before, or {"not killed"}.
QStringList zabijPodDocasnymJmenem(const QString& cesta, const QString& klic, bool bezNepojmenovanych)
{
    const QString slozka = QFileInfo(cesta).path();
    const QStringList predtim = obsah(slozka);
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            auto db = kdb::Database::open(cesta, klic);
            napodobeni::Napodobeni n(napodobeni::Svazek{bezNepojmenovanych, false, 0, 0, 0});
            n.predModem = [](int) -> int {
                ::raise(SIGKILL);
                return 0;
            };
            db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')"));
        } catch (...) {
        }
        ::_exit(2);
    }
    int stav = 0;
    if (pid < 0 || ::waitpid(pid, &stav, 0) != pid || !WIFSIGNALED(stav) || WTERMSIG(stav) != SIGKILL)
        return {QStringLiteral("not killed")};
    return nove(slozka, predtim);
}

} // namespace

// A copy of the program, on a file system without files that have no name, killed while its
// journal has a temporary name, before it has the journal's: the empty temporary name stays. An opening leaves it while it may still be a making
// under way; once it is older than that, the next opening removes it, and the folder is as before
// the write, which was never made.
void TestSvazky::zabitiPodDocasnymJmenem()
{
    const QString klic = nastaveni::hesloDatabaze();
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QStringList predtim = obsah(slozka->path());
    const QStringList zbyle = zabijPodDocasnymJmenem(cesta, klic, true);
    QCOMPARE(zbyle.size(), 1);
    QVERIFY2(kdb::jeDocasnyPro(b(zbyle.first()).constData(), "kalvem.mdb-journal"), qPrintable(zbyle.first()));
    const QString docasny = slozka->filePath(zbyle.first());
    QCOMPARE(QFileInfo(docasny).size(), qint64(0));

    QVERIFY(zestarni(docasny, kdb::STARI_OPUSTENEHO_S - 10));
    kdb::Database::open(cesta, klic).reset();
    QCOMPARE(nove(slozka->path(), predtim), zbyle);

    QVERIFY(zestarni(docasny, STARY));
    auto db = kdb::Database::open(cesta, klic);
    QCOMPARE(obsah(slozka->path()), predtim);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Štít'")), qint64(0));
}

// A copy of the program held up (for longer than any making takes) while its journal has a
// temporary name: another copy's opening finds the name older than the limit, and leaves it, for
// its maker holds it. The held-up write then ends as any: stored, and nothing is left behind.
void TestSvazky::zdrzenyTvurceDeniku()
{
    const QString klic = nastaveni::hesloDatabaze();
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QStringList predtim = obsah(slozka->path());
    int zdrzen[2], pokracuj[2], vysledek[2];
    QVERIFY(::pipe(zdrzen) == 0 && ::pipe(pokracuj) == 0 && ::pipe(vysledek) == 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(zdrzen[0]);
        ::close(pokracuj[1]); // so that the test's end, whenever it comes, ends the wait
        ::close(vysledek[0]);
        char c = 0;
        QByteArray zprava = "nezapsano";
        try {
            auto db = kdb::Database::open(cesta, klic);
            napodobeni::Napodobeni n(napodobeni::Svazek{true, false, 0, 0, 0});
            n.predModem = [&](int) {
                if (::write(zdrzen[1], "1", 1) != 1 || ::read(pokracuj[0], &c, 1) != 1)
                    ::_exit(3);
                return 0;
            };
            zprava = zapis(*db, cesta).toUtf8();
        } catch (...) {
        }
        ::_exit(::write(vysledek[1], zprava.constData(), size_t(zprava.size())) == zprava.size() ? 0 : 1);
    }
    ::close(zdrzen[1]);
    ::close(pokracuj[0]);
    ::close(vysledek[1]);
    const auto konec = qScopeGuard([&] {
        ::close(pokracuj[1]);
        ::close(zdrzen[0]);
        ::close(vysledek[0]);
        ::waitpid(pid, nullptr, 0);
    });
    char c = 0;
    QCOMPARE(::read(zdrzen[0], &c, 1), ssize_t(1));
    const QStringList docasne = nove(slozka->path(), predtim);
    QCOMPARE(docasne.size(), 1);
    QVERIFY(zestarni(slozka->filePath(docasne.first()), STARY));
    kdb::Database::open(cesta, klic).reset();
    QCOMPARE(nove(slozka->path(), predtim), docasne);

    QCOMPARE(::write(pokracuj[1], "1", 1), ssize_t(1));
    QByteArray zprava;
    char buf[512];
    for (ssize_t n; (n = ::read(vysledek[0], buf, sizeof buf)) > 0;)
        zprava.append(buf, int(n));
    QCOMPARE(zprava, QByteArray("zapsano"));
    QCOMPARE(kdb::Database::open(cesta, klic)->count(QStringLiteral("SELECT count(*) FROM oop WHERE oop = 'Štít'")),
             qint64(1));
    QCOMPARE(obsah(slozka->path()), predtim);
}

void TestSvazky::opusteneDocasne_data()
{
    QTest::addColumn<QString>("jmeno"); // beside "kalvem.mdb"
    QTest::addColumn<QString>("co");
    QTest::addColumn<int>("stari"); // seconds since its last change
    QTest::addColumn<bool>("zustane");
    const QString denik = QStringLiteral(".kalvem.mdb-journal.kalvem-a1B2c3");
    QTest::newRow("the journal's temporary name, older than a making") << denik << "soubor" << STARY << false;
    QTest::newRow("the mark's temporary name, older than a making")
        << ".kalvem.mdb-kontrola.kalvem-Zz9yX8" << "soubor" << STARY << false;
    QTest::newRow("the journal's temporary name, younger than the limit")
        << denik << "soubor" << kdb::STARI_OPUSTENEHO_S - 10 << true;
    QTest::newRow("locked by its maker") << denik << "zamceny" << STARY << true;
    QTest::newRow("another file's journal's temporary name")
        << ".jina.mdb-journal.kalvem-a1B2c3" << "soubor" << STARY << true;
    QTest::newRow("the temporary file of a copy onto the file")
        << ".kalvem.mdb.kalvem-a1B2c3" << "soubor" << STARY << true;
    QTest::newRow("a symbolic link at such a name") << denik << "odkaz" << STARY << true;
    QTest::newRow("a named pipe at such a name") << denik << "roura" << STARY << true;
    QTest::newRow("a folder at such a name") << denik << "slozka" << STARY << true;
}

// What an opening of "kalvem.mdb" does with what stands beside it at a name of the program's
// temporaries: only a regular file at a temporary name of its journal or mark goes, once it is
// older than any making and nobody holds it. A link's target is untouched; the file opens.
void TestSvazky::opusteneDocasne()
{
    QFETCH(QString, jmeno);
    QFETCH(QString, co);
    QFETCH(int, stari);
    QFETCH(bool, zustane);
    const QString klic = nastaveni::hesloDatabaze();
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QString cil = slozka->filePath(QStringLiteral("cil"));
    const QByteArray obsahCile(100, 'c');
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(obsahCile), qint64(obsahCile.size()));
    }
    QVERIFY(zestarni(cil, STARY));
    const QString tam = slozka->filePath(jmeno);
    if (co == QLatin1String("odkaz"))
        QCOMPARE(::symlink(b(cil).constData(), b(tam).constData()), 0);
    else if (co == QLatin1String("roura"))
        QVERIFY(pomocnici::vytvorFifo(tam));
    else if (co == QLatin1String("slozka"))
        QVERIFY(QDir().mkdir(tam));
    else
        QVERIFY(QFile(tam).open(QIODevice::WriteOnly));
    std::optional<pomocnici::CiziZamek> zamek;
    if (co == QLatin1String("zamceny")) {
        zamek.emplace(tam, true);
        QVERIFY(zamek->drzi());
    }
    QVERIFY(zestarni(tam, stari));
    const QStringList predtim = obsah(slozka->path());
    const mode_t druh = pomocnici::druhSouboru(tam);

    QVERIFY(pomocnici::dobehne([&] { kdb::Database::open(cesta, klic).reset(); }, tam));
    QStringList potom = predtim;
    if (!zustane)
        potom.removeOne(jmeno);
    QCOMPARE(obsah(slozka->path()), potom);
    QCOMPARE(pomocnici::druhSouboru(tam), zustane ? druh : mode_t(0));
    QCOMPARE(obsahSouboru(cil), obsahCile);
}

void TestSvazky::pravaNelzeDat_data()
{
    QTest::addColumn<napodobeni::Svazek>("svazek");
    QTest::addColumn<bool>("podJmenem"); // the mode fails only for a file at the journal's name
    QTest::newRow("made without a name") << napodobeni::Svazek{} << false;
    QTest::newRow("made under a temporary name") << napodobeni::Svazek{true, false, 0, 0, 0} << false;
    QTest::newRow("made at its name (exFAT)") << napodobeni::Svazek{true, true, EPERM, EPERM, -1} << true;
}

// A new journal's mode cannot be given for a fault of the disk (not for a file system without
// modes): the write is refused, and neither the journal nor a temporary name is left.
void TestSvazky::pravaNelzeDat()
{
    QFETCH(napodobeni::Svazek, svazek);
    QFETCH(bool, podJmenem);
    const QString klic = nastaveni::hesloDatabaze();
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QByteArray denik = b(kdb::denik::cestaDeniku(cesta));
    const QStringList predtim = obsah(slozka->path());
    const int deskriptoruPredtim = deskriptoru();
    {
        napodobeni::Napodobeni n(svazek);
        n.predModem = [&](int fd) {
            struct stat otevreny {}, podJmenemDeniku {};
            const bool jeDenik = ::fstat(fd, &otevreny) == 0 && ::lstat(denik.constData(), &podJmenemDeniku) == 0 &&
                                 otevreny.st_ino == podJmenemDeniku.st_ino;
            return !podJmenem || jeDenik ? EIO : 0;
        };
        QCOMPARE(zapis(*kdb::Database::open(cesta, klic), cesta),
                 QStringLiteral("0 Soubor '%1' nelze vytvořit ani otevřít.").arg(cesta));
    }
    QCOMPARE(obsah(slozka->path()), predtim);
    QCOMPARE(deskriptoru(), deskriptoruPredtim);
}

void TestSvazky::zamenaPredOtevrenim_data()
{
    QTest::addColumn<QString>("co");
    QTest::addColumn<QString>("nazev"); // what the refusal says stands there
    QTest::addColumn<QString>("zajmeno");
    QTest::newRow("a symbolic link") << "odkaz" << QStringLiteral("symbolický odkaz") << QStringLiteral("jej");
    QTest::newRow("another name of a member's file") << "jmeno" << QStringLiteral("soubor, který má ještě jiné jméno")
                                                     << QStringLiteral("jej");
    QTest::newRow("a named pipe") << "roura" << QStringLiteral("pojmenovaná roura") << QStringLiteral("ji");
}

// An empty journal that a write uses is swapped, between the look at it and its opening, for a
// symbolic link to a member's file, another name of that file, or a pipe: the write is refused,
// saying what stands there, and the member's file is as it was.
void TestSvazky::zamenaPredOtevrenim()
{
    QFETCH(QString, co);
    QFETCH(QString, nazev);
    QFETCH(QString, zajmeno);
    const QString klic = nastaveni::hesloDatabaze();
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QString denik = kdb::denik::cestaDeniku(cesta);
    QVERIFY(QFile(denik).open(QIODevice::WriteOnly));
    const QString clena = slozka->filePath(QStringLiteral("clena"));
    const QByteArray obsahClena = QByteArray(8192, 'm');
    {
        QFile f(clena);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(obsahClena), qint64(obsahClena.size()));
    }

    napodobeni::Napodobeni n(napodobeni::Svazek{});
    const QByteArray jmenoDeniku = b(denik);
    bool zamena = false;
    n.predOtevrenim = [&](const char* c, int) {
        if (jmenoDeniku != c || std::exchange(zamena, true))
            return;
        const QByteArray nove = jmenoDeniku + ".nove";
        bool ok = false;
        if (co == QLatin1String("odkaz"))
            ok = ::symlink(b(clena).constData(), nove.constData()) == 0;
        else if (co == QLatin1String("jmeno"))
            ok = ::link(b(clena).constData(), nove.constData()) == 0;
        else
            ok = ::mkfifo(nove.constData(), 0600) == 0;
        QVERIFY(ok && ::rename(nove.constData(), jmenoDeniku.constData()) == 0);
    };
    QCOMPARE(zapis(*kdb::Database::open(cesta, klic), cesta),
             QString::number(int(Soubor::CiziDenik)) + QLatin1Char(' ') + ciziDenik(cesta, nazev, zajmeno));
    QVERIFY(zamena);
    QCOMPARE(obsahSouboru(clena), obsahClena);
}

// The syncs that make a journal's start and end durable: the folder is synced once the new
// journal has its name, and a journal ended by emptying is synced once it is empty.
void TestSvazky::synchronizace()
try {
    testprostredi::SouborDatabaze soubor;
    const QString denik = kdb::denik::cestaDeniku(soubor.cesta);
    struct stat slozka {};
    QCOMPARE(::stat(b(soubor.slozka->path()).constData(), &slozka), 0);
    QStringList synchronizovano;
    napodobeni::Napodobeni n(napodobeni::Svazek{});
    n.predSynchronizaci = [&](int fd) {
        struct stat st {}, d {};
        if (::fstat(fd, &st) != 0)
            return;
        const bool denikTam = ::lstat(b(denik).constData(), &d) == 0;
        if (st.st_ino == slozka.st_ino && st.st_dev == slozka.st_dev)
            synchronizovano << (denikTam ? QStringLiteral("slozka s denikem") : QStringLiteral("slozka bez deniku"));
        else if (denikTam && st.st_ino == d.st_ino)
            synchronizovano << QStringLiteral("denik o %1 B").arg(st.st_size);
    };
    soubor.db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')"));
    QCOMPARE(synchronizovano, QStringList{QStringLiteral("slozka s denikem")});

    synchronizovano.clear();
    {
        QFile f(denik);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(QByteArray(4096, 'j')), qint64(4096));
    }
    QVERIFY(kdb::denik::vyprazdniDenik(b(soubor.cesta)));
    QCOMPARE(synchronizovano, QStringList{QStringLiteral("denik o 0 B")});
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

constexpr uid_t UZIVATEL = 4201; // an ordinary user, of a group of the same number

// What unmounts a file system mounted for a test, and frees its device, at the end of the test.
struct Pripojeni {
    QList<QStringList> odpoj; // run in order, each a program and its arguments
    ~Pripojeni()
    {
        for (const QStringList& prikaz : std::as_const(odpoj))
            QProcess::execute(prikaz.first(), prikaz.mid(1));
    }
};

// Runs `program` with `argumenty`; its standard output, or nullopt where it could not run or failed.
std::optional<QByteArray> spust(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// What `prace` returns, run as UZIVATEL with the umask 022 in a process of its own; "" when it did
// not run.
QByteArray jakoUzivatel(const std::function<QByteArray()>& prace)
{
    int roura[2];
    if (::pipe(roura) != 0)
        return QByteArray();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(roura[0]);
        const gid_t skupina = gid_t(UZIVATEL);
        if (::setgroups(1, &skupina) != 0 || ::setgid(skupina) != 0 || ::setuid(UZIVATEL) != 0)
            ::_exit(1);
        ::umask(022);
        QByteArray vysledek;
        try {
            vysledek = prace();
        } catch (const kdb::DbError& e) {
            vysledek = "chyba " + e.text().toUtf8();
        }
        ::_exit(::write(roura[1], vysledek.constData(), size_t(vysledek.size())) == vysledek.size() ? 0 : 1);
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

} // namespace

void TestSvazky::skutecneSvazky_data()
{
    QTest::addColumn<QString>("druh");
    QTest::newRow("exFAT as a desktop mounts it") << "exfat";
    QTest::newRow("a FUSE folder (bindfs)") << "bindfs";
}

// A user's day on a file system mounted as users mount it, worked by an ordinary user with the
// umask 022: the creation of a file, writes each with a journal of its own, two logins in a row,
// a copy of the program killed in the middle of a save, and a copy of the file made while that
// save's journal lies beside it (the copy replays it first); the next opening finds every row as
// it was. A copy killed while its journal has a temporary name (neither file system makes a file
// without a name) leaves that name, and the next opening removes it once it is older than any
// making. Every write is stored, nothing is refused, and nothing but the files is left in the
// folder.
void TestSvazky::skutecneSvazky()
{
    QFETCH(QString, druh);
    if (::geteuid() != 0)
        QSKIP("mounting takes root");
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
        QSKIP("no /dev/fuse here");
    const QHash<QString, QStringList> programy{
        {QStringLiteral("exfat"), {QStringLiteral("mkfs.exfat"), QStringLiteral("losetup"), QStringLiteral("mount.exfat-fuse")}},
        {QStringLiteral("bindfs"), {QStringLiteral("bindfs")}},
    };
    QHash<QString, QString> cesty;
    for (const QString& p : programy.value(druh)) {
        cesty[p] = QStandardPaths::findExecutable(p, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                      QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (cesty[p].isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(p)));
    }
    const QString klic = nastaveni::hesloDatabaze();
    auto koren = testprostredi::novaSlozka();
    QCOMPARE(::chmod(b(koren->path()).constData(), 0711), 0);
    const QString bod = koren->filePath(QStringLiteral("svazek"));
    QVERIFY(QDir().mkdir(bod));
    const QString obraz = koren->filePath(QStringLiteral("obraz"));
    const QString zdroj = koren->filePath(QStringLiteral("zdroj"));
    Pripojeni pripojeni;
    bool pripojeno = false;
    if (druh == QLatin1String("bindfs")) {
        QVERIFY(QDir().mkdir(zdroj));
        QCOMPARE(::chown(b(zdroj).constData(), UZIVATEL, gid_t(UZIVATEL)), 0);
        pripojeno = spust(cesty[QStringLiteral("bindfs")], {zdroj, bod}).has_value();
    } else {
        QFile f(obraz);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(64 << 20));
        f.close();
        QVERIFY(spust(cesty[QStringLiteral("mkfs.exfat")], {obraz}));
        const std::optional<QByteArray> zarizeni =
            spust(cesty[QStringLiteral("losetup")], {QStringLiteral("-f"), QStringLiteral("--show"), obraz});
        if (zarizeni) {
            const QString z = QString::fromLocal8Bit(zarizeni->trimmed());
            pripojeni.odpoj << QStringList{QStringLiteral("losetup"), QStringLiteral("-d"), z};
            pripojeno = spust(cesty[QStringLiteral("mount.exfat-fuse")],
                              {QStringLiteral("-o"), QStringLiteral("uid=%1,gid=%1,umask=022").arg(UZIVATEL), z, bod})
                            .has_value();
        }
    }
    if (!pripojeno)
        QSKIP(qPrintable(QStringLiteral("%1 cannot be mounted here").arg(druh)));
    pripojeni.odpoj.prepend({QStringLiteral("umount"), bod});

    const QString cesta = QDir(bod).filePath(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    ::chown(b(cesta).constData(), UZIVATEL, gid_t(UZIVATEL));
    const QString nova = QDir(bod).filePath(QStringLiteral("nova.mdb"));

    const QByteArray vysledekDne = jakoUzivatel([&] {
        QByteArray vysledek;
        kdb::vytvorDatabazi(nova, klic, QStringLiteral("heslo"));
        vysledek += "vytvorena " +
                    QByteArray::number(
                        kdb::Database::open(nova, klic)->count(QStringLiteral("SELECT count(*) FROM sqlite_master")) > 0) +
                    "; ";
        {
            auto db = kdb::Database::open(cesta, klic);
            db->exec(QStringLiteral("CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                    "i + 1 FROM n WHERE i < 300) INSERT INTO vypln SELECT randomblob(500) FROM n"));
            vysledek += den(*db) + "; ";
        }
        for (int prihlaseni = 0; prihlaseni < 2; ++prihlaseni)
            vysledek += QByteArray::number(
                            kdb::Database::open(cesta, klic)->count(QStringLiteral("SELECT count(*) FROM vypln"))) +
                        ' ';
        const bool zabit = havarie::zabijPoZmene([&] {
            kdb::Database* db = kdb::Database::open(cesta, klic).release();
            db->exec(QStringLiteral("PRAGMA cache_size = 10"));
            db->exec(QStringLiteral("BEGIN IMMEDIATE"));
            db->execute(QStringLiteral("UPDATE vypln SET x = zeroblob(500)"));
            return true;
        });
        vysledek += QByteArray("zabit ") + (zabit ? "1" : "0") + "; ";
        vysledek += "kopie " + QByteArray::number(int(kopie::vytvorKopii(cesta, QDir(bod).filePath(QStringLiteral("kopie.mdb")), klic))) + "; ";
        // A copy killed while its journal has a temporary name: the name, once older than any
        // making, goes at the next opening.
        const QStringList docasne = zabijPodDocasnymJmenem(cesta, klic, false);
        vysledek += "docasne " + QByteArray::number(docasne.size()) + ' ' +
                    QByteArray::number(docasne.size() == 1 && zestarni(QDir(bod).filePath(docasne.first()), STARY)) +
                    "; ";
        vysledek += QByteArray::number(kdb::Database::open(cesta, klic)->count(
            QStringLiteral("SELECT count(*) FROM vypln WHERE x <> zeroblob(500)")));
        vysledek += " prehrano " + QByteArray::number(kdb::hlidac::prehrano(kdb::hlidac::cestaEnginu(cesta)));
        return vysledek;
    });
    QCOMPARE(vysledekDne, QByteArray("vytvorena 1; 20 0; 300 300 zabit 1; kopie ") +
                               QByteArray::number(int(kopie::Vysledek::Zkopirovano)) + "; docasne 1 1; 300 prehrano 1");
    QCOMPARE(obsah(bod), (QStringList{QStringLiteral("kalvem.mdb"), QStringLiteral("kopie.mdb"), QStringLiteral("nova.mdb")}));
}
