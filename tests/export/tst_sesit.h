#pragma once

#include <QObject>

// The workbook writer itself: texts longer than a cell holds, and the writer's failures in
// the user's words.
class TestSesit : public QObject {
    Q_OBJECT
private slots:
    void adresaBunky_data();
    void adresaBunky();
    void dlouheTexty_data();
    void dlouheTexty();
    void cislaMimoFormat_data();
    void cislaMimoFormat();
    void nezdarKnihovny();
    void cilNelzeZamknout();
    void zapisSelze();
    void radkyBezMezery();
    void pomocnySouborPriZavreni();
    void zadnyOtevrenySoubor_data();
    void zadnyOtevrenySoubor();
    void krokyDokonceni_data();
    void krokyDokonceni();
    void synchronizace_data();
    void synchronizace();
};
