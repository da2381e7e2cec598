#include "support/mysmrizky.h"

#include "support/scriptedprompts.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>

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
    QTest::qWait(QApplication::doubleClickInterval() + 200);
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
