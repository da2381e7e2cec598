#include "ui/twipy.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace twipy {

double dpi()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

int naPixely(int t, double d)
{
    return int(std::lround(t * d / 1440.0));
}

int zPixelu(int p, double d)
{
    return int(std::lround(p * 1440.0 / d));
}

} // namespace twipy
