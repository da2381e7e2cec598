/*
 * Registers the windows of the administration part and of the catalogues.
 */
#include "app/registrace.h"

#include "app/registrace_spravy.h"
#include "catalogues/registrace.h"

void registrujVsechnaOkna()
{
    registrujOknaSpravy();
    registrujOknaCiselniku();
}
