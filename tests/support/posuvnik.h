#pragma once

#include <QStyle>

class QScrollBar;

// A scroll bar that steps through a window's records, as the user works it.
namespace posuvnik {

// The table of a _data function for a bar over three records: each key the bar answers,
// pressed with the bar at record "odkud", and the record "kam" the window then shows.
// Column "mys" is the part of the bar whose click moves it as the key does (an arrow, the
// track beside the thumb), SC_None for a key no click matches.
void radky();

// A press and release in the middle of a part of the bar.
void klik(QScrollBar* bar, QStyle::SubControl cast);

} // namespace posuvnik
