#pragma once

// Registers the windows of every part of the program with the window registry (okna).
// Main calls it once; a menu item whose window is not registered stays disabled.
void registrujVsechnaOkna();
