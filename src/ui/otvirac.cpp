#include "ui/otvirac.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

extern char** environ;

namespace {

// How often a process without a descriptor is asked whether it has ended: what the window's
// wait for the opener's answer may last longer than with a descriptor.
constexpr int DOTAZ_MS = 100;

int pidfdOpen(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// A SIGCHLD ignored by whoever started this program has the system reap its children at
// once and drop their status: an opener that fails would count as started. The default
// ignores the signal too but keeps the status for waitpid(); the child inherits it.
void prevezmiStavDeti()
{
    struct sigaction sa {};
    if (::sigaction(SIGCHLD, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN)
        ::signal(SIGCHLD, SIG_DFL);
}

} // namespace

int (*Otvirac::otevriDeskriptor)(pid_t) = pidfdOpen;

Otvirac* Otvirac::spust(const QString& program, const QString& argument, QObject* rodic)
{
    const QByteArray cesta = QFile::encodeName(program);
    QByteArray arg = QFile::encodeName(argument);
    char* argv[] = {const_cast<char*>(cesta.constData()), arg.data(), nullptr};
    return spust(cesta, argv, false, rodic);
}

Otvirac* Otvirac::spustSamostatne(const QString& program, QObject* rodic)
{
    const QByteArray cesta = QFile::encodeName(program);
    char* argv[] = {const_cast<char*>(cesta.constData()), nullptr};
    return spust(cesta, argv, true, rodic);
}

Otvirac* Otvirac::spust(const QByteArray& cesta, char* const argv[], bool vlastniRelace, QObject* rodic)
{
    prevezmiStavDeti();
    posix_spawn_file_actions_t akce;
    posix_spawn_file_actions_init(&akce);
    posix_spawn_file_actions_addopen(&akce, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Nothing this program ignores is passed on: the started program, and whatever it starts,
    // begins with every signal at its default.
    posix_spawnattr_t atributy;
    posix_spawnattr_init(&atributy);
    sigset_t vsechny;
    sigfillset(&vsechny);
    posix_spawnattr_setsigdefault(&atributy, &vsechny);
    posix_spawnattr_setflags(&atributy, short(POSIX_SPAWN_SETSIGDEF | (vlastniRelace ? POSIX_SPAWN_SETSID : 0)));
    pid_t pid = 0;
    // The C library reports a failed exec (a missing interpreter too) as a failed start.
    const int chyba = posix_spawn(&pid, cesta.constData(), &akce, &atributy, argv, environ);
    posix_spawnattr_destroy(&atributy);
    posix_spawn_file_actions_destroy(&akce);
    if (chyba != 0)
        return nullptr;
    return new Otvirac(pid, otevriDeskriptor(pid), rodic);
}

Otvirac::Otvirac(pid_t pid, int pidfd, QObject* rodic)
    : QObject(rodic)
    , m_pid(pid)
    , m_pidfd(pidfd)
{
    setObjectName(QStringLiteral("otevirac"));
    if (m_pidfd >= 0) {
        m_hlidac = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
        connect(m_hlidac, &QSocketNotifier::activated, this, &Otvirac::zkontroluj);
        return;
    }
    // Without a descriptor (a kernel before 5.3, a sandbox that forbids it, none left) the
    // process is asked now and then, so that its status is read and it is reaped all the same.
    m_dotaz = new QTimer(this);
    connect(m_dotaz, &QTimer::timeout, this, &Otvirac::zkontroluj);
    m_dotaz->start(DOTAZ_MS);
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
    // A readable descriptor means the process has ended, so only an asking timer finds it
    // running. Had anything else taken its status, m_stav stays 0: it then counts as started.
    int stav = 0;
    const pid_t konec = ::waitpid(m_pid, &stav, WNOHANG);
    if (konec == 0)
        return;
    if (konec == m_pid)
        m_stav = stav;
    m_bezi = false;
    // The descriptor stays readable and the timer runs on: left on, either would report
    // again from the event loop of the message that this report shows.
    if (m_hlidac)
        m_hlidac->setEnabled(false);
    if (m_dotaz)
        m_dotaz->stop();
    emit skoncil();
}
