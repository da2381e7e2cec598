#pragma once

#include <QObject>

// Writes into a file that another opening has refused since the session opened it: the
// write is kept out, the refusal is the one message, and the session ends. So too every
// command on a file whose volume is gone.
class TestOdmitnutaDatabaze : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void zapisJenOdmitnuti_data();
    void zapisJenOdmitnuti();
    void zmenaNevracena_data();
    void zmenaNevracena();
    void svazekPryc_data();
    void svazekPryc();
};
