#include "db/funkce.h"

#include "core/prevody.h"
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

void sedmCifer(sqlite3_context* kontext, int, sqlite3_value** argumenty)
{
    if (sqlite3_value_type(argumenty[0]) == SQLITE_NULL) {
        sqlite3_result_null(kontext);
        return;
    }
    sqlite3_result_double(kontext, prevody::naSedmCifer(sqlite3_value_double(argumenty[0])));
}

} // namespace

void zaregistrujFunkce(sqlite3* db)
{
    const int rc = sqlite3_create_function_v2(db, "single", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              single, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    const int rc7 = sqlite3_create_function_v2(db, "sedm_cifer", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                               sedmCifer, nullptr, nullptr, nullptr);
    if (rc7 != SQLITE_OK)
        throw DbError(rc7, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace kdb
