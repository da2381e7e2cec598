#pragma once

#include <QString>

// What the user is told about a database file that the program refused or could not write:
// the same sentence wherever the same thing happens. The program's own texts of a DbError
// are for the log; these are its words to the user.
namespace kdb {

class DbError;

namespace zpravy {

// A file refused as damaged: it failed its check of the whole file.
QString poskozena(const QString& cesta);
// A file refused beside a crash's journal that is cut short, or that ends with a
// super-journal's name (the message says which): the user restores the file and moves the
// journal away, so that it is never replayed onto the restored file. Once the journal is
// gone, the restore alone is asked for (poskozena()).
QString neuplnyDenik(const QString& cesta);
// What a refusal of the file at `cesta` adds (both of the above end with it) when the mark
// beside the file does not record the refusal: a sentence naming the mark's path that says
// why (it could not be written, or something the program can neither read nor replace
// stands in its place) and what the user does; "" when the mark records it.
QString nezapsanaZnacka(const QString& cesta);
// Another copy of the program has the file open, or the user may not write it.
QString pouzivana();
// A file that a command must not replace because it is write protected.
QString chranenyProtiZapisu(const QString& cesta);
// Something that a command must not replace because it is no regular file at all (a folder,
// a device, a pipe).
QString neniSoubor(const QString& cesta);
// A name that a command must not write because it belongs to a file beside a database file
// (its journal, its mark, a temporary: kdb::pridruzene), which the program removes.
QString pridruzeny(const QString& cesta);
// The disk (or the folder's share of it) is full: the file `soubor` could not be written.
QString plnyDisk(const QString& soubor);

// The engine, or the program making or moving a file, ran out of space.
bool jePlnyDisk(const DbError& e);

// Whether the user hears of `e`, met by a statement of the session's open connection, from
// the session's end (hlidac::priOdmitnutiDeniku()): a crash's cut journal, or a refusal that
// another opening marked on the file since. Whatever met it shows nothing of its own, so that
// the refusal is said once.
bool hlasiKonecRelace(const DbError& e);

// The program's words for `e`, met while the file `soubor` was opened or written: a file
// in use, write protected, no file, the name of a file beside a database file, damaged or
// beside a cut journal, a full disk, a file that cannot be made or opened. Empty for any
// other error, whose message is the caller's own with the engine's code and text.
QString text(const DbError& e, const QString& soubor);

} // namespace zpravy
} // namespace kdb
