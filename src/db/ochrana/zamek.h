#pragma once

// The lock: whether a database file is in use by any copy of the program, and the exclusive
// lock that keeps a file a command is about to replace out of use until it is replaced.

#include <QString>

#include <memory>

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

} // namespace kdb
