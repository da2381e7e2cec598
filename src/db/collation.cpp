#include "db/collation.h"

#include "db/database.h"
#include "db/sqlite.h"

#include <unicode/ucol.h>

namespace kdb {

namespace {

int porovnej(void* kontext, int delkaA, const void* a, int delkaB, const void* b)
{
    UErrorCode stav = U_ZERO_ERROR;
    UCollationResult r = ucol_strcollUTF8(static_cast<UCollator*>(kontext), static_cast<const char*>(a), delkaA,
                                          static_cast<const char*>(b), delkaB, &stav);
    if (U_FAILURE(stav))
        return 0;
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

void zavri(void* kontext)
{
    ucol_close(static_cast<UCollator*>(kontext));
}

} // namespace

UCollator* otevriKolator()
{
    UErrorCode stav = U_ZERO_ERROR;
    UCollator* kolator = ucol_open("cs_CZ", &stav);
    if (U_FAILURE(stav))
        throw DbError(SQLITE_ERROR, QStringLiteral("ICU collator cs_CZ: %1").arg(u_errorName(stav)));
    ucol_setStrength(kolator, UCOL_SECONDARY);
    return kolator;
}

void zaregistrujKolaci(sqlite3* db)
{
    UCollator* kolator = otevriKolator();
    int rc = sqlite3_create_collation_v2(db, "CZ", SQLITE_UTF8, kolator, porovnej, zavri);
    if (rc != SQLITE_OK) {
        ucol_close(kolator);
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

} // namespace kdb
