#include "support/mysmrizky.h"

#include "support/scriptedprompts.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace mys {

void klikRadek(QTableView* g, int radek, int sloupec, Qt::MouseButton tlacitko)
{
    const QPoint kde = g->visualRect(g->model()->index(radek - 1, sloupec)).center();
    QTest::mousePress(g->viewport(), tlacitko, {}, kde);
    QTest::mouseRelease(g->viewport(), tlacitko, {}, kde);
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

} // namespace mys
