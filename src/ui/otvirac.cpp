#include "ui/otvirac.h"

#include <QFile>
#include <QSocketNotifier>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

extern char** environ;

Otvirac* Otvirac::spust(const QString& program, const QString& argument, QObject* rodic)
{
    const QByteArray cesta = QFile::encodeName(program);
    QByteArray arg = QFile::encodeName(argument);
    char* argv[] = {const_cast<char*>(cesta.constData()), arg.data(), nullptr};

    posix_spawn_file_actions_t akce;
    posix_spawn_file_actions_init(&akce);
    posix_spawn_file_actions_addopen(&akce, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The C library reports a failed exec (a missing interpreter too) as a failed start.
    const int chyba = posix_spawn(&pid, cesta.constData(), &akce, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&akce);
    if (chyba != 0)
        return nullptr;
    return new Otvirac(pid, static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)), rodic);
}

Otvirac::Otvirac(pid_t pid, int pidfd, QObject* rodic)
    : QObject(rodic)
    , m_pid(pid)
    , m_pidfd(pidfd)
{
    setObjectName(QStringLiteral("otevirac"));
    // Without a descriptor for the process (a kernel older than 5.3) nothing tells when it
    // ends: it counts as started, and the system takes it over when this program ends.
    if (m_pidfd < 0) {
        m_bezi = false;
        return;
    }
    m_hlidac = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
    connect(m_hlidac, &QSocketNotifier::activated, this, &Otvirac::zkontroluj);
}

Otvirac::~Otvirac()
{
    // Never ended here: a program still running goes on after this one.
    delete m_hlidac;
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

bool Otvirac::uspel() const
{
    return WIFEXITED(m_stav) && WEXITSTATUS(m_stav) == 0;
}

void Otvirac::zkontroluj()
{
    // The descriptor reads once the process has ended, so the wait returns at once. Had
    // anything else taken its status, m_stav would stay 0: it then counts as started.
    ::waitpid(m_pid, &m_stav, WNOHANG);
    m_bezi = false;
    m_hlidac->setEnabled(false);
    emit skoncil();
}
