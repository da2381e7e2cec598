#pragma once

struct sqlite3;
struct UCollator;

namespace kdb {

// Registers the collation CZ on a connection: Czech order from ICU (ch after h, č after c)
// at secondary strength, so that letter case is ignored and diacritics are not.
// Every text column of the schema is declared COLLATE CZ; a connection without it cannot
// read them, which is why every connection is opened through Database.
void zaregistrujKolaci(sqlite3* db);

// A collator with the settings of CZ, for code that orders texts in memory exactly as the
// engine orders them; the caller closes it with ucol_close. Throws DbError when ICU has no
// Czech collation.
UCollator* otevriKolator();

} // namespace kdb
