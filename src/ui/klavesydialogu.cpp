#include "ui/klavesydialogu.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Takes Esc before QDialog::keyPressEvent rejects the dialog with it, and Enter on a focused
// button before QDialog::keyPressEvent hands it to the default. A key a control does not use
// comes to the dialog as well, so the filter on the dialog sees both from every control.
class KlavesyDialogu : public QObject {
public:
    KlavesyDialogu(QDialog* dialog, QPushButton* zruseni)
        : QObject(dialog)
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
        // Enter on a button presses that button, as Space does: the desktop's rule, which a
        // named default does not take away.
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The filter belongs to the dialog it watches.
        QWidget* dialog = static_cast<QWidget*>(parent());
        if (enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            if (auto* tlacitko = qobject_cast<QPushButton*>(dialog->focusWidget()); tlacitko && tlacitko->isEnabled()) {
                tlacitko->click();
                return true;
            }
        return QObject::eventFilter(objekt, udalost);
    }

private:
    QPushButton* m_zruseni; // a child of the dialog, as this filter is
};

} // namespace

void nastavEnterAEsc(QDialog* dialog, QPushButton* vychozi, QPushButton* zruseni)
{
    // Without an auto-default button Qt neither picks a default when the dialog is shown
    // nor lets a button that had the focus keep pressing on Enter.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    if (vychozi)
        vychozi->setDefault(true);
    dialog->installEventFilter(new KlavesyDialogu(dialog, zruseni));
}
