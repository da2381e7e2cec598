#pragma once

#include <QString>

// The copy of the database file ("Kopie databáze").
namespace kopie {

// The proposed name of the copy: the path without its last four characters, then "_cp.mdb".
QString navrhKopie(const QString& cestaDatabaze);

// Writes a consistent copy of the database `zdroj` to `cil` through the engine (never a
// byte copy of a file that other copies of the program may be writing), under a
// temporary name beside the target, and renames it onto `cil`, replacing a file there.
// False, with `cil` unchanged, when the copy cannot be made: the target is the source
// itself or a folder, an existing target is open in some copy of the program, the
// source cannot be read with `klic`, or the folder cannot be written.
bool kopirujDatabazi(const QString& zdroj, const QString& cil, const QString& klic);

} // namespace kopie
