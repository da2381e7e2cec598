#include "napodobeni.h"

#include "db/ochrana/denik.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace napodobeni {

namespace {

Napodobeni* g_napodobeni = nullptr;
Svazek g_svazek;
QList<Jmeno> g_jmena;
kdb::denik::Volani g_system;

bool jeDenik(const char* cesta)
{
    return QByteArray(cesta).endsWith(kdb::denik::PRIPONA_DENIKU);
}

void zaznamenej(Pojmenovani jak, const struct stat& st)
{
    g_jmena.append(Jmeno{jak, mode_t(st.st_mode & 07777), st.st_gid});
}

int otevri(const char* cesta, int priznaky, mode_t mod)
{
    if ((priznaky & O_TMPFILE) == O_TMPFILE) {
        if (g_svazek.bezNepojmenovanych) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return g_system.open(cesta, priznaky, mod);
    }
    if (!(priznaky & O_CREAT) && g_napodobeni->predOtevrenim)
        g_napodobeni->predOtevrenim(cesta, priznaky);
    const int fd = g_system.open(cesta, priznaky, mod);
    struct stat st {};
    if (fd >= 0 && (priznaky & O_CREAT) && jeDenik(cesta) && ::fstat(fd, &st) == 0)
        zaznamenej(Pojmenovani::Vytvoren, st);
    return fd;
}

int skupina(int fd, uid_t vlastnik, gid_t skupina)
{
    if (g_svazek.chybaSkupiny != 0) {
        errno = g_svazek.chybaSkupiny;
        return -1;
    }
    return g_system.fchown(fd, vlastnik, skupina);
}

int mod(int fd, mode_t m)
{
    if (const int chyba = g_napodobeni->predModem ? g_napodobeni->predModem(fd) : 0) {
        errno = chyba;
        return -1;
    }
    if (g_svazek.chybaModu == -1)
        return 0;
    if (g_svazek.chybaModu != 0) {
        errno = g_svazek.chybaModu;
        return -1;
    }
    return g_system.fchmod(fd, m);
}

int prejmenuj(int zSlozky, const char* z, int doSlozky, const char* na, unsigned priznaky)
{
    if (g_svazek.bezPrejmenovaniBezNahrady && (priznaky & RENAME_NOREPLACE)) {
        errno = EINVAL;
        return -1;
    }
    struct stat st {};
    const bool videno = ::fstatat(zSlozky, z, &st, AT_SYMLINK_NOFOLLOW) == 0;
    const int r = g_system.renameat2(zSlozky, z, doSlozky, na, priznaky);
    if (r == 0 && videno && jeDenik(na))
        zaznamenej(Pojmenovani::Prejmenovan, st);
    return r;
}

int spoj(int zSlozky, const char* z, int doSlozky, const char* na, int priznaky)
{
    const bool bezJmena = std::strncmp(z, "/proc/self/fd/", 14) == 0;
    if (!bezJmena && g_svazek.chybaOdkazu != 0) {
        errno = g_svazek.chybaOdkazu;
        return -1;
    }
    struct stat st {};
    const bool videno = ::fstatat(zSlozky, z, &st, bezJmena ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
    const int r = g_system.linkat(zSlozky, z, doSlozky, na, priznaky);
    if (r == 0 && videno && jeDenik(na)) {
        zaznamenej(bezJmena ? Pojmenovani::BezJmena : Pojmenovani::Spojen, st);
        if (!bezJmena && g_napodobeni->poSpojeni)
            g_napodobeni->poSpojeni();
    }
    return r;
}

int synchronizuj(int fd)
{
    if (g_napodobeni->predSynchronizaci)
        g_napodobeni->predSynchronizaci(fd);
    return g_system.fsync(fd);
}

} // namespace

Napodobeni::Napodobeni(const Svazek& svazek)
{
    kdb::denik::Volani& v = kdb::denik::volani();
    g_system = v;
    g_svazek = svazek;
    g_jmena.clear();
    g_napodobeni = this;
    v = kdb::denik::Volani{otevri, skupina, mod, prejmenuj, spoj, synchronizuj};
}

Napodobeni::~Napodobeni()
{
    kdb::denik::volani() = g_system;
    g_napodobeni = nullptr;
}

QList<Jmeno> Napodobeni::jmena() const
{
    return g_jmena;
}

bool zabijPoSpojeni(const std::function<void()>& zapis)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        Napodobeni n(BEZ_PREJMENOVANI);
        n.poSpojeni = [] { ::raise(SIGKILL); };
        try {
            zapis();
        } catch (...) {
        }
        ::_exit(2);
    }
    int stav = 0;
    return pid > 0 && ::waitpid(pid, &stav, 0) == pid && WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL;
}

} // namespace napodobeni
