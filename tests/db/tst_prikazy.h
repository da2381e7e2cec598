#pragma once

#include <QObject>

// Statements: run again after their rows or a refusal, borrowed from the connection's
// cache, the count of changed rows of every kind of statement, texts and numbers that are
// never stored, and columns read by name, also through the names a statement remembers.
class TestPrikazy : public QObject {
    Q_OBJECT
private slots:
    void znovuPouziti_data();
    void znovuPouziti();
    void ulozenePrikazy();
    void ulozenyPrikazUvolniCteni();
    void pocetZmenenychRadku_data();
    void pocetZmenenychRadku();
    void textSNulou_data();
    void textSNulou();
    void cisloMimoSingle_data();
    void cisloMimoSingle();
    void klicJakoRealneCislo_data();
    void klicJakoRealneCislo();
    void sloupecPodleJmena();
    void jmenaPoZmeneSchematu();
    void zapamatovanaJmena();
};
