#pragma once

// Registers the windows of the administration and settings menus with the window
// registry: frmUzivatele, frmUzivateleAdd, frmSkupina, frmSkupinaAdd, frmPrava,
// frmChPassw, frmNastDoc, frmHranice, and frmAbout, which the main window shows modally.
void registrujOknaSpravy();
