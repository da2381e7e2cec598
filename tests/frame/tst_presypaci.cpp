#include "tst_presypaci.h"

#include "ramec.h"
#include "support/drzitelzamku.h"
#include "support/promptysukazatelem.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "db/ochrana/zpravy.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "ui/okna.h"
#include "ui/presypaci.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <chrono>
#include <functional>

namespace {

using ukazatel::ZADNY;

// How long the other copy holds its lock in cekaniNaZamek: the window thread is waiting
// for it by the end, when the other copy notes the pointer the window thread shows.
constexpr std::chrono::milliseconds DRZENI{800};

enum Prikaz { Prihlaseni, PrihlaseniKSamotnemu, Kopie, Mazani, Ulozeni };

// Runs `akce` on the window thread once, when a statement next starts to wait for another
// copy's lock, after the program's own start of the wait.
class PriCekani {
public:
    explicit PriCekani(std::function<void()> akce)
        : m_puvodni(kdb::priCekaniNaZamek())
    {
        kdb::priCekaniNaZamek() = [this, akce = std::move(akce)] {
            if (m_puvodni)
                m_puvodni();
            if (!m_hotovo) {
                m_hotovo = true;
                akce();
            }
        };
    }
    ~PriCekani() { kdb::priCekaniNaZamek() = m_puvodni; }
    PriCekani(const PriCekani&) = delete;
    PriCekani& operator=(const PriCekani&) = delete;

private:
    std::function<void()> m_puvodni;
    bool m_hotovo = false;
};

} // namespace

void TestPresypaci::init()
{
    ramec::vycisti();
}

void TestPresypaci::cleanup()
{
    // A test that ends in the middle of a command (a failed check, a command run straight
    // from the test) is back in the event loop here: its wait is over, as the program's
    // would be before the next command.
    skonciCekaniNaZamek();
    ramec::vycisti();
}

void TestPresypaci::cekaniNaZamek_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::newRow("login: the opening waits for a commit") << int(Prihlaseni);
    // A conversion has the file alone, and a long one holds it for seconds.
    QTest::newRow("login: the opening waits for a copy that has the file alone") << int(PrihlaseniKSamotnemu);
    QTest::newRow("copy: the copy waits for a commit") << int(Kopie);
    QTest::newRow("deleting the risks waits for a write") << int(Mazani);
    QTest::newRow("a window's save waits for a write") << int(Ulozeni);
}

void TestPresypaci::cekaniNaZamek()
{
    QFETCH(int, prikaz);
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    if (prikaz == Prihlaseni || prikaz == PrihlaseniKSamotnemu)
        ramec::spust();
    else
        ramec::spustAPrihlas(p);
    ramec::relace().PrihlaseniNabidnuto = true;
    p.ukazatele.clear();
    DrzitelZamku jina(cesta, prikaz == PrihlaseniKSamotnemu          ? DrzitelZamku::Zamek::Sam
                             : prikaz == Prihlaseni || prikaz == Kopie ? DrzitelZamku::Zamek::Commit
                                                                       : DrzitelZamku::Zamek::Zapis);
    std::atomic<int> videno{ZADNY};
    const auto zamkni = [&] { return jina.zamkni(DRZENI, [&] { videno = ukazatel::ted(); }); };

    switch (Prikaz(prikaz)) {
    case Prihlaseni:
    case PrihlaseniKSamotnemu:
        QVERIFY(zamkni());
        ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
        ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
        QVERIFY(ramec::relace().Prihlasen);
        break;
    case Kopie: {
        // The copy lets pending events run once the database is closed, after the rights
        // check has read it: the other copy's commit starts there.
        bool zamceno = false;
        QTimer::singleShot(0, [&] { zamceno = zamkni(); });
        const QString cil = d->filePath(QStringLiteral("kopie.mdb"));
        p.soubory.push_back(cil);
        ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
        QVERIFY(zamceno);
        QCOMPARE(p.texty(), QStringList());
        QVERIFY(QFile::exists(cil));
        QVERIFY(ramec::relace().dbHlavni);
        break;
    }
    case Mazani:
        QVERIFY(zamkni());
        p.odpovedi = {Prompts::Volba::Ano, Prompts::Volba::Ano};
        ramec::polozka(QStringLiteral("mnuAdmiVymaz"))->trigger();
        QCOMPARE(p.texty().last(), QStringLiteral("Vymazání záznamů přehledu rizik úspěšně dokončeno."));
        break;
    case Ulozeni: {
        ramec::polozka(QStringLiteral("mnuZmen"))->trigger();
        QWidget* okno = okna::instance(QStringLiteral("frmChPassw"));
        QVERIFY(okno);
        const auto vypln = [okno](const char* pole, const QString& text) {
            okno->findChild<QLineEdit*>(QLatin1String(pole))->setText(text);
        };
        vypln("txtOldPassw", QStringLiteral("a"));
        vypln("txtNewPassw", QStringLiteral("b"));
        vypln("txtNewPasswC", QStringLiteral("b"));
        QVERIFY(zamkni());
        okno->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(p.texty().last(), QStringLiteral("Heslo bylo úspěšně změněno !"));
        break;
    }
    }
    jina.pust();
    QCOMPARE(videno.load(), int(Qt::WaitCursor));
    QCoreApplication::processEvents(); // back in the event loop
    QCOMPARE(ukazatel::ted(), ZADNY);
    for (int u : p.ukazatele)
        QCOMPARE(u, ZADNY); // no message or dialog shows the hourglass
    QCOMPARE(p.chyby, QStringList{});
}

// Another copy holds the file past the time a command waits (a conversion that has it alone, a
// commit): the login is refused as a file it cannot open, once it has waited.
void TestPresypaci::prihlaseniPoCekani_data()
{
    QTest::addColumn<int>("zamek"); // DrzitelZamku::Zamek
    QTest::newRow("another copy has the file alone") << int(DrzitelZamku::Zamek::Sam);
    QTest::newRow("another copy commits") << int(DrzitelZamku::Zamek::Commit);
}

void TestPresypaci::prihlaseniPoCekani()
{
    QFETCH(int, zamek);
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spust();
    ramec::relace().PrihlaseniNabidnuto = true;
    DrzitelZamku jina(cesta, DrzitelZamku::Zamek(zamek));
    QVERIFY(jina.zamkni());
    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    QElapsedTimer cas;
    cas.start();
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    const qint64 uplynulo = cas.elapsed();
    jina.pust();
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Databáze je nepristupná. Kontaktujte administrátora úlohy! V "
                                                   "případě prvního přihlášení zvolte databázový soubor volbou "
                                                   "'Nastavení/Dokumenty'. ")});
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Zadna);
    QVERIFY(!ramec::relace().Prihlasen);
    // It waited as a command waits (its sleeps add up to the limit, short of a rounding), not
    // refused at once.
    QVERIFY2(uplynulo >= kdb::CEKANI_MS - 10, qPrintable(QString::number(uplynulo)));
    QCOMPARE(ukazatel::ted(), ZADNY);
    QCOMPARE(p.ukazatele, (QList<int>{ZADNY, ZADNY}));
    QCOMPARE(p.chyby, QStringList{});
}

// The ways out of a command that fail: the pointer is back before the message shows.
void TestPresypaci::nezdarVratiUkazatel_data()
{
    QTest::addColumn<QString>("heslo");
    QTest::addColumn<bool>("databaze");
    QTest::addColumn<QString>("zprava");
    QTest::newRow("a file that is no database")
        << "a" << false
        << "Databáze je nepristupná. Kontaktujte administrátora úlohy! V případě prvního přihlášení zvolte "
           "databázový soubor volbou 'Nastavení/Dokumenty'. ";
    QTest::newRow("a wrong password") << "b" << true << "Chybně zadané heslo !";
}

void TestPresypaci::nezdarVratiUkazatel()
{
    QFETCH(QString, heslo);
    QFETCH(bool, databaze);
    QFETCH(QString, zprava);
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    if (!databaze) {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    ramec::spust();
    ramec::relace().PrihlaseniNabidnuto = true;
    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), heslo);
    if (databaze)
        ramec::zrusPrihlaseni(p); // the dialog comes back after a wrong password
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QCOMPARE(p.texty(), QStringList{zprava});
    QVERIFY(!ramec::relace().Prihlasen);
    QCOMPARE(ukazatel::ted(), ZADNY);
    QCOMPARE(p.ukazatele, QList<int>(databaze ? 3 : 2, ZADNY));
    QCOMPARE(p.chyby, QStringList{});
}

// Work the user did not ask for while another copy holds the file: the window thread
// waits only briefly, and keeps what it has.
void TestPresypaci::nevyzadaneCekaniKratce_data()
{
    QTest::addColumn<bool>("zavreni");   // closing the main window, or a tick of the rights
    QTest::addColumn<QString>("polozka"); // the menu item of a window open at the close
    QTest::addColumn<int>("drzi");       // ms the other copy holds the lock; -1 throughout
    QTest::addColumn<int>("ulozeno");    // sizes stored by the close
    QTest::newRow("a tick of the rights keeps the menus") << false << "" << -1 << 0;
    QTest::newRow("a tick waits out another copy's save") << false << "" << 150 << 0;
    QTest::newRow("closing stores no size this time") << true << "" << -1 << 0;
    QTest::newRow("closing waits out another copy's save") << true << "" << 150 << 1;
    // The closes of the child windows and the main window's own work wait out of one
    // short time, not each of them as long.
    QTest::newRow("closing with the register open") << true << "mnuRiziPreh" << -1 << 0;
    QTest::newRow("the register's close waits out another copy's save") << true << "mnuRiziPreh" << 150 << 2;
    QTest::newRow("closing with Systémy open: its check of the paths") << true << "mnuCiseSyst" << -1 << 0;
    QTest::newRow("Systémy's check waits out another copy's save") << true << "mnuCiseSyst" << 150 << 1;
}

void TestPresypaci::nevyzadaneCekaniKratce()
{
    QFETCH(bool, zavreni);
    QFETCH(QString, polozka);
    QFETCH(int, drzi);
    QFETCH(int, ulozeno);
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    if (!polozka.isEmpty()) {
        ramec::polozka(polozka)->trigger();
        QCOMPARE(w->mdiArea()->subWindowList().size(), 1);
    }
    const auto stavMenu = [w] {
        QStringList s;
        for (const QAction* a : w->findChildren<QAction*>())
            s << a->objectName() + QLatin1Char(a->isEnabled() ? '+' : '-') + QLatin1Char(a->isVisible() ? '+' : '-');
        return s;
    };
    const QStringList predtim = stavMenu();
    QVERIFY(ramec::polozka(QStringLiteral("mnuSkup"))->isEnabled()); // the administrator's rights
    p.ukazatele.clear();

    DrzitelZamku jina(cesta);
    QVERIFY(drzi >= 0 ? jina.zamkni(std::chrono::milliseconds(drzi)) : jina.zamkni());
    QElapsedTimer cas;
    cas.start();
    if (zavreni)
        QVERIFY(w->close());
    else
        w->tmrPrava_Timer();
    // A short wait, not a command's.
    QVERIFY2(cas.elapsed() < kdb::CEKANI_MS, qPrintable(QString::number(cas.elapsed())));
    QCOMPARE(ukazatel::ted(), ZADNY);
    jina.pust();
    if (zavreni) {
        QCOMPARE(testprostredi::otevri(cesta)->count(
                     QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE polozka = 'rozmery'")),
                 ulozeno);
    } else {
        QCOMPARE(stavMenu(), predtim);
    }
    QCOMPARE(p.texty(), QStringList{});
    QCOMPARE(p.chyby, QStringList{});
}

// A command whose statements each meet another copy's lock waits about one statement's
// time in all, and its message shows the ordinary pointer.
void TestPresypaci::prikazCekaCelkemJednou()
{
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    p.ukazatele.clear();
    DrzitelZamku jina(cesta);
    QVERIFY(jina.zamkni());

    qint64 cekal = 0;
    int nezdaru = 0;
    QTimer::singleShot(0, [&] {
        QElapsedTimer cas;
        cas.start();
        for (int i = 0; i < 3; ++i) {
            try {
                ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM oop"));
            } catch (const kdb::DbError&) {
                ++nezdaru;
            }
        }
        cekal = cas.elapsed();
        prompts().zprava(QStringLiteral("Hotovo"));
    });
    // The queued call above shows it when its statements are over.
    CEKEJ_ZPRAVY(p, QStringList{QStringLiteral("Hotovo")}, trpelivost::klid());
    QCOMPARE(nezdaru, 3);
    QVERIFY2(cekal >= 9900 && cekal < kdb::CEKANI_MS * 3 / 2, qPrintable(QString::number(cekal)));
    QCOMPARE(p.ukazatele, QList<int>{ZADNY});

    // The next command has its own time again.
    cekal = 0;
    QTimer::singleShot(0, [&] {
        QElapsedTimer cas;
        cas.start();
        try {
            ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM oop"));
        } catch (const kdb::DbError&) {
        }
        cekal = cas.elapsed();
    });
    CEKEJ_VERIFY(cekal > 0, trpelivost::klid());
    QVERIFY2(cekal >= 9900, qPrintable(QString::number(cekal)));
}

// Another program commits in the file from before "Kopie databáze" past the time a command waits:
// the rights check's read is refused, and the copy says so as its own failure, under its own
// title; nothing is written, the user stays logged in, and once the other program is done the
// database is usable and the copy works.
void TestPresypaci::kopieDrzenehoSouboru()
{
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    DrzitelZamku jina(cesta);
    QVERIFY(jina.zamkni());
    const QString cil = d->filePath(QStringLiteral("kopie.mdb"));
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    jina.pust();
    QCOMPARE(p.texty(), QStringList{kdb::zpravy::pouzivana()});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!QFile::exists(cil));
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::relace().dbHlavni);
    QCOMPARE(ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    skonciCekaniNaZamek(); // back in the event loop, as the user is before the next command
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    QCOMPARE(p.texty(), QStringList{kdb::zpravy::pouzivana()});
    QCOMPARE(testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    QVERIFY(ramec::relace().Prihlasen);
}

// A command that has told the user the file is in use does not wait for it again: the
// copy gives up after a command's time, and its reopening under the same commit fails at
// once and says nothing more.
void TestPresypaci::poZpraveONepristupnostiNececka()
{
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    ramec::relace().PrihlaseniNabidnuto = true;
    p.ukazatele.clear();
    DrzitelZamku jina(cesta);
    // The other copy's commit starts once the copy has closed the database, after the
    // rights check has read it (the copy lets pending events run there).
    QElapsedTimer cas;
    bool zamceno = false;
    QTimer::singleShot(0, [&] {
        zamceno = jina.zamkni();
        cas.start();
    });
    const QString cil = d->filePath(QStringLiteral("kopie.mdb"));
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    const qint64 cekal = cas.elapsed();
    QVERIFY(zamceno);
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Databáze je používána ještě jiným uživatelem, nebo nemáte potřebná "
                                                   "oprávnění pro tuto operaci !")});
    QVERIFY2(cekal >= 9900 && cekal < kdb::CEKANI_MS * 3 / 2, qPrintable(QString::number(cekal)));
    QCOMPARE(p.ukazatele, QList<int>{ZADNY});
    QVERIFY(!QFile::exists(cil));
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!ramec::relace().dbHlavni);

    // Back in the event loop, the next command waits its own time again: the login waits
    // out a commit of another copy.
    QCoreApplication::processEvents();
    jina.pust();
    DrzitelZamku kratce(cesta);
    QVERIFY(kratce.zamkni(std::chrono::milliseconds(300)));
    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::relace().dbHlavni);
    QCOMPARE(p.texty().size(), 1);
    QCOMPARE(p.chyby, QStringList{});
}

// Events that a command lets run in its middle (a progress window's repaint, the copy's
// pause before it copies) are no return to the event loop: the hourglass and the command's
// budget stay until the command is over.
void TestPresypaci::udalostiVPrikazuNeukonciCekani()
{
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    DrzitelZamku jina(cesta);
    QVERIFY(jina.zamkni());
    PriCekani pustit([&] { jina.pust(); });

    ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM oop"));
    QVERIFY(kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), int(Qt::WaitCursor));
    udalostiVPrikazu();
    QVERIFY(kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), int(Qt::WaitCursor));
    udalostiVPrikazu();
    QVERIFY(kdb::spolecneCekaniBezi());

    QCoreApplication::processEvents(); // back in the event loop
    QVERIFY(!kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), ZADNY);
    QCOMPARE(p.chyby, QStringList{});
}

// A message that shows in the events a command lets run ends the command's budget and its
// hourglass as any message does: the user reads it with the ordinary pointer. What the
// command waits for afterwards waits afresh, out of a budget of its own that lasts until the
// command is over, whatever end of the earlier wait was put off.
void TestPresypaci::zpravaVUdalostechPrikazuUkonciCekani()
{
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    p.ukazatele.clear();
    {
        DrzitelZamku jina(cesta);
        QVERIFY(jina.zamkni());
        PriCekani pustit([&] { jina.pust(); });
        ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM oop"));
    }
    QVERIFY(kdb::spolecneCekaniBezi());
    const QString text = QStringLiteral("Zpráva uprostřed příkazu");
    std::optional<bool> beziPriZprave;
    QTimer::singleShot(0, [&] {
        prompts().zprava(text);
        beziPriZprave = kdb::spolecneCekaniBezi();
    });
    udalostiVPrikazu();
    QCOMPARE(p.texty(), QStringList{text});
    QCOMPARE(p.ukazatele, QList<int>{ZADNY});
    QCOMPARE(beziPriZprave, std::optional<bool>(false));
    QVERIFY(!kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), ZADNY);

    {
        DrzitelZamku jina(cesta);
        QVERIFY(jina.zamkni());
        PriCekani pustit([&] { jina.pust(); });
        ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM oop"));
    }
    QVERIFY(kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), int(Qt::WaitCursor));
    udalostiVPrikazu();
    QVERIFY(kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), int(Qt::WaitCursor));

    QCoreApplication::processEvents(); // back in the event loop
    QVERIFY(!kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), ZADNY);
    QCOMPARE(p.chyby, QStringList{});
}

// The copy lets pending events run between its check of the right and the copy itself:
// a wait of the check goes on into the copy, which waits out of the same budget.
void TestPresypaci::kopiePokracujeVCekaniPrikazu()
{
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    ramec::relace().PrihlaseniNabidnuto = true;
    DrzitelZamku jina(cesta);
    QVERIFY(jina.zamkni());
    std::optional<bool> beziVPrikazu;
    PriCekani pustit([&] {
        jina.pust();
        // Queued after the end of the wait: runs in the events the copy lets run.
        QTimer::singleShot(0, [&] { beziVPrikazu = kdb::spolecneCekaniBezi(); });
    });
    const QString cil = d->filePath(QStringLiteral("kopie.mdb"));
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    QCOMPARE(beziVPrikazu, std::optional<bool>(true));
    QCOMPARE(p.texty(), QStringList());
    QVERIFY(QFile::exists(cil));
    QVERIFY(ramec::relace().dbHlavni);
    QCoreApplication::processEvents();
    QVERIFY(!kdb::spolecneCekaniBezi());
    QCOMPARE(ukazatel::ted(), ZADNY);
}

// Another copy of the program begins its commit while the copy reads the file, and holds
// the file past the command's time: the copy is written, and the user is told so before
// the reopening's failure.
void TestPresypaci::kopieVytvorenaPredNezdaremOtevreni()
{
    PromptySUkazatelem p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    // Enough rows that the copy reads for a while.
    testprostredi::otevri(cesta)->exec(QStringLiteral(
        "CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO vypln SELECT randomblob(500) FROM n"));
    ramec::spustAPrihlas(p);
    ramec::relace().PrihlaseniNabidnuto = true;
    p.ukazatele.clear();
    auto slozkaKopie = testprostredi::novaSlozka();
    const QString cil = slozkaKopie->filePath(QStringLiteral("kopie.mdb"));

    // The other copy starts its commit as soon as the copy writes its first page: the copy
    // then still reads the file, and the commit's pending lock lets no new reader in.
    const int sledovani = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(sledovani >= 0);
    QVERIFY(::inotify_add_watch(sledovani, QFile::encodeName(slozkaKopie->path()).constData(), IN_MODIFY) >= 0);
    std::mutex m;
    std::condition_variable zmena;
    enum { Ceka, Sleduje, Drzi, Pustit, Nezdar } stav = Ceka;
    const auto oznam = [&](auto s) {
        std::lock_guard<std::mutex> z(m);
        stav = s;
        zmena.notify_all();
    };
    std::thread jina([&] {
        try {
            auto db = testprostredi::otevri(cesta);
            oznam(Sleduje);
            char udalosti[4096];
            if (::read(sledovani, udalosti, sizeof udalosti) <= 0)
                throw std::runtime_error("no event");
            db->exec(QStringLiteral("BEGIN EXCLUSIVE"));
            oznam(Drzi);
            std::unique_lock<std::mutex> z(m);
            zmena.wait(z, [&] { return stav == Pustit; });
            z.unlock();
            db->exec(QStringLiteral("ROLLBACK"));
        } catch (const std::exception&) {
            oznam(Nezdar);
        }
    });
    {
        std::unique_lock<std::mutex> z(m);
        zmena.wait(z, [&] { return stav != Ceka; });
    }
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    bool drzela = false;
    {
        std::lock_guard<std::mutex> z(m);
        drzela = stav == Drzi;
    }
    oznam(Pustit);
    jina.join();
    ::close(sledovani);

    QVERIFY(drzela);
    QCOMPARE(p.texty(), (QStringList{QStringLiteral("Kopie databáze byla vytvořena do souboru '%1'.").arg(cil),
                                     kdb::zpravy::pouzivana()}));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Informace);
    QCOMPARE(p.zpravy[1].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[1].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(testprostredi::otevri(cil)->count(QStringLiteral("SELECT count(*) FROM vypln")), qint64(2000));
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!ramec::relace().dbHlavni);
    QCOMPARE(p.ukazatele, (QList<int>{ZADNY, ZADNY}));
}
