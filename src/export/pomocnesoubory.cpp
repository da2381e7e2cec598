#include "export/pomocnesoubory.h"

#include <xlsxwriter.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace sesit {

namespace {
struct Pomocny;
}

struct PomocneSoubory::Zaznam {
    QByteArray slozka;
    std::atomic<int> chyba{0};
    std::vector<Pomocny*> otevrene; // under g_zamek
    std::function<void()> prenos; // PomocneSoubory::priPrenosu

    void zaznamenej(int e)
    {
        int zadna = 0;
        chyba.compare_exchange_strong(zadna, e == 0 ? EIO : e);
    }
};

namespace {

using Zaznam = PomocneSoubory::Zaznam;

std::mutex g_zamek;
std::vector<std::shared_ptr<Zaznam>> g_slozky;

std::shared_ptr<Zaznam> zaznamSlozky(const char* slozka)
{
    const std::lock_guard<std::mutex> z(g_zamek);
    for (const auto& s : g_slozky)
        if (s->slozka == slozka)
            return s;
    return nullptr;
}

// One temporary: its descriptor, its stream, and where its failures go (none for a folder
// nobody watches).
struct Pomocny {
    int fd;
    std::shared_ptr<Zaznam> zaznam;
    FILE* soubor = nullptr;

    void selhal(int e) const
    {
        if (zaznam)
            zaznam->zaznamenej(e);
    }

    // What the library reads of errno after the call stays the call's own.
    void prenos() const
    {
        if (!zaznam || !zaznam->prenos)
            return;
        const int e = errno;
        zaznam->prenos();
        errno = e;
    }
};

// A file open at a descriptor cannot be missing: a file system that says so of a read or a write
// (fusefat, of a file removed while open) failed to read or write it.
int chybaPrenosu(int e)
{
    return e == ENOENT ? EIO : e;
}

ssize_t cti(void* c, char* kam, size_t kolik)
{
    auto* p = static_cast<Pomocny*>(c);
    ssize_t n;
    do
        n = ::read(p->fd, kam, kolik);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        p->selhal(chybaPrenosu(errno));
    p->prenos();
    return n;
}

// Writes everything or reports less: the stream then marks itself failed, as the library's
// checks of the rows' temporary expect.
ssize_t pis(void* c, const char* co, size_t kolik)
{
    auto* p = static_cast<Pomocny*>(c);
    size_t hotovo = 0;
    while (hotovo < kolik) {
        const ssize_t n = ::write(p->fd, co + hotovo, kolik - hotovo);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            p->selhal(n < 0 ? chybaPrenosu(errno) : EIO);
            break;
        }
        hotovo += size_t(n);
    }
    p->prenos();
    return ssize_t(hotovo);
}

int hledej(void* c, off64_t* kde, int odkud)
{
    const off64_t n = ::lseek64(static_cast<Pomocny*>(c)->fd, *kde, odkud);
    if (n < 0)
        return -1;
    *kde = n;
    return 0;
}

// What a temporary held has been read by then; a failure to close it loses nothing.
int zavri(void* c)
{
    auto* p = static_cast<Pomocny*>(c);
    if (p->zaznam) {
        const std::lock_guard<std::mutex> z(g_zamek);
        std::erase(p->zaznam->otevrene, p);
    }
    ::close(p->fd);
    delete p;
    return 0;
}

} // namespace

PomocneSoubory::PomocneSoubory(const QByteArray& slozka)
    : m_zaznam(std::make_shared<Zaznam>())
{
    m_zaznam->slozka = slozka;
    const std::lock_guard<std::mutex> z(g_zamek);
    g_slozky.push_back(m_zaznam);
}

PomocneSoubory::~PomocneSoubory()
{
    std::vector<Pomocny*> zbyle;
    {
        const std::lock_guard<std::mutex> z(g_zamek);
        std::erase(g_slozky, m_zaznam);
        zbyle = m_zaznam->otevrene;
    }
    // The library closes the rows' temporary of a sheet only when it copies the rows into the
    // file: not that of a sheet without rows, nor any when it fails before.
    for (Pomocny* p : zbyle)
        std::fclose(p->soubor);
}

int PomocneSoubory::chyba() const { return m_zaznam->chyba.load(); }

void PomocneSoubory::priPrenosu(std::function<void()> f) { m_zaznam->prenos = std::move(f); }

} // namespace sesit

// The library calls this through the dynamic linker, so the program's definition takes the
// place of its own.
extern "C" FILE* lxw_tmpfile(char* tmpdir)
{
    using sesit::Pomocny;
    if (!tmpdir)
        return std::tmpfile();
    const auto zaznam = sesit::zaznamSlozky(tmpdir);
    QByteArray vzor = QByteArray(tmpdir) + "/pomocny-XXXXXX";
    const int fd = ::mkostemp(vzor.data(), O_CLOEXEC);
    if (fd < 0) {
        if (zaznam)
            zaznam->zaznamenej(errno);
        return nullptr;
    }
    // Its name goes at once: nobody else can enter the folder meanwhile, and a file that a
    // killed program leaves goes with its folder.
    ::unlink(vzor.constData());
    auto* p = new Pomocny{fd, zaznam};
    FILE* f = ::fopencookie(p, "w+", cookie_io_functions_t{sesit::cti, sesit::pis, sesit::hledej, sesit::zavri});
    if (!f) {
        p->selhal(errno);
        ::close(fd);
        delete p;
        return nullptr;
    }
    p->soubor = f;
    if (zaznam) {
        const std::lock_guard<std::mutex> z(sesit::g_zamek);
        zaznam->otevrene.push_back(p);
    }
    return f;
}
