#pragma once

#include <QObject>

// What the rest of the program relies on in the engine: Czech order and case-blind
// comparison, values stored exactly as bound, counts of changed rows, transactions,
// encryption and the in-use locks, and the rows of a new database.
class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void ceskeRazeni();
    void rovnostBezOhleduNaVelikost();
    void textJakoVPoli();
    void hodnotyJakoZadane_data();
    void hodnotyJakoZadane();
    void cislaJsouSingle();
    void transakceVraciVse();
    void souborJeSifrovany();
    void spatneHesloJeChyba();
    void bezKlice();
    void chybejiciSouborJeChyba();
    void zamekPouzivaneDatabaze();
    void pocatecniRadky();
    void neuspesneVytvoreniNenechaSoubor();
    void vytvoreniNahradiSoubor();
};
