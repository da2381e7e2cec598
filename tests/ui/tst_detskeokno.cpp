#include "tst_detskeokno.h"

#include "support/testprostredi.h"

#include "ui/detskeokno.h"
#include "ui/okna.h"

#include <QCoreApplication>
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
