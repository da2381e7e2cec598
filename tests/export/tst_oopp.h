#pragma once

#include <QObject>

// The protective-equipment workbook: gathering by workplaces and by workers, the blocks,
// the head, progress and cancel.
class TestOopp : public QObject {
    Q_OBJECT
private slots:
    void podleSystemu();
    void podlePracovniku();
    void idMimoCelaCisla();
    void radekSystemu_data();
    void radekSystemu();
    void zvlastniTexty_data();
    void zvlastniTexty();
    void zruseniPoPrvnim();
    void zapsanoNaKonci_data();
    void zapsanoNaKonci();
    void nevejdeSeNaList();
};
