#pragma once

struct Relace;

// Registers the export wizard and the progress window in the window registry under their
// form names.
void registrujOknaExportu(Relace& relace);
