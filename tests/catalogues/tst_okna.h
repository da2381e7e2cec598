/*
 * Declares the private slots that QTest runs as the window and dialog tests for the catalogues.
 * QTest calls every private slot as a test, and a slot ending in _data fills the table of rows
 * that its same-named partner is then run once for.
 */
#pragma once

#include <QObject>

// The catalogue list windows and edit dialogs, driven through their controls.
class TestOkna : public QObject {
    Q_OBJECT
private slots:
    void jedenSloupecVyplniMrizku();
    void vyberRadku_data();
    void vyberRadku();
    void trideniAKlikNaHlavicku();
    void dvousloupcoveHlavicky_data();
    void dvousloupcoveHlavicky();
    void sipkaAzOdDvouRadku();
    void popupPrazdnehoSeznamu();
    void vyberPoNovem();
    void vyberPoUprave();
    void vyberPoSmazani();
    void rezimyDialogu_data();
    void rezimyDialogu();
    void duplicitaOznaciText();
    void kategorieDruhu();
    void napsanaKategorie_data();
    void napsanaKategorie();
    void bezPravaNicNeulozi();
    void ramecDrziNavrhovouVelikost_data();
    void ramecDrziNavrhovouVelikost();
    void posunDoStran_data();
    void posunDoStran();
};
