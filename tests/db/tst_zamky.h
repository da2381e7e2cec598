#pragma once

#include <QObject>

// "In use" is a lock: an open database holds a shared lock on its file, a file that
// another copy of the program has alone is not opened, and taking a lock never waits.
class TestZamky : public QObject {
    Q_OBJECT
private slots:
    void otevreniPodleZamku_data();
    void otevreniPodleZamku();
    void otevrenaDatabazeDrziZamek();
    void zamekNecekaNaZvlastniSoubor_data();
    void zamekNecekaNaZvlastniSoubor();
};
