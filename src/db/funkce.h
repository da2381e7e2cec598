#pragma once

struct sqlite3;

namespace kdb {

// A number as a column of the schema holds it: every number column is a Single, so a
// double is rounded to float precision before it is stored.
inline double naSingle(double cislo)
{
    return double(float(cislo));
}

// Registers on a connection the SQL function single(x): x rounded by naSingle(), as the
// binding of a number rounds it, so that a statement that computes or copies numbers
// inside the engine stores the same value as one that binds them. NULL stays NULL; any
// other value is first taken as a REAL, as CAST(x AS REAL) takes it.
void zaregistrujFunkce(sqlite3* db);

} // namespace kdb
