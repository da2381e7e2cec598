#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A USB stick's file system, mounted from an image on a new folder as a desktop mounts one:
// exFAT through exfat-fuse for the user `uid`:`gid` with the umask 022, FAT through fusefat. Neither
// has hard links, files without a name, owners or modes: every file shows the mount's owner and
// mode, and the calls that would change them fail (EPERM, ENOSYS). Mounting needs root, /dev/fuse
// and the tools (scripts/setup installs them); where it cannot be had, chyba() says why and the
// test skips.
class Svazek {
public:
    enum class Druh { Fat, Exfat };

    explicit Svazek(Druh druh, uid_t uid = 0, gid_t gid = 0)
    {
        m_chyba = pripoj(druh, uid, gid);
        m_pripojen = m_chyba.isEmpty();
    }
    ~Svazek()
    {
        if (m_pripojen)
            ::umount2(QFile::encodeName(bod()).constData(), MNT_DETACH);
        if (!m_zarizeni.isEmpty())
            spust(najdi(QStringLiteral("losetup")), {QStringLiteral("-d"), m_zarizeni});
    }
    Svazek(const Svazek&) = delete;
    Svazek& operator=(const Svazek&) = delete;

    bool pripojen() const { return m_pripojen; }
    QString chyba() const { return m_chyba; }
    QString cesta(const QString& nazev) const { return QDir(bod()).filePath(nazev); }
    QString bod() const { return m_slozka.filePath(QStringLiteral("bod")); }

private:
    // Mounts the image; why it cannot, or "".
    QString pripoj(Druh druh, uid_t uid, gid_t gid)
    {
        if (!m_slozka.isValid() || !QDir().mkpath(bod()))
            return QStringLiteral("no temporary folder");
        if (::geteuid() != 0)
            return QStringLiteral("mounting takes root");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("no /dev/fuse");
        const QString mkfs = druh == Druh::Fat ? QStringLiteral("mkfs.vfat") : QStringLiteral("mkfs.exfat");
        const QString fuse = druh == Druh::Fat ? QStringLiteral("fusefat") : QStringLiteral("mount.exfat-fuse");
        for (const QString& program : {mkfs, fuse, QStringLiteral("losetup")}) {
            if (najdi(program).isEmpty())
                return QStringLiteral("%1 is not installed").arg(program);
        }
        const QString obraz = m_slozka.filePath(QStringLiteral("obraz"));
        QFile f(obraz);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(64 << 20))
            return QStringLiteral("cannot make the image");
        f.close();
        if (!spust(najdi(mkfs), {obraz}))
            return QStringLiteral("%1 failed").arg(mkfs);
        QStringList volby{QStringLiteral("-o"), QStringLiteral("rw+,allow_other"), obraz};
        if (druh == Druh::Exfat) {
            // exfat-fuse mounts a block device only: the image's loop device.
            QProcess losetup;
            losetup.start(najdi(QStringLiteral("losetup")), {QStringLiteral("-f"), QStringLiteral("--show"), obraz});
            if (!losetup.waitForFinished(30000) || losetup.exitCode() != 0)
                return QStringLiteral("no loop device for the image");
            m_zarizeni = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
            volby = {QStringLiteral("-o"), QStringLiteral("uid=%1,gid=%2,umask=022").arg(uid).arg(gid), m_zarizeni};
        }
        if (!spust(najdi(fuse), volby + QStringList{bod()}))
            return QStringLiteral("%1 cannot mount the image here").arg(fuse);
        return QString();
    }
    static QString najdi(const QString& program)
    {
        return QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                        QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    }
    static bool spust(const QString& program, const QStringList& argumenty)
    {
        QProcess p;
        p.start(program, argumenty);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_slozka;
    QString m_zarizeni;
    bool m_pripojen = false;
    QString m_chyba;
};

// Skips the calling test where the file system cannot be mounted.
#define SVAZEK_NEBO_PRESKOC(svazek)                                                                                    \
    do {                                                                                                               \
        if (!(svazek).pripojen())                                                                                      \
            QSKIP(qPrintable((svazek).chyba()));                                                                       \
    } while (false)
