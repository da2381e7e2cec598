#pragma once

#include <sys/resource.h>

// While it lives, no file the process writes grows past `bajtu`: a write beyond fails
// (EFBIG) in the program, which takes the signal of such a write as nothing (nastavProces()),
// as the system's own answer on a disk with room to spare.
class MezSouboru {
public:
    explicit MezSouboru(rlim_t bajtu)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_puvodni);
        rlimit mez = m_puvodni;
        mez.rlim_cur = bajtu;
        m_nastaveno = ::setrlimit(RLIMIT_FSIZE, &mez) == 0;
    }
    ~MezSouboru() { ::setrlimit(RLIMIT_FSIZE, &m_puvodni); }
    MezSouboru(const MezSouboru&) = delete;
    MezSouboru& operator=(const MezSouboru&) = delete;
    bool nastaveno() const { return m_nastaveno; }

private:
    rlimit m_puvodni{};
    bool m_nastaveno = false;
};
