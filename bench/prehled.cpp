// The register opened on a large file: the real window fills its grid sorted by a text
// column, against the raw engine stepping the same SELECT to its end; then the same read on
// the encrypted file against a plain copy. Usage: bench_prehled [number of risks]
#include "generator.h"
#include "velikost.h"

#include "db/collation.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "kalvem1.h"
#include "register/filtr.h"
#include "register/sloupce.h"
#include "register/ui/frmkalvemgrd.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The SELECT the register runs for the default columns, ordered by "Systém".
QByteArray dotaz()
{
    QString sql = QStringLiteral("SELECT id_riziko, (") + filtr::sqlOtevrene() + QStringLiteral(")");
    const std::vector<prehled::Sloupec> sloupce = *prehled::rozloz(prehled::vychoziRozlozeni());
    for (const prehled::Sloupec& s : sloupce)
        sql += QStringLiteral(", ") + QString::fromLatin1(prehled::najdi(s.titulek)->sloupec);
    sql += QStringLiteral(" FROM kalvem WHERE ") + filtr::sqlOtevrene() + QStringLiteral(" ORDER BY system, id_riziko");
    return sql.toUtf8();
}

// Steps the query to its end, reading every column as text; returns nanoseconds and rows.
std::pair<qint64, qint64> surovy(sqlite3* db)
{
    QElapsedTimer cas;
    cas.start();
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = dotaz();
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    qint64 radku = 0, delka = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++radku;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            sqlite3_column_text(s, c);
            delka += sqlite3_column_bytes(s, c);
        }
    }
    sqlite3_finalize(s);
    return {cas.nsecsElapsed() + (delka < 0 ? 1 : 0), radku};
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
    {
        std::unique_ptr<kdb::Database> db = bench::novaDatabaze(cesta, {pocet, 0.0, 1});

        // A plain copy of the same file, for the cost of the cipher.
        const QString obycejna = slozka.filePath(QStringLiteral("plain.db"));
        kdb::Statement pripoj = db->prepare(QStringLiteral("ATTACH DATABASE ? AS plain KEY ''"));
        pripoj.bind(1, obycejna);
        pripoj.execute();
        db->scalarText(QStringLiteral("SELECT sqlcipher_export('plain')"));
        db->exec(QStringLiteral("DETACH DATABASE plain"));
        modul().dbHlavni = std::move(db);
    }
    Kalvem1& s = modul();
    s.PrihlasenyUzivatel = QStringLiteral("bench");
    s.RaditPodle = QStringLiteral("Systém");
    s.RaditVzestupne = true;

    sqlite3* plain = nullptr;
    sqlite3_open_v2(slozka.filePath(QStringLiteral("plain.db")).toUtf8().constData(), &plain, SQLITE_OPEN_READONLY,
                    nullptr);
    kdb::zaregistrujKolaci(plain);

    qint64 nas = -1, syrovy = -1, sifra = -1, bez = -1, radku = 0, zobrazeno = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer cas;
        cas.start();
        auto* okno = new frmKalvemGrd;
        okno->show(); // the first activation fills the grid
        const qint64 n = cas.nsecsElapsed();
        zobrazeno = okno->findChild<QTableView*>(QStringLiteral("grdKalvem"))->model()->rowCount();
        okno->close();
        delete okno;
        nas = nas < 0 ? n : std::min(nas, n);
        const auto [t, r] = surovy(s.dbHlavni->handle());
        radku = r;
        syrovy = syrovy < 0 ? t : std::min(syrovy, t);
        sifra = syrovy;
        const qint64 p = surovy(plain).first;
        bez = bez < 0 ? p : std::min(bez, p);
    }
    sqlite3_close(plain);
    std::printf("risks: %lld, rows shown: %lld, rows of the raw query: %lld\n", static_cast<long long>(pocet),
                static_cast<long long>(zobrazeno), static_cast<long long>(radku));
    std::printf("register opened and filled (first screen shown): %.1f ms\n", double(nas) / 1e6);
    std::printf("raw SELECT stepped to the end: %.1f ms\n", double(syrovy) / 1e6);
    std::printf("same SELECT on a plain copy: %.1f ms; encrypted / plain: %.2f\n", double(bez) / 1e6,
                double(sifra) / double(bez));
    std::printf("ratio: %.2f\n", double(nas) / double(syrovy));
    return zobrazeno == radku ? 0 : 1;
}
