#include "ui/vyberovepole.h"

#include "ui/jenzeseznamu.h"
#include "ui/ovladace.h"

#include <QKeyEvent>
#include <QLineEdit>

VyberovePole::VyberovePole(QWidget* parent)
    : QComboBox(parent)
{
    upravitelnyVyber(this);
    jenZeSeznamu(this);
}

void VyberovePole::setZamceno(bool zamceno)
{
    m_zamceno = zamceno;
    // Read-only, the text can still be selected and copied, and typing does not empty it.
    lineEdit()->setReadOnly(zamceno);
}

void VyberovePole::showPopup()
{
    if (!m_zamceno)
        QComboBox::showPopup();
}

// A locked box still lets the focus move on.
void VyberovePole::keyPressEvent(QKeyEvent* e)
{
    if (m_zamceno && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void VyberovePole::wheelEvent(QWheelEvent* e)
{
    if (!m_zamceno)
        QComboBox::wheelEvent(e);
}
