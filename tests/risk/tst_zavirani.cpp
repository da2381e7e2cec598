#include "tst_zavirani.h"

#include "data.h"
#include "oknorizika.h"

#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "risk/stav.h"
#include "risk/ui/frmdilciukol.h"
#include "risk/ui/frmriziko.h"
#include "ui/datum.h"
#include "ui/kalendar.h"
#include "ui/mrizka.h"
#include "ui/okna.h"

#include <QDialog>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace riziko;

namespace {

using oknorizika::c;
using oknorizika::otevri;
using oknorizika::smaz;

// What the main window does when it closes: every MDI child, then every registered
// window, and Qt deletes them.
void zavriVse(Prostredi& t)
{
    t.mdi.closeAllSubWindows();
    okna::proKazde([](QWidget* w) { w->close(); });
    smaz();
}

enum Poradi {
    VyberPakOkno, // the risk window goes while its picker is open
    OknoPakVyber, // the risk window is closed first, then the picker
    VyberNejdriv, // the picker is closed first, then the risk window
    HlavniOkno    // the main window closes everything while the picker is open
};

} // namespace

void TestZavirani::cleanup()
{
    frmRiziko::nastavZdrojId({});
    Kalendar::zavri();
    smaz();
}

void TestZavirani::modalniVyber_data()
{
    QTest::addColumn<QString>("tlacitko");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("poradi");
    const struct {
        const char* tlacitko;
        const char* dialog;
        const char* nazev;
    } vybery[] = {{"cmdPracovnici", "frmRizikoSystemy", "workplace picker"},
                  {"cmdvybratPozadavek", "frmRizikoPozadavek", "requirement picker"},
                  {"cmdPridat", "frmKalvemAddOOPP", "equipment picker, provided"},
                  {"cmdPridatChybejici", "frmKalvemAddOOPP", "equipment picker, missing"}};
    for (const auto& v : vybery) {
        // A modal picker is closed before anything else can be, except by the program.
        QTest::newRow(qPrintable(QString::fromLatin1(v.nazev) + QStringLiteral(": open, risk window goes")))
            << QString::fromLatin1(v.tlacitko) << QString::fromLatin1(v.dialog) << int(VyberPakOkno);
        QTest::newRow(qPrintable(QString::fromLatin1(v.nazev) + QStringLiteral(": risk window closed, then it")))
            << QString::fromLatin1(v.tlacitko) << QString::fromLatin1(v.dialog) << int(OknoPakVyber);
        QTest::newRow(qPrintable(QString::fromLatin1(v.nazev) + QStringLiteral(": it closed, then risk window")))
            << QString::fromLatin1(v.tlacitko) << QString::fromLatin1(v.dialog) << int(VyberNejdriv);
        QTest::newRow(qPrintable(QString::fromLatin1(v.nazev) + QStringLiteral(": main window closes all")))
            << QString::fromLatin1(v.tlacitko) << QString::fromLatin1(v.dialog) << int(HlavniOkno);
    }
}

// The pickers are modal: the risk window waits in the button's handler until the picker's
// own event loop ends. The program may close and delete the risk window inside that loop.
void TestZavirani::modalniVyber()
{
    QFETCH(QString, tlacitko);
    QFETCH(QString, dialog);
    QFETCH(int, poradi);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    QPointer<frmRiziko> okno = otevri("upravit", id);
    QVERIFY(okno);
    QPointer<QDialog> vyber;
    t.p.dialogy.push_back([&](QDialog& d) {
        vyber = &d;
        switch (Poradi(poradi)) {
        case VyberPakOkno:
            okno->zavri();
            smaz(); // as the picker's event loop deletes it; the picker goes with it
            return int(QDialog::Rejected);
        case OknoPakVyber:
            okno->zavri();
            d.reject();
            return d.result();
        case VyberNejdriv:
            d.reject();
            return d.result();
        case HlavniOkno:
            zavriVse(t);
            return int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    c<QPushButton>(okno, qPrintable(tlacitko))->click();
    QCOMPARE(t.p.modalniDialogy, QStringList{dialog});
    if (poradi == VyberNejdriv) {
        QVERIFY(okno);
        QVERIFY(!vyber);
        okno->zavri();
    }
    smaz();
    QVERIFY(!okno);
    QVERIFY(!vyber);
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QVERIFY(t.mdi.subWindowList().isEmpty());
    // The risk is as it was: closing saves nothing.
    QCOMPARE(t.db().scalarText(QStringLiteral("SELECT system FROM kalvem WHERE id_riziko = ?"), id).value_or(QString()),
             QStringLiteral("Lis"));
}

void TestZavirani::nemodalniOkna_data()
{
    QTest::addColumn<QString>("okno");
    QTest::addColumn<int>("poradi");
    for (const char* okno : {"frmDilciUkol", "frmKalendar"}) {
        const QString o = QString::fromLatin1(okno);
        QTest::newRow(qPrintable(o + QStringLiteral(": open, risk window goes"))) << o << int(VyberPakOkno);
        QTest::newRow(qPrintable(o + QStringLiteral(": risk window closed, then it"))) << o << int(OknoPakVyber);
        QTest::newRow(qPrintable(o + QStringLiteral(": it closed, then risk window"))) << o << int(VyberNejdriv);
        QTest::newRow(qPrintable(o + QStringLiteral(": main window closes all"))) << o << int(HlavniOkno);
    }
}

// The sub-task dialog (an MDI child of its own) and the calendar (a tool window of the
// main window) live beside the risk window. The sub-task dialog closes with its risk
// window; the calendar may stay, and a day picked then writes nothing.
void TestZavirani::nemodalniOkna()
{
    QFETCH(QString, okno);
    QFETCH(int, poradi);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    QPointer<frmRiziko> riziko = otevri("upravit", id);
    QVERIFY(riziko);
    QPointer<QWidget> druhe;
    if (okno == QLatin1String("frmDilciUkol")) {
        stavRizika().RezimUkol = QStringLiteral("upravit");
        druhe = okna::zobraz(QStringLiteral("frmDilciUkol"));
        QVERIFY(qobject_cast<frmDilciUkol*>(druhe));
    } else {
        c<QPushButton>(riziko, "cmdProgramTermin")->click();
        druhe = Kalendar::instance();
        QVERIFY(druhe);
    }

    switch (Poradi(poradi)) {
    case VyberPakOkno:
        riziko->zavri();
        smaz();
        break;
    case OknoPakVyber:
        riziko->zavri();
        druhe->close();
        smaz();
        break;
    case VyberNejdriv:
        druhe->close();
        smaz();
        QVERIFY(!druhe);
        QVERIFY(riziko);
        riziko->zavri();
        smaz();
        break;
    case HlavniOkno:
        zavriVse(t);
        break;
    }
    smaz(); // what closes with the deleted risk window is deleted on the next pass
    QVERIFY(!riziko);
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    if (okno == QLatin1String("frmDilciUkol")) {
        QVERIFY(!druhe);
        QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
    } else if (Kalendar* k = Kalendar::instance()) {
        // Left open: a pick for the box of the closed window goes nowhere.
        k->vyber(QDate(2025, 3, 5));
        QCOMPARE(k->box(), nullptr);
    }
    QVERIFY(t.mdi.subWindowList().isEmpty());
}

void TestZavirani::datumPriZavreni_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("zalozka");
    QTest::addColumn<bool>("vse"); // the main window closes everything
    QTest::newRow("deadline, close box") << "medNapravnaOpatreniTermin" << int(oknorizika::ZNapravna) << false;
    QTest::newRow("completion, close box") << "medProgramSplneno" << int(oknorizika::ZProgram) << false;
    QTest::newRow("deadline, main window") << "medNapravnaOpatreniTermin" << int(oknorizika::ZNapravna) << true;
}

// A date box left with no date tells the user once; closing the window then, with its close
// box or with the main window, shows nothing more: the window is gone.
void TestZavirani::datumPriZavreni()
{
    QFETCH(QString, box);
    QFETCH(int, zalozka);
    QFETCH(bool, vse);
    Prostredi t;
    data::katalogy(t.db());
    t.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.mdi, TRPELIVOST_MS));
    frmRiziko* o = otevri("novy");
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(zalozka);
    auto* d = c<DatovePole>(o, qPrintable(box));
    d->setFocus();
    CEKEJ_VERIFY(d->hasFocus(), trpelivost::klid());
    QTest::keyClicks(d, QStringLiteral("31022023"));
    QTest::keyClick(d, Qt::Key_Tab);
    const QStringList zprava{QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !")};
    QCOMPARE(t.p.texty(), zprava);
    QVERIFY(d->hasFocus());

    if (vse) {
        zavriVse(t);
    } else {
        auto* ramec = qobject_cast<QMdiSubWindow*>(o->parentWidget());
        QVERIFY(ramec);
        ramec->close();
        smaz();
    }
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(t.p.texty(), zprava);
}
