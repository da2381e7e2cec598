#pragma once

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

// An editable combo box that can be locked like a text box: its text can be selected
// and copied, but neither typing nor the drop-down list changes it.
class ZamykatelnyVyber : public QComboBox {
public:
    using QComboBox::QComboBox;
    void zamkni(bool zamceno)
    {
        m_zamceno = zamceno;
        lineEdit()->setReadOnly(zamceno);
    }
    void showPopup() override
    {
        if (!m_zamceno)
            QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_zamceno) {
            switch (e->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_F4:
                return;
            default:
                break;
            }
        }
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        if (!m_zamceno)
            QComboBox::wheelEvent(e);
    }

private:
    bool m_zamceno = false;
};
