#pragma once

#include <QObject>

// Scale values, the scale and risk-level lists and their saves, without windows.
class TestStupnice : public QObject {
    Q_OBJECT
private slots:
    void ulozenaHodnota_data();
    void ulozenaHodnota();
    void zobrazenaHodnota_data();
    void zobrazenaHodnota();
    void seznam_data();
    void seznam();
    void ulozeniStupnice_data();
    void ulozeniStupnice();
    void ulozeniUrovne_data();
    void ulozeniUrovne();
    void urovenPodleZobrazeneMeze_data();
    void urovenPodleZobrazeneMeze();
    void stupenPodleZobrazeneHodnoty_data();
    void stupenPodleZobrazeneHodnoty();
    void popisSMezerami();
    void chybaStrojeVeZprave_data();
    void chybaStrojeVeZprave();
};
