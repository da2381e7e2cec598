#pragma once

#include <QString>

// The workplace tree and its edit dialog.
struct StavPracovist {
    QString RezimSystem;
    QString PuvodniSystem, PuvodniNadrazeny, PuvodniPracovnici;
    bool ZmenaNadrazenehoUzivatelem = false;
};

StavPracovist& stavPracovist();
