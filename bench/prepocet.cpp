// The recomputation of every open risk against the raw engine: one bound UPDATE pass over
// the same rows in one transaction. Usage: bench_prepocet [number of open risks]
#include "generator.h"
#include "velikost.h"

#include "db/database.h"
#include "db/sqlite.h"
#include "evaluation/vypocet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Every open risk's row and the value the recomputation gave it.
std::vector<std::pair<qint64, double>> radky(kdb::Database& db)
{
    // Collects the rowid and the riziko value of each row that the open-risk condition selects;
    // since it runs right after PrepocetRizik, the raw pass writes back the very values the
    // recomputation stored.
    std::vector<std::pair<qint64, double>> r;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT rowid, riziko FROM kalvem WHERE ") +
                                  QString::fromLatin1(kdb::OTEVRENE_RIZIKO));
    while (s.next())
        r.emplace_back(s.integer(0), s.real(1));
    return r;
}

qint64 surovy(sqlite3* db, const std::vector<std::pair<qint64, double>>& r)
{
    QElapsedTimer cas;
    cas.start();
    // One immediate transaction takes the write lock before the first UPDATE, so all rows are
    // committed once rather than once per row.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "UPDATE kalvem SET riziko = ? WHERE rowid = ?", -1, &s, nullptr);
    for (const auto& [radek, hodnota] : r) {
        sqlite3_bind_double(s, 1, hodnota);
        sqlite3_bind_int64(s, 2, radek);
        sqlite3_step(s);
        // Resetting lets the single prepared statement take the next row's bindings.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return cas.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 pocet = bench::velikost(argc, argv, 100000);
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("bench.mdb"));
    std::unique_ptr<kdb::Database> db = bench::novaDatabaze(cesta, {pocet, 0.0, 1});

    // Alternating runs; the fastest of each counts.
    qint64 nas = -1, syrovy = -1;
    qint64 zapsano = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer cas;
        cas.start();
        zapsano = hodnoceni::PrepocetRizik(*db).zapsano;
        const qint64 n = cas.nsecsElapsed();
        nas = nas < 0 ? n : std::min(nas, n);
        // radky is evaluated before surovy starts its timer, so reading the rows is not counted in
        // the raw time.
        const qint64 s = surovy(db->handle(), radky(*db));
        syrovy = syrovy < 0 ? s : std::min(syrovy, s);
    }
    std::printf("open risks: %lld, written: %lld\n", static_cast<long long>(pocet), static_cast<long long>(zapsano));
    std::printf("PrepocetRizik: %.1f ms\n", double(nas) / 1e6);
    std::printf("raw UPDATE pass: %.1f ms\n", double(syrovy) / 1e6);
    std::printf("ratio: %.2f\n", double(nas) / double(syrovy));
    // The data were made with no closed risks, so all pocet risks are open and the recomputation
    // must report writing every one of them; any other count fails the run.
    return zapsano == pocet ? 0 : 1;
}
