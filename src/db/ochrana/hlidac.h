#pragma once

#include "db/database.h"
#include "db/sqlite.h"

#include <QString>

#include <functional>

// The engine's file access for every connection of the program: the engine's own, with the
// journal's place kept here (denik::otevriDenik(): only a regular file, never followed, handed
// to the engine by its descriptor), the journal made with the database file's group and mode
// (denik::zalozDenik()), no shared memory (so never WAL mode), the file's header read from its
// volume at the start of each read transaction (src/ui/README.md, "A write that cannot be undone"),
// and one check at the one moment the engine replays a crash's journal (denik::posud()). Each
// refusal is noted for prevezmiOdmitnuti() and heard by priOdmitnutiDeniku().
// The rules this layer keeps, and why, are in README.md beside this file ("Crash journals and
// damaged files", "A database shared by a group").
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

// The header read from the volume. At the start of each read transaction the system is told to let
// go of its pages of the database file's header (src/ui/README.md, "A write that cannot be undone"),
// through the engine's own descriptor of the file, which the engine keeps at the start of its file
// in the engine versions whose layout was checked.
//   zahodZahlavi(fd)  lets go of the page that holds the header of the file open at `fd`: that page
//                     alone, and where the system keeps it in a larger unit, the file's first 2 MB.
//   priCteni          called with the descriptor at the start of each read transaction: zahodZahlavi.
//                     A test puts a stand-in here to see which file is named, a benchmark one that
//                     does nothing to measure what the drop costs.
//   zahazujeZahlavi() whether the engine in use is one of the checked versions: with any other, no
//                     descriptor is taken and nothing is let go of.
//   deskriptorEnginu(soubor, nazev, verze)  the descriptor at the start of `soubor`, a database file
//                     the engine's own file access (version `verze`, sqlite3_sourceid()) opened at
//                     `nazev`; -1 unless the version is a checked one and the descriptor is open on
//                     the very file at `nazev`, so that no other file is ever touched through it.
void zahodZahlavi(int fd);
extern void (*priCteni)(int fd);
bool zahazujeZahlavi();
int deskriptorEnginu(const sqlite3_file* soubor, const char* nazev, const char* verze);

} // namespace kdb::hlidac
