#pragma once

#include <QObject>

// Opening a file in the desktop's program: the opener's answer decides, what it reports
// after the window stopped waiting still reaches the user, and the program's end leaves it
// running.
class TestOtevreniSouboru : public QObject {
    Q_OBJECT
private slots:
    void odpovedOtvirace_data();
    void odpovedOtvirace();
    void otviracOdpoviVcas_data();
    void otviracOdpoviVcas();
    void konciJednou_data();
    void konciJednou();
    void konecPriOtevirani_data();
    void konecPriOtevirani();
    void vstupOtvirace();
    void bezOtvirace();
};
