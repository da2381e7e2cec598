#include "ui/prace.h"

namespace prace {

namespace {
int g_pocet = 0;
}

Oznameni& Oznameni::instance()
{
    static Oznameni o;
    return o;
}

Bezi::Bezi()
{
    if (g_pocet++ == 0)
        emit Oznameni::instance().zmena(true);
}

Bezi::~Bezi()
{
    if (--g_pocet == 0)
        emit Oznameni::instance().zmena(false);
    // m_navrat, destroyed after this, then gives the keyboard back.
}

bool bezi()
{
    return g_pocet > 0;
}

} // namespace prace
