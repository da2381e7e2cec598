#pragma once

struct Relace;

// Registers the windows of the administration and settings menus with the window
// registry: frmUzivatele, frmUzivateleAdd, frmSkupina, frmSkupinaAdd, frmPrava,
// frmChPassw, frmNastDoc and frmHranice.
void registrujOknaSpravy(Relace& relace);
