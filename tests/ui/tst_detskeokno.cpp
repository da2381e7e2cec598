#include "tst_detskeokno.h"

#include "support/testprostredi.h"

#include "ui/detskeokno.h"
#include "ui/okna.h"
#include "ui/preklad.h"
#include "ui/vstup.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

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

void smaz()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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

void TestDetskeOkno::ceskeTextyQt()
{
    QVERIFY(nactiCeskePrekladyQt());
    QDialogButtonBox tlacitka(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(tlacitka.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
    QCOMPARE(tlacitka.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ano"));
}
