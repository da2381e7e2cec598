#include "tst_klavesydialogu.h"

#include "support/klavesnice.h"
#include "support/trpelivost.h"

#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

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

    QDialog d;
    auto* l = new QVBoxLayout(&d);
    l->addWidget(pojmenuj(new QLineEdit(&d), "txtPole"));
    auto* vyber = pojmenuj(new QComboBox(&d), "cmbVyber");
    upravitelnyVyber(vyber);
    vyber->addItems({QStringLiteral("jedna"), QStringLiteral("dvě")});
    l->addWidget(vyber);
    auto* seznam = pojmenuj(new QListWidget(&d), "lstSeznam");
    seznam->addItems({QStringLiteral("jedna"), QStringLiteral("dvě")});
    seznam->setCurrentRow(0);
    l->addWidget(seznam);
    // "cmdB" cancels as a dialog's "Storno" does.
    for (const char* jmeno : {"cmdA", "cmdB", "cmdC"})
        l->addWidget(tlacitko(&d, jmeno, QString::fromLatin1(jmeno)));
    QObject::connect(d.findChild<QPushButton*>(QStringLiteral("cmdB")), &QPushButton::clicked, &d, &QDialog::reject);
    const auto najdi = [&d](const QString& jmeno) { return jmeno.isEmpty() ? nullptr : d.findChild<QWidget*>(jmeno); };
    nastavEnterAEsc(&d, qobject_cast<QPushButton*>(najdi(vychozi)), qobject_cast<QPushButton*>(najdi(zruseni)));
    if (!vypnute.isEmpty())
        najdi(vypnute)->setEnabled(false);

    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d, TRPELIVOST_MS));
    QApplication::setActiveWindow(&d);
    if (!predtim.isEmpty())
        najdi(predtim)->setFocus();
    QCOMPARE(klavesnice::stiskni(d, najdi(ovladac), klavesa & ~int(Qt::KeyboardModifierMask),
                                 Qt::KeyboardModifiers(klavesa & int(Qt::KeyboardModifierMask))),
             stisknuta);
    QCOMPARE(d.isVisible(), otevreny);
}
