#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A disk that runs full: a memory file system of a few KiB mounted on a new folder, so
// that writes fail as on a full disk (ENOSPC, the engine's SQLITE_FULL). With `souboru` it
// holds that many files and folders, its own root among them, and no more: the next one
// cannot be made (ENOSPC), however much room is left. Mounting needs root (CAP_SYS_ADMIN);
// where it is refused, chyba() says why and the test skips.
class MalyDisk {
public:
    explicit MalyDisk(int kib, int souboru = 0)
    {
        if (!m_slozka.isValid()) {
            m_chyba = QStringLiteral("no temporary folder");
            return;
        }
        QByteArray volby = "size=" + QByteArray::number(kib) + "k,mode=0777";
        if (souboru > 0)
            volby += ",nr_inodes=" + QByteArray::number(souboru);
        if (::mount("kalvem-test", QFile::encodeName(m_slozka.path()).constData(), "tmpfs", 0, volby.constData()) != 0)
            m_chyba = QStringLiteral("cannot mount a small tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_pripojen = true;
    }
    ~MalyDisk()
    {
        if (m_pripojen)
            ::umount2(QFile::encodeName(m_slozka.path()).constData(), MNT_DETACH);
    }
    MalyDisk(const MalyDisk&) = delete;
    MalyDisk& operator=(const MalyDisk&) = delete;

    bool pripojen() const { return m_pripojen; }
    QString chyba() const { return m_chyba; }
    QString cesta(const QString& nazev) const { return QDir(m_slozka.path()).filePath(nazev); }

    // Takes up what space is left, so that the next write that needs a new block fails.
    bool zaplnit() const
    {
        const int fd = ::open(QFile::encodeName(cesta(QStringLiteral(".vypln"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray blok(4096, 'x');
        ssize_t n = 0;
        while ((n = ::write(fd, blok.constData(), size_t(blok.size()))) > 0) {
        }
        const bool plny = n < 0 && errno == ENOSPC;
        ::close(fd);
        return plny;
    }

private:
    QTemporaryDir m_slozka;
    bool m_pripojen = false;
    QString m_chyba;
};

// Skips the calling test where no small disk can be mounted.
#define MALY_DISK_NEBO_PRESKOC(disk)                                                                                   \
    do {                                                                                                               \
        if (!(disk).pripojen())                                                                                        \
            QSKIP(qPrintable((disk).chyba()));                                                                         \
    } while (false)
