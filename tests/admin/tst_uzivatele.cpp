#include "tst_uzivatele.h"

#include "tst_spravaprostredi.h"

#include "support/scriptedprompts.h"

#include "admin/ui/frmuzivatele.h"
#include "admin/uzivatele.h"
#include "core/heslo.h"
#include "db/database.h"
#include "db/ochrana/cekani.h"
#include "ui/okna.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QMdiSubWindow>
#include <QTest>

Q_DECLARE_METATYPE(uzivatele::Odmitnuti)

namespace {

frmUzivatele* otevriSeznam()
{
    return static_cast<frmUzivatele*>(okna::zobraz(QStringLiteral("frmUzivatele")));
}

frmUzivateleAdd* otevriDialog()
{
    return static_cast<frmUzivateleAdd*>(okna::zobraz(QStringLiteral("frmUzivateleAdd")));
}

bool vyber(QComboBox* cbo, const QString& skupina)
{
    const int i = cbo->findText(skupina);
    cbo->setCurrentIndex(i);
    return i >= 0;
}

} // namespace

void TestUzivatele::cleanup()
{
    zavriOkna();
    okna::nastavHostitele({});
    testprostredi::vycistiStav();
}

void TestUzivatele::overOdebrani_data()
{
    QTest::addColumn<QString>("jmeno");
    QTest::addColumn<QString>("prihlaseny");
    QTest::addColumn<uzivatele::Odmitnuti>("odmitnuti");
    QTest::newRow("logged-in user") << "jan" << "jan" << uzivatele::Odmitnuti::Prihlaseny;
    QTest::newRow("logged in typed in capitals") << "jan" << "JAN" << uzivatele::Odmitnuti::Prihlaseny;
    QTest::newRow("diacritics in capitals") << "šimon" << "ŠIMON" << uzivatele::Odmitnuti::Prihlaseny;
    QTest::newRow("a name that starts alike") << "jana" << "jan" << uzivatele::Odmitnuti::Zadne;
    QTest::newRow("the start of the name") << "ja" << "jan" << uzivatele::Odmitnuti::Zadne;
    QTest::newRow("administrator") << "Administrator" << "jan" << uzivatele::Odmitnuti::Spravce;
    QTest::newRow("administrator in capitals") << "ADMINISTRATOR" << "jan" << uzivatele::Odmitnuti::Spravce;
    QTest::newRow("a name that starts like administrator") << "administratorka" << "jan" << uzivatele::Odmitnuti::Zadne;
}

void TestUzivatele::overOdebrani()
{
    QFETCH(QString, jmeno);
    QFETCH(QString, prihlaseny);
    QFETCH(uzivatele::Odmitnuti, odmitnuti);
    QCOMPARE(uzivatele::overOdebrani(jmeno, prihlaseny), odmitnuti);
}

void TestUzivatele::odebrani_data()
{
    QTest::addColumn<QString>("vybrany"); // "" = no entry selected
    QTest::addColumn<bool>("odpovedAno");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<QStringList>("zbyle");

    const QString jan = QStringLiteral("jan (spravci)");
    const QString jana = QStringLiteral("jana (ucetni)");
    const QString admin = QStringLiteral("Administrator (admin)");
    const QStringList vsichni{admin, jan, jana};
    QTest::newRow("nothing selected") << "" << false << QStringList{QStringLiteral("Nutno zvolit uživatele !")} << vsichni;
    QTest::newRow("logged-in user, login typed in capitals")
        << jan << false << QStringList{QStringLiteral("Nelze smazat aktuálně přihlášeného uživatele !")} << vsichni;
    QTest::newRow("administrator") << admin << false
                                   << QStringList{QStringLiteral("Nelze smazat uživatele 'administrator' !")} << vsichni;
    QTest::newRow("another name that starts alike, No")
        << jana << false << QStringList{QStringLiteral("Opravdu chcete smazat uživatele 'jana' ?")} << vsichni;
    QTest::newRow("another name that starts alike, Yes")
        << jana << true << QStringList{QStringLiteral("Opravdu chcete smazat uživatele 'jana' ?")} << QStringList{admin, jan};
}

void TestUzivatele::odebrani()
{
    QFETCH(QString, vybrany);
    QFETCH(bool, odpovedAno);
    QFETCH(QStringList, zpravy);
    QFETCH(QStringList, zbyle);

    Prihlaseni p(QStringLiteral("JAN"), QStringLiteral("x"));
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("spravci"), QStringLiteral("1"));
    p.skupina(QStringLiteral("ucetni"), QStringLiteral(" "));
    p.uzivatel(QStringLiteral("jan"), QStringLiteral("spravci"));
    p.uzivatel(QStringLiteral("jana"), QStringLiteral("ucetni"));

    frmUzivatele* w = otevriSeznam();
    QCOMPARE(w->windowTitle(), QStringLiteral("Uživatelé"));
    if (!vybrany.isEmpty())
        w->lstUsers->setCurrentItem(w->lstUsers->findItems(vybrany, Qt::MatchExactly).value(0));
    // Only the confirmation is a question; a refusal is a plain message.
    if (zpravy.first().startsWith(QStringLiteral("Opravdu")))
        sp.odpovedi.push_back(odpovedAno ? Prompts::Volba::Ano : Prompts::Volba::Ne);
    w->cmdOdebrat->click();

    QCOMPARE(sp.texty(), zpravy);
    for (const auto& z : sp.zpravy)
        QCOMPARE(z.titulek, QStringLiteral("Uživatel"));
    QCOMPARE(polozky(w->lstUsers), zbyle);
    QCOMPARE(p.db().count(QStringLiteral("SELECT count(*) FROM uzivatele")), qint64(zbyle.size()));
}

void TestUzivatele::klavesyVSeznamu_data()
{
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<QString>("jmeno");
    QTest::newRow("End") << int(Qt::Key_End) << QStringLiteral("jana");
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << QStringLiteral("jana");
    QTest::newRow("Down") << int(Qt::Key_Down) << QStringLiteral("Administrator");
    QTest::newRow("Home") << int(Qt::Key_Home) << QStringLiteral("Administrator");
}

// A key in the list, as it takes the focus with nothing selected, selects the user it goes to,
// and "Odebrat" takes that user.
void TestUzivatele::klavesyVSeznamu()
{
    QFETCH(int, klavesa);
    QFETCH(QString, jmeno);
    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("ucetni"), QStringLiteral(" "));
    p.uzivatel(QStringLiteral("jan"), QStringLiteral("ucetni"));
    p.uzivatel(QStringLiteral("jana"), QStringLiteral("ucetni"));
    frmUzivatele* w = otevriSeznam();
    QCOMPARE(w->lstUsers->count(), 3);
    QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w->lstUsers, &fokus);
    QTest::keyClick(w->lstUsers, Qt::Key(klavesa));
    if (jmeno == QLatin1String("Administrator")) {
        w->cmdOdebrat->click();
        // the logged-in user
        QCOMPARE(sp.texty(), QStringList{QStringLiteral("Nelze smazat aktuálně přihlášeného uživatele !")});
        return;
    }
    sp.odpovedi.push_back(Prompts::Volba::Ne);
    w->cmdOdebrat->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Opravdu chcete smazat uživatele '%1' ?").arg(jmeno)});
}

void TestUzivatele::odebraniJmenaSeZavorkou()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    p.uzivatel(QStringLiteral("Novák (st.)"), QStringLiteral("admin"));
    frmUzivatele* w = otevriSeznam();
    w->lstUsers->setCurrentItem(w->lstUsers->findItems(QStringLiteral("Novák (st.) (admin)"), Qt::MatchExactly).value(0));
    sp.odpovedi.push_back(Prompts::Volba::Ano);
    w->cmdOdebrat->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Opravdu chcete smazat uživatele 'Novák (st.)' ?")});
    QCOMPARE(polozky(w->lstUsers), QStringList{QStringLiteral("Administrator (admin)")});
}

void TestUzivatele::pridaniStejnehoJmena()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    QCOMPARE(uzivatele::pridej(p.db(), QStringLiteral("aDMINISTRATOR"), QStringLiteral("b"), QStringLiteral("admin")),
             uzivatele::Pridani::Existuje);

    frmUzivateleAdd* d = otevriDialog();
    d->txtLogin->setText(QStringLiteral("  ADMINISTRATOR "));
    QVERIFY(vyber(d->cboSkupina, QStringLiteral("admin")));
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Uzivatel 'ADMINISTRATOR' již existuje!")});
    QCOMPARE(sp.zpravy[0].titulek, QStringLiteral("Kalvem"));
    QCOMPARE(sp.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(d->isVisible());
    QCOMPARE(p.db().count(QStringLiteral("SELECT count(*) FROM uzivatele")), 1);
}

void TestUzivatele::pridaniUlozi()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    p.skupina(QStringLiteral("ucetni"), QStringLiteral(" "));
    frmUzivatele* w = otevriSeznam();
    w->cmdPridat->click();
    auto* d = okna::instance<frmUzivateleAdd>(QStringLiteral("frmUzivateleAdd"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Přidání uživatele"));
    QCOMPARE(d->cboSkupina->count(), 2);
    QCOMPARE(d->cboSkupina->currentText(), QString());

    d->cmdUlozit->click();
    d->txtLogin->setText(QStringLiteral(" O'Brien "));
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), (QStringList{QStringLiteral("Nutno vyplnit jméno!"), QStringLiteral("Nutno vybrat skupinu!")}));
    QCOMPARE(sp.zpravy[1].titulek, QStringLiteral("Přidání uživatele"));

    d->txtPassword->setText(QStringLiteral(" tajne "));
    QVERIFY(vyber(d->cboSkupina, QStringLiteral("ucetni")));
    QPointer<QWidget> ramecDialogu = d->parentWidget();
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), (QStringList{QStringLiteral("Nutno vyplnit jméno!"), QStringLiteral("Nutno vybrat skupinu!")}));
    // The dialog goes with its frame, and the list it came from is active again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ramecDialogu);
    QCOMPARE(p.mdi.subWindowList().size(), 1);
    QCOMPARE(p.mdi.activeSubWindow()->widget(), w);

    kdb::Statement q = p.db().prepare(QStringLiteral("SELECT uzivatel, heslo, skupina FROM uzivatele WHERE uzivatel = ?"));
    q.bind(1, QStringLiteral("o'brien"));
    QVERIFY(q.next());
    QCOMPARE(q.text(0), QStringLiteral("O'Brien"));
    QVERIFY(heslo::overHeslo(QStringLiteral("tajne"), q.text(1)));
    QCOMPARE(q.text(2), QStringLiteral("ucetni"));

    QCOMPARE(polozky(w->lstUsers),
             (QStringList{QStringLiteral("Administrator (admin)"), QStringLiteral("O'Brien (ucetni)")}));
}

void TestUzivatele::pridaniPrazdnehoHesla()
{
    Prihlaseni p;
    QCOMPARE(uzivatele::pridej(p.db(), QStringLiteral("host"), QStringLiteral("   "), QStringLiteral(" admin ")),
             uzivatele::Pridani::Pridan);
    const QString hash =
        p.db().scalarText(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = 'host'")).value_or(QString());
    QVERIFY(!hash.isEmpty());
    QVERIFY(heslo::overHeslo(QString(), hash));
    QVERIFY(!heslo::overHeslo(QStringLiteral(" "), hash));
    QCOMPARE(p.db().scalarText(QStringLiteral("SELECT skupina FROM uzivatele WHERE uzivatel = 'host'")).value_or(QString()),
             QStringLiteral("admin"));
}

void TestUzivatele::skupinuNelzeNapsat()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    frmUzivateleAdd* d = otevriDialog();
    d->txtLogin->setText(QStringLiteral("eva"));
    QTest::keyClicks(d->cboSkupina->lineEdit(), QStringLiteral("admin"));
    QCOMPARE(d->cboSkupina->currentText(), QString());
    d->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Nutno vybrat skupinu!")});

    // A group picked before the dialog becomes active again has to be picked again.
    QVERIFY(vyber(d->cboSkupina, QStringLiteral("admin")));
    d->aktivovano();
    QCOMPARE(d->cboSkupina->currentText(), QString());
    QCOMPARE(d->txtLogin->text(), QStringLiteral("eva"));
}

void TestUzivatele::aktivaceVOblasti()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    QMainWindow hlavni;
    auto* oblast = new QMdiArea(&hlavni);
    hlavni.setCentralWidget(oblast);
    hlavni.show();
    okna::nastavHostitele({[oblast](QWidget* w) { oblast->addSubWindow(w); },
                           [oblast](QWidget* w) { oblast->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget())); },
                           {}});

    frmUzivatele* w = otevriSeznam();
    QCOMPARE(polozky(w->lstUsers), QStringList{QStringLiteral("Administrator (admin)")});
    p.uzivatel(QStringLiteral("eva"), QStringLiteral("admin")); // written elsewhere meanwhile
    w->cmdPridat->click();
    auto* d = okna::instance<frmUzivateleAdd>(QStringLiteral("frmUzivateleAdd"));
    QVERIFY(d);
    QCOMPARE(oblast->activeSubWindow(), d->parentWidget());
    QCOMPARE(polozky(w->lstUsers), QStringList{QStringLiteral("Administrator (admin)")});

    // Back to the list: its activation reloads it.
    oblast->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QCOMPARE(polozky(w->lstUsers), (QStringList{QStringLiteral("Administrator (admin)"), QStringLiteral("eva (admin)")}));

    // The dialog, active again, reads the groups afresh and drops the group picked before.
    QVERIFY(vyber(d->cboSkupina, QStringLiteral("admin")));
    oblast->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d->parentWidget()));
    QCOMPARE(d->cboSkupina->currentText(), QString());

    // Leaving the application and coming back does not count as an activation.
    p.uzivatel(QStringLiteral("ota"), QStringLiteral("admin"));
    oblast->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QCOMPARE(w->lstUsers->count(), 3);
    p.uzivatel(QStringLiteral("petr"), QStringLiteral("admin"));
    QEvent pryc(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &pryc);
    QCOMPARE(oblast->activeSubWindow(), nullptr);
    QEvent zpet(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &zpet);
    QCOMPARE(oblast->activeSubWindow(), w->parentWidget());
    QCOMPARE(w->lstUsers->count(), 3);
    QCOMPARE(sp.texty(), QStringList());
    zavriOkna();
}

void TestUzivatele::cteniNaZamceneDatabazi_data()
{
    QTest::addColumn<QString>("okno");
    QTest::newRow("the users") << "frmUzivatele";
    QTest::newRow("a new user's groups") << "frmUzivateleAdd";
    QTest::newRow("the groups") << "frmSkupina";
}

// Another program holds the file in an exclusive transaction while an administration window
// fills its list: the read's failure is said as a read's, never in the words of a row not inserted.
void TestUzivatele::cteniNaZamceneDatabazi()
{
    QFETCH(QString, okno);
    Prihlaseni p;
    ScriptedPrompts sp;
    std::unique_ptr<kdb::Database> jina = testprostredi::otevri(p.cesta());
    jina->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    {
        kdb::KratkeCekani kratce(50);
        QVERIFY(okna::zobraz(okno));
    }
    QCOMPARE(sp.texty(),
             QStringList{QStringLiteral("Data se nepodařilo načíst z databáze: databázi má zamčenou jiný program (5)")});
    QCOMPARE(sp.zpravy[0].ikona, Prompts::Ikona::Kriticka);
}
