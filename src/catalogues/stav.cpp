#include "catalogues/stav.h"

StavCiselniku& stavCiselniku()
{
    static StavCiselniku stav;
    return stav;
}
