#pragma once

// Registers the windows of the risk record with the window registry.
void registrujOknaRizika();
