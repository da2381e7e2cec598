#pragma once

#include <QString>

// The files that belong to a database file and lie beside it: the engine's rollback journal,
// WAL and shared-memory files and the super-journal of a transaction of several files, this
// program's mark (denik.h), each named by the database file's name and a suffix, and the
// temporaries that the program builds beside a file that it replaces (docasny.h). The
// engine and the program remove and replace these files on their own, so no command writes
// a file of its own under such a name.
namespace kdb::pridruzene {

// What the engine adds to the database file's name to name its WAL and shared-memory files.
inline constexpr char PRIPONA_WAL[] = "-wal";
inline constexpr char PRIPONA_SHM[] = "-shm";

// Whether the last part of `cesta` is the name of such a file. Told by the name alone,
// whether or not a database file of the name it belongs to exists: a file written there
// would be removed once one is made, or another program's one is opened.
bool jePridruzeny(const QString& cesta);

} // namespace kdb::pridruzene
