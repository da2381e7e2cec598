#pragma once

#include <QCollator>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QSignalBlocker>
#include <QStringList>

#include "ui/zamykatelnyvyber.h"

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
