#pragma once

#include <QObject>

// "In use" is a lock: an open database holds a shared lock on its file, a file that
// another copy of the program has alone is opened once it lets go (the opening waits as a
// statement waits for another copy's lock) and not past that, and taking a lock never waits.
class TestZamky : public QObject {
    Q_OBJECT
private slots:
    void otevreniPodleZamku_data();
    void otevreniPodleZamku();
    void otevreniPockaNaJinouKopii();
    void otevrenaDatabazeDrziZamek();
    void zamekNecekaNaZvlastniSoubor_data();
    void zamekNecekaNaZvlastniSoubor();
};
