#pragma once

#include "ui/popupy.h"

#include <vector>

struct Relace;

// Registers the scale, risk-level and formula windows in the window registry under their
// form names.
void registrujOknaHodnoceni(Relace& relace);

// The popup families of the scale and risk-level lists, each as its list describes it.
std::vector<popupy::Rodina> rodinyHodnoceni();
