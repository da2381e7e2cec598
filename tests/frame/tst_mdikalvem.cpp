#include "tst_mdikalvem.h"

#include "ramec.h"
#include "support/havarie.h"
#include "support/malydisk.h"
#include "support/bezprav.h"
#include "support/mezsouboru.h"
#include "support/scriptedprompts.h"
#include "support/slozkacile.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "admin/stav.h"
#include "catalogues/stav.h"
#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/zamek.h"
#include "evaluation/stav.h"
#include "frame/sluzby.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "frame/ui/start.h"
#include "register/stav.h"
#include "risk/stav.h"
#include "ui/detskeokno.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/prace.h"
#include "ui/twipy.h"
#include "workplaces/stav.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include <sys/stat.h>

namespace {

const QString POUZIVANA = QStringLiteral(
    "Databáze je používána ještě jiným uživatelem, nebo nemáte potřebná oprávnění pro tuto operaci !");
const QString OTAZKA1 =
    QStringLiteral("Pozor!!! Zvolili jste vymazání všech záznamů přehledu rizik. Chcete pokračovat?");
const QString OTAZKA2 = QStringLiteral(
    "Potvrzením této volby dojde k nevratnému vymazání všech záznamů tabulky rizik. Chcete pokračovat?");
const QString HOTOVO = QStringLiteral("Vymazání záznamů přehledu rizik úspěšně dokončeno.");

bool viditelna(const char* nazev)
{
    QAction* a = ramec::polozka(QString::fromLatin1(nazev));
    return a && a->isVisible();
}

QStringList viditelneMenu()
{
    QStringList v;
    for (const char* m : {"mnuRizi", "mnuHodn", "mnuCise", "mnuNast", "mnuAdmi", "mnuNapo", "mnuKonverze"})
        if (viditelna(m))
            v << QString::fromLatin1(m);
    for (const char* m : {"mnuNastPrih", "mnuNastDoku", "mnuNastKone", "mnuNastKopi"})
        if (viditelna(m))
            v << QString::fromLatin1(m);
    return v;
}

void vlozRiziko(kdb::Database& db, int id)
{
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko) VALUES (?)"), id);
    db.execute(QStringLiteral("INSERT INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (?, 'Brýle', 'a')"), id);
    db.execute(QStringLiteral("INSERT INTO kalvem_uzavrene (id_riziko) VALUES (?)"), id);
}

qint64 rizik(kdb::Database& db)
{
    return db.count(QStringLiteral("SELECT count(*) FROM kalvem")) +
           db.count(QStringLiteral("SELECT count(*) FROM oop_kalvem")) +
           db.count(QStringLiteral("SELECT count(*) FROM kalvem_uzavrene"));
}

} // namespace

void TestMDIKalvem::init()
{
    ramec::vycisti();
}

void TestMDIKalvem::cleanup()
{
    ramec::vycisti();
    sluzby::NastavPrava = [](QWidget*) {};
    sluzby::NactiAlgoritmus = [] { stavHodnoceni().AktivniAlgoritmus = QString(); };
}

void TestMDIKalvem::startBezDatabaze()
{
    ScriptedPrompts p;
    stavPrehledu().FiltrSql = QStringLiteral("x");
    stavPrehledu().ZapamatovatSloupce = false;
    nastaveni::zapis(QStringLiteral("dokumenty"), QStringLiteral("/doc"));
    MDIKalvem* w = ramec::spust();
    QCOMPARE(w->windowTitle(), QStringLiteral("Davururav iveru "));
    w->MDIForm_Activate();

    QCOMPARE(p.modalniDialogy, QStringList{}); // no login without a database
    QCOMPARE(viditelneMenu(), (QStringList{"mnuNast", "mnuNapo", "mnuNastKone"}));
    QCOMPARE(stavSpravy().CestaDokumentu, QStringLiteral("/doc"));
    QCOMPARE(stavPrehledu().FiltrSql, QStringLiteral("(opatreni_splneno IS NULL AND program_splneno IS NULL)"));
    QVERIFY(stavPrehledu().ZapamatovatSloupce && stavPrehledu().PouzeNeuzavrena && !stavPrehledu().PouzeUzavrena);
    QVERIFY(stavPracovist().ZmenaNadrazenehoUzivatelem && stavPrehledu().VyberPoleUzivatelem);
    QCOMPARE(w->windowTitle(), QStringLiteral("Davururav iveru      verze : 1.3.4  testovací beta"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("stbKalvemPanel2"))->text(), QStringLiteral("Aktuální databáze : "));
    // The design's width, unless the screen is narrower.
    const int sirka = std::min(twipy::naPixely(12615), w->screen()->availableGeometry().width());
    QCOMPARE(w->width(), sirka);
    QCOMPARE(w->sirkaTwips(), sirka == twipy::naPixely(12615) ? 12615 : twipy::zPixelu(sirka));
}

void TestMDIKalvem::startSeSmazanymSouborem()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    QVERIFY(QFile::remove(cesta));
    ramec::spust()->MDIForm_Activate();
    QCOMPARE(ramec::relace().CestaDatabaze, QString());
    QCOMPARE(nastaveni::cti(QStringLiteral("databaze")), cesta); // the setting stays
    QCOMPARE(p.modalniDialogy, QStringList{});
    QVERIFY(!viditelna("mnuNastPrih"));
}

void TestMDIKalvem::prihlaseniNabidnutoJednou()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spust();
    ramec::zrusPrihlaseni(p);
    w->MDIForm_Activate();
    QCOMPARE(p.modalniDialogy, QStringList{QStringLiteral("frmLogin")});
    QVERIFY(ramec::relace().PrihlaseniZruseno);
    w->MDIForm_Activate();
    w->MDIForm_Activate();
    QCOMPARE(p.modalniDialogy.size(), 1);
    QCOMPARE(viditelneMenu(), (QStringList{"mnuNast", "mnuNapo", "mnuNastPrih", "mnuNastKone"}));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("stbKalvemPanel2"))->text(),
             QStringLiteral("Aktuální databáze : ") + cesta);

    // The menu item still logs in.
    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(p.chyby, QStringList{});
}

void TestMDIKalvem::menuPodlePrihlaseni()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(viditelneMenu(),
             (QStringList{"mnuRizi", "mnuHodn", "mnuCise", "mnuNast", "mnuAdmi", "mnuNapo", "mnuNastPrih", "mnuNastDoku",
                          "mnuNastKopi"}));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("stbKalvemPanel1"))->text(), QStringLiteral("Uživatel : Administrator"));
    // The popup menus and the conversions never show in the menu bar.
    QVERIFY(!viditelna("mnuKonverze"));
    QVERIFY(!viditelna("mnuKonverze01") && !viditelna("mnuKonverze02") && viditelna("mnuKonverze03"));
    QVERIFY(popupy::menu(QStringLiteral("mnuPracGrd")));
    QVERIFY(!w->menuBar()->actions().contains(popupy::menu(QStringLiteral("mnuPracGrd"))->menuAction()));
    QCOMPARE(ramec::polozka(QStringLiteral("mnuCiseOchr"))->text(), QStringLiteral("Ochranné prostředky (OOPP)"));
}

void TestMDIKalvem::hlaskaVAktivaciNespustiAktivaci()
{
    // A message box shown from the activation takes the focus and gives it back when it
    // closes, after the handler has gone on; that return must not run the activation again.
    ScriptedPrompts p;
    MDIKalvem* w = ramec::spust();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, TRPELIVOST_MS));
    int behu = 0;
    QDialog hlaska;
    hlaska.setObjectName(QStringLiteral("hlaska"));
    sluzby::NastavPrava = [&](QWidget*) {
        if (++behu > 3)
            return; // a loop: stop it here and let the comparison below fail
        hlaska.show();
        hlaska.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&hlaska, TRPELIVOST_MS));
        hlaska.hide();
        w->activateWindow();
    };
    ramec::relace().Prihlasen = true;
    w->MDIForm_Activate();
    QVERIFY(QTest::qWaitForWindowActive(w, TRPELIVOST_MS));
    // A second run would come with the window system's notice of the focus's return.
    CEKEJ_NEPRIJDE(behu > 1, trpelivost::klid());
    QCOMPARE(behu, 1);
}

void TestMDIKalvem::aktivacePoNavratuZJinehoOkna()
{
    ScriptedPrompts p;
    MDIKalvem* w = ramec::spust();
    int behu = 0;
    sluzby::NastavPrava = [&](QWidget*) { ++behu; };
    ramec::relace().Prihlasen = true;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, TRPELIVOST_MS));
    // The first showing, once the window system shows the window.
    CEKEJ_COMPARE(behu, 1, trpelivost::klid());
    const int poStartu = behu;

    QDialog jine;
    jine.show();
    jine.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&jine, TRPELIVOST_MS));
    jine.hide();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, TRPELIVOST_MS));
    CEKEJ_COMPARE(behu, poStartu + 1, trpelivost::klid());
}

void TestMDIKalvem::sluzbyPriAktivaci()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    QStringList volano;
    sluzby::NastavPrava = [&](QWidget*) { volano << QStringLiteral("prava:") + ramec::relace().PrihlasenyUzivatel; };
    sluzby::NactiAlgoritmus = [&] { volano << QStringLiteral("algoritmus"); };
    MDIKalvem* w = ramec::spust();
    ramec::zrusPrihlaseni(p);
    w->MDIForm_Activate();
    QCOMPARE(volano, QStringList{}); // nothing while logged out
    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    w->mnuNastPrih_Click();
    QCOMPARE(volano, (QStringList{"algoritmus", "prava:Administrator"}));
    w->tmrPrava_Timer();
    QCOMPARE(volano.last(), QStringLiteral("prava:Administrator"));
    QCOMPARE(w->findChild<QTimer*>(QStringLiteral("tmrPrava"))->interval(), 10000);
}

void TestMDIKalvem::velikostOknaUlozenaAObnovena()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    testprostredi::otevri(cesta)->execute(
        QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2) "
                       "VALUES ('Administrator', 'MDIKalvem', 'rozmery', '7000', '9000')"));
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QCOMPARE(w->vyskaTwips(), 7000);
    QCOMPARE(w->sirkaTwips(), 9000);
    QCOMPARE(w->size(), QSize(twipy::naPixely(9000), twipy::naPixely(7000)));

    w->resize(700, 500);
    QCOMPARE(w->sirkaTwips(), twipy::zPixelu(700));
    ramec::polozka(QStringLiteral("mnuRiziKone"))->trigger(); // "Konec"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(MDIKalvem::instance(), nullptr);
    auto db = testprostredi::otevri(cesta);
    kdb::Statement s = db->prepare(QStringLiteral(
        "SELECT uzivatel, hodnota1, hodnota2 FROM uzivatelske_nastaveni WHERE typ = 'MDIKalvem' AND polozka = 'rozmery'"));
    QVERIFY(s.next());
    QCOMPARE(s.text(0), QStringLiteral("Administrator"));
    QCOMPARE(s.text(1), QString::number(twipy::zPixelu(500)));
    QCOMPARE(s.text(2), QString::number(twipy::zPixelu(700)));
    QVERIFY(!s.next());

    // The next login gives the window that size again.
    testprostredi::vycistiStav();
    w = ramec::spustAPrihlas(p);
    QCOMPARE(w->size(), QSize(700, 500));
    QCOMPARE(p.chyby, QStringList{});
}

void TestMDIKalvem::velikostNaObrazovku_data()
{
    QTest::addColumn<QString>("vyska");
    QTest::addColumn<QString>("sirka");
    QTest::addColumn<bool>("orezVysky");
    QTest::addColumn<bool>("orezSirky");
    QTest::newRow("the largest whole numbers") << "2147483647" << "2147483647" << true << true;
    QTest::newRow("too wide") << "7000" << "1000000" << false << true;
    QTest::newRow("too high") << "1000000" << "9000" << true << false;
    QTest::newRow("fits") << "7000" << "9000" << false << false;
}

// A stored size the screen cannot hold opens within the screen's free area, and that is
// the size stored at the closing.
void TestMDIKalvem::velikostNaObrazovku()
{
    QFETCH(QString, vyska);
    QFETCH(QString, sirka);
    QFETCH(bool, orezVysky);
    QFETCH(bool, orezSirky);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    testprostredi::otevri(cesta)->execute(
        QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2) "
                       "VALUES ('Administrator', 'MDIKalvem', 'rozmery', ?, ?)"),
        vyska, sirka);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    const QSize volno = w->screen()->availableGeometry().size();
    const QSize cekano(orezSirky ? volno.width() : twipy::naPixely(sirka.toInt()),
                       orezVysky ? volno.height() : twipy::naPixely(vyska.toInt()));
    QCOMPARE(w->size(), cekano);
    const QString radek = (orezVysky ? QString::number(twipy::zPixelu(volno.height())) : vyska) + QLatin1Char('|') +
                          (orezSirky ? QString::number(twipy::zPixelu(volno.width())) : sirka);
    ramec::zavriHlavniOkno();
    auto db = testprostredi::otevri(cesta);
    kdb::Statement s = db->prepare(QStringLiteral(
        "SELECT hodnota1, hodnota2 FROM uzivatelske_nastaveni WHERE typ = 'MDIKalvem' AND polozka = 'rozmery'"));
    QVERIFY(s.next());
    QCOMPARE(s.text(0) + QLatin1Char('|') + s.text(1), radek);
    QCOMPARE(p.chyby, QStringList{});
}

void TestMDIKalvem::zavreniBezPrihlaseniNicNeulozi()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spust();
    ramec::zrusPrihlaseni(p);
    w->MDIForm_Activate();
    ramec::zavriHlavniOkno();
    QCOMPARE(testprostredi::otevri(cesta)->count(
                 QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'MDIKalvem'")),
             0);
    QCOMPARE(p.texty(), QStringList());
}

void TestMDIKalvem::polozkyNeregistrovanychOkenZakazany()
{
    ScriptedPrompts p;
    // Only the workers' list and its dialog are part of this program.
    okna::zrusRegistrace();
    for (const auto& [polozka, okno] : {std::pair{"mnuCisePrac", "frmPracGrid"}, std::pair{"mnuCiseKate", "frmNebezpeciKateGrd"},
                                        std::pair{"mnuAdmiUziv", "frmUzivatele"}})
        okna::vazPolozku(QString::fromLatin1(polozka), QString::fromLatin1(okno));
    okna::registruj(QStringLiteral("frmPracGrid"), [] { return new QWidget; });
    okna::registruj(QStringLiteral("frmPrac"), [] { return new QWidget; });
    sluzby::Konverze03 = {};
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    QVERIFY(ramec::polozka(QStringLiteral("mnuCisePrac"))->isEnabled());
    QVERIFY(!ramec::polozka(QStringLiteral("mnuCiseKate"))->isEnabled());
    QVERIFY(!ramec::polozka(QStringLiteral("mnuAdmiUziv"))->isEnabled());
    QVERIFY(!ramec::polozka(QStringLiteral("mnuKonverze03"))->isEnabled());
    // Commands that are no window stay usable.
    QVERIFY(ramec::polozka(QStringLiteral("mnuNastVytv"))->isEnabled());
    QVERIFY(ramec::polozka(QStringLiteral("mnuAdmiVymaz"))->isEnabled());
    QVERIFY(ramec::polozka(QStringLiteral("mnuRiziKone"))->isEnabled());
    // Popups: the family whose edit window exists works, the others wait for theirs.
    QMenu* prac = popupy::menu(QStringLiteral("mnuPracGrd"));
    QVERIFY(prac->findChild<QAction*>(QStringLiteral("mnuPracGrdNovy"))->isEnabled());
    QVERIFY(!prac->findChild<QAction*>(QStringLiteral("mnuPracGrdImport"))->isEnabled());
    QVERIFY(!popupy::menu(QStringLiteral("mnuKateGrd"))->findChild<QAction*>(QStringLiteral("mnuKateGrdNovy"))->isEnabled());

    // Rights that enable an item do not make a missing window usable.
    sluzby::NastavPrava = [](QWidget*) { ramec::polozka(QStringLiteral("mnuCiseKate"))->setEnabled(true); };
    MDIKalvem::instance()->tmrPrava_Timer();
    QVERIFY(!ramec::polozka(QStringLiteral("mnuCiseKate"))->isEnabled());
}

void TestMDIKalvem::popupNastaviRezimAZobraziOkno_data()
{
    QTest::addColumn<QString>("polozka");
    QTest::addColumn<int>("radek");
    QTest::addColumn<QString>("rezim");
    QTest::addColumn<int>("radekPracovnik");
    QTest::newRow("new") << "mnuPracGrdNovy" << 2 << "novy" << 0;
    QTest::newRow("edit") << "mnuPracGrdUpravit" << 2 << "upravit" << 0;
    QTest::newRow("delete row 1") << "mnuPracGrdVymazat" << 0 << "vymazat" << 1;
    QTest::newRow("delete row 5") << "mnuPracGrdVymazat" << 4 << "vymazat" << 5;
    QTest::newRow("show") << "mnuPracGrdZobrazit" << 2 << "zobrazit" << 0;
}

void TestMDIKalvem::popupNastaviRezimAZobraziOkno()
{
    QFETCH(QString, polozka);
    QFETCH(int, radek);
    QFETCH(QString, rezim);
    QFETCH(int, radekPracovnik);
    ScriptedPrompts p;
    QString rezimPriNacteni;
    okna::registruj(QStringLiteral("frmPracGrid"), [] {
        auto* w = new DetskeOkno;
        auto* grd = new QTableWidget(6, 2, w);
        grd->setObjectName(QStringLiteral("grdPrac"));
        return w;
    });
    okna::registruj(QStringLiteral("frmPrac"), [&rezimPriNacteni] {
        rezimPriNacteni = stavCiselniku().RezimPracovnik; // what the edit window's load reads
        return new QWidget;
    });
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);

    ramec::polozka(QStringLiteral("mnuCisePrac"))->trigger();
    auto* grd = okna::instance(QStringLiteral("frmPracGrid"))->findChild<QTableWidget*>(QStringLiteral("grdPrac"));
    grd->setCurrentCell(radek, 1);
    p.popupVolby.push_back(polozka);
    popupy::ukaz(QStringLiteral("mnuPracGrd"), QPoint(10, 10), false);

    QCOMPARE(stavCiselniku().RezimPracovnik, rezim);
    QCOMPARE(rezimPriNacteni, rezim);
    QCOMPARE(stavCiselniku().RadekPracovnik, radekPracovnik);
    QWidget* editor = okna::instance(QStringLiteral("frmPrac"));
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(w->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(w->mdiArea()->activeSubWindow()->widget(), editor);
}

void TestMDIKalvem::menuZobraziOknoJednou()
{
    ScriptedPrompts p;
    int vytvoreno = 0;
    okna::registruj(QStringLiteral("frmZavaznostGrd"), [&vytvoreno] {
        ++vytvoreno;
        return new QWidget;
    });
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    ramec::polozka(QStringLiteral("mnuHodnZava"))->trigger();
    ramec::polozka(QStringLiteral("mnuHodnZava"))->trigger();
    QCOMPARE(vytvoreno, 1);
    QCOMPARE(w->mdiArea()->subWindowList().size(), 1);
    // Closing the main window closes its children first.
    QPointer<QWidget> okno = okna::instance(QStringLiteral("frmZavaznostGrd"));
    ramec::zavriHlavniOkno();
    QVERIFY(!okno);
}

void TestMDIKalvem::oAplikaciModalne()
{
    ScriptedPrompts p;
    okna::registruj(QStringLiteral("frmAbout"), [] { return new QDialog; });
    MDIKalvem* w = ramec::spust();
    w->MDIForm_Activate();
    QVERIFY(ramec::polozka(QStringLiteral("mnuNapoOapl"))->isEnabled());
    p.dialogy.push_back([](QDialog&) { return int(QDialog::Accepted); });
    ramec::polozka(QStringLiteral("mnuNapoOapl"))->trigger();
    QCOMPARE(p.modalniDialogy, QStringList{QStringLiteral("frmAbout")});
    QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
}

void TestMDIKalvem::napovedaNeniKDispozici()
{
    ScriptedPrompts p;
    ramec::spust()->MDIForm_Activate();
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvem.chm")));
    ramec::polozka(QStringLiteral("mnuNapoKont"))->trigger();
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Nápověda není k dispozici.")});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Kalvem"));
    QVERIFY(MDIKalvem::instance());
}

void TestMDIKalvem::vyberDatabaze_data()
{
    QTest::addColumn<QString>("zvoleno");
    QTest::addColumn<QString>("ulozeno");
    QTest::newRow("extension added") << "nova" << "nova.mdb";
    QTest::newRow("capitals kept") << "NOVA.MDB" << "NOVA.MDB";
}

void TestMDIKalvem::vyberDatabaze()
{
    QFETCH(QString, zvoleno);
    QFETCH(QString, ulozeno);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString stara = ramec::pripravDatabazi(*d);
    const QString nova = d->filePath(ulozeno);
    testprostredi::vytvorDatabazi(nova);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    stavPrehledu().FiltrSql = QStringLiteral("jiny");
    QPointer<MDIKalvem> puvodni = w;

    p.soubory.push_back(d->filePath(zvoleno));
    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    ramec::polozka(QStringLiteral("mnuNastVybe"))->trigger();
    QCOMPARE(p.souboroveDialogy.last().titulek, QStringLiteral("Aktuální databáze : ") + stara);
    QCOMPARE(p.souboroveDialogy.last().slozka, d->path());
    QCOMPARE(nastaveni::cti(QStringLiteral("databaze")), nova);
    QCOMPARE(ramec::relace().CestaDatabaze, nova);
    // A new main window, logged out, with the defaults of Main.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!puvodni);
    MDIKalvem* nove = MDIKalvem::instance();
    QVERIFY(nove);
    QVERIFY(!ramec::relace().Prihlasen);
    QCOMPARE(ramec::relace().PrihlasenyUzivatel, QString());
    QCOMPARE(stavPrehledu().FiltrSql, StavPrehledu::vychoziFiltr());
    QVERIFY(!ramec::relace().PrihlaseniNabidnuto);
    // The old file is let go before the login, which may still be cancelled.
    QVERIFY(!ramec::relace().dbHlavni);
    QVERIFY(kdb::FileLock(stara, kdb::FileLock::Druh::Vyhradni).drzi());
    // The old database got the size row of the user who worked in it.
    QCOMPARE(testprostredi::otevri(stara)->count(
                 QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'MDIKalvem'")),
             1);

    // Its first activation offers the login for the new file.
    nove->MDIForm_Activate();
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(ramec::relace().dbHlavni->path(), nova);
    QCOMPARE(p.chyby, QStringList{});
}

// The new main window offers the login by itself once the window system shows it, not
// before it has placed the window: the first login dialog stands centred on the main window
// as a later one does.
void TestMDIKalvem::prvniPrihlaseniNaStreduOkna()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    const QString nova = d->filePath(QStringLiteral("nova.mdb"));
    testprostredi::vytvorDatabazi(nova);
    ramec::spustAPrihlas(p);
    struct Umisteni {
        bool oknoZobrazeno;
        QPoint stredDialogu;
        QPoint stredOkna;
    };
    QList<Umisteni> videno;
    const auto zaznamenej = [&videno](QDialog& dlg) {
        MDIKalvem* okno = MDIKalvem::instance();
        videno.append({okno->windowHandle()->isExposed(), dlg.frameGeometry().center(), okno->geometry().center()});
        dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        return dlg.result();
    };

    p.soubory.push_back(nova);
    p.dialogy.push_back(zaznamenej);
    ramec::polozka(QStringLiteral("mnuNastVybe"))->trigger();
    CEKEJ_COMPARE(videno.size(), 1, trpelivost::klid());
    p.dialogy.push_back(zaznamenej);
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QCOMPARE(videno.size(), 2);
    QVERIFY(videno[0].oknoZobrazeno);
    for (const Umisteni& u : videno)
        QVERIFY2((u.stredDialogu - u.stredOkna).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("dialog centre %1,%2, window centre %3,%4")
                                .arg(u.stredDialogu.x()).arg(u.stredDialogu.y())
                                .arg(u.stredOkna.x()).arg(u.stredOkna.y())));
    QCOMPARE(videno[0].stredDialogu, videno[1].stredDialogu);
}

void TestMDIKalvem::vyberDatabazeBezZapisuNastaveni()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    const QString nova = d->filePath(QStringLiteral("nova.mdb"));
    testprostredi::vytvorDatabazi(nova);
    ramec::spustAPrihlas(p);
    // A folder where the settings file should be: no write can succeed, not even as root.
    const QString soubor = nastaveni::soubor();
    QVERIFY(QFile::remove(soubor));
    QVERIFY(QDir().mkpath(soubor));
    p.soubory.push_back(nova);
    ramec::zrusPrihlaseni(p);
    ramec::polozka(QStringLiteral("mnuNastVybe"))->trigger();
    QDir().rmdir(soubor);
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Nastavení se nepodařilo uložit do souboru '%1'. Volba platí jen do "
                                                   "ukončení programu.").arg(soubor)});
    QCOMPARE(ramec::relace().CestaDatabaze, nova); // for this run
    MDIKalvem::instance()->MDIForm_Activate();
}

void TestMDIKalvem::vyberDatabazeZrusen()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    p.soubory.push_back(QString());
    ramec::polozka(QStringLiteral("mnuNastVybe"))->trigger();
    QCOMPARE(MDIKalvem::instance(), w);
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(nastaveni::cti(QStringLiteral("databaze")), cesta);
    QCOMPARE(p.texty(), QStringList());
}

// The choice after a creation starts where the new file is, with its name offered.
void TestMDIKalvem::vyberNabidneVytvorenou()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    auto jina = testprostredi::novaSlozka();
    const QString nova = jina->filePath(QStringLiteral("nova"));
    p.soubory.push_back(nova);
    ramec::polozka(QStringLiteral("mnuNastVytv"))->trigger();
    QVERIFY(QFileInfo::exists(nova + QStringLiteral(".mdb")));
    p.soubory.push_back(QString());
    ramec::polozka(QStringLiteral("mnuNastVybe"))->trigger();
    QCOMPARE(p.souboroveDialogy.size(), 2);
    QCOMPARE(p.souboroveDialogy[0].slozka, d->path());
    QCOMPARE(p.souboroveDialogy[1].titulek, QStringLiteral("Aktuální databáze : ") + cesta);
    QCOMPARE(p.souboroveDialogy[1].slozka, nova);
    QCOMPARE(p.texty(), QStringList());
}

// A name chosen without its ending, whose file with the ending is not there (a file of the name
// itself is): the choice stores the name with the ending and tests nothing; the new main window
// then finds no file, and offers no login.
void TestMDIKalvem::vyberDatabazeBezSouboru()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    {
        QFile f(d->filePath(QStringLiteral("nova2")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    ramec::spustAPrihlas(p);
    p.soubory.push_back(d->filePath(QStringLiteral("nova2")));
    ramec::polozka(QStringLiteral("mnuNastVybe"))->trigger();
    QCOMPARE(nastaveni::cti(QStringLiteral("databaze")), d->filePath(QStringLiteral("nova2.mdb")));
    QCOMPARE(ramec::relace().CestaDatabaze, QString());
    MDIKalvem::instance()->MDIForm_Activate();
    QVERIFY(!ramec::relace().Prihlasen);
    QCOMPARE(p.texty(), QStringList());
    QCOMPARE(p.chyby, QStringList());
}

void TestMDIKalvem::kopieDatabaze()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    vlozRiziko(*ramec::relace().dbHlavni, 1);
    const QString cil = d->filePath(QStringLiteral("kalvem_cp.mdb"));
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();

    QCOMPARE(p.souboroveDialogy.last().titulek, QStringLiteral("Kopie databáze do :"));
    QCOMPARE(p.souboroveDialogy.last().slozka, cil); // the proposed name
    QCOMPARE(p.souboroveDialogy.last().filtr, QStringLiteral("MS Access (*.mdb)"));
    QCOMPARE(p.texty(), QStringList());
    QCOMPARE(rizik(*testprostredi::otevri(cil)), 3);
    // The database is open again and usable.
    QVERIFY(ramec::relace().dbHlavni);
    QCOMPARE(ramec::relace().dbHlavni->path(), cesta);
    vlozRiziko(*ramec::relace().dbHlavni, 2);
    QCOMPARE(rizik(*ramec::relace().dbHlavni), 6);
    QCOMPARE(ramec::relace().CestaDatabaze, cesta);
}

void TestMDIKalvem::kopieDatabazeOdmitnuta()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    const QString cil = d->filePath(QStringLiteral("jina.mdb"));
    testprostredi::vytvorDatabazi(cil);
    auto jinyProgram = testprostredi::otevri(cil); // another copy of the program works in it
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    QCOMPARE(p.texty(), QStringList{POUZIVANA});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(ramec::relace().dbHlavni);
    QCOMPARE(ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(ramec::relace().CestaDatabaze, cesta);
}

// A copy onto the mark's name of the open database, which its next opening would remove:
// refused, saying why, and the session goes on.
void TestMDIKalvem::kopieNaJmenoZnacky()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    const QString cil = cesta + QStringLiteral("-kontrola");
    const QStringList predtim = QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    QCOMPARE(p.texty(), QStringList{QStringLiteral("'%1' je jméno pomocného souboru databáze, který program sám maže a "
                                                   "přepisuje. Zvolte jiné jméno.")
                                        .arg(cil)});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtim);
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::relace().dbHlavni);
    QCOMPARE(ramec::relace().dbHlavni->path(), cesta);
}

void TestMDIKalvem::kopieNaChranenyCil()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    const QString cil = d->filePath(QStringLiteral("chraneny.mdb"));
    testprostredi::vytvorDatabazi(cil);
    QVERIFY(QFile::setPermissions(cil, QFile::ReadOwner | QFile::ReadGroup));
    const qint64 predtim = QFileInfo(cil).size();
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Soubor '%1' je chráněn proti zápisu.").arg(cil)});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(QFileInfo(cil).size(), predtim);
    QVERIFY(ramec::relace().dbHlavni); // the session goes on
}

void TestMDIKalvem::kopieNezapsana_data()
{
    radkyNezapsani();
    QTest::newRow("file size limit") << "mez" << false
                                     << "Soubor '%1' nelze zapsat: soubor by překročil největší dovolenou velikost "
                                        "souboru.";
    QTest::newRow("onto the file: open in another copy")
        << "pouzivany" << true
        << "Databáze je používána ještě jiným uživatelem, nebo nemáte potřebná oprávnění pro tuto operaci !";
}

// A copy that the system does not let write its file: a disk that runs full or has no byte or no
// inode free, the target's volume gone, a folder this user may not write, a copy that would grow past
// the largest file size the process may write (`ulimit -f`), a target open in another copy. The user
// is told which, with the target's name, the target is as it was, nothing is left beside it where
// the folder can be reached, and the session goes on.
void TestMDIKalvem::kopieNezapsana()
{
    QFETCH(QString, pripad);
    QFETCH(bool, naSoubor);
    QFETCH(QString, zprava);
    SlozkaCile slozka(pripad, int(naSoubor));
    SLOZKA_CILE_NEBO_PRESKOC(slozka);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString databaze = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    const QString cil = slozka.cesta(QStringLiteral("kopie.mdb"));
    if (naSoubor) {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("starší soubor") > 0);
    }
    const QByteArray predtim = slozka.obsah(QStringLiteral("kopie.mdb"));
    if (pripad == QLatin1String("misto"))
        QVERIFY(slozka.disk()->zaplnit());
    const QStringList vSlozce = slozka.soubory();
    if (slozka.svazek())
        QVERIFY(slozka.svazek()->odpoj());
    QVERIFY(slozka.omezZapis());
    p.soubory.push_back(cil);
    {
        std::unique_ptr<MezSouboru> omezeni;
        if (pripad == QLatin1String("mez")) {
            omezeni = std::make_unique<MezSouboru>(rlim_t(QFileInfo(databaze).size() / 2));
            QVERIFY(omezeni->nastaveno());
        }
        std::unique_ptr<BezPrekonaniPrav> bez;
        if (pripad == QLatin1String("prava"))
            bez = std::make_unique<BezPrekonaniPrav>();
        std::unique_ptr<kdb::FileLock> jinaKopie;
        if (pripad == QLatin1String("pouzivany"))
            jinaKopie = std::make_unique<kdb::FileLock>(cil, kdb::FileLock::Druh::Sdileny);
        ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    }
    QCOMPARE(p.texty(), QStringList{zprava.contains(QLatin1String("%1")) ? zprava.arg(cil) : zprava});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(slozka.obsah(QStringLiteral("kopie.mdb")), predtim);
    QCOMPARE(slozka.soubory(), vSlozce);
    QVERIFY(ramec::relace().dbHlavni);
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM uzivatele")) > 0);
}

void TestMDIKalvem::kopiePoskozene_data()
{
    QTest::addColumn<bool>("oznacena"); // refused already at its opening
    QTest::addColumn<QString>("znacka"); // what keeps its refusal's mark from being written
    QTest::addColumn<QString>("veta");   // the message's sentence on the mark; %1 = its path (where a folder
                                         // stands there, the whole message; %2 = the file's path)
    QTest::newRow("damaged tree") << false << "" << "";
    QTest::newRow("marked damaged by an earlier opening") << true << "" << "";
    QTest::newRow("damaged tree, a name too long for its mark")
        << false << "dlouhy"
        << " Značku '%1' nelze zapsat, a proto program databázi při dalším otevření odmítnout nemusí: obnovte ji ze "
           "zálohy dříve, než ji znovu otevřete.";
    // The folder refuses the copy's opening of the file before any check: nothing shows damage.
    QTest::newRow("damaged tree, a folder in its mark's place")
        << false << "slozka"
        << "Databázi '%2' nelze otevřít, kopie nebyla vytvořena ! Na místě její značky '%1' je složka, a ne značka: "
           "program nic takového nepoužije ani neodstraní. Dokud tam je, program nepozná, zda databázi dříve neodmítl "
           "jako poškozenou: značku o tom by tam zapsat nemohl. Zjistěte, zda od databáze někdo nepřesunul jinam deník "
           "'%2-journal', který u ní zůstal po havárii: pokud ano, obnovte databázi ze zálohy, pokud ne, zálohu "
           "nepotřebujete. Databázi lze otevřít, až ji odtud odstraníte.";
}

// A damaged file is no source of a copy: the user is told it is damaged, not that it is in
// use, and no copy is made. The file is marked as any failed check marks it (where no mark
// can be written, the message says why), and the session ends as a refused opening ends it:
// nothing more is written to the file, also not when the program quits.
void TestMDIKalvem::kopiePoskozene()
{
    QFETCH(bool, oznacena);
    QFETCH(QString, znacka);
    QFETCH(QString, veta);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    QString cesta = ramec::pripravDatabazi(*d);
    if (znacka == QLatin1String("dlouhy")) {
        // "-kontrola" does not fit in a name of 255 bytes after it.
        const QString dlouha = d->filePath(QString(243, QLatin1Char('k')) + QStringLiteral(".mdb"));
        QVERIFY(QFile::rename(cesta, dlouha));
        cesta = dlouha;
        QVERIFY(nastaveni::zapis(QStringLiteral("databaze"), cesta));
    }
    ramec::spustAPrihlas(p);
    QVERIFY(havarie::poskodStrom(cesta, 4096));
    if (oznacena)
        QVERIFY(kdb::denik::oznac(cesta));
    if (znacka == QLatin1String("slozka"))
        QVERIFY(QDir().mkdir(cesta + QStringLiteral("-kontrola")));
    const auto obsah = [&cesta] {
        QFile f(cesta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray poskozeny = obsah();
    const QString cil = d->filePath(QStringLiteral("kalvem_cp.mdb"));
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();

    QCOMPARE(p.texty(), QStringList{znacka == QLatin1String("slozka")
                                        ? veta.arg(cesta + QStringLiteral("-kontrola"), cesta)
                                        : QStringLiteral("Databáze '%1' je poškozená, kopie nebyla vytvořena ! Obnovte "
                                                         "databázi ze zálohy.")
                                                  .arg(cesta) +
                                              veta.arg(cesta + QStringLiteral("-kontrola"))});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!QFileInfo::exists(cil));
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!ramec::relace().dbHlavni);
    QVERIFY(ramec::relace().PrihlasenyUzivatel.isEmpty());
    const kdb::denik::StavZnacky z = kdb::denik::znacka(cesta);
    QCOMPARE(z.druh, znacka.isEmpty()                     ? kdb::denik::Znacka::Poskozeny
                     : znacka == QLatin1String("slozka") ? kdb::denik::Znacka::Necitelna
                                                         : kdb::denik::Znacka::Zadna);
    QCOMPARE(z.tentyzSoubor, znacka.isEmpty());
    ramec::vycisti(); // the program quits
    QVERIFY(obsah() == poskozeny);
}

// A copy onto a name beside something that no mark may replace: the copy could never be
// marked and would be refused at every opening. Nothing is written, the user is told what
// stands there, and the session goes on.
void TestMDIKalvem::kopieNaCiziZnacku()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    const QString cil = d->filePath(QStringLiteral("kopie.mdb"));
    QCOMPARE(::mkfifo(QFile::encodeName(cil + QStringLiteral("-kontrola")).constData(), 0600), 0);
    const QStringList predtim = QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot);
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Soubor '%1' nelze vytvořit: na místě jeho značky '%1-kontrola' je "
                                                   "pojmenovaná roura, a proto by program novou databázi odmítl. "
                                                   "Odstraňte ji a akci opakujte.")
                                        .arg(cil)});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             predtim);
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::relace().dbHlavni);
}

void TestMDIKalvem::kopieVedleCizihoDeniku_data()
{
    QTest::addColumn<bool>("znacka"); // a folder in the mark's place too
    QTest::addColumn<QString>("zprava");
    QTest::newRow("a link in the journal's place")
        << false
        << QStringLiteral("Soubor '%1' nelze nahradit: na místě jeho deníku '%1-journal' je symbolický odkaz, a ne deník, "
                          "a program nic takového nepoužije ani neodstraní. Odstraňte jej a akci opakujte.");
    // One message names both, each with its advice.
    QTest::newRow("a link in the journal's place, a folder in the mark's place")
        << true
        << QStringLiteral("Soubor '%1' nelze nahradit: na místě jeho deníku '%1-journal' je symbolický odkaz, a ne deník, "
                          "a program nic takového nepoužije ani neodstraní. Odstraňte jej a akci opakujte. Také na místě "
                          "jeho značky '%1-kontrola' je složka, a proto by program novou databázi odmítl. Odstraňte ji a "
                          "akci opakujte.");
}

// A copy onto the user's own database beside which another member put a link at its journal's
// name (and a folder at its mark's): the copy says what stands there, marks and removes nothing,
// the target stays as it was, and the session goes on.
void TestMDIKalvem::kopieVedleCizihoDeniku()
{
    QFETCH(bool, znacka);
    QFETCH(QString, zprava);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    const QString cil = d->filePath(QStringLiteral("T.mdb"));
    testprostredi::vytvorDatabazi(cil);
    QCOMPARE(::symlink("jinde", QFile::encodeName(cil + QStringLiteral("-journal")).constData()), 0);
    if (znacka)
        QVERIFY(QDir().mkdir(cil + QStringLiteral("-kontrola")));
    QFile f(cil);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray soubor = f.readAll();
    f.close();
    const QStringList predtim = QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot);
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    QCOMPARE(p.texty(), QStringList{zprava.arg(cil)});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             predtim);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == soubor);
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::relace().dbHlavni);
}

// An empty key in the settings: no copy is written, and the session goes on.
void TestMDIKalvem::kopieBezKlice()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    QVERIFY(nastaveni::zapis(QStringLiteral("heslodatabaze"), QString()));
    const QString cil = d->filePath(QStringLiteral("kalvem_cp.mdb"));
    p.soubory.push_back(cil);
    ramec::polozka(QStringLiteral("mnuNastKopi"))->trigger();
    nastaveni::otevri()->remove(QStringLiteral("Volby/heslodatabaze"));
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Klíč databáze v nastavení Volby/heslodatabaze je prázdný. "
                                                   "Databázi ani její kopii nelze bez klíče vytvořit.")});
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Chyba při vytváření kopie databáze"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!QFileInfo::exists(cil));
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::relace().dbHlavni);
    QCOMPARE(ramec::relace().dbHlavni->path(), cesta);
    QCOMPARE(ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
}

void TestMDIKalvem::mazaniRizik_data()
{
    QTest::addColumn<QList<Prompts::Volba>>("odpovedi");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<qint64>("zbyva");
    using V = Prompts::Volba;
    QTest::newRow("no at the first question") << QList<V>{V::Ne} << QStringList{OTAZKA1} << qint64(6);
    QTest::newRow("no at the second question") << QList<V>{V::Ano, V::Ne} << QStringList{OTAZKA1, OTAZKA2} << qint64(6);
    QTest::newRow("yes, yes") << QList<V>{V::Ano, V::Ano} << QStringList{OTAZKA1, OTAZKA2, HOTOVO} << qint64(0);
}

void TestMDIKalvem::mazaniRizik()
{
    QFETCH(QList<Prompts::Volba>, odpovedi);
    QFETCH(QStringList, zpravy);
    QFETCH(qint64, zbyva);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    vlozRiziko(*ramec::relace().dbHlavni, 1);
    vlozRiziko(*ramec::relace().dbHlavni, 2);
    for (Prompts::Volba v : odpovedi)
        p.odpovedi.push_back(v);
    ramec::polozka(QStringLiteral("mnuAdmiVymaz"))->trigger();
    QCOMPARE(p.texty(), zpravy);
    QCOMPARE(p.zpravy[0].titulek, QStringLiteral("Vymazání tabulky rizik"));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Otaznik);
    QCOMPARE(p.zpravy[0].tlacitka, Prompts::Tlacitka::AnoNe);
    if (zpravy.size() > 1)
        QCOMPARE(p.zpravy[1].ikona, Prompts::Ikona::Kriticka);
    if (zpravy.size() > 2)
        QCOMPARE(p.zpravy[2].ikona, Prompts::Ikona::Informace);
    QCOMPARE(rizik(*ramec::relace().dbHlavni), zbyva);
    QCOMPARE(p.chyby, QStringList{});
}

void TestMDIKalvem::mazaniRizikSelhani()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    vlozRiziko(*ramec::relace().dbHlavni, 1);
    ramec::relace().dbHlavni->exec(
        QStringLiteral("CREATE TRIGGER drz BEFORE DELETE ON kalvem_uzavrene BEGIN SELECT RAISE(IGNORE); END"));
    p.odpovedi = {Prompts::Volba::Ano, Prompts::Volba::Ano};
    ramec::polozka(QStringLiteral("mnuAdmiVymaz"))->trigger();
    QCOMPARE(p.texty(), (QStringList{OTAZKA1, OTAZKA2,
                                     QStringLiteral("Tabulka rizik nebyla vymazána korektně! Použijte zálohu a "
                                                    "operaci opakujte.")}));
    QCOMPARE(p.zpravy[2].titulek, QStringLiteral("Chyba při mazání rizik"));
    QCOMPARE(rizik(*ramec::relace().dbHlavni), 3);
}

void TestMDIKalvem::velkePismo()
{
    QVERIFY(!VelkePismo(96.0));
    QVERIFY(VelkePismo(120.0));
    QCOMPARE(twipy::naPixely(9285, 96.0), 619);
    QCOMPARE(twipy::zPixelu(619, 96.0), 9285);
    QCOMPARE(twipy::naPixely(1440, 120.0), 120);
}

// A child window larger than the main window's window area: the area scrolls to every
// part of it, and a window that fits still opens inside the area's visible part.
void TestMDIKalvem::oknoVetsiNezOblast()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    w->resize(600, 400);
    QMdiArea* oblast = w->mdiArea();
    QWidget* pohled = oblast->viewport();
    auto videt = [&](QWidget* okno, const char* jmeno) {
        auto* prvek = okno->findChild<QWidget*>(QString::fromLatin1(jmeno));
        return prvek && pohled->rect().contains(QRect(prvek->mapTo(pohled, QPoint(0, 0)), prvek->size()));
    };

    stavRizika().RezimRiziko = QStringLiteral("novy");
    QWidget* riziko = okna::zobraz(QStringLiteral("frmRiziko"));
    QVERIFY(riziko);
    QCoreApplication::processEvents();
    auto* ramecRizika = qobject_cast<QMdiSubWindow*>(riziko->parentWidget());
    QVERIFY(ramecRizika->width() > pohled->width() && ramecRizika->height() > pohled->height());
    QCOMPARE(ramecRizika->pos(), QPoint(0, 0)); // its title bar and left edge show
    QVERIFY(!videt(riziko, "cmdUlozit"));

    QScrollBar* svisla = oblast->verticalScrollBar();
    QScrollBar* vodorovna = oblast->horizontalScrollBar();
    QVERIFY(svisla->isVisible() && vodorovna->isVisible());
    svisla->setValue(svisla->maximum());
    vodorovna->setValue(vodorovna->maximum());
    QVERIFY(videt(riziko, "cmdUlozit"));
    QVERIFY(videt(riziko, "cmdStorno"));

    // Opened while the area is scrolled, a window that fits is placed where it shows.
    ramec::polozka(QStringLiteral("mnuCiseKate"))->trigger();
    QWidget* kategorie = okna::instance(QStringLiteral("frmNebezpeciKateGrd"));
    QVERIFY(kategorie);
    QCoreApplication::processEvents();
    QVERIFY(pohled->rect().contains(kategorie->parentWidget()->geometry()));

    // Scrolled back, the area shows the risk window's top left corner again.
    svisla->setValue(svisla->minimum());
    vodorovna->setValue(vodorovna->minimum());
    QCOMPARE(ramecRizika->pos(), QPoint(0, 0));
}

void TestMDIKalvem::prikazyDatabazeCekajiNaPraci()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    kdb::Database* db = ramec::relace().dbHlavni.get();
    QVERIFY(db);
    const char* const prikazy[] = {"mnuNastVybe", "mnuNastKopi", "mnuNastPrih", "mnuNastVytv", "mnuAdmiVymaz",
                                   "mnuRiziKone"};
    {
        // An export yields to the event loop while it still reads the open database.
        prace::Bezi export_;
        for (const char* nazev : prikazy) {
            QAction* a = ramec::polozka(QString::fromLatin1(nazev));
            QVERIFY2(!a->isEnabled(), nazev);
            a->trigger(); // a trigger that gets through is refused: no dialog, no question
        }
        QVERIFY(!w->close());
        QCOMPARE(MDIKalvem::instance(), w);
        QCOMPARE(ramec::relace().dbHlavni.get(), db);
        QCOMPARE(p.texty(), QStringList());
    }
    for (const char* nazev : prikazy)
        QVERIFY2(ramec::polozka(QString::fromLatin1(nazev))->isEnabled(), nazev);
}
