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
    // Steps, each "<who><what> <key>[#scan code]": who is "" for the control and "j" for
    // another one; what is P (press), R (release), p and r (a held key's repeated press and
    // release). "F" gives the other control the keyboard, "O" the control.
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

    for (QString krok : kroky.split(QStringLiteral(", "))) {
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
        const QStringList klavesa = krok.mid(2).split(QLatin1Char('#'));
        QVERIFY2(klavesy().contains(klavesa[0]), qPrintable(krok));
        const quint32 kod = klavesa.size() > 1 ? klavesa[1].toUInt() : 0;
        const bool stisk = co == QLatin1Char('P') || co == QLatin1Char('p');
        const bool opakovani = co.isLower();
        QKeyEvent e(stisk ? QEvent::KeyPress : QEvent::KeyRelease, klavesy().value(klavesa[0]), Qt::NoModifier, kod, 0,
                    0, QString(), opakovani);
        QApplication::sendEvent(kam, &e);
    }
    QCOMPARE(dano, uvolnene);
}
