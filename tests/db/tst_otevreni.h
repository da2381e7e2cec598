/*
 * Declares a test object whose private slots QtTest runs one after another in the order declared.
 * Each slot ending in _data is not a test itself. It fills the data table for the slot of the same
 * name without that ending, and that slot then runs once for each row.
 */
#pragma once

#include <QObject>

// Opening a file that another copy of the program is writing, or that a copy left in the
// middle of a transaction when it was killed.
class TestOtevreni : public QObject {
    Q_OBJECT
private slots:
    void otevreniCekaNaZapisJineKopie();
    // Each _data slot here sits right before its test slot, but QtTest pairs them by name alone.
    // Moving one changes nothing; renaming only one of a pair loses its rows.
    void denikPoHavarii_data();
    void denikPoHavarii();
    void denikCiziVelikostiStranky();
    void zkracenyDenik_data();
    void zkracenyDenik();
    void poskozenaZustaneOdmitnuta_data();
    void poskozenaZustaneOdmitnuta();
    void kontrolaJenPoHavarii_data();
    void kontrolaJenPoHavarii();
    void denikPresDelsiSoubor_data();
    void denikPresDelsiSoubor();
    void prijatyDenik_data();
    void prijatyDenik();
    void denikSJmenemSouboru_data();
    void denikSJmenemSouboru();
    void rezyDeniku_data();
    void rezyDeniku();
    void konceDeniku_data();
    void konceDeniku();
    void zbytekVyprazdnenPredZapisem_data();
    void zbytekVyprazdnenPredZapisem();
    void zabitiBehemZapisuDeniku();
    void obnovaBeziDeniku();
    void denikPresOdkaz();
    void odmitnutiPrezijePresunDeniku();
    void odmitnutiPresOdkazuPrezijePresun();
    void odmitnutiPoznaJinySoubor();
    void otevrenaKopieNaraziNaDenik_data();
    void otevrenaKopieNaraziNaDenik();
    void denikJmenaMimoUtf8();
    void jmenaSouboru_data();
    void jmenaSouboru();
    void necitelnyDenik_data();
    void necitelnyDenik();
    void denikPisiciKopieSeNecte();
    void odstraneniNepouzitelneho_data();
    void odstraneniNepouzitelneho();
    void vedleDatabaze_data();
    void vedleDatabaze();
    void souborVRezimuWal();
    void denikJinehoProgramu_data();
    void denikJinehoProgramu();
    void walOtevrenyJinymProgramem();
};
