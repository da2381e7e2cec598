#pragma once

#include <QObject>

// The hourglass while a command of the main window waits for another copy's lock on the
// database file, and the pointer back on every way out.
class TestPresypaci : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cekaniNaZamek_data();
    void cekaniNaZamek();
    void prihlaseniPoCekani_data();
    void prihlaseniPoCekani();
    void nezdarVratiUkazatel_data();
    void nezdarVratiUkazatel();
    void nevyzadaneCekaniKratce_data();
    void nevyzadaneCekaniKratce();
    void prikazCekaCelkemJednou();
    void poZpraveONepristupnostiNececka();
    void kopieDrzenehoSouboru();
    void udalostiVPrikazuNeukonciCekani();
    void zpravaVUdalostechPrikazuUkonciCekani();
    void kopiePokracujeVCekaniPrikazu();
    void kopieVytvorenaPredNezdaremOtevreni();
};
