#include "ui/vyberovepole.h"

#include "ui/ovladace.h"

#include <QKeyEvent>
#include <QLineEdit>

VyberovePole::VyberovePole(QWidget* parent)
    : QComboBox(parent)
{
    upravitelnyVyber(this);
    lineEdit()->setReadOnly(true); // picked, never typed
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
