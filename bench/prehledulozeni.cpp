// The register brought up to date after a save of one risk, as when the risk window closes:
// the save runs through the risk record's own save, then the register becomes the active
// window again and refills (only the refill is timed). Against it, the raw engine steps the
// register's SELECT of the same rows and columns to its end, what a refill that reads every
// row costs at the least. The saved risks belong to a workplace that holds every third risk
// (a large plant with few workplaces); the save and the refill together are shown too.
// Usage: bench_prehled_ulozeni [number of risks]
#include "dotazprehledu.h"
#include "generator.h"
#include "velikost.h"

#include "core/komunikace.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "evaluation/stav.h"
#include "evaluation/vypocet.h"
#include "frame/relace.h"
#include "register/filtr.h"
#include "register/sloupce.h"
#include "register/stav.h"
#include "register/ui/frmkalvemgrd.h"
#include "risk/riziko.h"
#include "risk/ulozeni.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The save's questions are answered yes, its messages are dropped.
class Ano : public Komunikace {
public:
    void zprava(const QString&, const QString&, Ikona) override {}
    bool otazka(const QString&, const QString&, Ikona) override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 pocet = bench::velikost(argc, argv, 100000);
    QTemporaryDir slozka;
    Relace relace;
    relace.dbHlavni = bench::novaDatabaze(slozka.filePath(QStringLiteral("bench.mdb")), {pocet, 0.0, 1});
    relace.PrihlasenyUzivatel = QStringLiteral("bench");
    StavPrehledu& s = stavPrehledu();
    s.RaditPodle = QStringLiteral("Systém");
    s.RaditVzestupne = true;
    hodnoceni::NactiAlgoritmus(relace.dbHlavni.get(), stavHodnoceni().AktivniAlgoritmus);
    const QString velke = QStringLiteral("Pracoviště 1.1.1");
    relace.dbHlavni->execute(QStringLiteral("UPDATE kalvem SET system = ?, cesta = ? WHERE CAST(id_riziko AS INTEGER) % 3 = 0"),
                             velke, QStringLiteral("Závod 1/Hala 1.1/") + velke);
    const qint64 vVelkem =
        relace.dbHlavni->count(QStringLiteral("SELECT count(*) FROM kalvem WHERE system = ?"), velke);

    QMdiArea mdi;
    auto* okno = new frmKalvemGrd(relace);
    QMdiSubWindow* prehled = mdi.addSubWindow(okno);
    QMdiSubWindow* jine = mdi.addSubWindow(new QWidget);
    mdi.resize(1200, 900);
    mdi.show();
    prehled->show();
    jine->show();
    mdi.setActiveSubWindow(prehled); // the first activation reads every row
    auto* model = okno->findChild<QTableView*>(QStringLiteral("grdKalvem"))->model();

    qint64 nas = -1, syrovy = -1, radku = 0, sUlozenim = -1;
    bool spravne = true;
    auto nejmensi = [](qint64& m, qint64 n) { m = m < 0 ? n : std::min(m, n); };
    for (int i = 0; i < 5; ++i) {
        // The risk window opens a risk of the register and saves it with another text.
        mdi.setActiveSubWindow(jine);
        const qint64 radek = (model->rowCount() / 7) * (i + 1) % std::max(model->rowCount(), 1);
        const qint64 id = (model->index(int(radek), 0).data().toLongLong() / 3 + 1) * 3;
        std::optional<riziko::Riziko> r = riziko::nacti(*relace.dbHlavni, id);
        if (!r)
            return 1;
        riziko::Ulozeni u;
        u.rezim = riziko::Rezim::Upravit;
        u.id = id;
        u.puvodni = *r;
        u.aktualni = *r;
        const QString novy = QStringLiteral("Zkouška %1").arg(i);
        u.aktualni.pole[riziko::Pracovnik] = novy;
        u.aktivniAlgoritmus = stavHodnoceni().AktivniAlgoritmus;
        Ano ano;
        QElapsedTimer cas;
        cas.start();
        if (riziko::uloz(*relace.dbHlavni, u, ano).konec != riziko::Vysledek::Ulozeno)
            return 1;
        const qint64 ulozeni = cas.nsecsElapsed();

        // The risk window closes: the register is active again and refills.
        cas.restart();
        mdi.setActiveSubWindow(prehled);
        const qint64 obnova = cas.nsecsElapsed();
        nejmensi(nas, obnova);
        nejmensi(sUlozenim, ulozeni + obnova);

        // The saved risk shows its new text in its place.
        bool nalezen = false;
        for (int k = 0; k < model->rowCount(); ++k) {
            if (model->index(k, 0).data().toLongLong() == id) {
                nalezen = model->index(k, 3).data().toString() == novy;
                break;
            }
        }
        spravne = spravne && nalezen;

        const auto [t, n] = surovyPrehled(relace.dbHlavni->handle());
        nejmensi(syrovy, t);
        radku = n;
    }
    std::printf("risks: %lld, rows shown: %lld, rows of the raw query: %lld, saved risk shown: %s\n",
                static_cast<long long>(pocet), static_cast<long long>(model->rowCount()),
                static_cast<long long>(radku), spravne ? "yes" : "NO");
    std::printf("one risk of a workplace of %lld risks saved and the register refilled: %.2f ms\n",
                static_cast<long long>(vVelkem), double(sUlozenim) / 1e6);
    std::printf("register refilled after one risk saved: %.2f ms\n", double(nas) / 1e6);
    std::printf("raw SELECT of the shown rows stepped to the end: %.1f ms\n", double(syrovy) / 1e6);
    std::printf("ratio: %.3f\n", double(nas) / double(syrovy));
    return spravne && model->rowCount() == radku ? 0 : 1;
}
