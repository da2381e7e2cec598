#pragma once

#include <QObject>

// Dates, numbers and trimming as the screen and the database exchange them.
class TestPrevody : public QObject {
    Q_OBJECT
private slots:
    void zadaneDatum_data();
    void zadaneDatum();
    void zobrazeneDatum();
    void cisla_data();
    void cisla();
    void single_data();
    void single();
    void cisloZObrazovky_data();
    void cisloZObrazovky();
    void idNaObrazovku_data();
    void idNaObrazovku();
    void zobrazeneCisloZpet_data();
    void zobrazeneCisloZpet();
    void val_data();
    void val();
    void orizni();
    void textyPoli_data();
    void textyPoli();
    void nezdarZapisu_data();
    void nezdarZapisu();
};
