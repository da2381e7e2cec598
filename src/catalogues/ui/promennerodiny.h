#pragma once

#include "catalogues/ciselnik.h"
#include "catalogues/stav.h"

// Where a catalogue's windows keep what outlives them: the mode word its edit window opens
// in, the list row "&Vymazat" was chosen at and the key of the row its list selects.
struct PromenneRodiny {
    QString StavCiselniku::*rezim;
    int StavCiselniku::*radek;
    QString StavCiselniku::*aktivni;
};

PromenneRodiny promenneRodiny(ciselniky::Druh druh);
