#pragma once

#include <QObject>

// The command "Vytvoření databáze" through its dialogs and questions.
class TestVytvoreni : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zrusenoNicNemeni();
    void pripona_data();
    void pripona();
    void prepsaniNe();
    void prepsaniAno();
    void otevrenaDatabazeJePouzivana();
    void odmitnutyCil_data();
    void odmitnutyCil();
    void pocatecniSlozka_data();
    void pocatecniSlozka();
    void neuspechJeHlasen();
    void plnyDisk_data();
    void plnyDisk();
    void prazdnyKlic();
};
