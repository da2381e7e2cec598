#include "selhanipameti.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so that no other thread of the program gets the failure. Plain integers need
// no allocation to be reached.
thread_local long zbyva = 0;
thread_local bool nastalo = false;

void* alokuj(std::size_t n)
{
    if (zbyva > 0 && --zbyva == 0) {
        nastalo = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace selhanipameti {

void poAlokacich(long n)
{
    nastalo = false;
    zbyva = n;
}

bool vypni()
{
    zbyva = 0;
    return nastalo;
}

} // namespace selhanipameti

// The array and nothrow forms of the library call these.
void* operator new(std::size_t n)
{
    return alokuj(n);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
