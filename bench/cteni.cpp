// Reads every risk row, every column by name, through Statement, and the same rows
// through the engine's C API by column index, in the same run.

#include "riziky.h"
#include "velikost.h"

#include "db/database.h"
#include "db/sqlite.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int OPAKOVANI = 3; // the best of these runs counts

QString vyber(const std::vector<QString>& sloupce)
{
    QStringList s;
    for (const QString& n : sloupce)
        s << n;
    return QStringLiteral("SELECT %1 FROM kalvem ORDER BY id_riziko").arg(s.join(QStringLiteral(", ")));
}

// Characters read, so that no read can be left out.
qint64 nasStatement(kdb::Database& db, const QString& sql, const std::vector<QString>& sloupce)
{
    qint64 znaku = 0;
    kdb::Statement s = db.prepare(sql);
    while (s.next()) {
        for (const QString& n : sloupce)
            znaku += s.text(n).size();
    }
    return znaku;
}

qint64 surove(kdb::Database& db, const QString& sql, int sloupcu)
{
    qint64 znaku = 0;
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK)
        return -1;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < sloupcu; ++i) {
            const QString t = sqlite3_column_type(s, i) == SQLITE_NULL
                                  ? QString()
                                  : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                      sqlite3_column_bytes(s, i));
            znaku += t.size();
        }
    }
    sqlite3_finalize(s);
    return znaku;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int radku = int(bench::velikost(argc, argv, 100000));
    benchdata::Soubor f = benchdata::novaDatabaze();
    double t0 = benchdata::ted();
    benchdata::generujRizika(*f.db, radku);
    std::printf("rows: %d, columns: %zu, written in %.3f s\n", radku, benchdata::sloupceRizik().size(),
                benchdata::ted() - t0);

    const std::vector<QString> sloupce = benchdata::sloupceRizik();
    const QString sql = vyber(sloupce);
    double nas = 1e300, raw = 1e300;
    qint64 znakuNas = 0, znakuRaw = 0;
    for (int k = 0; k < OPAKOVANI; ++k) {
        t0 = benchdata::ted();
        znakuRaw = surove(*f.db, sql, int(sloupce.size()));
        raw = std::min(raw, benchdata::ted() - t0);
        t0 = benchdata::ted();
        znakuNas = nasStatement(*f.db, sql, sloupce);
        nas = std::min(nas, benchdata::ted() - t0);
    }
    if (znakuNas <= 0 || znakuRaw <= 0) {
        std::fprintf(stderr, "nothing was read\n");
        return 1;
    }
    std::printf("by name through Statement: %.3f s (%lld characters)\n", nas, static_cast<long long>(znakuNas));
    std::printf("by index through the C API: %.3f s (%lld characters)\n", raw, static_cast<long long>(znakuRaw));
    std::printf("ratio: %.2f\n", nas / raw);
    return 0;
}
