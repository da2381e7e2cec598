#pragma once

#include <QString>

// The regulation list and its record.
struct StavPredpisu {
    QString RezimPredpis;
    int RadekPredpis = 0;
    QString AktivniPredpis;
};

StavPredpisu& stavPredpisu();
