#include "app/registrace.h"

void registrujVsechnaOkna()
{
    // Each area adds its own call here as its windows come: registrujOknaCiselniku() ...
}
