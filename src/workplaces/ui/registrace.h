#pragma once

// Registers the workplace tree window and the worker-assignment dialog.
void registrujOknaPracovist();
