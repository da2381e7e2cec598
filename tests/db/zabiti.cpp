#include "zabiti.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set in the child only.
bool g_aktivni = false;
zabiti::Volani g_volani = zabiti::Volani::Prejmenovani;
QByteArray g_jmeno;

bool jeJmeno(const char* cesta, const QByteArray& jmeno)
{
    const char* lomitko = std::strrchr(cesta, '/');
    return qstrcmp(lomitko ? lomitko + 1 : cesta, jmeno.constData()) == 0;
}

void poVolani(zabiti::Volani volani, const char* cesta)
{
    if (g_aktivni && volani == g_volani && jeJmeno(cesta, g_jmeno))
        ::raise(SIGKILL);
}

// The calls that fail (Selhani), each while its object lives.
struct Selhava {
    const zabiti::Selhani* kdo;
    zabiti::Volani volani;
    QByteArray jmeno;
    int chyba;
    int preskocit; // matching calls still made before the first that fails
    int pocet;     // calls that failed
};
std::vector<Selhava> g_selhani;

// True, with errno set, where the call of `volani` on `cesta` is to fail.
bool selze(zabiti::Volani volani, const char* cesta)
{
    for (Selhava& s : g_selhani) {
        if (volani != s.volani || !jeJmeno(cesta, s.jmeno))
            continue;
        if (s.preskocit > 0) {
            --s.preskocit;
            continue;
        }
        ++s.pocet;
        errno = s.chyba;
        return true;
    }
    return false;
}

} // namespace

extern "C" {

int __real_rename(const char* z, const char* na);
int __real_renameat(int zSlozka, const char* z, int naSlozka, const char* na);
int __real_renameat2(int zSlozka, const char* z, int naSlozka, const char* na, unsigned priznaky);
int __real_unlink(const char* cesta);
int __real_unlinkat(int slozka, const char* cesta, int priznaky);

int __wrap_rename(const char* z, const char* na)
{
    if (selze(zabiti::Volani::Prejmenovani, na))
        return -1;
    const int r = __real_rename(z, na);
    if (r == 0)
        poVolani(zabiti::Volani::Prejmenovani, na);
    return r;
}

int __wrap_renameat(int zSlozka, const char* z, int naSlozka, const char* na)
{
    if (selze(zabiti::Volani::Prejmenovani, na))
        return -1;
    const int r = __real_renameat(zSlozka, z, naSlozka, na);
    if (r == 0)
        poVolani(zabiti::Volani::Prejmenovani, na);
    return r;
}

int __wrap_renameat2(int zSlozka, const char* z, int naSlozka, const char* na, unsigned priznaky)
{
    if (selze(zabiti::Volani::Prejmenovani, na))
        return -1;
    const int r = __real_renameat2(zSlozka, z, naSlozka, na, priznaky);
    if (r == 0)
        poVolani(zabiti::Volani::Prejmenovani, na);
    return r;
}

int __wrap_unlink(const char* cesta)
{
    if (selze(zabiti::Volani::Odstraneni, cesta))
        return -1;
    const int r = __real_unlink(cesta);
    if (r == 0)
        poVolani(zabiti::Volani::Odstraneni, cesta);
    return r;
}

int __wrap_unlinkat(int slozka, const char* cesta, int priznaky)
{
    if (selze(zabiti::Volani::Odstraneni, cesta))
        return -1;
    const int r = __real_unlinkat(slozka, cesta, priznaky);
    if (r == 0)
        poVolani(zabiti::Volani::Odstraneni, cesta);
    return r;
}

} // extern "C"

namespace zabiti {

bool zabijPo(Volani volani, const QByteArray& jmeno, const std::function<void()>& prikaz)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        g_volani = volani;
        g_jmeno = jmeno;
        g_aktivni = true;
        try {
            prikaz();
        } catch (...) {
        }
        ::_exit(0);
    }
    int stav = 0;
    return pid > 0 && ::waitpid(pid, &stav, 0) == pid && WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL;
}

Selhani::Selhani(Volani volani, const QByteArray& jmeno, int chyba, int preskocit)
{
    g_selhani.push_back({this, volani, jmeno, chyba, preskocit, 0});
}

Selhani::~Selhani()
{
    g_selhani.erase(std::remove_if(g_selhani.begin(), g_selhani.end(), [this](const Selhava& s) { return s.kdo == this; }),
                    g_selhani.end());
}

int Selhani::pocet() const
{
    for (const Selhava& s : g_selhani) {
        if (s.kdo == this)
            return s.pocet;
    }
    return 0;
}

} // namespace zabiti
