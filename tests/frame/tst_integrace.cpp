#include "tst_integrace.h"

#include "ramec.h"

#include "support/scriptedprompts.h"
#include "support/testprostredi.h"

#include "admin/skupiny.h"
#include "admin/uzivatele.h"
#include "frame/prava.h"
#include "frame/sluzby.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "frame/ui/start.h"
#include "ui/okna.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Rights of the test group: the register, the severity scale and hazard categories.
QString pravaCtenaru()
{
    QString r(48, QLatin1Char('0'));
    for (int p : {prava::Prehled, prava::Zavaznost, prava::Kategorie})
        r[p - 1] = QLatin1Char('1');
    return r;
}

} // namespace

void TestIntegrace::cleanup()
{
    ramec::vycisti();
    sluzby::NastavPrava = [](QWidget*) {};
}

void TestIntegrace::novaSkupinaAUzivatel()
{
    ScriptedPrompts p;
    ramec::vycisti();
    auto slozka = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*slozka);

    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::polozka(QStringLiteral("mnuNastKopi"))->isVisible());
    QVERIFY(ramec::polozka(QStringLiteral("mnuSkup"))->isEnabled());

    kdb::Database& db = *ramec::relace().dbHlavni;
    QCOMPARE(skupiny::pridej(db, QStringLiteral("Čtenáři")), skupiny::Pridani::Pridana);
    QVERIFY(skupiny::zapisPrava(db, QStringLiteral("Čtenáři"), pravaCtenaru()));
    QCOMPARE(uzivatele::pridej(db, QStringLiteral("Novak"), QStringLiteral("tajne"), QStringLiteral("Čtenáři")),
             uzivatele::Pridani::Pridan);

    // The new user logs in over the administrator's session (typed keys: ASCII only).
    ramec::zadejPrihlaseni(p, QStringLiteral("novak"), QStringLiteral("tajne"));
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QVERIFY2(p.chyby.isEmpty(), qPrintable(p.chyby.join(QLatin1Char('\n'))));
    QCOMPARE(ramec::relace().PrihlasenyUzivatel, QStringLiteral("novak"));

    const QStringList zakazane = {"mnuRiziDilc", "mnuHodnPrav", "mnuHodnFrek", "mnuHodnVypo", "mnuHodnUrov",
                                  "mnuCisePrac", "mnuCiseSyst", "mnuCiseDruh", "mnuCisePosk", "mnuCiseTyp",
                                  "mnuCisePred", "mnuCisePoza", "mnuCiseOchr", "mnuAdmiUziv", "mnuSkup"};
    for (const QString& n : zakazane)
        QVERIFY2(!ramec::polozka(n)->isEnabled(), qPrintable(n));
    QVERIFY(!ramec::polozka(QStringLiteral("mnuNastKopi"))->isVisible());
    QVERIFY(!ramec::polozka(QStringLiteral("mnuAdmiVymaz"))->isVisible());
    QVERIFY(ramec::polozka(QStringLiteral("mnuZmen"))->isEnabled()); // never governed by rights
    QVERIFY(!ramec::relace().PravoTisk);
    // A granted item is usable once its window exists.
    const struct {
        const char* polozka;
        const char* okno;
    } povolene[] = {{"mnuRiziPreh", "frmKalvemGrd"}, {"mnuHodnZava", "frmZavaznostGrd"},
                    {"mnuCiseKate", "frmNebezpeciKateGrd"}};
    for (const auto& pp : povolene)
        QCOMPARE(ramec::polozka(QString::fromLatin1(pp.polozka))->isEnabled(),
                 okna::registrovano(QString::fromLatin1(pp.okno)));
    QVERIFY(ramec::polozka(QStringLiteral("mnuCiseKate"))->isEnabled());

    ramec::polozka(QStringLiteral("mnuCiseKate"))->trigger();
    QWidget* kategorie = okna::instance(QStringLiteral("frmNebezpeciKateGrd"));
    QVERIFY(kategorie);
    auto* oblast = w->findChild<QMdiArea*>();
    QVERIFY(oblast);
    QCOMPARE(oblast->subWindowList().size(), 1);
    QCOMPARE(oblast->subWindowList().first()->widget(), kategorie);
}
