#include "ui/klavesydialogu.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Takes Esc before QDialog::keyPressEvent rejects the dialog with it. A key a control does
// not use comes to the dialog as well, so the filter on the dialog sees Esc from every box.
class ZruseniKlavesou : public QObject {
public:
    ZruseniKlavesou(QDialog* dialog, QPushButton* zruseni)
        : QObject(dialog)
        , m_zruseni(zruseni)
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override
    {
        if (udalost->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(udalost)->matches(QKeySequence::Cancel))
            return QObject::eventFilter(objekt, udalost);
        if (m_zruseni)
            m_zruseni->click(); // a disabled button ignores it
        return true;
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
    dialog->installEventFilter(new ZruseniKlavesou(dialog, zruseni));
}
