#pragma once

#include <QObject>

// The kit's boxes: the choice box that only offers its list and can be locked, the editable
// choice box, the keys of a list box, and the multi-line box with a length limit.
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
    void napsanyTextZustane_data();
    void napsanyTextZustane();
    void viceradkovePole_data();
    void viceradkovePole();
};
