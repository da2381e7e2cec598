#include "tst_detskeokno.h"

#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "ui/detskeokno.h"
#include "ui/okna.h"
#include "ui/preklad.h"
#include "ui/vstup.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// A child window that counts its activations.
class Okno : public DetskeOkno {
public:
    int aktivaci = 0;

protected:
    void aktivovano() override { ++aktivaci; }
};

void registruj(const QStringList& jmena)
{
    for (const QString& j : jmena)
        okna::registruj(j, [] { return new Okno; });
}

Okno* zobraz(const QString& jmeno)
{
    return static_cast<Okno*>(okna::zobraz(jmeno));
}

// A window with the boxes txtA, txtB and txtC, in this tab order unless `poradi` gives
// another one; `nastav` prepares it as its constructor would.
class Formular : public Okno {
public:
    explicit Formular(const std::function<void(Formular&)>& nastav = {})
    {
        new QLabel(QStringLiteral("Název :"), this);
        for (const char* n : {"txtA", "txtB", "txtC"}) {
            auto* t = new QLineEdit(this);
            t->setObjectName(QString::fromLatin1(n));
            t->move(10, 30 * int(m_pole.size()) + 10);
            m_pole.push_back(t);
        }
        if (nastav)
            nastav(*this);
    }
    QLineEdit* pole(int i) const { return m_pole[size_t(i)]; }
    std::function<void()> priAktivaci;

protected:
    void aktivovano() override
    {
        Okno::aktivovano();
        if (priAktivaci)
            priAktivaci();
    }

private:
    std::vector<QLineEdit*> m_pole;
};

// The host as the user has it: its window is the active one of the desktop.
bool aktivujHostitele(Prostredi& e)
{
    e.mdi.activateWindow();
    return QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS);
}

// What the user types (keys of plain ASCII) goes to the control that has the keyboard.
void napis(const QString& text)
{
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClicks(f, text);
}

void smaz()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Prompts that, while a message or a file dialog is up, do `meziTim`: what the window system or
// the user does meanwhile (another window takes the keyboard).
class PromptyMeziTim : public ScriptedPrompts {
public:
    std::function<void()> meziTim;

protected:
    Volba ukazZpravu(const Zprava& z) override
    {
        meziTim();
        return ScriptedPrompts::ukazZpravu(z);
    }
    QString ukazUlozeni(const SouborovyDialog& d) override
    {
        meziTim();
        return ScriptedPrompts::ukazUlozeni(d);
    }
    QString ukazOtevreni(const SouborovyDialog& d) override
    {
        meziTim();
        return ScriptedPrompts::ukazOtevreni(d);
    }
};

} // namespace

void TestDetskeOkno::zavreniZevnitrBereRamec_data()
{
    QTest::addColumn<int>("jak");
    QTest::newRow("close()") << 0;
    QTest::newRow("zavri()") << 1;
    QTest::newRow("the frame's close box") << 2;
}

void TestDetskeOkno::zavreniZevnitrBereRamec()
{
    QFETCH(int, jak);
    Prostredi e(Prostredi::Databaze::Zadna);
    registruj({QStringLiteral("frmA")});
    QPointer<Okno> a = zobraz(QStringLiteral("frmA"));
    QPointer<QMdiSubWindow> ramec = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    QVERIFY(ramec);
    if (jak == 0)
        a->close();
    else if (jak == 1)
        a->zavri();
    else
        ramec->close();
    smaz();
    QVERIFY(!a);
    QVERIFY(!ramec);
    QVERIFY(e.mdi.subWindowList().isEmpty());
    QVERIFY(!okna::instance(QStringLiteral("frmA")));
}

void TestDetskeOkno::opakovaneOtevreniNehromadiRamce()
{
    Prostredi e(Prostredi::Databaze::Zadna);
    registruj({QStringLiteral("frmA")});
    for (int i = 0; i < 5; ++i) {
        Okno* a = zobraz(QStringLiteral("frmA"));
        QCOMPARE(zobraz(QStringLiteral("frmA")), a); // one instance while it is open
        a->close();
        smaz();
    }
    QVERIFY(e.mdi.subWindowList().isEmpty());
}

void TestDetskeOkno::aktivacePriZobrazeniANavratu()
{
    Prostredi e(Prostredi::Databaze::Zadna);
    registruj({QStringLiteral("frmA"), QStringLiteral("frmB")});
    Okno* a = zobraz(QStringLiteral("frmA"));
    QCOMPARE(a->aktivaci, 1);
    Okno* b = zobraz(QStringLiteral("frmB"));
    QCOMPARE(b->aktivaci, 1);
    QCOMPARE(a->aktivaci, 1);
    e.mdi.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    QCOMPARE(a->aktivaci, 2);
    // Showing the window that is active already is no new activation.
    zobraz(QStringLiteral("frmA"));
    QCOMPARE(a->aktivaci, 2);
    b->close();
    smaz();
    QCOMPARE(a->aktivaci, 2); // it was active before the other one went
}

void TestDetskeOkno::poZavreniAktivniPredchozi()
{
    // Three lists open, the user works in the middle one and opens an editor from it: when
    // the editor goes, the middle list comes back and runs its activation, whatever the
    // order the windows were created in.
    Prostredi e(Prostredi::Databaze::Zadna);
    registruj({QStringLiteral("frmA"), QStringLiteral("frmB"), QStringLiteral("frmC"), QStringLiteral("frmEditor")});
    zobraz(QStringLiteral("frmA"));
    Okno* b = zobraz(QStringLiteral("frmB"));
    zobraz(QStringLiteral("frmC"));
    zobraz(QStringLiteral("frmB"));
    const int predtim = b->aktivaci;
    Okno* editor = zobraz(QStringLiteral("frmEditor"));
    QCOMPARE(e.mdi.activeSubWindow()->widget(), editor);
    editor->close();
    smaz();
    QCOMPARE(e.mdi.subWindowList().size(), 3);
    QCOMPARE(e.mdi.activeSubWindow()->widget(), b);
    QCOMPARE(b->aktivaci, predtim + 1);
}

void TestDetskeOkno::klavesniceVPrvnimPoli_data()
{
    QTest::addColumn<int>("uprava");
    QTest::addColumn<QString>("pole");
    QTest::newRow("first box of the tab order") << 0 << "txtA";
    QTest::newRow("tab order set by the window") << 1 << "txtB";
    QTest::newRow("first box disabled") << 2 << "txtB";
    QTest::newRow("first box hidden") << 3 << "txtB";
    QTest::newRow("the activation chooses a box") << 4 << "txtB";
    QTest::newRow("the constructor chooses a box") << 5 << "txtC";
}

void TestDetskeOkno::klavesniceVPrvnimPoli()
{
    QFETCH(int, uprava);
    QFETCH(QString, pole);
    Prostredi e(Prostredi::Databaze::Zadna);
    QVERIFY(aktivujHostitele(e));
    okna::registruj(QStringLiteral("frmA"), [uprava] {
        return new Formular([uprava](Formular& f) {
            switch (uprava) {
            case 1:
                QWidget::setTabOrder(f.pole(1), f.pole(0));
                break;
            case 2:
                f.pole(0)->setEnabled(false);
                break;
            case 3:
                f.pole(0)->hide();
                break;
            case 4:
                f.priAktivaci = [&f] { f.pole(1)->setFocus(); };
                break;
            case 5:
                f.pole(2)->setFocus();
                break;
            default:
                break;
            }
        });
    });
    okna::zobraz(QStringLiteral("frmA"));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), pole);
    napis(QStringLiteral("Svarec 2"));
    auto* w = okna::instance(QStringLiteral("frmA"));
    QCOMPARE(w->findChild<QLineEdit*>(pole)->text(), QStringLiteral("Svarec 2"));
}

void TestDetskeOkno::navratVraciPosledniPole()
{
    // The user tabs to the second box of one window, works in another and brings the first
    // one back by its command: the caret is where it was.
    Prostredi e(Prostredi::Databaze::Zadna);
    QVERIFY(aktivujHostitele(e));
    for (const char* n : {"frmA", "frmB"})
        okna::registruj(QString::fromLatin1(n), [] { return new Formular; });
    auto* a = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmA")));
    napis(QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), a->pole(1));
    auto* b = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmB")));
    QCOMPARE(QApplication::focusWidget(), b->pole(0));
    napis(QStringLiteral("y"));
    QCOMPARE(okna::zobraz(QStringLiteral("frmA")), a);
    QCOMPARE(QApplication::focusWidget(), a->pole(1));
    napis(QStringLiteral("z"));
    QCOMPARE(a->pole(1)->text(), QStringLiteral("z"));
    // Shown while it is in front already, it leaves the keyboard where it is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    okna::zobraz(QStringLiteral("frmA"));
    QCOMPARE(QApplication::focusWidget(), a->pole(2));
    QCOMPARE(b->pole(0)->text(), QStringLiteral("y"));
}

void TestDetskeOkno::navratPoTabulatoru_data()
{
    // How the user reached a control of frmA, and how frmA comes back to the front after
    // frmB was there: the control it had is the one it gets back.
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("navrat");
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("zpet"); // the control back, where the one it had is hidden meanwhile
    const QList<std::pair<const char*, const char*>> cesty = {
        {"Tab", "txtB"},                            // no wrap
        {"Tab Tab Tab Tab", "txtB"},                // once round, past the last box
        {"Backtab", "txtC"},                        // from the first box back to the last
        {"Backtab Backtab", "txtB"},                // past the first box, then on
        {"Tab Tab Backtab", "txtB"},                // back inside the window
        {"Backtab Backtab Backtab Backtab", "txtC"},// once round backwards
        {"click:txtC", "txtC"},
        {"Tab Tab Tab click:txtC", "txtC"},
        // frmA left for frmC, then brought back by a click on a box: the frame's own memory
        // still holds the box it had when it was left the first time.
        {"Tab away click:txtC", "txtC"},
    };
    for (const char* navrat : {"close", "Ctrl+Tab", "zobraz", "area", "message"}) {
        for (const auto& [cesta, pole] : cesty)
            QTest::addRow("%s, back by %s", cesta, navrat) << QString::fromLatin1(cesta)
                                                           << QString::fromLatin1(navrat) << QString::fromLatin1(pole)
                                                           << QString::fromLatin1(pole);
        // The control it had was hidden while frmB was in front: the first of its tab order.
        QTest::addRow("Tab Tab Tab Tab, txtB hidden, back by %s", navrat)
            << QStringLiteral("Tab Tab Tab Tab") << QString::fromLatin1(navrat) << QStringLiteral("txtB")
            << QStringLiteral("txtA");
        QTest::addRow("Backtab Backtab Backtab Backtab, txtC hidden, back by %s", navrat)
            << QStringLiteral("Backtab Backtab Backtab Backtab") << QString::fromLatin1(navrat)
            << QStringLiteral("txtC") << QStringLiteral("txtA");
    }
}

// The control a window had when it left the front is the one it gets back, however the user
// reached it: by Tab past its last control, by Shift+Tab, or by a click.
void TestDetskeOkno::navratPoTabulatoru()
{
    QFETCH(QString, cesta);
    QFETCH(QString, navrat);
    QFETCH(QString, pole);
    QFETCH(QString, zpet);
    Prostredi e(Prostredi::Databaze::Zadna);
    QVERIFY(aktivujHostitele(e));
    for (const char* n : {"frmA", "frmB", "frmC"})
        okna::registruj(QString::fromLatin1(n), [] { return new Formular; });
    auto* c = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmC")));
    auto* a = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmA")));
    QCOMPARE(QApplication::focusWidget(), a->pole(0));
    for (const QString& krok : cesta.split(QLatin1Char(' '))) {
        if (krok.startsWith(QLatin1String("click:"))) {
            QTest::mouseClick(a->findChild<QLineEdit*>(krok.mid(6)), Qt::LeftButton);
        } else if (krok == QLatin1String("away")) {
            QCOMPARE(okna::zobraz(QStringLiteral("frmC")), c);
            QCOMPARE(QApplication::focusWidget(), c->pole(0));
        } else {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            QTest::keyClick(f, krok == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Backtab,
                            krok == QLatin1String("Tab") ? Qt::NoModifier : Qt::ShiftModifier);
        }
    }
    QWidget* mel = QApplication::focusWidget();
    QVERIFY(mel);
    QCOMPARE(mel->objectName(), pole);
    auto* b = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmB")));
    QCOMPARE(QApplication::focusWidget(), b->pole(0));
    QTest::keyClick(b->pole(0), Qt::Key_Tab);
    if (zpet != pole)
        mel->hide();
    if (navrat == QLatin1String("close")) {
        b->close();
        smaz();
    } else if (navrat == QLatin1String("Ctrl+Tab")) {
        // The area's switcher goes by history: one step back is frmA.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    } else if (navrat == QLatin1String("zobraz")) {
        okna::zobraz(QStringLiteral("frmA"));
    } else if (navrat == QLatin1String("area")) {
        e.mdi.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    } else {
        // A message while frmB is in front, then frmB closed.
        ScriptedPrompts p;
        prompts().zprava(QStringLiteral("Zpráva"));
        QCOMPARE(p.texty(), QStringList{"Zpráva"});
        QCOMPARE(e.mdi.activeSubWindow()->widget(), b);
        b->close();
        smaz();
    }
    QVERIFY(e.mdi.activeSubWindow());
    QCOMPARE(e.mdi.activeSubWindow()->widget(), a);
    QWidget* ma = QApplication::focusWidget();
    QVERIFY(ma);
    QCOMPARE(ma->objectName(), zpet);
    if (zpet == pole)
        QCOMPARE(ma, mel);
}

void TestDetskeOkno::navratPoPrikazu_data()
{
    // What happens while a command of frmA runs, frmA having the keyboard in txtB, and which
    // window and control have it when the command is done.
    QTest::addColumn<QString>("meziTim");
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("pole");
    QTest::newRow("another window made active") << "B" << "frmA" << "txtB";
    QTest::newRow("another window's control given the keyboard") << "B:txtC" << "frmA" << "txtB";
    QTest::newRow("the keyboard taken away") << "clear" << "frmA" << "txtB";
    QTest::newRow("the control disabled, then another window in front, then the control enabled")
        << "-txtB, B, +txtB" << "frmA" << "txtB";
    QTest::newRow("the window moved the keyboard to another of its controls") << "txtC" << "frmA" << "txtB";
    QTest::newRow("so, then the control hidden while another window was in front")
        << "txtC, B, hide txtB" << "frmA" << "txtC";
    QTest::newRow("so, then both controls gone while another window was in front")
        << "txtC, B, -txtB, hide txtC" << "frmA" << "txtA";
    QTest::newRow("the window closed") << "close" << "frmB" << "txtA";
}

// A command that shows windows or messages of its own (okna::Navrat) gives the keyboard back
// to the window it was started from.
void TestDetskeOkno::navratPoPrikazu()
{
    QFETCH(QString, meziTim);
    QFETCH(QString, okno);
    QFETCH(QString, pole);
    Prostredi e(Prostredi::Databaze::Zadna);
    QVERIFY(aktivujHostitele(e));
    for (const char* n : {"frmB", "frmA"})
        okna::registruj(QString::fromLatin1(n), [] { return new Formular; });
    QHash<QString, Formular*> vsechna;
    for (const char* n : {"frmB", "frmA"})
        vsechna.insert(QString::fromLatin1(n), static_cast<Formular*>(okna::zobraz(QString::fromLatin1(n))));
    Formular* a = vsechna.value(QStringLiteral("frmA"));
    Formular* b = vsechna.value(QStringLiteral("frmB"));
    auto prvek = [](Formular* f, const QString& jmeno) { return f->findChild<QLineEdit*>(jmeno); };
    prvek(a, QStringLiteral("txtB"))->setFocus();
    QCOMPARE(QApplication::focusWidget(), prvek(a, QStringLiteral("txtB")));
    {
        const okna::Navrat navrat;
        for (const QString& krok : meziTim.split(QStringLiteral(", "))) {
            if (krok == QLatin1String("B"))
                okna::zobraz(QStringLiteral("frmB"));
            else if (krok.startsWith(QLatin1String("B:")))
                prvek(b, krok.mid(2))->setFocus();
            else if (krok == QLatin1String("clear"))
                QApplication::focusWidget()->clearFocus();
            else if (krok == QLatin1String("close"))
                a->close();
            else if (krok.startsWith(QLatin1String("hide ")))
                prvek(a, krok.mid(5))->hide();
            else if (krok.startsWith(QLatin1Char('-')) || krok.startsWith(QLatin1Char('+')))
                prvek(a, krok.mid(1))->setEnabled(krok.startsWith(QLatin1Char('+')));
            else
                prvek(a, krok)->setFocus();
        }
        QVERIFY(QApplication::focusWidget() != prvek(a, QStringLiteral("txtB")));
    }
    smaz();
    Formular* f = vsechna.value(okno);
    QVERIFY(e.mdi.activeSubWindow());
    QCOMPARE(e.mdi.activeSubWindow()->widget(), f);
    QCOMPARE(QApplication::focusWidget(), prvek(f, pole));
}

void TestDetskeOkno::navratPoZprave_data()
{
    QTest::addColumn<int>("co");
    QTest::newRow("a message") << 0;
    QTest::newRow("the save dialog") << 1;
    QTest::newRow("the open dialog") << 2;
}

// Whatever the window system activates as a message or a file dialog closes, the window
// that asked is the active child window again with its control.
void TestDetskeOkno::navratPoZprave()
{
    QFETCH(int, co);
    Prostredi e(Prostredi::Databaze::Zadna);
    QVERIFY(aktivujHostitele(e));
    for (const char* n : {"frmB", "frmA"})
        okna::registruj(QString::fromLatin1(n), [] { return new Formular; });
    auto* b = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmB")));
    auto* a = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmA")));
    a->pole(2)->setFocus();

    PromptyMeziTim p;
    p.meziTim = [&] {
        b->pole(1)->setFocus();
        QCOMPARE(e.mdi.activeSubWindow()->widget(), b);
    };
    if (co == 0) {
        prompts().zprava(QStringLiteral("Zpráva"));
        QCOMPARE(p.texty(), QStringList{"Zpráva"});
    } else {
        p.soubory.push_back(QString());
        if (co == 1)
            prompts().ulozitSoubor({});
        else
            prompts().otevritSoubor({});
        QCOMPARE(p.souboroveDialogy.size(), 1);
    }
    QCOMPARE(e.mdi.activeSubWindow()->widget(), a);
    QCOMPARE(QApplication::focusWidget(), a->pole(2));
}

// Two messages in a row while the main window is not the active window (a window manager
// activates it again only some time after the first message has gone, and meanwhile the area
// has no active child window): each gives the keyboard back to the window that was current
// when it came, also where another child window was made active while it was up.
void TestDetskeOkno::navratPoZpravachVNeaktivnimOkne()
{
    Prostredi e(Prostredi::Databaze::Zadna);
    QVERIFY(aktivujHostitele(e));
    for (const char* n : {"frmB", "frmA"})
        okna::registruj(QString::fromLatin1(n), [] { return new Formular; });
    auto* b = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmB")));
    auto* a = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmA")));
    a->pole(2)->setFocus();
    QCOMPARE(QApplication::focusWidget(), a->pole(2));

    QWidget jine;
    jine.setObjectName(QStringLiteral("jine"));
    jine.show();
    jine.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&jine, TRPELIVOST_MS));
    // While no window of the program is active the area has no active child window, only its
    // current one, as under a window manager between the two messages.
    auto bezAktivniho = [&] {
        e.mdi.setActiveSubWindow(nullptr);
        QCOMPARE(e.mdi.activeSubWindow(), nullptr);
        QCOMPARE(e.mdi.currentSubWindow()->widget(), a);
    };
    bezAktivniho();

    PromptyMeziTim p;
    int n = 0;
    p.meziTim = [&] {
        ++n;
        e.mdi.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
        QCOMPARE(e.mdi.activeSubWindow()->widget(), b);
    };
    prompts().zprava(QStringLiteral("První"));
    bezAktivniho();
    prompts().zprava(QStringLiteral("Druhá"));
    QCOMPARE(n, 2);
    QCOMPARE(p.texty(), (QStringList{"První", "Druhá"}));
    QCOMPARE(e.mdi.currentSubWindow()->widget(), a);
    jine.close();
    QVERIFY(aktivujHostitele(e));
    QCOMPARE(e.mdi.activeSubWindow()->widget(), a);
    QCOMPARE(QApplication::focusWidget(), a->pole(2));
}

void TestDetskeOkno::ridiciZnaky_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("viceradkovy");
    QTest::addColumn<QString>("cisty");

    QTest::newRow("plain") << "Řezání, svářeč" << false << "Řezání, svářeč";
    QTest::newRow("NUL") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") << false << "abcd";
    QTest::newRow("NUL in a multi-line box") << QString(QChar(0)) + QStringLiteral("x") << true << "x";
    QTest::newRow("tab and line break, one line") << "a\tb\r\nc" << false << "abc";
    QTest::newRow("tab and line break, multi-line") << "a\tb\r\nc" << true << "a\tb\r\nc";
    QTest::newRow("bell and escape") << "a\ab\x1b" << true << "ab";
    QTest::newRow("DEL") << "a\x7f" << false << "a";
}

void TestDetskeOkno::ridiciZnaky()
{
    QFETCH(QString, text);
    QFETCH(bool, viceradkovy);
    QFETCH(QString, cisty);
    QCOMPARE(bezRidicichZnaku(text, viceradkovy), cisty);
}

void TestDetskeOkno::vlozeniDoPoleOkna()
{
    Prostredi e(Prostredi::Databaze::Zadna);
    okna::registruj(QStringLiteral("frmA"), [] {
        auto* w = new Okno;
        (new QLineEdit(w))->setObjectName(QStringLiteral("txtJeden"));
        auto* datum = new QLineEdit(w);
        datum->setObjectName(QStringLiteral("txtDatum"));
        datum->setInputMask(QStringLiteral("99.99.9999"));
        (new QPlainTextEdit(w))->setObjectName(QStringLiteral("txtVice"));
        return w;
    });
    Okno* w = zobraz(QStringLiteral("frmA"));
    auto* jeden = w->findChild<QLineEdit*>(QStringLiteral("txtJeden"));
    jeden->insert(QStringLiteral("ab") + QChar(0) + QStringLiteral("c\nd"));
    QCOMPARE(jeden->text(), QStringLiteral("abcd"));
    auto* vice = w->findChild<QPlainTextEdit*>(QStringLiteral("txtVice"));
    vice->insertPlainText(QStringLiteral("a") + QChar(0) + QStringLiteral("\tb\nc"));
    QCOMPARE(vice->toPlainText(), QStringLiteral("a\tb\nc"));
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtDatum")), QStringLiteral("01012024"));
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtDatum"))->text(), QStringLiteral("01.01.2024"));
}

void TestDetskeOkno::tabZViceradkovehoPole_data()
{
    QTest::addColumn<bool>("formatovany");
    QTest::newRow("plain text box") << false;
    QTest::newRow("rich text box") << true;
}

// Tab and Shift+Tab move the focus on from a multi-line box, as from a one-line box, and
// put nothing into its text.
void TestDetskeOkno::tabZViceradkovehoPole()
{
    QFETCH(bool, formatovany);
    Prostredi e(Prostredi::Databaze::Zadna);
    QVERIFY(aktivujHostitele(e));
    okna::registruj(QStringLiteral("frmA"), [formatovany] {
        return new Formular([formatovany](Formular& f) {
            QWidget* vice = formatovany ? static_cast<QWidget*>(new QTextEdit(&f)) : new QPlainTextEdit(&f);
            vice->setObjectName(QStringLiteral("txtVice"));
            QWidget::setTabOrder(f.pole(0), vice);
            QWidget::setTabOrder(vice, f.pole(1));
        });
    });
    auto* f = static_cast<Formular*>(okna::zobraz(QStringLiteral("frmA")));
    auto* vice = f->findChild<QWidget*>(QStringLiteral("txtVice"));
    auto text = [vice] {
        if (auto* p = qobject_cast<QPlainTextEdit*>(vice))
            return p->toPlainText();
        return static_cast<QTextEdit*>(vice)->toPlainText();
    };
    QCOMPARE(QApplication::focusWidget(), f->pole(0));
    QTest::keyClick(f->pole(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), vice);
    napis(QStringLiteral("ab"));
    QTest::keyClick(vice, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->pole(1));
    QTest::keyClick(f->pole(1), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), vice);
    QTest::keyClick(vice, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f->pole(0));
    QCOMPARE(text(), QStringLiteral("ab"));
}

void TestDetskeOkno::ceskeTextyQt()
{
    QVERIFY(nactiCeskePrekladyQt());
    QDialogButtonBox tlacitka(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(tlacitka.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
    QCOMPARE(tlacitka.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ano"));
}
