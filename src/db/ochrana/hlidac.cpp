#include "db/ochrana/hlidac.h"

#include "db/ochrana/denik.h"
#include "db/jmeno.h"
#include "db/ochrana/pridruzene.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <iterator>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb::hlidac {

namespace {

constexpr char JMENO[] = "kalvem";

sqlite3_vfs* g_zaklad = nullptr; // the engine's own file access, which does the work
sqlite3_vfs g_vfs;

// The calling thread's last refusal of a journal, not yet taken: the file, and the refusal.
thread_local QString t_odmitnuto;
thread_local DbError::Soubor t_odmitnuti = DbError::Soubor::Zadny;
// An exception (memory running out) met inside a call of the engine, where it must not leave:
// the call fails, and the program's handling of the engine's failure throws it
// (prevezmiVyjimku()).
thread_local std::exception_ptr t_vyjimka;
// The journal the calling thread's engine last opened to replay, by its bytes, until it is
// removed or a new journal is made.
thread_local QByteArray t_prehravany;

std::mutex g_zamek;
QHash<QString, quint64> g_prehrano; // under g_zamek

// The engine opens a journal for writing without creating it only to replay it, and only
// once it holds the database file alone and has found no other connection writing.
bool jePrehrani(int flags)
{
    return (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_READWRITE) && !(flags & SQLITE_OPEN_CREATE);
}

// The database file whose journal is named `nazev`, by its bytes; empty for any other file.
QByteArray databazeDeniku(const char* nazev)
{
    const QByteArray pripona(denik::PRIPONA_DENIKU);
    const QByteArray cesta(nazev ? nazev : "");
    return cesta.endsWith(pripona) ? cesta.chopped(pripona.size()) : QByteArray();
}

// Notes the refusal `odmitnuti` of the journal beside `databaze` and lets it be heard.
void odmitni(const QString& databaze, DbError::Soubor odmitnuti)
{
    t_odmitnuto = databaze;
    t_odmitnuti = odmitnuti;
    if (const auto& hlaseni = priOdmitnutiDeniku())
        hlaseni(databaze, odmitnuti);
}

// A name under which the engine opens the journal that is open at `fd` here, kept as long as the
// process lives (the engine keeps the name of a file it has open): the very file opened here,
// whatever stands under the journal's name by then.
const char* jmenoDeskriptoru(int fd)
{
    static std::mutex zamek;
    static std::unordered_set<std::string> jmena;
    std::string jmeno = "/proc/self/fd/" + std::to_string(fd);
    jmeno.push_back('\0'); // the engine reads a name's parameters after its end
    std::lock_guard<std::mutex> z(zamek);
    return jmena.insert(std::move(jmeno)).first->c_str();
}

// `f()`, or `chyba` where it throws: the exception waits for prevezmiVyjimku().
template<typename F>
int bezVyjimky(int chyba, F f)
{
    try {
        return f();
    } catch (...) {
        t_vyjimka = std::current_exception();
        return chyba;
    }
}

// A descriptor closed with its scope unless handed on.
class Deskriptor {
public:
    explicit Deskriptor(int fd) : m_fd(fd) {}
    ~Deskriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Hands the journal open at `fd` to the engine, which opens that very file; `jenCteni`: for
// reading only, whatever the engine asked for.
int predej(const Deskriptor& fd, sqlite3_file* soubor, int flags, int* vystup, bool jenCteni)
{
    // Made already: the engine neither makes nor replaces it. Opened as a journal, the engine would
    // look for the database file before the last '-' of its name to take its mode, and that name
    // has none; every other journal is opened alike, with the same file methods.
    constexpr int NEPREDANE = SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_DELETEONCLOSE | SQLITE_OPEN_MAIN_JOURNAL;
    int predane = (flags & ~NEPREDANE) | SQLITE_OPEN_TEMP_JOURNAL;
    if (jenCteni)
        predane = (predane & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    const int rc = g_zaklad->xOpen(g_zaklad, jmenoDeskriptoru(fd.fd()), soubor, predane, vystup);
    // A replay only reads its journal, and the engine, which refuses one it may not write, is
    // told it may: a write would fail.
    if (rc == SQLITE_OK && jenCteni && vystup)
        *vystup = (*vystup & ~SQLITE_OPEN_READONLY) | (flags & SQLITE_OPEN_READWRITE);
    return rc;
}

// The engine's opening of the journal of the file `bajty` with `flags`: what stands in the
// journal's place is used only if it is a journal (denik::otevriDenik()), and only a journal
// that the engine replays whole and that names no other file is replayed.
int otevriDenik(const QByteArray& bajty, sqlite3_file* soubor, int flags, int* vystup)
{
    soubor->pMethods = nullptr;
    const QString databaze = jmeno::zBajtu(bajty);
    const bool zapis = flags & SQLITE_OPEN_READWRITE;
    int fd = -1;
    bool jenCteni = false;
    if (flags & SQLITE_OPEN_CREATE) {
        t_prehravany.clear();
        fd = denik::zalozDenik(bajty);
        // A file left there that holds nothing to replay and cannot be written makes way for a new
        // journal where the folder lets it go.
        if (fd < 0 && errno == EEXIST && denik::odstranNepouzitelny(bajty))
            fd = denik::zalozDenik(bajty);
        // Where the folder cannot be written, or the file is gone, the engine says so as it would.
        if (fd < 0 && errno != EEXIST)
            return SQLITE_CANTOPEN;
    }
    if (fd < 0) {
        denik::OtevrenyDenik d = denik::otevriDenik(bajty, zapis);
        // A journal with another name is never written, but it is the rollback whatever else that
        // name is: the replay reads it.
        if (d.cizost == denik::Cizost::DalsiJmeno && jePrehrani(flags)) {
            d = denik::otevriDenik(bajty, false);
            jenCteni = true;
        }
        // The engine's look whether a journal is hot opens it for reading: where nothing can be
        // read (the engine hears only the plain code), the journal is taken as hot, and is judged
        // at the opening for its replay.
        if (d.cizost != denik::Cizost::Zadna) {
            if (!zapis)
                return SQLITE_CANTOPEN;
            odmitni(databaze, DbError::Soubor::CiziDenik);
            return KOD_CIZI_DENIK;
        }
        if (d.fd < 0) {
            // Nothing is marked: a mark of this user's might be one that user cannot read, and
            // the refusal would outlast the journal.
            if (zapis && (d.chyba == EACCES || d.chyba == EPERM)) {
                odmitni(databaze, DbError::Soubor::NecitelnyDenik);
                return KOD_NECITELNY_DENIK;
            }
            return SQLITE_CANTOPEN;
        }
        fd = d.fd;
    }
    const Deskriptor denik(fd);
    // A new journal is written from the start of what stands there: a leftover loses its bytes
    // first, so that none of them follows the journal's records.
    if ((flags & SQLITE_OPEN_CREATE) && !denik::vyprazdniZbytek(fd))
        return SQLITE_CANTOPEN;
    if (jePrehrani(flags)) {
        switch (denik::posud(fd)) {
        case denik::Stav::Horky:
        case denik::Stav::Zadny:
            break;
        case denik::Stav::Necitelny:
        case denik::Stav::Neuplny:
        case denik::Stav::SuperDenik:
            denik::oznacOdmitnuty(databaze, denik::Znacka::NeprehratelnyDenik);
            odmitni(databaze, DbError::Soubor::NeprehratelnyDenik);
            return KOD_NEPREHRATELNY_DENIK;
        }
        // Before the replay writes anything: should it fail, or the program end in its
        // middle, the next opening still checks the file.
        denik::oznac(databaze);
        t_prehravany = bajty + denik::PRIPONA_DENIKU;
        std::lock_guard<std::mutex> z(g_zamek);
        ++g_prehrano[databaze];
    }
    return predej(denik, soubor, flags, vystup, jenCteni);
}

// The start of the engine's own file on this system (its unix file access), which keeps the
// file's descriptor there; the engine offers no call that tells the descriptor. The engine lays
// its file out so in the versions of OVERENE_VERZE, and in no other that is known: older ones
// kept other fields there, and a later one may.
struct ZacatekSouboruEnginu {
    const sqlite3_io_methods* metody;
    sqlite3_vfs* vfs;
    void* inode;
    int fd;
};

// The engine versions, as the library in use tells them (sqlite3_sourceid()), whose unix file was
// read and found to start as ZacatekSouboruEnginu: SQLite 3.15.2, as SQLCipher 3.4.1 builds it
// (the cipher leaves the engine's file access as it is). With any other, no descriptor is taken
// from the engine's file (deskriptorEnginu()), so no header is dropped (zahazujeZahlavi() says so).
constexpr const char* OVERENE_VERZE[] = {
    "2016-11-28 19:13:37 bbd85d235f7037c6a033a9690534391ffeacecc8",
};

bool overenaVerze(const char* verze)
{
    return verze && std::any_of(std::begin(OVERENE_VERZE), std::end(OVERENE_VERZE),
                                [verze](const char* v) { return std::strcmp(v, verze) == 0; });
}

// What this layer keeps of a database file it opened, after the engine's own file.
struct Doplnek {
    int fd = -1; // the engine's descriptor of it, or -1 where it is not known
};

size_t g_posunDoplnku = 0; // where Doplnek starts in the file the engine allocates for this layer

Doplnek& doplnek(sqlite3_file* soubor)
{
    return *reinterpret_cast<Doplnek*>(reinterpret_cast<char*>(soubor) + g_posunDoplnku);
}

const sqlite3_io_methods* g_metodyEnginu = nullptr; // the engine's own methods of a database file

// The start of the file whose pages the system lets go of where it keeps the header's page in a
// larger unit: the largest unit in which the system keeps a file's pages (2 MB on x86-64), since it
// lets go only of the units wholly within the range. Tried on Linux 6.18 with a range of one page
// at the start of a file written, synced and read: btrfs and a FUSE folder (bindfs) keep each page
// apart and let go of the first alone; ext4 and xfs keep what one write wrote in one unit of up to
// 2 MB (16 KB, 64 KB, 256 KB, 2 MB as the writes were: a file copied there in large pieces), let go
// of nothing smaller than that unit, and keep the page apart once it is read back; tmpfs lets go of
// nothing at any range (the pages are the file, and no volume can go away under it).
constexpr off_t ZACATEK_SOUBORU = off_t(2) << 20;

// Whether the system still keeps the first page of the file open at `fd`. Where the system does not
// say (the file cannot be mapped, or this user may not ask: one who may only read another's file),
// it is taken as kept.
bool prvniStrankaVPameti(int fd, size_t stranka)
{
    void* mapa = ::mmap(nullptr, stranka, PROT_READ, MAP_SHARED, fd, 0);
    if (mapa == MAP_FAILED)
        return true;
    unsigned char stav = 1;
    const bool drzi = ::mincore(mapa, stranka, &stav) != 0 || (stav & 1);
    ::munmap(mapa, stranka);
    return drzi;
}

// The engine's lock of a database file. Taking the shared lock from none begins a read
// transaction: the engine then reads the change counter in the file's header to learn whether the
// pages it keeps are still the file's, and the system answers that read from the pages it keeps of
// the file, also when the volume under the file is gone (its driver ended, the stick pulled out):
// the engine would serve a whole statement from memory. The system's page of the header is let
// go first (zahodZahlavi()), so the header is read from the volume, and a volume that is gone fails
// the read.
int zamkni(sqlite3_file* soubor, int uroven)
{
    const int rc = g_metodyEnginu->xLock(soubor, uroven);
    if (rc == SQLITE_OK && uroven == SQLITE_LOCK_SHARED && doplnek(soubor).fd >= 0)
        priCteni(doplnek(soubor).fd);
    return rc;
}

// The file methods of a database file: the engine's own `zaklad`, without the shared memory
// that WAL mode needs, and with the shared lock that reads the header from the volume (zamkni()).
// The engine then never turns to WAL mode (a file that asks for it is refused with
// SQLITE_CANTOPEN), so it never opens, makes, writes, gives away or removes a WAL file or the
// shared-memory file beside it, whatever stands at their names. nullptr for methods of another
// kind than the first met (the engine's file access has one).
const sqlite3_io_methods* bezSdilenePameti(const sqlite3_io_methods* zaklad)
{
    static sqlite3_io_methods metody{};
    static std::once_flag jednou;
    std::call_once(jednou, [zaklad] {
        g_metodyEnginu = zaklad;
        metody = *zaklad;
        metody.xLock = zamkni;
        metody.xShmMap = nullptr;
        metody.xShmLock = nullptr;
        metody.xShmBarrier = nullptr;
        metody.xShmUnmap = nullptr;
    });
    return zaklad == g_metodyEnginu ? &metody : nullptr;
}

int otevri(sqlite3_vfs*, const char* nazev, sqlite3_file* soubor, int flags, int* vystup)
{
    // The engine asks for a WAL file only where it turns to WAL mode without shared memory: on a
    // connection that holds the file alone (locking mode EXCLUSIVE, which only the program's look
    // at a file that the engine cannot open takes), once it has found a log in the WAL file's place
    // (refused at its look, wal()) or read in the file's header that the file is in WAL mode. The
    // latter is noted; nothing at the WAL file's name is ever opened or made.
    if (flags & SQLITE_OPEN_WAL) {
        soubor->pMethods = nullptr;
        return bezVyjimky(SQLITE_IOERR_NOMEM, [&] {
            if (denik::cizostMistaWal(nazev) == denik::Cizost::Zadna) {
                const QByteArray cesta(nazev ? nazev : "");
                if (cesta.endsWith(pridruzene::PRIPONA_WAL))
                    odmitni(jmeno::zBajtu(cesta.chopped(int(sizeof pridruzene::PRIPONA_WAL) - 1)),
                            DbError::Soubor::RezimWal);
            }
            return SQLITE_CANTOPEN;
        });
    }
    // The journal is judged by the engine's own bytes of its name: the file it replays.
    const QByteArray bajty = (flags & SQLITE_OPEN_MAIN_JOURNAL) ? databazeDeniku(nazev) : QByteArray();
    if (!bajty.isEmpty()) {
        soubor->pMethods = nullptr;
        return bezVyjimky(SQLITE_IOERR_NOMEM, [&] { return otevriDenik(bajty, soubor, flags, vystup); });
    }
    const int rc = g_zaklad->xOpen(g_zaklad, nazev, soubor, flags, vystup);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && soubor->pMethods) {
        const sqlite3_io_methods* metody = bezSdilenePameti(soubor->pMethods);
        if (!metody) {
            soubor->pMethods->xClose(soubor);
            soubor->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        soubor->pMethods = metody;
        doplnek(soubor).fd = deskriptorEnginu(soubor, nazev, sqlite3_sourceid());
    }
    return rc;
}

// Whether `nazev` ends with `pripona`. Allocates nothing, as the calls below that use it: the
// engine makes them also while it rolls back after memory ran out.
template<size_t N>
bool konciNa(const char* nazev, const char (&pripona)[N])
{
    const size_t delka = nazev ? std::strlen(nazev) : 0;
    return delka > N - 1 && std::memcmp(nazev + delka - (N - 1), pripona, N - 1) == 0;
}

// Whether `nazev` names a journal.
bool jeDenik(const char* nazev)
{
    return konciNa(nazev, denik::PRIPONA_DENIKU);
}

// Whether `nazev` names a WAL file.
bool jeWal(const char* nazev)
{
    return konciNa(nazev, pridruzene::PRIPONA_WAL);
}

// Whether a WAL file stands beside a file, for the engine, which would turn to WAL mode and read
// the file through it: anything that stands there is, but an empty file, which the engine takes
// for none. The engine cannot turn to WAL mode here (bezSdilenePameti()), so whatever stands
// there refuses every statement; the refusal is noted as one of something in the journal's place.
int wal(const char* nazev, int* vysledek)
{
    *vysledek = denik::cizostMistaWal(nazev) != denik::Cizost::Zadna;
    if (!*vysledek)
        return SQLITE_OK;
    return bezVyjimky(SQLITE_IOERR_NOMEM, [&] {
        const QByteArray cesta(nazev);
        odmitni(jmeno::zBajtu(cesta.chopped(int(sizeof pridruzene::PRIPONA_WAL) - 1)), DbError::Soubor::CiziDenik);
        return SQLITE_OK;
    });
}

// Whether a journal the engine would look at stands beside a file: as the engine's own look
// tells it (an empty journal is none), and anything in its place that is no journal is there, so
// that the engine's opening of it meets the refusal.
int pristup(sqlite3_vfs*, const char* nazev, int flags, int* vysledek)
{
    if (flags == SQLITE_ACCESS_EXISTS && jeWal(nazev))
        return wal(nazev, vysledek);
    if (flags != SQLITE_ACCESS_EXISTS || !jeDenik(nazev))
        return g_zaklad->xAccess(g_zaklad, nazev, flags, vysledek);
    // What cannot be looked at (nothing there, a name too long for the folder) is not there, as
    // for the engine's own look.
    struct stat st {};
    *vysledek = ::lstat(nazev, &st) == 0 && (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size > 0);
    return SQLITE_OK;
}

// The engine's end of a journal after a commit, a rollback or a replay. Only a journal is
// removed; one this user cannot remove (another member's, in a folder with the sticky bit) is
// emptied instead, which ends it as surely: no member then waits for its owner.
int smaz(sqlite3_vfs*, const char* nazev, int synchronizovat)
{
    // The engine removes a WAL file beside an empty file: nothing there is this program's.
    if (jeWal(nazev))
        return SQLITE_OK;
    if (!jeDenik(nazev))
        return g_zaklad->xDelete(g_zaklad, nazev, synchronizovat);
    const bool prehrany = !t_prehravany.isEmpty() && t_prehravany == nazev;
    if (prehrany)
        t_prehravany.clear();
    // A journal with another name loses this one alone; it is never emptied (vyprazdniDenik()).
    const denik::Cizost cizost = denik::cizostMista(nazev);
    if (cizost != denik::Cizost::Zadna && cizost != denik::Cizost::DalsiJmeno)
        return SQLITE_IOERR_DELETE;
    const int rc = g_zaklad->xDelete(g_zaklad, nazev, synchronizovat);
    if (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT)
        return rc;
    return bezVyjimky(rc, [&] {
        const QByteArray bajty = databazeDeniku(nazev);
        if (denik::vyprazdniDenik(bajty))
            return SQLITE_OK;
        // A replayed journal that stays where it was, whole, is replayed again by the next opening.
        if (prehrany)
            odmitni(jmeno::zBajtu(bajty), DbError::Soubor::NeodstranitelnyDenik);
        return rc;
    });
}

void zaregistruj()
{
    g_zaklad = sqlite3_vfs_find(nullptr);
    g_vfs = *g_zaklad;
    g_vfs.pNext = nullptr;
    g_posunDoplnku = (size_t(g_zaklad->szOsFile) + alignof(Doplnek) - 1) / alignof(Doplnek) * alignof(Doplnek);
    g_vfs.szOsFile = int(g_posunDoplnku + sizeof(Doplnek));
    g_vfs.zName = JMENO;
    g_vfs.xOpen = otevri;
    g_vfs.xDelete = smaz;
    g_vfs.xAccess = pristup;
    sqlite3_vfs_register(&g_vfs, 0);
}

} // namespace

void (*priCteni)(int fd) = zahodZahlavi;

void zahodZahlavi(int fd)
{
    static const size_t stranka = size_t(::sysconf(_SC_PAGESIZE));
    ::posix_fadvise(fd, 0, off_t(stranka), POSIX_FADV_DONTNEED);
    if (prvniStrankaVPameti(fd, stranka))
        ::posix_fadvise(fd, 0, ZACATEK_SOUBORU, POSIX_FADV_DONTNEED);
}

bool zahazujeZahlavi()
{
    return overenaVerze(sqlite3_sourceid());
}

int deskriptorEnginu(const sqlite3_file* soubor, const char* nazev, const char* verze)
{
    vfs();
    if (!overenaVerze(verze) || size_t(g_zaklad->szOsFile) < sizeof(ZacatekSouboruEnginu) || !soubor || !nazev)
        return -1;
    const int fd = reinterpret_cast<const ZacatekSouboruEnginu*>(soubor)->fd;
    struct stat otevreny {};
    struct stat podJmenem {};
    if (fd < 0 || ::fstat(fd, &otevreny) != 0 || !S_ISREG(otevreny.st_mode) || ::stat(nazev, &podJmenem) != 0)
        return -1;
    return otevreny.st_dev == podJmenem.st_dev && otevreny.st_ino == podJmenem.st_ino ? fd : -1;
}

const char* vfs()
{
    static std::once_flag jednou;
    std::call_once(jednou, zaregistruj);
    return JMENO;
}

QString cestaEnginu(const QString& cesta)
{
    vfs();
    std::vector<char> vysledek(size_t(g_zaklad->mxPathname) + 1);
    if (g_zaklad->xFullPathname(g_zaklad, jmeno::naBajty(cesta).constData(), int(vysledek.size()),
                                vysledek.data()) != SQLITE_OK)
        return cesta;
    return jmeno::zBajtu(vysledek.data());
}

void prevezmiVyjimku()
{
    if (t_vyjimka)
        std::rethrow_exception(std::exchange(t_vyjimka, nullptr));
}

DbError::Soubor prevezmiOdmitnuti(const QString& cestaEnginu)
{
    if (t_odmitnuto.isEmpty() || t_odmitnuto != cestaEnginu)
        return DbError::Soubor::Zadny;
    t_odmitnuto.clear();
    return std::exchange(t_odmitnuti, DbError::Soubor::Zadny);
}

quint64 prehrano(const QString& cestaEnginu)
{
    std::lock_guard<std::mutex> z(g_zamek);
    return g_prehrano.value(cestaEnginu);
}

std::function<void(const QString&, DbError::Soubor)>& priOdmitnutiDeniku()
{
    static std::function<void(const QString&, DbError::Soubor)> f;
    return f;
}

} // namespace kdb::hlidac
