#pragma once

struct Relace;

// Registers the workplace tree window and the worker-assignment dialog.
void registrujOknaPracovist(Relace& relace);
