/*
 * Drives widgets through key events and reports which push buttons they clicked. stiskni() sends
 * one key click; drz() sends a held key as a series of raw press and release events. Both watch
 * buttons through Stisky, one QSignalSpy per button, set up before the first event. aktivuj()
 * makes the window active and focuses the control before any key, and sKlavesnici() adds the
 * keypad modifier to Enter.
 */
#include "klavesnice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace klavesnice {

namespace {

// Counts the presses of the buttons given; a button that goes meanwhile keeps its count.
class Stisky {
public:
    explicit Stisky(const QList<QPushButton*>& tlacitka)
    {
        for (QPushButton* b : tlacitka) {
            m_jmena << b->objectName();
            // Each spy belongs to Stisky, not to the button, so its recorded count outlives a
            // button that is deleted.
            m_spehove.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
        }
    }

    QStringList stisknuta() const
    {
        QStringList vysledek;
        for (size_t i = 0; i < m_spehove.size(); ++i) {
            // A button clicked twice appears twice in a row, and buttons follow the order they
            // were given in.
            for (qsizetype n = 0; n < m_spehove[i]->count(); ++n)
                vysledek << m_jmena[qsizetype(i)];
        }
        return vysledek;
    }

private:
    QStringList m_jmena;
    std::vector<std::unique_ptr<QSignalSpy>> m_spehove;
};

void aktivuj(QWidget& okno, QWidget* ovladac)
{
    QApplication::setActiveWindow(okno.window());
    ovladac->setFocus();
}

Qt::KeyboardModifiers sKlavesnici(int klavesa, Qt::KeyboardModifiers modifikatory)
{
    // Key_Return is left as given; only Key_Enter, the keypad's key, gets the modifier.
    return klavesa == Qt::Key_Enter ? modifikatory | Qt::KeypadModifier : modifikatory;
}

} // namespace

void napis(QWidget* w, const QString& text)
{
    // For example 'č' goes as the key code of 'Č' with the text "č".
    for (QChar z : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(z.toUpper().unicode()), QString(z), Qt::NoModifier);
}

QStringList stiskni(QWidget& okno, QWidget* ovladac, int klavesa, Qt::KeyboardModifiers modifikatory)
{
    aktivuj(okno, ovladac);
    // Gathered before the key, so a button the key creates is not watched.
    const Stisky stisky(okno.findChildren<QPushButton*>());
    // A button the key pressed may close its window and go with it.
    QTest::keyClick(ovladac, Qt::Key(klavesa), sKlavesnici(klavesa, modifikatory));
    return stisky.stisknuta();
}

Drzeni drz(QWidget& okno, QWidget* ovladac, int klavesa, int opakovani, bool oznacene)
{
    aktivuj(okno, ovladac);
    QList<QPushButton*> tlacitka;
    // All the program's buttons, not only this window's, since a repeat may reach another window
    // that has taken the focus; only buttons that exist now are watched.
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* b = qobject_cast<QPushButton*>(w))
            tlacitka << b;
    }
    std::sort(tlacitka.begin(), tlacitka.end(), [](const QPushButton* a, const QPushButton* b) {
        return a->objectName() < b->objectName();
    });
    const Stisky stisky(tlacitka);
    const QPointer<QWidget> puvodni(ovladac);
    const Qt::KeyboardModifiers modifikatory = sKlavesnici(klavesa, {});
    // The text stays empty where keyToAscii gives 0 for the key.
    const char znak = QTest::keyToAscii(Qt::Key(klavesa));
    const QString text = znak ? QString(QChar::fromLatin1(znak)) : QString();
    // The times of a keyboard that repeats after 660 ms, 25 times a second.
    quint64 cas = 100000;
    const auto posli = [&](QEvent::Type typ, bool opakovany) {
        QWidget* cil = QApplication::focusWidget();
        // Falls back to the control when nothing has the focus, and drops the event once the
        // control is gone as well.
        if (!cil)
            cil = puvodni;
        if (!cil)
            return;
        QKeyEvent e(typ, klavesa, modifikatory, text, opakovany && oznacene);
        e.setTimestamp(cas);
        QApplication::sendEvent(cil, &e);
    };
    posli(QEvent::KeyPress, false);
    // With opakovani 3: the press goes at 100000, the repeats at 100660, 100700 and 100740 (each
    // release and press sharing one time), and the final release at 100780.
    cas += 660;
    for (int i = 0; i < opakovani; ++i, cas += 40) {
        posli(QEvent::KeyRelease, true);
        posli(QEvent::KeyPress, true);
    }
    Drzeni vysledek;
    // Read before the final release, so a click that comes only with the release shows in celkem
    // alone.
    vysledek.drzenim = stisky.stisknuta();
    posli(QEvent::KeyRelease, false);
    vysledek.celkem = stisky.stisknuta();
    return vysledek;
}

} // namespace klavesnice
