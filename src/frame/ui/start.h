#pragma once

struct Relace;

// Start of the program, and again after another database file has been chosen: resets
// the module state it owns and the login flags of the session, reads the paths from the
// settings and shows the main window on the session. It does not open the database; the
// login does.
void Main(Relace& relace);

// True when the screen uses large fonts (a logical resolution other than 96 dpi); the
// lists choose the size of their sort arrows by it.
bool VelkePismo();
bool VelkePismo(double dpi);
