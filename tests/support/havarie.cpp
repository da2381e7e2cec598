/*
 * Builds broken database states with raw engine calls instead of the program's database layer.
 * pripojHole() opens a keyed connection with the cipher settings of sifra(). zabijPoZmene() runs a
 * change in a forked child and kills it before it can commit or roll back. The other functions
 * either build on these two or edit the files' bytes directly: a hot journal, a WAL log, a cut
 * journal, a damaged tree, or a page of random bytes.
 */
#include "support/havarie.h"

#include "core/nastaveni.h"
#include "db/sqlite.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace havarie {

namespace {

QByteArray sifra(int stranka)
{
    // The cipher settings every raw connection here uses; only the page size comes from the
    // caller.
    return QStringLiteral("PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = %1; PRAGMA kdf_iter = 64000;")
        .arg(stranka)
        .toUtf8();
}

} // namespace

sqlite3* pripojHole(const QString& cesta, int stranka)
{
    const QByteArray p = QFile::encodeName(cesta);
    const QByteArray klic = nastaveni::hesloDatabaze().toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, klic.constData(), int(klic.size()));
    sqlite3_exec(db, sifra(stranka).constData(), nullptr, nullptr, nullptr);
    return db;
}

bool zabijPoZmene(const std::function<bool()>& zmena)
{
    int roura[2];
    if (::pipe(roura) != 0)
        return false;
    // The child keeps its connection open until SIGKILL, so neither a commit nor a rollback runs
    // and the files stay as the change left them.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(roura[0]);
        bool probehla = false;
        try {
            probehla = zmena();
        } catch (...) {
        }
        const char ok = probehla ? '1' : '0';
        if (::write(roura[1], &ok, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(roura[1]);
    // Stays '0' when fork failed or the child died before writing: the parent has closed its own
    // write end, so read() then sees end of file and returns 0.
    char ok = '0';
    const bool zmeneno = pid > 0 && ::read(roura[0], &ok, 1) == 1 && ok == '1';
    ::close(roura[0]);
    // Killed only after its answer is read, so the change is already in the files; waitpid reaps
    // it so no zombie is left.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return zmeneno;
}

bool zabijUprostredTransakce(const QString& cesta, int stranka, const QString& zmena)
{
    const QByteArray p = QFile::encodeName(cesta);
    const QByteArray klic = nastaveni::hesloDatabaze().toUtf8();
    // A cache of ten pages, so a larger change spills changed pages into the file before any
    // commit.
    const QByteArray pragmy = sifra(stranka) + " PRAGMA cache_size = 10;";
    // No COMMIT follows, so the transaction is still open when the child is killed; sqlite3_exec
    // returns SQLITE_OK only if every statement ran.
    const QByteArray sql = (QStringLiteral("BEGIN IMMEDIATE; ") + zmena).toUtf8();
    // Capturing by reference is enough: the lambda runs in the child before this function returns.
    return zabijPoZmene([&] {
        // A raw connection as the program makes one, without its collation: the change
        // must not need it.
        sqlite3* db = nullptr;
        sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, klic.constData(), int(klic.size()));
        sqlite3_exec(db, pragmy.constData(), nullptr, nullptr, nullptr);
        return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
}

bool zabijVRezimuWal(const QString& cesta, int stranka, const QString& zmena)
{
    // With automatic checkpoints off, the committed change is never copied from the log into the
    // file before the kill.
    const QByteArray sql = (QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; ") + zmena).toUtf8();
    return zabijPoZmene([&] {
        sqlite3* db = pripojHole(cesta, stranka);
        return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
}

bool zkratDenik(const QString& cesta, int stranka)
{
    const QString denik = cesta + QStringLiteral("-journal");
    QFile f(denik);
    const QByteArray h = f.open(QIODevice::ReadOnly) ? f.read(28) : QByteArray();
    f.close();
    // Header bytes 8..11 hold the record count and 20..23 the sector size, which is the header's
    // room; each record is a 4-byte page number, the page and a 4-byte checksum. With 512-byte
    // sectors, 3 records and 4096-byte pages: 512 + 3 * 4104 - 3 = 12821, three bytes short of the
    // last checksum.
    return h.size() == 28 && QFile::resize(denik, qFromBigEndian<quint32>(h.constData() + 20) +
                                                      qint64(qFromBigEndian<quint32>(h.constData() + 8)) *
                                                          (4 + stranka + 4) -
                                                      3);
}

void prehrajHolym(const QString& cesta, int stranka)
{
    sqlite3* db = pripojHole(cesta, stranka);
    // Any statement needs the schema, so this read makes the engine deal with the journal beside
    // the file.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

bool poskodStrom(const QString& cesta, int stranka)
{
    sqlite3* db = pripojHole(cesta, stranka);
    const bool naplneno =
        sqlite3_exec(db,
                     "CREATE TABLE poskozena (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 2000) INSERT INTO poskozena SELECT randomblob(500) FROM n",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    // 2000 rows grown from 500 to 1000 bytes each need far more than ten cached pages, so part of
    // the update reaches the file.
    if (!naplneno ||
        !zabijUprostredTransakce(cesta, stranka, QStringLiteral("UPDATE poskozena SET x = randomblob(1000)")))
        return false;
    // The first header and a few records are left.
    if (!QFile::resize(cesta + QStringLiteral("-journal"), 10000))
        return false;
    prehrajHolym(cesta, stranka);
    // The journal is gone only when the engine replayed it.
    return !QFile::exists(cesta + QStringLiteral("-journal"));
}

bool poskodStranku(const QString& cesta, int stranka, qint64 cislo)
{
    QFile f(cesta);
    // Page cislo spans bytes (cislo - 1) * stranka up to cislo * stranka; with 4096-byte pages,
    // page 2 is bytes 4096..8191 and needs a file of at least 8192 bytes.
    if (!f.open(QIODevice::ReadWrite) || f.size() < cislo * stranka || !f.seek((cislo - 1) * stranka))
        return false;
    QByteArray smeti(stranka, Qt::Uninitialized);
    // Filled as 32-bit words, stranka / 4 of them.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(smeti.data()), stranka / 4);
    return f.write(smeti) == stranka;
}

} // namespace havarie
