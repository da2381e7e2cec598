#include "tst_fokus.h"

#include "ramec.h"

#include "support/klavesnice.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "ui/okna.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A control by its name; a part that Qt makes of a control (the tabs of a tab strip) goes by
// the control's name.
QString jmeno(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")) && w->parentWidget())
        return w->parentWidget()->objectName();
    return w->objectName();
}

// The first control of the window's tab order that takes the keyboard now.
QWidget* prvniVPoradi(QWidget* okno)
{
    for (QWidget* c = okno->nextInFocusChain(); c && c != okno; c = c->nextInFocusChain()) {
        if (okno->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
            return c;
    }
    return nullptr;
}

// The text a box shows.
QString text(QWidget* w)
{
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

// Logs in on a fresh database with a worker and a regulation type, and takes the steps to
// a window, with the main window active as a window manager keeps it.
// The database's folder lives until the next test opens one.
QWidget* otevri(ScriptedPrompts& p, const QStringList& kroky, const QString& okno)
{
    static std::unique_ptr<QTemporaryDir> slozka;
    ramec::vycisti();
    slozka = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*slozka);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    if (!ramec::relace().Prihlasen)
        return nullptr;
    kdb::Database& db = *ramec::relace().dbHlavni;
    db.execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES ('Lisar')"));
    db.execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zakon', 'Z')"));
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, TRPELIVOST_MS))
        return nullptr;
    for (const QString& k : kroky) {
        ramec::krok(k);
        if (QTest::currentTestFailed())
            return nullptr;
    }
    return okna::instance(okno);
}

// Opens a window by the steps and uses the keyboard (`klavesou`) in its control `ovladac`: the
// buttons it pressed are `stisknuta`, the window is open after it as `otevreno` says, and no
// message shows.
void overKlavesu(const QStringList& kroky, const QString& okno, const QString& ovladac, const QStringList& stisknuta,
                 bool otevreno, const std::function<QStringList(QWidget&, QWidget*)>& klavesou)
{
    ScriptedPrompts p;
    QWidget* o = otevri(p, kroky, okno);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(o);
    QWidget* c = o->findChild<QWidget*>(ovladac);
    QVERIFY(c);
    QVERIFY(c->isEnabled());
    QCOMPARE(klavesou(*o, c), stisknuta);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(okna::instance(okno) != nullptr, otevreno);
    QCOMPARE(p.texty(), QStringList());
}

} // namespace

void TestFokus::cleanup()
{
    ramec::vycisti();
}

void TestFokus::oknoMaKlavesnici_data()
{
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("pole");    // the control that has the keyboard
    QTest::addColumn<bool>("zapisove");   // a box the typed text goes into
    QTest::addColumn<QString>("zacatek"); // the start of a designed tab order ("" none)

    auto rodina = [](const char* nabidka, const char* polozka, const char* okno, const char* pole, bool zapis = true,
                     const char* zacatek = nullptr) {
        const QStringList kroky = {QStringLiteral("menu:") + QLatin1String(nabidka),
                                   QStringLiteral("popup:") + QLatin1String(polozka)};
        QTest::addRow("%s %s", okno, polozka) << kroky << QString::fromLatin1(okno) << QString::fromLatin1(pole)
                                              << zapis << QString::fromLatin1(zacatek ? zacatek : pole);
    };
    rodina("mnuCisePrac", "mnuPracGrdNovy", "frmPrac", "txtPrac");
    rodina("mnuCisePrac", "mnuPracGrdUpravit", "frmPrac", "txtPrac");
    rodina("mnuCiseKate", "mnuKateGrdNovy", "frmNebezpeciKate", "txtKate");
    rodina("mnuCiseDruh", "mnuDruhGrdNovy", "frmNebezpeciDruh", "txtDruh");
    rodina("mnuCisePosk", "mnuPoskGrdNovy", "frmPoskozeni", "txtCast");
    rodina("mnuCiseOchr", "mnuOopGrdNovy", "frmOOP", "txtOop");
    rodina("mnuCiseOchr", "mnuOopGrdExport", "frmExportOOP", "optPracovnici", false);
    rodina("mnuCiseTyp", "mnuTypGrdNovy", "frmTyp", "txtTyp");
    rodina("mnuCiseTyp", "mnuTypGrdUpravit", "frmTyp", "txtTyp");
    // The type box is disabled there; the abbreviation shows locked.
    rodina("mnuCiseTyp", "mnuTypGrdVymazat", "frmTyp", "txtZkratka", false);
    rodina("mnuCiseTyp", "mnuTypGrdZobrazit", "frmTyp", "txtZkratka", false);
    rodina("mnuHodnZava", "mnuZavaGrdNovy", "frmZavaznost", "txtZavaznostPopis");
    rodina("mnuHodnPrav", "mnuPravGrdNovy", "frmPravdepodobnost", "txtPravdepodobnostPopis");
    rodina("mnuHodnFrek", "mnuFrekGrdNovy", "frmFrekvence", "txtFrekvencePopis");
    rodina("mnuHodnFrek", "mnuFrekGrdUpravit", "frmFrekvence", "txtFrekvencePopis");
    rodina("mnuHodnUrov", "mnuUrovGrdNovy", "frmUrovne", "txtUrovenPopis");
    rodina("mnuCisePred", "mnuPredpisGrdNovy", "frmPredpis", "txtCislo");
    // The risk window starts with its tab strip.
    rodina("mnuRiziPreh", "mnuKalvemGrdNovy", "frmRiziko", "tbsRiziko", false, "");

    QTest::newRow("frmDilciUkol mnuUkolyGrdNovy")
        << QStringList{"menu:mnuRiziPreh", "popup:mnuKalvemGrdNovy", "popup:mnuUkolyGrdNovy"} << "frmDilciUkol"
        << "txtUkol" << true << "txtUkol";
    QTest::newRow("frmUzivateleAdd by its button")
        << QStringList{"menu:mnuAdmiUziv", "klik:frmUzivatele/cmdPridat"} << "frmUzivateleAdd" << "txtLogin" << true
        << "";
    QTest::newRow("frmSkupinaAdd by its button")
        << QStringList{"menu:mnuSkup", "klik:frmSkupina/cmdPridat"} << "frmSkupinaAdd" << "txtSkupina" << true << "";
    QTest::newRow("frmSystemPracovnici by its button")
        << QStringList{"menu:mnuCiseSyst", "popup:mnuSystTrvNovy", "klik:frmSystemy/cmdPracovnici"}
        << "frmSystemPracovnici" << "cmdLeft" << false << "lstVsystemu"; // its activation moves the focus
    QTest::newRow("frmChPassw by its menu item")
        << QStringList{"menu:mnuZmen"} << "frmChPassw" << "txtOldPassw" << true << "";
    QTest::newRow("frmVypocet by its menu item")
        << QStringList{"menu:mnuHodnVypo"} << "frmVypocet" << "txtVypocet_1" << true << "txtVypocet_1";
}

void TestFokus::oknoMaKlavesnici()
{
    QFETCH(QStringList, kroky);
    QFETCH(QString, okno);
    QFETCH(QString, pole);
    QFETCH(bool, zapisove);
    QFETCH(QString, zacatek);

    ScriptedPrompts p;
    QWidget* o = otevri(p, kroky, okno);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(o);
    QCOMPARE(MDIKalvem::instance()->findChild<QMdiArea*>()->activeSubWindow()->widget(), o);
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QCOMPARE(jmeno(f), pole);
    QVERIFY(o->isAncestorOf(f));
    if (!zacatek.isEmpty()) {
        QWidget* prvni = prvniVPoradi(o);
        QVERIFY(prvni);
        QCOMPARE(jmeno(prvni), zacatek);
    }
    if (!zapisove)
        return;
    // The keys the user presses land in that box, at its caret.
    QString ocekavano = text(f);
    if (auto* t = qobject_cast<QLineEdit*>(f))
        ocekavano.insert(t->cursorPosition(), QStringLiteral("abc 12"));
    else
        ocekavano += QStringLiteral("abc 12");
    QTest::keyClicks(f, QStringLiteral("abc 12"));
    QCOMPARE(text(QApplication::focusWidget()), ocekavano);
    QCOMPARE(QApplication::focusWidget(), f);
}

void TestFokus::enter_data()
{
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("ovladac");   // the control with the focus
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<int>("modifikatory"); // held besides the key
    QTest::addColumn<QStringList>("stisknuta");
    QTest::addColumn<bool>("otevreno");     // the window is still open after the key

    const int enter = Qt::Key_Return;
    const int nic = Qt::NoModifier;
    const QStringList storno{QStringLiteral("cmdStorno")};
    const auto seznamem = [](const char* menu, const char* popup) {
        return QStringList{QStringLiteral("menu:") + QLatin1String(menu), QStringLiteral("popup:") + QLatin1String(popup)};
    };
    // Every child window: Enter on its focused "Storno" (or the button that closes it)
    // presses that button alone.
    const struct {
        const char* okno;
        QStringList kroky;
        const char* tlacitko;
        bool zavira;
    } okna[] = {
        {"frmPrac", seznamem("mnuCisePrac", "mnuPracGrdNovy"), "cmdStorno", true},
        {"frmNebezpeciKate", seznamem("mnuCiseKate", "mnuKateGrdNovy"), "cmdStorno", true},
        {"frmNebezpeciDruh", seznamem("mnuCiseDruh", "mnuDruhGrdNovy"), "cmdStorno", true},
        {"frmPoskozeni", seznamem("mnuCisePosk", "mnuPoskGrdNovy"), "cmdStorno", true},
        {"frmOOP", seznamem("mnuCiseOchr", "mnuOopGrdNovy"), "cmdStorno", true},
        {"frmTyp", seznamem("mnuCiseTyp", "mnuTypGrdNovy"), "cmdStorno", true},
        {"frmExportOOP", seznamem("mnuCiseOchr", "mnuOopGrdExport"), "cmdZpet", true},
        {"frmZavaznost", seznamem("mnuHodnZava", "mnuZavaGrdNovy"), "cmdStorno", true},
        {"frmPravdepodobnost", seznamem("mnuHodnPrav", "mnuPravGrdNovy"), "cmdStorno", true},
        {"frmFrekvence", seznamem("mnuHodnFrek", "mnuFrekGrdNovy"), "cmdStorno", true},
        {"frmUrovne", seznamem("mnuHodnUrov", "mnuUrovGrdNovy"), "cmdStorno", true},
        {"frmVypocet", {"menu:mnuHodnVypo"}, "cmdStorno", true},
        {"frmRiziko", seznamem("mnuRiziPreh", "mnuKalvemGrdNovy"), "cmdStorno", true},
        {"frmDilciUkol", {"menu:mnuRiziPreh", "popup:mnuKalvemGrdNovy", "popup:mnuUkolyGrdNovy"}, "cmdStorno", true},
        {"frmKalvemGrd", {"menu:mnuRiziPreh"}, "cmdZrusit", false},
        {"frmPredpis", seznamem("mnuCisePred", "mnuPredpisGrdNovy"), "cmdStorno", true},
        {"frmPozadavky", {"menu:mnuCisePoza"}, "cmdPoza1", false},
        {"frmSystemy", {"menu:mnuCiseSyst"}, "cmdZavrit", true},
        {"frmSystemPracovnici", {"menu:mnuCiseSyst", "popup:mnuSystTrvNovy", "klik:frmSystemy/cmdPracovnici"},
         "cmdStorno", true},
        {"frmUzivatele", {"menu:mnuAdmiUziv"}, "cmdStorno", true},
        {"frmUzivateleAdd", {"menu:mnuAdmiUziv", "klik:frmUzivatele/cmdPridat"}, "cmdStorno", true},
        {"frmSkupina", {"menu:mnuSkup"}, "cmdStorno", true},
        {"frmSkupinaAdd", {"menu:mnuSkup", "klik:frmSkupina/cmdPridat"}, "cmdStorno", true},
        {"frmChPassw", {"menu:mnuZmen"}, "cmdStorno", true},
        {"frmNastDoc", {"menu:mnuNastDoku"}, "cmdStorno", true},
    };
    for (const auto& o : okna)
        QTest::addRow("%s: Enter on %s", o.okno, o.tlacitko)
            << o.kroky << QString::fromLatin1(o.okno) << QString::fromLatin1(o.tlacitko) << enter << nic
            << QStringList{QString::fromLatin1(o.tlacitko)} << !o.zavira;

    const QStringList zavaznost = seznamem("mnuHodnZava", "mnuZavaGrdNovy");
    const QStringList uzivatel{"menu:mnuAdmiUziv", "klik:frmUzivatele/cmdPridat"};
    const QStringList heslo{"menu:mnuZmen"};
    QTest::newRow("keypad Enter on a button")
        << zavaznost << "frmZavaznost" << "cmdStorno" << int(Qt::Key_Enter) << nic << storno << false;
    // Enter held with another key is no Enter: no button, focused or default, is pressed.
    QTest::newRow("Ctrl+Enter on a button")
        << zavaznost << "frmZavaznost" << "cmdStorno" << enter << int(Qt::ControlModifier) << QStringList() << true;
    QTest::newRow("Shift+Enter on a button")
        << uzivatel << "frmUzivateleAdd" << "cmdStorno" << enter << int(Qt::ShiftModifier) << QStringList() << true;
    QTest::newRow("Shift+keypad Enter on a button")
        << uzivatel << "frmUzivateleAdd" << "cmdUlozit" << int(Qt::Key_Enter) << int(Qt::ShiftModifier) << QStringList()
        << true;
    QTest::newRow("Ctrl+Enter on the default button")
        << heslo << "frmChPassw" << "cmdOk" << enter << int(Qt::ControlModifier) << QStringList() << true;
    QTest::newRow("Shift+Enter in a box, default")
        << heslo << "frmChPassw" << "txtNewPassw" << enter << int(Qt::ShiftModifier) << QStringList() << true;
    // In a box Enter presses the window's default, and without one nothing.
    QTest::newRow("Enter in a box, default")
        << heslo << "frmChPassw" << "txtOldPassw" << enter << nic << QStringList{"cmdOk"} << false;
    QTest::newRow("Enter in a box") << uzivatel << "frmUzivateleAdd" << "txtLogin" << enter << nic << QStringList()
                                    << true;
    QTest::newRow("Enter in a list") << QStringList{"menu:mnuAdmiUziv"} << "frmUzivatele" << "lstUsers" << enter << nic
                                     << QStringList() << true;
    QTest::newRow("Enter in a multi-line box") << QStringList{"menu:mnuCisePoza"} << "frmPozadavky" << "txtPozadavek"
                                               << enter << nic << QStringList() << true;
}

// One rule in every window: Enter on a focused button presses that button, elsewhere the
// window's default or nothing.
void TestFokus::enter()
{
    QFETCH(QStringList, kroky);
    QFETCH(QString, okno);
    QFETCH(QString, ovladac);
    QFETCH(int, klavesa);
    QFETCH(int, modifikatory);
    QFETCH(QStringList, stisknuta);
    QFETCH(bool, otevreno);

    overKlavesu(kroky, okno, ovladac, stisknuta, otevreno, [&](QWidget& o, QWidget* c) {
        return klavesnice::stiskni(o, c, klavesa, Qt::KeyboardModifiers(modifikatory));
    });
}

void TestFokus::drzenyEnter_data()
{
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("ovladac"); // the control with the focus
    QTest::addColumn<QStringList>("stisknuta");
    QTest::addColumn<bool>("otevreno");   // the window is still open after the key

    const QStringList skupina{"menu:mnuSkup", "klik:frmSkupina/cmdPridat"};
    // A button that keeps the focus, one that opens a window and one that closes its own.
    QTest::newRow("on a button") << QStringList{"menu:mnuRiziPreh"} << "frmKalvemGrd" << "cmdZrusit"
                                 << QStringList{"cmdZrusit"} << true;
    QTest::newRow("on a button that steps") << QStringList{"menu:mnuCisePoza"} << "frmPozadavky" << "cmdPoza1"
                                            << QStringList{"cmdPoza1"} << true;
    QTest::newRow("on a button that opens a window")
        << QStringList{"menu:mnuAdmiUziv"} << "frmUzivatele" << "cmdPridat" << QStringList{"cmdPridat"} << true;
    QTest::newRow("on a button that closes its window")
        << skupina << "frmSkupinaAdd" << "cmdStorno" << QStringList{"cmdStorno"} << false;
    QTest::newRow("in a box, default") << QStringList{"menu:mnuZmen"} << "frmChPassw" << "txtOldPassw"
                                       << QStringList{"cmdOk"} << false;
}

// Enter held down in a child window presses once, however long it is held; the key's repeats
// press nothing, neither in the window nor in a window that comes to the front meanwhile.
void TestFokus::drzenyEnter()
{
    QFETCH(QStringList, kroky);
    QFETCH(QString, okno);
    QFETCH(QString, ovladac);
    QFETCH(QStringList, stisknuta);
    QFETCH(bool, otevreno);

    // Qt marks no repeat, as where the windows the presses open and close keep it busy.
    overKlavesu(kroky, okno, ovladac, stisknuta, otevreno,
                [](QWidget& o, QWidget* c) { return klavesnice::drz(o, c, Qt::Key_Return, 5, false).celkem; });
}

void TestFokus::navratKOvladaci_data()
{
    QTest::addColumn<QStringList>("kroky");     // to the window
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("cesta");         // how the user reaches a control of it
    QTest::addColumn<QStringList>("podokno");   // the steps to the window it leaves the front for
    QTest::addColumn<QString>("druhe");         // that window
    QTest::addColumn<QString>("navrat");        // how the first one comes back

    const struct {
        const char* okno;
        QStringList kroky;
        const char* klik; // a control reached by a click
        QStringList podokno;
        const char* druhe;
    } okna[] = {
        {"frmUzivatele", {"menu:mnuAdmiUziv"}, "cmdPridat", {"klik:frmUzivatele/cmdPridat"}, "frmUzivateleAdd"},
        {"frmSkupina", {"menu:mnuSkup"}, "cmdPridat", {"klik:frmSkupina/cmdPridat"}, "frmSkupinaAdd"},
        // "Práva" wants a group chosen: the first one, highlighted by its row.
        {"frmSkupina", {"menu:mnuSkup", "radek:frmSkupina/lstSkupiny"}, "cmdPrava", {"klik:frmSkupina/cmdPrava"},
         "frmPrava"},
        {"frmSystemy", {"menu:mnuCiseSyst", "popup:mnuSystTrvNovy"}, "txtSystem",
         {"klik:frmSystemy/cmdPracovnici"}, "frmSystemPracovnici"},
        {"frmUzivatele", {"menu:mnuAdmiUziv"}, "lstUsers", {"menu:mnuZmen"}, "frmChPassw"},
        {"frmKalvemGrd", {"menu:mnuRiziPreh"}, "txtFiltr", {"menu:mnuHodnVypo"}, "frmVypocet"},
        {"frmKalvemGrd", {"menu:mnuRiziPreh"}, "cmdExport", {"klik:frmKalvemGrd/cmdExport"}, "frmExportXls"},
        {"frmExportXls", {"menu:mnuRiziPreh", "klik:frmKalvemGrd/cmdExport"}, "optFormatovany", {"menu:mnuHodnVypo"},
         "frmVypocet"},
        {"frmKalvemGrd", {"menu:mnuRiziPreh"}, "grdKalvem", {"popup:mnuKalvemGrdNovy"}, "frmRiziko"},
        {"frmRiziko", {"menu:mnuRiziPreh", "popup:mnuKalvemGrdNovy", "zalozka:frmRiziko/tbsRiziko/6"}, "grdUkoly",
         {"popup:mnuUkolyGrdNovy"}, "frmDilciUkol"},
    };
    for (const auto& o : okna) {
        const QString klik = QStringLiteral("klik:") + QLatin1String(o.klik);
        for (const QString& cesta : {QStringLiteral("Tab round"), QStringLiteral("Backtab"),
                                     QStringLiteral("Backtab round"), klik}) {
            for (const char* navrat : {"close", "Ctrl+Tab"}) {
                QTest::addRow("%s by %s, %s: %s", o.okno, qPrintable(cesta), o.druhe, navrat)
                    << o.kroky << QString::fromLatin1(o.okno) << cesta << o.podokno << QString::fromLatin1(o.druhe)
                    << QString::fromLatin1(navrat);
            }
        }
    }
}

// A window left for another one (a window of its own command, or any) and brought back to the
// front by that window's closing or by Ctrl+Tab gets the control it had when it left, also
// after its controls were walked with Tab past the last one or with Shift+Tab.
void TestFokus::navratKOvladaci()
{
    QFETCH(QStringList, kroky);
    QFETCH(QString, okno);
    QFETCH(QString, cesta);
    QFETCH(QStringList, podokno);
    QFETCH(QString, druhe);
    QFETCH(QString, navrat);

    ScriptedPrompts p;
    QStringList predem;
    for (const QString& k : kroky) {
        if (!k.startsWith(QLatin1String("radek:")) && !k.startsWith(QLatin1String("zalozka:")))
            predem << k;
    }
    QWidget* o = otevri(p, predem, okno);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(o);
    for (const QString& k : kroky) {
        const QStringList c = k.section(QLatin1Char(':'), 1).split(QLatin1Char('/'));
        if (k.startsWith(QLatin1String("radek:"))) {
            auto* seznam = o->findChild<QAbstractItemView*>(c.value(1));
            QVERIFY(seznam);
            seznam->setCurrentIndex(seznam->model()->index(0, 0));
        } else if (k.startsWith(QLatin1String("zalozka:"))) {
            auto* z = o->findChild<QTabWidget*>(c.value(1));
            QVERIFY(z);
            z->setCurrentIndex(c.value(2).toInt());
        }
    }
    QWidget* mel = nullptr;
    auto klavesa = [](bool vpred) {
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, vpred ? Qt::Key_Tab : Qt::Key_Backtab, vpred ? Qt::NoModifier : Qt::ShiftModifier);
    };
    if (cesta.startsWith(QLatin1String("klik:"))) {
        QWidget* c = o->findChild<QWidget*>(cesta.mid(5));
        QVERIFY(c);
        auto* plocha = qobject_cast<QAbstractScrollArea*>(c);
        QTest::mouseClick(plocha ? plocha->viewport() : c, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // A click on the button that opens the other window opens it, the button having the
        // keyboard as the window is left.
        if (okna::instance(druhe)) {
            QCOMPARE(podokno, QStringList{QStringLiteral("klik:") + okno + QLatin1Char('/') + cesta.mid(5)});
            podokno.clear();
            mel = c;
        } else {
            QCOMPARE(QApplication::focusWidget(), c);
        }
    } else {
        // Once round the window's controls, past its ends, and one control on.
        const bool vpred = cesta.startsWith(QLatin1String("Tab"));
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start && o->isAncestorOf(start));
        if (cesta.endsWith(QLatin1String("round"))) {
            int n = 0;
            do {
                klavesa(vpred);
                QVERIFY2(++n < 100, "the keys never came round");
            } while (QApplication::focusWidget() != start);
        }
        klavesa(vpred);
    }
    if (!mel)
        mel = QApplication::focusWidget();
    QVERIFY(mel && o->isAncestorOf(mel));
    const QString jmenoMel = jmeno(mel);

    for (const QString& k : podokno)
        ramec::krok(k);
    QWidget* d = okna::instance(druhe);
    QVERIFY(d);
    QMdiArea* oblast = MDIKalvem::instance()->findChild<QMdiArea*>();
    QCOMPARE(oblast->activeSubWindow()->widget(), d);
    QVERIFY(d->isAncestorOf(QApplication::focusWidget()));
    if (navrat == QLatin1String("close")) {
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        // The area's switch goes by history: one step back is the window left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    }
    QVERIFY(oblast->activeSubWindow());
    QCOMPARE(oblast->activeSubWindow()->widget(), o);
    QWidget* ma = QApplication::focusWidget();
    QVERIFY(ma);
    QCOMPARE(jmeno(ma), jmenoMel);
    QCOMPARE(ma, mel);
    p.vymaz();
}

void TestFokus::napovedaNaF1_data()
{
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QString>("okno");
    const auto seznamem = [](const char* menu, const char* popup) {
        return QStringList{QStringLiteral("menu:") + QLatin1String(menu), QStringLiteral("popup:") + QLatin1String(popup)};
    };
    // Each catalogue list and its dialog share a topic; so do the workplace tree and its
    // worker assignment.
    const struct {
        const char* menu;
        const char* seznam;
        const char* popup;
        const char* dialog;
    } rodiny[] = {
        {"mnuCisePrac", "frmPracGrid", "mnuPracGrdNovy", "frmPrac"},
        {"mnuCiseKate", "frmNebezpeciKateGrd", "mnuKateGrdNovy", "frmNebezpeciKate"},
        {"mnuCiseDruh", "frmNebezpeciDruhGrd", "mnuDruhGrdNovy", "frmNebezpeciDruh"},
        {"mnuCisePosk", "frmPoskozeniGrd", "mnuPoskGrdNovy", "frmPoskozeni"},
        {"mnuCiseOchr", "frmOOPGrd", "mnuOopGrdNovy", "frmOOP"},
        {"mnuCiseTyp", "frmTypGrd", "mnuTypGrdNovy", "frmTyp"},
    };
    for (const auto& r : rodiny) {
        QTest::newRow(r.seznam) << QStringList{QStringLiteral("menu:") + QLatin1String(r.menu)} << QString::fromLatin1(r.seznam);
        QTest::newRow(r.dialog) << seznamem(r.menu, r.popup) << QString::fromLatin1(r.dialog);
    }
    QTest::newRow("frmSystemy") << QStringList{"menu:mnuCiseSyst"} << "frmSystemy";
    QTest::newRow("frmSystemPracovnici")
        << QStringList{"menu:mnuCiseSyst", "popup:mnuSystTrvNovy", "klik:frmSystemy/cmdPracovnici"}
        << "frmSystemPracovnici";
}

// F1 in a window with a help topic, in the control that has the focus, does what the help
// command does: without the help file beside the program, its message.
void TestFokus::napovedaNaF1()
{
    QFETCH(QStringList, kroky);
    QFETCH(QString, okno);

    ScriptedPrompts p;
    QWidget* o = otevri(p, kroky, okno);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(o);
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvem.chm")));
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QVERIFY(o->isAncestorOf(f));
    QTest::keyClick(f, Qt::Key_F1);
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Nápověda není k dispozici.")});
}
