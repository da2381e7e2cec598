#pragma once

#include <QString>

// The regulation list, its record and the document chosen for it.
struct StavPredpisu {
    QString RezimPredpis;
    int RadekPredpis = 0;
    bool KlikNaHlavickuPredpis = false;
    QString AktivniPredpis;
    QString VybranySoubor;
};

StavPredpisu& stavPredpisu();
