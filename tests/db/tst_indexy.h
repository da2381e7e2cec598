#pragma once

#include <QObject>

// The lookups of the program by a column of a large table go through an index, in new
// files, in older files once they are opened, and never at the price of an opening that
// fails or waits.
class TestIndexy : public QObject {
    Q_OBJECT
private slots:
    void vyhledaniPouzivaIndex_data();
    void vyhledaniPouzivaIndex();
    void doplneniPriOtevreni_data();
    void doplneniPriOtevreni();
};
