#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace kdb {

// An error of the database engine: its result code and its own text.
class DbError : public std::runtime_error {
public:
    DbError(int kod, const QString& text);
    int kod() const { return m_kod; }
    QString text() const { return m_text; }
    // The engine refused a row (key, NOT NULL, CHECK).
    bool jeOdmitnuti() const;

private:
    int m_kod;
    QString m_text;
};

// A NULL value for bind().
struct Null {};
inline constexpr Null null{};

// One prepared statement. Values are always bound, never written into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // Parameters count from 1. Every number of the schema is a Single: doubles are
    // rounded to float precision before they are stored.
    Statement& bind(int i, const QString& text);
    Statement& bind(int i, const char* text) { return bind(i, QString::fromUtf8(text)); }
    Statement& bind(int i, double cislo);
    Statement& bind(int i, qint64 cislo);
    Statement& bind(int i, int cislo) { return bind(i, qint64(cislo)); }
    Statement& bind(int i, Null);
    // Invalid date = NULL; otherwise the ISO text YYYY-MM-DD.
    Statement& bind(int i, const QDate& datum);
    template <typename T>
    Statement& bind(int i, const std::optional<T>& v) { return v ? bind(i, *v) : bind(i, null); }

    template <typename... Args>
    Statement& bindAll(const Args&... args)
    {
        int i = 0;
        (bind(++i, args), ...);
        return *this;
    }

    // Steps to the next row of a query; false at the end.
    bool next();
    // Runs a statement that returns no rows and gives the number of changed rows.
    // A row the engine refuses (constraint) counts as 0 changed rows.
    int execute();
    void reset();

    int columnCount() const;
    QString columnName(int col) const;
    int columnIndex(const QString& name) const; // -1 when there is no such column
    bool isNull(int col) const;
    // Text of a column; NULL gives "". Numbers give their short text ("7", not "7.0").
    QString text(int col) const;
    double real(int col) const;
    // Whole number, rounded half away from zero; NULL gives 0.
    qint64 integer(int col) const;
    // ISO date text read back; NULL or anything else gives an invalid date.
    QDate date(int col) const;

    QString text(const QString& name) const { return text(mustIndex(name)); }
    double real(const QString& name) const { return real(mustIndex(name)); }
    qint64 integer(const QString& name) const { return integer(mustIndex(name)); }
    QDate date(const QString& name) const { return date(mustIndex(name)); }
    bool isNull(const QString& name) const { return isNull(mustIndex(name)); }

private:
    int mustIndex(const QString& name) const;
    [[noreturn]] void fail(int rc) const;
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class FileLock;

// An open, keyed database file with the Czech collation on its connection. While the
// object lives, it holds a shared lock on the file, so that commands which need the
// file alone can tell that it is in use.
class Database {
public:
    enum class Rezim { Existujici, Nova };
    // Opens (or, with Nova, creates) the file with the given key and checks that the key
    // fits by reading the schema. Throws DbError (SQLITE_NOTADB for a wrong key or a file
    // that is no database, SQLITE_CANTOPEN for a missing file).
    static std::unique_ptr<Database> open(const QString& path, const QString& klic,
                                          Rezim rezim = Rezim::Existujici);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement prepare(const QString& sql);

    // Prepares, binds and executes; the number of changed rows (a refusal = 0).
    template <typename... Args>
    int execute(const QString& sql, const Args&... args)
    {
        Statement s = prepare(sql);
        s.bindAll(args...);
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

    // Gives a database attached with a KEY under `nazev` the program's cipher settings,
    // so that a file written through it opens like every other file of the program.
    // `nazev` is a fixed identifier of the caller, never outside input.
    void nastavSifruPripojene(const QString& nazev);

    // Turns the connection's shared lock on the file into an exclusive one, for commands
    // that must have the file alone; false when another copy of the program has it open.
    // vratSdilene() turns it back.
    bool vezmiVyhradne();
    void vratSdilene();

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

private:
    Database(sqlite3* db, const QString& path, std::unique_ptr<FileLock> zamek);
    sqlite3* m_db;
    QString m_path;
    std::unique_ptr<FileLock> m_zamek;
};

// One user command is one transaction: committed by commit(), rolled back when the
// object goes out of scope without it (an exception, an early return).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_aktivni = true;
};

// The condition that selects open risks: neither completion date is set.
inline constexpr const char* OTEVRENE_RIZIKO = "opatreni_splneno IS NULL AND program_splneno IS NULL";

} // namespace kdb
