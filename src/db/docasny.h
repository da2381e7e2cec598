#pragma once

#include <QString>

// The names of the temporaries that are built beside a target and then take its place in one
// rename (a database's creation and copy, the refusal mark, a workbook's private folder):
// ".<target's name>.kalvem-XXXXXX" in the target's folder, so that what an interrupted one
// leaves behind is known by its name. A temporary's name stays within the 255 bytes a folder
// entry may have: where the target's whole name would not leave room, it stands there as its
// start (as many bytes as fit, whole characters) and the hash of the whole name (8 hexadecimal
// digits), so that every name the system takes can have its temporary.
namespace kdb {

// The mkostemp()/mkdtemp() template of a temporary that is to take the place of `cil`.
QString vzorDocasneho(const QString& cil);

// Whether `jmeno`, a name within a folder, is one that vzorDocasneho() makes.
bool jeDocasny(const QString& jmeno);

// Whether `jmeno`, a name within a folder, is one that vzorDocasneho() makes for the file named
// `cil` in that folder; both by their bytes. Allocates nothing.
bool jeDocasnyPro(const char* jmeno, const char* cil);

} // namespace kdb
