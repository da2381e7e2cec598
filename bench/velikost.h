#pragma once

#include <cstdio>
#include <cstdlib>

namespace bench {

// The size given on the command line, or `vychozi`. Exits with a usage message on anything
// else.
inline long long velikost(int argc, char** argv, long long vychozi)
{
    if (argc < 2)
        return vychozi;
    char* konec = nullptr;
    const long long n = std::strtoll(argv[1], &konec, 10);
    if (*konec != '\0' || n < 1 || n > 100000000) {
        std::fprintf(stderr, "usage: %s [size]\n", argv[0]);
        std::exit(2);
    }
    return n;
}

} // namespace bench
