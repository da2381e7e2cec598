#include "tst_soubory.h"

#include "data.h"
#include "pomoc.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "export/exportformatovany.h"
#include "export/exportneformatovany.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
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
