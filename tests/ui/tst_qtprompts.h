#pragma once

#include <QObject>

// The program's own message boxes: each button gives its answer, and Enter the same answer
// whatever order the desktop lays the buttons out in. Its open dialog takes any name typed.
class TestQtPrompts : public QObject {
    Q_OBJECT
private slots:
    void enter_data();
    void enter();
    void odpoved_data();
    void odpoved();
    void otevreniJakkolivJmena_data();
    void otevreniJakkolivJmena();
    void otevreniNabidneSoubor();
    void posledniNazev_data();
    void posledniNazev();
};
