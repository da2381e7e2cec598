#include "tst_pole.h"

#include "support/klavesnice.h"
#include "support/trpelivost.h"

#include "ui/ovladace.h"
#include "ui/viceradkovepole.h"
#include "ui/vyberovepole.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A window with a choice box of three items showing the first, and a button after it.
struct Okno {
    QWidget w;
    VyberovePole* box;
    QWidget* dalsi;
    explicit Okno(bool zamceno)
    {
        auto* l = new QVBoxLayout(&w);
        box = new VyberovePole(&w);
        box->addItems({QStringLiteral("Nízká"), QStringLiteral("Střední"), QStringLiteral("Vysoká")});
        box->setCurrentIndex(0);
        box->setZamceno(zamceno);
        dalsi = new QLineEdit(&w);
        l->addWidget(box);
        l->addWidget(dalsi);
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w, TRPELIVOST_MS))
            qFatal("window not active");
        box->setFocus();
    }
};

void kolecko(QWidget* w)
{
    const QPointF stred = QPointF(w->rect().center());
    QWheelEvent e(stred, w->mapToGlobal(stred), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

void TestPole::vyberovePole_data()
{
    QTest::addColumn<bool>("zamceno");
    QTest::newRow("open") << false;
    QTest::newRow("locked") << true;
}

// Arrows, the wheel and the list pick another item only in a box that is not locked.
void TestPole::vyberovePole()
{
    QFETCH(bool, zamceno);
    Okno o(zamceno);
    QVERIFY(o.box->hasFocus());

    QTest::keyClick(o.box, Qt::Key_Down);
    QCOMPARE(o.box->currentIndex(), zamceno ? 0 : 1);

    o.box->setCurrentIndex(0);
    kolecko(o.box);
    QCOMPARE(o.box->currentIndex(), zamceno ? 0 : 1);

    o.box->showPopup();
    QCOMPARE(o.box->view()->isVisible(), !zamceno);
    o.box->hidePopup();
}

void TestPole::psaniVyprazdniVyberovePole_data()
{
    QTest::addColumn<QString>("psani");
    QTest::addColumn<bool>("zamceno");
    for (bool zamceno : {false, true}) {
        const char* stav = zamceno ? "locked" : "open";
        for (const char* psani : {"letter", "Delete", "Backspace", "Backspace at the start", "paste"})
            QTest::addRow("%s, %s", psani, stav) << QString::fromLatin1(psani) << zamceno;
    }
}

// Whatever would change the text by hand empties an open box, with no entry current, also a
// key that would change nothing; the arrows then pick from the list again. A locked box keeps
// its entry.
void TestPole::psaniVyprazdniVyberovePole()
{
    QFETCH(QString, psani);
    QFETCH(bool, zamceno);
    Okno o(zamceno);
    QVERIFY(o.box->hasFocus());
    QCOMPARE(o.box->lineEdit()->cursorPosition(), 5); // at the end: Delete there deletes nothing
    if (psani == QLatin1String("letter"))
        klavesnice::napis(o.box, QStringLiteral("ž"));
    else if (psani == QLatin1String("Delete"))
        QTest::keyClick(o.box, Qt::Key_Delete);
    else if (psani == QLatin1String("Backspace"))
        QTest::keyClick(o.box, Qt::Key_Backspace);
    else if (psani == QLatin1String("Backspace at the start")) {
        o.box->lineEdit()->setCursorPosition(0);
        QTest::keyClick(o.box, Qt::Key_Backspace);
    } else {
        QApplication::clipboard()->setText(QStringLiteral("Vysoká"));
        QTest::keySequence(o.box, QKeySequence::Paste);
    }
    QCOMPARE(o.box->currentText(), zamceno ? QStringLiteral("Nízká") : QString());
    QCOMPARE(o.box->currentIndex(), zamceno ? 0 : -1);
    if (!zamceno) {
        QTest::keyClick(o.box, Qt::Key_Down);
        QCOMPARE(o.box->currentText(), QStringLiteral("Nízká"));
    }
}

// Typed straight into the text field (as an input method may send it): the same.
void TestPole::psaniDoTextuVyberovehoPole()
{
    Okno o(false);
    QTest::keyClicks(o.box->lineEdit(), QStringLiteral("x"));
    QCOMPARE(o.box->currentText(), QString());
    o.box->setCurrentIndex(2);
    QTest::keyClick(o.box->lineEdit(), Qt::Key_Delete);
    QCOMPARE(o.box->currentText(), QString());
    QCOMPARE(o.box->currentIndex(), -1);
}

// A text the window puts in stays, also one the list does not hold.
void TestPole::vyberovePoleUkazeUlozenyText()
{
    Okno o(false);
    o.box->setCurrentIndex(-1);
    o.box->setEditText(QStringLiteral("Stará"));
    QCOMPARE(o.box->currentText(), QStringLiteral("Stará"));
}

void TestPole::zamceneVyberovePolePustiFokus()
{
    Okno o(true);
    QTest::keyClick(o.box, Qt::Key_Tab);
    CEKEJ_VERIFY(o.dalsi->hasFocus(), trpelivost::klid());
    QTest::keyClick(o.dalsi, Qt::Key_Backtab);
    CEKEJ_VERIFY(o.box->hasFocus(), trpelivost::klid());
}

void TestPole::napsanyTextZustane_data()
{
    QTest::addColumn<QString>("napsano");
    QTest::addColumn<int>("klavesa"); // pressed after the typing; 0 for none
    QTest::newRow("start of an entry") << "Mech" << 0;
    QTest::newRow("start of an entry, Enter") << "Mech" << int(Qt::Key_Return);
    QTest::newRow("start of an entry, focus leaves") << "Mech" << int(Qt::Key_Tab);
    QTest::newRow("an entry in other letter case, Enter") << "mechanické" << int(Qt::Key_Return);
    QTest::newRow("an entry in other letter case, focus leaves") << "elektrické" << int(Qt::Key_Tab);
    QTest::newRow("no entry") << "Zá" << 0;
}

// What is typed stays as typed: no entry of the list takes its place, not even one that
// differs only in letter case.
void TestPole::napsanyTextZustane()
{
    QFETCH(QString, napsano);
    QFETCH(int, klavesa);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* box = new QComboBox(&w);
    upravitelnyVyber(box);
    box->addItems({QStringLiteral("Elektrické"), QStringLiteral("Mechanické")});
    box->setCurrentIndex(-1);
    auto* dalsi = new QLineEdit(&w);
    l->addWidget(box);
    l->addWidget(dalsi);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, TRPELIVOST_MS));
    box->setFocus();
    klavesnice::napis(box, napsano);
    if (klavesa)
        QTest::keyClick(box, Qt::Key(klavesa));
    QCOMPARE(box->currentText(), napsano);
    QCOMPARE(box->lineEdit()->selectedText(), QString());
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->count(), 2);
}

void TestPole::viceradkovePole_data()
{
    QTest::addColumn<QString>("predtim");
    QTest::addColumn<QString>("vlozeno"); // typed at the end
    QTest::addColumn<bool>("nastavit");   // setText instead of typing
    QTest::addColumn<QString>("text");
    QTest::newRow("set within") << "" << "abcde" << true << "abcde";
    QTest::newRow("set over") << "" << "abcdefgh" << true << "abcde";
    QTest::newRow("typed up to the limit") << "abc" << "de" << false << "abcde";
    QTest::newRow("typed over") << "abcd" << "efg" << false << "abcde";
    QTest::newRow("line break counts") << "ab" << "c\nde" << true << "c\nde";
}

void TestPole::viceradkovePole()
{
    QFETCH(QString, predtim);
    QFETCH(QString, vlozeno);
    QFETCH(bool, nastavit);
    QFETCH(QString, text);
    ViceradkovePole p(5);
    p.setText(predtim);
    if (nastavit) {
        p.setText(vlozeno);
    } else {
        p.moveCursor(QTextCursor::End);
        QTest::keyClicks(&p, vlozeno);
    }
    QCOMPARE(p.text(), text);
    // Typing at the end of a full box changes nothing.
    p.moveCursor(QTextCursor::End);
    QTest::keyClicks(&p, QStringLiteral("z"));
    QCOMPARE(p.text(), text.size() < 5 ? text + QLatin1Char('z') : text);
}
