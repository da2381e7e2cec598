#include "ui/klavesydialogu.h"

#include "ui/filtraplikace.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

bool jeEnter(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// Enter alone: the keypad's Enter comes with the keypad modifier.
bool bezModifikatoru(const QKeyEvent* k)
{
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter on a focused push button is that button's Space: the key's press holds the button down,
// its release presses it, so that the button is pressed once for each press of the key, as
// Space presses it (QAbstractButton). The filter takes Enter before the button does: a default
// button would press itself at once with any modifier held, an auto-default one only in a
// dialog, and any other would pass Enter on to its window, whose default would press instead.
//
// Enter held down presses once. The window system repeats a key held down as a release and a
// press stamped with one time; Qt marks the two as a repeat only where it finds the press already
// waiting as it reads the release, which a window thread busy with the press before (a window
// opened or closed) misses. The filter therefore also takes a press of Enter stamped with the
// time of the release of Enter just before it for a repeat, and drops every repeat before any
// window or control gets it: a repeat presses nothing, neither a focused button nor a default,
// also in a window that a press before it opened. A repeat that neither shows lets the button
// go as its release, and the press that follows it is dropped.
class EnterNaTlacitku : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override
    {
        if (udalost->type() != QEvent::KeyPress && udalost->type() != QEvent::KeyRelease)
            return false;
        auto* k = static_cast<QKeyEvent*>(udalost);
        if (!jeEnter(k))
            return false;
        if (jeOpakovani(k))
            return true;
        if (k->type() == QEvent::KeyRelease)
            m_pusteno = k->timestamp();
        auto* tlacitko = qobject_cast<QPushButton*>(objekt);
        if (!tlacitko)
            return false;
        // Enter held with another key holds no button down; its release lets go of a button
        // that Enter alone held down, whatever is held meanwhile.
        if (k->type() == QEvent::KeyRelease || bezModifikatoru(k)) {
            QKeyEvent mezernik(k->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(tlacitko, &mezernik); // a disabled button takes no key
        }
        return true;
    }

private:
    // Events made by the program itself carry no time; those of the window system do.
    bool jeOpakovani(const QKeyEvent* k) const
    {
        return k->isAutoRepeat() ||
               (k->type() == QEvent::KeyPress && k->timestamp() != 0 && k->timestamp() == m_pusteno);
    }

    quint64 m_pusteno = 0; // the time of the last release of Enter
};

// Takes Esc before QDialog::keyPressEvent rejects the dialog with it, and Enter that a box
// or a list passes on to the window. A key a control does not use comes to its window as
// well, so the filter on the window sees both from every control.
class KlavesyOkna : public QObject {
public:
    KlavesyOkna(QWidget* okno, QPushButton* vychozi, QPushButton* zruseni)
        : QObject(okno)
        , m_vychozi(vychozi)
        , m_zruseni(zruseni)
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override
    {
        if (udalost->type() != QEvent::KeyPress)
            return QObject::eventFilter(objekt, udalost);
        auto* k = static_cast<QKeyEvent*>(udalost);
        if (k->matches(QKeySequence::Cancel)) {
            if (m_zruseni)
                m_zruseni->click(); // a disabled button ignores it
            return true;
        }
        if (jeEnter(k)) {
            // The repeats of Enter held down never come here (EnterNaTlacitku drops them).
            if (bezModifikatoru(k) && m_vychozi && m_vychozi->isVisible())
                m_vychozi->click();
            return true;
        }
        return QObject::eventFilter(objekt, udalost);
    }

private:
    QPointer<QPushButton> m_vychozi;
    QPointer<QPushButton> m_zruseni;
};

} // namespace

void nastavEnterNaTlacitkach(QApplication& aplikace)
{
    instalujJednou<EnterNaTlacitku>(aplikace);
}

void nastavEnterAEsc(QWidget* okno, QPushButton* vychozi, QPushButton* zruseni)
{
    // Without an auto-default button Qt neither picks a default when a dialog is shown nor
    // lets a button that had the focus keep pressing on Enter.
    for (QPushButton* b : okno->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    if (vychozi)
        vychozi->setDefault(true); // drawn as the default
    okno->installEventFilter(new KlavesyOkna(okno, vychozi, zruseni));
}
