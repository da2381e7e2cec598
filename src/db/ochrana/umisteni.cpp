#include "db/ochrana/umisteni.h"

#include "db/jmeno.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace kdb::umisteni {

int (*synchronizuj)(int) = ::fsync;

namespace {

// The answer of a sync that the file system does not make.
bool bezSynchronizace(int chyba)
{
    return chyba == EINVAL || chyba == ENOTSUP || chyba == ENOSYS;
}

int synchronizujSlozku(const QByteArray& slozka)
{
    const int fd = ::open(slozka.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? 0 : errno;
    const int chyba = synchronizujSoubor(fd);
    ::close(fd);
    return chyba;
}

} // namespace

int synchronizujSoubor(int fd)
{
    if (synchronizuj(fd) == 0)
        return 0;
    const int chyba = errno;
    return bezSynchronizace(chyba) ? 0 : chyba;
}

Vysledek umisti(int fd, int slozka, const char* nazev, const QByteArray& cil)
{
    if (const int chyba = synchronizujSoubor(fd))
        return {Krok::Soubor, chyba};
    if (::renameat(slozka, nazev, AT_FDCWD, cil.constData()) != 0)
        return {Krok::Prejmenovani, errno};
    if (const int chyba = synchronizujSlozku(jmeno::slozka(cil)))
        return {Krok::Slozka, chyba};
    return {};
}

} // namespace kdb::umisteni
