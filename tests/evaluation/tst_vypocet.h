#pragma once

#include <QObject>

// The risk value of one risk, the recomputation of the open risks and the formula slots,
// on a database without windows.
class TestVypocet : public QObject {
    Q_OBJECT
private slots:
    void nactiAlgoritmus_data();
    void nactiAlgoritmus();
    void vypocitejRiziko_data();
    void vypocitejRiziko();
    void prepocetOtevrenychAUzavrenych();
    void prepocetBezAlgoritmu_data();
    void prepocetBezAlgoritmu();
    void prepocetPokracujePoDeleniNulou();
    void hlubokyUlozenyVzorec_data();
    void hlubokyUlozenyVzorec();
    void ulozeniSlotu_data();
    void ulozeniSlotu();
    void odmitnuteUlozeniSlotu_data();
    void odmitnuteUlozeniSlotu();
    void ulozeniSlotuVseNeboNic();
};
