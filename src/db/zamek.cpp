/*
 * Holds a non-blocking flock() on a descriptor that is opened read-only only for the lock. The
 * lock lasts as long as that descriptor, which the destructor closes.
 */
#include "db/zamek.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kdb {

FileLock::FileLock(const QString& path, Druh druh)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // A failed open leaves m_fd at -1 and no lock held.
    m_drzi = ::flock(m_fd, (druh == Druh::Sdileny ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

bool FileLock::zmen(Druh druh)
{
    if (m_fd < 0)
        return false;
    if (::flock(m_fd, (druh == Druh::Sdileny ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
        m_drzi = true;
        return true;
    }
    // A refused change tries to take the other kind of lock back, so that the old hold is kept if
    // it can be had. The result is false either way.
    m_drzi = ::flock(m_fd, (druh == Druh::Sdileny ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
    return false;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor releases the lock
}

bool lzeVzitVyhradne(const QString& path)
{
    // This is only a probe: the temporary FileLock closes its descriptor at the end of the
    // statement, which releases the exclusive lock at once.
    return FileLock(path, FileLock::Druh::Vyhradni).drzi();
}

} // namespace kdb
