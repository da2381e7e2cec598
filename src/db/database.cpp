#include "db/database.h"

#include "db/collation.h"
#include "db/sqlite.h"
#include "db/zamek.h"

#include <QFileInfo>

#include <cmath>

namespace kdb {

namespace {

constexpr int BUSY_TIMEOUT_MS = 10000;

// The cipher settings of every database file of the program, stated here once.
// They are SQLCipher 3's defaults; a build against SQLCipher 4 reads them through its
// compatibility switch, which SQLCipher 3 ignores as an unknown pragma.
// `schema` is "" for the main database, or the name of an attached one followed by ".".
void nastavSifru(sqlite3* db, const QString& schema = QString())
{
    const QString sql = QStringLiteral(
        "PRAGMA %1cipher_compatibility = 3;"
        "PRAGMA %1cipher_page_size = 1024;"
        "PRAGMA %1kdf_iter = 64000;").arg(schema);
    char* chyba = nullptr;
    int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &chyba);
    QString text = QString::fromUtf8(chyba ? chyba : "");
    sqlite3_free(chyba);
    if (rc != SQLITE_OK)
        throw DbError(rc, text);
}

QString textChyby(sqlite3* db, int rc)
{
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return QString::fromUtf8(msg ? msg : "");
}

} // namespace

DbError::DbError(int kod, const QString& text)
    : std::runtime_error(QStringLiteral("%1 (%2)").arg(text).arg(kod).toStdString()), m_kod(kod), m_text(text)
{
}

bool DbError::jeOdmitnuti() const
{
    return (m_kod & 0xff) == SQLITE_CONSTRAINT;
}

// ---------------------------------------------------------------- Statement

Statement::Statement(sqlite3* db, const QString& sql)
    : m_db(db)
{
    QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::fail(int rc) const
{
    throw DbError(rc, textChyby(m_db, rc));
}

Statement& Statement::bind(int i, const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    int rc = sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int i, double cislo)
{
    int rc = sqlite3_bind_double(m_stmt, i, double(float(cislo)));
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int i, qint64 cislo)
{
    int rc = sqlite3_bind_int64(m_stmt, i, cislo);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int i, Null)
{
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

bool Statement::next()
{
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

int Statement::execute()
{
    int rc = sqlite3_step(m_stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE)
        return sqlite3_changes(m_db);
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
        sqlite3_reset(m_stmt);
        return 0;
    }
    fail(rc);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}

int Statement::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Statement::mustIndex(const QString& name) const
{
    int i = columnIndex(name);
    if (i < 0)
        throw DbError(SQLITE_RANGE, QStringLiteral("no such column: %1").arg(name));
    return i;
}

bool Statement::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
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
        if (std::trunc(v) == v && std::fabs(v) < 1e15)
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
    return qint64(std::llround(sqlite3_column_double(m_stmt, col)));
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
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& klic, Rezim rezim)
{
    if (rezim == Rezim::Existujici && !QFileInfo(path).isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));

    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (rezim == Rezim::Nova ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString text = textChyby(db, rc);
        sqlite3_close_v2(db);
        throw DbError(rc, text);
    }
    try {
        QByteArray k = klic.toUtf8();
        rc = sqlite3_key(db, k.constData(), int(k.size()));
        if (rc != SQLITE_OK)
            throw DbError(rc, textChyby(db, rc));
        nastavSifru(db);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        zaregistrujKolaci(db);
        // The first read tells whether the key fits: a wrong key reads as "not a database".
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(rc, textChyby(db, rc));
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    auto zamek = std::make_unique<FileLock>(path, FileLock::Druh::Sdileny);
    return std::unique_ptr<Database>(new Database(db, path, std::move(zamek)));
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

void Database::nastavSifruPripojene(const QString& nazev)
{
    nastavSifru(m_db, nazev + QLatin1Char('.'));
}

Statement Database::prepare(const QString& sql)
{
    return Statement(m_db, sql);
}

void Database::exec(const QString& sql)
{
    char* chyba = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &chyba);
    QString text = QString::fromUtf8(chyba ? chyba : "");
    sqlite3_free(chyba);
    if (rc != SQLITE_OK)
        throw DbError(rc, text);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db)
    : m_db(db)
{
    // IMMEDIATE takes the write lock at once, so a second copy of the program waits on
    // the busy timeout here rather than failing in the middle of the command.
    m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_aktivni)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_db.exec(QStringLiteral("COMMIT"));
    m_aktivni = false;
}

} // namespace kdb
