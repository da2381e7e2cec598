#include "risk/stav.h"

StavRizika& stavRizika()
{
    static StavRizika stav;
    return stav;
}
