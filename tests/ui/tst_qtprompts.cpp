#include "tst_qtprompts.h"

#include "support/scriptedprompts.h"
#include "support/trpelivost.h"
#include "ui/qtprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Tlacitka = Prompts::Tlacitka;
using Volba = Prompts::Volba;

// A desktop that lays a dialog's buttons out in its own order.
class Rozlozeni : public QProxyStyle {
public:
    explicit Rozlozeni(QDialogButtonBox::ButtonLayout r)
        : m_rozlozeni(r)
    {
    }
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        return h == SH_DialogButtonLayout ? int(m_rozlozeni) : QProxyStyle::styleHint(h, o, w, r);
    }

private:
    QDialogButtonBox::ButtonLayout m_rozlozeni;
};

} // namespace

void TestQtPrompts::enter_data()
{
    QTest::addColumn<int>("rozlozeni");
    QTest::addColumn<Tlacitka>("tlacitka");
    QTest::addColumn<Volba>("volba");
    const std::pair<const char*, QDialogButtonBox::ButtonLayout> desktopy[] = {
        {"Windows", QDialogButtonBox::WinLayout},
        {"KDE", QDialogButtonBox::KdeLayout},
        {"GNOME", QDialogButtonBox::GnomeLayout},
        {"macOS", QDialogButtonBox::MacLayout},
    };
    for (const auto& [desktop, rozlozeni] : desktopy) {
        QTest::addRow("%s, yes or no", desktop) << int(rozlozeni) << Tlacitka::AnoNe << Volba::Ano;
        QTest::addRow("%s, yes, no or cancel", desktop) << int(rozlozeni) << Tlacitka::AnoNeZrusit << Volba::Ano;
        QTest::addRow("%s, OK or cancel", desktop) << int(rozlozeni) << Tlacitka::OkZrusit << Volba::Ok;
        QTest::addRow("%s, OK or help", desktop) << int(rozlozeni) << Tlacitka::OkNapoveda << Volba::Ok;
    }
}

// Enter presses the box's first button, "Ano" or OK, on every desktop.
void TestQtPrompts::enter()
{
    QFETCH(int, rozlozeni);
    QFETCH(Tlacitka, tlacitka);
    QFETCH(Volba, volba);
    const Prompts::Zprava z{QStringLiteral("Chcete pokračovat?"), QStringLiteral("Kalvem"), Prompts::Ikona::Otaznik,
                            tlacitka};
    QMessageBox box;
    QtPrompts::sestav(box, z);
    Rozlozeni desktop{QDialogButtonBox::ButtonLayout(rozlozeni)};
    auto* radek = box.findChild<QDialogButtonBox*>();
    QVERIFY(radek);
    radek->setStyle(&desktop);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, TRPELIVOST_MS));
    QWidget* fokus = box.focusWidget();
    QVERIFY(fokus);
    QTest::keyClick(fokus, Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(QtPrompts::odpoved(box, z), volba);
}

void TestQtPrompts::odpoved_data()
{
    QTest::addColumn<Tlacitka>("tlacitka");
    QTest::addColumn<QString>("stisknuto"); // "Esc" for the key, "" for a box closed without an answer
    QTest::addColumn<Volba>("volba");
    QTest::newRow("OK") << Tlacitka::Ok << "OK" << Volba::Ok;
    QTest::newRow("OK, Esc") << Tlacitka::Ok << "Esc" << Volba::Ok;
    QTest::newRow("OK, no answer") << Tlacitka::Ok << "" << Volba::Ok;
    QTest::newRow("OK or cancel, Storno") << Tlacitka::OkZrusit << "Storno" << Volba::Zrusit;
    QTest::newRow("OK or cancel, Esc") << Tlacitka::OkZrusit << "Esc" << Volba::Zrusit;
    QTest::newRow("OK or cancel, no answer") << Tlacitka::OkZrusit << "" << Volba::Zrusit;
    QTest::newRow("yes or no, Ano") << Tlacitka::AnoNe << "&Ano" << Volba::Ano;
    QTest::newRow("yes or no, Ne") << Tlacitka::AnoNe << "&Ne" << Volba::Ne;
    QTest::newRow("yes or no, Esc") << Tlacitka::AnoNe << "Esc" << Volba::Ne;
    QTest::newRow("yes or no, no answer") << Tlacitka::AnoNe << "" << Volba::Ne;
    QTest::newRow("yes, no or cancel, Ne") << Tlacitka::AnoNeZrusit << "&Ne" << Volba::Ne;
    QTest::newRow("yes, no or cancel, Storno") << Tlacitka::AnoNeZrusit << "Storno" << Volba::Zrusit;
    QTest::newRow("yes, no or cancel, no answer") << Tlacitka::AnoNeZrusit << "" << Volba::Zrusit;
    QTest::newRow("OK or help, Nápověda") << Tlacitka::OkNapoveda << "Nápověda" << Volba::Napoveda;
    QTest::newRow("OK or help, no answer") << Tlacitka::OkNapoveda << "" << Volba::Ok;
}

// Each button answers with its own choice; a box closed without one (the program ending
// under it) answers "cancel" where it has one, else its only or its "no" choice.
void TestQtPrompts::odpoved()
{
    QFETCH(Tlacitka, tlacitka);
    QFETCH(QString, stisknuto);
    QFETCH(Volba, volba);
    const Prompts::Zprava z{QStringLiteral("Chcete pokračovat?"), QStringLiteral("Kalvem"), Prompts::Ikona::Otaznik,
                            tlacitka};
    QMessageBox box;
    QtPrompts::sestav(box, z);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, TRPELIVOST_MS));
    if (stisknuto == QLatin1String("Esc")) {
        QTest::keyClick(&box, Qt::Key_Escape);
    } else if (!stisknuto.isEmpty()) {
        QAbstractButton* tlacitko = nullptr;
        for (QAbstractButton* b : box.buttons())
            if (b->text() == stisknuto)
                tlacitko = b;
        QVERIFY(tlacitko);
        tlacitko->click();
    } else {
        box.hide();
    }
    QVERIFY(!box.isVisible());
    QCOMPARE(QtPrompts::odpoved(box, z), volba);
}

void TestQtPrompts::otevreniJakkolivJmena_data()
{
    QTest::addColumn<QString>("soubor"); // the file in the folder; "" for none
    QTest::addColumn<QString>("napsano");
    QTest::newRow("name of a file without its ending") << "nova.mdb" << "nova";
    QTest::newRow("file without an ending") << "nova2" << "nova2";
    QTest::newRow("no such file") << "" << "chybi";
    QTest::newRow("the file itself") << "nova.mdb" << "nova.mdb";
}

// The open dialog takes whatever name is typed and returns it as typed: the caller adds the
// ending and tests the file.
void TestQtPrompts::otevreniJakkolivJmena()
{
    QFETCH(QString, soubor);
    QFETCH(QString, napsano);
    QTemporaryDir d;
    QVERIFY(d.isValid());
    if (!soubor.isEmpty()) {
        QFile f(d.filePath(soubor));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    QtPrompts::sestavOtevreni(dialog, {QStringLiteral("Aktuální databáze : "), d.path(),
                                       QStringLiteral("mdb databáze (*.mdb)"), true});
    // The desktop's own dialog would refuse such a name; none is shown here, so the option is
    // what the test can see of it.
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Aktuální databáze : "));
    auto* jmeno = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(jmeno);
    // The dialog's models are Qt's own: the fixture's model tester is kept off them.
    QList<QAbstractItemView*> pohledy = dialog.findChildren<QAbstractItemView*>();
    if (jmeno->completer())
        pohledy << jmeno->completer()->popup();
    for (QAbstractItemView* v : pohledy)
        if (v->model())
            v->model()->setProperty("kalvemTester", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, TRPELIVOST_MS));
    jmeno->setFocus();
    QTest::keyClicks(jmeno, napsano);
    auto* tlacitka = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(tlacitka);
    QPushButton* otevrit = tlacitka->button(QDialogButtonBox::Open);
    QVERIFY(otevrit);
    QVERIFY(otevrit->isEnabled());
    otevrit->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{QDir(d.path()).filePath(napsano)});
}

// A proposed file opens the dialog in its folder with its name in the name box, so that
// "Otevřít" alone takes it.
void TestQtPrompts::otevreniNabidneSoubor()
{
    QTemporaryDir d;
    QVERIFY(d.isValid());
    const QString soubor = QDir(d.path()).filePath(QStringLiteral("nová.mdb"));
    {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    QtPrompts::sestavOtevreni(dialog, {QStringLiteral("Aktuální databáze : "), soubor,
                                       QStringLiteral("mdb databáze (*.mdb)"), true});
    for (QAbstractItemView* v : dialog.findChildren<QAbstractItemView*>())
        if (v->model())
            v->model()->setProperty("kalvemTester", true);
    QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(d.path()).canonicalPath());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, TRPELIVOST_MS));
    auto* jmeno = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(jmeno);
    QCOMPARE(jmeno->text(), QStringLiteral("nová.mdb"));
    auto* tlacitka = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(tlacitka);
    tlacitka->button(QDialogButtonBox::Open)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{soubor});
}

void TestQtPrompts::posledniNazev_data()
{
    // Each step: the kind of dialog ("uložit" or "otevřít"), whether its caller proposes a
    // name, what the caller starts it with and what the user returns ("" cancels); the
    // start the dialog settled for each step, in order. "@" stands for the temporary folder,
    // "#" for a folder that is gone by then.
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QStringList>("starty");
    QTest::newRow("nothing returned yet: the caller's folder")
        << QStringList{"otevřít|bez|@|"} << QStringList{"@"};
    QTest::newRow("a created file, then the choice: the created file")
        << QStringList{"uložit|bez|@|@/nova", "otevřít|bez|@|@/nova"} << QStringList{"@", "@/nova"};
    QTest::newRow("a cancelled dialog keeps the name before it")
        << QStringList{"uložit|bez|@|@/nova", "otevřít|bez|@|", "otevřít|bez|@|"}
        << QStringList{"@", "@/nova", "@/nova"};
    QTest::newRow("a proposed name is offered as proposed, and what it returns is kept")
        << QStringList{"uložit|bez|@|@/nova", "uložit|navrh|@/nova_cp.mdb|@/kopie.mdb", "otevřít|bez|@|"}
        << QStringList{"@", "@/nova_cp.mdb", "@/kopie.mdb"};
    QTest::newRow("a name whose folder is gone: the caller's folder")
        << QStringList{"uložit|bez|@|#/nova", "otevřít|bez|@|"} << QStringList{"@", "@"};
}

// The one file dialog keeps the last name it returned and offers it where the caller proposes
// none.
void TestQtPrompts::posledniNazev()
{
    QFETCH(QStringList, kroky);
    QFETCH(QStringList, starty);
    QTemporaryDir d;
    QVERIFY(d.isValid());
    const QString pryc = QDir(d.path()).filePath(QStringLiteral("pryc"));
    auto cesta = [&](QString s) {
        return s.replace(QLatin1Char('@'), d.path()).replace(QLatin1Char('#'), pryc);
    };
    ScriptedPrompts p;
    for (const QString& k : kroky) {
        const QStringList c = k.split(QLatin1Char('|'));
        p.soubory.push_back(cesta(c[3]));
        const Prompts::SouborovyDialog dialog{QStringLiteral("Dialog"), cesta(c[2]), QStringLiteral("(*.mdb)"),
                                              c[1] == QLatin1String("bez")};
        const QString vraceno =
            c[0] == QLatin1String("uložit") ? p.ulozitSoubor(dialog) : p.otevritSoubor(dialog);
        QCOMPARE(vraceno, cesta(c[3]));
    }
    QStringList settled;
    for (const Prompts::SouborovyDialog& s : p.souboroveDialogy)
        settled << s.slozka;
    for (QString& s : starty)
        s = cesta(s);
    QCOMPARE(settled, starty);
}

void TestQtPrompts::oknoZmiziBehem_data()
{
    QTest::addColumn<QString>("co");
    for (const char* co : {"dialog", "message", "question", "open dialog", "save dialog", "folder dialog"})
        QTest::newRow(co) << QString::fromLatin1(co);
}

// The window a modal dialog or a message belongs to is deleted while it runs (closed from
// outside): the dialog goes with it, once, and the caller learns that it ended without a
// result (a dialog's none, a message's answer as of its window button, a file dialog's "").
void TestQtPrompts::oknoZmiziBehem()
{
    QFETCH(QString, co);
    QtPrompts qt;
    const QString kde = QDir::tempPath();
    // The window the dialog belongs to: itself a dialog of the program, the active window.
    QPointer<QDialog> okno = new QDialog;
    okno->setObjectName(QStringLiteral("okno"));
    okno->show();
    okno->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(okno, TRPELIVOST_MS));
    QPointer<QWidget> otevreny;
    QObject hlidac;
    // Once the dialog runs, its window goes.
    std::function<void()> kontrola = [&] {
        QWidget* modalni = QApplication::activeModalWidget();
        if (!modalni || modalni == okno) {
            QTimer::singleShot(10, &hlidac, kontrola);
            return;
        }
        otevreny = modalni;
        delete okno.data();
    };
    QTimer::singleShot(0, &hlidac, kontrola);
    if (co == QLatin1String("dialog")) {
        Modalni<QDialog> d(okno.data());
        QCOMPARE(d.ukaz(qt), std::nullopt);
    } else if (co == QLatin1String("message")) {
        QCOMPARE(qt.zprava(QStringLiteral("Zpráva")), Volba::Ok);
    } else if (co == QLatin1String("question")) {
        QCOMPARE(qt.zprava(QStringLiteral("Otázka?"), QString(), Prompts::Ikona::Otaznik, Tlacitka::AnoNeZrusit),
                 Volba::Zrusit);
    } else if (co == QLatin1String("open dialog")) {
        QCOMPARE(qt.otevritSoubor({QStringLiteral("Otevřít"), kde, QString()}), QString());
    } else if (co == QLatin1String("save dialog")) {
        QCOMPARE(qt.ulozitSoubor({QStringLiteral("Uložit"), kde, QString()}), QString());
    } else {
        QCOMPARE(qt.vybratSlozku(QStringLiteral("Složka"), kde), QString());
    }
    QVERIFY(!okno);
    QVERIFY(!otevreny); // gone with its window
}
