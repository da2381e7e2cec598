#pragma once

#include <QObject>

// The scale, risk-level and formula windows in an MDI host, driven by their controls.
class TestOkna : public QObject {
    Q_OBJECT
private slots:
    void seznamy_data();
    void seznamy();
    void popupPrazdnehoSeznamu();
    void chybaCteni();
    void posunKlavesou();
    void novaHodnotaPresKlavesy();
    void klavesyHodnoty_data();
    void klavesyHodnoty();
    void odchodOdemkneHodnotu_data();
    void odchodOdemkneHodnotu();
    void uvolneniOdemkneHodnotu();
    void odmitnutaHodnota_data();
    void odmitnutaHodnota();
    void prejmenovaniDoOtevrenychRizik();
    void smazaniPouziteANepouzite();
    void rezimZobrazit();
    void dlouhyPopisOdZacatku();
    void urovenPodleHodnoty();
    void urovenSMeziVExponentu();
    void ciziZaznamOknem_data();
    void ciziZaznamOknem();
    void delkaOmezujeJenPsani();
    void nevlozenyRadek_data();
    void nevlozenyRadek();
    void nacteniAKontrolaVzorcu();
    void ulozeniVzorcuPrepocita();
    void odmitnuteUlozeniVzorcu();
    void ulozeniVzorcuNaZamceneDatabazi();
    void nezdarUlozeniVzorcuBezPresypacich();
    void nectitelneVzorceNelzeUlozit_data();
    void nectitelneVzorceNelzeUlozit();
    void ulozeniVzorcuBezPrava();
    void nacteniAlgoritmuHlavnimOknem();
};
