#include "db/database.h"

#include "db/ochrana/cekani.h"
#include "db/collation.h"
#include "db/ochrana/denik.h"
#include "db/funkce.h"
#include "db/ochrana/hlidac.h"
#include "db/jmeno.h"
#include "db/schema.h"
#include "db/ztrata.h"
#include "db/sqlite.h"
#include "db/ochrana/zamek.h"
#include "db/ochrana/docasny.h"
#include "db/ochrana/pridruzene.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb {

namespace {

// The cipher settings of every database file of the program, stated here once:
// SQLCipher 3's key derivation (PBKDF2-HMAC-SHA1, 64000 iterations) and page HMAC
// (HMAC-SHA1). A build against SQLCipher 4 reads them through its compatibility switch,
// which SQLCipher 3 ignores as an unknown pragma; the page size and the iterations are
// then stated again, so that neither rests on a library default.
//
// New files get 4096-byte pages: a fourth of the pages to decrypt and check for the
// same rows. Files made with 1024-byte pages (SQLCipher 3's default, and this program's
// before) keep them: a page size is never changed on opening.
constexpr int STRANKA_NOVYCH = 4096;
constexpr int STRANKA_STARYCH = 1024;
constexpr int KDF_ITERACE = 64000;

// Decrypted pages kept in memory (KiB): enough for the risk table and its indexes at
// 100 000 risks, so that filling the register again reads from memory instead of
// decrypting every page once more. The engine's default (2 MB) holds a small fraction.
constexpr int CACHE_KIB = 64 * 1024;

QString textChyby(sqlite3* db, int rc)
{
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return QString::fromUtf8(msg ? msg : "");
}

// The system's error number behind the failure `rc` of a call on `db`: the engine keeps it for
// its I/O errors and failed openings only, and an older one stays until the next of those.
int chybaSystemu(sqlite3* db, int rc)
{
    const int druh = rc & 0xff;
    return db && (druh == SQLITE_IOERR || druh == SQLITE_CANTOPEN) ? sqlite3_system_errno(db) : 0;
}

// The error of a failed call on `db`; a statement that a refused journal stopped is marked
// as such, whichever statement it was, and so is every statement of a connection that can no
// longer read its file (ztrataSouboru()).
DbError chybaEnginu(sqlite3* db, int rc, const QString& text)
{
    hlidac::prevezmiVyjimku();
    const char* soubor = db ? sqlite3_db_filename(db, "main") : nullptr;
    // The note is taken whenever a statement of the file failed, so that it never stays behind
    // to mislabel a later failure of the same file.
    const DbError::Soubor odmitnuti =
        soubor ? hlidac::prevezmiOdmitnuti(jmeno::zBajtu(soubor)) : DbError::Soubor::Zadny;
    switch (odmitnuti) {
    case DbError::Soubor::NeprehratelnyDenik:
        return DbError(SQLITE_CORRUPT,
                       QStringLiteral("the rollback journal beside the file is cut short or names another file"),
                       odmitnuti);
    case DbError::Soubor::NecitelnyDenik:
        return DbError(SQLITE_CANTOPEN, QStringLiteral("the rollback journal beside the file cannot be read"),
                       odmitnuti);
    case DbError::Soubor::NeodstranitelnyDenik:
        return DbError(SQLITE_IOERR_DELETE,
                       QStringLiteral("the rollback journal beside the file was replayed but cannot be removed"),
                       odmitnuti);
    case DbError::Soubor::CiziDenik:
        return DbError(SQLITE_CANTOPEN, QStringLiteral("something that is no journal stands in the journal's place"),
                       odmitnuti);
    case DbError::Soubor::RezimWal:
        return DbError(SQLITE_CANTOPEN, QStringLiteral("the file is in WAL mode"), odmitnuti);
    default:
        if (const std::optional<DbError> ztracena = ztrata::Ztracena::ztrata(db))
            return DbError(rc, text, ztracena->soubor(), ztracena->chybaSystemu());
        // The engine refuses to read a file beside a crash's journal that this user, who may not
        // write the file, cannot replay: a journal that keeps this user out, as one it cannot read.
        if (db && (rc & 0xff) == SQLITE_READONLY && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK) {
            if (const auto& hlaseni = hlidac::priOdmitnutiDeniku(); hlaseni && soubor)
                hlaseni(jmeno::zBajtu(soubor), DbError::Soubor::NecitelnyDenik);
            return DbError(rc, QStringLiteral("a crash's rollback journal beside a file this user may not write"),
                           DbError::Soubor::NecitelnyDenik);
        }
        return DbError(rc, text, DbError::Soubor::Zadny, chybaSystemu(db, rc));
    }
}

DbError chybaEnginu(sqlite3* db, int rc)
{
    return chybaEnginu(db, rc, textChyby(db, rc));
}

// Whether the failure `rc` of a statement, or of the engine's own read, may come of the file rather
// than of the statement, so that it is worth a look whether the file still reads (pohledNaSoubor()):
// an error that leaves the engine's pager unable to go on (it undoes the transaction by the journal
// at the next read), one that a read meets when it cannot read the file, or the engine's refusal to
// write a file whose name no longer leads to it (also where the volume is gone). That refusal is
// SQLITE_READONLY, which is also how a connection that may only read (the user may not write the
// file) refuses every write, and how it refuses to read beside a crash's journal it cannot undo:
// those say nothing of the volume, and the look finds the file readable, but where the volume is
// gone such a refused save ends the session at once, as any other statement would.
bool moznaChybaSouboru(int rc)
{
    const int druh = rc & 0xff;
    return druh == SQLITE_IOERR || druh == SQLITE_FULL || druh == SQLITE_CANTOPEN || druh == SQLITE_READONLY;
}

// A system's error that says the volume under a file is gone (a stick pulled out, a FUSE folder
// whose process ended, a network share lost).
bool jeSvazekPryc(int chyba)
{
    switch (chyba) {
    case EIO:
    case ENOTCONN:
    case ENODEV:
    case ENXIO:
    case ESHUTDOWN:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return true;
    default:
        return false;
    }
}

// Why the file of `db` itself can no longer be read (the system's error number), or 0 where it
// can: the engine's read may be served from the pages it keeps in memory, and the system's read
// from the pages the system keeps, and a look at its name from what the system remembers of it,
// also when the volume under the file is gone. So the file's folder is opened too, which asks the
// volume itself (the file is never opened: closing another descriptor of it would let go of the
// engine's locks); a folder that merely cannot be opened by this user is no sign of a volume gone.
int chybaCteni(sqlite3* db)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return 0;
    // A file shorter than that (one being made) reads.
    char hlavicka[100];
    errno = 0;
    const int rc = f->pMethods->xRead(f, hlavicka, int(sizeof hlavicka), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return errno ? errno : EIO;
    const char* soubor = sqlite3_db_filename(db, "main");
    if (!soubor || !*soubor)
        return 0;
    const QByteArray slozka = jmeno::slozka(QByteArray(soubor));
    const int fd = ::open(slozka.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return jeSvazekPryc(errno) ? errno : 0;
}

bool souborCitelny(sqlite3* db)
{
    return chybaCteni(db) == 0;
}

// Whether a statement of `db` is in the middle of its rows: it keeps the engine from the undo.
bool rozpracovanyDotaz(sqlite3* db)
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
        if (sqlite3_stmt_busy(s))
            return true;
    }
    return false;
}

// Whether the engine still reads the file of `db`, where it reads the file itself: no transaction
// open, no statement in the middle of its rows. A refused journal that the read meets is no failure
// to read the file (its refusal is heard as at any read).
bool enginCte(sqlite3* db)
{
    if (!sqlite3_get_autocommit(db) || rozpracovanyDotaz(db))
        return true;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK || !moznaChybaSouboru(rc))
        return true;
    const DbError cteni = chybaEnginu(db, rc);
    return cteni.jePoskozeny() && cteni.soubor() != DbError::Soubor::NevracenaZmena;
}

// What a look at the file of `db` finds after a statement failed for it.
struct PohledNaSoubor {
    enum class Stav {
        Cte,            // the file reads: the failure is the statement's own
        Necte,          // the file can no longer be read
        OdmitnutyDenik, // the engine's read met a refused journal
    };
    Stav stav = Stav::Cte;
    int proc = 0;                      // Necte: the system's error number where known, else 0
    std::optional<DbError> odmitnuti; // OdmitnutyDenik: the refusal, which ends the session itself
};

// Whether the file of `db` still reads after a statement failed for it. The engine is asked first,
// once it has ended the transaction and no statement of the connection is in the middle of its rows
// (either would keep it from the undo): after a failed write its read undoes the write by the journal,
// and where that read fails for the file too (the undo writes where the write could not, the volume
// is gone), the connection can read nothing more. Otherwise, or where the engine's read passes from
// memory, the file itself is read (chybaCteni()).
PohledNaSoubor pohledNaSoubor(sqlite3* db)
{
    using Stav = PohledNaSoubor::Stav;
    if (sqlite3_get_autocommit(db) && !rozpracovanyDotaz(db)) {
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            DbError cteni = chybaEnginu(db, rc);
            if (cteni.jePoskozeny())
                return {Stav::OdmitnutyDenik, 0, std::move(cteni)};
            if (!moznaChybaSouboru(rc))
                return {Stav::Cte, 0, std::nullopt};
            return {Stav::Necte, 0, std::nullopt}; // the engine's read gives no reason of the file's
        }
    }
    const int proc = chybaCteni(db);
    return {proc == 0 ? Stav::Cte : Stav::Necte, proc, std::nullopt};
}

// After a statement of `db` failed with `chyba`: where the failure may come of the file and the file
// can no longer be read, the connection is marked `znacka` (ztrata::znacka(): NevracenaZmena for a
// change of the user's, NecitelnySoubor for anything else), every statement of it fails so marked (chybaEnginu()),
// whatever was open is rolled back (the change waits in the journal for the next opening), and the
// session that has the file open hears of it as of a refused journal. A refused journal met on the
// way is its own error. Where the file reads, `chyba` is the failure as it is.
DbError poNezdaru(sqlite3* db, DbError chyba, DbError::Soubor znacka)
{
    if (chyba.soubor() != DbError::Soubor::Zadny || !moznaChybaSouboru(chyba.kod()))
        return chyba;
    const PohledNaSoubor pohled = pohledNaSoubor(db);
    switch (pohled.stav) {
    case PohledNaSoubor::Stav::Cte:
        return chyba;
    case PohledNaSoubor::Stav::OdmitnutyDenik:
        return *pohled.odmitnuti;
    case PohledNaSoubor::Stav::Necte:
        break;
    }
    // A failure that gives no reason of its own (the engine's refusal of a file it cannot find)
    // is said with the reason the file no longer reads.
    const bool bezDuvodu = pohled.proc != 0 && chyba.chybaSystemu() == 0;
    const DbError oznacena(bezDuvodu ? SQLITE_IOERR : chyba.kod(), chyba.text(), znacka,
                           bezDuvodu ? pohled.proc : chyba.chybaSystemu());
    ztrata::Ztracena::oznac(db, oznacena);
    // Nothing more of the command reaches the file: what it wrote is undone, or waits in the
    // journal for the next opening.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    const char* soubor = sqlite3_db_filename(db, "main");
    if (const auto& hlaseni = hlidac::priOdmitnutiDeniku(); hlaseni && soubor)
        hlaseni(jmeno::zBajtu(soubor), znacka);
    return oznacena;
}

// The refusal that the mark `z` records for the file as it is now: Zadny where it refuses nothing.
DbError::Soubor odmitnutiZnackou(const denik::StavZnacky& z)
{
    if (!z.zakazujeSoubor())
        return DbError::Soubor::Zadny;
    return z.druh == denik::Znacka::NeprehratelnyDenik ? DbError::Soubor::NeprehratelnyDenik : DbError::Soubor::Poskozeny;
}

// The file at the engine's path of `db`: the journal and the mark lie beside it.
QString cestaSouboru(sqlite3* db)
{
    const char* soubor = sqlite3_db_filename(db, "main");
    return soubor ? jmeno::zBajtu(soubor) : QString();
}

// The refusal that a mark records for the file at the engine's path of `db`, as it is now. Where
// the file itself no longer reads (its volume is gone), what stands in the mark's place cannot be
// read either, and that is no refusal: the file's own failure says what it is.
DbError::Soubor zakazPodleZnacky(sqlite3* db)
{
    const QString cesta = cestaSouboru(db);
    if (cesta.isEmpty())
        return DbError::Soubor::Zadny;
    const DbError::Soubor odmitnuti = odmitnutiZnackou(denik::znacka(cesta));
    if (odmitnuti != DbError::Soubor::Zadny && (!enginCte(db) || !souborCitelny(db)))
        return DbError::Soubor::Zadny;
    return odmitnuti;
}

// Before `db` begins to write: a file that another copy has refused meanwhile gets nothing
// more, and the session that has it open hears of it as of a refused journal.
void hlidejZnacku(sqlite3* db)
{
    const DbError::Soubor odmitnuti = zakazPodleZnacky(db);
    if (odmitnuti == DbError::Soubor::Zadny)
        return;
    if (const auto& hlaseni = hlidac::priOdmitnutiDeniku())
        hlaseni(cestaSouboru(db), odmitnuti);
    throw DbError(SQLITE_CORRUPT, QStringLiteral("the file has been refused since it was opened"), odmitnuti);
}

// `schema` is "" for the main database, or the name of an attached one followed by ".".
void nastavSifru(sqlite3* db, int stranka, const QString& schema = QString())
{
    const QString sql = QStringLiteral(
        "PRAGMA %1cipher_compatibility = 3;"
        "PRAGMA %1cipher_page_size = %2;"
        "PRAGMA %1kdf_iter = %3;").arg(schema).arg(stranka).arg(KDF_ITERACE);
    char* chyba = nullptr;
    int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &chyba);
    QString text = QString::fromUtf8(chyba ? chyba : "");
    sqlite3_free(chyba);
    if (rc != SQLITE_OK)
        throw chybaEnginu(db, rc, text);
}

// The cipher page sizes to try on an existing file, in this order; empty when the file
// must not be opened at all.
//
// A wrong page size reads as "not a database", as a wrong key does; a file whose size is
// no multiple of 4096 bytes has 1024-byte pages. But the first read also replays a
// journal that a crash left beside the file, and the engine then takes the journal's page
// size whatever the cipher was told: a wrong guess decrypts past the end of its pages. So
// a journal that can be replayed decides the size alone; one that cannot yet (no magic)
// still names the size its writer used, which comes first.
std::vector<int> strankyKPokusu(const QString& path)
{
    if (const std::optional<denik::Zahlavi> z = denik::zahlavi(path)) {
        const int stranka = int(z->stranka);
        if (stranka == STRANKA_NOVYCH || stranka == STRANKA_STARYCH) {
            if (z->prehratelny)
                return {stranka};
            return {stranka, stranka == STRANKA_NOVYCH ? STRANKA_STARYCH : STRANKA_NOVYCH};
        }
        if (z->prehratelny)
            return {};
    }
    struct stat st {};
    if (::stat(jmeno::naBajty(path).constData(), &st) != 0 || st.st_size % STRANKA_NOVYCH == 0)
        return {STRANKA_NOVYCH, STRANKA_STARYCH};
    return {STRANKA_STARYCH, STRANKA_NOVYCH};
}

// The error of the first read of the file on `db`, which failed with `rc`. A file whose header
// says it is in WAL mode fails there with the plain SQLITE_CANTOPEN, as do other causes (a journal
// that cannot be opened): that header is read only once the page decrypts (key and page size fit),
// and is encrypted, so the engine itself is asked again, holding the file alone (locking mode
// EXCLUSIVE), where it turns to WAL mode without shared memory and asks for the WAL file, which is
// refused (hlidac.h). Held alone only for that moment, and never waited for: the connection is
// closed after it, and where another connection reads the file (the other program, in WAL mode),
// the plain error stays.
DbError chybaPrvnihoCteni(sqlite3* db, int rc)
{
    DbError chyba = chybaEnginu(db, rc);
    if (chyba.soubor() != DbError::Soubor::Zadny || (rc & 0xff) != SQLITE_CANTOPEN)
        return chyba;
    nastavCekani(db, 0);
    const int znovu = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; SELECT count(*) FROM sqlite_master", nullptr,
                                   nullptr, nullptr);
    if (znovu == SQLITE_OK)
        return chyba;
    const DbError wal = chybaEnginu(db, znovu);
    return wal.soubor() == DbError::Soubor::RezimWal ? wal : chyba;
}

// One keyed connection whose cipher has pages of `stranka` bytes. The first read tells
// whether key and page size fit: either wrong reads as "not a database".
sqlite3* pripoj(const QString& path, const QString& klic, int flags, int stranka)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(jmeno::naBajty(path).constData(), &db, flags, hlidac::vfs());
    if (rc != SQLITE_OK) {
        DbError chyba(rc, textChyby(db, rc), DbError::Soubor::Zadny, chybaSystemu(db, rc));
        sqlite3_close_v2(db);
        throw chyba;
    }
    // Before anything reads: while another copy of the program commits, even the first
    // read of the schema waits for it like every later statement.
    nastavCekani(db, CEKANI_MS);
    try {
        // The program's files always have a key. An existing file opened without one is read
        // as it is: an unencrypted file (a plain copy) opens, an encrypted one reads as no
        // database. A new file is never made without a key (open() refuses it).
        if (!klic.isEmpty()) {
            QByteArray k = klic.toUtf8();
            rc = sqlite3_key(db, k.constData(), int(k.size()));
            if (rc != SQLITE_OK)
                throw chybaEnginu(db, rc);
            nastavSifru(db, stranka);
        }
        // The engine reads the schema for this already: the first read of the file.
        const QByteArray cache = QStringLiteral("PRAGMA cache_size = -%1").arg(CACHE_KIB).toUtf8();
        rc = sqlite3_exec(db, cache.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw chybaPrvnihoCteni(db, rc);
        zaregistrujKolaci(db);
        zaregistrujFunkce(db);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw chybaPrvnihoCteni(db, rc);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

} // namespace

DbError::DbError(int kod, const QString& text, Soubor soubor, int chybaSystemu)
    : std::runtime_error(QStringLiteral("%1 (%2)").arg(text).arg(kod).toStdString()), m_kod(kod), m_text(text),
      m_soubor(soubor), m_chybaSystemu(chybaSystemu)
{
}

bool DbError::jeOdmitnuti() const
{
    return (m_kod & 0xff) == SQLITE_CONSTRAINT;
}

bool DbError::jeZamceno() const
{
    const int kod = m_kod & 0xff;
    return kod == SQLITE_BUSY || kod == SQLITE_LOCKED;
}

// ---------------------------------------------------------------- Statement

Statement::Statement(sqlite3* db, const QString& sql)
    : m_db(db)
{
    QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, !sqlite3_get_autocommit(db));
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_bezi(other.m_bezi), m_jmena(std::move(other.m_jmena))
{
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::fail(int rc, bool vTransakci)
{
    // The text first: resetting may replace it.
    DbError chyba = chybaEnginu(m_db, rc);
    sqlite3_reset(m_stmt);
    m_bezi = false;
    const bool zapis = vTransakci || (m_stmt && !sqlite3_stmt_readonly(m_stmt));
    throw poNezdaru(m_db, chyba, ztrata::znacka(zapis));
}

// A statement in the middle of its rows refuses new values (SQLITE_MISUSE) and holds
// a read lock that keeps other copies of the program from writing.
void Statement::kZacatku()
{
    if (m_bezi) {
        sqlite3_reset(m_stmt);
        m_bezi = false;
    }
}

Statement& Statement::bind(int i, const QString& text)
{
    if (text.contains(QChar(u'\0')))
        throw DbError(SQLITE_CONSTRAINT_CHECK, QStringLiteral("a text containing U+0000 is refused"));
    kZacatku();
    QByteArray utf8 = text.toUtf8();
    int rc = sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int i, double cislo)
{
    if (!jeSingle(cislo))
        throw DbError(SQLITE_CONSTRAINT_CHECK, QStringLiteral("a number beyond single precision is refused"));
    kZacatku();
    int rc = sqlite3_bind_double(m_stmt, i, naSingle(cislo));
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int i, qint64 cislo)
{
    kZacatku();
    int rc = sqlite3_bind_int64(m_stmt, i, cislo);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bindPresne(int i, double cislo)
{
    kZacatku();
    int rc = sqlite3_bind_double(m_stmt, i, cislo);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int i, Null)
{
    kZacatku();
    int rc = sqlite3_bind_null(m_stmt, i);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int i, const QDate& datum)
{
    if (!datum.isValid())
        return bind(i, null);
    return bind(i, datum.toString(QStringLiteral("yyyy-MM-dd")));
}

Statement& Statement::bindBajty(int i, const QByteArray& bajty)
{
    kZacatku();
    int rc = sqlite3_bind_blob(m_stmt, i, bajty.constData(), int(bajty.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

bool Statement::next()
{
    const bool prvni = !m_bezi;
    // A statement that writes meets the mark whichever way it is run.
    if (prvni && !sqlite3_stmt_readonly(m_stmt) && sqlite3_get_autocommit(m_db))
        hlidejZnacku(m_db);
    const bool vTransakci = !sqlite3_get_autocommit(m_db);
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_bezi = true;
        if (prvni && m_jmena)
            overJmena();
        return true;
    }
    if (rc == SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        m_bezi = false;
        return false;
    }
    fail(rc, vTransakci);
}

int Statement::execute()
{
    kZacatku();
    if (!sqlite3_stmt_readonly(m_stmt) && sqlite3_get_autocommit(m_db))
        hlidejZnacku(m_db);
    // sqlite3_changes() keeps the count of the last INSERT, UPDATE or DELETE through any
    // statement of another kind; the connection's running total tells whether this one
    // changed rows at all.
    const int predtim = sqlite3_total_changes(m_db);
    const bool vTransakci = !sqlite3_get_autocommit(m_db);
    int rc = sqlite3_step(m_stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE) {
        const bool zmenil = !sqlite3_stmt_readonly(m_stmt) && sqlite3_total_changes(m_db) != predtim;
        const int zmeneno = zmenil ? sqlite3_changes(m_db) : 0;
        sqlite3_reset(m_stmt);
        return zmeneno;
    }
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
        sqlite3_reset(m_stmt);
        return 0;
    }
    fail(rc, vTransakci);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_bezi = false;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

int Statement::columnIndex(const QString& name) const
{
    return hledej(name, false);
}

// A name out of the order of the last run of reads: a spelling asked for before, or one
// compared with every column name once, then remembered.
int Statement::najdiSloupec(const QString& name, bool povinny) const
{
    if (!m_jmena) {
        m_jmena = std::make_unique<Jmena>();
        const int n = columnCount();
        m_jmena->sloupce.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            m_jmena->sloupce.emplace_back(sqlite3_column_name(m_stmt, i));
    }
    auto& zname = m_jmena->zname;
    for (size_t i = 0; i < zname.size(); ++i) {
        if (zname[i].jmeno == name) {
            m_jmena->dalsi = i + 1;
            return zname[i].sloupec;
        }
    }
    const auto& sloupce = m_jmena->sloupce;
    for (size_t i = 0; i < sloupce.size(); ++i) {
        if (QString::fromUtf8(sloupce[i]).compare(name, Qt::CaseInsensitive) == 0) {
            // A deep copy: a copy that shares the caller's characters (a literal, raw data)
            // would change with them.
            zname.push_back({QString(name.constData(), name.size()), int(i)});
            m_jmena->dalsi = zname.size();
            return int(i);
        }
    }
    if (povinny)
        throw DbError(SQLITE_RANGE, QStringLiteral("no such column: %1").arg(name));
    return -1;
}

// Whether the columns are still those the names were looked up in; otherwise they are
// looked up again.
void Statement::overJmena()
{
    const auto& sloupce = m_jmena->sloupce;
    bool stejne = int(sloupce.size()) == columnCount();
    for (size_t i = 0; stejne && i < sloupce.size(); ++i) {
        const char* jmeno = sqlite3_column_name(m_stmt, int(i));
        stejne = jmeno && std::strcmp(jmeno, sloupce[i].constData()) == 0;
    }
    if (!stejne)
        m_jmena.reset();
}

bool Statement::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

Statement::Druh Statement::druh(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return Druh::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return Druh::Cislo;
    case SQLITE_BLOB:
        return Druh::Blob;
    default:
        return Druh::Text;
    }
}

QString Statement::text(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, col));
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(m_stmt, col);
        // Every whole number up to 2^53 is exact in a double (ids among them): in full.
        if (std::trunc(v) == v && std::fabs(v) <= 9007199254740992.0)
            return QString::number(qint64(v));
        return QString::number(v, 'g', 7);
    }
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col)),
                                 sqlite3_column_bytes(m_stmt, col));
    }
}

double Statement::real(int col) const
{
    return sqlite3_column_double(m_stmt, col);
}

qint64 Statement::integer(int col) const
{
    if (sqlite3_column_type(m_stmt, col) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, col);
    const double v = sqlite3_column_double(m_stmt, col);
    // llround() has no result outside the range: 2^63 is the first double beyond it.
    if (!(std::fabs(v) < 9223372036854775808.0))
        return std::isnan(v) ? 0 : (v < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
    return qint64(std::llround(v));
}

QDate Statement::date(int col) const
{
    if (isNull(col))
        return QDate();
    return QDate::fromString(text(col), QStringLiteral("yyyy-MM-dd"));
}

// ---------------------------------------------------------------- Database

Database::Database(sqlite3* db, const QString& path, std::unique_ptr<FileLock> zamek)
    : m_db(db), m_path(path), m_zamek(std::move(zamek))
{
}

Database::~Database()
{
    m_cache.clear(); // finalised before the connection closes
    sqlite3_close_v2(m_db);
    ztrata::Ztracena::zapomen(m_db);
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& klic, Rezim rezim)
{
    // The journal and the mark lie beside the file the engine opens: through a link, that
    // is the file the link leads to.
    const QString cesta = hlidac::cestaEnginu(path);
    // The lock comes first: a file that another copy of the program has alone is not
    // even read.
    std::unique_ptr<FileLock> zamek;
    bool jinaKopie = false; // another copy of the program has the file open
    // The journal beside the file before it is locked: only this one may be a crash's
    // leftover. One that appears later, or changes, is of a copy that began to write since
    // (and should that copy crash, the engine replays its journal at a later read).
    QByteArray denikPred;
    if (rezim == Rezim::Existujici) {
        // Before anything beside the file is looked at or written: it could have no journal or mark.
        if (pridruzene::jePrilisDlouhe(cesta))
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("the name is too long"), DbError::Soubor::DlouheJmeno);
        // Told only where a journal may need the file checked: a lock of its own, dropped
        // before the shared one is taken, so that no lock of this opening is ever given up.
        denikPred = denik::identitaDeniku(cesta);
        if (!denikPred.isEmpty())
            jinaKopie = FileLock(path, FileLock::Druh::Vyhradni).stav() == FileLock::Stav::Pouzivany;
        // Another copy that has the file alone (a conversion, a replacement) is waited for as
        // long as its commit would be.
        cekejNaZamek(CEKANI_MS, [&] {
            zamek = std::make_unique<FileLock>(path, FileLock::Druh::Sdileny);
            return zamek->stav() != FileLock::Stav::Pouzivany;
        });
        switch (zamek->stav()) {
        case FileLock::Stav::Drzi:
            break;
        case FileLock::Stav::Nepodporovan:
            // A file system without these locks (some network shares): the file opens as
            // it always has, only "in use" cannot be told there.
            break;
        case FileLock::Stav::Pouzivany:
            throw DbError(SQLITE_BUSY, QStringLiteral("the database is in use"), DbError::Soubor::Pouzivany);
        case FileLock::Stav::NeniSoubor:
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("not a regular file"), DbError::Soubor::NeniSoubor);
        case FileLock::Stav::Chyba:
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
        }
        // What a kill left of the making of the file's journal or mark goes, once per opening.
        uklidOpusteneDocasneDatabaze(cesta);
        // A file refused before stays refused until another file takes its place, and a file
        // beside something that is no mark until that is removed.
        const DbError::Soubor odmitnuti = odmitnutiZnackou(denik::znacka(cesta));
        if (odmitnuti != DbError::Soubor::Zadny)
            throw DbError(SQLITE_CORRUPT, QStringLiteral("the mark beside the file refuses it"), odmitnuti);
    } else {
        if (klic.isEmpty())
            throw DbError(SQLITE_MISUSE, QStringLiteral("a database is never made without a key"));
        const QFileInfo f(path);
        if (f.exists() && (!f.isFile() || f.size() > 0))
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("a new database needs a new file"));
    }

    const int flags = SQLITE_OPEN_READWRITE | (rezim == Rezim::Nova ? SQLITE_OPEN_CREATE : 0);
    const std::vector<int> stranky =
        rezim == Rezim::Existujici ? strankyKPokusu(cesta) : std::vector<int>{STRANKA_NOVYCH};
    if (stranky.empty())
        throw DbError(SQLITE_NOTADB, QStringLiteral("the rollback journal beside the file has a page size of no "
                                                    "database file of the program"));
    // The engine reads (and replays) a crash's journal at the first read, through the
    // check of hlidac.h.
    const quint64 prehranoPred = hlidac::prehrano(cesta);
    sqlite3* db = nullptr;
    for (size_t i = 0; !db; ++i) {
        try {
            db = pripoj(path, klic, flags, stranky[i]);
        } catch (const DbError& e) {
            if (e.kod() != SQLITE_NOTADB || i + 1 == stranky.size())
                throw;
        }
    }
    // Replaced between the lock and the opening: the lock is not on this file.
    if (zamek && !zamek->jeSouborem(path)) {
        sqlite3_close_v2(db);
        throw DbError(SQLITE_BUSY, QStringLiteral("the database was replaced while it was opened"),
                      DbError::Soubor::Pouzivany);
    }
    std::unique_ptr<Database> d(new Database(db, path, std::move(zamek)));
    // A journal the engine did not replay (never synced, or cut to nothing) stays beside a
    // file that no other copy of the program has open only after a crash.
    const bool prehran = hlidac::prehrano(cesta) != prehranoPred;
    const bool zbyl = !denikPred.isEmpty() && !prehran && !jinaKopie && denik::identitaDeniku(cesta) == denikPred;
    if (prehran || zbyl || denik::jeOznacen(cesta)) {
        overSoubor(*d);
        denik::odznac(cesta);
    }
    if (rezim == Rezim::Existujici && sqlite3_db_readonly(db, "main") == 0) {
        // Another copy of the program writing at this moment keeps its lock: the indexes
        // wait for a later opening rather than this opening for the lock.
        nastavCekani(db, 0);
        doplnIndexy(*d);
        nastavCekani(db, CEKANI_MS);
    }
    return d;
}

bool Database::vezmiVyhradne()
{
    return m_zamek && m_zamek->zmen(FileLock::Druh::Vyhradni);
}

void Database::vratSdilene()
{
    if (m_zamek)
        m_zamek->zmen(FileLock::Druh::Sdileny);
}

DbError::Soubor Database::zakazZnackou() const
{
    return zakazPodleZnacky(m_db);
}

void Database::nastavSifruPripojene(const QString& nazev)
{
    nastavSifru(m_db, STRANKA_NOVYCH, nazev + QLatin1Char('.'));
}

Statement Database::prepare(const QString& sql)
{
    return Statement(m_db, sql);
}

CachedStatement Database::cached(const QString& sql)
{
    auto it = m_cache.find(sql);
    if (it == m_cache.end())
        it = m_cache.emplace(sql, std::make_unique<Ulozeny>(Ulozeny{prepare(sql)})).first;
    Ulozeny& u = *it->second;
    if (u.pujceny)
        return CachedStatement(nullptr, nullptr, std::make_unique<Statement>(prepare(sql)));
    u.s.reset();
    u.pujceny = true;
    return CachedStatement(&u.s, &u.pujceny, nullptr);
}

// ---------------------------------------------------------------- CachedStatement

CachedStatement::CachedStatement(Statement* s, bool* pujceny, std::unique_ptr<Statement> vlastni)
    : m_s(vlastni ? vlastni.get() : s), m_pujceny(pujceny), m_vlastni(std::move(vlastni))
{
}

CachedStatement::CachedStatement(CachedStatement&& other) noexcept
    : m_s(other.m_s), m_pujceny(other.m_pujceny), m_vlastni(std::move(other.m_vlastni))
{
    other.m_s = nullptr;
    other.m_pujceny = nullptr;
}

CachedStatement::~CachedStatement()
{
    if (m_pujceny) {
        m_s->reset();
        *m_pujceny = false;
    }
}

void Database::exec(const QString& sql)
{
    // Fixed text may write, and it begins every Transaction: outside a transaction, nothing
    // runs on a file refused since.
    if (sqlite3_get_autocommit(m_db))
        hlidejZnacku(m_db);
    char* chyba = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &chyba);
    QString text = QString::fromUtf8(chyba ? chyba : "");
    sqlite3_free(chyba);
    if (rc != SQLITE_OK)
        throw poNezdaru(m_db, chybaEnginu(m_db, rc, text), ztrata::znacka(true));
}

std::optional<DbError> Database::ztrataSouboru() const
{
    return ztrata::Ztracena::ztrata(m_db);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db, Zacatek zacatek)
    : m_db(db)
{
    if (sqlite3_get_autocommit(m_db.handle())) {
        // IMMEDIATE takes the write lock at once, so a second copy of the program waits on
        // the busy timeout here rather than failing in the middle of the command.
        m_db.exec(zacatek == Zacatek::Vyhradne ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        m_bod = QStringLiteral("kdb_bod_%1").arg(++m_db.m_bodyUlozeni);
        m_db.exec(QStringLiteral("SAVEPOINT ") + m_bod);
    }
}

Transaction::~Transaction()
{
    if (!m_aktivni)
        return;
    // Errors are of no use here: an engine error may already have ended the whole
    // transaction, and then there is nothing left to undo.
    if (m_bod.isEmpty()) {
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_bod).toUtf8();
        sqlite3_exec(m_db.handle(), sql.constData(), nullptr, nullptr, nullptr);
    }
}

void Transaction::commit()
{
    m_db.exec(m_bod.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_bod);
    m_aktivni = false;
}

// The engine's own SQLITE_CORRUPT (or "not a database" for a page that no longer
// decrypts) while checking says the same as a report of faults.
void overSoubor(Database& db)
{
    QStringList nalezy;
    try {
        Statement s = db.prepare(QStringLiteral("PRAGMA main.quick_check"));
        while (s.next())
            nalezy << s.text(0);
    } catch (const DbError& e) {
        const int kod = e.kod() & 0xff;
        if ((kod != SQLITE_CORRUPT && kod != SQLITE_NOTADB) || e.soubor() == DbError::Soubor::NeprehratelnyDenik)
            throw;
        nalezy << e.text();
    }
    if (nalezy != QStringList{QStringLiteral("ok")}) {
        denik::oznacOdmitnuty(cestaSouboru(db.handle()), denik::Znacka::Poskozeny);
        throw DbError(SQLITE_CORRUPT,
                      QStringLiteral("the database file is damaged: %1").arg(nalezy.join(QStringLiteral("; "))),
                      DbError::Soubor::Poskozeny);
    }
}

QString jakoVPoli(const QString& vyraz)
{
    // CR LF first, so that it becomes one LF and not two.
    return QStringLiteral("replace(replace(replace(replace(replace(%1, char(13, 10), char(10)), char(13), char(10)), "
                          "char(8232), char(10)), char(8233), char(10)), char(160), ' ')")
        .arg(vyraz);
}

} // namespace kdb
