#pragma once

#include <QObject>

// The login: the dialog, the checks of name, password, file and version, and what a
// refused attempt leaves as it was.
class TestPrihlaseni : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void prihlaseni_data();
    void prihlaseni();
    void poskozenaZustaneOdmitnuta();
    void dialogPriKazdemZobrazeni();
    void klavesyDialogu_data();
    void klavesyDialogu();
    void neuspesneDruhePrihlaseniPonechaUzivatele();
    void nepristupnaDatabazeOdhlasi();
    void odmitnutePrihlaseniNezapisuje();
    void uriznutyDenikZaBehuUkonciRelaci_data();
    void uriznutyDenikZaBehuUkonciRelaci();
    void odmitnutiJinymOtevrenimUkonciRelaci_data();
    void odmitnutiJinymOtevrenimUkonciRelaci();
    void uriznutyDenikHlasenJednou_data();
    void uriznutyDenikHlasenJednou();
    void tentyzUzivatel_data();
    void tentyzUzivatel();
    void jinyUzivatelZavreOkna_data();
    void jinyUzivatelZavreOkna();
    void ponechaneOknoZastaviPrihlaseni();
};
