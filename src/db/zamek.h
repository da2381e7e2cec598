#pragma once

#include "db/denik.h"
#include "db/docasny.h"

#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

namespace kdb {

// An advisory lock on a database file. Linux lets an open file be deleted or replaced,
// so "the database is in use" is told by these locks: every open database holds a
// shared one, and a command that needs the file alone takes an exclusive one.
//
// The lock is a flock() on a descriptor of its own. Closing any descriptor of a file
// drops the engine's POSIX locks that this process holds on it, so a lock on a file that
// this process has open is taken and dropped only between transactions.
class FileLock {
public:
    enum class Druh { Sdileny, Vyhradni };
    enum class Stav {
        Drzi,       // the lock is held
        Pouzivany,  // another holder's lock excludes ours
        NeniSoubor,   // a folder, FIFO, device or socket: never opened, never locked
        Nepodporovan, // the file system has no such locks: nobody can tell whether it is in use
        Chyba,        // missing or unreadable
    };
    // Never blocks: neither on the lock nor on opening something that is not a file.
    FileLock(const QString& path, Druh druh);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool drzi() const { return m_stav == Stav::Drzi; }
    Stav stav() const { return m_stav; }
    // Whether `path` still names the locked file: rename() may have put another in its place.
    bool jeSouborem(const QString& path) const;

    // Changes the kind of lock on the same descriptor, never blocking. The change is not
    // atomic on Linux: when the new kind cannot be had, the old one is taken again.
    bool zmen(Druh druh);

private:
    int m_fd = -1;
    Stav m_stav = Stav::Chyba;
};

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

// Whether an existing file at `cil` may be replaced: only a regular file that is not write
// protected. No write bit at all protects a file even from a user whom the system lets write.
// A missing target is Volny.
enum class StavCile { Volny, NeniSoubor, ChranenyProtiZapisu };
StavCile stavCile(const QString& cil);

// The lock that keeps a file that a command is about to write out of use until it has been
// replaced. A file is in use when some copy of the program (this one included) has it open.
//
// The constructor checks `cil`: it must not be named as a file beside a database file
// (pridruzene.h: a journal, WAL, shared-memory or super-journal file, the program's mark, a
// temporary), which the engine or the program would use or remove as its own, whether or not
// that database exists; an existing one must be a regular file that is not write protected,
// that no copy of the program has open, and it is locked exclusively. Throws DbError:
// Pridruzeny, Pouzivany, NeniSoubor, ChranenyProtiZapisu, or SQLITE_CANTOPEN when use cannot
// be told (a file system without these locks). The lock goes when the object dies.
class ZamekCile {
public:
    explicit ZamekCile(const QString& cil);
    ~ZamekCile();
    ZamekCile(const ZamekCile&) = delete;
    ZamekCile& operator=(const ZamekCile&) = delete;

private:
    std::unique_ptr<FileLock> m_zamek;
};

// What stands beside the name `cil` at a name the engine opens for the file of that name (its
// journal, WAL or shared-memory file) that is no file of that file's own: anything but a regular
// file with one name (denik::Cizost). nullopt where nothing such stands at any of them.
struct CiziVedle {
    QString cesta;       // the place, as the engine names it
    bool denik = false;  // the journal's place (else the WAL or shared-memory file's)
    denik::Cizost cizost = denik::Cizost::Zadna;
};
std::optional<CiziVedle> ciziVedle(const QString& cil);

// The journal's place beside the file that is to take the name `cil`, as the engine will name it.
QString cestaDenikuCile(const QString& cil);

// A new file that is built beside its target and then takes the target's place in one
// rename(), so that nobody ever sees half a file.
//
// The constructor checks the target as ZamekCile does and keeps its locks from that
// check until the rename. A target beside something that is no file of its own at a name the
// engine opens (ciziVedle(): a link, a pipe, a folder, a file with a second name) is refused
// before anything else (CiziVedleCile): nothing there is followed, marked or removed, and the
// new file could not be opened while it stands there. So is a target beside something in its
// mark's place that no mark may replace (denik::prekazkaZnacky()) (CiziZnacka): the new file
// would be refused at every opening. What nahrad() could not do is refused before anything is
// written too: another user's target in a folder with the sticky bit, which only that user or
// the folder's owner may replace (SlozkaCile), and a journal beside the name that nahrad() would
// have to take away (one this user cannot read, or one that would be replayed) where the folder
// does not let this user remove it (DenikCile). It then removes stale temporaries in the folder
// and creates the temporary file, locked exclusively while it is written. An existing target's
// group (running as root, its owner too) is given to the temporary file at once: where the
// system does not let this user give it (a writer outside the group), the target is refused
// (SkupinaCile), since the new file would take the database from those who share it. Another
// user's target becomes this user's file: the old owner then has the group's rights to it (or
// the others' where the system knows that user is outside the group), and where they are less
// than the owner's rights to read and write the old file, the target is refused (VlastnikCile);
// this user, as the new owner, keeps the rights the old file gave it through the group or as one
// of the others. A file system without owners (FAT, exFAT) shows every file with the same ones,
// and refuses or lacks the call: what the file then has is what counts. Failures throw DbError
// (see DbError::Soubor for the refusals). Without nahrad(), the temporary file is removed when
// the object dies.
class Nahrada {
public:
    explicit Nahrada(const QString& cil);
    ~Nahrada();
    Nahrada(const Nahrada&) = delete;
    Nahrada& operator=(const Nahrada&) = delete;

    const QString& docasny() const { return m_docasny; }
    // The access mode (permission bits) of the finished file where it replaces none; a replaced
    // file's own mode goes to its successor (with this user's rights to the replaced file in the
    // owner's bits, where it was another's). Given by nahrad(), once the file has been written,
    // so that a read-only mode does not stop the writing. A file system without modes keeps its
    // own.
    void nastavPrava(unsigned mod);
    // Moves the finished file onto the target, and removes what the replaced file left beside
    // it: its rollback journal, which the engine would otherwise replay into the new file, its
    // WAL and shared-memory files, and its mark (denik::oznac()). Throws DbError; a journal that
    // would have to go and cannot has the target refused (DenikCile) before anything is marked.
    void nahrad();

private:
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
    std::optional<mode_t> m_mod;
    std::unique_ptr<ZamekCile> m_zamekCile;
};

} // namespace kdb
