#pragma once

#include <QObject>

// The program's own message boxes: each button gives its answer, and Enter the same answer
// whatever order the desktop lays the buttons out in. Its open dialog takes any name typed.
// A window deleted while one of its dialogs or messages runs takes it along without harm.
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
    void oknoZmiziBehem_data();
    void oknoZmiziBehem();
};
