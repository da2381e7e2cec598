#pragma once

// Helpers of the tests of locks and files: a lock that another process holds, special
// files, a guard for calls that could block for ever, and a way to be subject to file
// permissions when the tests run as root.

#include "support/bezprav.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pomocnici {

// A flock() on a file, held by a child process until the object dies: the locks of two
// copies of the program, not two descriptors of one.
class CiziZamek {
public:
    CiziZamek(const QString& cesta, bool vyhradni)
    {
        const QByteArray p = QFile::encodeName(cesta);
        int povel[2], odpoved[2];
        if (::pipe(povel) != 0 || ::pipe(odpoved) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only async-signal-safe calls in the child of a threaded process.
            ::close(povel[1]);
            ::close(odpoved[0]);
            const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const char ok = fd >= 0 && ::flock(fd, (vyhradni ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 ? '1' : '0';
            if (::write(odpoved[1], &ok, 1) != 1)
                ::_exit(1);
            char c;
            while (::read(povel[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(povel[0]);
        ::close(odpoved[1]);
        m_povel = povel[1];
        char ok = '0';
        m_drzi = m_pid > 0 && ::read(odpoved[0], &ok, 1) == 1 && ok == '1';
        ::close(odpoved[0]);
    }
    ~CiziZamek()
    {
        if (m_povel >= 0)
            ::close(m_povel); // the child ends and its lock with it
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    CiziZamek(const CiziZamek&) = delete;
    CiziZamek& operator=(const CiziZamek&) = delete;
    bool drzi() const { return m_drzi; }

private:
    pid_t m_pid = -1;
    int m_povel = -1;
    bool m_drzi = false;
};

inline bool vytvorFifo(const QString& cesta)
{
    return ::mkfifo(QFile::encodeName(cesta).constData(), 0600) == 0;
}

// A listening Unix socket at `cesta`; the file stays after the descriptor is closed.
inline bool vytvorSocket(const QString& cesta)
{
    const QByteArray p = QFile::encodeName(cesta);
    sockaddr_un a {};
    if (size_t(p.size()) >= sizeof(a.sun_path))
        return false;
    a.sun_family = AF_UNIX;
    std::copy(p.begin(), p.end(), a.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

inline mode_t druhSouboru(const QString& cesta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(cesta).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Runs `f` on a thread. When it has not returned within a minute (what takes a moment alone
// may take seconds on a busy machine) it is taken to be waiting in open() of the FIFO
// `fifo`: a writer is opened to release it, and the answer is false.
template <typename F>
bool dobehne(F f, const QString& fifo)
{
    std::packaged_task<void()> ukol(std::move(f));
    std::future<void> hotovo = ukol.get_future();
    std::thread vlakno(std::move(ukol));
    const bool vcas = hotovo.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!vcas) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    vlakno.join();
    return vcas;
}

using BezPrekonaniPrav = ::BezPrekonaniPrav;

} // namespace pomocnici
