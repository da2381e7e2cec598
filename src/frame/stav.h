#pragma once

#include "frame/relace.h"

// The risk record window does not take the session in its constructor yet: it reaches the
// session the risk windows were registered with through these two functions (defined with
// the registration of the risk windows). Every other window takes the session it is given.
Relace& stavRamce();
bool overPravoProUlozeni(int pozice);
