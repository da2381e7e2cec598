#pragma once

#include <QtGlobal>

namespace kdb {
class Database;
}

namespace exportrizik {

// The database pages an export keeps in memory: the engine's default cache (2 MiB), not the
// connection's (tens of MiB, held for the register, kdb::Database). An export reads the risks
// in one pass per sheet and gains nothing from a larger cache, which it would fill with all it
// reads: the program's memory would grow with the database up to the connection's cache.
// While it lives, the connection keeps at most that many; afterwards its own cache size is
// back, and the register, shown again, reads its pages once more.
class PametCteni {
public:
    explicit PametCteni(kdb::Database& db);
    ~PametCteni();
    PametCteni(const PametCteni&) = delete;
    PametCteni& operator=(const PametCteni&) = delete;

    // KiB of pages an export keeps.
    static constexpr qint64 KIB = 2000;

private:
    kdb::Database& m_db;
    qint64 m_puvodni; // PRAGMA cache_size: < 0 in KiB, else in pages
};

} // namespace exportrizik
