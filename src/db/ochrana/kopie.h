#pragma once

#include "db/database.h"

#include <QString>

#include <optional>

// The copy of the database file ("Kopie databáze").
namespace kopie {

// The proposed name of the copy: the path without its last four characters, then "_cp.mdb".
QString navrhKopie(const QString& cestaDatabaze);

enum class Vysledek {
    Zkopirovano,
    Pouzivana,           // the target (or the source) is open in some copy of the program
    ChranenaProtiZapisu, // the existing target is write protected
    NeniSoubor,          // the target is a folder, FIFO, device or socket
    Pridruzeny,          // the target is named as a file beside a database file (kdb::pridruzene)
    CiziVedleCile,       // something that is no file of the target's own stands beside it at a name
                         // the engine opens (kdb::ciziVedle())
    SkupinaCile,         // the existing target is of a group that this user cannot give the copy
    VlastnikCile,        // the existing target is another user's, who would lose access to the copy
    SlozkaCile,          // the existing target is another user's in a folder with the sticky bit
    DenikCile,           // beside the target lies a journal that the copy would have to take away
                         // (this user cannot read it, or it would be replayed) and cannot remove
    BezKlice,            // the key is empty: no copy is ever written without one
    Poskozena,           // the source is damaged: refused at its opening, or it fails the
                         // check of the whole file before it is copied
    NeprehratelnyDenik,  // the source lies beside a crash's journal that cannot be replayed (cut
                         // short, or naming another file)
    NecitelnyDenik,      // the source lies beside a journal that this user may not read and write
    NeodstranitelnyDenik, // the source lies beside a crash's journal that this user replayed
                          // but can neither remove nor empty
    CiziDenik,           // something that is no journal stands in the place of the source's journal
    RezimWal,            // another program turned the source to WAL mode
    Nezapsana,           // the system did not let the copy be made or written (kdb::zpravy::pricina():
                         // a full disk, a file too large, the target's volume gone, no rights there);
                         // `chyba` says which
    CiziZnacka,          // something that is no mark stands in the place of the target's mark
    DlouheJmeno,         // the target's name leaves no room for the names beside a database file
    NeulozeneJmeno,      // the copy took the target's name, but its folder could not be synced
                         // after it: the name may not be on the disk (the only result that
                         // leaves `cil` changed)
    Nezdar,              // anything else: the target is the source itself, the source cannot
                         // be opened or read with the key
};

// Writes a consistent copy of the database `zdroj` to `cil` through the engine (never a
// byte copy of a file that other copies of the program may be writing), under a
// temporary name beside the target, and renames it onto `cil`, replacing a file there.
// The copy gets the group and access mode of the file it replaces (kdb::Nahrada: with this user's
// own rights in the owner's bits where the file was another's), and where it
// replaces none, the access mode of the source. It is a new file, made like every new
// file of the program with 4096-byte cipher pages whatever the page size of the source:
// the export writes every page anew anyway. The source is checked whole first, in the
// read transaction that the export reads: a damaged tree would yield only part of its
// rows, and the copy would pass every check. Anything but Zkopirovano and NeulozeneJmeno
// leaves `cil` unchanged and, where the target's folder can still be reached, no file behind. The
// failure behind Nezapsana goes to `chyba`, where given.
Vysledek vytvorKopii(const QString& zdroj, const QString& cil, const QString& klic,
                     std::optional<kdb::DbError>* chyba = nullptr);

} // namespace kopie
