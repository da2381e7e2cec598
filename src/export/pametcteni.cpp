#include "export/pametcteni.h"

#include "db/database.h"
#include "db/sqlite.h"

#include <cstdio>

namespace exportrizik {

PametCteni::PametCteni(kdb::Database& db)
    : m_db(db)
    , m_puvodni(db.count(QStringLiteral("PRAGMA cache_size")))
{
    const qint64 stranka = db.count(QStringLiteral("PRAGMA page_size"));
    const qint64 puvodniKib = m_puvodni < 0 ? -m_puvodni : m_puvodni * stranka / 1024;
    if (puvodniKib > KIB)
        db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(KIB));
}

PametCteni::~PametCteni()
{
    // Through the engine alone: nothing here may throw, also while an export's failure unwinds.
    char sql[64];
    std::snprintf(sql, sizeof sql, "PRAGMA cache_size = %lld", static_cast<long long>(m_puvodni));
    sqlite3_exec(m_db.handle(), sql, nullptr, nullptr, nullptr);
}

} // namespace exportrizik
