#pragma once

struct Relace;

// Installs the commands of the conversion menu.
void registrujKonverze(Relace& relace);
