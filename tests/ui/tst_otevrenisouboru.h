#pragma once

#include <QObject>

// Opening a file in the desktop's program: the opener's answer decides, with or without a
// descriptor of its process, what it reports after the window stopped waiting still reaches
// the user once, and the program's end leaves it running.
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
    void signalyOtvirace();
    void bezOtvirace();
};
