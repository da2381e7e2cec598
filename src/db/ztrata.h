#pragma once

// A connection that can no longer read its file (its volume is gone): which mark the failure that
// found it gets, and which connections read nothing more.
//
// The mark says whether a change of the user's was being written when the file went:
//   NevracenaZmena   a statement that writes, any statement of an open transaction (a read that
//                    fails in it ends the write), and any statement of a command that writes
//                    (PrikazZapisu), from the command's first read on;
//   NecitelnySoubor  anything else: a read, and a write nobody asked for (NevyzadanyZapis).
// A write nobody asked for outweighs a command that writes, whatever it runs in: nothing the user
// asked to store was being written, so nothing is said to be lost.

#include "db/database.h"

#include <optional>

struct sqlite3;

namespace kdb::ztrata {

// The mark of a statement that failed on the calling thread just now for a file that no longer
// reads; `zapis`: the statement writes, or a transaction of its connection was open.
DbError::Soubor znacka(bool zapis);

// The connections that read nothing more, each with the failure that found its file unreadable
// (marked as above). Only a failure, and the connection's end, look here.
class Ztracena {
public:
    // `db` reads nothing more: every later failure of it carries `chyba`'s mark and reason.
    static void oznac(sqlite3* db, const DbError& chyba);
    // The failure that lost `db`; nullopt while it reads.
    static std::optional<DbError> ztrata(sqlite3* db);
    // `db` is closed: a later connection at its address is a new one.
    static void zapomen(sqlite3* db);
};

} // namespace kdb::ztrata
