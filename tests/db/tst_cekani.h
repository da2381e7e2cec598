#pragma once

#include <QObject>

// Waiting for another copy's lock: one statement waits the busy timeout, a command of the
// user as long in all, and work nobody asked for only briefly.
class TestCekani : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void rozvrh_data();
    void rozvrh();
    void spolecneCekani_data();
    void spolecneCekani();
    void cekaniNaZamek_data();
    void cekaniNaZamek();
};
