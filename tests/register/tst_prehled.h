#pragma once

#include <QObject>

// The register's rows as the grid shows them, and the settings rows of the register.
class TestPrehled : public QObject {
    Q_OBJECT
private slots:
    void razeni_data();
    void razeni();
    void texty();
    void cislaSingle_data();
    void cislaSingle();
    void idMimoCelaCisla();
    void razeniVPameti_data();
    void razeniVPameti();
    void mezipamet_data();
    void mezipamet();
    void sledovaniZavrenychSpojeni();
    void dlouheTexty();
    void pocty();
    void vyberRadku_data();
    void vyberRadku();
    void odmitnutaPodminka();
    void pojmenovana();
    void pojmenovanaVelikostPismen();
    void klicSdilenehoRozlozeni_data();
    void klicSdilenehoRozlozeni();
    void kusy();
    void rozmery();
};
