#pragma once

#include <QObject>

// The sub-task list behind the risk window's grid: emptied rows dropped, and the row
// highlighted again after a change.
class TestUkoly : public QObject {
    Q_OBJECT
private slots:
    void prevzetiMrizky();
    void znovuvyber_data();
    void znovuvyber();
    void dialog_data();
    void dialog();
    void upravaZustaneNaSvemRadku();
    void neuplneRadkyZustanou();
};
