#pragma once

#include "ui/popupy.h"

#include <vector>

struct Relace;

// Registers the list windows and edit dialogs of the six catalogues in the window
// registry under their form names ("frmPracGrid", "frmPrac", ...).
void registrujOknaCiselniku(Relace& relace);

// The popup families of the six catalogue lists, each as its list describes it.
std::vector<popupy::Rodina> rodinyCiselniku();
