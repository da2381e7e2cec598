#pragma once

#include <QObject>

// The store-side tests' message script: what it records and when it fails a test.
class TestSkriptKomunikace : public QObject {
    Q_OBJECT
private slots:
    void zaznamAOdpovedi();
    void poruseni_data();
    void poruseni();
    void koncemSelzeTest();
    void pocetNestaci();
    void mimoTransakci();
};
