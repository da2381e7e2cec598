#pragma once

#include "ui/detskeokno.h"
#include "ui/twipy.h"
#include "ui/vyberovepole.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

// Small helpers the windows share when they build their controls.

// Gives a control its objectName (the name code and tests find it by) and returns it.
template <typename T>
T* pojmenuj(T* ovladac, const char* jmeno)
{
    ovladac->setObjectName(QString::fromLatin1(jmeno));
    return ovladac;
}

inline QPushButton* tlacitko(QWidget* rodic, const char* jmeno, const QString& text)
{
    return pojmenuj(new QPushButton(text, rodic), jmeno);
}

// Puts a text the program loaded into a single-line box that only shows it. The box shows
// the start of the text, as a box does after its text is loaded: setText alone leaves the
// cursor at the end, and a text longer than the box would show only its end. A box the
// user types into keeps the cursor at the end, where the typing goes on.
inline void ukazText(QLineEdit* pole, const QString& text)
{
    pole->setText(text);
    pole->setCursorPosition(0);
}

// Window sizes are kept in twips and shown at the logical DPI of the window's screen. The
// design gives a window's outer size: the inside is that less the frame (okrajeOkna).
inline void nastavVelikostVTwipech(QWidget* okno, int sirka, int vyska)
{
    const double dpi = okno->screen() ? okno->screen()->logicalDotsPerInch() : twipy::dpi();
    const QSize vnejsi(twipy::naPixely(sirka, dpi), twipy::naPixely(vyska, dpi));
    okno->resize((vnejsi - okrajeOkna(okno)).expandedTo(QSize(0, 0)));
}

// The same for a window designed by the size of its inside.
inline void nastavVnitrniVelikostVTwipech(QWidget* okno, int sirka, int vyska)
{
    const double dpi = okno->screen() ? okno->screen()->logicalDotsPerInch() : twipy::dpi();
    okno->resize(twipy::naPixely(sirka, dpi), twipy::naPixely(vyska, dpi));
}
