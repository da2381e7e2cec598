#pragma once

// Installs the commands of the conversion menu.
void registrujKonverze();
