#pragma once

#include "db/database.h"
#include "db/jmeno.h"

#include <QString>

#include <optional>

// What the user is told about a database file that the program refused or could not write:
// the same sentence wherever the same thing happens. The program's own texts of a DbError
// are for the log; these are its words to the user.
namespace kdb::zpravy {

// A file refused as damaged: it failed its check of the whole file, or its mark refuses it. Where
// the mark's place holds a file that this user cannot read, which may be no mark at all, nothing
// tells whether the file was ever refused: no restore is asked for, and that file's owner, where
// another user, opens the database first (the opening reads it as a mark), or, where it is this
// user's, this user gives itself the right to read it and opens the database again. Where it
// holds anything but a file (a folder, a link, a pipe), which no refusal's mark could be, and no
// journal beside the file that cannot be replayed shows damage, no restore is asked for either:
// the one who may take it away (opravneni::kdoOdstrani()) does so, and the file opens.
QString poskozena(const QString& cesta);
// poskozena() for a copy of the file that was not made.
QString poskozenaKopie(const QString& cesta);
// A file refused beside a crash's journal that cannot be replayed: it is cut short, or it ends
// with a super-journal's name (the message says which). The user restores the file and moves
// the journal away, so that it is never replayed onto the restored file. Once the journal is
// gone, the restore alone is asked for (poskozena()).
QString neprehratelnyDenik(const QString& cesta);
// A file refused beside a journal that this user may not both read and write: nothing is damaged.
// Names who ends the journal and how (opravneni::radaKDeniku()): moves away one that holds nothing
// to replay, opens the file to replay one that may hold a replay, or first gives the right to use it.
// A crash's journal beside a file this user may only read is said as such: the replay writes the file.
QString necitelnyDenik(const QString& cesta);
// A file refused beside a crash's journal that this user replayed but can neither remove nor
// empty: whoever can remove it (its owner) opens the file first. Where the journal's place holds
// the file itself under a second name, says so: its owner removes that name.
QString neodstranitelnyDenik(const QString& cesta);
// A file refused because something that is no journal stands in its journal's place, or
// something in its WAL file's place, which the program never uses: says what stands there (as
// it stands now), names the place and who takes it away (opravneni::kdoOdstrani()); the file
// opens once it is gone. A file of its own with
// content in the WAL file's place is the log of another program and may hold that program's
// committed changes: that program opens the file first and leaves WAL mode, and the log is never
// to be removed.
QString ciziDenik(const QString& cesta);
// A file refused because its header says that another program turned it to WAL mode
// (DbError::Soubor::RezimWal): that program opens it first and leaves WAL mode.
QString rezimWal(const QString& cesta);
// A write on the file at `cesta` failed and the engine could not undo it either, so that the
// session can read nothing more (DbError::Soubor::NevracenaZmena): the change was not stored, and
// the next opening undoes it. `zapis` is the write's error, for its reason (popis()), where known.
QString nevracenaZmena(const QString& cesta, const std::optional<DbError>& zapis);
// A statement that wrote no change of the user's (a read, a window's size stored as it closed)
// found that the file at `cesta` can no longer be read (DbError::Soubor::NecitelnySoubor): it
// promises nothing about a change. `cteni` is that statement's error, for its reason, where known.
// The user logs in again once the file is back; `zvolit`: the login no longer names the file (a
// command cleared the path of a file it did not find), which the user chooses first ("Výběr
// databáze").
QString necitelnySoubor(const QString& cesta, const std::optional<DbError>& cteni, bool zvolit = false);
// The words for the refusal `odmitnuti` (DbError::jePoskozeny()) of the file at `cesta`, as
// text() says them; a connection that can read its file no more is said with its failure
// `ztrata` (Database::ztrataSouboru()), where known, and `zvolit` as necitelnySoubor() takes it.
QString odmitnuti(DbError::Soubor odmitnuti, const QString& cesta,
                  const std::optional<DbError>& ztrata = std::nullopt, bool zvolit = false);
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
// Something that is no mark stands in the place of the mark of `cil`, a file that a command
// would make, or a file that this user can neither read nor remove: the new file would be refused
// (DbError::Soubor::CiziZnacka). Such a file's owner moves it away.
QString ciziZnacka(const QString& cil);
// Something that is no file of its own stands beside `cil`, a file that a command would make, at
// a name the engine opens for it (DbError::Soubor::CiziVedleCile): says what stands where, as it
// stands now (a journal that a crash left, with a second name, as such). Another program's log
// (a WAL file with content) is never to be removed: that program opens the file and leaves WAL
// mode first, or, where no file is there, the log's owner moves it away; anything else is taken
// away by the one opravneni::kdoOdstrani() names.
QString ciziVedleCile(const QString& cil);
// The file at `cil` that a command would replace is of a group that this user cannot give the
// new file (DbError::Soubor::SkupinaCile): names the group.
QString skupinaCile(const QString& cil);
// The file at `cil` that a command would replace is another user's, who would have less access
// to the new file than to the old one (DbError::Soubor::VlastnikCile): names that user.
QString vlastnikCile(const QString& cil);
// The file at `cil` that a command would replace is another user's in a folder with the sticky
// bit (DbError::Soubor::SlozkaCile): names that user.
QString slozkaCile(const QString& cil);
// A journal lies beside `cil`, a file that a command would make, that the command would have to
// take away and cannot (DbError::Soubor::DenikCile): says whether this user cannot read it, it is a
// crash's, or it cannot be replayed, and names who ends it and how (opravneni::radaKDeniku()): this
// user or another opens the file where the journal may hold a replay; where it holds nothing, cannot
// be replayed, or no file is there, one who may remove it moves it away.
QString denikCile(const QString& cil);
// A command onto `cil` was refused for what others left beside it (DbError::Soubor::CiziVedleCile,
// CiziZnacka or DenikCile, `prvni` the kind of the refusal): names every such thing that stands
// there now (kdb::prekazkyVedle()) at once, each as ciziVedleCile(), ciziZnacka() and denikCile()
// say it, with its person and advice, under one head ("Soubor '<path>' nelze nahradit: "), the
// next ones after " Také ". One thing is said exactly as that function says it; where none stands
// any more, `prvni`'s sentence.
QString prekazkyCile(const QString& cil, DbError::Soubor prvni);
// The disk (or the folder's share of it) is full: the file `soubor` could not be written.
QString plnyDisk(const QString& soubor);
// A new file took the name `soubor` (a workbook, a database's copy or creation, replacing any file
// there), but its folder could not be synced after it (DbError::Soubor::NeulozeneJmeno, whatever
// the reason, a full disk too): the file holds the name, which may not be on the disk yet.
QString neulozeneJmeno(const QString& soubor);

// Why a file could not be written: it would have grown past the largest size the system
// allows (a limit of the process, `ulimit -f`, or of the file system; EFBIG). A clause for the
// sentence of the command that wrote it.
QString duvodPrilisVelkeho();
// The file `soubor` could not be written: it would have grown past the largest size allowed.
QString prilisVelky(const QString& soubor);

// The system's error number `chyba` (errno) of a failed file operation in the user's words, as a
// clause; "" for 0. The system's own text is in the language of its locale, often English.
QString duvodSystemu(int chyba);
// The description of the engine's error `e` for a sentence that ends with it ("…: %1 (%2)" with
// the code): what failed, in Czech, and the system's reason where the engine names one
// (DbError::chybaSystemu()). The engine's English never reaches the user.
QString popis(const DbError& e);

// What the system said of a file that could not be made or written: one judgement of the engine's
// code and the system's error number (DbError::chybaSystemu()), whichever step of a creation, a copy,
// a conversion or an export met it.
enum class Pricina {
    Jina,        // nothing the user could act on: the command's own words
    PlnyDisk,    // no room: no block or no inode left, or a quota reached (SQLITE_FULL, ENOSPC, EDQUOT)
    PrilisVelky, // the file would grow past the largest size allowed (EFBIG)
    Nedostupny,  // the volume the file lies on is gone (a stick pulled out, a share whose server is lost)
    BezPrav,     // this user may not make or write the file there (EACCES, EPERM, a read-only volume)
};
Pricina pricina(const DbError& e);
// The file `soubor` could not be made or written for `pricina` (anything but Jina): a full disk in
// its own sentence, the other causes as "Soubor '<path>' nelze zapsat: <the system's reason>."
QString nezapsany(const QString& soubor, const DbError& e);

// The program's words for `e`, met while the file `soubor` was opened or written: a file
// in use, write protected, no file, the name of a file beside a database file, damaged or
// beside a journal refused, something in the place of its mark, a cause the system names (pricina()),
// a file that cannot be made or opened; for a change that could not be undone, those of the write that failed (the
// end of the session says the rest, nevracenaZmena()). Empty for any other error, whose message is the caller's own with the
// engine's code and text.
QString text(const DbError& e, const QString& soubor);

// The name of the database file `cesta` is too long for its folder: the names beside it would not
// fit (DbError::Soubor::DlouheJmeno). Says how long a name may be there, in the unit its file
// system counts (bytes, or characters where it counts UTF-16 units).
QString dlouheJmeno(const QString& cesta);
// The same for a folder whose names may be `slozky` long (jmeno::nejdelsiJmeno()).
QString dlouheJmeno(const QString& cesta, jmeno::Mez slozky);

} // namespace kdb::zpravy
