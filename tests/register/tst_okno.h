#pragma once

#include <QObject>

// The register window, its dialogs and their wiring, driven headless.
class TestOkno : public QObject {
    Q_OBJECT
private slots:
    void otevreni();
    void exportPodlePrava();
    void idMimoCelaCisla();
    void idZaMezi();
    void trideniHlavickou();
    void tahSirky_data();
    void tahSirky();
    void tahSDalsimTlacitkem_data();
    void tahSDalsimTlacitkem();
    void sipkaPodleTitulku_data();
    void sipkaPodleTitulku();
    void oknoZavrenoZvenku_data();
    void oknoZavrenoZvenku();
    void obnovaBezCteni_data();
    void obnovaBezCteni();
    void vyberPoZmenach();
    void popup();
    void popupNaAktualnimRadku_data();
    void popupNaAktualnimRadku();
    void vymazaniJedinehoRizika();
    void vyberPoli();
    void vyberPoliKlavesami();
    void vyberVJednomSeznamu_data();
    void vyberVJednomSeznamu();
    void pojmenovane();
    void obnovaDaMrizceKlavesnici_data();
    void obnovaDaMrizceKlavesnici();
    void napsanyNazevNastaveni();
    void filtrDialog();
    void napsanyFiltr();
    void napsaneDatumFiltru();
    void odchodZPoleFiltru();
    void enterPoNapsaneHodnote();
    void klavesyVDialozich_data();
    void klavesyVDialozich();
    void filtrOdmitnuti();
    void odmitnutyFiltrVRegistru();
    void rozlozeniAKlavesnice();
    void velikost_data();
    void velikost();
    void velikostNezapsana();
    void poloha();
    void rozmisteniOdVnejsiVelikosti_data();
    void rozmisteniOdVnejsiVelikosti();
    void pravyOkrajMrizky_data();
    void pravyOkrajMrizky();
    void uzkeSirky_data();
    void uzkeSirky();
    void posunDoStran_data();
    void posunDoStran();
};
