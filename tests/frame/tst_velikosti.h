#pragma once

#include <QObject>

// Window sizes: a window with a fixed border keeps its size, however its frame is dragged.
class TestVelikosti : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void pevnyOkraj_data();
    void pevnyOkraj();
};
