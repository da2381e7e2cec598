#pragma once

#include <QObject>

// The tables of a new database file against their definitions: columns in order, types,
// lengths, required and zero-length rules, and keys, checked by what the engine accepts.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void sloupceAKlice_data();
    void sloupceAKlice();
    void pravidlaSloupcu_data();
    void pravidlaSloupcu();
    void klicIgnorujeVelikostPismen_data();
    void klicIgnorujeVelikostPismen();
};
