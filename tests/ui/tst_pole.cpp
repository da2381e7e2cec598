#include "tst_pole.h"

#include "support/klavesnice.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "ui/detskeokno.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/viceradkovepole.h"
#include "ui/vyberovepole.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A window with a choice box of three items showing the first, and a text box after it. The
// box takes only its list, or (`jenZeSeznamu` false) keeps what is typed.
struct Okno {
    QWidget w;
    QComboBox* box;
    QWidget* dalsi;
    explicit Okno(bool zamceno, bool jenZeSeznamu = true)
    {
        auto* l = new QVBoxLayout(&w);
        if (jenZeSeznamu) {
            auto* v = new VyberovePole(&w);
            v->setZamceno(zamceno);
            box = v;
        } else {
            box = new QComboBox(&w);
            upravitelnyVyber(box);
        }
        box->addItems({QStringLiteral("Nízká"), QStringLiteral("Střední"), QStringLiteral("Vysoká")});
        box->setCurrentIndex(0);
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

// A child window larger than a small main area, with a locked choice box showing its second
// entry.
class VelkeOkno : public DetskeOkno {
public:
    VelkeOkno()
    {
        nastavVelikost(9000, 7500); // 600 × 500 pixels
        box = new VyberovePole(this);
        box->addItems({QStringLiteral("Nízká"), QStringLiteral("Střední"), QStringLiteral("Vysoká")});
        box->setCurrentIndex(1);
        box->setZamceno(true);
        box->move(250, 200);
    }
    VyberovePole* box;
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

void TestPole::zamceneVyberovePole_data()
{
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<int>("modifikatory");
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(Qt::NoModifier);
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

// No key picks an entry of a locked box or opens its list; its text can still be walked
// through, selected and copied.
void TestPole::zamceneVyberovePole()
{
    QFETCH(int, klavesa);
    QFETCH(int, modifikatory);
    Okno o(true);
    o.box->setCurrentIndex(1);
    QSignalSpy vybrano(o.box, &QComboBox::activated);
    QTest::keyClick(o.box, Qt::Key(klavesa), Qt::KeyboardModifiers(modifikatory));
    QCOMPARE(o.box->currentIndex(), 1);
    QCOMPARE(o.box->view()->isVisible(), false);
    QCOMPARE(vybrano.count(), 0);

    QTest::keyClick(o.box, Qt::Key_Home);
    QCOMPARE(o.box->lineEdit()->cursorPosition(), 0);
    QTest::keyClick(o.box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(o.box->lineEdit()->selectedText(), QStringLiteral("Střední"));
    QApplication::clipboard()->clear();
    QTest::keySequence(o.box, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Střední"));
    QCOMPARE(o.box->currentText(), QStringLiteral("Střední"));
}

void TestPole::zamceneVyberovePoleNeposouva_data()
{
    QTest::addColumn<int>("klavesa");
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Page Up") << int(Qt::Key_PageUp);
    QTest::newRow("Page Down") << int(Qt::Key_PageDown);
}

// The keys that pick stop at a locked box: they do not reach the windows behind it, where
// the main area would scroll by them.
void TestPole::zamceneVyberovePoleNeposouva()
{
    QFETCH(int, klavesa);
    Prostredi e(Prostredi::Databaze::Zadna);
    e.mdi.resize(300, 200); // a window larger than the area: the area scrolls
    okna::registruj(QStringLiteral("frmVelke"), [] { return new VelkeOkno; });
    auto* okno = static_cast<VelkeOkno*>(okna::zobraz(QStringLiteral("frmVelke")));
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    okno->box->setFocus();
    CEKEJ_VERIFY(okno->box->hasFocus(), trpelivost::klid());
    QList<QScrollBar*> posuvniky{e.mdi.horizontalScrollBar(), e.mdi.verticalScrollBar()};
    for (QScrollBar* posuvnik : posuvniky) {
        QVERIFY(posuvnik->maximum() > 0);
        posuvnik->setValue(posuvnik->maximum() / 2); // a key may scroll either way from here
    }
    const QList<int> poloha{posuvniky[0]->value(), posuvniky[1]->value()};

    QTest::keyClick(okno->box, Qt::Key(klavesa));
    QCOMPARE((QList<int>{posuvniky[0]->value(), posuvniky[1]->value()}), poloha);
    QCOMPARE(okno->box->currentIndex(), 1);
}

void TestPole::odchodNeniVyber_data()
{
    QTest::addColumn<bool>("jenZeSeznamu");
    QTest::addColumn<QString>("odchod");
    for (bool jen : {true, false}) {
        for (const char* odchod : {"Tab", "Shift+Tab", "click elsewhere", "Enter"})
            QTest::addRow("%s, %s", jen ? "pick-only box" : "box that keeps typing", odchod) << jen
                                                                                            << QString::fromLatin1(odchod);
    }
}

// A box that shows an entry's text, as a window shows a stored value, with no entry picked:
// leaving it, or Enter, is no pick. It reports none, and no entry becomes current.
void TestPole::odchodNeniVyber()
{
    QFETCH(bool, jenZeSeznamu);
    QFETCH(QString, odchod);
    Okno o(false, jenZeSeznamu);
    o.box->setCurrentIndex(-1);
    o.box->setEditText(QStringLiteral("Střední"));
    QSignalSpy vybrano(o.box, &QComboBox::activated);
    o.box->setFocus();
    CEKEJ_VERIFY(o.box->hasFocus(), trpelivost::klid());
    if (odchod == QLatin1String("Tab")) {
        QTest::keyClick(o.box, Qt::Key_Tab);
    } else if (odchod == QLatin1String("Shift+Tab")) {
        QTest::keyClick(o.box, Qt::Key_Backtab);
    } else if (odchod == QLatin1String("click elsewhere")) {
        QTest::mouseClick(o.dalsi, Qt::LeftButton);
    } else {
        QTest::keyClick(o.box, Qt::Key_Return);
    }
    if (odchod != QLatin1String("Enter"))
        CEKEJ_VERIFY(!o.box->hasFocus(), trpelivost::klid());
    QCOMPARE(vybrano.count(), 0);
    QCOMPARE(o.box->currentIndex(), -1);
    QCOMPARE(o.box->currentText(), QStringLiteral("Střední"));
}

void TestPole::bezPolozky_data()
{
    QTest::addColumn<QStringList>("polozky");
    QTest::addColumn<bool>("jenZeSeznamu");
    QTest::addColumn<QString>("napsano"); // typed into the box; else the window puts in `text`
    QTest::addColumn<bool>("naZacatku");  // typed at the start of the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kurzor");
    const QStringList tri = {QStringLiteral("Nízká"), QStringLiteral("Střední"), QStringLiteral("Vysoká")};
    QTest::newRow("filled, then emptied") << tri << true << QString() << false << QString() << 0;
    QTest::newRow("one entry, emptied") << QStringList{QStringLiteral("Jediná")} << true << QString() << false
                                        << QString() << 0;
    QTest::newRow("a stored text the list lacks") << tri << true << QString() << false << QStringLiteral("Stará") << 5;
    QTest::newRow("typed into a box that keeps typing") << tri << false << QStringLiteral("x") << false
                                                        << QStringLiteral("Nízkáx") << 6;
    QTest::newRow("typed at the start of a box that keeps typing")
        << tri << false << QStringLiteral("x") << true << QStringLiteral("xNízká") << 1;
}

// A box that shows no entry has no current entry, however it came to show none, so Down picks
// the first entry; nobody is told of a change the box made for it.
void TestPole::bezPolozky()
{
    QFETCH(QStringList, polozky);
    QFETCH(bool, jenZeSeznamu);
    QFETCH(QString, napsano);
    QFETCH(bool, naZacatku);
    QFETCH(QString, text);
    QFETCH(int, kurzor);
    Okno o(false, jenZeSeznamu);
    o.box->clear();
    o.box->addItems(polozky); // the first entry becomes current
    QCOMPARE(o.box->currentIndex(), 0);
    QSignalSpy zmeny(o.box, &QComboBox::editTextChanged);
    if (napsano.isEmpty()) {
        o.box->setEditText(text);
    } else {
        if (naZacatku)
            o.box->lineEdit()->setCursorPosition(0);
        klavesnice::napis(o.box, napsano);
    }
    QCOMPARE(o.box->currentIndex(), -1);
    QCOMPARE(o.box->currentText(), text);
    QCOMPARE(o.box->lineEdit()->cursorPosition(), kurzor);
    QCOMPARE(zmeny.count(), 1);
    QCOMPARE(zmeny.first().first().toString(), text);
    QSignalSpy vybrano(o.box, &QComboBox::activated);
    QTest::keyClick(o.box, Qt::Key_Down);
    QCOMPARE(o.box->currentText(), polozky.first());
    QCOMPARE(vybrano.count(), 1);
    QCOMPARE(vybrano.first().first().toInt(), 0);
}

void TestPole::seznamBezVyberu_data()
{
    QTest::addColumn<int>("polozek");
    QTest::addColumn<int>("vybrano"); // the row selected before the key; -1 for none
    QTest::addColumn<int>("rezim");   // QAbstractItemView::SelectionMode
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<int>("potom"); // the row selected after it
    const int jeden = QAbstractItemView::SingleSelection, rozsireny = QAbstractItemView::ExtendedSelection;
    QTest::newRow("one entry, Down") << 1 << -1 << jeden << int(Qt::Key_Down) << 0;
    QTest::newRow("one entry, Up") << 1 << -1 << jeden << int(Qt::Key_Up) << 0;
    QTest::newRow("three entries, Down") << 3 << -1 << jeden << int(Qt::Key_Down) << 0;
    QTest::newRow("three entries, extended selection, Down") << 3 << -1 << rozsireny << int(Qt::Key_Down) << 0;
    QTest::newRow("the second selected, Down") << 3 << 1 << jeden << int(Qt::Key_Down) << 2;
    QTest::newRow("the second selected, Up") << 3 << 1 << rozsireny << int(Qt::Key_Up) << 0;
}

// A list with nothing selected has no current entry: an arrow key selects its first entry.
void TestPole::seznamBezVyberu()
{
    QFETCH(int, polozek);
    QFETCH(int, vybrano);
    QFETCH(int, rezim);
    QFETCH(int, klavesa);
    QFETCH(int, potom);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* pred = new QLineEdit(&w);
    auto* seznam = new QListWidget(&w);
    l->addWidget(pred);
    l->addWidget(seznam);
    seznam->setSelectionMode(QAbstractItemView::SelectionMode(rezim));
    for (int i = 0; i < polozek; ++i)
        seznam->addItem(QStringLiteral("Položka %1").arg(i + 1));
    if (vybrano >= 0)
        seznam->setCurrentRow(vybrano);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, TRPELIVOST_MS));
    pred->setFocus();
    QTest::keyClick(pred, Qt::Key_Tab); // the list makes an entry current as it gets the focus
    CEKEJ_VERIFY(seznam->hasFocus(), trpelivost::klid());
    QTest::keyClick(seznam, Qt::Key(klavesa));
    QList<int> radky;
    for (const QModelIndex& i : seznam->selectionModel()->selectedIndexes())
        radky << i.row();
    QCOMPARE(radky, QList<int>{potom});
    QCOMPARE(seznam->currentRow(), potom);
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
    QSignalSpy upravy(o.box, &QComboBox::editTextChanged);
    QSignalSpy texty(o.box, &QComboBox::currentTextChanged);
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
    // The last text the box reports is the one it shows, not the one typed before it emptied.
    for (const QSignalSpy* spion : {&upravy, &texty}) {
        QCOMPARE(spion->isEmpty(), zamceno);
        if (!zamceno)
            QCOMPARE(spion->last().first().toString(), QString());
    }
    if (!zamceno) {
        QTest::keyClick(o.box, Qt::Key_Down);
        QCOMPARE(o.box->currentText(), QStringLiteral("Nízká"));
    }
}

// While the window says the rule does not hold (it fills its boxes), nothing typed or deleted
// empties the box; once it holds again, the same keys empty it.
void TestPole::vyberovePoleMimoPravidlo()
{
    bool plati = false;
    QWidget w;
    auto* box = new VyberovePole(&w, [&plati] { return plati; });
    box->addItems({QStringLiteral("Nízká"), QStringLiteral("Střední")});
    box->setCurrentIndex(0);
    klavesnice::napis(box, QStringLiteral("x"));
    QCOMPARE(box->currentText(), QStringLiteral("Nízkáx"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->currentText(), QStringLiteral("Nízká"));
    plati = true;
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(box->currentIndex(), -1);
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
