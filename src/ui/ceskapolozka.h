#pragma once

#include <QCollator>
#include <QListWidgetItem>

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
