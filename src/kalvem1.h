#pragma once

#include "admin/stav.h"
#include "catalogues/stav.h"
#include "evaluation/stav.h"
#include "export/stav.h"
#include "register/stav.h"
#include "regulations/stav.h"
#include "risk/stav.h"
#include "workplaces/stav.h"

// The module state every window shares: windows pass values to each other through it.
// Each area declares its own part beside its code and reaches it through its own accessor
// (stavCiselniku(), ...); this struct combines the parts under their usual names. One
// instance lives for the whole run; `Main` resets the values it owns.
struct Kalvem1 : StavSpravy,
                 StavCiselniku,
                 StavPracovist,
                 StavHodnoceni,
                 StavRizika,
                 StavPrehledu,
                 StavPredpisu,
                 StavExportu {};

// The one instance of the program.
Kalvem1& modul();
