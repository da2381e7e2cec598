#include "risk/ui/mrizkapredpisu.h"

#include "ui/mrizka.h"
#include "ui/ovladace.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

namespace {

struct Sloupec {
    const char* titulek;
    int sirka; // twips
};
constexpr Sloupec SLOUPCE[] = {{"", 1},         {"Číslo", 1500}, {"Typ", 1500},
                               {"Název", 3000}, {"Vydáno", 1000}, {"Poznámka", 8000}};

} // namespace

QTableWidget* vytvorMrizkuPredpisu(QWidget* rodic, const QRect& kde)
{
    auto* g = pojmenuj(new PosunDoStranZaKlavesnici<QTableWidget>(0, int(std::size(SLOUPCE)), rodic), "grdPredpis");
    g->setGeometry(kde);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    QStringList titulky;
    for (int c = 0; c < int(std::size(SLOUPCE)); ++c) {
        titulky << QString::fromUtf8(SLOUPCE[c].titulek);
        g->setColumnWidth(c, twipy::naPixely(SLOUPCE[c].sirka));
    }
    mrizky::nastavHlavicku(g, titulky);
    g->setColumnHidden(0, true);
    return g;
}

void naplnMrizkuPredpisu(QTableWidget* mrizka, const std::vector<std::optional<riziko::Predpis>>& predpisy)
{
    mrizka->clearContents();
    mrizka->setRowCount(int(predpisy.size()));
    // The header turns grey once there are links, a deleted regulation's empty row included.
    mrizky::barvaHlavicky(mrizka, 0, !predpisy.empty());
    for (int r = 0; r < int(predpisy.size()); ++r) {
        const std::optional<riziko::Predpis>& p = predpisy[size_t(r)];
        if (!p)
            continue;
        const QString bunky[] = {p->id, p->cislo, p->typ, p->nazev, p->vydano, p->poznamka};
        for (int c = 0; c < int(std::size(bunky)); ++c)
            mrizka->setItem(r, c, new QTableWidgetItem(bunky[c]));
    }
}
