#pragma once

#include <QString>

// The scales, the risk levels and the active computation formula.
struct StavHodnoceni {
    QString RezimZavaznost, RezimPravdepodobnost, RezimFrekvence, RezimUroven;
    int RadekZavaznost = 0, RadekPravdepodobnost = 0, RadekFrekvence = 0, RadekUroven = 0;
    QString AktivniZavaznost, AktivniPravdepodobnost, AktivniFrekvence, AktivniUroven;
    QString AktivniAlgoritmus;
};

StavHodnoceni& stavHodnoceni();
