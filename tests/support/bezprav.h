#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes away, for the calling thread, root's right to ignore file permissions, so that
// a read-only file is read-only for the test too (or other rights of root given in
// `schopnosti`, such as CAP_CHOWN). Restored when the object dies.
class BezPrekonaniPrav {
public:
    explicit BezPrekonaniPrav(unsigned schopnosti = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH))
    {
        if (::syscall(SYS_capget, &m_hlavicka, m_puvodni) != 0)
            return;
        __user_cap_data_struct nove[2] = {m_puvodni[0], m_puvodni[1]};
        nove[0].effective &= ~schopnosti;
        m_zmeneno = ::syscall(SYS_capset, &m_hlavicka, nove) == 0;
    }
    ~BezPrekonaniPrav()
    {
        if (m_zmeneno)
            ::syscall(SYS_capset, &m_hlavicka, m_puvodni);
    }
    BezPrekonaniPrav(const BezPrekonaniPrav&) = delete;
    BezPrekonaniPrav& operator=(const BezPrekonaniPrav&) = delete;

private:
    __user_cap_header_struct m_hlavicka {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_puvodni[2] {};
    bool m_zmeneno = false;
};
