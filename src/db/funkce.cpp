#include "db/funkce.h"

#include "db/database.h"
#include "db/sqlite.h"

namespace kdb {

namespace {

void single(sqlite3_context* kontext, int, sqlite3_value** argumenty)
{
    if (sqlite3_value_type(argumenty[0]) == SQLITE_NULL) {
        sqlite3_result_null(kontext);
        return;
    }
    const double cislo = sqlite3_value_double(argumenty[0]);
    if (!jeSingle(cislo)) {
        sqlite3_result_error(kontext, "single(): the number is beyond single precision", -1);
        // After sqlite3_result_error(), which sets SQLITE_ERROR.
        sqlite3_result_error_code(kontext, SQLITE_CONSTRAINT_FUNCTION);
        return;
    }
    sqlite3_result_double(kontext, naSingle(cislo));
}

} // namespace

void zaregistrujFunkce(sqlite3* db)
{
    const int rc = sqlite3_create_function_v2(db, "single", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              single, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace kdb
