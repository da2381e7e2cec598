#pragma once

#include <QObject>

// Loading and saving a risk without windows: the checks and questions in their order,
// the one transaction, the closing with its open copy, the copy, and the derived columns.
class TestUlozeni : public QObject {
    Q_OBJECT
private slots:
    void nacteni();
    void odmitnuti_data();
    void odmitnuti();
    void duplicita_data();
    void duplicita();
    void nezmeneneNicNezapise();
    void zmenaMimoIdentifikaci();
    void uzavreni_data();
    void uzavreni();
    void otevrenaKopieSeUlozi();
    void kopieJeNoveRiziko();
    void vymazani();
    void noveIdNeniIdUzavreni();
    void noveIdPodJednickou_data();
    void noveIdPodJednickou();
    void noveIdVedleTextu_data();
    void noveIdVedleTextu();
    void noveIdZaVelkym_data();
    void noveIdZaVelkym();
    void noveIdVycerpano_data();
    void noveIdVycerpano();
    void ulozeniNadMezi_data();
    void ulozeniNadMezi();
    void odmitnutyHlavniPrikazNicNezmeni_data();
    void odmitnutyHlavniPrikazNicNezmeni();
    void zamcenaDatabaze();
    void odmitnutySoubor_data();
    void odmitnutySoubor();
    void soubezneUkladaniBezKolize();
    void textyJakNapsane();
    void priznaky_data();
    void priznaky();
    void prazdnaHodnotaJeNula();
    void hodnotaBezVypoctuZustane_data();
    void hodnotaBezVypoctuZustane();
    void ulozenaDataZustanou_data();
    void ulozenaDataZustanou();
    void zmenenyUkolDrziTermin_data();
    void zmenenyUkolDrziTermin();
    void kopieSUlozenymDatem_data();
    void kopieSUlozenymDatem();
    void neuplneRadky_data();
    void neuplneRadky();
    void podobneRadkyZustanou();
};
