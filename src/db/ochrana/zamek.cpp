#include "db/ochrana/zamek.h"

#include "db/database.h"
#include "db/jmeno.h"
#include "db/ochrana/pridruzene.h"
#include "db/sqlite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb {

namespace {

// O_NONBLOCK: opening a FIFO would otherwise wait for a writer. O_NOCTTY: a terminal
// never becomes ours.
constexpr int OTEVRENI = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

bool stejnyInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// ---------------------------------------------------------------- FileLock

FileLock::FileLock(const QString& path, Druh druh)
{
    const QByteArray p = jmeno::naBajty(path);
    struct stat st {};
    if (::stat(p.constData(), &st) != 0)
        return;
    if (!S_ISREG(st.st_mode)) {
        m_stav = Stav::NeniSoubor;
        return;
    }
    m_fd = ::open(p.constData(), O_RDONLY | OTEVRENI);
    if (m_fd < 0 && errno == EACCES)
        m_fd = ::open(p.constData(), O_WRONLY | OTEVRENI); // flock() needs any descriptor
    if (m_fd < 0)
        return;
    // The path may have been replaced by something else since stat().
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_stav = Stav::NeniSoubor;
    } else if (::flock(m_fd, (druh == Druh::Sdileny ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
        m_stav = Stav::Drzi;
        return;
    } else if (errno == EWOULDBLOCK) {
        m_stav = Stav::Pouzivany;
    } else if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) {
        m_stav = Stav::Nepodporovan;
        return; // the descriptor still tells whether the file is replaced
    } else {
        m_stav = Stav::Chyba;
    }
    ::close(m_fd);
    m_fd = -1;
}

bool FileLock::zmen(Druh druh)
{
    if (m_fd < 0)
        return false;
    if (::flock(m_fd, (druh == Druh::Sdileny ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
        m_stav = Stav::Drzi;
        return true;
    }
    m_stav = ::flock(m_fd, (druh == Druh::Sdileny ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 ? Stav::Drzi : Stav::Pouzivany;
    return false;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor releases the lock
}

bool FileLock::jeSouborem(const QString& path) const
{
    struct stat drzeny {}, soucasny {};
    return m_fd >= 0 && ::fstat(m_fd, &drzeny) == 0 && ::stat(jmeno::naBajty(path).constData(), &soucasny) == 0 &&
           stejnyInode(drzeny, soucasny);
}

// ---------------------------------------------------------------- ZamekCile

StavCile stavCile(const QString& cil)
{
    const QByteArray c = jmeno::naBajty(cil);
    struct stat st {};
    if (::stat(c.constData(), &st) != 0)
        return StavCile::Volny;
    if (!S_ISREG(st.st_mode))
        return StavCile::NeniSoubor;
    if ((st.st_mode & 0222) == 0 || ::access(c.constData(), W_OK) != 0)
        return StavCile::ChranenyProtiZapisu;
    return StavCile::Volny;
}

ZamekCile::ZamekCile(const QString& cil)
{
    if (pridruzene::jePridruzeny(cil))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("%1 is named as a file beside a database").arg(cil),
                      DbError::Soubor::Pridruzeny);
    struct stat st {};
    if (::stat(jmeno::naBajty(cil).constData(), &st) != 0)
        return; // nothing there to keep out of use
    switch (stavCile(cil)) {
    case StavCile::Volny:
        break;
    case StavCile::NeniSoubor:
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("%1 is not a regular file").arg(cil), DbError::Soubor::NeniSoubor);
    case StavCile::ChranenyProtiZapisu:
        throw DbError(SQLITE_READONLY, QStringLiteral("%1 is write protected").arg(cil),
                      DbError::Soubor::ChranenyProtiZapisu);
    }
    m_zamek = std::make_unique<FileLock>(cil, FileLock::Druh::Vyhradni);
    switch (m_zamek->stav()) {
    case FileLock::Stav::Drzi:
        return;
    case FileLock::Stav::Pouzivany:
        throw DbError(SQLITE_BUSY, QStringLiteral("%1 is in use").arg(cil), DbError::Soubor::Pouzivany);
    case FileLock::Stav::NeniSoubor: // replaced since the check
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("%1 is not a regular file").arg(cil), DbError::Soubor::NeniSoubor);
    case FileLock::Stav::Nepodporovan: // replacing a file that may be open is no risk worth taking
    case FileLock::Stav::Chyba:
        break;
    }
    throw DbError(SQLITE_CANTOPEN, QStringLiteral("cannot lock %1").arg(cil));
}

ZamekCile::~ZamekCile() = default;

} // namespace kdb
