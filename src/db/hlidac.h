#pragma once

#include "db/sqlite.h"

#include <QString>

#include <functional>

// The engine's file access for every connection of the program: the engine's own, with one
// check added at the one moment the engine replays a crash's journal.
//
// The engine decides that a journal is left by a crash only while it holds the file alone
// (no other connection may then be writing it), and opens the journal for the replay at
// that moment. Only there is the journal read (denik::precti(), by the engine's own bytes of
// its name; one that cannot be read is refused), so a journal that another
// copy of the program is still writing is never judged, and whatever reads the file first,
// an opening or any later statement of a connection that has long been open, goes through
// the same check. A journal that the engine would replay only in part, or that ends with a
// super-journal's name (the engine would delete the file named), is refused with
// KOD_NEUPLNY_DENIK and both files stay as they are, as does any file the journal names; the
// refusal is marked on the file (denik::oznacOdmitnuty()). A journal that passes is marked
// first (denik::oznac()), so that the file is checked whole before it is used again, even
// when the replay itself fails.
namespace kdb::hlidac {

// The extended result code (sqlite3_extended_errcode()) of a statement that a refused journal
// stopped; its primary code is SQLITE_CORRUPT. The engine keeps it for a statement, but a
// read of the schema while a statement is prepared reports plain SQLITE_CORRUPT:
// prevezmiNeuplnyDenik() tells that case.
inline constexpr int KOD_NEUPLNY_DENIK = SQLITE_CORRUPT | (0x4b << 8);

// Whether the last refusal of a journal on the calling thread was of the file at
// `cestaEnginu` and has not yet been taken; taking it forgets it.
bool prevezmiNeuplnyDenik(const QString& cestaEnginu);

// The name of the engine's file access to open every connection with.
const char* vfs();

// The absolute path under which the engine keeps `cesta`: a symbolic link in its last part is
// followed, as the engine follows it. The journal and the mark lie beside this path. Its bytes
// outside UTF-8 are kept as kdb::jmeno keeps them, as are those of every engine path below.
QString cestaEnginu(const QString& cesta);

// How many journals the engine has replayed beside the file at `cestaEnginu` in this process.
quint64 prehrano(const QString& cestaEnginu);

// Called, with the engine path of the file, when a refused journal stops a statement, and when
// a connection is kept from writing into a file that has been refused since it was opened
// (Database::zakazZnackou()). It runs
// inside the engine's call and may only take note (post an event): it must not use a
// connection. Empty: nothing is called.
std::function<void(const QString& cestaEnginu)>& priOdmitnutiDeniku();

} // namespace kdb::hlidac
