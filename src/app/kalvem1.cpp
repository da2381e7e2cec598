/*
 * Hands out the single Kalvem1 as a function-local static, created on the first call and kept
 * until the program ends.
 */
#include "app/kalvem1.h"

Kalvem1& modul()
{
    static Kalvem1 stav;
    return stav;
}
