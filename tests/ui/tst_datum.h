#pragma once

#include <QObject>

// The date rules of the date boxes, the date box itself and the calendar window.
class TestDatum : public QObject {
    Q_OBJECT
private slots:
    void kontrola_data();
    void kontrola();
    void opusteniBoxu_data();
    void opusteniBoxu();
    void psaniDoBoxu_data();
    void psaniDoBoxu();
    void nacteneDatum_data();
    void nacteneDatum();
    void kalendarOtevreNaDatu_data();
    void kalendarOtevreNaDatu();
    void kalendarPiseDoSvehoBoxu();
};
