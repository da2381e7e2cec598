#pragma once

#include <QObject>

// The store side of requirements: the text in four pieces, save, delete and links.
class TestPozadavky : public QObject {
    Q_OBJECT
private slots:
    void casti_data();
    void casti();
    void spojeni();
    void novy_data();
    void novy();
    void novyPlnyRozsah();
    void novyChybaStroje();
    void zamcenaDatabaze();
    void uprava_data();
    void uprava();
    void vymazani_data();
    void vymazani();
    void cteni();
};
