#include "export/stav.h"

StavExportu& stavExportu()
{
    static StavExportu stav;
    return stav;
}
