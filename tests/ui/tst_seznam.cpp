#include "tst_seznam.h"

#include "support/mysmrizky.h"
#include "support/testprostredi.h"

#include "ui/mrizka.h"
#include "ui/seznam.h"

#include <QHeaderView>
#include <QTest>

namespace {

enum class Misto { HranaPrvniho, StredDruheho, ZaPoslednim };

// Two sortable columns: the first with a sort word of its own, the second without one; a
// window wider than both, so that there is room right of the last column.
SeznamMrizka::Nastaveni nastaveni(kdb::Database& db, bool hranaPatriPravemu, bool zaPoslednimPosledni,
                                  int sloupecSipkyJinak = -1)
{
    SeznamMrizka::Nastaveni n;
    n.databaze = [&db] { return &db; };
    n.mrizka = "grdTest";
    n.sloupce = {{QString(), 1, QString()},
                 {QStringLiteral("A"), 1500, QStringLiteral("a"), QStringLiteral("Slovo A")},
                 {QStringLiteral("B"), 1500, QStringLiteral("b")}};
    n.vychoziPole = QStringLiteral("a");
    n.hranaPatriPravemu = hranaPatriPravemu;
    n.zaPoslednimPosledni = zaPoslednimPosledni;
    n.sloupecSipkyJinak = sloupecSipkyJinak;
    n.radky = [](kdb::Database&, const QString&, bool) {
        return std::vector<QStringList>{{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("p")},
                                        {QStringLiteral("2"), QStringLiteral("y"), QStringLiteral("q")}};
    };
    static QString klic;
    n.aktivni = [] { return klic; };
    n.nastavAktivni = [](const QString& k) { klic = k; };
    return n;
}

} // namespace

void TestSeznam::vyberSloupce_data()
{
    const int hrana = int(Misto::HranaPrvniho), stred = int(Misto::StredDruheho), za = int(Misto::ZaPoslednim);
    QTest::addColumn<bool>("hranaPatriPravemu");
    QTest::addColumn<bool>("zaPoslednimPosledni");
    QTest::addColumn<int>("misto");
    QTest::addColumn<QString>("trideniDle");
    QTest::addColumn<QString>("selFix"); // the indicator stands in the column of the field
    QTest::newRow("edge belongs to the left column") << false << false << hrana << "a" << "Slovo A";
    QTest::newRow("edge belongs to the right column") << true << false << hrana << "b" << "b";
    QTest::newRow("second column: its field, no word") << false << false << stred << "b" << "b";
    QTest::newRow("right of the last: nothing chosen") << true << false << za << "a" << "";
    QTest::newRow("right of the last: the last") << false << true << za << "b" << "b";
}

void TestSeznam::vyberSloupce()
{
    QFETCH(bool, hranaPatriPravemu);
    QFETCH(bool, zaPoslednimPosledni);
    QFETCH(int, misto);
    QFETCH(QString, trideniDle);
    QFETCH(QString, selFix);

    Prostredi e;
    QWidget okno;
    okno.resize(600, 200);
    SeznamMrizka s(&okno, nastaveni(e.db(), hranaPatriPravemu, zaPoslednimPosledni));
    s.mrizka()->setGeometry(okno.rect());
    okno.show();
    s.NaplnMrizku();
    QCOMPARE(s.Ascending, true);

    QHeaderView* h = s.mrizka()->horizontalHeader();
    const int okraj1 = h->sectionViewportPosition(1) + h->sectionSize(1);
    const int okraj2 = h->sectionViewportPosition(2) + h->sectionSize(2);
    QVERIFY(okraj2 + 20 < h->viewport()->width());
    const int x = misto == int(Misto::HranaPrvniho)   ? okraj1
                  : misto == int(Misto::StredDruheho) ? (okraj1 + okraj2) / 2
                                                      : okraj2 + 10;
    const QPoint kde(x, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, kde);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, kde);

    QCOMPARE(s.TrideniDle, trideniDle);
    QCOMPARE(s.SelFix, selFix);
    // Every header click flips the direction, also one that picks no column.
    QCOMPARE(s.Ascending, false);
    QVERIFY(h->isSortIndicatorShown());
    QCOMPARE(h->sortIndicatorSection(), trideniDle == QLatin1String("b") ? 2 : 1);
    QCOMPARE(mys::sipka(s.mrizka()), QStringLiteral("%1 dolu").arg(h->sortIndicatorSection()));
}

void TestSeznam::sipkaBezSlova_data()
{
    QTest::addColumn<int>("jinak");
    QTest::addColumn<bool>("ukazana");
    QTest::newRow("no column") << -1 << false;
    QTest::newRow("the first column") << 1 << true;
}

void TestSeznam::sipkaBezSlova()
{
    QFETCH(int, jinak);
    QFETCH(bool, ukazana);
    Prostredi e;
    QWidget okno;
    SeznamMrizka s(&okno, nastaveni(e.db(), false, false, jinak));
    // A word that names no column: one column's caption is not its word.
    s.SelFix = QStringLiteral("A");
    s.NaplnMrizku();
    QHeaderView* h = s.mrizka()->horizontalHeader();
    QCOMPARE(h->isSortIndicatorShown(), ukazana);
    if (ukazana)
        QCOMPARE(h->sortIndicatorSection(), jinak);
    QCOMPARE(s.sloupecSipky(), jinak);
}
