#pragma once

#include <QObject>

// The program's own message boxes: each button gives its answer, and Enter the same answer
// whatever order the desktop lays the buttons out in.
class TestQtPrompts : public QObject {
    Q_OBJECT
private slots:
    void enter_data();
    void enter();
    void odpoved_data();
    void odpoved();
};
