#include "evaluation/stav.h"

StavHodnoceni& stavHodnoceni()
{
    static StavHodnoceni stav;
    return stav;
}
