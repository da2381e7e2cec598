#pragma once

#include <QObject>

// The main window: start-up, activation, menus, window dispatch, the remembered size
// and the database file commands as the user runs them.
class TestMDIKalvem : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startBezDatabaze();
    void startSeSmazanymSouborem();
    void prihlaseniNabidnutoJednou();
    void menuPodlePrihlaseni();
    void hlaskaVAktivaciNespustiAktivaci();
    void aktivacePoNavratuZJinehoOkna();
    void sluzbyPriAktivaci();
    void velikostOknaUlozenaAObnovena();
    void velikostNaObrazovku_data();
    void velikostNaObrazovku();
    void zavreniBezPrihlaseniNicNeulozi();
    void polozkyNeregistrovanychOkenZakazany();
    void popupNastaviRezimAZobraziOkno_data();
    void popupNastaviRezimAZobraziOkno();
    void menuZobraziOknoJednou();
    void oAplikaciModalne();
    void napovedaNeniKDispozici();
    void vyberDatabaze_data();
    void vyberDatabaze();
    void prvniPrihlaseniNaStreduOkna();
    void vyberDatabazeBezZapisuNastaveni();
    void vyberDatabazeZrusen();
    void vyberNabidneVytvorenou();
    void vyberDatabazeBezSouboru();
    void kopieDatabaze();
    void kopieDatabazeOdmitnuta();
    void kopieNaJmenoZnacky();
    void kopieNaChranenyCil();
    void kopieNezapsana_data();
    void kopieNezapsana();
    void kopiePoskozene_data();
    void kopiePoskozene();
    void kopieNaCiziZnacku();
    void kopieVedleCizihoDeniku_data();
    void kopieVedleCizihoDeniku();
    void kopieBezKlice();
    void mazaniRizik_data();
    void mazaniRizik();
    void mazaniRizikSelhani();
    void velkePismo();
    void oknoVetsiNezOblast();
    void prikazyDatabazeCekajiNaPraci();
};
