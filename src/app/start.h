#pragma once

// Start of the program, and again after another database file has been chosen: resets
// the module state it owns, reads the paths from the settings and shows the main window.
// It does not open the database; the login does.
void Main();

// Installs the procedures of the other parts of the program that the main window calls
// (sluzby.h). Main does it once; tests that start from a reset state call it themselves.
void pripojSluzby();

// True when the screen uses large fonts (a logical resolution other than 96 dpi); the
// lists choose the size of their sort arrows by it.
bool VelkePismo();
bool VelkePismo(double dpi);
