#pragma once

struct Relace;

// Registers the scale, risk-level and formula windows in the window registry under their
// form names, and installs the loading of the active formula that the main window runs.
void registrujOknaHodnoceni(Relace& relace);
