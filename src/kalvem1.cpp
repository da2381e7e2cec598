#include "kalvem1.h"

Kalvem1& modul()
{
    static Kalvem1 stav;
    return stav;
}

StavSpravy& stavSpravy() { return modul(); }
StavCiselniku& stavCiselniku() { return modul(); }
StavPracovist& stavPracovist() { return modul(); }
StavHodnoceni& stavHodnoceni() { return modul(); }
StavRizika& stavRizika() { return modul(); }
StavPrehledu& stavPrehledu() { return modul(); }
StavPredpisu& stavPredpisu() { return modul(); }
StavExportu& stavExportu() { return modul(); }
