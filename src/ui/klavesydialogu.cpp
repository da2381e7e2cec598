#include "ui/klavesydialogu.h"

#include "ui/filtraplikace.h"
#include "ui/opakovaniklavesy.h"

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
// Enter's repeats (`jeOpakovaniKlavesy`) that come to a button are dropped: a repeat presses no
// button, also in a window that a press before it opened. A repeat that Qt does not mark lets
// the button go as its release, and the press that follows it is dropped. Enter anywhere else
// is left to the control and its window.
class EnterNaTlacitku : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override
    {
        if (udalost->type() != QEvent::KeyPress && udalost->type() != QEvent::KeyRelease)
            return false;
        auto* tlacitko = qobject_cast<QPushButton*>(objekt);
        auto* k = static_cast<QKeyEvent*>(udalost);
        if (!tlacitko || !jeEnter(k))
            return false;
        if (jeOpakovaniKlavesy(k))
            return true;
        // Enter held with another key holds no button down; its release lets go of a button
        // that Enter alone held down, whatever is held meanwhile.
        if (k->type() == QEvent::KeyRelease || bezModifikatoru(k)) {
            QKeyEvent mezernik(k->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(tlacitko, &mezernik); // a disabled button takes no key
        }
        return true;
    }
};

// Takes Esc before QDialog::keyPressEvent rejects the dialog with it, and Enter that a box
// or a list passes on to the window (a multi-line box keeps Enter, and each of its repeats, as a
// line break). A key a control does not use comes to its window as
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
            // Enter held down in a box or a list presses the default once, as it goes down.
            if (!jeOpakovaniKlavesy(k) && bezModifikatoru(k) && m_vychozi && m_vychozi->isVisible())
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
    sledujOpakovaniKlaves(); // installed after the rule, it sees the releases the rule takes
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
