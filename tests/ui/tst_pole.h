#pragma once

#include <QObject>

// The kit's boxes: the choice box that only offers its list and can be locked, the editable
// choice box, the moving keys of lists and grids, and the multi-line box with a length limit.
class TestPole : public QObject {
    Q_OBJECT
private slots:
    void vyberovePole_data();
    void vyberovePole();
    void psaniVyprazdniVyberovePole_data();
    void psaniVyprazdniVyberovePole();
    void psaniDoTextuVyberovehoPole();
    void vyberovePoleMimoPravidlo();
    void vyberovePoleUkazeUlozenyText();
    void zamceneVyberovePolePustiFokus();
    void zamceneVyberovePole_data();
    void zamceneVyberovePole();
    void zamceneVyberovePoleNeposouva_data();
    void zamceneVyberovePoleNeposouva();
    void odchodNeniVyber_data();
    void odchodNeniVyber();
    void bezPolozky_data();
    void bezPolozky();
    void seznamBezVyberu_data();
    void seznamBezVyberu();
    void rozbalenySeznam_data();
    void rozbalenySeznam();
    void mrizkaRadku();
    void mezernikPrepina();
    void zaskrtnutiMezernikem();
    void napsanyTextZustane_data();
    void napsanyTextZustane();
    void viceradkovePole_data();
    void viceradkovePole();
    void viceradkovePoleJenProCteni();
};
