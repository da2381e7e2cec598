#include "tst_fokus.h"

#include "ramec.h"

#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "ui/okna.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>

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
    ramec::vycisti();
    auto slozka = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*slozka);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    kdb::Database& db = *ramec::relace().dbHlavni;
    db.execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES ('Lisar')"));
    db.execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zakon', 'Z')"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, TRPELIVOST_MS));

    for (const QString& k : kroky) {
        ramec::krok(k);
        if (QTest::currentTestFailed())
            return;
    }
    QWidget* o = okna::instance(okno);
    QVERIFY(o);
    QCOMPARE(w->findChild<QMdiArea*>()->activeSubWindow()->widget(), o);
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
