#pragma once

struct Relace;

// Start of the program, and again after another database file has been chosen: resets
// the session and, through the composition root, the other areas' start values, reads the
// database path from the settings and shows the main window on the session.
// It does not open the database; the login does.
void Main(Relace& relace);

// True when the screen uses large fonts (a logical resolution other than 96 dpi).
bool VelkePismo();
bool VelkePismo(double dpi);
