#pragma once

#include "db/jmeno.h"

#include <QString>

// The names of the temporaries that are built beside a target and then take its place in one
// rename (a database's creation and copy, the refusal mark, a workbook's private folder):
// ".<target's name>.kalvem-XXXXXX" in the target's folder, so that what an interrupted one
// leaves behind is known by its name. A temporary's name stays within the longest name that a
// name in the folder that leaves room for the names beside a database file
// (pridruzene::nejdelsiJmenoSeZnackou()), so that the engine's journal and the program's mark beside
// it fit too, counted in the unit of the folder's file system (bytes, or UTF-16 units on exFAT):
// where the target's whole name would not leave room, it stands there as its start (as much as
// fits, whole characters) and the hash of the whole name (8 hexadecimal digits), so that every
// name the system takes can have its temporary.
namespace kdb {

// The mkostemp()/mkdtemp() template of a temporary that is to take the place of `cil`.
QString vzorDocasneho(const QString& cil);
// The same in a folder whose names may be `slozky` long (jmeno::nejdelsiJmeno()).
QString vzorDocasneho(const QString& cil, jmeno::Mez slozky);

// Whether `jmeno`, a name within a folder, is one that vzorDocasneho() makes.
bool jeDocasny(const QString& jmeno);

// Whether `jmeno`, a name within a folder, is one that vzorDocasneho() makes for the file named
// `cil` in that folder, whatever the longest name of the folder; both by their bytes. Allocates
// nothing.
bool jeDocasnyPro(const char* jmeno, const char* cil);

// How long a temporary file of an interrupted creation or copy is left alone: a running
// one keeps its file locked anyway, this only spares a file that is still being set up.
inline constexpr int STARI_OPUSTENEHO_S = 60;

// Removes from `slozka` the temporary files that creations and copies of this program
// left behind when they were interrupted (named ".<target>.kalvem-XXXXXX", with their
// journals), older than STARI_OPUSTENEHO_S and not locked by a running creation or copy.
void uklidOpusteneDocasne(const QString& slozka);

// Removes beside the database file `cestaEnginu` (as the engine names it) the temporary names of
// its journal and its mark that a kill left behind in the middle of their making
// (".<name>-journal.kalvem-XXXXXX", ".<name>-kontrola.kalvem-XXXXXX"): each a regular file older
// than STARI_OPUSTENEHO_S that no maker holds locked. Nothing else is touched: no other file's
// temporaries, nothing that is no regular file, and nothing is followed. A name this user may not
// remove (another member's, in a folder with the sticky bit) stays; nothing waits. One look
// through the folder. A mark's maker does not lock its temporary name, which it writes a few
// bytes into and renames at once: the age alone spares one being written.
void uklidOpusteneDocasneDatabaze(const QString& cestaEnginu);

} // namespace kdb
