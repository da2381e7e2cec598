#pragma once

#include <QString>

// What the catalogue windows hand to each other and what outlives them: the mode word of an
// edit window ("novy", "upravit", "vymazat", "zobrazit"), the list row recorded by
// "Vymazat" and the key a list selects again when it reloads.
struct StavCiselniku {
    QString RezimPracovnik, RezimKategorie, RezimDruh, RezimPoskozeni, RezimOop, RezimTyp;
    int RadekPracovnik = 0, RadekKategorie = 0, RadekDruh = 0, RadekPoskozeni = 0, RadekOop = 0, RadekTyp = 0;
    QString AktivniPracovnik, AktivniKategorie, AktivniDruh, AktivniPoskozeni, AktivniOop, AktivniTyp;
};

StavCiselniku& stavCiselniku();
