#pragma once

#include "db/database.h"
#include "db/sqlite.h"

#include <QString>

#include <functional>

// The engine's file access for every connection of the program: the engine's own, with the
// journal's place kept here, and one check added at the one moment the engine replays a crash's
// journal.
//
// Wherever the engine touches the journal's name (its look whether a hot journal is there, the
// look into it, the replay, a write's journal, its removal), only a regular file is used
// (denik::otevriDenik()): the layer opens it without following a link, checks the descriptor,
// and hands the engine that very file (by its /proc/self/fd name), never the name again. A file
// that has another name too is never written or emptied (that name may hold someone else's
// file): the engine reads it (its look, the replay, which gets it for reading only) and removes
// only its name in the journal's place. Whatever else stands there is there for the engine's
// look, so that it is met, and refused at the engine's opening for a replay or a write with
// KOD_CIZI_DENIK, as is a file with another name that a write would use; nothing is marked, and
// the file opens once it is gone.
// A journal the engine makes is made here first, empty, with the database file's access mode
// and group, and gets its name only then (denik::zalozDenik()), so that every user who shares
// the file through its group can replay it after a crash of any other; on a file system without
// hard links (FAT, exFAT), which has no owners or modes either, it is made at its name. A file left there that
// holds nothing to replay and that this user cannot write into (its mode, another name) makes
// way for it where the folder lets this user remove it (denik::odstranNepouzitelny()).
// The engine never turns to WAL mode here: the database file's methods have no shared memory.
// So nothing that stands at the names of its WAL file or shared-memory file is ever opened,
// made, written, given away or removed; what stands in the WAL file's place that the engine
// would take for its log (denik::cizostWal()) refuses every statement as something in the
// journal's place does (CiziDenik, noted at the engine's look, after which it fails with
// SQLITE_CANTOPEN). A file whose header says it is in WAL mode fails so too, with nothing noted;
// a connection in locking mode EXCLUSIVE (no shared memory needed) goes on to open its WAL file,
// which is refused, and only then is the refusal noted (RezimWal) where nothing stands there.
// The engine decides that a journal is left by a crash only while it holds the file alone
// (no other connection may then be writing it), and opens the journal for the replay at
// that moment. Only there is the journal read (denik::posud()), so a journal that another
// copy of the program is still writing is never judged, and whatever reads the file first,
// an opening or any later statement of a connection that has long been open, goes through
// the same check. A journal that the engine would replay only in part, or that ends with a
// super-journal's name (the engine would delete the file named), is refused with
// KOD_NEPREHRATELNY_DENIK and both files stay as they are, as does any file the journal names;
// the refusal is marked on the file (denik::oznacOdmitnuty()). A journal this user cannot both
// read and write is refused with KOD_NECITELNY_DENIK, both files as they are and nothing marked,
// so that the refusal ends with the journal: its owner's opening replays or ends it. A journal
// that passes is marked first (denik::oznac()), so that the file is checked whole before it is
// used again, even when the replay itself fails.
// A journal that the engine removes after a commit or a replay and this user cannot remove (a
// folder with the sticky bit, the journal another user's) is emptied and synced instead
// (denik::vyprazdniDenik()): the engine never replays an empty journal, so nobody waits for its
// owner. Only where that fails too does the statement fail with the engine's SQLITE_IOERR_DELETE,
// and a replayed journal is then refused as NeodstranitelnyDenik.
// Each refusal is noted for prevezmiOdmitnuti() and heard by priOdmitnutiDeniku().
namespace kdb::hlidac {

// The extended result codes (sqlite3_extended_errcode()) of a statement that a refused journal
// stopped: one that cannot be replayed (primary code SQLITE_CORRUPT), one this user cannot read
// and write, something that is no journal in its place (both SQLITE_CANTOPEN). The engine keeps
// them for a statement, but a read of the schema while a statement is prepared reports the primary code alone, and a journal replayed but not removed
// fails with the engine's own code: prevezmiOdmitnuti() tells every case.
inline constexpr int KOD_NEPREHRATELNY_DENIK = SQLITE_CORRUPT | (0x4b << 8);
inline constexpr int KOD_NECITELNY_DENIK = SQLITE_CANTOPEN | (0x4b << 8);
inline constexpr int KOD_CIZI_DENIK = SQLITE_CANTOPEN | (0x4c << 8);

// The refusal of a journal beside the file at `cestaEnginu` last noted on the calling thread
// and not yet taken (NeprehratelnyDenik, NecitelnyDenik, NeodstranitelnyDenik, CiziDenik or RezimWal); Zadny when
// there is none. Taking it forgets it.
DbError::Soubor prevezmiOdmitnuti(const QString& cestaEnginu);

// Throws the exception (memory running out) that a call of the engine met in this layer on the
// calling thread, if one did: the call failed with the engine's code for it, and the program's
// handling of that failure throws what the program itself would have thrown.
void prevezmiVyjimku();

// The name of the engine's file access to open every connection with.
const char* vfs();

// The absolute path under which the engine keeps `cesta`: a symbolic link in its last part is
// followed, as the engine follows it. The journal and the mark lie beside this path. Its bytes
// outside UTF-8 are kept as kdb::jmeno keeps them, as are those of every engine path below.
QString cestaEnginu(const QString& cesta);

// How many journals the engine has replayed beside the file at `cestaEnginu` in this process.
quint64 prehrano(const QString& cestaEnginu);

// Called, with the engine path of the file and the refusal, when a refused journal stops a
// statement, and when a connection is kept from writing into a file that has been refused
// since it was opened (Database::zakazZnackou()). It runs inside the engine's call and may
// only take note (post an event): it must not use a connection. Empty: nothing is called.
std::function<void(const QString& cestaEnginu, DbError::Soubor odmitnuti)>& priOdmitnutiDeniku();

} // namespace kdb::hlidac
