#pragma once

#include <QString>

namespace kdb {

// An advisory lock on a database file. Linux lets an open file be deleted or replaced,
// so "the database is in use" is told by these locks: every open database holds a
// shared one, and a command that needs the file alone takes an exclusive one.
class FileLock {
public:
    enum class Druh { Sdileny, Vyhradni };
    // Never blocks. A file that does not exist cannot be locked.
    FileLock(const QString& path, Druh druh);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool drzi() const { return m_drzi; }

    // Changes the kind of lock on the same descriptor, never blocking. The change is not
    // atomic on Linux: when the new kind cannot be had, the old one is taken again.
    bool zmen(Druh druh);

private:
    int m_fd = -1;
    bool m_drzi = false;
};

// True when no copy of the program (this one included) has the file open.
bool lzeVzitVyhradne(const QString& path);

} // namespace kdb
