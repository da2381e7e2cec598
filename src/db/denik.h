#pragma once

#include <QString>

// What a crash leaves beside a database file: the engine's rollback journal
// ("<database>-journal"), and this program's mark of a file that must be checked whole
// before it is used ("<database>-kontrola").
namespace kdb::denik {

QString cestaDeniku(const QString& cestaDatabaze);
QString cestaZnacky(const QString& cestaDatabaze);

enum class Stav {
    Zadny,   // no journal, or one that the engine never replays: empty, or without the
             // magic at its start (it was not yet synced, so the file was not yet written)
    Horky,   // the engine replays it, and it holds every record that its headers promise
    Neuplny, // the engine would replay it only in part: it ends (or a record the engine
             // stops at is found) before the records that a header promises
};

// Reads the headers of the journal beside `cestaDatabaze`, and each record they promise,
// as the engine reads them when it replays the journal: a header at the start of each
// segment (padded to the journal's sector size) with the number of records that follow,
// then the records (page number, page, checksum); the next segment starts at the next
// sector boundary. The pages are read as they are stored (encrypted): no key is needed.
//
// A count of 0xFFFFFFFF means "as many whole records as the file holds": the engine
// writes it only when it does not sync the journal, where a part record at the end is the
// ordinary state of the file and is ignored by the engine. This program syncs its
// journals and writes real counts, so such a journal is taken as it stands.
// A journal that ends exactly at a segment's end cannot be told from one whose writer
// had not begun the next segment, and is taken as whole.
Stav precti(const QString& cestaDatabaze);

// The mark: while it exists, every opening checks the whole file, and only an opening
// whose check passes removes it. Writing it may fail (a folder that cannot be written):
// oznac() then answers false and the refusal does not outlive the opening.
bool jeOznacen(const QString& cestaDatabaze);
bool oznac(const QString& cestaDatabaze);
void odznac(const QString& cestaDatabaze);

} // namespace kdb::denik
