#pragma once

#include <QObject>

// The filter: order checks, conditions run on a small register, descriptions, the state string.
class TestFiltr : public QObject {
    Q_OBJECT
private slots:
    void vyber_data();
    void vyber();
    void popis_data();
    void popis();
    void stav_data();
    void stav();
    void hodnoty_data();
    void hodnoty();
    void cislaJakoVPrehledu_data();
    void cislaJakoVPrehledu();
    void vybranaCisla_data();
    void vybranaCisla();
    void velikostPismen_data();
    void velikostPismen();
    void zadanaData_data();
    void zadanaData();
    void ulozenyRokPredTisicem();
};
