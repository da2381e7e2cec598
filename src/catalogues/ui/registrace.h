#pragma once

struct Relace;

// Registers the list windows and edit dialogs of the six catalogues in the window
// registry under their form names ("frmPracGrid", "frmPrac", ...).
void registrujOknaCiselniku(Relace& relace);
