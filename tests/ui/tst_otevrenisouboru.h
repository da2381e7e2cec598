#pragma once

#include <QObject>

// Opening a file in the desktop's program: the opener's answer decides, and what it reports
// after the window stopped waiting still reaches the user.
class TestOtevreniSouboru : public QObject {
    Q_OBJECT
private slots:
    void odpovedOtvirace_data();
    void odpovedOtvirace();
    void otviracOdpoviVcas_data();
    void otviracOdpoviVcas();
    void bezOtvirace();
};
