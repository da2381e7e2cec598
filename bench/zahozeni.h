#pragma once

#include "db/ochrana/hlidac.h"

#include <fcntl.h>

// What a read transaction does with the system's pages of the database file's header, for one
// run of a benchmark: the program's drop (kdb::hlidac::zahodZahlavi()), nothing, or the first 2 MB
// let go of as a whole, as the program did before it let go of the header's page alone.
namespace bench {

enum class Zahozeni { Programu, Zadne, DvaMB };

inline void nastav(Zahozeni z)
{
    switch (z) {
    case Zahozeni::Programu:
        kdb::hlidac::priCteni = kdb::hlidac::zahodZahlavi;
        break;
    case Zahozeni::Zadne:
        kdb::hlidac::priCteni = [](int) {};
        break;
    case Zahozeni::DvaMB:
        kdb::hlidac::priCteni = [](int fd) { ::posix_fadvise(fd, 0, off_t(2) << 20, POSIX_FADV_DONTNEED); };
        break;
    }
}

inline const char* popis(Zahozeni z)
{
    switch (z) {
    case Zahozeni::Programu:
        return "header's page dropped (the program)";
    case Zahozeni::Zadne:
        return "nothing dropped";
    case Zahozeni::DvaMB:
        return "first 2 MB dropped";
    }
    return "";
}

inline constexpr Zahozeni VSECHNA[] = {Zahozeni::Programu, Zahozeni::Zadne, Zahozeni::DvaMB};

} // namespace bench
