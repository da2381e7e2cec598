#pragma once

#include "support/malydisk.h"
#include "support/odpojitelny.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/mount.h>

// The folder of a command's target where the system refuses the command's writes in one way, named
// by the case: "plny" a disk that runs full as the file is written, "misto" a disk with no byte free
// (zaplnit() once the target is there), "inode" a disk whose every inode is taken by its root and
// `souboru` more files, "svazek..." a volume that odpoj() pulls out, anything else a folder of the
// test's own: "prava" one that omezZapis() lets nobody but root write, "cteni" one mounted on itself
// that omezZapis() mounts read-only. Where the disk, the volume or the mount cannot be had, chyba()
// says why and the test skips.
class SlozkaCile {
public:
    SlozkaCile(const QString& pripad, int souboru)
    {
        if (pripad == QLatin1String("plny") || pripad == QLatin1String("misto"))
            m_disk = std::make_unique<MalyDisk>(pripad == QLatin1String("plny") ? 64 : 1024);
        else if (pripad.startsWith(QLatin1String("inode")))
            m_disk = std::make_unique<MalyDisk>(1024, 1 + souboru);
        else if (pripad.startsWith(QLatin1String("svazek")))
            m_svazek = std::make_unique<OdpojitelnySvazek>();
        else
            m_slozka = testprostredi::novaSlozka();
        if (pripad == QLatin1String("cteni")) {
            const QByteArray bod = QFile::encodeName(m_slozka->path());
            if (::mount(bod.constData(), bod.constData(), nullptr, MS_BIND, nullptr) == 0)
                m_pripojena = true;
            else
                m_chybaPripojeni =
                    QStringLiteral("cannot mount a folder on itself: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
        m_pripad = pripad;
    }
    ~SlozkaCile()
    {
        if (m_pripojena)
            ::umount2(QFile::encodeName(m_slozka->path()).constData(), MNT_DETACH);
    }
    SlozkaCile(const SlozkaCile&) = delete;
    SlozkaCile& operator=(const SlozkaCile&) = delete;

    QString chyba() const
    {
        return m_disk ? m_disk->chyba() : m_svazek ? m_svazek->chyba() : m_chybaPripojeni;
    }
    QString cesta(const QString& nazev) const
    {
        return m_disk ? m_disk->cesta(nazev) : m_svazek ? m_svazek->cesta(nazev) : m_slozka->filePath(nazev);
    }
    // Where the folder's files are seen, also once its volume is gone.
    QString videt(const QString& nazev = QString()) const
    {
        return m_svazek ? m_svazek->zdroj(nazev) : cesta(nazev);
    }
    QStringList soubory() const
    {
        return QDir(videt()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    }
    QByteArray obsah(const QString& nazev) const
    {
        QFile f(videt(nazev));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    MalyDisk* disk() const { return m_disk.get(); }
    OdpojitelnySvazek* svazek() const { return m_svazek.get(); }
    // Once the target is there, the folder of the test's own becomes one that the command cannot
    // write: for "prava" one that nobody but root with its right to override permissions may write
    // (see BezPrekonaniPrav), for "cteni" a read-only volume. True for every other case, which needs
    // nothing.
    bool omezZapis() const
    {
        if (m_pripad == QLatin1String("prava"))
            return QFile::setPermissions(m_slozka->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (m_pripad == QLatin1String("cteni"))
            return ::mount(nullptr, QFile::encodeName(m_slozka->path()).constData(), nullptr,
                           MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        return true;
    }

private:
    std::unique_ptr<MalyDisk> m_disk;
    std::unique_ptr<OdpojitelnySvazek> m_svazek;
    std::unique_ptr<QTemporaryDir> m_slozka;
    QString m_pripad;
    bool m_pripojena = false;
    QString m_chybaPripojeni;
};

// Skips the calling test where the target's folder cannot be had as its case asks.
#define SLOZKA_CILE_NEBO_PRESKOC(slozka)                                                                               \
    do {                                                                                                               \
        if (!(slozka).chyba().isEmpty())                                                                               \
            QSKIP(qPrintable((slozka).chyba()));                                                                       \
    } while (false)

// The rows of a command's table over the ways the system refuses its target's writes, each onto a
// new name and onto an existing file, with the message the user is given (%1: the target's path).
inline void radkyNezapsani()
{
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<bool>("naSoubor"); // onto an existing file, else a new name
    QTest::addColumn<QString>("zprava");
    const QString plny = QStringLiteral("Na disku není dost místa pro soubor '%1'.");
    for (bool naSoubor : {false, true}) {
        const char* kam = naSoubor ? "onto the file" : "a new name";
        QTest::addRow("%s: disk running full", kam) << "plny" << naSoubor << plny;
        QTest::addRow("%s: no byte free", kam) << "misto" << naSoubor << plny;
        QTest::addRow("%s: no inode", kam) << "inode" << naSoubor << plny;
        QTest::addRow("%s: the target's volume gone", kam)
            << "svazek" << naSoubor << "Soubor '%1' nelze zapsat: svazek, na kterém soubor leží, už není připojen.";
        QTest::addRow("%s: a folder this user may not write", kam)
            << "prava" << naSoubor << "Soubor '%1' nelze zapsat: tento uživatel systému k souboru nemá oprávnění.";
        // A file there is one that this user may not write.
        QTest::addRow("%s: a read-only volume", kam)
            << "cteni" << naSoubor
            << (naSoubor ? "Soubor '%1' je chráněn proti zápisu." : "Soubor '%1' nelze zapsat: svazek je jen pro čtení.");
    }
}
