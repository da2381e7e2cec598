#include "tst_prava.h"

#include "tst_spravaprostredi.h"

#include "support/drzitelzamku.h"
#include "support/scriptedprompts.h"

#include "admin/skupiny.h"
#include "admin/ui/frmprava.h"
#include "admin/ui/frmskupina.h"
#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "frame/ui/nastavprava.h"
#include "ui/okna.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

const QString VSE_1_51 = QString(51, QLatin1Char('1'));

const QStringList MENU_PRAV = {
    QStringLiteral("mnuRiziPreh"), QStringLiteral("mnuRiziDilc"), QStringLiteral("mnuHodnZava"),
    QStringLiteral("mnuHodnPrav"), QStringLiteral("mnuHodnFrek"), QStringLiteral("mnuHodnVypo"),
    QStringLiteral("mnuHodnUrov"), QStringLiteral("mnuCisePrac"), QStringLiteral("mnuCiseSyst"),
    QStringLiteral("mnuCiseKate"), QStringLiteral("mnuCiseDruh"), QStringLiteral("mnuCisePosk"),
    QStringLiteral("mnuCiseTyp"),  QStringLiteral("mnuCisePred"), QStringLiteral("mnuCisePoza"),
    QStringLiteral("mnuCiseOchr"),
};

// A main window with the menu items the rights govern, plus "Změna hesla", which they don't.
// "Kopie databáze" starts hidden, as the main window's design has it.
struct HlavniOkno {
    QMainWindow okno;
    HlavniOkno()
    {
        QMenu* menu = okno.menuBar()->addMenu(QStringLiteral("Vše"));
        for (const QString& jmeno : MENU_PRAV + QStringList{QStringLiteral("mnuSkup"), QStringLiteral("mnuAdmiUziv"),
                                                            QStringLiteral("mnuNastKopi"), QStringLiteral("mnuAdmiVymaz"),
                                                            QStringLiteral("mnuZmen")}) {
            QAction* a = menu->addAction(jmeno);
            a->setObjectName(jmeno);
        }
        polozka("mnuNastKopi")->setVisible(false);
    }
    QAction* polozka(const char* jmeno) { return okno.findChild<QAction*>(QString::fromLatin1(jmeno)); }
    QStringList povolene()
    {
        QStringList p;
        for (const QString& jmeno : MENU_PRAV) {
            if (okno.findChild<QAction*>(jmeno)->isEnabled())
                p << jmeno;
        }
        return p;
    }
    bool spravce(bool ocekavano)
    {
        return polozka("mnuSkup")->isEnabled() == ocekavano && polozka("mnuAdmiUziv")->isEnabled() == ocekavano
            && polozka("mnuNastKopi")->isVisible() == ocekavano && polozka("mnuAdmiVymaz")->isVisible() == ocekavano;
    }
};

frmPrava* otevriEditor(const QString& skupina)
{
    auto* seznam = static_cast<frmSkupina*>(okna::zobraz(QStringLiteral("frmSkupina")));
    const auto nalezene = seznam->lstSkupiny->findItems(skupina, Qt::MatchExactly);
    if (nalezene.isEmpty())
        return nullptr;
    seznam->lstSkupiny->setCurrentItem(nalezene.first());
    seznam->cmdPrava->click();
    return okna::instance<frmPrava>(QStringLiteral("frmPrava"));
}

QList<int> zaskrtnute(frmPrava* e)
{
    QList<int> z;
    for (int p : prava::POZICE) {
        QCheckBox* chk = p == prava::Administrator ? e->chkAdministrator : e->box(p);
        if (chk->isChecked())
            z << p;
    }
    return z;
}

QList<int> povoleneBoxy(frmPrava* e)
{
    QList<int> z;
    for (int p : prava::POZICE) {
        if (p != prava::Administrator && e->box(p)->isEnabled())
            z << p;
    }
    return z;
}

const QList<int> SEDMNACT = [] {
    QList<int> p(prava::POZICE.begin(), prava::POZICE.end());
    p.removeFirst();
    return p;
}();

} // namespace

void TestPrava::cleanup()
{
    zavriOkna();
    testprostredi::vycistiStav();
}

void TestPrava::retezec_data()
{
    QTest::addColumn<QString>("prava");
    QTest::addColumn<QList<int>>("udelene");
    QTest::addColumn<QString>("zapsano");

    const QString nic = QStringLiteral("0        000       00000               000000000");
    const QString vse = QStringLiteral("1        111       11111               111111111");
    QTest::newRow("new group") << " " << QList<int>{} << nic;
    QTest::newRow("missing group row") << "" << QList<int>{} << nic;
    QTest::newRow("admin group") << VSE_1_51 << QList<int>(prava::POZICE.begin(), prava::POZICE.end()) << vse;
    QTest::newRow("a single right") << "1" << QList<int>{1} << QStringLiteral("1        000       00000               000000000");
    QTest::newRow("position 12 alone") << QStringLiteral("0        001       00000               000000000")
                                       << QList<int>{12} << QStringLiteral("0        001       00000               000000000");
    QTest::newRow("ends and edges") << QStringLiteral("0        100       10001               100000001")
                                    << QList<int>{10, 20, 24, 40, 48}
                                    << QStringLiteral("0        100       10001               100000001");
    QTest::newRow("only '1' grants") << QStringLiteral("x        2 1       a0 -1               ") << QList<int>{12, 24}
                                     << QStringLiteral("0        001       00001               000000000");
    QTest::newRow("cut short before 47") << QStringLiteral("0        000       00000               0000001")
                                         << QList<int>{46} << QStringLiteral("0        000       00000               000000100");
    const QString mezi = QStringLiteral("0") + QString(8, QLatin1Char('1')) + QStringLiteral("000") + QString(7, QLatin1Char('1'))
        + QStringLiteral("00000") + QString(15, QLatin1Char('1')) + QStringLiteral("000000000") + QStringLiteral("111");
    QTest::newRow("characters between positions ignored") << mezi << QList<int>{} << nic;
}

void TestPrava::retezec()
{
    QFETCH(QString, prava);
    QFETCH(QList<int>, udelene);
    QFETCH(QString, zapsano);
    QCOMPARE(prava::rozlozPrava(prava), udelene);
    const QString sestaveno = prava::sestavPrava(udelene);
    QCOMPARE(sestaveno, zapsano);
    QCOMPARE(sestaveno.size(), 48);
    QCOMPARE(prava::rozlozPrava(sestaveno), udelene);
}

void TestPrava::menu_data()
{
    QTest::addColumn<QString>("prava");      // rights of the logged-in user's group
    QTest::addColumn<bool>("radekSkupiny");  // whether the group has a row
    QTest::addColumn<bool>("spravce");
    QTest::addColumn<QStringList>("povolene");
    QTest::addColumn<bool>("tisk");

    QTest::newRow("new group") << " " << true << false << QStringList{} << false;
    QTest::newRow("admin group") << VSE_1_51 << true << true << MENU_PRAV << true;
    QTest::newRow("a single right") << "1" << true << true << MENU_PRAV << true;
    QTest::newRow("position 12 alone") << pravaEditoru({12}) << true << false << QStringList{} << true;
    QTest::newRow("missing group row") << VSE_1_51 << false << false << QStringList{} << false;
    QTest::newRow("some rights") << pravaEditoru({10, 22, 48}) << true << false
                                 << QStringList{QStringLiteral("mnuRiziPreh"), QStringLiteral("mnuHodnFrek"),
                                                QStringLiteral("mnuCiseOchr")}
                                 << false;
    QTest::newRow("admin with zeros") << pravaEditoru({1}) << true << true << MENU_PRAV << true;
    QTest::newRow("empty string") << "" << true << false << QStringList{} << false;
}

void TestPrava::menu()
{
    QFETCH(QString, prava);
    QFETCH(bool, radekSkupiny);
    QFETCH(bool, spravce);
    QFETCH(QStringList, povolene);
    QFETCH(bool, tisk);

    Prihlaseni p(QStringLiteral("JAN"), QStringLiteral("x")); // typed in another case than stored
    if (radekSkupiny)
        p.skupina(QStringLiteral("g"), prava);
    p.uzivatel(QStringLiteral("jan"), radekSkupiny ? QStringLiteral("g") : QStringLiteral("zmizela"));
    p.relace.PravoTisk = !tisk;

    HlavniOkno h;
    NastavPrava(p.relace, &h.okno);
    QVERIFY(h.spravce(spravce));
    QCOMPARE(h.povolene(), povolene);
    QCOMPARE(p.relace.PravoTisk, tisk);
    QVERIFY(h.polozka("mnuZmen")->isEnabled());
    QVERIFY(h.polozka("mnuZmen")->isVisible());
}

void TestPrava::zmenaPravPriPrihlaseni()
{
    Prihlaseni p(QStringLiteral("jan"), QStringLiteral("x"));
    p.skupina(QStringLiteral("g"), QStringLiteral(" "));
    p.uzivatel(QStringLiteral("jan"), QStringLiteral("g"));
    HlavniOkno h;

    NastavPrava(p.relace, &h.okno);
    QVERIFY(h.spravce(false));
    QCOMPARE(h.povolene(), QStringList{});

    // Another copy of the program grants the administrator right, then takes it away again.
    QVERIFY(skupiny::zapisPrava(p.db(), QStringLiteral("G"), pravaEditoru({1})));
    NastavPrava(p.relace, &h.okno);
    QVERIFY(h.spravce(true));
    QCOMPARE(h.povolene(), MENU_PRAV);
    QVERIFY(p.relace.PravoTisk);

    QVERIFY(skupiny::zapisPrava(p.db(), QStringLiteral("g"), pravaEditoru({11})));
    NastavPrava(p.relace, &h.okno);
    QVERIFY(h.spravce(false));
    QCOMPARE(h.povolene(), QStringList{QStringLiteral("mnuRiziDilc")});
    QVERIFY(!p.relace.PravoTisk);

    // The user's row goes: no rights at all, and no failure.
    p.db().execute(QStringLiteral("DELETE FROM uzivatele WHERE uzivatel = 'jan'"));
    NastavPrava(p.relace, &h.okno);
    QCOMPARE(h.povolene(), QStringList{});
}

// Another copy holds the file through a tick of the rights: the tick waits only briefly,
// and menus that show the user's rights keep them; those of another user grant nothing.
void TestPrava::pravaPriZamku_data()
{
    QTest::addColumn<QString>("prihlasen"); // who is logged in when the lock is held
    QTest::addColumn<QStringList>("povolene");
    QTest::newRow("the same user keeps the menus") << "jan" << QStringList{QStringLiteral("mnuRiziDilc")};
    QTest::newRow("another user gets no rights") << "eva" << QStringList{};
}

void TestPrava::pravaPriZamku()
{
    QFETCH(QString, prihlasen);
    QFETCH(QStringList, povolene);
    Prihlaseni p(QStringLiteral("jan"), QStringLiteral("x"));
    p.skupina(QStringLiteral("g"), pravaEditoru({11, 12}));
    p.uzivatel(QStringLiteral("jan"), QStringLiteral("g"));
    p.uzivatel(QStringLiteral("eva"), QStringLiteral("g"));
    HlavniOkno h;
    NastavPrava(p.relace, &h.okno);
    QCOMPARE(h.povolene(), QStringList{QStringLiteral("mnuRiziDilc")});

    DrzitelZamku jina(p.cesta());
    QVERIFY(jina.zamkni());
    p.relace.PrihlasenyUzivatel = prihlasen;
    QElapsedTimer cas;
    cas.start();
    NastavPrava(p.relace, &h.okno);
    // A short wait, not a command's.
    QVERIFY2(cas.elapsed() < kdb::CEKANI_MS, qPrintable(QString::number(cas.elapsed())));
    QCOMPARE(h.povolene(), povolene);
    QCOMPARE(p.relace.PravoTisk, !povolene.isEmpty());

    // The next tick after the lock is let go reads the rights again.
    jina.pust();
    NastavPrava(p.relace, &h.okno);
    QCOMPARE(h.povolene(), QStringList{QStringLiteral("mnuRiziDilc")});
}

void TestPrava::editorNacte_data()
{
    QTest::addColumn<QString>("prava");
    QTest::addColumn<QList<int>>("zaskrtnute");
    QTest::addColumn<QList<int>>("povolene");

    const QList<int> vse(prava::POZICE.begin(), prava::POZICE.end());
    QTest::newRow("new group") << " " << QList<int>{} << SEDMNACT;
    QTest::newRow("admin group") << VSE_1_51 << vse << QList<int>{};
    QTest::newRow("short string") << QStringLiteral("0        1") << QList<int>{10} << SEDMNACT;
    // Under the administrator right every box shows its own character, disabled.
    QTest::newRow("admin with a zero") << QStringLiteral("1        101") << QList<int>{1, 10, 12} << QList<int>{};
}

void TestPrava::editorNacte()
{
    QFETCH(QString, prava);
    QFETCH(QList<int>, zaskrtnute);
    QFETCH(QList<int>, povolene);
    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("g"), prava);
    frmPrava* e = otevriEditor(QStringLiteral("g"));
    QVERIFY(e);
    QCOMPARE(e->windowTitle(), QStringLiteral("Přístupová práva"));
    QCOMPARE(e->txtSkupina->text(), QStringLiteral("g"));
    QVERIFY(e->txtSkupina->isReadOnly());
    QCOMPARE(::zaskrtnute(e), zaskrtnute);
    QCOMPARE(povoleneBoxy(e), povolene);
    QCOMPARE(sp.texty(), QStringList());
}

void TestPrava::editorPravidloSpravce()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("g"), QStringLiteral(" "));
    frmPrava* e = otevriEditor(QStringLiteral("g"));
    QVERIFY(e);
    e->box(prava::Tisk)->click();
    e->chkAdministrator->click();
    QCOMPARE(::zaskrtnute(e), QList<int>(prava::POZICE.begin(), prava::POZICE.end()));
    QCOMPARE(povoleneBoxy(e), QList<int>{});
    // Unticking withdraws everything, the box ticked before as well.
    e->chkAdministrator->click();
    QCOMPARE(::zaskrtnute(e), QList<int>{});
    QCOMPARE(povoleneBoxy(e), SEDMNACT);

    e->box(prava::Tisk)->click();
    e->box(prava::OchranneProstredky)->click();
    e->cmdOk->click();
    QCOMPARE(skupiny::nactiPrava(p.db(), QStringLiteral("g")), pravaEditoru({12, 48}));
    QVERIFY(!okna::instance(QStringLiteral("frmPrava")) || !okna::instance(QStringLiteral("frmPrava"))->isVisible());
}

void TestPrava::editorZapise()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("g"), VSE_1_51);
    frmPrava* e = otevriEditor(QStringLiteral("g"));
    QVERIFY(e);
    e->cmdOk->click();
    // The three characters beyond position 48 are dropped.
    QCOMPARE(skupiny::nactiPrava(p.db(), QStringLiteral("g")), QStringLiteral("1        111       11111               111111111"));

    p.skupina(QStringLiteral("nova"), QStringLiteral(" "));
    zavriOkna();
    e = otevriEditor(QStringLiteral("nova"));
    QVERIFY(e);
    e->cmdOk->click();
    QCOMPARE(skupiny::nactiPrava(p.db(), QStringLiteral("nova")), pravaEditoru({}));
    QCOMPARE(sp.texty(), QStringList());
}

void TestPrava::editorSkupinaZmizela()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("g"), pravaEditoru({10}));
    auto* seznam = static_cast<frmSkupina*>(okna::zobraz(QStringLiteral("frmSkupina")));
    seznam->lstSkupiny->setCurrentItem(seznam->lstSkupiny->findItems(QStringLiteral("g"), Qt::MatchExactly).first());
    // Removed by another copy of the program before the editor loads.
    p.db().execute(QStringLiteral("DELETE FROM skupiny WHERE skupina = 'g'"));
    seznam->cmdPrava->click();
    auto* e = okna::instance<frmPrava>(QStringLiteral("frmPrava"));
    QVERIFY(e);
    QCOMPARE(::zaskrtnute(e), QList<int>{});
    e->box(prava::Prehled)->click();
    e->cmdOk->click();
    // Nothing written: the editor stays open and says nothing.
    QVERIFY(e->isVisible());
    QCOMPARE(sp.texty(), QStringList());
    QCOMPARE(p.db().count(QStringLiteral("SELECT count(*) FROM skupiny WHERE skupina = 'g'")), 0);
}

void TestPrava::editorBezPravaNeulozi()
{
    Prihlaseni p(QStringLiteral("eva"), QStringLiteral("x"));
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("spravci"), pravaEditoru({1}));
    p.uzivatel(QStringLiteral("eva"), QStringLiteral("spravci"));
    p.skupina(QStringLiteral("g"), QStringLiteral(" "));
    frmPrava* e = otevriEditor(QStringLiteral("g"));
    QVERIFY(e);
    // The administrator right is withdrawn while the editor is open.
    QVERIFY(skupiny::zapisPrava(p.db(), QStringLiteral("spravci"), pravaEditoru({10})));
    e->chkAdministrator->click();
    e->cmdOk->click();
    QCOMPARE(sp.zpravy.size(), 1);
    QCOMPARE(sp.zpravy.text(0), QStringLiteral("Nemáte právo k této operaci. Práva vaší skupiny byla změněna."));
    QCOMPARE(skupiny::nactiPrava(p.db(), QStringLiteral("g")), QStringLiteral(" "));
}
