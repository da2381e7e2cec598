#pragma once

#include "support/trpelivost.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder on a volume that can be pulled out while the program has files on it open: a FUSE
// folder (bindfs, run by the test) that shows a folder of its own. odpoj() ends the file system's
// process, as a stick pulled out ends its driver's: every call on a file there, open or not, then
// fails with ENOTCONN, while the files stay whole in the folder it showed (zdroj()). Mounting
// needs root, /dev/fuse and bindfs (scripts/setup installs it); where it cannot be had, chyba()
// says why and the test skips. `volby` go to bindfs as they are. The file system's process ends
// with the test's process, also when that one crashes, and with it the volume.
class OdpojitelnySvazek {
public:
    explicit OdpojitelnySvazek(const QStringList& volby = {}) : m_volby(volby) { m_chyba = pripoj(); }
    ~OdpojitelnySvazek()
    {
        if (m_fuse.state() != QProcess::NotRunning) {
            pokracuj();
            m_fuse.kill();
            m_fuse.waitForFinished(10000);
        }
        ::umount2(QFile::encodeName(bod()).constData(), MNT_DETACH);
    }
    OdpojitelnySvazek(const OdpojitelnySvazek&) = delete;
    OdpojitelnySvazek& operator=(const OdpojitelnySvazek&) = delete;

    bool pripojen() const { return m_chyba.isEmpty(); }
    QString chyba() const { return m_chyba; }
    // A file on the volume, and the same file in the folder the volume shows.
    QString cesta(const QString& nazev) const { return QDir(bod()).filePath(nazev); }
    QString zdroj(const QString& nazev) const { return QDir(zdrojovaSlozka()).filePath(nazev); }

    // The volume is gone: true once a look at its folder fails as at a pulled stick's.
    bool odpoj()
    {
        m_fuse.kill();
        m_fuse.waitForFinished(TRPELIVOST_MS);
        // Opened, not looked at: a look may be answered from what the system remembers of it.
        const int fd = ::open(QFile::encodeName(bod()).constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
        return errno == ENOTCONN;
    }

    // The file system's process stops (SIGSTOP), as a network volume's server that no longer
    // answers: every look at a file there waits until it goes on. True once it has stopped.
    bool zastav()
    {
        if (m_fuse.state() == QProcess::NotRunning || ::kill(pid(), SIGSTOP) != 0)
            return false;
        for (QDeadlineTimer konec(TRPELIVOST_MS); !konec.hasExpired(); QThread::msleep(5)) {
            if (stavProcesu() == 'T')
                return true;
        }
        return false;
    }
    // ... and goes on. Safe from any thread.
    void pokracuj() const
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }
    pid_t pid() const { return m_pid; }
    QString koren() const { return bod(); }

    // The volume is back (a stick put in again): the folder shows the same files once more. False
    // where it could not be mounted (chyba() says why).
    bool pripojZnovu()
    {
        ::umount2(QFile::encodeName(bod()).constData(), MNT_DETACH);
        m_chyba = pripoj();
        return pripojen();
    }

private:
    QString bod() const { return m_slozka.filePath(QStringLiteral("bod")); }
    // The state letter of the file system's process ('T' when stopped).
    char stavProcesu() const
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return 0;
        const QByteArray stat = f.readAll();
        const qsizetype konecJmena = stat.lastIndexOf(')');
        return konecJmena >= 0 && konecJmena + 2 < stat.size() ? stat.at(konecJmena + 2) : 0;
    }
    QString zdrojovaSlozka() const { return m_slozka.filePath(QStringLiteral("zdroj")); }
    static dev_t zarizeni(const QString& cesta)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(cesta).constData(), &st) == 0 ? st.st_dev : dev_t(0);
    }

    // Mounts the volume; why it cannot, or "".
    QString pripoj()
    {
        if (!m_slozka.isValid() || !QDir().mkpath(bod()) || !QDir().mkpath(zdrojovaSlozka()))
            return QStringLiteral("no temporary folder");
        if (::geteuid() != 0)
            return QStringLiteral("mounting takes root");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("no /dev/fuse");
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty())
            return QStringLiteral("bindfs is not installed");
        const dev_t pred = zarizeni(bod());
        // A busy machine only slows the mount: a volume that bindfs mounts late would skip
        // the test, so it is given as long as any other wait of the tests.
        m_fuse.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_fuse.start(bindfs, QStringList{QStringLiteral("-f")} + m_volby + QStringList{zdrojovaSlozka(), bod()});
        if (!m_fuse.waitForStarted(TRPELIVOST_MS))
            return QStringLiteral("bindfs does not start");
        m_pid = pid_t(m_fuse.processId());
        for (QDeadlineTimer konec(TRPELIVOST_MS); !konec.hasExpired(); QThread::msleep(20)) {
            if (m_fuse.state() == QProcess::NotRunning)
                return QStringLiteral("bindfs cannot mount a folder here");
            if (zarizeni(bod()) != pred)
                return QString();
        }
        return QStringLiteral("bindfs did not mount the folder in time");
    }

    QStringList m_volby;
    QTemporaryDir m_slozka;
    QProcess m_fuse;
    pid_t m_pid = 0;
    QString m_chyba;
};

// Skips the calling test where the volume cannot be mounted.
#define ODPOJITELNY_NEBO_PRESKOC(svazek)                                                                               \
    do {                                                                                                               \
        if (!(svazek).pripojen())                                                                                      \
            QSKIP(qPrintable((svazek).chyba()));                                                                       \
    } while (false)
