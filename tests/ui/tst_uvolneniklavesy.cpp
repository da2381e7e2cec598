#include "tst_uvolneniklavesy.h"

#include "support/trpelivost.h"

#include "ui/uvolneniklavesy.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QHash<QString, Qt::Key>& klavesy()
{
    static const QHash<QString, Qt::Key> k{{QStringLiteral("Down"), Qt::Key_Down}, {QStringLiteral("Up"), Qt::Key_Up},
                                           {QStringLiteral("V"), Qt::Key_V},       {QStringLiteral("Esc"), Qt::Key_Escape},
                                           {QStringLiteral("Tab"), Qt::Key_Tab},
                                           {QStringLiteral("Shift"), Qt::Key_Shift},
                                           {QStringLiteral("1"), Qt::Key_1},       {QStringLiteral("!"), Qt::Key_Exclam}};
    return k;
}

} // namespace

void TestUvolneniKlavesy::uvolneni_data()
{
    // Steps, each "<who><what> <key>[#scan code][@time]": who is "" for the control and "j" for
    // another one; what is P (press), R (release), p and r (a held key's repeated press and
    // release, marked as such); a time is the window system's stamp (none: an event the program
    // made). "F" gives the other control the keyboard, "O" the control, "W" lets the events
    // already waiting be done.
    QTest::addColumn<QString>("kroky");
    QTest::addColumn<QList<int>>("uvolnene"); // the keys the handler was given, in order

    const int dolu = Qt::Key_Down;
    QTest::newRow("pressed and released here") << "P Down, R Down" << QList<int>{dolu};
    QTest::newRow("each press its release") << "P Down, R Down, P Down, R Down" << QList<int>{dolu, dolu};
    QTest::newRow("a second release of a key pressed once") << "P Down, R Down, R Down" << QList<int>{dolu};
    QTest::newRow("released only: a menu item's letter") << "R V" << QList<int>{};
    QTest::newRow("released only: Esc that closed a menu") << "R Esc" << QList<int>{};
    QTest::newRow("another key's release") << "P Down, R Up" << QList<int>{};
    QTest::newRow("pressed in another control that gave the keyboard here")
        << "jP Tab, O, R Tab" << QList<int>{};
    QTest::newRow("the keyboard went away and came back while the key was down")
        << "P Down, F, O, R Down" << QList<int>{};
    QTest::newRow("held down, not yet up") << "P Down, r Down, p Down, r Down, p Down" << QList<int>{};
    QTest::newRow("held down, then up") << "P Down, r Down, p Down, r Down, p Down, R Down" << QList<int>{dolu};
    QTest::newRow("one key whose name Shift changed meanwhile")
        << "P !#10, R 1#10" << QList<int>{int(Qt::Key_1)};
    QTest::newRow("the left Shift pressed, the right one released") << "P Shift#50, R Shift#62" << QList<int>{};
    // The window system's repeats that Qt does not mark: a release and a press of one time.
    QTest::newRow("window system: pressed and released")
        << "P Down@100, R Down@180" << QList<int>{dolu};
    QTest::newRow("window system: pressed twice")
        << "P Down@100, R Down@180, P Down@300, R Down@380" << QList<int>{dolu, dolu};
    QTest::newRow("window system: held down, repeats unmarked, not yet up")
        << "P Down@100, R Down@760, P Down@760, R Down@800, P Down@800, W" << QList<int>{};
    QTest::newRow("window system: held down, repeats unmarked, then up")
        << "P Down@100, R Down@760, P Down@760, R Down@800, P Down@800, R Down@900" << QList<int>{dolu};
    QTest::newRow("window system: a repeat's press read after its release was taken for the last")
        << "P Down@100, R Down@760, W, P Down@760, R Down@800, P Down@800, R Down@900" << QList<int>{dolu, dolu};
    QTest::newRow("window system: another key pressed at the time of the release")
        << "P Down@100, R Down@760, P Up@760, W" << QList<int>{dolu};
    QTest::newRow("window system: held down, repeats marked, then up")
        << "P Down@100, r Down@760, p Down@760, r Down@800, p Down@800, R Down@900" << QList<int>{dolu};
}

void TestUvolneniKlavesy::uvolneni()
{
    QFETCH(QString, kroky);
    QFETCH(QList<int>, uvolnene);
    QWidget okno;
    auto* rozlozeni = new QVBoxLayout(&okno);
    auto* ovladac = new QLineEdit(&okno);
    auto* jiny = new QLineEdit(&okno);
    rozlozeni->addWidget(ovladac);
    rozlozeni->addWidget(jiny);
    QList<int> dano;
    priUvolneniKlavesy(ovladac, [&](QKeyEvent* e) { dano << e->key(); });
    okno.show();
    okno.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&okno, TRPELIVOST_MS));
    ovladac->setFocus();
    QVERIFY(ovladac->hasFocus());

    // Lets the events waiting now be done: they come before one posted after them.
    const auto vyrid = [&] {
        bool hotovo = false;
        QMetaObject::invokeMethod(&okno, [&hotovo] { hotovo = true; }, Qt::QueuedConnection);
        CEKEJ_VERIFY(hotovo, trpelivost::klid());
    };
    for (QString krok : kroky.split(QStringLiteral(", "))) {
        if (krok == QLatin1String("W")) {
            vyrid();
            continue;
        }
        if (krok == QLatin1String("F") || krok == QLatin1String("O")) {
            (krok == QLatin1String("F") ? jiny : ovladac)->setFocus();
            QVERIFY((krok == QLatin1String("F") ? jiny : ovladac)->hasFocus());
            continue;
        }
        QWidget* kam = ovladac;
        if (krok.startsWith(QLatin1Char('j'))) {
            kam = jiny;
            krok.remove(0, 1);
        }
        const QChar co = krok.front();
        const QStringList sCasem = krok.mid(2).split(QLatin1Char('@'));
        const QStringList klavesa = sCasem[0].split(QLatin1Char('#'));
        QVERIFY2(klavesy().contains(klavesa[0]), qPrintable(krok));
        const quint32 kod = klavesa.size() > 1 ? klavesa[1].toUInt() : 0;
        const bool stisk = co == QLatin1Char('P') || co == QLatin1Char('p');
        const bool opakovani = co.isLower();
        QKeyEvent e(stisk ? QEvent::KeyPress : QEvent::KeyRelease, klavesy().value(klavesa[0]), Qt::NoModifier, kod, 0,
                    0, QString(), opakovani);
        if (sCasem.size() > 1)
            e.setTimestamp(sCasem[1].toULongLong());
        QApplication::sendEvent(kam, &e);
    }
    vyrid();
    QCOMPARE(dano, uvolnene);
}
