#include "workplaces/stav.h"

StavPracovist& stavPracovist()
{
    static StavPracovist stav;
    return stav;
}
