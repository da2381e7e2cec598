#pragma once

struct Relace;

// Registers the risk register window in the window registry under its form name.
void registrujOknaPrehledu(Relace& relace);
