#pragma once

#include <QObject>

// A database file made by the program with its cipher settings of today keeps opening
// with the key of the settings: a change of the cipher library or its defaults would
// otherwise lock every user out of their files.
class TestSifrovani : public QObject {
    Q_OBJECT
private slots:
    void ulozenySouborSeOtevre();
    void velikostStranky_data();
    void velikostStranky();
};
