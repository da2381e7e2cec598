#include "tst_klavesydialogu.h"

#include "support/klavesnice.h"
#include "support/trpelivost.h"

#include "ui/klavesnice.h"
#include "ui/klavesydialogu.h"
#include "ui/klavesyseznamu.h"
#include "ui/ovladace.h"
#include "ui/viceradkovepole.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog with a box, an editable choice box, a list, the buttons "cmdA", "cmdB" and
// "cmdC" and a multi-line box; "cmdB" cancels as a dialog's "Storno" does. `vychozi` and `zruseni` name the buttons
// Enter and Esc press, "" none.
struct Dialog : QDialog {
    Dialog(const QString& vychozi, const QString& zruseni)
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(pojmenuj(new QLineEdit(this), "txtPole"));
        auto* vyber = pojmenuj(new QComboBox(this), "cmbVyber");
        upravitelnyVyber(vyber);
        vyber->addItems({QStringLiteral("jedna"), QStringLiteral("dvě")});
        l->addWidget(vyber);
        auto* seznam = pojmenuj(new QListWidget(this), "lstSeznam");
        seznam->addItems({QStringLiteral("jedna"), QStringLiteral("dvě")});
        seznam->setCurrentRow(0);
        l->addWidget(seznam);
        for (const char* jmeno : {"cmdA", "cmdB", "cmdC"})
            l->addWidget(tlacitko(this, jmeno, QString::fromLatin1(jmeno)));
        l->addWidget(pojmenuj(new ViceradkovePole(1000, this), "txtVice"));
        QObject::connect(findChild<QPushButton*>(QStringLiteral("cmdB")), &QPushButton::clicked, this, &QDialog::reject);
        nastavEnterAEsc(this, qobject_cast<QPushButton*>(najdi(vychozi)), qobject_cast<QPushButton*>(najdi(zruseni)));
    }
    QWidget* najdi(const QString& jmeno) { return jmeno.isEmpty() ? nullptr : findChild<QWidget*>(jmeno); }
    bool ukaz()
    {
        show();
        const bool ukazan = QTest::qWaitForWindowExposed(this, TRPELIVOST_MS);
        QApplication::setActiveWindow(this);
        return ukazan;
    }
};

} // namespace

void TestKlavesyDialogu::enterAEsc_data()
{
    QTest::addColumn<QString>("vychozi");   // the button named for Enter; "" for none
    QTest::addColumn<QString>("zruseni");   // the button named for Esc; "" for none
    QTest::addColumn<QString>("vypnute");   // a button disabled before the key; "" for none
    QTest::addColumn<QString>("predtim");   // the control that had the focus before; "" for none
    QTest::addColumn<QString>("ovladac");   // the control the key is pressed in
    QTest::addColumn<int>("klavesa");      // with the modifiers held
    QTest::addColumn<QStringList>("stisknuta");
    QTest::addColumn<bool>("otevreny");     // the dialog is still open after the key

    const int enter = Qt::Key_Return;
    const int esc = Qt::Key_Escape;
    // Without a named button no key presses one, also not the button first in the focus
    // chain or one that had the focus before, and Esc does not close the dialog.
    QTest::newRow("Enter in a box") << "" << "" << "" << "" << "txtPole" << enter << QStringList() << true;
    QTest::newRow("keypad Enter in a choice box")
        << "" << "" << "" << "" << "cmbVyber" << int(Qt::Key_Enter) << QStringList() << true;
    QTest::newRow("Enter in a list") << "" << "" << "" << "" << "lstSeznam" << enter << QStringList() << true;
    QTest::newRow("Enter in a box after a button had the focus")
        << "" << "" << "" << "cmdC" << "txtPole" << enter << QStringList() << true;
    // Enter on a focused button presses that button, as Space does.
    QTest::newRow("Enter on a button") << "" << "" << "" << "" << "cmdC" << enter << QStringList{"cmdC"} << true;
    QTest::newRow("keypad Enter on the cancel button, default")
        << "cmdA" << "cmdB" << "" << "" << "cmdB" << int(Qt::Key_Enter) << QStringList{"cmdB"} << false;
    // Enter held with another key is no Enter, on a button as in a box: nothing is pressed,
    // neither the focused button nor the default.
    const int ctrlEnter = QKeyCombination(Qt::ControlModifier, Qt::Key_Return).toCombined();
    const int shiftEnter = QKeyCombination(Qt::ShiftModifier, Qt::Key_Return).toCombined();
    QTest::newRow("Ctrl+Enter on a button") << "" << "" << "" << "" << "cmdC" << ctrlEnter << QStringList() << true;
    QTest::newRow("Shift+Enter on the default button")
        << "cmdA" << "cmdB" << "" << "" << "cmdA" << shiftEnter << QStringList() << true;
    QTest::newRow("Ctrl+Enter on the cancel button, default")
        << "cmdA" << "cmdB" << "" << "" << "cmdB" << ctrlEnter << QStringList() << true;
    QTest::newRow("Shift+Enter in a box, default")
        << "cmdA" << "cmdB" << "" << "" << "txtPole" << shiftEnter << QStringList() << true;
    QTest::newRow("Enter on the default button") << "cmdA" << "" << "" << "" << "cmdA" << enter << QStringList{"cmdA"}
                                                 << true;
    QTest::newRow("Esc in a box") << "" << "" << "" << "" << "txtPole" << esc << QStringList() << true;
    QTest::newRow("Esc in a list") << "" << "" << "" << "" << "lstSeznam" << esc << QStringList() << true;
    // A named default is what Enter presses, from a box or from another button.
    QTest::newRow("Enter in a box, default") << "cmdA" << "cmdB" << "" << "" << "txtPole" << enter
                                             << QStringList{"cmdA"} << true;
    QTest::newRow("Enter in a box after another button had the focus, default")
        << "cmdA" << "" << "" << "cmdC" << "cmbVyber" << enter << QStringList{"cmdA"} << true;
    QTest::newRow("Enter on another button, default")
        << "cmdA" << "" << "" << "" << "cmdC" << enter << QStringList{"cmdC"} << true;
    // A named cancel button is what Esc presses; here it closes the dialog.
    QTest::newRow("Esc in a box, cancel") << "cmdA" << "cmdB" << "" << "" << "cmbVyber" << esc
                                          << QStringList{"cmdB"} << false;
    QTest::newRow("Esc on another button, cancel") << "" << "cmdB" << "" << "" << "cmdC" << esc
                                                   << QStringList{"cmdB"} << false;
    QTest::newRow("Esc, cancel disabled") << "" << "cmdB" << "cmdB" << "" << "txtPole" << esc << QStringList()
                                          << true;
}

void TestKlavesyDialogu::enterAEsc()
{
    QFETCH(QString, vychozi);
    QFETCH(QString, zruseni);
    QFETCH(QString, vypnute);
    QFETCH(QString, predtim);
    QFETCH(QString, ovladac);
    QFETCH(int, klavesa);
    QFETCH(QStringList, stisknuta);
    QFETCH(bool, otevreny);

    Dialog d(vychozi, zruseni);
    if (!vypnute.isEmpty())
        d.najdi(vypnute)->setEnabled(false);
    QVERIFY(d.ukaz());
    if (!predtim.isEmpty())
        d.najdi(predtim)->setFocus();
    QCOMPARE(klavesnice::stiskni(d, d.najdi(ovladac), klavesa & ~int(Qt::KeyboardModifierMask),
                                 Qt::KeyboardModifiers(klavesa & int(Qt::KeyboardModifierMask))),
             stisknuta);
    QCOMPARE(d.isVisible(), otevreny);
}

void TestKlavesyDialogu::drzenaKlavesa_data()
{
    QTest::addColumn<QString>("vychozi");      // the button named for Enter; "" for none
    QTest::addColumn<QString>("ovladac");      // the control the key is held in
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<bool>("oznacene");        // Qt marks the repeats as such
    QTest::addColumn<QStringList>("drzenim");  // pressed while the key is down
    QTest::addColumn<QStringList>("stisknuta"); // pressed once it is let go as well
    QTest::addColumn<bool>("otevreny");        // the dialog is still open after the key

    const int enter = Qt::Key_Return;
    const QStringList nic;
    // On a focused button Enter is Space: the button goes down with the key and is pressed
    // once, as the key is let go, however long it is held.
    QTest::newRow("Space on a button") << "" << "cmdC" << int(Qt::Key_Space) << true << nic << QStringList{"cmdC"}
                                       << true;
    QTest::newRow("Enter on a button") << "" << "cmdC" << enter << true << nic << QStringList{"cmdC"} << true;
    QTest::newRow("keypad Enter on another button, default")
        << "cmdA" << "cmdC" << int(Qt::Key_Enter) << true << nic << QStringList{"cmdC"} << true;
    QTest::newRow("Enter on the default button") << "cmdA" << "cmdA" << enter << true << nic << QStringList{"cmdA"}
                                                 << true;
    QTest::newRow("Enter on the cancel button") << "cmdA" << "cmdB" << enter << true << nic << QStringList{"cmdB"}
                                                << false;
    // In a box the default is pressed as the key goes down, and not again while it is held.
    QTest::newRow("Enter in a box, default")
        << "cmdA" << "txtPole" << enter << true << QStringList{"cmdA"} << QStringList{"cmdA"} << true;
    QTest::newRow("keypad Enter in a list, default")
        << "cmdA" << "lstSeznam" << int(Qt::Key_Enter) << true << QStringList{"cmdA"} << QStringList{"cmdA"} << true;
    QTest::newRow("Enter in a box") << "" << "txtPole" << enter << true << nic << nic << true;
    // Repeats that Qt does not mark are known by their time: the first lets the button go, and
    // nothing after it presses.
    QTest::newRow("Enter on a button, repeats unmarked")
        << "" << "cmdC" << enter << false << QStringList{"cmdC"} << QStringList{"cmdC"} << true;
    QTest::newRow("Enter on the default button, repeats unmarked")
        << "cmdA" << "cmdA" << enter << false << QStringList{"cmdA"} << QStringList{"cmdA"} << true;
    QTest::newRow("Enter in a box, default, repeats unmarked")
        << "cmdA" << "txtPole" << enter << false << QStringList{"cmdA"} << QStringList{"cmdA"} << true;
}

// A key held down presses once, whatever it repeats meanwhile.
void TestKlavesyDialogu::drzenaKlavesa()
{
    QFETCH(QString, vychozi);
    QFETCH(QString, ovladac);
    QFETCH(int, klavesa);
    QFETCH(bool, oznacene);
    QFETCH(QStringList, drzenim);
    QFETCH(QStringList, stisknuta);
    QFETCH(bool, otevreny);

    Dialog d(vychozi, QStringLiteral("cmdB"));
    QVERIFY(d.ukaz());
    const klavesnice::Drzeni drzeni = klavesnice::drz(d, d.najdi(ovladac), klavesa, 5, oznacene);
    QCOMPARE(drzeni.drzenim, drzenim);
    QCOMPARE(drzeni.celkem, stisknuta);
    QCOMPARE(d.isVisible(), otevreny);
}

// A multi-line box takes Enter held down as the toolkit repeats it, a line break for each
// repeat, whether the window system marks the repeats or not, and no button is pressed, also
// where the window has a default.
void TestKlavesyDialogu::drzenyEnterVeViceradkovem_data()
{
    QTest::addColumn<QString>("vychozi");
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<bool>("oznacene");
    for (const bool oznacene : {true, false}) {
        const char* jak = oznacene ? "marked" : "unmarked";
        QTest::addRow("Enter, repeats %s", jak) << "" << int(Qt::Key_Return) << oznacene;
        QTest::addRow("Enter, default, repeats %s", jak) << "cmdA" << int(Qt::Key_Return) << oznacene;
        QTest::addRow("keypad Enter, default, repeats %s", jak) << "cmdA" << int(Qt::Key_Enter) << oznacene;
    }
}

void TestKlavesyDialogu::drzenyEnterVeViceradkovem()
{
    QFETCH(QString, vychozi);
    QFETCH(int, klavesa);
    QFETCH(bool, oznacene);
    Dialog d(vychozi, QStringLiteral("cmdB"));
    QVERIFY(d.ukaz());
    auto* pole = static_cast<QPlainTextEdit*>(d.najdi(QStringLiteral("txtVice")));
    const klavesnice::Drzeni drzeni = klavesnice::drz(d, pole, klavesa, 5, oznacene);
    QCOMPARE(drzeni.celkem, QStringList());
    QCOMPARE(pole->toPlainText(), QString(6, QLatin1Char('\n')));
    QVERIFY(d.isVisible());
}

// Enter let go while Shift is held meanwhile still presses the button that Enter alone held
// down, as Space does: the button does not stay down.
void TestKlavesyDialogu::pusteniSModifikatorem()
{
    Dialog d{QString(), QString()};
    QVERIFY(d.ukaz());
    auto* c = static_cast<QPushButton*>(d.najdi(QStringLiteral("cmdC")));
    c->setFocus();
    QSignalSpy stisky(c, &QPushButton::clicked);
    QTest::keyPress(c, Qt::Key_Return);
    QVERIFY(c->isDown());
    QTest::keyRelease(c, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(stisky.count(), 1);
    QVERIFY(!c->isDown());
}

// The program's key rules are installed at start; installed again, they are not doubled.
void TestKlavesyDialogu::pravidlaJednou()
{
    const QObjectList predtim = qApp->children();
    nastavKlavesnici(*qApp);
    nastavEnterNaTlacitkach(*qApp);
    nastavKlavesySeznamu(*qApp);
    QCOMPARE(qApp->children(), predtim);
}
