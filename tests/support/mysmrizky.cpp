#include "support/mysmrizky.h"

#include "support/scriptedprompts.h"
#include "support/trpelivost.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace mys {

void klikRadek(QTableView* g, int radek, int sloupec, Qt::MouseButton tlacitko)
{
    const QPoint kde = g->visualRect(g->model()->index(radek - 1, sloupec)).center();
    QTest::mousePress(g->viewport(), tlacitko, {}, kde);
    QTest::mouseRelease(g->viewport(), tlacitko, {}, kde);
}

void klikViditelne(QTableView* g, int radek, int sloupec)
{
    const QRect bunka = g->visualRect(g->model()->index(radek - 1, sloupec)).intersected(g->viewport()->rect());
    QVERIFY2(!bunka.isEmpty(), "the cell is not in view");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, bunka.center());
    sledovani(g);
}

void sledovani(QAbstractItemView* v)
{
    // Qt's item view starts this timer at the press, this long, and stops it when it fires.
    // On a busy machine it may have fired already, where the handlers of the press ran the
    // event loop long enough.
    const int interval = QApplication::doubleClickInterval() + 100;
    const auto ceka = [v, interval] {
        const auto casovace = QAbstractEventDispatcher::instance()->registeredTimers(v);
        return std::any_of(casovace.cbegin(), casovace.cend(),
                           [interval](const QAbstractEventDispatcher::TimerInfo& t) { return t.interval == interval; });
    };
    // A coarse timer, which may fire a twentieth of its interval late.
    CEKEJ_VERIFY(!ceka(), trpelivost::poCase(2 * interval));
}

void klikHlavicka(QTableView* g, int x, Qt::MouseButton tlacitko)
{
    QWidget* v = g->horizontalHeader()->viewport();
    const QPoint kde(x, v->height() / 2);
    QTest::mousePress(v, tlacitko, {}, kde);
    QTest::mouseRelease(v, tlacitko, {}, kde);
}

int stred(QTableView* g, int sloupec)
{
    const QHeaderView* h = g->horizontalHeader();
    return h->sectionViewportPosition(sloupec) + h->sectionSize(sloupec) / 2;
}

void popup(ScriptedPrompts& p, QTableView* g, const QString& polozka)
{
    p.popupVolby.push_back(polozka);
    const QModelIndex i = g->currentIndex();
    const QPoint kde = i.isValid() ? g->visualRect(i).center() : QPoint(5, 5);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, kde);
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, kde);
}

namespace {

// The header's own style option for a section, which is what its style paints from.
struct Hlavicka : QHeaderView {
    using QHeaderView::initStyleOptionForIndex;
};

} // namespace

QString sipka(QTableView* g)
{
    const QHeaderView* h = g->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) {
        QStyleOptionHeader o;
        (h->*(&Hlavicka::initStyleOptionForIndex))(&o, c);
        if (o.sortIndicator == QStyleOptionHeader::SortUp)
            return QStringLiteral("%1 nahoru").arg(c);
        if (o.sortIndicator == QStyleOptionHeader::SortDown)
            return QStringLiteral("%1 dolu").arg(c);
    }
    return {};
}

} // namespace mys
