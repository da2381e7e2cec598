#pragma once

#include <QObject>

// The program's own message boxes: Enter gives the same answer whatever order the desktop
// lays their buttons out in.
class TestQtPrompts : public QObject {
    Q_OBJECT
private slots:
    void enter_data();
    void enter();
};
