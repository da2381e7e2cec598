#pragma once

#include <cmath>

struct sqlite3;

namespace kdb {

// A number as a column of the schema holds it: every number column is a Single, so a
// double is rounded to float precision before it is stored.
inline double naSingle(double cislo)
{
    return double(float(cislo));
}

// Whether a Single column can hold the number: its rounding is finite. A finite double
// beyond the float range rounds to infinity, which no write of the program stores.
inline bool jeSingle(double cislo)
{
    return std::isfinite(naSingle(cislo));
}

// Registers on a connection the SQL functions single(x) and sedm_cifer(x).
//
// single(x): x rounded by naSingle(), as the binding of a number rounds it, so that a
// statement that computes or copies numbers inside the engine stores the same value as one
// that binds them. NULL stays NULL; any
// other value is first taken as a REAL, as CAST(x AS REAL) takes it. A value that no
// Single can hold (jeSingle()) stops the statement as a refusal, as binding refuses it:
// the error has the SQLITE_CONSTRAINT class, so Database::execute() counts the statement
// as 0 changed rows.
//
// sedm_cifer(x): x rounded to the 7 significant digits of prevody::naSedmCifer(), the
// number the screen shows for a Single; NULL stays NULL. sedm_cifer() of a column compares
// what the screen shows for it, and equals the number its shown text names.
void zaregistrujFunkce(sqlite3* db);

} // namespace kdb
