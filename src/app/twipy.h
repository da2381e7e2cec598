#pragma once

#include <QScreen>
#include <QWidget>

// Window sizes are kept in twips (1440 to the inch) and shown at the screen's logical DPI.
inline void nastavVelikostVTwipech(QWidget* okno, int sirka, int vyska)
{
    const double dpi = okno->screen() ? okno->screen()->logicalDotsPerInch() : 96.0;
    okno->resize(qRound(sirka * dpi / 1440.0), qRound(vyska * dpi / 1440.0));
}
