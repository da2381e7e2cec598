#pragma once

#include "db/schema.h"

// The layouts of the risk table and of the objects of damage in the structure versions
// that database files of the program have had. Each is the current column list with the
// columns and sizes of its time: structure version 3 is the current schema.
namespace konverze {

inline constexpr int NEJNOVEJSI_VERZE = 3;

// `kalvem` as files of structure version 0 to 3 hold it.
kdb::Tabulka rizika(int verze);
// `poskozeni` as files of structure version 0 to 3 hold it.
kdb::Tabulka poskozeni(int verze);

// A copy of a layout under another table name (the temporary tables of a rebuild).
kdb::Tabulka pod(const kdb::Tabulka& t, const QString& nazev);
// The same layout with one text column of another size.
kdb::Tabulka sVelikosti(const kdb::Tabulka& t, const QString& sloupec, int velikost);

} // namespace konverze
