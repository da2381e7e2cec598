/*
 * Checks a right by reading the user's group rights afresh from the open database on each call.
 */
#include "frame/relace.h"

#include "frame/prava.h"

bool Relace::maPravo(int pozice) const
{
    if (!Prihlasen || !dbHlavni)
        return false;
    return prava::povoleno(prava::pravaUzivatele(*dbHlavni, PrihlasenyUzivatel), pozice);
}
