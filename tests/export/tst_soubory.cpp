#include "tst_soubory.h"

#include "data.h"
#include "pomoc.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/docasny.h"
#include "db/sqlite.h"
#include "export/exportformatovany.h"
#include "export/exportneformatovany.h"
#include "export/exportoopp.h"
#include "export/pametcteni.h"
#include "export/ui/behexportu.h"
#include "export/ui/frmexportxls.h"
#include "frame/proces.h"
#include "support/malydisk.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString CIL = QStringLiteral("v.xlsx");

// Risks with sub-tables, so that both kinds of export read several tables per risk.
void naplnit(kdb::Database& db, int pocet)
{
    kdb::Transaction tr(db);
    data::pozadavek(db, 1, QStringLiteral("Požadavek"));
    data::predpis(db, 1, QStringLiteral("1/2000"), QStringLiteral("Zákon"), QStringLiteral("2000-01-01"));
    data::odkaz(db, 1, 1);
    for (int id = 1; id <= pocet; ++id) {
        data::riziko(db, id,
                     {{QStringLiteral("system"), QStringLiteral("Dílna %1").arg(id)},
                      {QStringLiteral("pozadavek_id"), 1},
                      {QStringLiteral("napravna_opatreni"), QStringLiteral("slovo ").repeated(40)}});
        data::oop(db, id, QStringLiteral("Brýle"), QStringLiteral("a"));
        data::ukol(db, id, QStringLiteral("2024-01-01"), QStringLiteral("Novák"), QStringLiteral("Úkol"));
    }
    tr.commit();
}

// The rows of the risks 1 to `pocet`, made in that order.
std::vector<qint64> ids(int pocet)
{
    std::vector<qint64> v;
    for (int id = 1; id <= pocet; ++id)
        v.push_back(id);
    return v;
}

exportrizik::VolbyFormatovane vse()
{
    exportrizik::VolbyFormatovane v;
    v.pole.set();
    v.nadpis = QStringLiteral("Hodnocení");
    v.predpisy = v.oopp = v.dilciUkoly = true;
    return v;
}

// One export of either kind into `cesta`; false when it did not finish.
bool exportuj(kdb::Database& db, bool formatovany, const std::vector<qint64>& ids, const QString& cesta,
              const exportrizik::Prubeh& p)
{
    sesit::Sesit s(cesta);
    if (formatovany)
        exportrizik::formatovany(db, ids, vse(), s, p);
    else
        exportrizik::neformatovany(db, ids, {true, true, true, true}, s, p);
    s.dokonci();
    return true;
}

// The entries beside the target that are not the target.
QStringList docasne(const QString& slozka)
{
    QStringList v = QDir(slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    v.removeAll(CIL);
    return v;
}

// Scripted prompts that note, at each message, what lies beside the target: a failed
// export leaves nothing there while its message shows.
class PromptySeSlozkou : public ScriptedPrompts {
public:
    explicit PromptySeSlozkou(const QString& slozka)
        : m_slozka(slozka)
    {
    }
    QStringList pri; // each message's text, and what lay beside the target when it showed

protected:
    Volba ukazZpravu(const Zprava& z) override
    {
        pri << z.text << docasne(m_slozka);
        return ScriptedPrompts::ukazZpravu(z);
    }

private:
    QString m_slozka;
};

// A file of older bytes at `cesta`.
bool starySoubor(const QString& cesta, const QByteArray& obsah)
{
    QFile f(cesta);
    return f.open(QIODevice::WriteOnly) && f.write(obsah) == obsah.size();
}

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void zestarni(const QString& cesta)
{
    const struct timespec casy[2] = {{std::time(nullptr) - 600, 0}, {std::time(nullptr) - 600, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(cesta).constData(), casy, AT_SYMLINK_NOFOLLOW);
}

} // namespace

void TestSouboryExportu::jinyProgramZapisuje_data()
{
    QTest::addColumn<bool>("formatovany");
    QTest::newRow("formatted") << true;
    QTest::newRow("plain") << false;
}

void TestSouboryExportu::jinyProgramZapisuje()
{
    QFETCH(bool, formatovany);
    Prostredi t;
    naplnit(t.db(), 3);
    // Another copy of the program, which gives up soon instead of waiting its usual time.
    std::unique_ptr<kdb::Database> jiny = kdb::Database::open(t.cesta(), nastaveni::hesloDatabaze());
    sqlite3_busy_timeout(jiny->handle(), 50);
    int zapisy = 0;
    QStringList chyby;
    auto zapis = [&] {
        try {
            kdb::Transaction tr(*jiny);
            jiny->execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1) "
                                         "VALUES (?, 'cesta', 'export', ?)"),
                          QStringLiteral("jiný"), QString::number(zapisy));
            tr.commit();
            ++zapisy;
        } catch (const kdb::DbError& e) {
            chyby << e.text();
        }
    };
    exportrizik::Prubeh p;
    p.dopust = zapis;
    p.hodnota = [&](int) { zapis(); };
    p.popis = [&](const QString&) { zapis(); };
    QVERIFY(exportuj(t.db(), formatovany, ids(3), t.slozka().filePath(CIL), p));
    QCOMPARE(chyby, QStringList());
    QVERIFY(zapisy >= 3);
}

void TestSouboryExportu::pametCteni_data()
{
    QTest::addColumn<bool>("formatovany");
    QTest::newRow("formatted") << true;
    QTest::newRow("plain") << false;
}

// An export of a database several times larger than the pages it may keep: while it runs, the
// connection holds no more than those, however much it held before; afterwards the
// connection's own cache size is back.
void TestSouboryExportu::pametCteni()
{
    QFETCH(bool, formatovany);
    Prostredi t;
    constexpr int RIZIK = 3000;
    {
        kdb::Transaction tr(t.db());
        const QString dlouhy = QStringLiteral("slovo ").repeated(41);
        for (int id = 1; id <= RIZIK; ++id)
            data::riziko(t.db(), id,
                         {{QStringLiteral("napravna_opatreni"), dlouhy.left(250)},
                          {QStringLiteral("cil"), dlouhy.left(250)},
                          {QStringLiteral("cilova_hodnota"), dlouhy.left(200)},
                          {QStringLiteral("poskozeni_charakter"), dlouhy.left(200)},
                          {QStringLiteral("bezpecnostni_opatreni"), dlouhy.left(200)}});
        tr.commit();
    }
    const qint64 velikost = QFileInfo(t.cesta()).size();
    QVERIFY2(velikost > 2 * exportrizik::PametCteni::KIB * 1024, qPrintable(QString::number(velikost)));
    const qint64 cache = t.db().count(QStringLiteral("PRAGMA cache_size"));
    auto pouzito = [&] {
        int ted = 0, nejvic = 0;
        sqlite3_db_status(t.db().handle(), SQLITE_DBSTATUS_CACHE_USED, &ted, &nejvic, 0);
        return qint64(ted);
    };
    // The pages just written are all still there.
    QVERIFY(pouzito() > velikost / 2);
    qint64 nejvic = 0;
    exportrizik::Prubeh p;
    p.hodnota = [&](int) { nejvic = std::max(nejvic, pouzito()); };
    QVERIFY(exportuj(t.db(), formatovany, ids(RIZIK), t.slozka().filePath(CIL), p));
    // The pages, each with the engine's own few hundred bytes beside it.
    QVERIFY2(nejvic > 0 && nejvic <= exportrizik::PametCteni::KIB * 1024 * 5 / 4, qPrintable(QString::number(nejvic)));
    QCOMPARE(t.db().count(QStringLiteral("PRAGMA cache_size")), cache);
}

void TestSouboryExportu::docasnaSlozkaJeSoukroma()
{
    Prostredi t;
    naplnit(t.db(), 2);
    const QString slozka = t.slozka().path();
    QStringList nalezene;
    bool soukroma = false;
    exportrizik::Prubeh p;
    p.hodnota = [&](int i) {
        if (i < 1 || !nalezene.isEmpty())
            return;
        nalezene = docasne(slozka);
        nalezene.removeAll(QFileInfo(t.cesta()).fileName());
        if (nalezene.size() != 1)
            return;
        struct stat st {};
        const QByteArray cesta = QFile::encodeName(QDir(slozka).filePath(nalezene[0]));
        soukroma = ::lstat(cesta.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 07777) == 0700 &&
                   st.st_uid == ::geteuid();
    };
    QVERIFY(exportuj(t.db(), true, ids(2), QDir(slozka).filePath(CIL), p));
    QCOMPARE(nalezene.size(), 1);
    QVERIFY2(nalezene[0].startsWith(QStringLiteral(".v.xlsx.kalvem-")), qPrintable(nalezene[0]));
    QVERIFY(soukroma);
    // Nothing of it is left once the workbook is in place.
    QStringList zbytek = docasne(slozka);
    zbytek.removeAll(QFileInfo(t.cesta()).fileName());
    QCOMPARE(zbytek, QStringList());
}

void TestSouboryExportu::pomocneSouboryJenVeSlozce_data()
{
    QTest::addColumn<QString>("druh");
    QTest::newRow("formatted") << "formatted";
    QTest::newRow("plain") << "plain";
    QTest::newRow("protective equipment") << "equipment";
}

// The workbook library's temporaries are made in the export's private folder and nowhere
// else. On a disk whose last free file is that folder, the export fails for want of room on
// the target's disk, without making a file in the folder TMPDIR names, which has room; the
// older workbook stays and nothing is left.
void TestSouboryExportu::pomocneSouboryJenVeSlozce()
{
    QFETCH(QString, druh);
    // Its root, the older workbook and the export's folder.
    MalyDisk disk(1024, 3);
    MALY_DISK_NEBO_PRESKOC(disk);
    Prostredi t;
    naplnit(t.db(), 20);
    const QString cil = disk.cesta(CIL);
    const QByteArray stary("starší sešit");
    QVERIFY(starySoubor(cil, stary));

    auto jinde = testprostredi::novaSlozka();
    const bool bylTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray puvodniTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(jinde->path()));
    const auto vrat = qScopeGuard([&] {
        if (bylTmp)
            qputenv("TMPDIR", puvodniTmp);
        else
            qunsetenv("TMPDIR");
    });
    // A file made there and removed at once is seen all the same.
    const int sledovani = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(sledovani >= 0);
    const auto zavri = qScopeGuard([&] { ::close(sledovani); });
    QVERIFY(::inotify_add_watch(sledovani, QFile::encodeName(jinde->path()).constData(), IN_CREATE) >= 0);

    std::optional<sesit::Chyba> chyba;
    try {
        if (druh == QStringLiteral("equipment")) {
            sesit::Sesit s(cil);
            exportoopp::zapis(s, {}, {}, true, QStringLiteral("Dílna"), {});
            s.dokonci();
        } else {
            exportuj(t.db(), druh == QStringLiteral("formatted"), ids(20), cil, {});
        }
    } catch (const sesit::Chyba& e) {
        chyba = e;
    }
    char udalosti[4096];
    QCOMPARE(::read(sledovani, udalosti, sizeof udalosti), ssize_t(-1));
    QCOMPARE(errno, EAGAIN);
    QVERIFY2(chyba, "saved");
    ScriptedPrompts p;
    hlasChybuSesitu(*chyba, cil, QString());
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Na disku není dost místa pro soubor '%1'.").arg(cil)});
    QCOMPARE(obsah(cil), stary);
    QCOMPARE(QDir(disk.cesta(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{CIL});
}

void TestSouboryExportu::pozustatkyZabitehoExportu()
{
    Prostredi t;
    naplnit(t.db(), 400);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(CIL);

    const pid_t dite = ::fork();
    QVERIFY(dite >= 0);
    if (dite == 0) {
        // The child is killed as soon as its export has put anything beside the target.
        std::thread hlidac([&] {
            for (;;) {
                if (!docasne(slozka->path()).isEmpty())
                    ::raise(SIGKILL);
                ::usleep(200);
            }
        });
        hlidac.detach();
        auto db = kdb::Database::open(t.cesta(), nastaveni::hesloDatabaze());
        exportuj(*db, true, ids(400), cesta, {});
        ::_exit(0);
    }
    int stav = 0;
    QCOMPARE(::waitpid(dite, &stav, 0), dite);
    QVERIFY(WIFSIGNALED(stav));
    const QStringList zbyle = docasne(slozka->path());
    QCOMPARE(zbyle.size(), 1);
    // A minute later the next export in the folder cleans up.
    zestarni(slozka->filePath(zbyle[0]));
    QVERIFY(exportuj(t.db(), false, ids(1), cesta, {}));
    QCOMPARE(docasne(slozka->path()), QStringList());
    QVERIFY(QFileInfo(cesta).isFile());
}

void TestSouboryExportu::dlouhyNazev_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<bool>("formatovany");
    const QString r = QStringLiteral("ř"); // two bytes
    // The longest whose temporary keeps its whole name (with room for the names beside a database
    // file, as every temporary has), then longer ones up to the longest a folder entry may have.
    QTest::newRow("231 bytes, formatted") << r.repeated(113) + QStringLiteral(".xlsx") << true;
    QTest::newRow("232 bytes, plain") << r.repeated(113) + QStringLiteral("a.xlsx") << false;
    QTest::newRow("255 bytes, formatted") << r.repeated(125) + QStringLiteral(".xlsx") << true;
    QTest::newRow("255 bytes, plain") << r.repeated(125) + QStringLiteral(".xlsx") << false;
    QTest::newRow("256 bytes, formatted") << r.repeated(125) + QStringLiteral("a.xlsx") << true;
    QTest::newRow("256 bytes, plain") << r.repeated(125) + QStringLiteral("a.xlsx") << false;
}

// Every name the system takes can be exported to: the private folder beside the target has a
// name the system takes too, known as the target's temporary, and nothing stays beside the
// workbook. A name the system refuses is refused with its reason, and nothing is left.
void TestSouboryExportu::dlouhyNazev()
{
    QFETCH(QString, nazev);
    QFETCH(bool, formatovany);
    Prostredi t;
    naplnit(t.db(), 2);
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(nazev);
    const QByteArray jmeno = QFile::encodeName(nazev);
    QStringList beh;
    int kroky = 0;
    exportrizik::Prubeh p;
    p.hodnota = [&](int i) {
        ++kroky;
        if (i >= 1 && beh.isEmpty())
            beh = docasne(slozka->path());
    };
    std::optional<sesit::Chyba> chyba;
    try {
        exportuj(t.db(), formatovany, ids(2), cil, p);
    } catch (const sesit::Chyba& e) {
        chyba = e;
    }
    const QStringList zbyle = QDir(slozka->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                             QDir::NoDotAndDotDot);
    if (jmeno.size() > 255) {
        QVERIFY(chyba);
        QCOMPARE(chyba->text(), QStringLiteral("Sešit %1 nelze uložit: název je příliš dlouhý.").arg(cil));
        QCOMPARE(kroky, 0); // refused before a risk was written
        QCOMPARE(zbyle, QStringList());
        return;
    }
    QVERIFY2(!chyba, chyba ? qPrintable(chyba->text()) : "");
    QCOMPARE(zbyle, QStringList{nazev});
    xlsx::Sesit x;
    QCOMPARE(x.nacti(cil), QString());
    QCOMPARE(x.hodnota(formatovany ? exportrizik::LIST_FORMATOVANY : exportrizik::LIST_RIZIK,
                       formatovany ? QStringLiteral("A2") : QStringLiteral("A3")),
             formatovany ? QStringLiteral("Hodnocení") : QStringLiteral("2"));
    // The private folder, while the export ran.
    beh.removeAll(nazev);
    QCOMPARE(beh.size(), 1);
    const QByteArray docasny = QFile::encodeName(beh[0]);
    QVERIFY(docasny.size() <= 255 - 9);
    QVERIFY2(kdb::jeDocasnyPro(docasny.constData(), jmeno.constData()), docasny.constData());
    if (jmeno.size() <= 231)
        QCOMPARE(docasny.chopped(6), "." + jmeno + ".kalvem-");
}

void TestSouboryExportu::mezVelikostiSouboru_data()
{
    QTest::addColumn<bool>("ulozeniSelze");
    // Above the database file: the workbook's files pass it, the save of the export folder not.
    QTest::newRow("export") << false;
    // Below the save's journal: the save fails as well.
    QTest::newRow("save and export") << true;
}

// A limit of the size of the files the process writes (ulimit -f) that an export passes. The
// program, as it starts, takes such a write for a failed one instead of dying of its signal:
// the user is told why, the older workbook stays, nothing is left beside it, and the session
// goes on (the database reads, and the next export, the limit lifted, is made). A save into
// the database that passes the limit shows its failed-write message.
void TestSouboryExportu::mezVelikostiSouboru()
{
    QFETCH(bool, ulozeniSelze);
    Prostredi t;
    naplnit(t.db(), 400);
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(CIL);
    const QByteArray stary("starší sešit");
    QVERIFY(starySoubor(cil, stary));
    const rlim_t mez = ulozeniSelze ? 4096 : rlim_t(QFileInfo(t.cesta()).size()) + 4096;
    const QString titulek = QStringLiteral("Export do MS Excel");

    int roura[2];
    QVERIFY(::pipe(roura) == 0);
    const pid_t dite = ::fork();
    QVERIFY(dite >= 0);
    if (dite == 0) {
        ::close(roura[0]);
        QStringList zprava;
        try {
            // The program's own start, not the disposition the test runs with.
            std::signal(SIGXFSZ, SIG_DFL);
            nastavProces();
            auto db = kdb::Database::open(t.cesta(), nastaveni::hesloDatabaze());
            rlimit puvodni{};
            ::getrlimit(RLIMIT_FSIZE, &puvodni);
            rlimit r = puvodni;
            r.rlim_cur = mez;
            ::setrlimit(RLIMIT_FSIZE, &r);
            {
                PromptySeSlozkou p(slozka->path());
                p.soubory.push_back(cil);
                p.odpovedi.push_back(Prompts::Volba::Ano);
                const QString soubor = zvolCilSesitu(*db, QStringLiteral("Administrator"), slozka->path(), CIL);
                if (soubor == cil) {
                    BehExportu beh(std::function<void()>{});
                    sesit::Sesit s(soubor);
                    const auto zapsano = beh.zapis(s, titulek, [&] {
                        exportrizik::neformatovany(*db, ids(400), {true, true, true, true}, s, {});
                        return exportrizik::Konec::Hotovo;
                    });
                    if (zapsano)
                        beh.ulozSesit(s, titulek);
                }
                p.texty();
                zprava << p.pri;
            }
            zprava << (obsah(cil) == stary ? QStringLiteral("older kept") : QStringLiteral("older changed"));
            zprava << docasne(slozka->path());
            ::setrlimit(RLIMIT_FSIZE, &puvodni);
            zprava << QString::number(db->count(QStringLiteral("SELECT count(*) FROM kalvem")));
            exportuj(*db, false, ids(400), cil, {});
            zprava << QStringLiteral("exported");
        } catch (const std::exception& e) {
            zprava << QString::fromUtf8(e.what());
        }
        const QByteArray b = zprava.join(QLatin1Char('\n')).toUtf8();
        (void)!::write(roura[1], b.constData(), size_t(b.size()));
        ::_exit(0);
    }
    ::close(roura[1]);
    QByteArray b;
    char kus[4096];
    for (ssize_t n; (n = ::read(roura[0], kus, sizeof kus)) != 0;)
        if (n > 0)
            b.append(kus, n);
        else if (errno != EINTR)
            break;
    ::close(roura[0]);
    int stav = 0;
    QCOMPARE(::waitpid(dite, &stav, 0), dite);
    QVERIFY2(WIFEXITED(stav), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(stav))));
    QCOMPARE(WEXITSTATUS(stav), 0);

    QStringList ocekavane;
    if (ulozeniSelze)
        ocekavane << QStringLiteral("Řádek nebyl vložen z důvodu chyby: 10. Kontaktujte administrátora úlohy !");
    ocekavane << QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(cil)
              << QStringLiteral("Sešit %1 nelze uložit: soubor by překročil největší dovolenou velikost souboru.")
                     .arg(cil)
              << QStringLiteral("older kept") << QStringLiteral("400") << QStringLiteral("exported");
    QCOMPARE(QString::fromUtf8(b).split(QLatin1Char('\n')), ocekavane);
    xlsx::Sesit x;
    QCOMPARE(x.nacti(cil), QString());
    QCOMPARE(x.list(exportrizik::LIST_RIZIK)->posledniRadek, 401);
    QCOMPARE(docasne(slozka->path()), QStringList());
}
