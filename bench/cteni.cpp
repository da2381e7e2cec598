// Reads every risk row, every column by name, through Statement, and the same rows
// through the engine's C API by column index, in the same run. Then what the drop of the
// header's pages at each read transaction costs: the whole read, and short read transactions of
// one row each (as an export makes them), with the program's drop, without it, and with the first
// 2 MB dropped, side by side.

#include "riziky.h"
#include "velikost.h"
#include "zahozeni.h"

#include "db/database.h"
#include "db/sqlite.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <memory>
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

// `pocet` read transactions of one row each, spread over the file; characters read. With
// `pisatel`, another connection commits a change before every tenth: the reading connection then
// reads again what it kept of the file, from the system's pages or, where they were let go of,
// from the disk.
qint64 kratke(kdb::Database& db, int radku, int pocet, kdb::Database* pisatel = nullptr)
{
    qint64 znaku = 0;
    for (int i = 0; i < pocet; ++i) {
        if (pisatel && i % 10 == 0)
            pisatel->exec(QStringLiteral("UPDATE kalvem SET nebezpeci_zdroj = nebezpeci_zdroj WHERE rowid = 1"));
        kdb::Statement s = db.prepare(QStringLiteral("SELECT nebezpeci_zdroj FROM kalvem WHERE rowid = ?"));
        s.bind(1, qint64(1 + qint64(i) * 7919 % radku));
        while (s.next())
            znaku += s.text(0).size() + 1;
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

    constexpr int KRATKYCH = 10000;
    double cele[3] = {1e300, 1e300, 1e300}, kratkych[3] = {1e300, 1e300, 1e300}, sPisatelem[3] = {1e300, 1e300, 1e300};
    std::unique_ptr<kdb::Database> pisatel = kdb::Database::open(f.cesta, QString::fromLatin1(benchdata::KLIC));
    for (int k = 0; k < OPAKOVANI; ++k) {
        for (int z = 0; z < 3; ++z) {
            bench::nastav(bench::VSECHNA[z]);
            t0 = benchdata::ted();
            const bool cteno = nasStatement(*f.db, sql, sloupce) == znakuNas;
            cele[z] = std::min(cele[z], benchdata::ted() - t0);
            t0 = benchdata::ted();
            const bool kratce = kratke(*f.db, radku, KRATKYCH) > 0;
            kratkych[z] = std::min(kratkych[z], benchdata::ted() - t0);
            t0 = benchdata::ted();
            const bool sezmenami = kratke(*f.db, radku, KRATKYCH, pisatel.get()) > 0;
            sPisatelem[z] = std::min(sPisatelem[z], benchdata::ted() - t0);
            if (!cteno || !kratce || !sezmenami) {
                std::fprintf(stderr, "the reads differ\n");
                return 1;
            }
        }
    }
    bench::nastav(bench::Zahozeni::Programu);
    for (int z = 0; z < 3; ++z)
        std::printf("%s: whole read %.3f s, %d one-row read transactions %.3f s (%.1f us each), "
                    "the same with another connection's commit before every tenth %.3f s\n",
                    bench::popis(bench::VSECHNA[z]), cele[z], KRATKYCH, kratkych[z], kratkych[z] / KRATKYCH * 1e6,
                    sPisatelem[z]);
    std::printf("ratio: %.2f\n", nas / raw);
    return 0;
}
