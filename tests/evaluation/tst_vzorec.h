#pragma once

#include <QObject>

// The formula: its check and its evaluation with the values put in as text.
class TestVzorec : public QObject {
    Q_OBJECT
private slots:
    void vysledek_data();
    void vysledek();
    void textHodnoty_data();
    void textHodnoty();
    void hlubokeVzorce_data();
    void hlubokeVzorce();
    void kontrola_data();
    void kontrola();
};
