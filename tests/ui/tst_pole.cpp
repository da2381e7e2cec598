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
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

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

namespace {

// The rows a list or grid has selected, in order.
QList<int> vybraneRadky(const QAbstractItemView* v)
{
    QList<int> radky;
    for (const QModelIndex& i : v->selectionModel()->selectedIndexes()) {
        if (!radky.contains(i.row()))
            radky << i.row();
    }
    std::sort(radky.begin(), radky.end());
    return radky;
}

// A window with a text box and after it a list of `polozek` entries, or a grid of as many rows
// whose first column is hidden (as the lists' key column is), in a selection mode.
struct SeznamVOkne {
    QWidget w;
    QLineEdit* pred;
    QAbstractItemView* v;
    SeznamVOkne(bool mrizka, int polozek, QAbstractItemView::SelectionMode rezim)
    {
        auto* l = new QVBoxLayout(&w);
        pred = new QLineEdit(&w);
        l->addWidget(pred);
        if (mrizka) {
            auto* t = new QTableWidget(polozek, 4, &w);
            for (int r = 0; r < polozek; ++r) {
                for (int c = 0; c < 4; ++c)
                    t->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1/%2").arg(r + 1).arg(c)));
            }
            t->setColumnHidden(0, true);
            v = t;
        } else {
            auto* s = new QListWidget(&w);
            for (int i = 0; i < polozek; ++i)
                s->addItem(QStringLiteral("Položka %1").arg(i + 1));
            v = s;
        }
        l->addWidget(v);
        v->setSelectionMode(rezim);
        w.resize(300, 300); // a page holds some ten of forty entries
    }
    bool ukaz()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w, TRPELIVOST_MS);
    }
    // Tab from the text box into the view, with nothing current or selected in it when `zNiceho`.
    void tabem(bool zNiceho = false)
    {
        pred->setFocus();
        if (zNiceho)
            v->selectionModel()->clear();
        QTest::keyClick(pred, Qt::Key_Tab);
    }
    // The row the key puts the cursor on from the first entry, the first entry current.
    int odPrvni(Qt::Key klavesa, Qt::KeyboardModifiers modifikatory)
    {
        v->selectionModel()->clear();
        const int prvniSloupec = qobject_cast<QTableView*>(v) ? 1 : 0;
        v->selectionModel()->setCurrentIndex(v->model()->index(0, prvniSloupec), QItemSelectionModel::NoUpdate);
        QTest::keyClick(v, klavesa, modifikatory);
        return v->currentIndex().row();
    }
};

// Counts the key presses that reach a widget.
struct KlavesyMimo : QObject {
    int pocet = 0;
    explicit KlavesyMimo(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && !(static_cast<QKeyEvent*>(e)->key() >= Qt::Key_Shift
                                                && static_cast<QKeyEvent*>(e)->key() <= Qt::Key_Alt))
            ++pocet;
        return false;
    }
};

// Where a case puts the cursor before its keys.
enum class Start {
    Fokus,          // Tab into the view with no current entry
    Aktualni,        // the fifth entry current, none selected, then Tab into the view
    AktualniPoFokusu, // Tab into the view, then the window makes the fifth entry current
    PrazdnyVeFokusu, // the view has the focus and no current entry (refilled, say)
    PrvniPoNavratu,  // the first entry current, none selected, Tab into the view, out and back
    PrvniVypnuta     // the first entry disabled, then Tab into the view with no current entry
};

constexpr int STRANA = -2; // a page on from the first entry, short of the last
constexpr int POSLEDNI = -3;

} // namespace

void TestPole::seznamBezVyberu_data()
{
    QTest::addColumn<bool>("mrizka");
    QTest::addColumn<int>("polozek");
    QTest::addColumn<int>("rezim"); // QAbstractItemView::SelectionMode
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("klavesy");
    QTest::addColumn<int>("modifikatory");
    QTest::addColumn<int>("radek");   // the current row after the keys; STRANA, POSLEDNI
    QTest::addColumn<int>("sloupec"); // the current column of a grid; -1: the last

    const struct {
        const char* nazev;
        int rezim;
        bool vybira; // a click selects (a click toggles, or selects nothing: false)
    } rezimy[] = {
        {"single selection", QAbstractItemView::SingleSelection, true},
        {"extended selection", QAbstractItemView::ExtendedSelection, true},
        {"multiple selection", QAbstractItemView::MultiSelection, false},
        {"no selection", QAbstractItemView::NoSelection, false},
    };
    const struct {
        const char* nazev;
        int klavesa;
    } klavesy[] = {{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},           {"Home", Qt::Key_Home},
                   {"End", Qt::Key_End},   {"Page Down", Qt::Key_PageDown}, {"Page Up", Qt::Key_PageUp}};
    const int fokus = int(Start::Fokus), aktualni = int(Start::Aktualni), prazdny = int(Start::PrazdnyVeFokusu);
    const int poFokusu = int(Start::AktualniPoFokusu);
    const int bez = int(Qt::NoModifier);
    for (const auto& r : rezimy) {
        for (const auto& k : klavesy) {
            // With no current entry the first key puts the cursor where it goes. The focus
            // marks the first entry of a list whose clicks toggle or select nothing, and Down
            // moves on from there.
            int cil = 0;
            if (k.klavesa == Qt::Key_End)
                cil = POSLEDNI;
            else if (k.klavesa == Qt::Key_PageDown)
                cil = STRANA;
            else if (k.klavesa == Qt::Key_Down && !r.vybira)
                cil = 1;
            QTest::addRow("%s, %s after the focus", r.nazev, k.nazev)
                << false << 40 << r.rezim << fokus << QList<int>{k.klavesa} << bez << cil << 0;
            QTest::addRow("%s, one entry, %s after the focus", r.nazev, k.nazev)
                << false << 1 << r.rezim << fokus << QList<int>{k.klavesa} << bez << 0 << 0;
            // No focus to mark one: the first key puts it where it goes in every mode.
            const int bezFokusu = k.klavesa == Qt::Key_End ? POSLEDNI : k.klavesa == Qt::Key_PageDown ? STRANA : 0;
            QTest::addRow("%s, %s in a focused list with none current", r.nazev, k.nazev)
                << false << 40 << r.rezim << prazdny << QList<int>{k.klavesa} << bez << bezFokusu << 0;
            // Where the key stays on the first entry, it selects there only as a click would.
            QTest::addRow("%s, one entry, %s in a focused list with none current", r.nazev, k.nazev)
                << false << 1 << r.rezim << prazdny << QList<int>{k.klavesa} << bez << 0 << 0;
        }
        QTest::addRow("%s, grid, one row, Page Down in a focused grid with none current", r.nazev)
            << true << 1 << r.rezim << prazdny << QList<int>{Qt::Key_PageDown} << bez << 0 << 1;
        // The first entry current is where the keys move from, also once the focus has been
        // elsewhere meanwhile; a disabled first entry is none, the second stands for it.
        QTest::addRow("%s, Down from the first entry, the focus out and back", r.nazev)
            << false << 40 << r.rezim << int(Start::PrvniPoNavratu) << QList<int>{Qt::Key_Down} << bez << 1 << 0;
        QTest::addRow("%s, first entry disabled, Down after the focus", r.nazev)
            << false << 40 << r.rezim << int(Start::PrvniVypnuta) << QList<int>{Qt::Key_Down} << bez
            << (r.vybira ? 1 : 2) << 0;
        // A key moves from the current entry, selected or not: no key clears it.
        QTest::addRow("%s, Down from the fifth entry", r.nazev)
            << false << 40 << r.rezim << aktualni << QList<int>{Qt::Key_Down} << bez << 5 << 0;
        QTest::addRow("%s, Down from the fifth entry made current after the focus", r.nazev)
            << false << 40 << r.rezim << poFokusu << QList<int>{Qt::Key_Down} << bez << 5 << 0;
        QTest::addRow("%s, Up from the fifth entry", r.nazev)
            << false << 40 << r.rezim << aktualni << QList<int>{Qt::Key_Up} << bez << 3 << 0;
        QTest::addRow("%s, Down three times after the focus", r.nazev)
            << false << 40 << r.rezim << fokus << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << bez
            << (r.vybira ? 2 : 3) << 0;
        QTest::addRow("%s, End then Up after the focus", r.nazev)
            << false << 40 << r.rezim << fokus << QList<int>{Qt::Key_End, Qt::Key_Up} << bez << 38 << 0;
        // A grid: Home and End go along the row, Ctrl with them to the first and the last row.
        QTest::addRow("%s, grid, Down after the focus", r.nazev)
            << true << 40 << r.rezim << fokus << QList<int>{Qt::Key_Down} << bez << (r.vybira ? 0 : 1) << 1;
        QTest::addRow("%s, grid, End in a focused grid with none current", r.nazev)
            << true << 40 << r.rezim << prazdny << QList<int>{Qt::Key_End} << bez << 0 << -1;
        QTest::addRow("%s, grid, Ctrl+End in a focused grid with none current", r.nazev)
            << true << 40 << r.rezim << prazdny << QList<int>{Qt::Key_End} << int(Qt::ControlModifier) << POSLEDNI
            << -1;
        QTest::addRow("%s, grid, Page Down in a focused grid with none current", r.nazev)
            << true << 40 << r.rezim << prazdny << QList<int>{Qt::Key_PageDown} << bez << STRANA << 1;
        QTest::addRow("%s, grid, one row, Ctrl+End in a focused grid with none current", r.nazev)
            << true << 1 << r.rezim << prazdny << QList<int>{Qt::Key_End} << int(Qt::ControlModifier) << 0 << -1;
    }
}

// The moving keys of a list or grid, in every selection mode: where they put the cursor, and
// that there a list whose clicks select selects and any other only moves.
void TestPole::seznamBezVyberu()
{
    QFETCH(bool, mrizka);
    QFETCH(int, polozek);
    QFETCH(int, rezim);
    QFETCH(int, start);
    QFETCH(QList<int>, klavesy);
    QFETCH(int, modifikatory);
    QFETCH(int, radek);
    QFETCH(int, sloupec);
    const auto mod = QAbstractItemView::SelectionMode(rezim);
    SeznamVOkne o(mrizka, polozek, mod);
    QAbstractItemView* v = o.v;
    QVERIFY(o.ukaz());
    const int posledniSloupec = v->model()->columnCount() - 1;
    if (Start(start) == Start::Aktualni)
        v->selectionModel()->setCurrentIndex(v->model()->index(4, 0), QItemSelectionModel::NoUpdate);
    if (Start(start) == Start::PrvniPoNavratu)
        v->selectionModel()->setCurrentIndex(v->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    if (Start(start) == Start::PrvniVypnuta) {
        auto* s = static_cast<QListWidget*>(v);
        s->item(0)->setFlags(s->item(0)->flags() & ~Qt::ItemIsEnabled);
    }
    o.tabem();
    CEKEJ_VERIFY(v->hasFocus(), trpelivost::klid());
    if (Start(start) == Start::PrvniPoNavratu) {
        QTest::keyClick(v, Qt::Key_Backtab);
        CEKEJ_VERIFY(o.pred->hasFocus(), trpelivost::klid());
        QTest::keyClick(o.pred, Qt::Key_Tab);
        CEKEJ_VERIFY(v->hasFocus(), trpelivost::klid());
        QCOMPARE(v->currentIndex().row(), 0);
    }
    if (Start(start) == Start::PrazdnyVeFokusu) {
        v->selectionModel()->clear();
        QVERIFY(!v->currentIndex().isValid());
    }
    if (Start(start) == Start::AktualniPoFokusu)
        v->selectionModel()->setCurrentIndex(v->model()->index(4, 0), QItemSelectionModel::NoUpdate);
    // The view reports one move of the cursor at most, to where it ends, and a key that moved
    // it reaches no further than the view.
    KlavesyMimo mimo(&o.w);
    QSignalSpy zmeny(v->selectionModel(), &QItemSelectionModel::currentChanged);
    for (int k : klavesy)
        QTest::keyClick(v, Qt::Key(k), Qt::KeyboardModifiers(modifikatory));
    if (klavesy.size() == 1) {
        QVERIFY2(zmeny.size() <= 1, qPrintable(QString::number(zmeny.size())));
        if (!zmeny.isEmpty()) {
            QCOMPARE(zmeny.last().first().value<QModelIndex>(), v->currentIndex());
            QCOMPARE(mimo.pocet, 0);
        }
    }
    const QModelIndex kde = v->currentIndex();
    QVERIFY2(kde.isValid(), "no entry is current");
    const QList<int> vybrane = vybraneRadky(v);
    if (radek == POSLEDNI)
        radek = polozek - 1;
    if (radek == STRANA) {
        // A page on from the first entry, short of the last: forty entries are four pages.
        QVERIFY2(kde.row() > 0 && kde.row() < polozek - 1, qPrintable(QString::number(kde.row())));
        radek = o.odPrvni(Qt::Key_PageDown, Qt::KeyboardModifiers(modifikatory));
    }
    QCOMPARE(kde.row(), radek);
    if (mrizka)
        QCOMPARE(kde.column(), sloupec < 0 ? posledniSloupec : sloupec);
    // Ctrl with a moving key in a list of extended selection moves without selecting, as a
    // click with Ctrl selects nothing new there either.
    const bool vybira = mod == QAbstractItemView::SingleSelection
        || (mod == QAbstractItemView::ExtendedSelection && !(modifikatory & Qt::ControlModifier));
    QCOMPARE(vybrane, vybira ? QList<int>{radek} : QList<int>{});
}

// A choice box's drop-down list keeps its own keys: opened with no entry current, Down and End
// go where the drop-down takes them, and Enter picks that entry.
void TestPole::rozbalenySeznam_data()
{
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<QString>("vybrano");
    QTest::newRow("Down") << int(Qt::Key_Down) << QStringLiteral("Střední");
    QTest::newRow("End") << int(Qt::Key_End) << QStringLiteral("Vysoká");
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << QStringLiteral("Vysoká");
}

void TestPole::rozbalenySeznam()
{
    QFETCH(int, klavesa);
    QFETCH(QString, vybrano);
    Okno o(false);
    o.box->setCurrentIndex(-1);
    o.box->setFocus();
    o.box->showPopup();
    QAbstractItemView* seznam = o.box->view();
    CEKEJ_VERIFY(seznam->isVisible() && seznam->hasFocus(), trpelivost::klid());
    QTest::keyClick(seznam, Qt::Key(klavesa));
    QTest::keyClick(seznam, Qt::Key_Return);
    CEKEJ_VERIFY(!seznam->isVisible(), trpelivost::klid());
    QCOMPARE(o.box->currentText(), vybrano);
}

// A grid that selects whole rows: a key that stays on the first row with none current selects
// that row whole, as a click does.
void TestPole::mrizkaRadku()
{
    for (auto rezim : {QAbstractItemView::SingleSelection, QAbstractItemView::MultiSelection}) {
        SeznamVOkne o(true, 1, rezim);
        o.v->setSelectionBehavior(QAbstractItemView::SelectRows);
        QVERIFY(o.ukaz());
        o.tabem();
        CEKEJ_VERIFY(o.v->hasFocus(), trpelivost::klid());
        o.v->selectionModel()->clear();
        QTest::keyClick(o.v, Qt::Key_PageDown);
        QCOMPARE(o.v->currentIndex(), o.v->model()->index(0, 1));
        QCOMPARE(o.v->selectionModel()->isRowSelected(0, {}), rezim == QAbstractItemView::SingleSelection);
        QCOMPARE(o.v->selectionModel()->hasSelection(), rezim == QAbstractItemView::SingleSelection);
    }
}

void TestPole::mezernikPrepina()
{
    // A list whose clicks toggle: the arrows only move, Space toggles the entry they are on,
    // also the one the focus marked; a list that selects nothing selects nothing.
    for (auto rezim : {QAbstractItemView::MultiSelection, QAbstractItemView::NoSelection}) {
        SeznamVOkne o(false, 10, rezim);
        QVERIFY(o.ukaz());
        o.tabem();
        CEKEJ_VERIFY(o.v->hasFocus(), trpelivost::klid());
        QTest::keyClick(o.v, Qt::Key_Space);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(o.v, Qt::Key_Down);
        QTest::keyClick(o.v, Qt::Key_Space);
        QTest::keyClick(o.v, Qt::Key_End);
        QCOMPARE(o.v->currentIndex().row(), 9);
        QCOMPARE(vybraneRadky(o.v), rezim == QAbstractItemView::MultiSelection ? (QList<int>{0, 3}) : QList<int>{});
    }
}

void TestPole::zaskrtnutiMezernikem()
{
    // A list of check boxes whose clicks select: Space ticks the entry the focus marked, which
    // makes it current, and Down moves on to the next; Shift held before a key changes nothing.
    SeznamVOkne o(false, 10, QAbstractItemView::SingleSelection);
    auto* l = static_cast<QListWidget*>(o.v);
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(Qt::Unchecked);
    QVERIFY(o.ukaz());
    o.tabem();
    CEKEJ_VERIFY(o.v->hasFocus(), trpelivost::klid());
    QTest::keyClick(o.v, Qt::Key_Space);
    QTest::keyClick(o.v, Qt::Key_Down);
    QTest::keyClick(o.v, Qt::Key_Space);
    QList<int> zaskrtnute;
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->checkState() == Qt::Checked)
            zaskrtnute << i;
    }
    QCOMPARE(zaskrtnute, (QList<int>{0, 1}));
    QCOMPARE(l->currentRow(), 1);
    QCOMPARE(vybraneRadky(o.v), QList<int>{1});

    // Without Space first, Down selects the entry the focus marked, also with Shift pressed
    // and released before it.
    o.tabem(true);
    CEKEJ_VERIFY(o.v->hasFocus(), trpelivost::klid());
    QCOMPARE(l->currentRow(), 0);
    QTest::keyPress(o.v, Qt::Key_Shift);
    QTest::keyRelease(o.v, Qt::Key_Shift);
    QTest::keyClick(o.v, Qt::Key_Down);
    QCOMPARE(l->currentRow(), 0);
    QCOMPARE(vybraneRadky(o.v), QList<int>{0});

    // A click on the entry the focus marked selects it: Down goes on to the second.
    o.tabem(true);
    CEKEJ_VERIFY(o.v->hasFocus(), trpelivost::klid());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center() + QPoint(20, 0));
    QTest::keyClick(o.v, Qt::Key_Down);
    QCOMPARE(l->currentRow(), 1);
    QCOMPARE(vybraneRadky(o.v), QList<int>{1});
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
    QTest::addColumn<QString>("text"); // as the box hands it back: a line break as CR LF
    QTest::addColumn<QString>("poZ");  // after a "z" typed at the end; "": unchanged
    QTest::newRow("set within") << "" << "abcde" << true << "abcde" << "";
    QTest::newRow("set over") << "" << "abcdefgh" << true << "abcde" << "";
    QTest::newRow("typed up to the limit") << "abc" << "de" << false << "abcde" << "";
    QTest::newRow("typed over") << "abcd" << "efg" << false << "abcde" << "";
    QTest::newRow("typed within") << "a" << "bc" << false << "abc" << "abcz";
    // A text the program sets is measured as it is given: a stored one is shown whole,
    // also where its line breaks as CR LF would not fit; typing then cuts it to the limit.
    QTest::newRow("set with LF") << "ab" << "c\nde" << true << "c\r\nde" << "";
    QTest::newRow("set with LF beyond the stored limit") << "" << "ab\ncd" << true << "ab\r\ncd" << "ab\r\nc";
    QTest::newRow("set with CR LF") << "ab" << "c\r\nd" << true << "c\r\nd" << "c\r\ndz";
    QTest::newRow("set over with CR LF") << "" << "abc\r\nde" << true << "abc\r\n" << "";
    // Typed, a line break takes two characters, as it is stored.
    QTest::newRow("typed line break") << "ab" << "c\nd" << false << "abc\r\n" << "";
    QTest::newRow("typed line break over") << "abcd" << "\n" << false << "abcd" << "abcdz";
}

void TestPole::viceradkovePole()
{
    QFETCH(QString, predtim);
    QFETCH(QString, vlozeno);
    QFETCH(bool, nastavit);
    QFETCH(QString, text);
    QFETCH(QString, poZ);
    ViceradkovePole p(5);
    p.setText(predtim);
    if (nastavit) {
        p.setText(vlozeno);
    } else {
        p.moveCursor(QTextCursor::End);
        const QStringList radky = vlozeno.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < radky.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&p, Qt::Key_Return);
            QTest::keyClicks(&p, radky[i]);
        }
    }
    QCOMPARE(p.text(), text);
    // Typing at the end of a full box changes nothing.
    p.moveCursor(QTextCursor::End);
    QTest::keyClicks(&p, QStringLiteral("z"));
    QCOMPARE(p.text(), poZ.isEmpty() ? text : poZ);
}

// A read-only box shows whatever the program puts in, by either setter: a requirement text
// stored with LF alone fills its column and would not fit as CR LF.
void TestPole::viceradkovePoleJenProCteni()
{
    ViceradkovePole p(5);
    p.setReadOnly(true);
    p.setPlainText(QStringLiteral("ab\ncd"));
    QCOMPARE(p.text(), QStringLiteral("ab\r\ncd"));
    p.setText(QStringLiteral("a\nbcd"));
    QCOMPARE(p.text(), QStringLiteral("a\r\nbcd"));
}
