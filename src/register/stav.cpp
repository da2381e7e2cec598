#include "register/stav.h"

StavPrehledu& stavPrehledu()
{
    static StavPrehledu stav;
    return stav;
}
