#include "db/ochrana/nahrada.h"

#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/docasny.h"
#include "db/ochrana/hlidac.h"
#include "db/ochrana/opravneni.h"
#include "db/jmeno.h"
#include "db/ochrana/pridruzene.h"
#include "db/ochrana/umisteni.h"
#include "db/sqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb {

namespace {

using opravneni::ciziVLepkaveSlozce;
using opravneni::clenSkupiny;

QString textErrno(int chyba)
{
    return QString::fromLocal8Bit(std::strerror(chyba));
}

// The names beside a database file that the engine opens for it.
constexpr const char* PRIPONY_VEDLE[] = {denik::PRIPONA_DENIKU, pridruzene::PRIPONA_WAL, pridruzene::PRIPONA_SHM};

// The path of the file that is to take the name `cil`, as the engine will name it: in the
// folder as the engine names it, beside the name itself (a symbolic link there is replaced, not
// followed).
QString cestaNoveho(const QString& cil)
{
    return QFileInfo(hlidac::cestaEnginu(vzorDocasneho(cil))).dir().filePath(QFileInfo(cil).fileName());
}

// What stands at each name the engine opens beside `cesta` that is no file of its own, in the
// order of the names.
std::vector<CiziVedle> ciziVedleCesty(const QString& cesta)
{
    std::vector<CiziVedle> vedle;
    const QByteArray bajty = jmeno::naBajty(cesta);
    for (const char* pripona : PRIPONY_VEDLE) {
        const QByteArray misto = bajty + pripona;
        // A log with content in the WAL file's place is another program's, and may hold its
        // committed changes.
        const denik::Cizost c = pripona == pridruzene::PRIPONA_WAL ? denik::cizostMistaWal(misto.constData())
                                                                    : denik::cizostMista(misto.constData());
        if (c != denik::Cizost::Zadna)
            vedle.push_back(CiziVedle{jmeno::zBajtu(misto), pripona == denik::PRIPONA_DENIKU, c});
    }
    return vedle;
}

// Once the new file has the name, what the old one left at its WAL and shared-memory names goes,
// where this user may: an empty log (one with content refuses the command) and the shared memory,
// so that no other program takes the new file for one in WAL mode. Only a regular file with one
// name goes, and nothing where a log with content stands there by now.
void odstranPrazdnyWal(const QByteArray& cesta)
{
    if (denik::cizostMistaWal((cesta + pridruzene::PRIPONA_WAL).constData()) != denik::Cizost::Zadna)
        return;
    for (const char* pripona : {pridruzene::PRIPONA_WAL, pridruzene::PRIPONA_SHM}) {
        const QByteArray soubor = cesta + pripona;
        struct stat st {};
        if (::lstat(soubor.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            (pripona == pridruzene::PRIPONA_SHM || st.st_size == 0))
            ::unlink(soubor.constData());
    }
}

// The calls to give a file a mode fail so where the file system has no modes.
bool bezModu(int chyba)
{
    return chyba == EPERM || chyba == ENOSYS || chyba == EOPNOTSUPP;
}

// The file systems that make no file without a name (open() with O_TMPFILE) fail so.
bool bezNepojmenovanych(int chyba)
{
    return chyba == EOPNOTSUPP || chyba == EISDIR || chyba == EINVAL;
}

// A temporary file that cannot be made in `slozka`, for the system's reason `chyba`.
DbError chybaVytvoreni(const QString& slozka, int chyba)
{
    return DbError(SQLITE_CANTOPEN, QStringLiteral("cannot create a file in %1: %2").arg(slozka, textErrno(chyba)),
                   DbError::Soubor::Zadny, chyba);
}

// Whether the journal beside the new file's path `cesta` is one that the replacement must take
// away and that this user cannot remove, judged as the refusal's advice judges it
// (opravneni::radaKDeniku()): one that this user cannot read, or that the engine would replay into
// the new file, where the folder keeps this user out; and any journal, an empty one too, that
// nobody may remove, root neither (the immutable or append-only attribute): left beside the new
// file, nobody could ever write it or make a journal anew, and every write would be refused.
// Something that is no journal is told by ciziVedleCesty() first.
bool denikNelzeOdstranit(const QByteArray& cesta)
{
    const QByteArray denik = cesta + denik::PRIPONA_DENIKU;
    struct stat st {};
    if (::lstat(denik.constData(), &st) != 0 || !S_ISREG(st.st_mode) || opravneni::lzeOdstranitDenik(denik))
        return false;
    return denik::precti(cesta) != denik::Stav::Zadny ||
           opravneni::kdoOdstrani(jmeno::zBajtu(denik)).ukon == opravneni::Ukon::ZrusitPriznak;
}

// Whether the mark's place beside the new file's path `cesta` holds a file that this user can
// neither read (nothing tells whether it refuses the file there) nor remove (the folder keeps this
// user out, or the immutable or append-only attribute everyone): no mark of this user's can take
// its place, nor can it go once the new file has the name, and every opening of the new file would
// be refused for it. What is no file is told by denik::prekazkaZnacky() first.
bool znackaNelzeOdstranit(const QByteArray& cesta)
{
    const QByteArray znacka = cesta + denik::PRIPONA_ZNACKY;
    struct stat st {};
    if (::lstat(znacka.constData(), &st) != 0 || !S_ISREG(st.st_mode) || opravneni::lzeOdstranitDenik(znacka))
        return false;
    const int fd = ::open(znacka.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int chyba = errno;
    if (fd >= 0)
        ::close(fd);
    return fd < 0 && (chyba == EACCES || chyba == EPERM);
}

// A sync of `co` that failed with the system's error `chyba` (a full disk is told by it, as
// zpravy::pricina() tells every failure).
DbError chybaSynchronizace(int kod, const QString& co, int chyba)
{
    return DbError(kod, QStringLiteral("cannot sync %1: %2").arg(co, textErrno(chyba)), DbError::Soubor::Zadny, chyba);
}

// The rights to read and write that the mode `mod` gives a user of the class at `posun` (6 the
// owner, 3 the group, 0 the others).
mode_t cteniZapis(mode_t mod, int posun)
{
    return (mod >> posun) & 06;
}

// Whether this process is a member of the group `gid`.
bool jsemClenem(gid_t gid)
{
    if (::getegid() == gid)
        return true;
    const int pocet = ::getgroups(0, nullptr);
    std::vector<gid_t> skupiny(size_t(std::max(pocet, 0)));
    return pocet > 0 && ::getgroups(pocet, skupiny.data()) >= 0 &&
           std::find(skupiny.begin(), skupiny.end(), gid) != skupiny.end();
}

} // namespace

QString cestaDenikuCile(const QString& cil)
{
    return denik::cestaDeniku(cestaNoveho(cil));
}

namespace {

// What others left beside the new file's path `cesta` (prekazkyVedle()).
std::vector<PrekazkaVedle> prekazkyVedleCesty(const QString& cesta)
{
    std::vector<PrekazkaVedle> prekazky;
    for (const CiziVedle& c : ciziVedleCesty(cesta))
        prekazky.push_back({DbError::Soubor::CiziVedleCile, c});
    // The new file could not be marked, and would be refused at every opening for what stands
    // in its mark's place (nahrad() leaves it there).
    if (denik::prekazkaZnacky(cesta) != denik::Cizost::Zadna || znackaNelzeOdstranit(jmeno::naBajty(cesta)))
        prekazky.push_back({DbError::Soubor::CiziZnacka, std::nullopt});
    // Something that is no journal in the journal's place is told above, as what it is.
    const bool vDeniku = std::any_of(prekazky.begin(), prekazky.end(), [](const PrekazkaVedle& p) { return p.vedle && p.vedle->denik; });
    if (!vDeniku && denikNelzeOdstranit(jmeno::naBajty(cesta)))
        prekazky.push_back({DbError::Soubor::DenikCile, std::nullopt});
    return prekazky;
}

} // namespace

std::optional<CiziVedle> ciziVedle(const QString& cil)
{
    const std::vector<CiziVedle> vedle = ciziVedleCesty(cestaNoveho(cil));
    return vedle.empty() ? std::nullopt : std::optional<CiziVedle>(vedle.front());
}

std::vector<PrekazkaVedle> prekazkyVedle(const QString& cil)
{
    return prekazkyVedleCesty(cestaNoveho(cil));
}

// The steps as the class comment numbers them. What keeps this user from replacing the target
// whatever anyone else does (steps 1 to 5) is refused before what others left beside it (step 6),
// and the temporary file gets a name only once nothing refuses the command.
Nahrada::Nahrada(const QString& cil, unsigned modNoveho)
    : m_cil(cil), m_cesta(cestaNoveho(cil)), m_mod(mode_t(modNoveho & 0777)),
      m_zamekCile(std::make_unique<ZamekCile>(cil)) // 1
{
    if (pridruzene::jePrilisDlouhe(m_cesta)) // 2
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("the name %1 is too long").arg(cil), DbError::Soubor::DlouheJmeno);
    const QByteArray cesta = jmeno::naBajty(m_cesta);
    struct stat jmenoCile {};
    if (::lstat(cesta.constData(), &jmenoCile) == 0 && ciziVLepkaveSlozce(cesta, jmenoCile)) // 3
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("%1 is another user's in a folder with the sticky bit").arg(cil),
                      DbError::Soubor::SlozkaCile);
    const QString slozka = QFileInfo(cil).absolutePath(); // 4
    const QByteArray bajtySlozky = jmeno::naBajty(slozka);
    m_fd = denik::volani().open(bajtySlozky.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const bool bezJmena = m_fd >= 0;
    if (!bezJmena) {
        const int chyba = errno;
        if (!bezNepojmenovanych(chyba))
            throw chybaVytvoreni(slozka, chyba);
        // The file must have its name from the start: what others left beside the target is
        // refused before it is made (the order of steps 5 and 6 is theirs only where both refuse).
        overOkoli();
        QByteArray vzor = jmeno::naBajty(vzorDocasneho(cil));
        m_fd = ::mkostemp(vzor.data(), O_CLOEXEC);
        if (m_fd < 0)
            throw chybaVytvoreni(slozka, errno);
        m_docasny = jmeno::zBajtu(vzor);
    }
    // A new file cannot be locked by anyone else yet; the lock keeps the cleaning of
    // other copies of the program away while it is written.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    try {
        prevezmiPrava(); // 5
        // While it is written, whoever may read the finished file may open it too, and so tell by
        // its lock whether its maker still runs: any member of the group removes it once a kill or
        // a pulled volume has left it (uklidOpusteneDocasne()). The owner writes it. A file system
        // without modes keeps its own; any other failure leaves it to ulozNovy() to say.
        ::fchmod(m_fd, modKonecny() | S_IRUSR | S_IWUSR);
        overOkoli(); // 6
        if (bezJmena)
            pojmenujDocasny();
    } catch (...) {
        zahodDocasny();
        throw;
    }
    // A command refused leaves the folder as it found it, another copy's abandoned temporaries too.
    uklidOpusteneDocasne(slozka); // 7
}

void Nahrada::pojmenujDocasny()
{
    char proc[32];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", m_fd);
    const QByteArray vzor = jmeno::naBajty(vzorDocasneho(m_cil));
    static constexpr char ZNAKY[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int pokus = 0; pokus < 100; ++pokus) {
        QByteArray jmeno = vzor;
        for (qsizetype i = jmeno.size() - 6; i < jmeno.size(); ++i)
            jmeno[i] = ZNAKY[QRandomGenerator::system()->bounded(int(sizeof ZNAKY) - 1)];
        if (denik::volani().linkat(AT_FDCWD, proc, AT_FDCWD, jmeno.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_docasny = jmeno::zBajtu(jmeno);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throw chybaVytvoreni(QFileInfo(m_cil).absolutePath(), errno);
}

mode_t Nahrada::modKonecny() const
{
    return m_nahrazeny ? m_nahrazeny->mod : m_mod;
}

Nahrada::~Nahrada()
{
    zahodDocasny();
}

void Nahrada::zahodDocasny()
{
    if (m_fd < 0)
        return;
    // A file without a name yet goes with its descriptor.
    if (!m_docasny.isEmpty())
        ::unlink(jmeno::naBajty(m_docasny).constData());
    ::close(m_fd);
    m_fd = -1;
}

void Nahrada::prevezmiPrava()
{
    struct stat st {};
    if (::stat(jmeno::naBajty(m_cil).constData(), &st) != 0)
        return;
    m_nahrazeny = Prava{mode_t(st.st_mode & 0777), st.st_uid, st.st_gid};
    // Whether the system let the group be given is told by what the file then has: a file
    // system without owners refuses or lacks the call, and shows every file with the same ones.
    const bool root = ::geteuid() == 0;
    ::fchown(m_fd, root ? st.st_uid : uid_t(-1), st.st_gid);
    struct stat novy {};
    if (::fstat(m_fd, &novy) != 0 || novy.st_gid != st.st_gid || (root && novy.st_uid != st.st_uid))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("cannot give the group of %1 to its successor").arg(m_cil),
                      DbError::Soubor::SkupinaCile);
    if (novy.st_uid == st.st_uid)
        return;
    // Another user's file becomes this user's: its old owner then reads and writes it as one of
    // the group (or of the others, where the system knows that user is outside the group; root
    // reads and writes any file), and this user as its owner.
    const mode_t mod = m_nahrazeny->mod;
    const int posunVlastnika = clenSkupiny(st.st_uid, st.st_gid) ? 3 : 0;
    if (st.st_uid != 0 && (cteniZapis(mod, 6) & ~cteniZapis(mod, posunVlastnika)) != 0)
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("the owner of %1 would lose access to its successor").arg(m_cil),
                      DbError::Soubor::VlastnikCile);
    m_nahrazeny->mod |= cteniZapis(mod, jsemClenem(st.st_gid) ? 3 : 0) << 6;
}

void Nahrada::overOkoli() const
{
    const std::vector<PrekazkaVedle> prekazky = prekazkyVedleCesty(m_cesta);
    if (!prekazky.empty())
        throw DbError(SQLITE_CANTOPEN,
                      QStringLiteral("%1 thing(s) that others left beside %2 keep it from being replaced")
                          .arg(prekazky.size())
                          .arg(m_cil),
                      prekazky.front().druh);
}

void Nahrada::ulozNovy()
{
    if (::fchmod(m_fd, modKonecny()) != 0) {
        const int chyba = errno;
        if (!bezModu(chyba))
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("cannot set the access mode of %1").arg(m_docasny),
                          DbError::Soubor::Zadny, chyba);
    }
    // umisti() syncs it again, with nothing left to write.
    if (const int chyba = umisteni::synchronizujSoubor(m_fd))
        throw chybaSynchronizace(SQLITE_IOERR_FSYNC, QStringLiteral("the new file of %1").arg(m_cil), chyba);
}

std::unique_ptr<denik::VratnaZnacka> Nahrada::oznacStary() const
{
    // Only a file that is there is marked, and only where its mark would not refuse it by itself
    // once the journal is gone: a refusal of this very file (or something this user cannot read)
    // stays as it is, so that no kill meanwhile turns it into a mark that lets the journal be
    // replayed into a file refused as damaged.
    struct stat stary {};
    if (::stat(jmeno::naBajty(m_cesta).constData(), &stary) != 0 || denik::znacka(m_cesta).odmitaBezDeniku())
        return nullptr;
    std::unique_ptr<denik::VratnaZnacka> znacka = denik::VratnaZnacka::oznac(m_cesta, denik::Znacka::NeprehratelnyDenik);
    if (!znacka)
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("cannot mark %1 before its journal is removed").arg(m_cil));
    return znacka;
}

void Nahrada::odstranDenik(bool zmeny, denik::VratnaZnacka* znacka) const
{
    const QByteArray denik = jmeno::naBajty(m_cesta) + denik::PRIPONA_DENIKU;
    if (::unlink(denik.constData()) == 0 || errno == ENOENT || !zmeny)
        return;
    const int chyba = errno;
    // The old file is as it was, beside its journal, and so is its mark. A mark that cannot be put
    // back leaves the refusal's mark: it records the journal, which is judged and replayed at the
    // next opening as any crash's, and the file is checked whole; only the mark that stood there
    // is lost.
    const bool vracena = !znacka || znacka->vrat();
    throw DbError(SQLITE_CANTOPEN,
                  QStringLiteral("cannot remove the journal of %1: %2%3")
                      .arg(m_cil, textErrno(chyba),
                           vracena ? QString()
                                   : QStringLiteral("; the mark that stood beside it could not be put back, and the "
                                                    "mark written for the journal's removal stays")),
                  DbError::Soubor::Zadny, chyba);
}

void Nahrada::umistiNovy()
{
    const umisteni::Vysledek v =
        umisteni::umisti(m_fd, AT_FDCWD, jmeno::naBajty(m_docasny).constData(), jmeno::naBajty(m_cil));
    if (v.krok == umisteni::Krok::Prejmenovani)
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("cannot move the new file to %1: %2").arg(m_cil, textErrno(v.chyba)),
                      DbError::Soubor::Zadny, v.chyba);
    if (v.krok == umisteni::Krok::Soubor)
        throw chybaSynchronizace(SQLITE_IOERR_FSYNC, QStringLiteral("the new file of %1").arg(m_cil), v.chyba);
    ::close(m_fd);
    m_fd = -1;
    // The new file holds the name, which may not be on the disk: the command fails saying so, and
    // the mark stays as after a kill once the new file has the name.
    if (v.krok == umisteni::Krok::Slozka)
        throw DbError(SQLITE_IOERR_DIR_FSYNC,
                      QStringLiteral("%1 holds the new file, but its folder cannot be synced: %2").arg(m_cil, textErrno(v.chyba)),
                      DbError::Soubor::NeulozeneJmeno, v.chyba);
}

// The files beside the target belong to the file being replaced, and none may reach the new
// one: the engine would replay a rollback journal into it, and another program a WAL file. Only a
// regular file with one name is taken for one of them (what else stands there refuses the
// replacement, as it did in the constructor, and so does a WAL file with content: another
// program's log, which may hold its committed changes). The new file is on the disk before
// anything beside the target changes, and what may have appeared beside it since the constructor
// is looked at again; then, whatever the step at which the program is killed, no opening uses a
// file that a journal was meant for without it:
//   1. A rollback journal that the engine would replay may hold the pages of a transaction that
//      the old file holds in part: the old file is marked first as refused once that journal is
//      gone (denik::Znacka::NeprehratelnyDenik, with the identity of both), unless its mark
//      refuses it already. Killed here, the journal is still beside its file, and is judged and
//      replayed as any crash's journal.
//   2. The journal goes. Killed here, the old file (still that file) is refused as damaged.
//      A journal that the engine never replays (empty, or never synced) tells nothing of the old
//      file: it is not marked for it, and where this user may not remove it (another member's in
//      a folder with the sticky bit), it stays, as after any write of such a member. Where a
//      journal that would be replayed cannot go after all, the mark that stood there is put back
//      as it was found (none where none stood), and the command fails.
//   3. The new file takes the target's name, and the folder is synced (kdb::umisteni). Killed
//      here, the mark names another file: the new one is checked once, passes, and the mark goes.
//      A folder that cannot be synced fails the command as a kill here leaves it.
//   4. An empty WAL file and the shared-memory file go (odstranPrazdnyWal()): only now, so that a
//      command that fails before leaves them; this program never uses them beside a file.
//   5. The mark goes.
// The target stays locked throughout, so no copy of the program can open it meanwhile.
void Nahrada::nahrad()
{
    if (m_fd < 0)
        throw DbError(SQLITE_MISUSE, QStringLiteral("the new file has already been moved"));
    ulozNovy();
    overOkoli();
    // Only a journal that may hold a crash's changes (the engine would replay it, or this user
    // cannot tell) says anything of the old file.
    const bool zmeny = denik::precti(m_cesta) != denik::Stav::Zadny;
    {
        const std::unique_ptr<denik::VratnaZnacka> znacka = zmeny ? oznacStary() : nullptr; // 1
        odstranDenik(zmeny, znacka.get());                                              // 2
    } // the mark kept aside goes with the journal
    umistiNovy();                               // 3
    odstranPrazdnyWal(jmeno::naBajty(m_cesta)); // 4
    // A mark that asked for the replaced file to be checked would make the new one look suspect.
    denik::odznac(m_cesta); // 5
    m_zamekCile.reset();
}

} // namespace kdb
