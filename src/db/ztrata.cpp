#include "db/ztrata.h"

#include <mutex>
#include <unordered_map>

namespace kdb {

namespace {

// The kinds of work under way on the calling thread: commands that write, and writes nobody
// asked for. Both nest.
struct Prace {
    int prikazyZapisu = 0;
    int nevyzadaneZapisy = 0;
};

Prace& prace()
{
    thread_local Prace p;
    return p;
}

// Any thread's statement may fail; the connections are the window thread's and the export's.
std::mutex g_zamek;
std::unordered_map<sqlite3*, DbError>& ztracena() // under g_zamek
{
    static std::unordered_map<sqlite3*, DbError> m;
    return m;
}

} // namespace

PrikazZapisu::PrikazZapisu()
{
    ++prace().prikazyZapisu;
}

PrikazZapisu::~PrikazZapisu()
{
    --prace().prikazyZapisu;
}

NevyzadanyZapis::NevyzadanyZapis()
{
    ++prace().nevyzadaneZapisy;
}

NevyzadanyZapis::~NevyzadanyZapis()
{
    --prace().nevyzadaneZapisy;
}

namespace ztrata {

DbError::Soubor znacka(bool zapis)
{
    const Prace& p = prace();
    if (p.nevyzadaneZapisy > 0)
        return DbError::Soubor::NecitelnySoubor;
    return zapis || p.prikazyZapisu > 0 ? DbError::Soubor::NevracenaZmena : DbError::Soubor::NecitelnySoubor;
}

void Ztracena::oznac(sqlite3* db, const DbError& chyba)
{
    std::lock_guard<std::mutex> z(g_zamek);
    ztracena().insert_or_assign(db, chyba);
}

std::optional<DbError> Ztracena::ztrata(sqlite3* db)
{
    std::lock_guard<std::mutex> z(g_zamek);
    const auto& m = ztracena();
    const auto it = m.find(db);
    return it == m.end() ? std::nullopt : std::optional<DbError>(it->second);
}

void Ztracena::zapomen(sqlite3* db)
{
    std::lock_guard<std::mutex> z(g_zamek);
    ztracena().erase(db);
}

} // namespace ztrata

} // namespace kdb
