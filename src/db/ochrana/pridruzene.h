#pragma once

#include "db/jmeno.h"

#include <QByteArray>
#include <QString>

// The files that belong to a database file and lie beside it: the engine's rollback journal,
// WAL and shared-memory files and the super-journal of a transaction of several files, this
// program's mark (denik.h), each named by the database file's name and a suffix, and the
// temporaries that the program builds beside a file that it replaces (docasny.h). The
// engine and the program remove and replace these files on their own, so no command writes
// a file of its own under such a name.
//
// The rule for each name beside the database file "<db>":
//   <db>-journal   the engine's rollback journal: only a regular file with one name is used as
//                  one (denik.h); whatever else stands there refuses every statement, and is
//                  neither followed nor removed (hlidac.h).
//   <db>-wal       never used: the engine cannot turn to WAL mode here. An empty file is taken
//                  for none; another program's log refuses the file, and a command that would
//                  replace the file, and is never removed, nor is anything else there opened
//                  (hlidac.h, denik::cizostWal()).
//   <db>-shm       never opened or made: the engine's methods here have no shared memory.
//   <db>-kontrola  the program's mark (denik.h): only a mark is replaced or removed there.
//   a super-journal  never written: a journal that names one is refused (denik::Stav).
//   .<db>.kalvem-XXXXXX, .<db>-journal.kalvem-XXXXXX, .<db>-kontrola.kalvem-XXXXXX
//                  the program's temporaries (docasny.h): a stale one that nobody holds goes.
// A file that replaces "<db>" (nahrada.h) removes what the replaced file left at its journal's
// name, and once it has the name, an empty file at the WAL's name and the file at the shared
// memory's; it is refused where anything there is no file of that file's own, and where a log with
// content stands at the WAL's name, which it never removes.
namespace kdb::pridruzene {

// What the engine adds to the database file's name to name its WAL and shared-memory files.
inline constexpr char PRIPONA_WAL[] = "-wal";
inline constexpr char PRIPONA_SHM[] = "-shm";

// Whether the last part of `cesta` is the name of such a file. Told by the name alone,
// whether or not a database file of the name it belongs to exists: a file written there
// would be removed once one is made, or another program's one is opened.
bool jePridruzeny(const QString& cesta);

// The longest name that a database file in a folder whose names may be `slozky` long may have (in
// the same unit): one that leaves room for the names the engine opens beside it (the longest, its
// journal's, is 8 bytes longer, 8 units where units are counted) within the longest name the
// folder takes (jmeno::nejdelsiJmeno()). A file of a longer name could have no journal: every
// change would fail. Its mark may not fit (a name of 9 less leaves room for it): a refusal whose
// mark cannot be written says so (zpravy::text()). Allocates nothing.
jmeno::Mez nejdelsiJmenoDatabaze(jmeno::Mez slozky);
// The longest name in such a folder that leaves room for every name beside a database file, its
// mark's too (9 longer): the longest name of a temporary (docasny.h). Allocates nothing.
jmeno::Mez nejdelsiJmenoSeZnackou(jmeno::Mez slozky);
// Whether the name `jmeno` (its bytes) of a database file is longer than that in a folder whose names
// may be `slozky` long, counted in that folder's unit.
bool jePrilisDlouhe(const QByteArray& jmeno, jmeno::Mez slozky);
// Whether the name of the database file `cesta` is longer than that in its folder
// (DbError::Soubor::DlouheJmeno): no command makes such a file, and no opening uses one.
bool jePrilisDlouhe(const QString& cesta);

} // namespace kdb::pridruzene
