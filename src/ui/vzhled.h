#pragma once

#include <QFont>
#include <QIcon>

class QApplication;

// The look every window shares, set once when the program (or a test process) starts.
namespace vzhled {

// The program's font: an Arial-metric sans serif at 8.25 points, which at the screen's
// logical resolution is as many pixels as the windows' twips were laid out for.
QFont pismo();

// The program's icon, built into the program.
QIcon ikona();

// Makes pismo() the font of every widget, message box and tooltip, whatever the desktop
// theme or style would give them, and ikona() the icon of every window.
void nastav(QApplication& aplikace);

} // namespace vzhled
