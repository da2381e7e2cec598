#pragma once

#include <QCollator>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QSignalBlocker>
#include <QStringList>

// Controls the workplace windows share.

// An entry of a sorted list, in Czech order (letter case second).
class CeskaPolozka : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& jina) const override
    {
        static const QCollator razeni = [] {
            QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int r = razeni.compare(text(), jina.text());
        return r != 0 ? r < 0 : text() < jina.text();
    }
};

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

// Fills a combo box's list and puts `text` into its box, raising no change: refilling
// the list is nothing the user did. No entry is current, so removing one later leaves
// the text alone.
inline void naplnVyber(QComboBox* vyber, const QStringList& polozky, const QString& text)
{
    QSignalBlocker b(vyber);
    QSignalBlocker bl(vyber->lineEdit());
    vyber->clear();
    vyber->addItems(polozky);
    vyber->setCurrentIndex(-1);
    vyber->setEditText(text);
}
