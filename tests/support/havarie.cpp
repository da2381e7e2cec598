#include "support/havarie.h"

#include "core/nastaveni.h"
#include "db/sqlite.h"

#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace havarie {

bool zabijUprostredTransakce(const QString& cesta, int stranka, const QString& zmena)
{
    const QByteArray p = QFile::encodeName(cesta);
    const QByteArray klic = nastaveni::hesloDatabaze().toUtf8();
    const QByteArray sifra = QStringLiteral("PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = %1; "
                                            "PRAGMA kdf_iter = 64000; PRAGMA cache_size = 10;")
                                 .arg(stranka)
                                 .toUtf8();
    const QByteArray sql = (QStringLiteral("BEGIN IMMEDIATE; ") + zmena).toUtf8();
    int roura[2];
    if (::pipe(roura) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A raw connection as the program makes one, without its collation: the change
        // must not need it.
        ::close(roura[0]);
        sqlite3* db = nullptr;
        sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, klic.constData(), int(klic.size()));
        sqlite3_exec(db, sifra.constData(), nullptr, nullptr, nullptr);
        const char ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? '1' : '0';
        if (::write(roura[1], &ok, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(roura[1]);
    char ok = '0';
    const bool zmeneno = pid > 0 && ::read(roura[0], &ok, 1) == 1 && ok == '1';
    ::close(roura[0]);
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return zmeneno;
}

} // namespace havarie
