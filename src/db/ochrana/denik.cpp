#include "db/ochrana/denik.h"

#include "db/ochrana/docasny.h"
#include "db/jmeno.h"
#include "db/ochrana/pridruzene.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// The journal read through the descriptor it was opened with, each read at its own place: a
// read that fails, unlike one that ends early, is remembered.
class Cteni {
public:
    explicit Cteni(int fd) : m_fd(fd) {}
    qint64 size() const
    {
        struct stat st {};
        return ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
    }
    QByteArray read(qint64 od, qint64 delka)
    {
        QByteArray b(delka, Qt::Uninitialized);
        qint64 precteno = 0;
        while (precteno < delka) {
            const ssize_t n = ::pread(m_fd, b.data() + precteno, size_t(delka - precteno), off_t(od + precteno));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                m_chyba = true;
            if (n <= 0)
                break;
            precteno += n;
        }
        b.truncate(precteno);
        return b;
    }
    bool chyba() const { return m_chyba; }

private:
    int m_fd;
    bool m_chyba = false;
};

// Whether the journal ends where the engine reads a super-journal's name: the magic in its
// last 8 bytes, after the name's length and checksum.
bool konciSuperDenikem(Cteni& f, qint64 velikost)
{
    constexpr qint64 DELKA_A_SOUCET = 8;
    if (velikost < DELKA_A_SOUCET + DELKA_MAGIE)
        return false;
    return f.read(velikost - DELKA_MAGIE, DELKA_MAGIE) == QByteArray::fromRawData(MAGIE, DELKA_MAGIE);
}

} // namespace

QString cestaDeniku(const QString& cestaDatabaze)
{
    return cestaDatabaze + QLatin1String(PRIPONA_DENIKU);
}

QString cestaZnacky(const QString& cestaDatabaze)
{
    return cestaDatabaze + QLatin1String(PRIPONA_ZNACKY);
}

namespace {

// What follows a segment's records, as the journal's writer leaves it (zaZaznamy()).
enum class ZaZaznamy {
    Konec,    // the journal ends there, whole as far as its segments go (posud() then looks for a
              // super-journal's name at its end)
    Hlavicka, // the next segment's header follows, with its magic
    Rez,      // the journal was cut: the segments that followed, whose pages the file may hold
              // already, are gone
};

// The ends that the writer leaves after a segment's records, which end at `konec`; `hlavicka` gets
// the place of the next header, at the next sector boundary (`konec` itself where the records end
// on one). The writer fills in a segment's count and magic only once its records are on the disk,
// and then begins the next header there, writing the header's whole sector (in pieces of a page
// where a page is the smaller), or, last in a transaction of several files, a super-journal's name
// (at `konec`, or at the boundary where it syncs fully) ending in the magic. So the journal ends:
//   - where the records end (its writer had not gone on);
//   - in the magic, short of the next header's first write: a super-journal's name; but the magic
//     of the next header itself, 8 bytes into it, is that header cut (its writer wrote the sector
//     or a page of it), unless the field before the name's checksum gives the length of a name
//     that reaches back to the records' end;
//   - no earlier than the next header's first write: the engine reads a header there only where it
//     begins with the magic, and whatever else stands there (the header not yet synced) ends the
//     journal.
// Anywhere else it was cut (a stick pulled before its cache reached the flash). A leftover in the
// journal's place is emptied before the engine writes a journal into it (vyprazdniZbytek()), so
// that none of its bytes follows.
ZaZaznamy zaZaznamy(Cteni& f, qint64 velikost, qint64 konec, quint32 sektor, quint32 stranka, qint64& hlavicka)
{
    if (velikost == konec)
        return ZaZaznamy::Konec;
    hlavicka = (konec + sektor - 1) / sektor * sektor;
    if (velikost >= hlavicka + std::min(stranka, sektor))
        return zacinaMagii(f.read(hlavicka, DELKA_MAGIE)) ? ZaZaznamy::Hlavicka : ZaZaznamy::Konec;
    if (!konciSuperDenikem(f, velikost))
        return ZaZaznamy::Rez;
    if (velikost != hlavicka + DELKA_MAGIE)
        return ZaZaznamy::Konec;
    const QByteArray delka = f.read(velikost - 16, 4);
    const qint64 jmenoOdKonce = velikost - konec - 20;
    return delka.size() == 4 && jmenoOdKonce >= 1 && cislo(delka.constData()) == jmenoOdKonce ? ZaZaznamy::Konec
                                                                                             : ZaZaznamy::Rez;
}

// The segments of the journal open in `f` of `velikost` bytes, judged as the engine replays
// them: Horky where the journal ends where a writer leaves one (zaZaznamy()).
Stav posudSegmenty(Cteni& f, qint64 velikost)
{
    QByteArray h = f.read(0, HLAVICKA);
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
    for (;;) {
        // `h` is the header at `hlavicka`, with the magic. The engine reads a header only when its
        // whole sector is in the file.
        if (h.size() < HLAVICKA || hlavicka + sektor > velikost)
            return Stav::Neuplny;
        const quint32 pocet = cislo(h.constData() + 8);
        const quint32 seme = cislo(h.constData() + 12);
        const quint32 strankyPred = cislo(h.constData() + 16);
        const qint64 zaznamy = hlavicka + sektor;
        // The records that follow this header, each as the engine judges it.
        enum class Zaznam { Platny, Konec, Cizi };
        const auto posudZaznam = [&](const QByteArray& z) {
            const quint32 cisloStranky = cislo(z.constData());
            // The engine ends the replay at such a record as if the journal ended there.
            if (cisloStranky == 0 || cisloStranky == stranaZamku ||
                soucet(seme, z.constData() + 4, stranka) != cislo(z.constData() + 4 + stranka))
                return Zaznam::Konec;
            return cisloStranky > strankyPred ? Zaznam::Cizi : Zaznam::Platny;
        };
        if (pocet == DO_KONCE) {
            // As many whole records as follow, up to the first the engine stops at.
            for (qint64 od = zaznamy;; od += zaznam) {
                const QByteArray data = f.read(od, zaznam);
                if (data.size() != zaznam)
                    return Stav::Horky;
                switch (posudZaznam(data)) {
                case Zaznam::Platny:
                    break;
                case Zaznam::Konec:
                    return Stav::Horky;
                case Zaznam::Cizi:
                    return Stav::Neuplny;
                }
            }
        }
        const qint64 konec = zaznamy + qint64(pocet) * zaznam;
        if (konec > velikost)
            return Stav::Neuplny;
        for (quint32 i = 0; i < pocet; ++i) {
            const QByteArray data = f.read(zaznamy + qint64(i) * zaznam, zaznam);
            if (data.size() != zaznam || posudZaznam(data) != Zaznam::Platny)
                return Stav::Neuplny;
        }
        switch (zaZaznamy(f, velikost, konec, sektor, stranka, hlavicka)) {
        case ZaZaznamy::Konec:
            return Stav::Horky;
        case ZaZaznamy::Rez:
            return Stav::Neuplny;
        case ZaZaznamy::Hlavicka:
            h = f.read(hlavicka, HLAVICKA);
            break;
        }
    }
}

// The journal open in `f`, judged as precti() says.
Stav posud(Cteni& f)
{
    const qint64 velikost = f.size();
    const Stav stav = posudSegmenty(f, velikost);
    // The engine looks for a super-journal's name at the end of every journal it replays,
    // before its first header.
    return stav == Stav::Horky && konciSuperDenikem(f, velikost) ? Stav::SuperDenik : stav;
}

} // namespace

Stav precti(const QString& cestaDatabaze)
{
    return precti(jmeno::naBajty(cestaDatabaze));
}

Stav posud(int fd)
{
    Cteni f(fd);
    const Stav stav = posud(f);
    // What could not be read cannot be replayed whole.
    return f.chyba() ? Stav::Neuplny : stav;
}

namespace {

// The journal beside the file, for reading; a link in its place is not followed.
int otevriKeCteni(const QByteArray& cestaDatabaze)
{
    return ::open((cestaDatabaze + PRIPONA_DENIKU).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

} // namespace

Stav precti(const QByteArray& cestaDatabaze)
{
    const int fd = otevriKeCteni(cestaDatabaze);
    if (fd < 0) {
        if (errno == ENOENT)
            return Stav::Zadny;
        return errno == EACCES || errno == EPERM ? Stav::Necitelny : Stav::Neuplny;
    }
    const Stav stav = posud(fd);
    ::close(fd);
    return stav;
}

std::optional<Zahlavi> zahlavi(const QString& cestaDatabaze)
{
    const int fd = otevriKeCteni(jmeno::naBajty(cestaDatabaze));
    if (fd < 0)
        return std::nullopt;
    Cteni f(fd);
    const QByteArray h = f.read(0, HLAVICKA);
    ::close(fd);
    if (h.size() != HLAVICKA)
        return std::nullopt;
    return Zahlavi{cislo(h.constData() + 24), std::memcmp(h.constData(), MAGIE, DELKA_MAGIE) == 0};
}

namespace {

// A file's identity in a mark: "<device> <inode> <size> <seconds> <nanoseconds>" of its last
// modification; "" when it is missing.
QByteArray identita(const QString& cesta)
{
    struct stat st {};
    if (::stat(jmeno::naBajty(cesta).constData(), &st) != 0)
        return QByteArray();
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' ' +
           QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + ' ' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec));
}
constexpr int POLI_IDENTITY = 5;

// A refusal's mark: "<kind> <identity of the file>", and for a cut journal " <identity of the
// journal>". A mark without them (also one left empty, or one of an earlier version of the
// program that recorded the file alone) asks for a check, or refuses the file alone.
const char* slovo(Znacka druh)
{
    return druh == Znacka::NeprehratelnyDenik ? "denik" : "poskozeny";
}

// The database file's access mode and group, given to its mark and its journal so that every
// user who shares the file can read them; nullopt when the file is gone.
struct PravaSouboru {
    mode_t mod = 0600;
    gid_t skupina = gid_t(-1); // as it is
    uid_t vlastnik = uid_t(-1); // as it is
};

std::optional<PravaSouboru> pravaSouboru(const QByteArray& cestaDatabaze)
{
    struct stat st {};
    if (::stat(cestaDatabaze.constData(), &st) != 0)
        return std::nullopt;
    return PravaSouboru{mode_t(st.st_mode & 0666), st.st_gid};
}

// A mark whose file is gone is the owner's alone.
PravaSouboru pravaZnacky(const QString& cestaDatabaze)
{
    return pravaSouboru(jmeno::naBajty(cestaDatabaze)).value_or(PravaSouboru{});
}

// An error of a call that gives a file a group or a mode where it cannot have that one: a writer
// outside the group, or a file system without owners and modes (FAT, exFAT: the mount gives every
// file the same ones, and refuses or lacks the calls).
bool bezPrav(int chyba)
{
    return chyba == EPERM || chyba == ENOSYS || chyba == EOPNOTSUPP;
}

// Gives the new file open at `fd` the rights `p`, whatever the umask and the folder's own
// group. The group first: changing it may take mode bits away.
bool nastavPrava(int fd, const PravaSouboru& p)
{
    // A writer outside the file's group cannot give it that group: it is then of the writer's
    // group, and readable wherever the file's mode lets others read.
    const Volani& v = volani();
    const bool skupina = v.fchown(fd, p.vlastnik, p.skupina) == 0 || bezPrav(errno);
    return skupina && (v.fchmod(fd, p.mod) == 0 || bezPrav(errno));
}

// What a thing of the kind `mod` is in the mark's place: Zadna for a file.
Cizost cizost(mode_t mod)
{
    if (S_ISREG(mod))
        return Cizost::Zadna;
    if (S_ISDIR(mod))
        return Cizost::Slozka;
    if (S_ISLNK(mod))
        return Cizost::Odkaz;
    if (S_ISFIFO(mod))
        return Cizost::Roura;
    if (S_ISSOCK(mod))
        return Cizost::Soket;
    return Cizost::Zarizeni;
}

// An error of a name that nothing stands at: missing, too long for the folder, or under
// something that is no folder.
bool nicTamNeni(int chyba)
{
    return chyba == ENOENT || chyba == ENAMETOOLONG || chyba == ENOTDIR;
}

// A rename, a link or a removal in the folder `slozka` reaches the disk only with the folder.
// Allocates nothing.
void synchronizujSlozku(const QByteArray& slozka)
{
    const int fd = ::open(slozka.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    volani().fsync(fd);
    ::close(fd);
}

// A new mark holding `obsah`, with the database file's access mode and group, written and synced
// under a temporary name beside the mark's place; "" where it could not be.
QByteArray zapisNovouZnacku(const QString& cestaDatabaze, const QByteArray& obsah)
{
    QByteArray docasny = jmeno::naBajty(vzorDocasneho(cestaZnacky(cestaDatabaze)));
    const int fd = ::mkostemp(docasny.data(), O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const bool zapsano = nastavPrava(fd, pravaZnacky(cestaDatabaze)) &&
                         ::write(fd, obsah.constData(), size_t(obsah.size())) == obsah.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (zapsano)
        return docasny;
    ::unlink(docasny.constData());
    return QByteArray();
}

// Renames the new mark at `docasny` onto the mark's name, replacing a mark there; removes it where
// it cannot. What stands there is looked at last, just before the rename: a folder put there since
// makes the rename fail.
bool umistiNovouZnacku(const QString& cestaDatabaze, const QByteArray& docasny)
{
    const QByteArray cil = jmeno::naBajty(cestaZnacky(cestaDatabaze));
    if (prekazkaZnacky(cestaDatabaze) == Cizost::Zadna && ::rename(docasny.constData(), cil.constData()) == 0) {
        synchronizujSlozku(jmeno::slozka(cil));
        return true;
    }
    ::unlink(docasny.constData());
    return false;
}

// Puts a mark holding `obsah` in place of any, through a new file renamed onto the mark's
// name: an existing mark, whoever may write it, is replaced whole or not at all; anything
// else in its place stays.
bool nahradZnacku(const QString& cestaDatabaze, const QByteArray& obsah)
{
    const QByteArray docasny = zapisNovouZnacku(cestaDatabaze, obsah);
    return !docasny.isEmpty() && umistiNovouZnacku(cestaDatabaze, docasny);
}

// What stands in the mark's place: something that is no mark this user can read (`cizost`), or
// a mark, with its words; nullopt where nothing does. Told by opening it, so that a mark removed
// at any moment is either read whole or not there.
struct Precteno {
    Cizost cizost = Cizost::Zadna;
    QList<QByteArray> pole;
};

std::optional<Precteno> prectiZnacku(const QString& cestaDatabaze)
{
    const QByteArray cesta = jmeno::naBajty(cestaZnacky(cestaDatabaze));
    const int fd = ::open(cesta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (nicTamNeni(errno))
            return std::nullopt;
        // Something stands there that cannot be opened (a link, a socket, a file this user
        // may not read): only its name is looked up.
        struct stat st {};
        if (::lstat(cesta.constData(), &st) != 0) {
            if (nicTamNeni(errno))
                return std::nullopt;
            return Precteno{Cizost::NecitelnySoubor, {}};
        }
        const Cizost c = cizost(st.st_mode);
        return Precteno{c == Cizost::Zadna ? Cizost::NecitelnySoubor : c, {}};
    }
    struct stat st {};
    Cizost c = ::fstat(fd, &st) == 0 ? cizost(st.st_mode) : Cizost::NecitelnySoubor;
    char buf[512];
    const ssize_t n = c == Cizost::Zadna ? ::read(fd, buf, sizeof buf) : -1;
    ::close(fd);
    if (c == Cizost::Zadna && n < 0)
        c = Cizost::NecitelnySoubor;
    if (c != Cizost::Zadna)
        return Precteno{c, {}};
    return Precteno{Cizost::Zadna, QByteArray(buf, int(n)).simplified().split(' ')};
}

QByteArray spoj(const QList<QByteArray>& pole, qsizetype od)
{
    return pole.mid(od, POLI_IDENTITY).join(' ');
}

} // namespace

StavZnacky znacka(const QString& cestaDatabaze)
{
    const std::optional<Precteno> precteno = prectiZnacku(cestaDatabaze);
    if (!precteno)
        return {};
    if (precteno->cizost != Cizost::Zadna)
        return {Znacka::Necitelna, false, false, precteno->cizost};
    StavZnacky z{Znacka::Kontrola, false, false, Cizost::Zadna};
    const QList<QByteArray>& pole = precteno->pole;
    for (Znacka d : {Znacka::Poskozeny, Znacka::NeprehratelnyDenik}) {
        if (!pole.isEmpty() && pole.first() == slovo(d)) {
            z.druh = d;
            z.tentyzSoubor = pole.size() >= 1 + POLI_IDENTITY && spoj(pole, 1) == identita(cestaDatabaze);
            z.tentyzDenik = d == Znacka::NeprehratelnyDenik && pole.size() >= 1 + 2 * POLI_IDENTITY &&
                            spoj(pole, 1 + POLI_IDENTITY) == identitaDeniku(cestaDatabaze);
        }
    }
    return z;
}

bool jeOznacen(const QString& cestaDatabaze)
{
    struct stat st {};
    return ::lstat(jmeno::naBajty(cestaZnacky(cestaDatabaze)).constData(), &st) == 0 || !nicTamNeni(errno);
}

Cizost prekazkaZnacky(const QString& cestaDatabaze)
{
    struct stat st {};
    // What cannot be looked at cannot be replaced or removed either.
    if (::lstat(jmeno::naBajty(cestaZnacky(cestaDatabaze)).constData(), &st) != 0)
        return Cizost::Zadna;
    return cizost(st.st_mode);
}

bool oznac(const QString& cestaDatabaze)
{
    // An existing mark is left as it is.
    const PravaSouboru prava = pravaZnacky(cestaDatabaze);
    const int fd = ::open(jmeno::naBajty(cestaZnacky(cestaDatabaze)).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, prava.mod);
    if (fd < 0)
        return jeOznacen(cestaDatabaze);
    nastavPrava(fd, prava); // the file's group, not the folder's, and the mode the umask cut
    ::close(fd);
    return true;
}

namespace {

// The words of a refusal's mark of the kind `druh` with the identity of the file (and of its
// journal) now; nullopt where the mark there records that very refusal of the journal already.
std::optional<QByteArray> slovaOdmitnuti(const QString& cestaDatabaze, Znacka druh)
{
    QByteArray obsah = QByteArray(slovo(druh)) + ' ' + identita(cestaDatabaze);
    if (druh == Znacka::NeprehratelnyDenik) {
        // The journal was met beside a file put in place of the one refused for it: the
        // refusal stays with that one.
        const StavZnacky z = znacka(cestaDatabaze);
        if (z.druh == Znacka::NeprehratelnyDenik && z.tentyzDenik)
            return std::nullopt;
        obsah += ' ' + identitaDeniku(cestaDatabaze);
    }
    return obsah + '\n';
}

} // namespace

bool oznacOdmitnuty(const QString& cestaDatabaze, Znacka druh)
{
    const std::optional<QByteArray> obsah = slovaOdmitnuti(cestaDatabaze, druh);
    return !obsah || nahradZnacku(cestaDatabaze, *obsah);
}

void odznac(const QString& cestaDatabaze)
{
    if (prekazkaZnacky(cestaDatabaze) == Cizost::Zadna)
        ::unlink(jmeno::naBajty(cestaZnacky(cestaDatabaze)).constData());
}

QByteArray identitaDeniku(const QString& cestaDatabaze)
{
    return identita(cestaDeniku(cestaDatabaze));
}

namespace {

// Whether the regular file in the journal's place `cestaDeniku` (open at `fd`, or -1: looked up by
// name, not followed), of which a look told more names (or none) than one, has a name besides the
// journal's. Its names are counted anew by the file system, which may tell an older count for a
// while (a FUSE folder does); a temporary name of the journal in its folder (zalozDenik() killed
// between giving the journal its name and removing that one) is no other name, and is removed
// where the folder lets this user. Nothing here throws: the folder is read by the system's calls
// alone.
bool maDalsiJmeno(const char* cestaDeniku, int fd)
{
    struct statx sx {};
    constexpr unsigned co = STATX_TYPE | STATX_NLINK | STATX_INO;
    const int r = fd >= 0 ? ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, co, &sx)
                          : ::statx(AT_FDCWD, cestaDeniku, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, co, &sx);
    if (r != 0)
        return true;
    if (sx.stx_nlink == 1)
        return false;
    // Only a journal is ever made under a temporary name of the program's: beside the database
    // under any other name (its WAL file's, its shared memory's), every other name is another's.
    constexpr size_t PRIPONA = sizeof PRIPONA_DENIKU - 1;
    const size_t delka = std::strlen(cestaDeniku);
    if (delka < PRIPONA || std::memcmp(cestaDeniku + delka - PRIPONA, PRIPONA_DENIKU, PRIPONA) != 0)
        return true;
    // The temporary names of the journal in its folder that are this very file.
    const char* lomitko = std::strrchr(cestaDeniku, '/');
    char slozka[PATH_MAX];
    if (!lomitko)
        std::strcpy(slozka, ".");
    else if (size_t(lomitko - cestaDeniku) < sizeof slozka)
        std::snprintf(slozka, sizeof slozka, "%.*s", lomitko == cestaDeniku ? 1 : int(lomitko - cestaDeniku), cestaDeniku);
    else
        return true;
    const char* jmenoDeniku = lomitko ? lomitko + 1 : cestaDeniku;
    DIR* d = ::opendir(slozka);
    if (!d)
        return true;
    nlink_t docasnych = 0;
    while (const dirent* e = ::readdir(d)) {
        struct stat st {};
        if (!jeDocasnyPro(e->d_name, jmenoDeniku) ||
            ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_ino != sx.stx_ino || st.st_dev != ::makedev(sx.stx_dev_major, sx.stx_dev_minor))
            continue;
        ++docasnych;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
    return sx.stx_nlink != 1 + docasnych;
}

// What stands in the journal's place `cesta` (open at `fd`, or -1), as lstat()/fstat() describe it
// in `st`: Zadna for a journal.
Cizost cizostDeniku(const struct stat& st, const char* cesta, int fd)
{
    if (S_ISREG(st.st_mode) && st.st_nlink != 1 && maDalsiJmeno(cesta, fd))
        return Cizost::DalsiJmeno;
    return cizost(st.st_mode);
}

// Whether a file of the kind `c` (cizostDeniku()) may be opened as the journal for `zapis`: a
// journal with another name only for reading.
bool lzeOtevrit(Cizost c, bool zapis)
{
    return c == Cizost::Zadna || (c == Cizost::DalsiJmeno && !zapis);
}

// A folder's file system that makes no file without a name.
bool bezNepojmenovanych(int chyba)
{
    return chyba == EOPNOTSUPP || chyba == EISDIR || chyba == EINVAL;
}

// A file system (or a system) that takes no flag of a rename (RENAME_NOREPLACE, RENAME_EXCHANGE):
// it cannot rename without replacing, nor exchange two names in one rename.
bool bezPriznakuPrejmenovani(int chyba)
{
    return chyba == EINVAL || chyba == ENOSYS || chyba == EOPNOTSUPP;
}

// A file system without hard links.
bool bezOdkazu(int chyba)
{
    return chyba == EPERM || chyba == EOPNOTSUPP || chyba == ENOSYS;
}

// Removes the temporary name `docasny` of a journal being made, and closes its descriptor `fd`
// (-1: closed already). Keeps errno, and returns -1.
int zahod(const QByteArray& docasny, int fd)
{
    const int chyba = errno;
    ::unlink(docasny.constData());
    if (fd >= 0)
        ::close(fd);
    errno = chyba;
    return -1;
}

// The journal `denik` made under a temporary name beside it (the folder's file system makes no
// file without a name), given the rights `prava` and then its name; -1 with errno where nothing was
// made.
int zalozPodDocasnym(const QByteArray& cestaDatabaze, const QByteArray& denik, const PravaSouboru& prava)
{
    const Volani& v = volani();
    QByteArray docasny = jmeno::naBajty(vzorDocasneho(jmeno::zBajtu(denik)));
    const int fd = ::mkostemp(docasny.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Locked while it has this name, so that an opening's cleaning of what kills left
    // (kdb::uklidOpusteneDocasneDatabaze()) leaves a maker that is held up alone; nothing locks
    // a journal, and the lock goes with this descriptor.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (!nastavPrava(fd, prava))
        return zahod(docasny, fd);
    // Renamed where nothing stands: it never has two names.
    if (v.renameat2(AT_FDCWD, docasny.constData(), AT_FDCWD, denik.constData(), RENAME_NOREPLACE) == 0)
        return fd;
    if (!bezPriznakuPrejmenovani(errno))
        return zahod(docasny, fd);
    // Linked, and the temporary name removed only once the file is closed: an open file that loses
    // a name keeps it under a hidden one, a second name, in a FUSE folder and on NFS.
    ::close(fd);
    if (v.linkat(AT_FDCWD, docasny.constData(), AT_FDCWD, denik.constData(), 0) == 0) {
        ::unlink(docasny.constData());
        const OtevrenyDenik d = otevriDenik(cestaDatabaze, true);
        errno = d.cizost != Cizost::Zadna ? EEXIST : d.chyba;
        return d.fd;
    }
    const bool bezOdkazuZde = bezOdkazu(errno);
    zahod(docasny, -1);
    if (!bezOdkazuZde)
        return -1;
    // No hard links: a file system without owners and modes (FAT, exFAT), on which no member can
    // leave a journal that another cannot use, or remove.
    const int primo = v.open(denik.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, prava.mod);
    if (primo < 0 || nastavPrava(primo, prava))
        return primo;
    const int chyba = errno;
    ::close(primo);
    ::unlink(denik.constData());
    errno = chyba;
    return -1;
}

} // namespace

OtevrenyDenik otevriDenik(const QByteArray& cestaDatabaze, bool zapis)
{
    const QByteArray denik = cestaDatabaze + PRIPONA_DENIKU;
    // Looked at before it is opened, so that no device or pipe is ever opened; and again on the
    // descriptor, which is what the engine gets, for whatever was put there meanwhile.
    struct stat st {};
    if (::lstat(denik.constData(), &st) != 0)
        return {-1, errno, Cizost::Zadna};
    if (const Cizost c = cizostDeniku(st, denik.constData(), -1); !lzeOtevrit(c, zapis))
        return {-1, 0, c};
    const int fd = volani().open(denik.constData(), (zapis ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        const int chyba = errno;
        return chyba == ELOOP ? OtevrenyDenik{-1, 0, Cizost::Odkaz} : OtevrenyDenik{-1, chyba, Cizost::Zadna};
    }
    const Cizost c = ::fstat(fd, &st) == 0 ? cizostDeniku(st, denik.constData(), fd) : Cizost::NecitelnySoubor;
    if (!lzeOtevrit(c, zapis)) {
        ::close(fd);
        return {-1, 0, c};
    }
    return {fd, 0, Cizost::Zadna};
}

int zalozDenik(const QByteArray& cestaDatabaze)
{
    std::optional<PravaSouboru> prava = pravaSouboru(cestaDatabaze);
    if (!prava) {
        errno = ENOENT;
        return -1;
    }
    // Made by root, it is the file owner's, as the engine's own journals are.
    struct stat st {};
    if (::geteuid() == 0 && ::stat(cestaDatabaze.constData(), &st) == 0)
        prava->vlastnik = st.st_uid;
    const QByteArray denik = cestaDatabaze + PRIPONA_DENIKU;
    const QByteArray slozka = jmeno::slozka(denik);
    // Under its name only with its group and mode: a copy killed before it gives them leaves
    // nothing there that would keep another member out.
    const Volani& v = volani();
    int fd = v.open(slozka.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, prava->mod);
    if (fd >= 0) {
        char proc[32];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
        if (!nastavPrava(fd, *prava) || v.linkat(AT_FDCWD, proc, AT_FDCWD, denik.constData(), AT_SYMLINK_FOLLOW) != 0) {
            const int chyba = errno;
            ::close(fd);
            errno = chyba;
            return -1;
        }
    } else if (bezNepojmenovanych(errno)) {
        fd = zalozPodDocasnym(cestaDatabaze, denik, *prava);
    }
    if (fd < 0)
        return -1;
    // The name reaches the disk before the engine's first write to the journal does.
    synchronizujSlozku(slozka);
    return fd;
}

bool vyprazdniDenik(const QByteArray& cestaDatabaze)
{
    const OtevrenyDenik d = otevriDenik(cestaDatabaze, true);
    if (d.fd < 0)
        return false;
    const bool vyprazdnen = ::ftruncate(d.fd, 0) == 0 && volani().fsync(d.fd) == 0;
    ::close(d.fd);
    return vyprazdnen;
}

bool vyprazdniZbytek(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    return st.st_size == 0 || (::ftruncate(fd, 0) == 0 && volani().fsync(fd) == 0);
}

namespace {

// Whether the file in the journal's place, described by `st`, is a regular file that holds
// nothing the engine would replay and that this user cannot use for a new journal.
bool nepouzitelnyBezZmen(const QByteArray& cestaDatabaze, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return false;
    if (st.st_nlink == 1) {
        // One this user can write becomes the new journal (emptied first).
        const int fd = ::open((cestaDatabaze + PRIPONA_DENIKU).constData(),
                              O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        if (fd >= 0 || (errno != EACCES && errno != EPERM))
            return false;
    }
    if (st.st_size == 0)
        return true;
    const int fd = otevriKeCteni(cestaDatabaze);
    if (fd < 0)
        return false;
    struct stat precteny {};
    const bool nic = ::fstat(fd, &precteny) == 0 && precteny.st_dev == st.st_dev && precteny.st_ino == st.st_ino &&
                     denik::posud(fd) == Stav::Zadny;
    ::close(fd);
    return nic;
}

} // namespace

bool odstranNepouzitelny(const QByteArray& cestaDatabaze)
{
    const int chyba = errno;
    const QByteArray denik = cestaDatabaze + PRIPONA_DENIKU;
    struct stat st {};
    // The new journal's name reaches the disk with the folder, and this removal with it.
    if (::lstat(denik.constData(), &st) == 0 && nepouzitelnyBezZmen(cestaDatabaze, st) &&
        ::unlink(denik.constData()) == 0)
        return true;
    errno = chyba;
    return false;
}

Cizost cizostDeniku(const QString& cestaDatabaze)
{
    return cizostMista(jmeno::naBajty(cestaDeniku(cestaDatabaze)).constData());
}

Cizost cizostMista(const char* cestaDeniku)
{
    struct stat st {};
    if (::lstat(cestaDeniku, &st) != 0)
        return Cizost::Zadna;
    return cizostDeniku(st, cestaDeniku, -1);
}

QString cestaWal(const QString& cestaDatabaze)
{
    return cestaDatabaze + QLatin1String(pridruzene::PRIPONA_WAL);
}

Cizost cizostWal(const QString& cestaDatabaze)
{
    return cizostMistaWal(jmeno::naBajty(cestaWal(cestaDatabaze)).constData());
}

Cizost cizostMistaWal(const char* cestaWal)
{
    struct stat st {};
    if (::lstat(cestaWal, &st) != 0 || (S_ISREG(st.st_mode) && st.st_size == 0))
        return Cizost::Zadna;
    const Cizost c = cizostDeniku(st, cestaWal, -1);
    return c == Cizost::Zadna ? Cizost::Soubor : c;
}

Volani& volani()
{
    static Volani v{[](const char* cesta, int priznaky, mode_t mod) { return ::open(cesta, priznaky, mod); },
                    ::fchown,
                    ::fchmod,
                    ::renameat2,
                    ::linkat,
                    ::fsync};
    return v;
}

namespace {

bool stejnySoubor(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives the file open at `fd`, named `cesta`, a second name beside it under a temporary name made
// of `vzor`; "" with errno where it could not (also where another file took the name `cesta`
// meanwhile).
QByteArray druheJmeno(int fd, const QByteArray& cesta, const QString& vzor)
{
    struct stat drzeny {};
    if (::fstat(fd, &drzeny) != 0)
        return QByteArray();
    for (int pokus = 0; pokus < 8; ++pokus) {
        // A free name: made, and removed again for the link, which replaces nothing.
        QByteArray jmeno = jmeno::naBajty(vzor);
        const int volny = ::mkostemp(jmeno.data(), O_CLOEXEC);
        if (volny < 0)
            return QByteArray();
        ::close(volny);
        ::unlink(jmeno.constData());
        if (volani().linkat(AT_FDCWD, cesta.constData(), AT_FDCWD, jmeno.constData(), 0) == 0) {
            struct stat st {};
            if (::lstat(jmeno.constData(), &st) == 0 && stejnySoubor(st, drzeny))
                return jmeno;
            ::unlink(jmeno.constData());
            errno = EAGAIN;
            return QByteArray();
        }
        if (errno != EEXIST)
            return QByteArray();
    }
    return QByteArray();
}

} // namespace

std::unique_ptr<VratnaZnacka> VratnaZnacka::oznac(const QString& cestaDatabaze, Znacka druh)
{
    std::unique_ptr<VratnaZnacka> z(new VratnaZnacka(cestaDatabaze));
    const QString mistoZnacky = cestaZnacky(cestaDatabaze);
    const QByteArray znacka = jmeno::naBajty(mistoZnacky);
    // The old mark is told by opening it, and read whole: a file this user cannot read is no mark
    // to put back.
    z->m_fd = ::open(znacka.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (z->m_fd < 0 && !nicTamNeni(errno))
        return nullptr;
    z->m_byla = z->m_fd >= 0;
    struct stat stara {};
    if (z->m_byla) {
        if (::fstat(z->m_fd, &stara) != 0 || !S_ISREG(stara.st_mode))
            return nullptr;
        char buf[4096];
        ssize_t n = 0;
        while ((n = ::read(z->m_fd, buf, sizeof buf)) > 0)
            z->m_obsah.append(buf, qsizetype(n));
        if (n < 0)
            return nullptr;
        // Kept from any cleaning of temporaries while it stands under a temporary name.
        ::flock(z->m_fd, LOCK_EX | LOCK_NB);
    }
    const std::optional<QByteArray> obsah = slovaOdmitnuti(cestaDatabaze, druh);
    if (!obsah)
        return z;
    if (!z->m_byla) {
        if (!nahradZnacku(cestaDatabaze, *obsah))
            return nullptr;
        z->m_zmenena = true;
        return z;
    }
    const QByteArray novy = zapisNovouZnacku(cestaDatabaze, *obsah);
    if (novy.isEmpty())
        return nullptr;
    // In one exchange: the old mark takes the new one's temporary name. Whatever else another
    // process put in the mark's place meanwhile goes back.
    if (prekazkaZnacky(cestaDatabaze) != Cizost::Zadna) {
        ::unlink(novy.constData());
        return nullptr;
    }
    const Volani& v = volani();
    if (v.renameat2(AT_FDCWD, novy.constData(), AT_FDCWD, znacka.constData(), RENAME_EXCHANGE) == 0) {
        struct stat odlozena {};
        if (::lstat(novy.constData(), &odlozena) != 0 || !stejnySoubor(odlozena, stara)) {
            v.renameat2(AT_FDCWD, novy.constData(), AT_FDCWD, znacka.constData(), RENAME_EXCHANGE);
            ::unlink(novy.constData());
            return nullptr;
        }
        synchronizujSlozku(jmeno::slozka(znacka));
        z->m_odlozena = novy;
        z->m_zmenena = true;
        return z;
    }
    if (!bezPriznakuPrejmenovani(errno)) {
        ::unlink(novy.constData());
        return nullptr;
    }
    // The old mark gets a second name first, and the new one takes the mark's name.
    const QByteArray odlozena = druheJmeno(z->m_fd, znacka, vzorDocasneho(mistoZnacky));
    if (odlozena.isEmpty() && !bezOdkazu(errno)) {
        ::unlink(novy.constData());
        return nullptr;
    }
    if (!umistiNovouZnacku(cestaDatabaze, novy)) {
        if (!odlozena.isEmpty())
            ::unlink(odlozena.constData());
        return nullptr;
    }
    // Without a second name (no hard links), its bytes are what is kept.
    z->m_odlozena = odlozena;
    z->m_zmenena = true;
    return z;
}

VratnaZnacka::~VratnaZnacka()
{
    if (!m_odlozena.isEmpty())
        ::unlink(m_odlozena.constData());
    if (m_fd >= 0)
        ::close(m_fd);
}

bool VratnaZnacka::vrat()
{
    if (!m_zmenena)
        return true;
    if (!m_byla) {
        odznac(m_cestaDatabaze);
        m_zmenena = jeOznacen(m_cestaDatabaze);
        return !m_zmenena;
    }
    if (m_odlozena.isEmpty()) {
        m_zmenena = !nahradZnacku(m_cestaDatabaze, m_obsah);
        return !m_zmenena;
    }
    const QByteArray znacka = jmeno::naBajty(cestaZnacky(m_cestaDatabaze));
    if (::rename(m_odlozena.constData(), znacka.constData()) != 0)
        return false;
    m_odlozena.clear();
    m_zmenena = false;
    synchronizujSlozku(jmeno::slozka(znacka));
    return true;
}

} // namespace kdb::denik
