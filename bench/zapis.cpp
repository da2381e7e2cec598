// Writes rows in one transaction through a cached statement of the connection, and the
// same rows through one prepared statement of the engine's C API, in the same run.

#include "riziky.h"
#include "velikost.h"

#include "db/database.h"
#include "db/sqlite.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int OPAKOVANI = 3;

const char* const VLOZ = "INSERT INTO dilci_ukoly (id_riziko, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)";

QString ukol(int i)
{
    return QStringLiteral("Kontrola ochranných pomůcek č. %1").arg(i);
}

void nas(kdb::Database& db, int radku)
{
    kdb::Transaction tx(db);
    for (int i = 0; i < radku; ++i) {
        auto s = db.cached(QString::fromLatin1(VLOZ));
        s->bindAll(qint64(i % 1000), QStringLiteral("2024-05-17"), QStringLiteral("Novák"), ukol(i)).execute();
    }
    tx.commit();
}

bool surove(kdb::Database& db, int radku)
{
    sqlite3* h = db.handle();
    if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, VLOZ, -1, &s, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (int i = 0; i < radku && ok; ++i) {
        const QByteArray termin = QByteArrayLiteral("2024-05-17");
        const QByteArray kdo = QStringLiteral("Novák").toUtf8();
        const QByteArray co = ukol(i).toUtf8();
        sqlite3_bind_int64(s, 1, i % 1000);
        sqlite3_bind_text(s, 2, termin.constData(), int(termin.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, kdo.constData(), int(kdo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 4, co.constData(), int(co.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(h) == 1;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int radku = int(bench::velikost(argc, argv, 100000));
    benchdata::Soubor f = benchdata::novaDatabaze();
    double tNas = 1e300, tRaw = 1e300;
    for (int k = 0; k < OPAKOVANI; ++k) {
        f.db->exec(QStringLiteral("DELETE FROM dilci_ukoly"));
        double t0 = benchdata::ted();
        if (!surove(*f.db, radku)) {
            std::fprintf(stderr, "the engine refused a row\n");
            return 1;
        }
        tRaw = std::min(tRaw, benchdata::ted() - t0);
        f.db->exec(QStringLiteral("DELETE FROM dilci_ukoly"));
        t0 = benchdata::ted();
        nas(*f.db, radku);
        tNas = std::min(tNas, benchdata::ted() - t0);
    }
    if (f.db->count(QStringLiteral("SELECT count(*) FROM dilci_ukoly")) != radku) {
        std::fprintf(stderr, "rows are missing\n");
        return 1;
    }
    std::printf("rows: %d\n", radku);
    std::printf("cached statement: %.3f s\n", tNas);
    std::printf("C API, one prepared statement: %.3f s\n", tRaw);
    std::printf("ratio: %.2f\n", tNas / tRaw);
    return 0;
}
