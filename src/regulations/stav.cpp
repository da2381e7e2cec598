#include "regulations/stav.h"

StavPredpisu& stavPredpisu()
{
    static StavPredpisu stav;
    return stav;
}
