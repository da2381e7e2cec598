#pragma once

// The replacement of a file: a new database file (a creation, a copy) is built beside its
// target and takes the target's place in one rename, and nothing the replaced file left beside it
// (its journal, WAL and shared-memory files, its mark) ever reaches the new one. Whatever the
// command cannot do or undo beside the target is refused before anything is written, so that a
// command that fails leaves every file as it found it, and marks none.

#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/opravneni.h"
#include "db/ochrana/zamek.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace kdb {

// What stands beside the name `cil` at a name the engine opens for the file of that name (its
// journal, WAL or shared-memory file) that is no file of that file's own: anything but a regular
// file with one name (denik::Cizost), and in the WAL file's place also such a file with content
// (denik::Cizost::Soubor: another program's log, denik::cizostWal()). nullopt where nothing such
// stands at any of them.
struct CiziVedle {
    QString cesta;       // the place, as the engine names it
    bool denik = false;  // the journal's place (else the WAL or shared-memory file's)
    denik::Cizost cizost = denik::Cizost::Zadna;
};
std::optional<CiziVedle> ciziVedle(const QString& cil);

// The journal's place beside the file that is to take the name `cil`, as the engine will name it.
QString cestaDenikuCile(const QString& cil);

// One thing that others left beside the name `cil` and that a replacement could neither use nor take
// away (see Nahrada): something that is no file of its own at a name the engine opens
// (CiziVedleCile, `vedle` says what and where), something in the mark's place that no mark may
// replace (CiziZnacka), a journal that the replacement would have to take away and cannot
// (DenikCile).
struct PrekazkaVedle {
    DbError::Soubor druh;
    std::optional<CiziVedle> vedle;
};
// Every such thing beside `cil`, one a place, in the order in which they are told: the journal's,
// the WAL file's and the shared-memory file's places, the mark's place, the journal. None of them
// stands whatever the others do, so a refusal names them all at once. Empty where none stands.
std::vector<PrekazkaVedle> prekazkyVedle(const QString& cil);


// A new file that is built beside its target and then takes the target's place in one
// rename(), so that nobody ever sees half a file.
//
// The constructor takes these steps, in this order; each refusal throws DbError (DbError::Soubor
// says which) and leaves the folder as it found it:
//   1. The target is checked and locked as ZamekCile does (a name beside a database file, no
//      regular file, write protected, in use), and stays locked until the rename.
//   2. A name that leaves no room for the names beside a database file is refused (DlouheJmeno).
//   3. Another user's target in a folder with the sticky bit, which only that user or the folder's
//      owner may replace, is refused (SlozkaCile): the rename would fail once the whole file is
//      written.
//   4. The temporary file is made in the target's folder, without a name where the file system
//      makes such files (ext4, xfs, btrfs, tmpfs), and locked exclusively while it is written. A
//      folder where it cannot be made refuses the command with the system's reason
//      (DbError::chybaSystemu(): no room or inode, the volume gone, no rights there). Where the file
//      system makes no file without a name (NFS, FUSE, FAT), step 6 is taken first, so that nothing
//      it refuses ever makes a name in the folder.
//   5. The temporary file takes the replaced target's group (running as root, its owner too)
//      (prevezmiPrava()): a writer outside the group cannot give it, and the new file would take the
//      database from those who share it (SkupinaCile); another user's target whose owner would have
//      less access to the new file than to the old one is refused (VlastnikCile; the old owner then
//      reads and writes it as one of the group, or of the others where the system knows that user is
//      outside the group; this user, as the new owner, keeps the rights the old file gave it through
//      the group or as one of the others). A file system without owners (FAT, exFAT) shows every file
//      with the same ones, and refuses or lacks the call: what the file then has is what counts.
//   6. Only now what others left beside the target, which asks them to take it away: done, it
//      would still have left this user refused by the steps above. All of it is collected first
//      (prekazkyVedle()) and refused once, naming each with who takes it away: something that is
//      no file of its own at a name the engine opens (ciziVedle(): a link, a pipe, a folder, a file
//      with a second name), nothing of which is followed, marked or removed, and another program's
//      log (a WAL file with content), which may hold that program's committed changes
//      (CiziVedleCile); something in the mark's place that no mark may replace
//      (denik::prekazkaZnacky(), or a file that this user can neither read nor remove), for which
//      the new file would be refused at every opening (CiziZnacka); a journal beside the name that
//      nahrad() would have to take away (one this user cannot read, or one that would be replayed)
//      where the folder does not let this user remove it, and any journal, an empty one too, with the
//      immutable or append-only attribute, which keeps root out too and would keep every write of
//      the new file out (DenikCile: judged as the refusal's advice, opravneni::radaKDeniku()).
//   7. Once nothing refuses the target, the temporary file, with the mode of the finished file (and
//      the owner's right to write it), takes its temporary name (docasny()): every member who may
//      read the finished file may open it, and tell by its lock whether its maker still runs. Then
//      the temporaries that interrupted creations and copies left in the folder are removed
//      (uklidOpusteneDocasne()); the new one is young and locked, and stays.
// Without nahrad(), the temporary file is removed when the object dies (the engine has removed its
// journal as it rolled back), where the folder can still be reached; what a kill or a volume gone
// in the middle leaves there, the next creation or copy onto any name of that folder removes as
// abandoned, run by any user who may read the finished file, where the folder lets that user remove
// it (README.md beside this file, "New database").
class Nahrada {
public:
    // `modNoveho`: the access mode (permission bits) of the finished file where it replaces none; a
    // replaced file's own mode goes to its successor (with this user's rights to the replaced file
    // in the owner's bits, where it was another's). A file system without modes keeps its own.
    Nahrada(const QString& cil, unsigned modNoveho);
    ~Nahrada();
    Nahrada(const Nahrada&) = delete;
    Nahrada& operator=(const Nahrada&) = delete;

    const QString& docasny() const { return m_docasny; }
    // Moves the finished file onto the target, and removes what the replaced file left beside
    // it: its rollback journal, which the engine would otherwise replay into the new file, an
    // empty WAL file and the shared-memory file (once the new file has the name), and its mark
    // (denik::oznac()). Throws DbError; a journal that
    // would have to go and cannot has the target refused (DenikCile) before anything is marked, and
    // a failure after the mark leaves the mark as it was found, its owner, group and mode too
    // (denik::VratnaZnacka). A folder that cannot be synced once the new file holds the name fails
    // the command with NeulozeneJmeno.
    void nahrad();

private:
    // Refuses the target, before anything beside it changes, where anything that the replacement
    // could neither use nor take away stands beside it (prekazkyVedle()): all of them are collected
    // first, and the refusal (with the first one's kind) is made once, so that its message names them all.
    void overOkoli() const;
    // Gives the temporary file the replaced target's group (and, running as root, its owner), and
    // keeps the rights its successor will have; refuses the target where they cannot be given
    // (SkupinaCile, VlastnikCile). Nothing where no file stands at the target.
    void prevezmiPrava();
    // Removes the temporary file, where it is still there.
    void zahodDocasny();
    // Links the temporary file made without a name under a new temporary name.
    void pojmenujDocasny();
    // The access mode the finished file gets (given by ulozNovy(), once the file has been written,
    // so that a read-only mode does not stop the writing).
    mode_t modKonecny() const;
    // The steps of nahrad(), in their order (see nahrada.cpp). The new file gets its mode and is
    // synced before anything beside the target changes.
    void ulozNovy();
    std::unique_ptr<denik::VratnaZnacka> oznacStary() const;
    void odstranDenik(bool zmeny, denik::VratnaZnacka* znacka) const;
    void umistiNovy();

    struct Prava {
        mode_t mod;
        uid_t vlastnik;
        gid_t skupina;
    };
    QString m_cil;
    QString m_cesta; // the new file's path, as the engine names it, beside which its journal lies
    QString m_docasny;
    int m_fd = -1;
    std::optional<Prava> m_nahrazeny; // the rights of the file replaced
    mode_t m_mod;
    std::unique_ptr<ZamekCile> m_zamekCile;
};

} // namespace kdb
