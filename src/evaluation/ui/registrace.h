#pragma once

struct Relace;

// Registers the scale, risk-level and formula windows in the window registry under their
// form names.
void registrujOknaHodnoceni(Relace& relace);
