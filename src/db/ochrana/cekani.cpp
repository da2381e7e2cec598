#include "db/ochrana/cekani.h"

#include "db/sqlite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace kdb {

namespace {

// The time the calling thread's waits may still take, in milliseconds: that of a command
// of the user and that of the innermost KratkeCekani. Each sleep is taken from both.
struct Zbyva {
    std::optional<double> prikaz;
    std::optional<double> kratke;
};

Zbyva& zbyva()
{
    thread_local Zbyva z;
    return z;
}

bool vycerpano(const std::optional<double>& ms)
{
    return ms && *ms < 1;
}

// The sleep before look number `pokus` + 1 at a lock, in a wait that may last `limitMs` in all and
// takes its time from the calling thread's budgets: false where the wait is over, without a sleep.
bool pockej(int limitMs, int pokus)
{
    int prodleva = prodlevaCekani(pokus, limitMs);
    Zbyva& z = zbyva();
    if (prodleva <= 0 || vycerpano(z.prikaz) || vycerpano(z.kratke)) {
        // A statement of the command fails for the lock: the command has waited its
        // time, whatever a rounding of the sleeps left of it.
        if (z.prikaz && !z.kratke)
            z.prikaz = 0;
        return false;
    }
    if (pokus == 0 && !z.kratke) {
        if (const auto& f = priCekaniNaZamek())
            f();
    }
    for (const std::optional<double>& ms : {z.prikaz, z.kratke}) {
        if (ms)
            prodleva = std::min(prodleva, int(std::ceil(*ms)));
    }
    const auto zacatek = std::chrono::steady_clock::now();
    sqlite3_sleep(prodleva);
    const double spal = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacatek).count();
    for (std::optional<double>* ms : {&z.prikaz, &z.kratke}) {
        if (*ms)
            **ms -= spal;
    }
    return true;
}

// The engine's busy handler: the connection's limit is what nastavCekani() gave it.
int cekejNaPripojeni(void* limitMs, int pokus)
{
    return pockej(int(reinterpret_cast<std::intptr_t>(limitMs)), pokus) ? 1 : 0;
}

} // namespace

int prodlevaCekani(int pokus, int limitMs)
{
    static constexpr int PRODLEVY[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int SOUCTY[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int N = int(std::size(PRODLEVY));
    if (pokus < 0)
        return 0;
    const int prodleva = PRODLEVY[std::min(pokus, N - 1)];
    const std::int64_t uplynulo = pokus < N ? SOUCTY[pokus] : SOUCTY[N - 1] + std::int64_t(prodleva) * (pokus - (N - 1));
    return int(std::clamp<std::int64_t>(limitMs - uplynulo, 0, prodleva));
}

void nastavCekani(sqlite3* db, int ms)
{
    if (ms > 0)
        sqlite3_busy_handler(db, cekejNaPripojeni, reinterpret_cast<void*>(std::intptr_t(ms)));
    else
        sqlite3_busy_handler(db, nullptr, nullptr);
}

bool cekejNaZamek(int limitMs, const std::function<bool()>& zkus)
{
    for (int pokus = 0;; ++pokus) {
        if (zkus())
            return true;
        if (!pockej(limitMs, pokus))
            return false;
    }
}

std::function<void()>& priCekaniNaZamek()
{
    static std::function<void()> f;
    return f;
}

void zacniSpolecneCekani(int ms)
{
    zbyva().prikaz = ms;
}

void skonciSpolecneCekani()
{
    zbyva().prikaz.reset();
}

bool spolecneCekaniBezi()
{
    return zbyva().prikaz.has_value();
}

bool spolecneCekaniVzdano()
{
    return vycerpano(zbyva().prikaz);
}

KratkeCekani::KratkeCekani(int ms)
    : m_predtim(zbyva().kratke)
    , m_dano(m_predtim ? std::min(*m_predtim, double(ms)) : double(ms))
{
    zbyva().kratke = m_dano;
}

KratkeCekani::~KratkeCekani()
{
    // The enclosing scope has what it had less what this one spent.
    const double spal = m_dano - zbyva().kratke.value_or(m_dano);
    zbyva().kratke = m_predtim ? std::optional<double>(*m_predtim - spal) : std::nullopt;
}

} // namespace kdb
