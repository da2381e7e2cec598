#include "tst_skupiny.h"

#include "tst_spravaprostredi.h"

#include "support/scriptedprompts.h"

#include "admin/skupiny.h"
#include "admin/stav.h"
#include "admin/ui/frmprava.h"
#include "admin/ui/frmskupina.h"
#include "db/database.h"
#include "frame/prava.h"
#include "ui/okna.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QTest>

namespace {

frmSkupinaAdd* novaSkupina(const QString& nazev)
{
    auto* d = static_cast<frmSkupinaAdd*>(okna::zobraz(QStringLiteral("frmSkupinaAdd")));
    d->txtSkupina->setText(nazev);
    return d;
}

} // namespace

void TestSkupiny::cleanup()
{
    zavriOkna();
    testprostredi::vycistiStav();
}

void TestSkupiny::odebrani_data()
{
    QTest::addColumn<QString>("vybrana"); // "" = no entry selected
    QTest::addColumn<bool>("odpovedAno");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<QStringList>("zbyle");

    const QStringList vse{QStringLiteral("admin"), QStringLiteral("prazdna"), QStringLiteral("ucetni")};
    QTest::newRow("nothing selected") << "" << true << QStringList{QStringLiteral("Nutno zvolit skupinu !")} << vse;
    QTest::newRow("admin") << "admin" << true << QStringList{QStringLiteral("Nelze odebrat skupinu 'admin' !")} << vse;
    QTest::newRow("a group with users") << "ucetni" << true
                                        << QStringList{QStringLiteral("Nelze odebrat, skupina obsahuje uživatele!")} << vse;
    QTest::newRow("No") << "prazdna" << false << QStringList{QStringLiteral("Opravdu chcete odebrat skupinu : 'prazdna' ?")}
                        << vse;
    QTest::newRow("Yes") << "prazdna" << true << QStringList{QStringLiteral("Opravdu chcete odebrat skupinu : 'prazdna' ?")}
                         << QStringList{QStringLiteral("admin"), QStringLiteral("ucetni")};
}

void TestSkupiny::odebrani()
{
    QFETCH(QString, vybrana);
    QFETCH(bool, odpovedAno);
    QFETCH(QStringList, zpravy);
    QFETCH(QStringList, zbyle);

    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("ucetni"), QStringLiteral(" "));
    p.skupina(QStringLiteral("prazdna"), QStringLiteral(" "));
    p.uzivatel(QStringLiteral("eva"), QStringLiteral("UCETNI")); // the group as typed elsewhere, other case

    auto* w = static_cast<frmSkupina*>(okna::zobraz(QStringLiteral("frmSkupina")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Skupiny"));
    if (!vybrana.isEmpty())
        w->lstSkupiny->setCurrentItem(w->lstSkupiny->findItems(vybrana, Qt::MatchExactly).value(0));
    // Only the confirmation is a question; a refusal is a plain message.
    if (zpravy.first().startsWith(QStringLiteral("Opravdu")))
        sp.odpovedi.push_back(odpovedAno ? Prompts::Volba::Ano : Prompts::Volba::Ne);
    w->cmdOdebrat->click();

    QCOMPARE(sp.texty(), zpravy);
    QCOMPARE(sp.zpravy[0].titulek, QStringLiteral("Skupina"));
    QCOMPARE(polozky(w->lstSkupiny), zbyle);
    QCOMPARE(skupiny::seznam(p.db()), zbyle);
}

void TestSkupiny::spravciVKazdemPismu()
{
    Prihlaseni p;
    QCOMPARE(skupiny::overOdebrani(p.db(), QStringLiteral("ADMIN")), skupiny::Odmitnuti::Spravci);
    QCOMPARE(skupiny::overOdebrani(p.db(), QStringLiteral("admini")), skupiny::Odmitnuti::Zadne);
}

void TestSkupiny::pravaBezVyberu()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    auto* w = static_cast<frmSkupina*>(okna::zobraz(QStringLiteral("frmSkupina")));
    w->cmdPrava->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Nutno zvolit skupinu !")});
    QCOMPARE(sp.zpravy[0].ikona, Prompts::Ikona::Vykricnik);
    QVERIFY(!okna::instance(QStringLiteral("frmPrava")));
}

void TestSkupiny::pridaniStejnehoNazvu()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("Účetní"), QStringLiteral(" "));
    frmSkupinaAdd* d = novaSkupina(QStringLiteral(" ÚČETNÍ "));
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Tato skupina již existuje!")});
    QCOMPARE(sp.zpravy[0].titulek, QStringLiteral("Kalvem"));
    QCOMPARE(sp.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(d->isVisible());
    QCOMPARE(skupiny::pridej(p.db(), QStringLiteral("ADMIN")), skupiny::Pridani::Existuje);
    QCOMPARE(skupiny::seznam(p.db()), (QStringList{QStringLiteral("admin"), QStringLiteral("Účetní")}));
}

void TestSkupiny::pridaniPrazdneho()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    frmSkupinaAdd* d = novaSkupina(QStringLiteral("   "));
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList());
    QVERIFY(d->isVisible());
    QCOMPARE(skupiny::seznam(p.db()), QStringList{QStringLiteral("admin")});
}

void TestSkupiny::pridaniBezNastaveniPrav()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    frmSkupinaAdd* d = novaSkupina(QStringLiteral(" O'Neill "));
    sp.odpovedi.push_back(Prompts::Volba::Ne);
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Chcete nastavit práva ke skupině nyní?")});
    QCOMPARE(sp.zpravy[0].titulek, QStringLiteral("Práva"));
    QVERIFY(!d->isVisible());
    QVERIFY(!okna::instance(QStringLiteral("frmPrava")));
    QCOMPARE(skupiny::nactiPrava(p.db(), QStringLiteral("O'Neill")), QStringLiteral(" "));
    QVERIFY(stavSpravy().PravaNoveSkupiny);
}

void TestSkupiny::pridaniSNastavenimPrav()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    // The groups list has another group selected: the editor must take the new one.
    auto* seznam = static_cast<frmSkupina*>(okna::zobraz(QStringLiteral("frmSkupina")));
    seznam->lstSkupiny->setCurrentRow(0);
    frmSkupinaAdd* d = novaSkupina(QStringLiteral("udrzba"));
    sp.odpovedi.push_back(Prompts::Volba::Ano);
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Chcete nastavit práva ke skupině nyní?")});
    auto* e = okna::instance<frmPrava>(QStringLiteral("frmPrava"));
    QVERIFY(e);
    QCOMPARE(e->txtSkupina->text(), QStringLiteral("udrzba"));
    QVERIFY(!e->chkAdministrator->isChecked());
    QVERIFY(e->box(prava::Prehled)->isEnabled());
    e->box(prava::Prehled)->click();
    e->cmdOk->click();
    QCOMPARE(skupiny::nactiPrava(p.db(), QStringLiteral("udrzba")), pravaEditoru({10}));

    seznam->aktivovano();
    QCOMPARE(polozky(seznam->lstSkupiny), (QStringList{QStringLiteral("admin"), QStringLiteral("udrzba")}));
}

void TestSkupiny::poPridaniSeznamZpetAPrava()
{
    // The groups list opens the new-group dialog; after the save without rights the list is
    // the active window again, shows the new group, and its rights open for it at once.
    Prihlaseni p;
    ScriptedPrompts sp;
    auto* seznam = static_cast<frmSkupina*>(okna::zobraz(QStringLiteral("frmSkupina")));
    seznam->cmdPridat->click();
    auto* d = okna::instance<frmSkupinaAdd>(QStringLiteral("frmSkupinaAdd"));
    QVERIFY(d);
    d->txtSkupina->setText(QStringLiteral("sklad"));
    sp.odpovedi.push_back(Prompts::Volba::Ne);
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Chcete nastavit práva ke skupině nyní?")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.mdi.subWindowList().size(), 1);
    QCOMPARE(p.mdi.activeSubWindow()->widget(), seznam);
    QCOMPARE(polozky(seznam->lstSkupiny), (QStringList{QStringLiteral("admin"), QStringLiteral("sklad")}));

    seznam->lstSkupiny->setCurrentRow(1);
    seznam->cmdPrava->click();
    auto* e = okna::instance<frmPrava>(QStringLiteral("frmPrava"));
    QVERIFY(e);
    QCOMPARE(e->txtSkupina->text(), QStringLiteral("sklad"));
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Chcete nastavit práva ke skupině nyní?")});
    e->cmdStorno->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.mdi.subWindowList().size(), 1);
    QCOMPARE(p.mdi.activeSubWindow()->widget(), seznam);
}
