// The register opened on a large file, sorted by a text column. Two measurements, one
// program each:
//   bench_prehled        the real window filling its grid, against the raw engine stepping
//                        the same SELECT to its end;
//   bench_prehled_sifra  the same fill on the encrypted file against the same fill on a plain
//                        (unencrypted) copy of it: the cost of the cipher.
// Both also fill the grid with the program's drop of the header's pages at each read transaction,
// without it, and with the first 2 MB dropped, side by side.
// Usage: bench_prehled[_sifra] [number of risks]
#include "dotazprehledu.h"
#include "generator.h"
#include "velikost.h"
#include "zahozeni.h"

#include "db/collation.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "frame/relace.h"
#include "register/filtr.h"
#include "register/sloupce.h"
#include "register/stav.h"
#include "register/ui/frmkalvemgrd.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// A new register window on the session's database: its first activation fills the grid.
// Returns nanoseconds and the rows shown.
std::pair<qint64, qint64> naplneni(Relace& relace)
{
    QElapsedTimer cas;
    cas.start();
    auto* okno = new frmKalvemGrd(relace);
    okno->show();
    const qint64 n = cas.nsecsElapsed();
    const qint64 radku = okno->findChild<QTableView*>(QStringLiteral("grdKalvem"))->model()->rowCount();
    okno->close();
    delete okno;
    return {n, radku};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 pocet = bench::velikost(argc, argv, 100000);
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("bench.mdb"));
    const QString obycejna = slozka.filePath(QStringLiteral("plain.db"));
    std::unique_ptr<kdb::Database> sifrovana = bench::novaDatabaze(cesta, {pocet, 0.0, 1});
    {
        // A plain copy of the same file, for the cost of the cipher.
        kdb::Statement pripoj = sifrovana->prepare(QStringLiteral("ATTACH DATABASE ? AS plain KEY ''"));
        pripoj.bind(1, obycejna);
        pripoj.execute();
        sifrovana->scalarText(QStringLiteral("SELECT sqlcipher_export('plain')"));
        sifrovana->exec(QStringLiteral("DETACH DATABASE plain"));
    }
    // The program's own connection to the plain copy: same collation, same page cache.
    std::unique_ptr<kdb::Database> bez = kdb::Database::open(obycejna, QString());

    Relace relace;
    relace.PrihlasenyUzivatel = QStringLiteral("bench");
    StavPrehledu& s = stavPrehledu();
    s.RaditPodle = QStringLiteral("Systém");
    s.RaditVzestupne = true;

    qint64 nas = -1, syrovy = -1, nasBez = -1, radku = 0, zobrazeno = 0, zobrazenoBez = 0;
    auto nejmensi = [](qint64& m, qint64 n) { m = m < 0 ? n : std::min(m, n); };
    for (int i = 0; i < 3; ++i) {
        relace.dbHlavni = std::move(sifrovana);
        const auto [t, z] = naplneni(relace);
        nejmensi(nas, t);
        zobrazeno = z;
        const auto [ts, r] = surovyPrehled(relace.dbHlavni->handle());
        nejmensi(syrovy, ts);
        radku = r;
        sifrovana = std::move(relace.dbHlavni);

        relace.dbHlavni = std::move(bez);
        const auto [tb, zb] = naplneni(relace);
        nejmensi(nasBez, tb);
        zobrazenoBez = zb;
        bez = std::move(relace.dbHlavni);
    }
    qint64 sZahozenim[3] = {-1, -1, -1};
    relace.dbHlavni = std::move(sifrovana);
    for (int i = 0; i < 3; ++i) {
        for (int z = 0; z < 3; ++z) {
            bench::nastav(bench::VSECHNA[z]);
            nejmensi(sZahozenim[z], naplneni(relace).first);
        }
    }
    bench::nastav(bench::Zahozeni::Programu);
    sifrovana = std::move(relace.dbHlavni);
    std::printf("risks: %lld, rows shown: %lld (plain copy: %lld), rows of the raw query: %lld\n",
                static_cast<long long>(pocet), static_cast<long long>(zobrazeno),
                static_cast<long long>(zobrazenoBez), static_cast<long long>(radku));
    std::printf("register opened and filled (first screen shown): %.1f ms\n", double(nas) / 1e6);
    std::printf("raw SELECT stepped to the end: %.1f ms\n", double(syrovy) / 1e6);
    std::printf("register filled on a plain copy: %.1f ms; encrypted / plain: %.2f\n", double(nasBez) / 1e6,
                double(nas) / double(nasBez));
    for (int z = 0; z < 3; ++z)
        std::printf("register filled, %s: %.1f ms\n", bench::popis(bench::VSECHNA[z]), double(sZahozenim[z]) / 1e6);
#ifdef KALVEM_SIFRA
    std::printf("ratio: %.2f\n", double(nas) / double(nasBez));
#else
    std::printf("ratio: %.2f\n", double(nas) / double(syrovy));
#endif
    return zobrazeno == radku && zobrazenoBez == radku ? 0 : 1;
}
