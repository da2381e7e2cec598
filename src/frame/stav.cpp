/*
 * Holds the one frame session, created on the first call as a function-local static.
 */
#include "frame/stav.h"

StavRamce& stavRamce()
{
    static StavRamce stav;
    return stav;
}
