#pragma once

// Registers the windows of the administration and settings menus with the window
// registry: frmUzivatele, frmUzivateleAdd, frmSkupina, frmSkupinaAdd, frmPrava,
// frmChPassw, frmNastDoc, frmHranice. The About box is modal: zobrazOAplikaci().
void registrujOknaSpravy();
