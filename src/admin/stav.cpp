#include "admin/stav.h"

StavSpravy& stavSpravy()
{
    static StavSpravy stav;
    return stav;
}
