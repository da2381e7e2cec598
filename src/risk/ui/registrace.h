#pragma once

struct Relace;

// Registers the windows of the risk record with the window registry.
void registrujOknaRizika(Relace& relace);
