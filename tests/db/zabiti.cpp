#include "zabiti.h"

#include <csignal>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set in the child only.
bool g_aktivni = false;
zabiti::Volani g_volani = zabiti::Volani::Prejmenovani;
QByteArray g_jmeno;

void poVolani(zabiti::Volani volani, const char* cesta)
{
    if (!g_aktivni || volani != g_volani)
        return;
    const char* lomitko = std::strrchr(cesta, '/');
    if (qstrcmp(lomitko ? lomitko + 1 : cesta, g_jmeno.constData()) == 0)
        ::raise(SIGKILL);
}

} // namespace

extern "C" {

int __real_rename(const char* z, const char* na);
int __real_renameat(int zSlozka, const char* z, int naSlozka, const char* na);
int __real_unlink(const char* cesta);
int __real_unlinkat(int slozka, const char* cesta, int priznaky);

int __wrap_rename(const char* z, const char* na)
{
    const int r = __real_rename(z, na);
    if (r == 0)
        poVolani(zabiti::Volani::Prejmenovani, na);
    return r;
}

int __wrap_renameat(int zSlozka, const char* z, int naSlozka, const char* na)
{
    const int r = __real_renameat(zSlozka, z, naSlozka, na);
    if (r == 0)
        poVolani(zabiti::Volani::Prejmenovani, na);
    return r;
}

int __wrap_unlink(const char* cesta)
{
    const int r = __real_unlink(cesta);
    if (r == 0)
        poVolani(zabiti::Volani::Odstraneni, cesta);
    return r;
}

int __wrap_unlinkat(int slozka, const char* cesta, int priznaky)
{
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

} // namespace zabiti
