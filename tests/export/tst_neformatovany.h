/*
 * Declares the Qt Test slots of TestNeformatovany. Each slot that has a matching _data slot runs
 * once per row of that table and reads the row's columns with QFETCH.
 */
#pragma once

#include <QObject>

// The plain sheets, the remembered export folder and the workbook writer.
class TestNeformatovany : public QObject {
    Q_OBJECT
private slots:
    void poradiListu_data();
    void poradiListu();
    void listRizik();
    void podrizeneListy();
    void velkaId();
    void idMimoCelaCisla();
    void idZaMezi_data();
    void idZaMezi();
    void nekonecneRiziko();
    void pocetRadkuPodleId();
    void zvlastniTexty_data();
    void zvlastniTexty();
    void slozka();
    void vyskaTextu_data();
    void vyskaTextu();
    void limitZlomu();
    void nezdarUlozeniNechaStarySoubor();
    void nevejdeSeNaList();
};
