#pragma once

struct Relace;

// Registers the regulation list, the regulation record and the requirements editor in the
// window registry under their form names.
void registrujOknaPredpisu(Relace& relace);
