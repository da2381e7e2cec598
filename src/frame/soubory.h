#pragma once

#include <QString>

// File-name rules shared by the database commands.
namespace soubory {

// The start folder of the file dialogs: the folder of the current database path, cut at
// the last "/" among its first 200 characters; the home folder when there is none.
QString pocatecniSlozka(const QString& cestaDatabaze);

// Appends ".mdb" unless the name already ends so (case-blind). A name shorter than four
// characters is kept as it is.
QString sPriponouMdb(const QString& nazev);

// True for an existing ordinary file (not a folder, not hidden).
bool existujeSoubor(const QString& cesta);

} // namespace soubory
