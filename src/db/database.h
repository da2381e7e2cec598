#pragma once

#include <QDate>
#include <QString>

#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kdb {

// An error of the database engine: its result code and its own text.
//
// The program's own refusals of a file carry the result code that fits them best and
// say what they are in soubor(), so that a window can show its own message:
//   Pouzivany           SQLITE_BUSY      another copy of the program has the file open (or
//                                        has it alone); the engine's own SQLITE_BUSY after
//                                        the busy timeout is not marked
//   ChranenyProtiZapisu SQLITE_READONLY  an existing file that a command would replace is
//                                        write protected
//   NeniSoubor          SQLITE_CANTOPEN  a folder, FIFO, device or socket where a database
//                                        file is expected
//   Poskozeny           SQLITE_CORRUPT   a file that fails its check of the whole file
//                                        (overSoubor()): after a crash, or while it is marked
//                                        to be checked (Database::open); the engine's own
//                                        SQLITE_CORRUPT is not marked
//   NeprehratelnyDenik  SQLITE_CORRUPT   a file beside a crash's journal that the engine would
//                                        replay only in part, or that names another file
//                                        (hlidac.h), at any statement of any connection: the
//                                        file is left as the crash left it, and so is the
//                                        journal
//   NecitelnyDenik      SQLITE_CANTOPEN  a file beside a journal that this user may not both
//                                        read and write (hlidac.h): both are left as they are,
//                                        nothing is marked, until the journal's owner opens the
//                                        file
//   NeodstranitelnyDenik SQLITE_IOERR    a file beside a crash's journal that this user has
//                                        replayed but can neither remove nor empty (hlidac.h):
//                                        the file holds what it held before the crash, the
//                                        journal stays until whoever can remove it opens the file
//   CiziDenik           SQLITE_CANTOPEN  something that is no journal (a link, a pipe, a socket,
//                                        a folder, a device, a file with another name that a
//                                        write would use) stands in the journal's place, or
//                                        anything the engine would read as its WAL file in that
//                                        file's place (hlidac.h): nothing there is used and nothing
//                                        is marked; the file opens once it is gone
//   RezimWal            SQLITE_CANTOPEN  a file whose header says it is in WAL mode, which another
//                                        program turned it to, with nothing in its WAL file's place
//                                        (Database::open, hlidac.h): nothing is used, made or
//                                        marked; the file opens once that program has left WAL mode
//   Pridruzeny          SQLITE_CANTOPEN  a name that a command would write, and that belongs to
//                                        a file beside a database file (pridruzene.h)
//   CiziVedleCile       SQLITE_CANTOPEN  something that is no file of its own (a link, a pipe, a
//                                        folder, a file with another name, another program's
//                                        log with content) stands beside a file that a command
//                                        would make, at a name the engine opens for it
//                                        (kdb::ciziVedle()): nothing there is used, marked or
//                                        removed
//   SkupinaCile         SQLITE_CANTOPEN  the file that a command would replace is of a group that
//                                        this user cannot give the new file (Nahrada)
//   VlastnikCile        SQLITE_CANTOPEN  the file that a command would replace is another user's,
//                                        who would have less access to the new file, of this user's
//                                        own, than to the old one (Nahrada)
//   SlozkaCile          SQLITE_CANTOPEN  the file that a command would replace is another user's in
//                                        a folder with the sticky bit, which lets only that user (and
//                                        the folder's owner) replace it (Nahrada)
//   DenikCile           SQLITE_CANTOPEN  beside the name that a command would write lies a journal
//                                        that the command would have to take away (it may hold a
//                                        crash's changes, or this user cannot read it) and that this
//                                        user cannot remove (Nahrada): nothing is written or marked
//   CiziZnacka          SQLITE_CANTOPEN  something that no mark may replace (a folder, a link,
//                                        a special file) stands in the place of the mark of a
//                                        file that a command would make (denik::prekazkaZnacky()):
//                                        the new file would be refused at every opening
//   NevracenaZmena      the write's code  a write of this connection failed (a statement that
//                                        writes, any statement in a transaction or in a command
//                                        that writes, PrikazZapisu) and the file can no longer be
//                                        read, or the engine could not undo the write either (its
//                                        journal stays to be replayed): whatever was open is rolled
//                                        back, and every statement after it fails so marked
//                                        (Database::ztrataSouboru()); the change was not stored,
//                                        the next opening undoes whatever of it reached the file
//   NecitelnySoubor     the read's code   any other statement of this connection (a read, a write
//                                        nobody asked for, NevyzadanyZapis) failed and the file can
//                                        no longer be read (its volume is gone): every statement
//                                        after it fails so marked (Database::ztrataSouboru()); no
//                                        change of the user's was being written
class DbError : public std::runtime_error {
public:
    enum class Soubor {
        Zadny,
        Pouzivany,
        ChranenyProtiZapisu,
        NeniSoubor,
        Poskozeny,
        NeprehratelnyDenik,
        NecitelnyDenik,
        NeodstranitelnyDenik,
        CiziDenik,
        RezimWal,
        Pridruzeny,
        CiziVedleCile,
        SkupinaCile,
        VlastnikCile,
        SlozkaCile,
        DenikCile,
        CiziZnacka,
        NevracenaZmena,
        NecitelnySoubor,
        DlouheJmeno, // the file's name leaves no room for the names beside it
                     // (pridruzene::jePrilisDlouhe())
        NeulozeneJmeno, // a new file took the target's name, but the folder could not be synced
                        // after it: the name may not be on the disk
    };
    DbError(int kod, const QString& text, Soubor soubor = Soubor::Zadny, int chybaSystemu = 0);
    int kod() const { return m_kod; }
    QString text() const { return m_text; }
    Soubor soubor() const { return m_soubor; }
    // The system's error number (errno) of the file operation behind an I/O error of the
    // engine, such as EFBIG for a write past the largest file size allowed; 0 where none is known.
    int chybaSystemu() const { return m_chybaSystemu; }
    // The engine refused a row (key, NOT NULL, CHECK), or binding refused a value.
    bool jeOdmitnuti() const;
    // Another connection's lock kept the statement out (SQLITE_BUSY, SQLITE_LOCKED).
    bool jeZamceno() const;
    bool jePouzivany() const { return m_soubor == Soubor::Pouzivany; }
    bool jeChranenyProtiZapisu() const { return m_soubor == Soubor::ChranenyProtiZapisu; }
    // Refused as damaged, or for a crash's journal beside it that this user cannot replay,
    // read or remove, or for something in the journal's place that is no journal, or in WAL
    // mode: the file cannot be used until that is undone (also no read: the engine takes what
    // stands there for a crash's journal). Met by a statement of a
    // session's open connection, such a refusal ends the session
    // (hlidac::priOdmitnutiDeniku()), which says it: whatever met it shows nothing of its own,
    // so that the refusal is said once.
    bool jePoskozeny() const
    {
        return m_soubor == Soubor::Poskozeny || m_soubor == Soubor::NeprehratelnyDenik ||
               m_soubor == Soubor::NecitelnyDenik || m_soubor == Soubor::NeodstranitelnyDenik ||
               m_soubor == Soubor::CiziDenik || m_soubor == Soubor::RezimWal || jeZtrataSouboru();
    }
    // The connection can read its file no more (NevracenaZmena, NecitelnySoubor): the session
    // ends for it with a sentence of its own, not with the refusal of a file.
    bool jeZtrataSouboru() const
    {
        return m_soubor == Soubor::NevracenaZmena || m_soubor == Soubor::NecitelnySoubor;
    }

private:
    int m_kod;
    QString m_text;
    Soubor m_soubor;
    int m_chybaSystemu;
};

// A NULL value for bind().
struct Null {};
inline constexpr Null null{};

// A number for bind() that is bound exactly, as bindPresne() binds it: for a statement run
// through bindAll() or Database::execute() that compares a number read from the screen.
struct Presne {
    double cislo;
};

// One prepared statement. Values are always bound, never written into the SQL text.
//
// A statement can be run again and again: it resets itself after its last row, after
// an error, and when a value is bound while it is still in the middle of its rows.
// Bound values stay until they are bound anew or reset() clears them.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // Parameters count from 1. Every number of the schema is a Single: doubles are
    // rounded to float precision before they are stored (naSingle(), as the connection's
    // SQL function single() rounds).
    // A text that contains U+0000 is never stored (the engine would keep the whole text,
    // and every length check that stops at the NUL would be wrong): bind() refuses it with
    // a DbError of the SQLITE_CONSTRAINT class (jeOdmitnuti()), and Database::execute()
    // counts such a row as refused, 0 changed rows. A double that is not finite once
    // rounded (NaN, an infinity, or beyond the float range) is refused the same way.
    Statement& bind(int i, const QString& text);
    Statement& bind(int i, const char* text) { return bind(i, QString::fromUtf8(text)); }
    Statement& bind(int i, double cislo);
    Statement& bind(int i, qint64 cislo);
    Statement& bind(int i, int cislo) { return bind(i, qint64(cislo)); }
    Statement& bind(int i, Null);
    // Invalid date = NULL; otherwise the ISO text YYYY-MM-DD.
    Statement& bind(int i, const QDate& datum);
    // Bytes as they stand (a blob): a file name outside UTF-8 reaches the engine whole.
    Statement& bindBajty(int i, const QByteArray& bajty);
    // A number exactly as given, never rounded: a key read back from its column with
    // real() (a risk's id as the engine holds it, 2.5 and 1e19 alike) finds its own row
    // and no other. An infinity stays one; NaN binds as NULL, as the engine stores it.
    Statement& bindPresne(int i, double cislo);
    Statement& bind(int i, Presne p) { return bindPresne(i, p.cislo); }
    template <typename T>
    Statement& bind(int i, const std::optional<T>& v) { return v ? bind(i, *v) : bind(i, null); }

    template <typename... Args>
    Statement& bindAll(const Args&... args)
    {
        int i = 0;
        (bind(++i, args), ...);
        return *this;
    }

    // Steps to the next row of a query; false at the end, and the statement is ready to
    // run again.
    bool next();
    // Runs a statement from its start and gives the number of rows it inserted, updated
    // or deleted: 0 for a statement of any other kind (schema, pragma, query).
    // A row the engine refuses (constraint) counts as 0 changed rows.
    int execute();
    // Back to the start, with every bound value cleared.
    void reset();

    int columnCount() const;
    // Column names ignore letter case. The names are looked up once per statement and
    // spelling, not on every read of a row: when the columns are read in the same order on
    // every row, a read by name costs one compare with the name that came next last time.
    int columnIndex(const QString& name) const; // -1 when there is no such column
    bool isNull(int col) const;
    // The kind of value a column of the current row holds, as the engine stored it.
    enum class Druh { Null, Cislo, Text, Blob };
    Druh druh(int col) const;
    // Text of a column; NULL gives "". Numbers give their short text ("7", not "7.0").
    QString text(int col) const;
    double real(int col) const;
    // Whole number, rounded half away from zero; NULL gives 0. A number beyond the 64-bit
    // range gives the nearest end of it (NaN gives 0): a key that large, or one that is no
    // whole number, is read with real().
    qint64 integer(int col) const;
    // ISO date text read back; NULL or anything else gives an invalid date.
    QDate date(int col) const;

    QString text(const QString& name) const { return text(mustIndex(name)); }
    double real(const QString& name) const { return real(mustIndex(name)); }
    qint64 integer(const QString& name) const { return integer(mustIndex(name)); }
    QDate date(const QString& name) const { return date(mustIndex(name)); }
    bool isNull(const QString& name) const { return isNull(mustIndex(name)); }

private:
    int mustIndex(const QString& name) const { return hledej(name, true); }
    int hledej(const QString& name, bool povinny) const
    {
        // The name that followed the last one asked for: a loop over the rows asks for the
        // same names in the same order. Its own copy is compared, never only the address:
        // a caller's buffer may hold another name by now.
        if (m_jmena && m_jmena->dalsi < m_jmena->zname.size()) {
            const Zname& z = m_jmena->zname[m_jmena->dalsi];
            if (z.jmeno.size() == name.size() &&
                std::memcmp(z.jmeno.constData(), name.constData(), size_t(name.size()) * sizeof(QChar)) == 0) {
                ++m_jmena->dalsi;
                return z.sloupec;
            }
        }
        return najdiSloupec(name, povinny);
    }
    int najdiSloupec(const QString& name, bool povinny) const;
    void overJmena();
    void kZacatku();
    // `vTransakci`: the connection had a transaction open when the failed call began.
    [[noreturn]] void fail(int rc, bool vTransakci = false);

    // The columns by name, built on the first read by name. The engine prepares a
    // statement anew when the schema changes, and its columns may change with it; the
    // names are checked against the statement at the first row of every run.
    struct Zname {
        QString jmeno; // as asked for, a copy of its own
        int sloupec;
    };
    struct Jmena {
        std::vector<QByteArray> sloupce; // as the engine names them, in order
        std::vector<Zname> zname;        // every spelling asked for so far, in the order first asked
        size_t dalsi = 0;                // the spelling after the one last asked for
    };

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_bezi = false; // stepped and not yet reset
    mutable std::unique_ptr<Jmena> m_jmena;
};

class FileLock;
class Database;

// A statement borrowed from a connection's cache (Database::cached()). Use it like a
// pointer to the Statement. When the handle dies the statement is reset, its values are
// cleared and it goes back to the cache; an unfinished query does not keep its read
// lock. The handle must not outlive its Database.
class CachedStatement {
public:
    CachedStatement(CachedStatement&& other) noexcept;
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    CachedStatement& operator=(CachedStatement&&) = delete;
    ~CachedStatement();

    Statement& operator*() const { return *m_s; }
    Statement* operator->() const { return m_s; }

private:
    friend class Database;
    CachedStatement(Statement* s, bool* pujceny, std::unique_ptr<Statement> vlastni);
    Statement* m_s;
    bool* m_pujceny;                    // the cache entry's flag; null for a statement of its own
    std::unique_ptr<Statement> m_vlastni; // when the cached one was already borrowed
};

// An open, keyed database file with the Czech collation and the function single() on its
// connection (zaregistrujFunkce()). While the object lives, it holds a shared lock on the
// file, so that commands which need the file alone can tell that it is in use.
class Database {
public:
    enum class Rezim { Existujici, Nova };
    // Opens the file with the given key and checks that the key fits by reading the
    // schema. Throws DbError: SQLITE_NOTADB for a wrong key or a file that is no database,
    // SQLITE_CANTOPEN for a missing file or one that is not a regular file (NeniSoubor),
    // SQLITE_BUSY marked Pouzivany when the shared lock cannot be taken because another
    // copy of the program has the file alone (it is being replaced or converted), after a
    // wait as long as a statement's for another copy's lock (cekejNaZamek()).
    //
    // Nova creates a new database in a file that does not exist yet or is empty: a file
    // that nobody else knows, whose creator holds it locked while building it, so that no
    // lock is taken here; an empty key is refused (SQLITE_MISUSE). Its cipher pages have 4096 bytes; an existing file is read with
    // the page size it was made with (4096, or 1024 in older files). A rollback journal that a
    // crash left beside it is rolled back with the page size its header names; a journal
    // with a page size of no file of the program keeps the file closed (SQLITE_NOTADB).
    // A journal that the engine would replay only in part keeps the file closed before the
    // engine touches either (SQLITE_CORRUPT marked NeprehratelnyDenik, hlidac.h), at the opening
    // as at any later statement of the connection; so does one this user may not read
    // (NecitelnyDenik), or replays but cannot remove (NeodstranitelnyDenik). A file whose header
    // says that another program turned it to WAL mode, which the program does not use, stays
    // closed too (SQLITE_CANTOPEN marked RezimWal; beside a log in its WAL file's place, CiziDenik).
    // The whole file is checked (overSoubor()), after the rollback and before anything
    // writes, when the engine replayed a journal at this opening, when a journal stays beside
    // a file that no other copy of the program has open (a crash's leftover that the engine
    // does not replay: the journal seen before the file is locked, and unchanged after the
    // engine's first read), and while the file is marked (denik::znacka()). A file refused
    // before and still the same file is refused at once, as it was (Poskozeny or
    // NeprehratelnyDenik, denik::StavZnacky::zakazujeSoubor()), and so is a file whose mark cannot
    // be read (Poskozeny); a check that passes removes the mark. Other openings are not
    // checked, also not beside the journal of another copy's open transaction: they stay fast
    // on large files.
    // Journal and mark are those beside the file a link in `path` leads to.
    // An opening waits for the lock of another copy's commit as long as any statement.
    //
    // An existing file that can be written gets the lookup indexes it lacks
    // (doplnIndexy()); when they cannot be made now, it opens without them.
    static std::unique_ptr<Database> open(const QString& path, const QString& klic,
                                          Rezim rezim = Rezim::Existujici);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement prepare(const QString& sql);

    // A statement prepared once per connection and kept for the next call with the same
    // SQL text: for statements run in loops. It comes reset and without values. The same
    // text taken again while its statement is still borrowed gets a statement of its own.
    // The SQL texts of the program are fixed fragments, so the cache stays small.
    CachedStatement cached(const QString& sql);

    // Prepares, binds and executes; the number of changed rows (a refusal = 0, also of
    // a value that binding refuses).
    template <typename... Args>
    int execute(const QString& sql, const Args&... args)
    {
        Statement s = prepare(sql);
        try {
            s.bindAll(args...);
        } catch (const DbError& e) {
            if (!e.jeOdmitnuti())
                throw;
            return 0;
        }
        return s.execute();
    }

    // The first column of the first row; nullopt when there is no row or the value is NULL.
    template <typename... Args>
    std::optional<QString> scalarText(const QString& sql, const Args&... args)
    {
        Statement s = prepare(sql);
        s.bindAll(args...);
        if (!s.next() || s.isNull(0))
            return std::nullopt;
        return s.text(0);
    }
    template <typename... Args>
    qint64 count(const QString& sql, const Args&... args)
    {
        Statement s = prepare(sql);
        s.bindAll(args...);
        return s.next() ? s.integer(0) : 0;
    }

    // Runs fixed SQL text that holds no values (schema statements, pragmas).
    void exec(const QString& sql);

    // Gives a database attached with a KEY under `nazev` the program's cipher settings
    // with the page size of new files, so that a new file written through it opens like
    // every other file of the program. Call it before the attached file is first used.
    // `nazev` is a fixed identifier of the caller, never outside input.
    void nastavSifruPripojene(const QString& nazev);

    // Turns the connection's shared lock on the file into an exclusive one, for commands
    // that must have the file alone; false when another copy of the program has it open.
    // vratSdilene() turns it back.
    bool vezmiVyhradne();
    void vratSdilene();

    // The refusal that another opening has since marked on the file this connection has open
    // (denik::StavZnacky::zakazujeSoubor(); a mark that cannot be read is Poskozeny, unless the
    // file itself no longer reads either: its volume is gone, and nothing is refused):
    // Poskozeny, NeprehratelnyDenik, or Zadny. One attempt to open the mark, unless it exists.
    // Nothing is written into a file so marked: a write transaction, and a statement that
    // writes outside one (run or stepped), throw SQLITE_CORRUPT marked with the refusal, and
    // hlidac::priOdmitnutiDeniku() hears of it.
    DbError::Soubor zakazZnackou() const;

    // The failure after which this connection reads nothing more: the write the engine could not
    // undo (marked DbError::Soubor::NevracenaZmena), or the statement that found the file no longer
    // readable (NecitelnySoubor), with the engine's code and the system's reason; nullopt while the
    // connection reads. Such a connection fails every later statement with the same mark.
    std::optional<DbError> ztrataSouboru() const;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

private:
    friend class Transaction;
    Database(sqlite3* db, const QString& path, std::unique_ptr<FileLock> zamek);

    struct Ulozeny {
        Statement s;
        bool pujceny = false;
    };

    sqlite3* m_db;
    QString m_path;
    std::unique_ptr<FileLock> m_zamek;
    std::unordered_map<QString, std::unique_ptr<Ulozeny>> m_cache;
    quint64 m_bodyUlozeni = 0; // savepoints opened so far: each gets a name of its own
};

// Checks the whole file of `db` (PRAGMA quick_check) in the caller's read transaction, if
// any. A file with faults, or with a page that no longer reads, is marked as refused
// (denik::oznacOdmitnuty()) and throws SQLITE_CORRUPT marked Poskozeny; any other error (a
// lock, memory, a cut journal) is no verdict and is thrown as it is.
void overSoubor(Database& db);

// Every statement that fails for its file looks whether the file can still be read; where it cannot
// (its volume is gone), the connection is marked (Database::ztrataSouboru()), whatever was open is
// rolled back, and the session hears of it (hlidac::priOdmitnutiDeniku()); otherwise the failure
// is thrown as it is. The mark says whether a change of the user's was being written: the rule
// that gives it, and the connections so marked, are kept in db/ztrata.h.

// A command that writes, from its first read on (the check of the user's rights, the reads by which
// it decides what to write): while one lives on the calling thread, a statement that fails for a
// file that can no longer be read is said as a change not stored (NevracenaZmena), whichever
// statement it was. Commands nest.
class PrikazZapisu {
public:
    PrikazZapisu();
    ~PrikazZapisu();
    PrikazZapisu(const PrikazZapisu&) = delete;
    PrikazZapisu& operator=(const PrikazZapisu&) = delete;
};

// Work that writes although nobody asked for it (a window's size stored as it closes, the folder of
// the last export): while one lives on the calling thread, such a failure is said as a file that no
// longer reads (NecitelnySoubor), also inside a PrikazZapisu. Scopes nest.
class NevyzadanyZapis {
public:
    NevyzadanyZapis();
    ~NevyzadanyZapis();
    NevyzadanyZapis(const NevyzadanyZapis&) = delete;
    NevyzadanyZapis& operator=(const NevyzadanyZapis&) = delete;
};

// One user command is one transaction: committed by commit(), rolled back when the
// object goes out of scope without it (an exception, an early return).
//
// Store functions that each open their own Transaction compose: inside an open
// transaction a Transaction is a savepoint. Its commit() keeps its work for the outer
// transaction to commit or roll back; without commit() only its own work is undone.
// The outermost transaction starts with BEGIN IMMEDIATE, or with BEGIN EXCLUSIVE for a
// command that must keep even the readers of other connections out until it ends.
class Transaction {
public:
    enum class Zacatek { Okamzite, Vyhradne };
    explicit Transaction(Database& db, Zacatek zacatek = Zacatek::Okamzite);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    QString m_bod; // the savepoint's name; empty for the outermost transaction
    bool m_aktivni = true;
};

// The condition that selects open risks: neither completion date is set.
inline constexpr const char* OTEVRENE_RIZIKO = "opatreni_splneno IS NULL AND program_splneno IS NULL";

// The SQL expression of a text as a multi-line box hands it back (prevody::jakoVPoli):
// every line break as LF, a no-break space as a blank. Duplicate checks compare both
// sides through it (with COLLATE CZ, which a function's result does not carry), so a
// text found stored with CR LF is the same text as the one the box holds.
QString jakoVPoli(const QString& vyraz);

} // namespace kdb
