#include "db/denik.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb::denik {

namespace {

// The start of every segment header that the engine replays. It is written only after
// the records before it are on the disk, and only then may the database file be written.
constexpr char MAGIE[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
constexpr int DELKA_MAGIE = 8;
// Magic, record count, checksum seed, pages of the file before the transaction, sector
// size, page size: the header's fields; the rest of its sector is padding.
constexpr int HLAVICKA = 28;
constexpr quint32 DO_KONCE = 0xFFFFFFFF;
// The byte whose page the engine never stores (its locks live there): a record of that
// page ends the replay.
constexpr qint64 ZAMYKACI_BAJT = 0x40000000;

quint32 cislo(const char* p)
{
    return qFromBigEndian<quint32>(p);
}

bool mocninaDvou(quint32 n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

// The bytes at a header's place begin as a header does: the magic, or as much of it as
// there is.
bool zacinaMagii(const QByteArray& b)
{
    const int n = std::min<int>(int(b.size()), DELKA_MAGIE);
    return n > 0 && std::memcmp(b.constData(), MAGIE, size_t(n)) == 0;
}

// The engine's checksum of a record: the segment's seed plus every 200th byte of the
// page, counted from its end.
quint32 soucet(quint32 seme, const char* stranka, quint32 velikost)
{
    quint32 s = seme;
    for (qint64 i = qint64(velikost) - 200; i > 0; i -= 200)
        s += quint32(static_cast<unsigned char>(stranka[i]));
    return s;
}

} // namespace

QString cestaDeniku(const QString& cestaDatabaze)
{
    return cestaDatabaze + QStringLiteral("-journal");
}

QString cestaZnacky(const QString& cestaDatabaze)
{
    return cestaDatabaze + QStringLiteral("-kontrola");
}

Stav precti(const QString& cestaDatabaze)
{
    QFile f(cestaDeniku(cestaDatabaze));
    if (!f.open(QIODevice::ReadOnly))
        return Stav::Zadny;
    const qint64 velikost = f.size();
    QByteArray h = f.read(HLAVICKA);
    if (h.isEmpty() || h.at(0) == 0)
        return Stav::Zadny;
    // Another first byte makes the journal hot for the engine; without the magic it reads
    // no header and replays nothing.
    if (!zacinaMagii(h))
        return Stav::Horky;
    if (h.size() < HLAVICKA)
        return Stav::Neuplny;
    const quint32 sektor = cislo(h.constData() + 20);
    const quint32 stranka = cislo(h.constData() + 24);
    // Sizes that the engine refuses itself: it then replays nothing either.
    if (sektor < 32 || sektor > 65536 || !mocninaDvou(sektor) || stranka < 512 || stranka > 65536 ||
        !mocninaDvou(stranka))
        return Stav::Horky;
    const qint64 zaznam = 4 + qint64(stranka) + 4;
    const quint32 stranaZamku = quint32(ZAMYKACI_BAJT / stranka) + 1;

    qint64 hlavicka = 0;
    QByteArray data;
    for (;;) {
        // `h` is the header at `hlavicka`, whole in its fields and with the magic. The
        // engine reads a header only when its whole sector is in the file.
        if (hlavicka + sektor > velikost)
            return Stav::Neuplny;
        const quint32 pocet = cislo(h.constData() + 8);
        const quint32 seme = cislo(h.constData() + 12);
        const qint64 zaznamy = hlavicka + sektor;
        if (pocet == DO_KONCE)
            return Stav::Horky;
        const qint64 konec = zaznamy + qint64(pocet) * zaznam;
        if (konec > velikost)
            return Stav::Neuplny;
        if (!f.seek(zaznamy))
            return Stav::Neuplny;
        for (quint32 i = 0; i < pocet; ++i) {
            data = f.read(zaznam);
            if (data.size() != zaznam)
                return Stav::Neuplny;
            // The engine ends the replay at such a record as if the journal ended there.
            const quint32 cisloStranky = cislo(data.constData());
            if (cisloStranky == 0 || cisloStranky == stranaZamku ||
                soucet(seme, data.constData() + 4, stranka) != cislo(data.constData() + 4 + stranka))
                return Stav::Neuplny;
        }
        hlavicka = (konec + sektor - 1) / sektor * sektor;
        if (hlavicka >= velikost || !f.seek(hlavicka))
            return Stav::Horky;
        h = f.read(HLAVICKA);
        // A header without its magic was never synced: nothing after it reached the file.
        if (!zacinaMagii(h))
            return Stav::Horky;
        if (h.size() < HLAVICKA)
            return Stav::Neuplny;
    }
}

bool jeOznacen(const QString& cestaDatabaze)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(cestaZnacky(cestaDatabaze)).constData(), &st) == 0;
}

bool oznac(const QString& cestaDatabaze)
{
    // Never through a link, and an existing mark is left as it is.
    const int fd = ::open(QFile::encodeName(cestaZnacky(cestaDatabaze)).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return jeOznacen(cestaDatabaze);
    ::close(fd);
    return true;
}

void odznac(const QString& cestaDatabaze)
{
    ::unlink(QFile::encodeName(cestaZnacky(cestaDatabaze)).constData());
}

} // namespace kdb::denik
