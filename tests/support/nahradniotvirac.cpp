/*
 * Stands in for xdg-open in a test. The constructor writes a shell script of that name into a
 * temporary folder and puts the folder first in PATH, so a launched xdg-open runs the script. Each
 * run appends to files in the folder, which volani(), vstupy(), procesy() and ignorovane() read
 * back, and exits with the given code. A held run first waits on a FIFO that uvolni() writes to.
 * The destructor releases a held run, waits until no object named otevirac is left, and then
 * restores PATH.
 */
#include "support/nahradniotvirac.h"

#include "support/trpelivost.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool otviraceBezi()
{
    // A launch in progress shows as any object named otevirac under the application instance.
    return !QCoreApplication::instance()->findChildren<QObject*>(QStringLiteral("otevirac")).isEmpty();
}

} // namespace

NahradniOtvirac::NahradniOtvirac(int kod, bool drzet, const QByteArray& interpret)
    : m_path(qgetenv("PATH"))
    , m_drzet(drzet)
{
    QVERIFY(m_slozka.isValid());
    const QByteArray slozka = QFile::encodeName(m_slozka.path());
    // A held call blocks on opening the pipe until uvolni() writes to it.
    if (drzet)
        QVERIFY(::mkfifo((slozka + "/uvolneni").constData(), 0600) == 0);
    QFile skript(m_slozka.filePath(QStringLiteral("xdg-open")));
    QVERIFY(skript.open(QIODevice::WriteOnly));
    // For each call the script writes the argument count and every argument, each ended by a NUL
    // so arguments with newlines survive. It then writes what its standard input is, its process
    // id and its hexadecimal mask of ignored signals.
    skript.write("#!" + interpret + "\n"
                 "slozka=$(dirname \"$0\")\n"
                 "printf '%s\\0' \"$#\" \"$@\" >> \"$slozka/volani\"\n"
                 "readlink /proc/$$/fd/0 >> \"$slozka/vstupy\"\n"
                 "echo $$ >> \"$slozka/procesy\"\n"
                 "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status >> \"$slozka/ignorovane\"\n");
    // The script reads one line, so one write to the FIFO releases one waiting run.
    if (drzet)
        skript.write("read radek < \"$slozka/uvolneni\"\n");
    skript.write("exit " + QByteArray::number(kod) + "\n");
    skript.close();
    QVERIFY(skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Prepended, so this script is found before any installed xdg-open.
    qputenv("PATH", slozka + ':' + m_path);
}

NahradniOtvirac::~NahradniOtvirac()
{
    uvolni();
    pockejNaOtvirace();
    qputenv("PATH", m_path);
}

QList<QStringList> NahradniOtvirac::volani() const
{
    QFile f(m_slozka.filePath(QStringLiteral("volani")));
    QList<QStringList> vysledek;
    if (!f.open(QIODevice::ReadOnly))
        return vysledek;
    QList<QByteArray> casti = f.readAll().split('\0');
    // For two calls "1\0a\0" and "0\0", the split gives 1, a, 0 and an empty piece after the last
    // NUL; with that piece dropped, the loop yields [a] and [].
    casti.removeLast(); // after the last terminator
    for (qsizetype i = 0; i < casti.size();) {
        const int pocet = casti[i++].toInt();
        QStringList argumenty;
        // The bound on i stops at the end of the data even when a count promises more arguments
        // than follow.
        for (int j = 0; j < pocet && i < casti.size(); ++j)
            argumenty << QFile::decodeName(casti[i++]);
        vysledek << argumenty;
    }
    return vysledek;
}

QStringList NahradniOtvirac::vstupy() const
{
    QFile f(m_slozka.filePath(QStringLiteral("vstupy")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<pid_t> NahradniOtvirac::procesy() const
{
    QFile f(m_slozka.filePath(QStringLiteral("procesy")));
    QList<pid_t> vysledek;
    if (!f.open(QIODevice::ReadOnly))
        return vysledek;
    for (const QByteArray& radek : f.readAll().split('\n')) {
        if (!radek.isEmpty())
            vysledek << pid_t(radek.toInt());
    }
    return vysledek;
}

QList<quint64> NahradniOtvirac::ignorovane() const
{
    QFile f(m_slozka.filePath(QStringLiteral("ignorovane")));
    QList<quint64> vysledek;
    if (!f.open(QIODevice::ReadOnly))
        return vysledek;
    for (const QByteArray& radek : f.readAll().split('\n')) {
        // SigIgn is a hexadecimal bitmask, hence base 16; bit n - 1 stands for signal n.
        if (!radek.isEmpty())
            vysledek << radek.toULongLong(nullptr, 16);
    }
    return vysledek;
}

bool NahradniOtvirac::uvolni()
{
    if (!m_drzet)
        return true;
    // Opening for writing waits for a held call's reader: wait only for one that comes.
    const QByteArray roura = QFile::encodeName(m_slozka.filePath(QStringLiteral("uvolneni")));
    // With no launch running there may never be a reader, so O_NONBLOCK makes open() fail at once
    // instead of hanging, and uvolni() returns false.
    const int fd = ::open(roura.constData(), O_WRONLY | O_CLOEXEC | (otviraceBezi() ? 0 : O_NONBLOCK));
    if (fd < 0)
        return false;
    // Cleared only when the newline went out, so a later call, such as the destructor's, tries
    // again after a failed one.
    m_drzet = ::write(fd, "\n", 1) != 1;
    ::close(fd);
    return !m_drzet;
}

void NahradniOtvirac::pockejNaOtvirace()
{
    CEKEJ_VERIFY(!otviraceBezi(), trpelivost::nikdy);
}
