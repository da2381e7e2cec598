#pragma once

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include "ui/ceskapolozka.h"

// Controls the workplace windows share.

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
