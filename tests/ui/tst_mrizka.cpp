#include "tst_mrizka.h"

#include "support/mysmrizky.h"
#include "support/trpelivost.h"

#include "ui/mrizka.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

// Columns 100, 150, 600, 100 and 100 px wide (left edges 0, 100, 250, 850, 950) in a view
// 300 px wide: column 2 is wider than the view, and the bar ends at 1050 - 300 = 750.
constexpr int SIRKY[] = {100, 150, 600, 100, 100};
constexpr int POHLED = 300;
constexpr int SIROKY = 2;
constexpr int RADKU = 30;

struct Pohled {
    QStandardItemModel model{RADKU, int(std::size(SIRKY))};
    PosunDoStranZaKlavesnici<QTableView> g;

    Pohled()
    {
        for (int r = 0; r < RADKU; ++r) {
            for (int c = 0; c < model.columnCount(); ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("Řádek %1, sloupec %2 s dlouhým textem").arg(r).arg(c)));
        }
        g.setModel(&model);
        g.setWordWrap(false);
        g.setEditTriggers(QAbstractItemView::NoEditTriggers);
        g.verticalHeader()->hide();
        g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        for (int c = 0; c < int(std::size(SIRKY)); ++c)
            g.setColumnWidth(c, SIRKY[c]);
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g, TRPELIVOST_MS));
        // Five and a half rows: the last row in view is cut by the bottom edge.
        const int vyska = 5 * g.rowHeight(0) + g.rowHeight(0) / 2;
        g.resize(g.width() + POHLED - g.viewport()->width(), g.height() + vyska - g.viewport()->height());
        CEKEJ_COMPARE(g.viewport()->width(), POHLED, trpelivost::klid());
        CEKEJ_COMPARE(g.viewport()->height(), vyska, trpelivost::klid());
        CEKEJ_COMPARE(g.horizontalScrollBar()->maximum(), 1050 - POHLED, trpelivost::klid());
        g.activateWindow();
        g.setFocus();
    }

    QScrollBar* doStran() { return g.horizontalScrollBar(); }

    // The program puts the current cell on row 5 of `sloupec`, then the user drags the bar
    // to `posun`.
    void zacni(int sloupec, int posun)
    {
        g.setCurrentIndex(model.index(5, sloupec));
        doStran()->setValue(posun);
        QCOMPARE(doStran()->value(), posun);
    }

    // The grid is scrolled to `posun`, the captions stand over their cells, and the current
    // cell is in view.
    void overAktualni(int posun)
    {
        QCOMPARE(doStran()->value(), posun);
        QCOMPARE(g.horizontalHeader()->offset(), posun);
        QVERIFY2(g.visualRect(g.currentIndex()).intersects(g.viewport()->rect()), "the current cell is out of view");
    }
};

QList<int> stisky(std::initializer_list<int> k) { return QList<int>(k); }

} // namespace

void TestMrizka::klavesy_data()
{
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<int>("posun");
    QTest::addColumn<QList<int>>("stisky");
    QTest::addColumn<int>("novySloupec");
    QTest::addColumn<int>("novyPosun");
    const int vpravo = Qt::Key_Right, vlevo = Qt::Key_Left, dolu = Qt::Key_Down, nahoru = Qt::Key_Up;
    QTest::newRow("into a cell in view: no scroll") << 0 << 0 << stisky({vpravo}) << 1 << 0;
    QTest::newRow("into a cell wider than the view: its left edge") << 1 << 0 << stisky({vpravo}) << 2 << 250;
    QTest::newRow("three times right: the least scroll") << 0 << 0 << stisky({vpravo, vpravo, vpravo}) << 3 << 650;
    QTest::newRow("right to the last column") << 0 << 0 << stisky({vpravo, vpravo, vpravo, vpravo}) << 4 << 750;
    QTest::newRow("left into the wide cell from its right") << 3 << 650 << stisky({vlevo}) << 2 << 250;
    QTest::newRow("left to a cell left of the view") << 2 << 250 << stisky({vlevo}) << 1 << 100;
    QTest::newRow("home") << 4 << 750 << stisky({Qt::Key_Home}) << 0 << 0;
    QTest::newRow("end") << 0 << 0 << stisky({Qt::Key_End}) << 4 << 750;
    // Tab and Shift+Tab leave the grid: the cell stays, and so do the columns.
    QTest::newRow("tab leaves the grid") << 1 << 0 << stisky({Qt::Key_Tab}) << 1 << 0;
    QTest::newRow("backtab leaves the grid") << 3 << 650 << stisky({Qt::Key_Backtab}) << 3 << 650;
    QTest::newRow("down, the column scrolled away") << 0 << 500 << stisky({dolu}) << 0 << 0;
    QTest::newRow("page down, the column scrolled away") << 4 << 0 << stisky({Qt::Key_PageDown}) << 4 << 750;
    QTest::newRow("up in the wide column's middle") << 2 << 400 << stisky({nahoru}) << 2 << 250;
    QTest::newRow("down, the cell in view: no scroll") << 3 << 700 << stisky({dolu}) << 3 << 700;
}

void TestMrizka::klavesy()
{
    QFETCH(int, sloupec);
    QFETCH(int, posun);
    QFETCH(QList<int>, stisky);
    QFETCH(int, novySloupec);
    QFETCH(int, novyPosun);
    auto p = std::make_unique<Pohled>();
    if (QTest::currentTestFailed())
        return;
    p->zacni(sloupec, posun);
    for (int k : stisky)
        QTest::keyClick(&p->g, Qt::Key(k));
    QCOMPARE(p->g.currentIndex().column(), novySloupec);
    p->overAktualni(novyPosun);
    if (novySloupec == SIROKY)
        QCOMPARE(p->g.visualRect(p->g.currentIndex()).left(), 0);
}

void TestMrizka::mys_data()
{
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<int>("posun");
    QTest::addColumn<bool>("dvojity");
    QTest::newRow("the wide cell's visible end") << SIROKY << 0 << false;
    QTest::newRow("the wide cell scrolled to its middle") << SIROKY << 400 << false;
    QTest::newRow("a narrow cell cut by the right edge") << 3 << 600 << false;
    QTest::newRow("a narrow cell cut by the left edge") << 1 << 200 << false;
    QTest::newRow("a double click on the wide cell") << SIROKY << 0 << true;
}

void TestMrizka::mys()
{
    QFETCH(int, sloupec);
    QFETCH(int, posun);
    QFETCH(bool, dvojity);
    auto p = std::make_unique<Pohled>();
    if (QTest::currentTestFailed())
        return;
    p->zacni(0, 0);
    p->doStran()->setValue(posun);
    QScrollBar* svisle = p->g.verticalScrollBar();
    // The last row the view shows only in part: the rows still follow a click on it.
    const int dole = p->g.rowAt(p->g.viewport()->height() - 1);
    const QModelIndex cil = p->model.index(dole, sloupec);
    QVERIFY(p->g.visualRect(cil).bottom() >= p->g.viewport()->height());
    const QPoint kde = p->g.visualRect(cil).intersected(p->g.viewport()->rect()).center();
    const int predKlikem = svisle->value();
    if (dvojity)
        QTest::mouseDClick(p->g.viewport(), Qt::LeftButton, {}, kde);
    else
        QTest::mouseClick(p->g.viewport(), Qt::LeftButton, {}, kde);
    QCOMPARE(p->g.currentIndex(), cil);
    // The rows follow the pressed cell once the double-click interval is over, the columns stay.
    QCOMPARE(svisle->value(), predKlikem);
    mys::sledovani(&p->g);
    QVERIFY(svisle->value() > predKlikem);
    p->overAktualni(posun);
    QVERIFY(p->g.visualRect(cil).bottom() < p->g.viewport()->height());
}

void TestMrizka::program()
{
    // A move made by the program brings the row into view and leaves the columns where the
    // user left them.
    Pohled p;
    if (QTest::currentTestFailed())
        return;
    p.zacni(0, 0);
    p.g.setCurrentIndex(p.model.index(RADKU - 1, 4));
    QCOMPARE(p.doStran()->value(), 0);
    const QRect bunka = p.g.visualRect(p.g.currentIndex());
    QVERIFY(bunka.top() >= 0 && bunka.bottom() < p.g.viewport()->height());
    p.doStran()->setValue(500);
    p.g.setCurrentIndex(p.model.index(0, 0));
    QCOMPARE(p.doStran()->value(), 500);
}

void TestMrizka::poBodech()
{
    Pohled p;
    if (QTest::currentTestFailed())
        return;
    // Any part of the wide column can be shown: here its middle fills the view.
    p.doStran()->setValue(500);
    QCOMPARE(p.doStran()->value(), 500);
    QCOMPARE(p.g.columnAt(0), SIROKY);
    QCOMPARE(p.g.columnAt(POHLED - 1), SIROKY);
    QCOMPARE(p.g.horizontalHeader()->logicalIndexAt(POHLED / 2), SIROKY);
    // The end of the bar shows the last column at the view's right edge, no blank space.
    p.doStran()->setValue(p.doStran()->maximum());
    QCOMPARE(p.g.columnViewportPosition(4) + p.g.columnWidth(4), POHLED);
    QCOMPARE(p.g.horizontalHeader()->sectionViewportPosition(4) + p.g.columnWidth(4), POHLED);
}

void TestMrizka::hranaSloupce_data()
{
    // Columns 0 to 4, 100 px each; column 1 hidden, column 4 of a fixed width. Where the
    // press falls: an edge of a column and a distance from it in the grip margin's pixels
    // (okraju) and single pixels.
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<bool>("vlevo"); // its left edge, else its right one
    QTest::addColumn<int>("okraju");
    QTest::addColumn<int>("pixelu");
    QTest::addColumn<int>("hrana"); // the column whose width the press drags; -1: none
    QTest::newRow("left edge exactly: the shown column before") << 2 << true << 0 << 0 << 0;
    QTest::newRow("left grip's last pixel") << 2 << true << 1 << -1 << 0;
    QTest::newRow("past the left grip") << 2 << true << 1 << 0 << -1;
    QTest::newRow("the first column's left edge") << 0 << true << 0 << 0 << -1;
    QTest::newRow("before the right grip") << 2 << false << -1 << 0 << -1;
    QTest::newRow("right grip's first pixel") << 2 << false << -1 << 1 << 2;
    QTest::newRow("right edge's last pixel") << 2 << false << 0 << -1 << 2;
    QTest::newRow("a fixed column's right edge") << 4 << false << 0 << -1 << -1;
    QTest::newRow("a fixed column's left edge") << 4 << true << 0 << 0 << 3;
}

// The press that mrizky::hranaSloupce() takes for a drag of a width is the one the header
// drags with, at every edge of its grip margin.
void TestMrizka::hranaSloupce()
{
    QFETCH(int, sloupec);
    QFETCH(bool, vlevo);
    QFETCH(int, okraju);
    QFETCH(int, pixelu);
    QFETCH(int, hrana);
    QStandardItemModel model(2, 5);
    QTableView g;
    g.setModel(&model);
    QHeaderView* h = g.horizontalHeader();
    h->setStretchLastSection(false);
    h->setMinimumSectionSize(10);
    for (int c = 0; c < model.columnCount(); ++c)
        g.setColumnWidth(c, 100);
    g.setColumnHidden(1, true);
    h->setSectionResizeMode(4, QHeaderView::Fixed);
    g.resize(600, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, TRPELIVOST_MS));
    const int okraj = h->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, h);
    QVERIFY(okraj >= 2);
    const int x = h->sectionViewportPosition(sloupec) + (vlevo ? 0 : h->sectionSize(sloupec)) + okraju * okraj +
                  pixelu;
    QCOMPARE(mrizky::hranaSloupce(h, x), hrana);

    std::vector<int> sirky;
    for (int c = 0; c < model.columnCount(); ++c)
        sirky.push_back(h->sectionSize(c));
    QWidget* v = h->viewport();
    const int y = v->height() / 2;
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseMove(v, QPoint(x + 10, y));
    QTest::mouseMove(v, QPoint(x + 20, y));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(x + 20, y));
    for (int c = 0; c < model.columnCount(); ++c)
        QCOMPARE(h->sectionSize(c), sirky[size_t(c)] + (c == hrana ? 20 : 0));
}

void TestMrizka::stiskDelaAktualni_data()
{
    // The current cell the program set (row, column; row 0: none), and the press: where
    // ("radek" on a data row, "hlavicka" in the header, "pod" below the rows), its row and
    // column (column -1: right of the last column, no cell) and button.
    QTest::addColumn<QPoint>("predtim");
    QTest::addColumn<QString>("misto");
    QTest::addColumn<QPoint>("stisk");
    QTest::addColumn<int>("tlacitko");
    QTest::addColumn<QPoint>("potom");
    const int leve = int(Qt::LeftButton), prave = int(Qt::RightButton);
    const QString radek = QStringLiteral("radek"), hlavicka = QStringLiteral("hlavicka"), pod = QStringLiteral("pod");
    // The view cannot show the hidden key column as current: it shows the row's first data
    // cell, so a press there changes nothing in the view.
    QTest::newRow("key column of the pressed row") << QPoint(2, 0) << radek << QPoint(2, 1) << leve << QPoint(2, 1);
    QTest::newRow("key column of the pressed row, right button")
        << QPoint(2, 0) << radek << QPoint(2, 1) << prave << QPoint(2, 1);
    QTest::newRow("key column of another row") << QPoint(1, 0) << radek << QPoint(3, 1) << leve << QPoint(3, 1);
    QTest::newRow("the cell already current") << QPoint(2, 2) << radek << QPoint(2, 2) << leve << QPoint(2, 2);
    QTest::newRow("nothing current") << QPoint(0, 0) << radek << QPoint(1, 2) << leve << QPoint(1, 2);
    // Off the cells the row stays; the column under the press becomes current, and right of
    // the last column the key column gives way to the first shown one.
    QTest::newRow("no cell under the press") << QPoint(2, 0) << radek << QPoint(2, -1) << leve << QPoint(2, 1);
    QTest::newRow("no cell under the press, a shown column current")
        << QPoint(2, 2) << radek << QPoint(2, -1) << leve << QPoint(2, 2);
    QTest::newRow("nothing current, no cell under the press")
        << QPoint(0, 0) << radek << QPoint(2, -1) << leve << QPoint(0, 1);
    QTest::newRow("header, key column current") << QPoint(2, 0) << hlavicka << QPoint(0, 2) << leve << QPoint(2, 2);
    QTest::newRow("header, right button") << QPoint(3, 1) << hlavicka << QPoint(0, 2) << prave << QPoint(3, 2);
    QTest::newRow("header, nothing current") << QPoint(0, 0) << hlavicka << QPoint(0, 1) << leve << QPoint(0, 1);
    QTest::newRow("header right of the last column, key column current")
        << QPoint(1, 0) << hlavicka << QPoint(0, -1) << leve << QPoint(1, 1);
    QTest::newRow("header right of the last column, a shown column current")
        << QPoint(1, 2) << hlavicka << QPoint(0, -1) << leve << QPoint(1, 2);
    QTest::newRow("below the rows") << QPoint(1, 0) << pod << QPoint(0, 2) << leve << QPoint(1, 2);
}

// What the lists read when a press is reported: the pressed cell, whatever the program left
// current before; off the cells a shown column.
void TestMrizka::stiskDelaAktualni()
{
    QFETCH(QPoint, predtim);
    QFETCH(QString, misto);
    QFETCH(QPoint, stisk);
    QFETCH(int, tlacitko);
    QFETCH(QPoint, potom);
    ModelMrizky model({QString(), QStringLiteral("A"), QStringLiteral("B")});
    Mrizka g;
    g.setModel(&model);
    model.nastavRadky({{"1", "a1", "b1"}, {"2", "a2", "b2"}, {"3", "a3", "b3"}});
    g.nastavSloupce({1, 1500, 1500}, mrizky::VYSKA_HLAVICKY);
    g.resize(g.columnWidth(1) + g.columnWidth(2) + 100, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, TRPELIVOST_MS));
    QVERIFY(g.nastavAktualni(predtim.x(), predtim.y()));

    QStringList udalosti;
    QObject::connect(&g, &Mrizka::mouseDown, &g, [&](Qt::MouseButton b, const QPoint&, bool hlavicka) {
        udalosti << QStringLiteral("mouseDown %1 %2 %3%4")
                        .arg(g.radek())
                        .arg(g.sloupec())
                        .arg(b == Qt::LeftButton ? "leve" : "prave")
                        .arg(hlavicka ? " hlavicka" : "");
    });
    QObject::connect(&g, &Mrizka::selChange, &g, [&] { udalosti << QStringLiteral("selChange"); });
    QWidget* v = misto == QLatin1String("hlavicka") ? g.horizontalHeader()->viewport() : g.viewport();
    const int x = stisk.y() >= 0 ? g.columnViewportPosition(stisk.y()) + g.columnWidth(stisk.y()) / 2
                                 : g.viewport()->width() - 20;
    const int y = misto == QLatin1String("hlavicka") ? v->height() / 2
                  : misto == QLatin1String("pod")    ? v->height() - 5
                                                     : g.visualRect(model.index(stisk.x() - 1, 1)).center().y();
    const QPoint kde(x, y);
    if (misto != QLatin1String("hlavicka"))
        QCOMPARE(g.indexAt(kde).isValid(), misto == QLatin1String("radek") && stisk.y() >= 0);
    QVERIFY(g.columnViewportPosition(2) + g.columnWidth(2) < g.viewport()->width() - 20);
    QTest::mousePress(v, Qt::MouseButton(tlacitko), {}, kde);
    QCOMPARE(udalosti, (QStringList{QStringLiteral("mouseDown %1 %2 %3%4")
                                        .arg(potom.x())
                                        .arg(potom.y())
                                        .arg(tlacitko == int(Qt::LeftButton) ? "leve" : "prave")
                                        .arg(misto == QLatin1String("hlavicka") ? " hlavicka" : ""),
                                    QStringLiteral("selChange")}));
    QTest::mouseRelease(v, Qt::MouseButton(tlacitko), {}, kde);
    QCOMPARE(g.radek(), potom.x());
    QCOMPARE(g.sloupec(), potom.y());
}

// A press in the header makes its column current without bringing the current row into
// view: the rows stay where the user scrolled them.
void TestMrizka::stiskHlavickyNeposouva()
{
    ModelMrizky model({QString(), QStringLiteral("A"), QStringLiteral("B")});
    Mrizka g;
    g.setModel(&model);
    std::vector<QStringList> radky;
    for (int r = 1; r <= RADKU; ++r)
        radky.push_back({QString::number(r), QStringLiteral("a%1").arg(r), QStringLiteral("b%1").arg(r)});
    model.nastavRadky(radky);
    g.nastavSloupce({1, 1500, 1500}, mrizky::VYSKA_HLAVICKY);
    g.resize(g.columnWidth(1) + g.columnWidth(2) + 100, 150);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, TRPELIVOST_MS));
    QVERIFY(g.nastavAktualni(1, 0));
    QScrollBar* svisle = g.verticalScrollBar();
    svisle->setValue(svisle->maximum());
    QVERIFY(svisle->value() > 0);
    mys::klikHlavicka(&g, mys::stred(&g, 2));
    QCOMPARE(g.sloupec(), 2);
    QCOMPARE(g.radek(), 1);
    QCOMPARE(svisle->value(), svisle->maximum());
}
