#include "tst_okno.h"

#include "data.h"

#include "support/klavesnice.h"

#include "core/nezdarzapisu.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "export/stav.h"
#include "frame/relace.h"
#include "register/filtr.h"
#include "register/stav.h"
#include "register/ui/frmkalvemgrd.h"
#include "risk/stav.h"
#include "risk/ui/frmriziko.h"
#include "support/mysmrizky.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/twipy.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

frmKalvemGrd* otevri()
{
    return dynamic_cast<frmKalvemGrd*>(okna::zobraz(QStringLiteral("frmKalvemGrd")));
}

template <typename T>
T* prvek(QWidget* w, const QString& jmeno)
{
    T* p = w ? w->findChild<T*>(jmeno) : nullptr;
    if (!p)
        qWarning("no control %s", qPrintable(jmeno));
    return p;
}

QTableView* mrizka(QWidget* w) { return prvek<QTableView>(w, QStringLiteral("grdKalvem")); }

void klik(QWidget* w, const QString& jmeno)
{
    auto* b = prvek<QPushButton>(w, jmeno);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Column c of every row, as the grid shows it.
QStringList sloupec(QTableView* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        r << g->model()->index(i, c).data().toString();
    return r;
}

QStringList hlavicky(QTableView* g)
{
    QStringList r;
    for (int c = 2; c < g->model()->columnCount(); ++c)
        r << g->model()->headerData(c, Qt::Horizontal).toString();
    return r;
}

// The row painted with the highlight colour (1-based); 0 for none.
int zvyrazneny(QTableView* g)
{
    for (int i = 0; i < g->model()->rowCount(); ++i) {
        if (g->model()->index(i, 2).data(Qt::BackgroundRole).value<QColor>() == QApplication::palette().color(QPalette::Highlight))
            return i + 1;
    }
    return 0;
}

QString stav(QWidget* w) { return prvek<QStatusBar>(w, QStringLiteral("stbPocet"))->currentMessage(); }

// Refreshes the register through a path the user has: the column chooser closed with "Storno".
void obnov(Prostredi& e, QWidget* w)
{
    e.p.dialogy.push_back([](QDialog&) { return int(QDialog::Rejected); });
    klik(w, QStringLiteral("cmdVyber"));
}

void klikHlavicka(QTableView* g, int x, Qt::MouseButton tlacitko = Qt::LeftButton)
{
    QWidget* v = g->horizontalHeader()->viewport();
    const QPoint kde(x, v->height() / 2);
    QTest::mousePress(v, tlacitko, {}, kde);
    QTest::mouseRelease(v, tlacitko, {}, kde);
}

int stred(QTableView* g, int c)
{
    QHeaderView* h = g->horizontalHeader();
    return h->sectionViewportPosition(c) + h->sectionSize(c) / 2;
}

void klikRadek(QTableView* g, int radek, Qt::MouseButton tlacitko = Qt::LeftButton)
{
    const QPoint kde = g->visualRect(g->model()->index(radek - 1, 2)).center();
    QTest::mousePress(g->viewport(), tlacitko, {}, kde);
    QTest::mouseRelease(g->viewport(), tlacitko, {}, kde);
}

// Which way the sort arrow drawn in the header of column `c` points: 1 down, -1 up, 0 no arrow.
// The arrow is what a grab of the section with the indicator has and one without it lacks.
int smerSipky(QTableView* g, int c)
{
    QHeaderView* h = g->horizontalHeader();
    const int sirka = h->sectionSize(c);
    h->resizeSection(c, 600); // room for the caption beside the arrow, so only the arrow differs
    const QRect r(h->sectionViewportPosition(c), 0, h->sectionSize(c), h->viewport()->height());
    const bool ukazana = h->isSortIndicatorShown();
    const QImage s = h->viewport()->grab(r).toImage();
    h->setSortIndicatorShown(false);
    const QImage bez = h->viewport()->grab(r).toImage();
    h->setSortIndicatorShown(ukazana);
    h->resizeSection(c, sirka);
    std::vector<int> naRadku(size_t(s.height()), 0);
    int prvni = -1, posledni = -1;
    for (int y = 0; y < s.height() && y < bez.height(); ++y) {
        for (int x = 0; x < s.width() && x < bez.width(); ++x) {
            if (s.pixel(x, y) != bez.pixel(x, y))
                ++naRadku[size_t(y)];
        }
        if (naRadku[size_t(y)] != 0) {
            if (prvni < 0)
                prvni = y;
            posledni = y;
        }
    }
    if (prvni < 0)
        return 0;
    // A triangle pointing down is widest at its top.
    const int horni = naRadku[size_t(prvni)] + naRadku[size_t(prvni + 1 <= posledni ? prvni + 1 : prvni)];
    const int dolni = naRadku[size_t(posledni)] + naRadku[size_t(posledni - 1 >= prvni ? posledni - 1 : posledni)];
    return horni > dolni ? 1 : (horni < dolni ? -1 : 0);
}

// The register's reads of rows on a connection: those of every row (ordered) and those of
// single rows (by rowid).
struct Cteni {
    explicit Cteni(kdb::Database& db)
        : m_db(db.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &Cteni::zaznam, this);
    }
    ~Cteni() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int vse = 0, radky = 0;

private:
    static int zaznam(unsigned, void* kontext, void*, void* x)
    {
        auto* c = static_cast<Cteni*>(kontext);
        const QByteArray sql(static_cast<const char*>(x));
        if (sql.contains("WHERE rowid = ?"))
            ++c->radky;
        else if ((sql.startsWith("SELECT rowid") || sql.startsWith("SELECT id_riziko")) && sql.contains(" ORDER BY "))
            ++c->vse;
        return 0;
    }
    sqlite3* m_db;
};

// The register's size row of the logged-in user as "height|width"; "" without one.
QString radekVelikosti(Prostredi& e)
{
    kdb::Statement s = e.db().prepare(QStringLiteral(
        "SELECT hodnota1, hodnota2 FROM uzivatelske_nastaveni WHERE uzivatel = ? AND typ = 'frmkalvemgrd' AND "
        "polozka = 'rozmery'"));
    s.bind(1, e.relace.PrihlasenyUzivatel);
    return s.next() ? s.text(0) + QLatin1Char('|') + s.text(1) : QString();
}

// The outer size of twips as the window shows it, in pixels.
QSize pixely(int sirka, int vyska)
{
    return QSize(twipy::naPixely(sirka), twipy::naPixely(vyska));
}

void zavri(QWidget* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A stand-in for the risk window: it records the risk it was opened on.
QString otevrenoNa;
struct OknoRizika : QWidget {
    OknoRizika() { otevrenoNa = stavRizika().RezimRiziko + QLatin1Char(' ') + stavPrehledu().VybraneId; }
};

} // namespace

void TestOkno::otevreni()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QVERIFY(w);
    QTableView* g = mrizka(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Kalvem - přehled"));
    QCOMPARE(stav(w), QStringLiteral("Počet záznamů  ( celkem / filtr ) : 5 / 3"));
    QCOMPARE(prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->toPlainText(), filtr::POUZE_OTEVRENE);
    QVERIFY(!prvek<QPushButton>(w, QStringLiteral("cmdZrusit"))->isHidden());
    // the open risks, newest first, in the default columns; the first row highlighted
    QCOMPARE(sloupec(g, 0), (QStringList{"5", "2", "1"}));
    QCOMPARE(sloupec(g, 1), (QStringList{"n", "n", "n"}));
    QCOMPARE(hlavicky(g).size(), 8);
    QCOMPARE(hlavicky(g).first(), QStringLiteral("Systém"));
    QVERIFY(g->isColumnHidden(0) && g->isColumnHidden(1));
    QCOMPARE(zvyrazneny(g), 1);
    QCOMPARE(stavPrehledu().VybraneId, QString());
    // the first capture of a new window holds no columns; the next one the default's
    QCOMPARE(stavPrehledu().SloupcePrehledu, QString());
    obnov(e, w);
    QVERIFY(stavPrehledu().SloupcePrehledu.startsWith(QStringLiteral("Systém#1200#Pracovník/činnost#2385#")));

    // "Zrušit" shows every risk, closed ones in grey, and hides itself
    klik(w, QStringLiteral("cmdZrusit"));
    QCOMPARE(stav(w), QStringLiteral("Počet záznamů : 5"));
    QCOMPARE(sloupec(g, 1), (QStringList{"n", "a", "a", "n", "n"}));
    QCOMPARE(g->model()->index(1, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(prvek<QPushButton>(w, QStringLiteral("cmdZrusit"))->isHidden());
    QCOMPARE(stavPrehledu().FiltrSql, QString());

    // closing stores the size; reopening starts with the open risks again
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'frmkalvemgrd' "
                                         "AND polozka = 'rozmery' AND uzivatel = ?"),
                          e.relace.PrihlasenyUzivatel),
             1);
    w = otevri();
    QCOMPARE(mrizka(w)->model()->rowCount(), 3);
}

void TestOkno::exportPodlePrava()
{
    Prostredi e;
    data::maly(e.db());
    for (bool pravo : {false, true, false}) {
        e.relace.PravoTisk = pravo;
        frmKalvemGrd* w = otevri();
        obnov(e, w);
        QCOMPARE(prvek<QPushButton>(w, QStringLiteral("cmdExport"))->isEnabled(), pravo);
    }
    // the hand-off holds the rows of the shown risks in display order (made in the order of their ids)
    e.relace.PravoTisk = true;
    frmKalvemGrd* w = otevri();
    obnov(e, w);
    klik(w, QStringLiteral("cmdExport"));
    QCOMPARE(stavExportu().ExportId, (std::vector<qint64>{5, 2, 1}));
}

// Ids that a file written elsewhere may hold (no whole number, beyond the 64-bit range) are
// shown, counted, selected again and handed to the export each as the register reads it, not
// as the risk 3 that 2.5 would round to.
void TestOkno::idMimoCelaCisla()
{
    Prostredi e;
    data::rizika(e.db(), {QStringLiteral("3|system=C"), QStringLiteral("2.5|system=B"), QStringLiteral("1e19|system=E")});
    e.relace.PravoTisk = true;
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    obnov(e, w);
    QCOMPARE(sloupec(g, 0), (QStringList{"1e+19", "3", "2,5"}));
    QCOMPARE(stav(w), QStringLiteral("Počet záznamů : 3"));
    klikRadek(g, 3);
    QCOMPARE(stavPrehledu().VybraneId, QStringLiteral("2,5"));
    obnov(e, w);
    QCOMPARE(zvyrazneny(g), 3);
    klik(w, QStringLiteral("cmdExport"));
    // The rows of 1e19, 3 and 2.5, which were made in the order 3, 2.5, 1e19.
    QCOMPARE(stavExportu().ExportId, (std::vector<qint64>{3, 1, 2}));
}

// A whole number beyond 2^53 that another program stored past the checks reads as the number
// beside it (2^53 + 1 as 2^53): both risks are counted, shown and handed to the export, each
// as its own row.
void TestOkno::idZaMezi()
{
    Prostredi e;
    data::rizika(e.db(), {QStringLiteral("9007199254740992|system=N"), QStringLiteral("7|system=P")});
    e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    e.db().exec(QStringLiteral("INSERT INTO kalvem (id_riziko, system) VALUES (9007199254740993, 'R')"));
    e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    e.relace.PravoTisk = true;
    frmKalvemGrd* w = otevri();
    obnov(e, w);
    QCOMPARE(stav(w), QStringLiteral("Počet záznamů : 3"));
    QCOMPARE(sloupec(mrizka(w), 0), (QStringList{"9007199254740992", "9007199254740992", "7"}));
    klik(w, QStringLiteral("cmdExport"));
    std::vector<qint64> rizika = stavExportu().ExportId;
    std::sort(rizika.begin(), rizika.end());
    QCOMPARE(rizika, (std::vector<qint64>{1, 2, 3}));
}

void TestOkno::trideniHlavickou()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    klik(w, QStringLiteral("cmdZrusit"));
    klikRadek(g, 2); // risk 4
    QCOMPARE(stavPrehledu().VybraneId, QStringLiteral("4"));
    QCOMPARE(zvyrazneny(g), 2);

    // a click on "Druh nebezpečí" sorts by it, in Czech order, and keeps risk 4 highlighted
    const int druh = 2 + hlavicky(g).indexOf(QStringLiteral("Druh nebezpečí"));
    klikHlavicka(g, stred(g, druh));
    QCOMPARE(stavPrehledu().RaditPodle, QStringLiteral("Druh nebezpečí"));
    QCOMPARE(stavPrehledu().RaditVzestupne, true);
    QCOMPARE(sloupec(g, 0), (QStringList{"5", "3", "2", "4", "1"}));
    QCOMPARE(zvyrazneny(g), 4);
    QVERIFY(g->horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(g->horizontalHeader()->sortIndicatorSection(), druh);
    // ascending shows the arrow pointing down, descending the one pointing up
    QCOMPARE(smerSipky(g, druh), 1);

    // the same header again reverses
    klikHlavicka(g, stred(g, druh));
    QCOMPARE(sloupec(g, 0), (QStringList{"1", "4", "2", "3", "5"}));
    QCOMPARE(smerSipky(g, druh), -1);
    // right of the last column (narrowed, so that the columns end inside the grid): same
    // caption, direction flips
    for (int c = 3; c < g->model()->columnCount(); ++c)
        g->setColumnWidth(c, 40);
    QVERIFY(g->horizontalHeader()->length() < g->horizontalHeader()->viewport()->width() - 10);
    klikHlavicka(g, g->horizontalHeader()->viewport()->width() - 1);
    QCOMPARE(stavPrehledu().RaditPodle, QStringLiteral("Druh nebezpečí"));
    QCOMPARE(stavPrehledu().RaditVzestupne, true);
    // a right press picks the caption but refills nothing
    const int riziko = 2 + hlavicky(g).indexOf(QStringLiteral("Riziko"));
    e.p.popupVolby.push_back(QString());
    klikHlavicka(g, stred(g, riziko), Qt::RightButton);
    QCOMPARE(stavPrehledu().RaditPodle, QStringLiteral("Riziko"));
    QCOMPARE(sloupec(g, 0), (QStringList{"5", "3", "2", "4", "1"}));
    obnov(e, w);
    QCOMPARE(sloupec(g, 0), (QStringList{"3", "4", "1", "2", "5"}));
    // left of the first data column: the risk id
    klikHlavicka(g, 0);
    QCOMPARE(stavPrehledu().RaditPodle, QString());
    QCOMPARE(sloupec(g, 0), (QStringList{"5", "4", "3", "2", "1"}));
    QVERIFY(!g->horizontalHeader()->isSortIndicatorShown());
    // widths dragged in the grid survive the refill
    g->setColumnWidth(2, 200);
    klikRadek(g, 1);
    QVERIFY(stavPrehledu().SloupcePrehledu.startsWith(QStringLiteral("Systém#3000#")));
}

void TestOkno::tahSirky_data()
{
    // Where the press falls: on the right edge of the third shown column from inside it, on
    // the left edge of the fourth (the same edge), or in the middle of the third.
    QTest::addColumn<QString>("kde");
    QTest::addColumn<int>("posun"); // pixels the mouse moves while pressed
    QTest::addColumn<bool>("tah");  // the press drags a width, no header click
    QTest::newRow("right edge, wider") << "konec" << 60 << true;
    QTest::newRow("right edge, narrower") << "konec" << -25 << true;
    QTest::newRow("left edge of the next column") << "zacatek dalsiho" << 40 << true;
    QTest::newRow("the next column's first pixel") << "prvni pixel dalsiho" << 40 << true;
    QTest::newRow("inside the caption: a header click") << "uprostred" << 60 << false;
}

// A press on the edge between two captions drags the column's width as the desktop's grids
// do; the widths stay through the refills and are what a named layout stores. A press inside
// a caption stays the header click that sorts.
void TestOkno::tahSirky()
{
    QFETCH(QString, kde);
    QFETCH(int, posun);
    QFETCH(bool, tah);
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    klik(w, QStringLiteral("cmdZrusit"));
    // A header click first: the drag after it is no header click of its own.
    klikHlavicka(g, stred(g, 3));
    QCOMPARE(stavPrehledu().RaditPodle, hlavicky(g).value(1));
    QHeaderView* h = g->horizontalHeader();
    const int c = 4; // the third shown column: "Kategorie nebezpečí" of the default layout
    int x = h->sectionViewportPosition(c) + h->sectionSize(c) - 1;
    if (kde == QLatin1String("zacatek dalsiho"))
        x = h->sectionViewportPosition(c + 1) + 1;
    else if (kde == QLatin1String("prvni pixel dalsiho"))
        x = h->sectionViewportPosition(c + 1);
    else if (kde == QLatin1String("uprostred"))
        x = stred(g, c);
    QVERIFY(x + std::max(posun, 0) < h->viewport()->width());
    const QString titulek = hlavicky(g).value(c - 2);
    const QStringList poradi = sloupec(g, 0);
    const QString radit = stavPrehledu().RaditPodle;
    const bool vzestupne = stavPrehledu().RaditVzestupne;
    std::vector<int> sirky;
    for (int i = 0; i < h->count(); ++i)
        sirky.push_back(h->sectionSize(i));

    QWidget* v = h->viewport();
    const int y = v->height() / 2;
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseMove(v, QPoint(x + posun / 2, y));
    QTest::mouseMove(v, QPoint(x + posun, y));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(x + posun, y));

    if (!tah) {
        QCOMPARE(stavPrehledu().RaditPodle, titulek);
        QCOMPARE(stavPrehledu().RaditVzestupne, !vzestupne);
        for (int i = 0; i < h->count(); ++i)
            QCOMPARE(h->sectionSize(i), sirky[size_t(i)]);
        return;
    }
    const int nova = sirky[size_t(c)] + posun;
    QCOMPARE(h->sectionSize(c), nova);
    for (int i = 0; i < h->count(); ++i)
        if (i != c)
            QCOMPARE(h->sectionSize(i), sirky[size_t(i)]);
    QCOMPARE(stavPrehledu().RaditPodle, radit);
    QCOMPARE(stavPrehledu().RaditVzestupne, vzestupne);
    QCOMPARE(sloupec(g, 0), poradi);
    const QString zaznam = titulek + QLatin1Char('#') + QString::number(twipy::zPixelu(nova)) + QLatin1Char('#');
    // The release takes the width into the layout, the refill keeps it.
    QVERIFY2(stavPrehledu().SloupcePrehledu.contains(zaznam), qPrintable(stavPrehledu().SloupcePrehledu));
    obnov(e, w);
    QCOMPARE(h->sectionSize(c), nova);

    // The header has let go of the drag: a click inside the next caption, with the hand
    // moving a little while pressed, sorts and changes no width.
    const int x2 = stred(g, c + 1);
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(x2, y));
    QTest::mouseMove(v, QPoint(x2 + 6, y));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(x2 + 6, y));
    QCOMPARE(stavPrehledu().RaditPodle, hlavicky(g).value(c + 1 - 2));
    QCOMPARE(h->sectionSize(c), nova);
    QCOMPARE(h->sectionSize(c + 1), sirky[size_t(c + 1)]);

    // "Uložit" of the named layouts stores the dragged width.
    e.p.dialogy.push_back([](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"))->setEditText(QStringLiteral("Široké"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdNastaveni"));
    const std::optional<QString> ulozeno = e.db().scalarText(
        QStringLiteral("SELECT hodnota1 || hodnota2 || hodnota3 FROM uzivatelske_nastaveni WHERE typ = 'kalvemgrd' "
                       "AND polozka = 'Široké'"));
    QVERIFY(ulozeno);
    QVERIFY2(ulozeno->contains(zaznam), qPrintable(*ulozeno));
    QCOMPARE(h->sectionSize(c), nova);
}

void TestOkno::tahSDalsimTlacitkem_data()
{
    // The right button is pressed while the left one drags a width, and the two are let go
    // in either order.
    QTest::addColumn<QString>("poradi"); // the releases, in order; "" for a left one that never came
    QTest::newRow("right released first") << "prave leve";
    QTest::newRow("left released first") << "leve prave";
    QTest::newRow("the left release lost") << "";
}

// The buttons pressed while a width is dragged belong to the drag: they choose no sort
// column and show no popup, and the drag's end sorts nothing. The grid answers the next
// click as before.
void TestOkno::tahSDalsimTlacitkem()
{
    QFETCH(QString, poradi);
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    klik(w, QStringLiteral("cmdZrusit"));
    QHeaderView* h = g->horizontalHeader();
    const int c = 4;
    const int x = h->sectionViewportPosition(c) + h->sectionSize(c) - 1;
    const int sirka = h->sectionSize(c);
    const QStringList poradiRadku = sloupec(g, 0);
    const QString radit = stavPrehledu().RaditPodle;
    const bool vzestupne = stavPrehledu().RaditVzestupne;
    QWidget* v = h->viewport();
    const int y = v->height() / 2;
    const QPoint konec(x + 30, y);
    QVERIFY(mrizky::hranaSloupce(h, x) == c);

    if (poradi.isEmpty()) {
        // A drag the window never heard the end of (the release went elsewhere): the press
        // of another button alone is a press of its own again.
        QMouseEvent stisk(QEvent::MouseButtonPress, QPointF(x, y), v->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(v, &stisk);
        QCOMPARE(stavPrehledu().RaditPodle, radit);
    } else {
        // The mouse moves on after the first release: the drag lasts as long as the left
        // button is held.
        const QPoint dal(x + 50, y);
        QTest::mousePress(v, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseMove(v, konec);
        QTest::mousePress(v, Qt::RightButton, {}, konec);
        const bool praveNejdriv = poradi.startsWith(QLatin1String("prave"));
        QTest::mouseRelease(v, praveNejdriv ? Qt::RightButton : Qt::LeftButton, {}, konec);
        QTest::mouseMove(v, dal);
        QTest::mouseRelease(v, praveNejdriv ? Qt::LeftButton : Qt::RightButton, {}, dal);
        const int nova = sirka + (praveNejdriv ? 50 : 30);
        QCOMPARE(h->sectionSize(c), nova);
        QCOMPARE(stavPrehledu().RaditVzestupne, vzestupne);
        QCOMPARE(stavPrehledu().RaditPodle, radit);
        QCOMPARE(sloupec(g, 0), poradiRadku);
        QCOMPARE(e.p.popupPovolene, QList<QStringList>());
        QVERIFY2(stavPrehledu().SloupcePrehledu.contains(QStringLiteral("#%1#").arg(twipy::zPixelu(nova))),
                 qPrintable(stavPrehledu().SloupcePrehledu));
    }

    // A right click shows the popup again, and a click inside a caption sorts.
    e.p.popupVolby.push_back(QString());
    klikHlavicka(g, stred(g, c + 1), Qt::RightButton);
    QCOMPARE(e.p.popupPovolene.size(), 1);
    klikHlavicka(g, stred(g, c + 1));
    QCOMPARE(stavPrehledu().RaditPodle, hlavicky(g).value(c + 1 - 2));
    QCOMPARE(stavPrehledu().RaditVzestupne, !vzestupne);
}

void TestOkno::sipkaPodleTitulku_data()
{
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<bool>("sipka");

    QTest::newRow("Porušení požadavků has no arrow") << "Porušení požadavků" << false;
    QTest::newRow("Riziko") << "Riziko" << true;
    QTest::newRow("a caption the register does not know") << "Nic" << false;
}

void TestOkno::sipkaPodleTitulku()
{
    QFETCH(QString, titulek);
    QFETCH(bool, sipka);
    Prostredi e;
    data::maly(e.db());
    stavPrehledu().SloupcePrehledu = QStringLiteral("Systém#1200#Porušení požadavků#1900#Riziko#1065#Nic#500#");
    stavPrehledu().RaditPodle = titulek;
    stavPrehledu().RaditVzestupne = true;
    QTableView* g = mrizka(otevri());
    QVERIFY(g);
    const int sloupec = 2 + hlavicky(g).indexOf(titulek);
    QVERIFY(sloupec >= 2);
    // The grid is still sorted by the caption; only the arrow depends on it.
    QCOMPARE(stavPrehledu().RaditPodle, titulek);
    QCOMPARE(g->horizontalHeader()->isSortIndicatorShown(), sipka);
    QCOMPARE(smerSipky(g, sloupec), sipka ? 1 : 0);
}

void TestOkno::oknoZavrenoZvenku_data()
{
    QTest::addColumn<QString>("tlacitko");
    QTest::newRow("filter dialog") << "cmdFiltr";
    QTest::newRow("named layouts") << "cmdNastaveni";
    QTest::newRow("column chooser") << "cmdVyber";
}

// The register is closed from outside and deleted while one of its dialogs runs: the dialog
// goes with it, once, and the command that showed it touches nothing of the register after.
void TestOkno::oknoZavrenoZvenku()
{
    QFETCH(QString, tlacitko);
    Prostredi e;
    data::maly(e.db());
    QPointer<frmKalvemGrd> w = otevri();
    QPointer<QDialog> dialog;
    e.p.dialogy.push_back([&](QDialog& d) {
        dialog = &d;
        okna::proKazde([](QWidget* o) { o->close(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(QDialog::Accepted);
    });
    klik(w, tlacitko);
    QCOMPARE(e.p.modalniDialogy.size(), 1);
    QVERIFY(!w);
    QVERIFY(!dialog);
    QVERIFY(!okna::instance(QStringLiteral("frmKalvemGrd")));
}

void TestOkno::obnovaBezCteni_data()
{
    QTest::addColumn<QString>("akce");
    QTest::addColumn<int>("vse");   // reads of every row
    QTest::addColumn<int>("radky"); // reads of single rows

    QTest::newRow("filter dialog, Storno") << "cmdFiltr" << 0 << 0;
    QTest::newRow("named layouts, Storno") << "cmdNastaveni" << 0 << 0;
    QTest::newRow("column chooser, Storno") << "cmdVyber" << 0 << 0;
    QTest::newRow("header click") << "hlavicka" << 0 << 0;
    QTest::newRow("one risk saved") << "ulozeni" << 0 << 1;
    QTest::newRow("filter cleared") << "cmdZrusit" << 1 << 0;
}

void TestOkno::obnovaBezCteni()
{
    QFETCH(QString, akce);
    QFETCH(int, vse);
    QFETCH(int, radky);
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    obnov(e, w);
    const QStringList predtim = sloupec(g, 0);
    Cteni c(e.db());
    if (akce == QLatin1String("hlavicka")) {
        klikHlavicka(g, stred(g, 2 + hlavicky(g).indexOf(QStringLiteral("Systém"))));
        QCOMPARE(sloupec(g, 0), (QStringList{"1", "5", "2"}));
    } else if (akce == QLatin1String("ulozeni")) {
        // as the risk window saves risk 2: its row shows the new text in its new place
        e.db().execute(QStringLiteral("UPDATE kalvem SET system = 'Hala 0' WHERE id_riziko = 2"));
        obnov(e, w);
        QCOMPARE(sloupec(g, 0), (QStringList{"5", "2", "1"}));
        QCOMPARE(g->model()->index(1, 2).data().toString(), QStringLiteral("Hala 0"));
    } else if (akce == QLatin1String("cmdZrusit")) {
        klik(w, akce);
        QCOMPARE(g->model()->rowCount(), 5);
    } else {
        e.p.dialogy.push_back([](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
            return d.result();
        });
        klik(w, akce);
        QCOMPARE(sloupec(g, 0), predtim);
    }
    QCOMPARE(c.vse, vse);
    QCOMPARE(c.radky, radky);
    QCOMPARE(stav(w), akce == QLatin1String("cmdZrusit") ? QStringLiteral("Počet záznamů : 5")
                                                          : QStringLiteral("Počet záznamů  ( celkem / filtr ) : 5 / 3"));
}

void TestOkno::vyberPoZmenach()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    // a new (or copied) risk named by the risk window's save is selected
    data::rizika(e.db(), {QStringLiteral("6|system=Hala B")});
    frmKalvemGrd::vyberPriNaplneni(6);
    obnov(e, w);
    QCOMPARE(sloupec(g, 0), (QStringList{"6", "5", "2", "1"}));
    QCOMPARE(zvyrazneny(g), 1);
    frmKalvemGrd::vyberPriNaplneni(2);
    obnov(e, w);
    QCOMPARE(zvyrazneny(g), 3);
    // after "Vymazat" on row 3 the row above is chosen, also when nothing was deleted
    stavPrehledu().RadekRiziko = 3;
    obnov(e, w);
    QCOMPARE(zvyrazneny(g), 2);
    QCOMPARE(stavPrehledu().RadekRiziko, 0);
    stavPrehledu().RadekRiziko = 1;
    obnov(e, w);
    QCOMPARE(zvyrazneny(g), 1);
    // a risk the register does not show: the last row, the id kept
    stavPrehledu().VybraneId = QStringLiteral("3");
    obnov(e, w);
    QCOMPARE(zvyrazneny(g), 4);
    QCOMPARE(stavPrehledu().VybraneId, QStringLiteral("3"));
    // deleted meanwhile: the same
    e.db().execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko = 6"));
    stavPrehledu().VybraneId = QStringLiteral("6");
    obnov(e, w);
    QCOMPARE(zvyrazneny(g), 3);
}

void TestOkno::popup()
{
    Prostredi e;
    okna::registruj(QStringLiteral("frmRiziko"), [] { return new OknoRizika; });
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    // an empty register offers only "&Nový"
    e.p.popupVolby.push_back(QString());
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(e.p.popupPovolene.value(0), QStringList{"mnuKalvemGrdNovy"});
    QVERIFY(popupy::menu(QStringLiteral("mnuKalvemGrd"))
                ->findChild<QAction*>(QStringLiteral("mnuKalvemGrdKopie"))
                ->isEnabled());
    // a press on the empty register highlights nothing and keeps the risk to select
    stavPrehledu().VybraneId = QStringLiteral("2");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(stavPrehledu().VybraneId, QStringLiteral("2"));

    // with risks the commands open the risk window on the highlighted risk
    data::maly(e.db());
    obnov(e, w);
    QCOMPARE(sloupec(g, 0).value(zvyrazneny(g) - 1), QStringLiteral("2"));
    klikRadek(g, 2);
    e.p.popupVolby.push_back(QStringLiteral("mnuKalvemGrdKopie"));
    klikRadek(g, 2, Qt::RightButton);
    QCOMPARE(otevrenoNa, QStringLiteral("kopie 2"));
    okna::instance(QStringLiteral("frmRiziko"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e.p.popupVolby.push_back(QStringLiteral("mnuKalvemGrdVymazat"));
    klikRadek(g, 3, Qt::RightButton);
    QCOMPARE(otevrenoNa, QStringLiteral("vymazat 1"));
    QCOMPARE(stavPrehledu().RadekRiziko, 3);
}

void TestOkno::popupNaAktualnimRadku_data()
{
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<qint64>("id");

    // the open risks are 5, 2, 1 in this order
    QTest::newRow("just opened: row 1") << "" << qint64(5);
    QTest::newRow("after a deletion: the row above") << "vymazani" << qint64(2);
    QTest::newRow("selected risk filtered out: the last row") << "skryty" << qint64(1);
}

void TestOkno::popupNaAktualnimRadku()
{
    QFETCH(QString, pripad);
    QFETCH(qint64, id);
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    if (pripad == QLatin1String("vymazani")) {
        klikRadek(g, 3); // risk 1, then deleted through "Vymazat" on its row
        stavPrehledu().RadekRiziko = 3;
        e.db().execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko = 1"));
        obnov(e, w);
    } else if (pripad == QLatin1String("skryty")) {
        stavPrehledu().VybraneId = QStringLiteral("3");
        obnov(e, w);
    }
    // a right click in the header moves no row: the popup acts on the current row
    e.p.popupVolby.push_back(QStringLiteral("mnuKalvemGrdZobrazit"));
    klikHlavicka(g, stred(g, 2), Qt::RightButton);
    auto* riziko = okna::instance<frmRiziko>(QStringLiteral("frmRiziko"));
    QVERIFY(riziko);
    QCOMPARE(riziko->idZaznamu(), id);
    QCOMPARE(e.p.texty(), QStringList());
}

// "Vymazat" on the only risk the filter shows leaves the register empty; that fill uses the
// row of the deletion up, so after "Zrušit" the deleted risk, no longer shown, gives the last
// row, and the popup opens that row's risk.
void TestOkno::vymazaniJedinehoRizika()
{
    Prostredi e;
    data::maly(e.db());
    e.db().execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko IN (2, 5)")); // open: 1; closed: 3, 4
    // The risk window deletes only a risk whose mandatory fields are filled.
    e.db().execute(QStringLiteral(
        "UPDATE kalvem SET pracovnik = 'Lisař', nebezpeci_kategorie = 'Mechanické', nebezpeci_zdroj = 'Lis', "
        "poskozeni_cast_tela = 'Ruka', zavaznost_popis = 'Vysoká', pravdepodobnost_popis = 'Častá' WHERE id_riziko = 1"));
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    QCOMPARE(sloupec(g, 0), QStringList{"1"});
    e.p.popupVolby.push_back(QStringLiteral("mnuKalvemGrdVymazat"));
    klikRadek(g, 1, Qt::RightButton);
    auto* riziko = okna::instance<frmRiziko>(QStringLiteral("frmRiziko"));
    QVERIFY(riziko);
    QCOMPARE(riziko->idZaznamu(), qint64(1));
    QCOMPARE(stavPrehledu().RadekRiziko, 1);
    auto* vymazat = prvek<QPushButton>(riziko, QStringLiteral("cmdUlozit"));
    QCOMPARE(vymazat->text(), QStringLiteral("Vymazat"));
    QTest::mouseClick(vymazat, Qt::LeftButton);
    // The risk window closes and the register, active again, shows no risk.
    CEKEJ_VERIFY(!okna::instance(QStringLiteral("frmRiziko")), trpelivost::klid());
    CEKEJ_COMPARE(stav(w), QStringLiteral("Počet záznamů  ( celkem / filtr ) : 2 / 0"), trpelivost::klid());
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem WHERE id_riziko = 1")), 0);
    QCOMPARE(stavPrehledu().RadekRiziko, 0);

    klik(w, QStringLiteral("cmdZrusit"));
    QCOMPARE(sloupec(g, 0), (QStringList{"4", "3"}));
    QCOMPARE(zvyrazneny(g), 2);
    e.p.popupVolby.push_back(QStringLiteral("mnuKalvemGrdZobrazit"));
    klikHlavicka(g, stred(g, 2), Qt::RightButton);
    riziko = okna::instance<frmRiziko>(QStringLiteral("frmRiziko"));
    QVERIFY(riziko);
    QCOMPARE(riziko->idZaznamu(), qint64(3));
    QCOMPARE(e.p.texty(), QStringList());
}

void TestOkno::vyberPoli()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    stavPrehledu().SloupcePrehledu = QStringLiteral("Riziko#500#Cílová hodnota#700#Nic#10#");
    stavPrehledu().ZapamatovatSloupce = false;
    // an empty choice is refused; then ">" of two captions in table order
    e.p.dialogy.push_back([&e](QDialog& d) {
        auto* od = d.findChild<QListWidget*>(QStringLiteral("lstOd"));
        auto* kam = d.findChild<QListWidget*>(QStringLiteral("lstDo"));
        QStringList zobrazene;
        for (int i = 0; i < kam->count(); ++i)
            zobrazene << kam->item(i)->text();
        if (zobrazene != QStringList{"Riziko", "Cílová hodnota"})
            return int(QDialog::Rejected);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdZpetAll")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        if (e.p.zpravy.size() != 1 || e.p.zpravy.text(0) != QStringLiteral("Nebylo vybráno žádné pole") ||
            e.p.zpravy[0].titulek != QStringLiteral("Výběr polí") || d.result() == QDialog::Accepted)
            return int(QDialog::Rejected);
        od->item(od->count() - 1)->setSelected(true); // "Cílová hodnota", moved back last
        od->findItems(QStringLiteral("Cesta"), Qt::MatchExactly).value(0)->setSelected(true);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdTam")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdVyber"));
    QCOMPARE(e.p.texty(), QStringList{"Nebylo vybráno žádné pole"});
    QCOMPARE(hlavicky(g), (QStringList{"Cesta", "Cílová hodnota"}));
    QCOMPARE(stavPrehledu().SloupcePrehledu, QStringLiteral("Cesta#1200#Cílová hodnota#1850#"));
}

// The keys of the chooser's lists, whose clicks toggle: the focus marks the first caption,
// the arrows move from it without selecting, Space toggles, ">" moves what is selected.
void TestOkno::vyberPoliKlavesami()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    stavPrehledu().SloupcePrehledu = QString();
    stavPrehledu().ZapamatovatSloupce = false;
    QStringList presunuto;
    e.p.dialogy.push_back([&](QDialog& d) {
        auto* od = d.findChild<QListWidget*>(QStringLiteral("lstOd"));
        auto* kam = d.findChild<QListWidget*>(QStringLiteral("lstDo"));
        QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(od, &fokus);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(od, Qt::Key_Down);
        QTest::keyClick(od, Qt::Key_Space);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdTam")), Qt::LeftButton);
        // End goes to the last caption, and Space there moves it after the first.
        QTest::keyClick(od, Qt::Key_End);
        QTest::keyClick(od, Qt::Key_Space);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdTam")), Qt::LeftButton);
        for (int i = 0; i < kam->count(); ++i)
            presunuto << kam->item(i)->text();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdVyber"));
    QCOMPARE(presunuto, (QStringList{QStringLiteral("Pracovník/činnost"), QStringLiteral("Poznámky")}));
}

void TestOkno::vyberVJednomSeznamu_data()
{
    QTest::addColumn<QString>("prvni");  // the list selected in first, two items by clicks
    QTest::addColumn<QString>("gesto");  // how item 1 of the other list is then selected
    QTest::addColumn<int>("vybranych"); // items then selected in the other list
    QTest::newRow("a click in the shown list") << "lstOd" << "klik" << 1;
    QTest::newRow("Space in the shown list") << "lstOd" << "mezernik" << 1;
    QTest::newRow("Space in the available list") << "lstDo" << "mezernik" << 1;
    QTest::newRow("Ctrl+A in the available list") << "lstDo" << "ctrl+a" << 28;
}

// Selected captions are only ever in the list selected in last, by the mouse or the
// keyboard: the button of the list selected in first then moves nothing.
void TestOkno::vyberVJednomSeznamu()
{
    QFETCH(QString, prvni);
    QFETCH(QString, gesto);
    QFETCH(int, vybranych);
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    stavPrehledu().SloupcePrehledu = QStringLiteral("Riziko#500#Cesta#700#");
    stavPrehledu().ZapamatovatSloupce = false;
    QList<int> videno; // selected in the first list, in the other, captions of the first list
    e.p.dialogy.push_back([&](QDialog& d) {
        auto* od = d.findChild<QListWidget*>(QStringLiteral("lstOd"));
        auto* kam = d.findChild<QListWidget*>(QStringLiteral("lstDo"));
        QListWidget* a = prvni == QLatin1String("lstOd") ? od : kam;
        QListWidget* b = a == od ? kam : od;
        for (int i : {0, 1})
            QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->visualItemRect(a->item(i)).center());
        if (gesto == QLatin1String("klik")) {
            QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, b->visualItemRect(b->item(1)).center());
        } else if (gesto == QLatin1String("mezernik")) {
            b->setCurrentRow(1, QItemSelectionModel::NoUpdate);
            QTest::keyClick(b, Qt::Key_Space);
        } else {
            QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        }
        const int pocet = a->count();
        videno << int(a->selectedItems().size()) << int(b->selectedItems().size());
        QTest::mouseClick(d.findChild<QPushButton*>(a == od ? QStringLiteral("cmdTam") : QStringLiteral("cmdZpet")),
                          Qt::LeftButton);
        videno << pocet - a->count();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdVyber"));
    QCOMPARE(videno, (QList<int>{0, vybranych, 0}));
}

void TestOkno::pojmenovane()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    auto dialog = [&e](std::function<void(QDialog&)> akce) {
        e.p.dialogy.push_back([akce](QDialog& d) {
            akce(d);
            return d.result();
        });
    };
    auto pis = [](QDialog& d, const QString& nazev) {
        d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"))->setEditText(nazev);
    };
    auto tlacitko = [](QDialog& d, const char* jmeno) {
        return d.findChild<QPushButton*>(QString::fromLatin1(jmeno));
    };
    // "default": restore only
    bool stavy = false;
    dialog([&](QDialog& d) {
        pis(d, QStringLiteral("default"));
        stavy = tlacitko(d, "cmdObnovit")->isEnabled() && !tlacitko(d, "cmdOk")->isEnabled() &&
                !tlacitko(d, "cmdVymazat")->isEnabled();
        QTest::mouseClick(tlacitko(d, "cmdObnovit"), Qt::LeftButton);
    });
    klik(w, QStringLiteral("cmdNastaveni"));
    QVERIFY(stavy);
    QVERIFY(stavPrehledu().SloupcePrehledu.contains(QStringLiteral("Pracovník/činnost#1365#")));
    QCOMPARE(hlavicky(g).size(), 8);

    // save under " Moje " (trimmed), then again: the overwrite question, "Ne" keeps it open
    g->setColumnHidden(3, false);
    dialog([&](QDialog& d) {
        pis(d, QStringLiteral(" Moje "));
        QTest::mouseClick(tlacitko(d, "cmdOk"), Qt::LeftButton);
    });
    klik(w, QStringLiteral("cmdNastaveni"));
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE polozka = 'Moje'")), 1);
    e.p.odpovedi.push_back(Prompts::Volba::Ne);
    e.p.odpovedi.push_back(Prompts::Volba::Ano);
    bool otevreno = false;
    dialog([&](QDialog& d) {
        pis(d, QStringLiteral("Moje"));
        QTest::mouseClick(tlacitko(d, "cmdOk"), Qt::LeftButton);
        otevreno = d.result() != QDialog::Accepted;
        QTest::mouseClick(tlacitko(d, "cmdOk"), Qt::LeftButton);
    });
    klik(w, QStringLiteral("cmdNastaveni"));
    QVERIFY(otevreno);
    QCOMPARE(e.p.texty(), (QStringList{"Toto nastavení již existuje. Přejete si jej přepsat ?",
                                       "Toto nastavení již existuje. Přejete si jej přepsat ?"}));
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE polozka = 'Moje'")), 1);
    // "DEFAULT" is an own name to the dialog, but the administrator's own "DEFAULT" would take
    // the shared row's key: refused with the reason, the dialog stays open with the name
    // selected, and the shared row stays as it was
    const QString sdileny = QStringLiteral(
        "SELECT uzivatel || '|' || polozka || '|' || hodnota1 || '|' || hodnota2 || '|' || hodnota3 "
        "FROM uzivatelske_nastaveni WHERE typ = 'kalvemgrd' AND lower(polozka) = 'default'");
    const std::optional<QString> predtim = e.db().scalarText(sdileny);
    QCOMPARE(predtim.value_or(QString()).left(27), QStringLiteral("administrator|default|Systé"));
    QString vybrano;
    dialog([&](QDialog& d) {
        pis(d, QStringLiteral("DEFAULT"));
        QTest::mouseClick(tlacitko(d, "cmdVymazat"), Qt::LeftButton); // disabled: not listed
        QTest::mouseClick(tlacitko(d, "cmdOk"), Qt::LeftButton);
        otevreno = d.result() != QDialog::Accepted;
        vybrano = d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"))->lineEdit()->selectedText();
    });
    klik(w, QStringLiteral("cmdNastaveni"));
    QCOMPARE(e.p.texty().mid(2),
             QStringList{"Tento název patří sdílenému nastavení default. Zvolte jiný název !"});
    QCOMPARE(e.p.zpravy[2].ikona, Prompts::Ikona::Vykricnik);
    QVERIFY(otevreno);
    QCOMPARE(vybrano, QStringLiteral("DEFAULT"));
    QCOMPARE(e.db().scalarText(sdileny), predtim);
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'kalvemgrd' AND "
                                         "lower(polozka) = 'default'")),
             1);
    // delete: at once, then "not stored"
    dialog([&](QDialog& d) {
        pis(d, QStringLiteral("Moje"));
        QTest::mouseClick(tlacitko(d, "cmdVymazat"), Qt::LeftButton);
    });
    klik(w, QStringLiteral("cmdNastaveni"));
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE polozka = 'Moje'")), 0);
}

void TestOkno::obnovaDaMrizceKlavesnici_data()
{
    QTest::addColumn<QString>("tlacitko");
    QTest::addColumn<bool>("klavesnice"); // the grid has the keyboard afterwards
    QTest::newRow("Obnovit") << "cmdObnovit" << true;
    QTest::newRow("Storno") << "cmdStorno" << false;
    QTest::newRow("Uložit") << "cmdOk" << false;
}

// A restored layout hands the keyboard to the grid, on the first shown column of its current
// row; the other ways out of the dialog leave it where it was.
void TestOkno::obnovaDaMrizceKlavesnici()
{
    QFETCH(QString, tlacitko);
    QFETCH(bool, klavesnice);
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    auto* nastaveni = prvek<QPushButton>(w, QStringLiteral("cmdNastaveni"));
    nastaveni->setFocus();
    CEKEJ_VERIFY(nastaveni->hasFocus(), trpelivost::klid());
    e.p.dialogy.push_back([tlacitko](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"))->setEditText(QStringLiteral("default"));
        if (tlacitko == QLatin1String("cmdOk"))
            d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"))->setEditText(QStringLiteral("Moje"));
        QTest::mouseClick(d.findChild<QPushButton*>(tlacitko), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdNastaveni"));
    QVERIFY(e.p.dialogy.empty());
    if (klavesnice) {
        CEKEJ_VERIFY(g->hasFocus(), trpelivost::klid());
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(g->currentIndex().column(), 2);
        // the arrow keys now move through the risks
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentIndex().row(), 1);
    } else {
        QVERIFY(!g->hasFocus());
        QVERIFY(nastaveni->hasFocus());
    }
}

void TestOkno::napsanyNazevNastaveni()
{
    // A typed layout name stays as typed, also when a stored name starts with it: it is
    // saved under its own name without the overwrite question.
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    const QString dotaz = QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE polozka = ?");
    for (const QString& nazev : {QStringLiteral("Testovací"), QStringLiteral("Test")}) {
        QString napsano;
        e.p.dialogy.push_back([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* cmb = d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"));
            cmb->setFocus();
            klavesnice::napis(cmb, nazev);
            napsano = cmb->currentText();
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
            return d.result();
        });
        klik(w, QStringLiteral("cmdNastaveni"));
        QCOMPARE(napsano, nazev);
        QCOMPARE(e.p.texty(), QStringList());
        QCOMPARE(e.db().count(dotaz, nazev), 1);
    }
    QCOMPARE(e.db().count(dotaz, QStringLiteral("Testovací")), 1);
}

void TestOkno::filtrDialog()
{
    Prostredi e;
    data::maly(e.db());
    stavPrehledu().PouzeNeuzavrena = true; // as at start-up
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    // build: Systém = Hala A (picked from the list), no box ticked
    e.p.dialogy.push_back([](QDialog& d) {
        auto* chk = d.findChild<QCheckBox*>(QStringLiteral("chkPouzeNeuzavrena"));
        if (!chk->isChecked())
            return int(QDialog::Rejected);
        chk->setChecked(false);
        auto* pole = d.findChild<QComboBox*>(QStringLiteral("cmbPole1"));
        auto* hodnota = d.findChild<QComboBox*>(QStringLiteral("cmbHodnota1"));
        pole->setCurrentIndex(pole->findText(QStringLiteral("Systém")));
        emit pole->activated(pole->currentIndex());
        // no comparison yet: a value does not stay
        hodnota->setEditText(QStringLiteral("Hala A"));
        if (!hodnota->currentText().isEmpty())
            return int(QDialog::Rejected);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdPorovnani1")), Qt::LeftButton);
        if (hodnota->findText(QStringLiteral("Hala C (zrušený)")) < 0)
            return int(QDialog::Rejected);
        hodnota->setCurrentIndex(hodnota->findText(QStringLiteral("Hala A")));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdFiltr"));
    QCOMPARE(sloupec(g, 0), (QStringList{"5", "4", "1"}));
    QCOMPARE(prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->toPlainText(), QStringLiteral("system = 'Hala A'"));
    QVERIFY(stavPrehledu().FiltrPolozky.startsWith(QStringLiteral("#Systém#=#Hala A##")));
    QVERIFY(!prvek<QPushButton>(w, QStringLiteral("cmdZrusit"))->isHidden());

    // reopened: the same rows; a field picked in row 2 sets connector 1 to "Or"; Reset and
    // Storno leave the filter as it was
    QString nalezeno;
    e.p.dialogy.push_back([&nalezeno](QDialog& d) {
        auto* pole2 = d.findChild<QComboBox*>(QStringLiteral("cmbPole2"));
        nalezeno = d.findChild<QComboBox*>(QStringLiteral("cmbPole1"))->currentText() + QLatin1Char('|') +
                   d.findChild<QComboBox*>(QStringLiteral("cmbHodnota1"))->currentText() + QLatin1Char('|') +
                   QString::number(d.findChild<QComboBox*>(QStringLiteral("cmbHodnota1"))->count());
        pole2->setCurrentIndex(pole2->findText(QStringLiteral("Riziko")));
        emit pole2->activated(pole2->currentIndex());
        nalezeno += QLatin1Char('|') + d.findChild<QPushButton*>(QStringLiteral("cmdOperator1"))->text();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdReset")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdFiltr"));
    QCOMPARE(nalezeno, QStringLiteral("Systém|Hala A|3|Or"));
    QCOMPARE(sloupec(g, 0), (QStringList{"5", "4", "1"}));
}

void TestOkno::napsanyFiltr()
{
    // Typed field and value texts stay as typed: neither becomes the entry of its list that
    // starts with it.
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QString napsano;
    e.p.dialogy.push_back([&napsano](QDialog& d) {
        // The user works in the dialog: it is the active window and the keys go to it.
        QApplication::setActiveWindow(&d);
        auto* pole = d.findChild<QComboBox*>(QStringLiteral("cmbPole1"));
        auto* hodnota = d.findChild<QComboBox*>(QStringLiteral("cmbHodnota1"));
        pole->setFocus();
        QTest::keyClicks(pole, QStringLiteral("Sys"));
        napsano = pole->currentText();
        pole->setCurrentIndex(pole->findText(QStringLiteral("Systém")));
        emit pole->activated(pole->currentIndex());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdPorovnani1")), Qt::LeftButton);
        hodnota->setFocus();
        QTest::keyClicks(hodnota, QStringLiteral("Hala"));
        napsano += QLatin1Char('|') + hodnota->currentText();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdFiltr"));
    QCOMPARE(napsano, QStringLiteral("Sys|Hala"));
    QCOMPARE(prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->toPlainText(), QStringLiteral("system = 'Hala'"));
    QCOMPARE(sloupec(mrizka(w), 0), QStringList());
}

// A date typed into the filter's value box as a date box takes it: with blanks after the
// points; a two-digit year is refused.
void TestOkno::napsaneDatumFiltru()
{
    Prostredi e;
    data::maly(e.db());
    stavPrehledu().PouzeNeuzavrena = false;
    frmKalvemGrd* w = otevri();
    for (const char* napsano : {"5.3.04", "5. 3. 2004"}) {
        e.p.dialogy.push_back([napsano](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* pole = d.findChild<QComboBox*>(QStringLiteral("cmbPole1"));
            auto* hodnota = d.findChild<QComboBox*>(QStringLiteral("cmbHodnota1"));
            pole->setCurrentIndex(pole->findText(QStringLiteral("Opatření-termín")));
            emit pole->activated(pole->currentIndex());
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdPorovnani1")), Qt::LeftButton);
            hodnota->setFocus();
            hodnota->clearEditText();
            QTest::keyClicks(hodnota, QString::fromLatin1(napsano));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
            if (d.isVisible())
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
            return d.result();
        });
        klik(w, QStringLiteral("cmdFiltr"));
    }
    QCOMPARE(e.p.texty(), QStringList{filtr::CHYBA});
    QCOMPARE(prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->toPlainText(),
             QStringLiteral("opatreni_termin = #05/03/2004#"));
    QCOMPARE(sloupec(mrizka(w), 0), (QStringList{"4", "1"}));
}

void TestOkno::odchodZPoleFiltru()
{
    // Tab through a restored row's field is no pick of the field: the row keeps its value.
    Prostredi e;
    data::maly(e.db());
    stavPrehledu().FiltrPolozky = QStringLiteral("#Systém#=#Hala A#") + QString(25, QLatin1Char('#'));
    frmKalvemGrd* w = otevri();
    QString po;
    e.p.dialogy.push_back([&po](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto* pole = d.findChild<QComboBox*>(QStringLiteral("cmbPole1"));
        auto* hodnota = d.findChild<QComboBox*>(QStringLiteral("cmbHodnota1"));
        pole->setFocus();
        QTest::keyClick(pole, Qt::Key_Tab);
        po = pole->currentText() + QLatin1Char('|') + hodnota->currentText();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdFiltr"));
    QCOMPARE(po, QStringLiteral("Systém|Hala A"));
    QCOMPARE(prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->toPlainText(), QStringLiteral("system = 'Hala A'"));
}

void TestOkno::enterPoNapsaneHodnote()
{
    // Enter that confirms a typed value presses no button: row 1's left bracket stays empty
    // and the filter then applies.
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QStringList stisknuta;
    QString leva;
    e.p.dialogy.push_back([&](QDialog& d) {
        auto* pole = d.findChild<QComboBox*>(QStringLiteral("cmbPole1"));
        auto* hodnota = d.findChild<QComboBox*>(QStringLiteral("cmbHodnota1"));
        pole->setCurrentIndex(pole->findText(QStringLiteral("Systém")));
        emit pole->activated(pole->currentIndex());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdPorovnani1")), Qt::LeftButton);
        QApplication::setActiveWindow(&d);
        hodnota->setFocus();
        QTest::keyClicks(hodnota, QStringLiteral("Hala A"));
        stisknuta = klavesnice::stiskni(d, hodnota, Qt::Key_Return);
        leva = d.findChild<QPushButton*>(QStringLiteral("cmdLeva1"))->text();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdFiltr"));
    QCOMPARE(stisknuta, QStringList());
    QCOMPARE(leva, QString());
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->toPlainText(), QStringLiteral("system = 'Hala A'"));
}

void TestOkno::klavesyVDialozich_data()
{
    QTest::addColumn<QString>("otevrit"); // the register's button that opens the dialog
    QTest::addColumn<QString>("ovladac"); // the control the key is pressed in
    QTest::addColumn<int>("klavesa");
    // No dialog of the register names a default or a cancel button: Enter and Esc press
    // nothing and close nothing.
    QTest::newRow("filter, Enter in a value box") << "cmdFiltr" << "cmbHodnota1" << int(Qt::Key_Return);
    QTest::newRow("filter, Enter in a field box") << "cmdFiltr" << "cmbPole2" << int(Qt::Key_Return);
    QTest::newRow("filter, Esc") << "cmdFiltr" << "cmbHodnota1" << int(Qt::Key_Escape);
    QTest::newRow("column chooser, Enter in the available list") << "cmdVyber" << "lstOd" << int(Qt::Key_Return);
    QTest::newRow("column chooser, keypad Enter in the shown list") << "cmdVyber" << "lstDo" << int(Qt::Key_Enter);
    QTest::newRow("column chooser, Esc") << "cmdVyber" << "lstOd" << int(Qt::Key_Escape);
    QTest::newRow("named layouts, Enter in the name box") << "cmdNastaveni" << "cmbNastaveni" << int(Qt::Key_Return);
    QTest::newRow("named layouts, Esc") << "cmdNastaveni" << "cmbNastaveni" << int(Qt::Key_Escape);
}

void TestOkno::klavesyVDialozich()
{
    QFETCH(QString, otevrit);
    QFETCH(QString, ovladac);
    QFETCH(int, klavesa);
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    const QStringList sloupce = hlavicky(mrizka(w));
    QStringList stisknuta;
    bool otevreny = false;
    e.p.dialogy.push_back([&](QDialog& d) {
        // Something a button would act on: a selected caption in each list, the name of
        // the layout that "Obnovit" restores.
        for (QListWidget* l : d.findChildren<QListWidget*>())
            if (l->count())
                l->item(0)->setSelected(true);
        if (auto* nazev = d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni")))
            nazev->setEditText(QStringLiteral("default"));
        stisknuta = klavesnice::stiskni(d, d.findChild<QWidget*>(ovladac), klavesa);
        otevreny = d.isVisible();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
        return d.result();
    });
    klik(w, otevrit);
    QCOMPARE(stisknuta, QStringList());
    QVERIFY(otevreny);
    QCOMPARE(hlavicky(mrizka(w)), sloupce);
    QCOMPARE(e.p.texty(), QStringList());
}

void TestOkno::filtrOdmitnuti()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    // a damaged state string: one message per missing token; a refused filter keeps the dialog open
    stavPrehledu().FiltrPolozky = QStringLiteral("(#Systém#=#Hala A#") + QString(23, QLatin1Char('#'));
    bool otevreno = false;
    e.p.dialogy.push_back([&](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        otevreno = d.result() != QDialog::Accepted;
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdStorno")), Qt::LeftButton);
        return d.result();
    });
    klik(w, QStringLiteral("cmdFiltr"));
    QVERIFY(otevreno);
    QCOMPARE(e.p.zpravy.size(), 3);
    QCOMPARE(e.p.zpravy.text(0), QStringLiteral("To je divný"));
    QCOMPARE(e.p.zpravy.text(1), QStringLiteral("To je divný"));
    QCOMPARE(e.p.zpravy.text(2), filtr::CHYBA);
    QCOMPARE(e.p.zpravy[2].titulek, filtr::TITULEK);
    QCOMPARE(e.p.zpravy[2].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(stavPrehledu().FiltrSql, filtr::sqlOtevrene());
    QVERIFY(!e.mdi.window()->testAttribute(Qt::WA_SetCursor));
}

void TestOkno::rozlozeniAKlavesnice()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    // a damaged layout shows the default columns
    stavPrehledu().SloupcePrehledu = QStringLiteral("Systém#12");
    stavPrehledu().ZapamatovatSloupce = false;
    obnov(e, w);
    QCOMPARE(hlavicky(g).size(), 8);
    // 29 empty captions: the rows stay, no data column
    stavPrehledu().SloupcePrehledu = QStringLiteral("#960#").repeated(29);
    stavPrehledu().ZapamatovatSloupce = false;
    obnov(e, w);
    QCOMPARE(g->model()->columnCount(), 2);
    QCOMPARE(g->model()->rowCount(), 3);
    // a layout of its own, then a move by keyboard highlights and selects
    stavPrehledu().SloupcePrehledu = QStringLiteral("Systém#1200#Cesta#900#");
    stavPrehledu().ZapamatovatSloupce = false;
    obnov(e, w);
    QCOMPARE(hlavicky(g), (QStringList{"Systém", "Cesta"}));
    QCOMPARE(w->PocetSloupcu, 4);
    klikRadek(g, 1);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(zvyrazneny(g), 2);
    QCOMPARE(stavPrehledu().VybraneId, QStringLiteral("2"));
    obnov(e, w);
    QCOMPARE(stavPrehledu().SloupcePrehledu, QStringLiteral("Systém#1200#Cesta#900#"));
}

void TestOkno::odmitnutyFiltrVRegistru()
{
    Prostredi e;
    data::maly(e.db());
    frmKalvemGrd* w = otevri();
    // a condition the engine refuses is reported, the register shows the open risks and the
    // main window's wait cursor is reset all the same
    e.mdi.window()->setCursor(Qt::WaitCursor);
    stavPrehledu().FiltrSql = QStringLiteral("neni_sloupec = ?");
    stavPrehledu().FiltrHodnoty = {QStringLiteral("x")};
    prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->setPlainText(QStringLiteral("jiný"));
    obnov(e, w);
    QCOMPARE(e.p.zpravy.size(), 1);
    QVERIFY(e.p.zpravy.text(0).startsWith(QStringLiteral("Data se nepodařilo načíst z databáze: ")));
    QCOMPARE(mrizka(w)->model()->rowCount(), 3);
    QCOMPARE(prvek<QPlainTextEdit>(w, QStringLiteral("txtFiltr"))->toPlainText(), filtr::POUZE_OTEVRENE);
    QCOMPARE(stavPrehledu().FiltrSql, filtr::sqlOtevrene());
}

void TestOkno::velikost_data()
{
    QTest::addColumn<QString>("hodnota1");
    QTest::addColumn<QString>("hodnota2");
    QTest::addColumn<int>("vyska");
    QTest::addColumn<int>("sirka");
    QTest::newRow("no row: the default") << QString() << QString() << 4950 << 7935;
    QTest::newRow("stored") << "6000" << "9000" << 6000 << 9000;
    QTest::newRow("zero and negative: the default") << "0" << "-5" << 4950 << 7935;
    QTest::newRow("not numbers: the default") << "x" << "12abc" << 4950 << 7935;
}

void TestOkno::velikost()
{
    QFETCH(QString, hodnota1);
    QFETCH(QString, hodnota2);
    QFETCH(int, vyska);
    QFETCH(int, sirka);
    Prostredi e;
    if (!hodnota1.isNull())
        e.db().execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2) "
                                      "VALUES (?, 'frmkalvemgrd', 'rozmery', ?, ?)"),
                       e.relace.PrihlasenyUzivatel, hodnota1, hodnota2);
    // The size is the outer one, the MDI frame's: it comes back unchanged however often the
    // window opens.
    const QString radek = QString::number(twipy::zPixelu(twipy::naPixely(vyska))) + QLatin1Char('|') +
                          QString::number(twipy::zPixelu(twipy::naPixely(sirka)));
    for (int i = 0; i < 3; ++i) {
        frmKalvemGrd* w = otevri();
        auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(ramec);
        QCOMPARE(ramec->size(), pixely(sirka, vyska));
        QCOMPARE(w->vnejsiVelikost(), ramec->size());
        zavri(w);
        QCOMPARE(radekVelikosti(e), radek);
    }
    // A size the user gives the frame is the one stored and the one the next opening takes.
    frmKalvemGrd* w = otevri();
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ramec->resize(pixely(8100, 5400));
    zavri(w);
    QCOMPARE(radekVelikosti(e), QStringLiteral("5400|8100"));
    w = otevri();
    QCOMPARE(w->parentWidget()->size(), pixely(8100, 5400));
}

void TestOkno::velikostNezapsana()
{
    Prostredi e;
    frmKalvemGrd* w = otevri();
    zavri(w);
    const QString ulozeny = radekVelikosti(e);
    QVERIFY(!ulozeny.isEmpty());
    // A size row the engine ignores keeps the stored one: its deletion goes back with it.
    e.db().execute(QStringLiteral("CREATE TEMP TRIGGER nevkladat BEFORE INSERT ON uzivatelske_nastaveni "
                                  "BEGIN SELECT RAISE(IGNORE); END"));
    w = otevri();
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->resize(pixely(9000, 6000));
    zavri(w);
    QCOMPARE(radekVelikosti(e), ulozeny);
    // A database gone read-only: the window closes all the same and the row stays.
    e.db().execute(QStringLiteral("DROP TRIGGER nevkladat"));
    e.db().execute(QStringLiteral("PRAGMA query_only = 1"));
    w = otevri();
    QPointer<QWidget> ramec = w->parentWidget();
    zavri(w);
    QVERIFY(!ramec);
    e.db().execute(QStringLiteral("PRAGMA query_only = 0"));
    QCOMPARE(radekVelikosti(e), ulozeny);
}

// The register opens 250 twips from the left and the top of the main window's area, also
// after the user moved it and closed it, and beside another open window.
void TestOkno::poloha()
{
    Prostredi e;
    const QPoint misto(twipy::naPixely(250), twipy::naPixely(250));
    frmKalvemGrd* w = otevri();
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(ramec);
    QCOMPARE(ramec->pos(), misto);
    ramec->move(0, 0);
    zavri(w);
    QWidget* jine = okna::zobraz(QStringLiteral("frmDilci"));
    QVERIFY(jine);
    w = otevri();
    QCOMPARE(w->parentWidget()->pos(), misto);
}

void TestOkno::rozmisteniOdVnejsiVelikosti_data()
{
    QTest::addColumn<int>("vyska"); // outer height in twips
    QTest::newRow("the smallest") << 2265;
    QTest::newRow("2405: the grid's height reaches 0") << 2405;
    QTest::newRow("2500") << 2500;
    QTest::newRow("2670") << 2670;
    QTest::newRow("the default") << 4950;
}

// The controls lie where the window's outer size puts them: at every height none of them
// stands above the window's inside, and the grid is as high as the outer height leaves it.
void TestOkno::rozmisteniOdVnejsiVelikosti()
{
    QFETCH(int, vyska);
    Prostredi e;
    frmKalvemGrd* w = otevri();
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ramec->resize(pixely(7935, vyska));
    QCOMPARE(ramec->size(), pixely(7935, vyska));
    const int h = twipy::zPixelu(ramec->height());
    auto nahore = [w](const char* jmeno) { return prvek<QWidget>(w, QString::fromLatin1(jmeno))->y(); };
    QCOMPARE(nahore("cmdNastaveni"), w->tw(h - 2180));
    QCOMPARE(nahore("cmdVyber"), w->tw(h - 1700));
    QCOMPARE(nahore("cmdExport"), w->tw(h - 1220));
    QCOMPARE(nahore("fraFiltr"), w->tw(h - 2255));
    QCOMPARE(mrizka(w)->height(), w->tw(std::max(h - 2405, 0)));
    for (const char* jmeno : {"cmdNastaveni", "fraFiltr", "grdKalvem"})
        QVERIFY2(nahore(jmeno) >= 0, jmeno);
    // The export button stays above the status bar.
    auto* stb = prvek<QWidget>(w, QStringLiteral("stbPocet"));
    QVERIFY(prvek<QWidget>(w, QStringLiteral("cmdExport"))->geometry().bottom() <= stb->y());
}

void TestOkno::pravyOkrajMrizky_data()
{
    // The width of each side of the window's frame, in pixels: the grid is W − 100 twips
    // wide, about 6.7 px less than the outer width, where the frame's two sides leave room.
    QTest::addColumn<int>("ramu");
    QTest::addColumn<bool>("wMinus100"); // the grid is W − 100 wide, else as wide as the inside
    QTest::newRow("1 px: W - 100") << 1 << true;
    QTest::newRow("3 px: W - 100") << 3 << true;
    QTest::newRow("4 px: the inside's width") << 4 << false;
    QTest::newRow("10 px: the inside's width") << 10 << false;
}

// The grid's right border stays in view inside every frame.
void TestOkno::pravyOkrajMrizky()
{
    QFETCH(int, ramu);
    QFETCH(bool, wMinus100);
    Prostredi e;
    frmKalvemGrd* w = otevri();
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(ramec);
    struct Ramec : QProxyStyle {
        int sirka = 0;
        int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* widget) const override
        {
            return m == PM_MdiSubWindowFrameWidth ? sirka : QProxyStyle::pixelMetric(m, o, widget);
        }
    };
    auto* styl = new Ramec;
    styl->setParent(ramec);
    styl->sirka = ramu;
    ramec->setStyle(styl);
    ramec->resize(pixely(7935, 4950));
    CEKEJ_COMPARE(w->width(), ramec->width() - 2 * ramu, trpelivost::klid());
    QTableView* g = mrizka(w);
    CEKEJ_COMPARE(g->x(), 0, trpelivost::klid());
    const int vnejsi = twipy::zPixelu(ramec->width());
    QCOMPARE(g->width(), wMinus100 ? twipy::naPixely(vnejsi - 100) : w->width());
    QVERIFY(g->geometry().right() < w->width());
}

void TestOkno::posunDoStran_data()
{
    // The desktop style chooses how the rows scroll: whole rows or pixels.
    QTest::addColumn<int>("rezim");
    QTest::newRow("rows per item") << int(QAbstractItemView::ScrollPerItem);
    QTest::newRow("rows per pixel") << int(QAbstractItemView::ScrollPerPixel);
}

void TestOkno::posunDoStran()
{
    QFETCH(int, rezim);
    Prostredi e;
    QStringList radky;
    for (int i = 1; i <= 40; ++i)
        radky << QStringLiteral("%1|system=Hala %1|cesta=Hala %1 / Linka s dlouhým názvem, který se nevejde").arg(i);
    data::rizika(e.db(), radky);
    frmKalvemGrd* w = otevri();
    QTableView* g = mrizka(w);
    g->setVerticalScrollMode(QAbstractItemView::ScrollMode(rezim));
    stavPrehledu().SloupcePrehledu = QStringLiteral("Systém#1200#Cesta#10000#");
    stavPrehledu().ZapamatovatSloupce = false;
    obnov(e, w);
    QScrollBar* doStran = g->horizontalScrollBar();
    QScrollBar* svisle = g->verticalScrollBar();
    CEKEJ_VERIFY(doStran->maximum() > 0, trpelivost::klid());
    QCOMPARE(doStran->value(), 0);
    QCOMPARE(hlavicky(g), QStringList({QStringLiteral("Systém"), QStringLiteral("Cesta")}));
    const QHeaderView* h = g->horizontalHeader();
    const int pohled = g->viewport()->width();
    const int system = h->sectionPosition(2), cesta = h->sectionPosition(3);
    QVERIFY(h->sectionSize(3) > pohled);
    auto vidiAktualni = [g] {
        return g->visualRect(g->currentIndex()).intersects(g->viewport()->rect());
    };

    // The bar moves by pixels: the middle of "Cesta" can be shown, and the bar's end shows its
    // end at the view's right edge.
    const int mezi = cesta + h->sectionSize(3) / 2 - pohled / 2;
    doStran->setValue(mezi);
    QCOMPARE(doStran->value(), mezi);
    QCOMPARE(h->offset(), mezi);
    QCOMPARE(g->columnAt(0), 3);
    QCOMPARE(g->columnAt(pohled - 1), 3);
    doStran->setValue(doStran->maximum());
    QCOMPARE(h->sectionViewportPosition(3) + h->sectionSize(3), pohled);
    doStran->setValue(0);

    // A click on the wide column highlights its row and keeps the captions in view.
    mys::klikViditelne(g, 2, 3);
    QCOMPARE(zvyrazneny(g), 2);
    QCOMPARE(g->currentIndex(), g->model()->index(1, 3));
    QCOMPARE(doStran->value(), 0);

    // The keys bring the current cell into view; "Cesta" shows its start.
    const struct {
        Qt::Key klavesa;
        int sloupec;
        int posun;
    } kroky[] = {{Qt::Key_Left, 2, system},  {Qt::Key_End, 3, cesta},   {Qt::Key_Home, 2, system},
                 {Qt::Key_Right, 3, cesta}, {Qt::Key_Left, 2, system}, {Qt::Key_End, 3, cesta}};
    for (const auto& k : kroky) {
        QTest::keyClick(g, k.klavesa);
        QCOMPARE(g->currentIndex().column(), k.sloupec);
        QCOMPARE(doStran->value(), k.posun);
        QVERIFY(vidiAktualni());
    }

    // Where the user has scrolled into the long text, a click leaves the grid.
    doStran->setValue(cesta + 100);
    const int posunuto = doStran->value();
    QCOMPARE(posunuto, cesta + 100);
    mys::klikViditelne(g, 3, 3);
    QCOMPARE(zvyrazneny(g), 3);
    QCOMPARE(g->currentIndex(), g->model()->index(2, 3));
    QVERIFY(vidiAktualni());
    QCOMPARE(doStran->value(), posunuto);

    // The keyboard moves the current row out of view: the rows follow it, and the long cell
    // shows its start.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(zvyrazneny(g), 33);
    QVERIFY(svisle->value() > 0);
    const QRect radek = g->visualRect(g->currentIndex());
    QVERIFY(radek.top() >= 0 && radek.bottom() < g->viewport()->height());
    QCOMPARE(radek.left(), 0);
    QCOMPARE(doStran->value(), cesta);
    // A column the user scrolled out of view comes back with the next key.
    QTest::keyClick(g, Qt::Key_Left);
    doStran->setValue(doStran->maximum());
    QVERIFY(!vidiAktualni());
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(zvyrazneny(g), 32);
    QCOMPARE(doStran->value(), system);
    QVERIFY(vidiAktualni());
}

namespace {

// Counts the resize and layout requests of the widgets in one MDI area. A layout that never
// settles sends them without end; past a bound the counter swallows them, which breaks the
// cycle, so that the test fails at once instead of hanging.
class HlidacRozlozeni : public QObject {
public:
    explicit HlidacRozlozeni(QWidget* oblast)
        : m_oblast(oblast)
    {
        qApp->installEventFilter(this);
    }
    ~HlidacRozlozeni() override { qApp->removeEventFilter(this); }
    int pocet() const { return m_pocet; }
    bool preteceno() const { return m_pocet > MEZ; }

    // Runs the event loop a few passes and tells whether it came back to a posted call and
    // whether the window then stays as it is.
    bool ustaleno()
    {
        for (int i = 0; i < 5 && !preteceno(); ++i)
            QCoreApplication::processEvents();
        bool zpet = false;
        QTimer::singleShot(0, this, [&zpet] { zpet = true; });
        const int pred = m_pocet;
        for (int i = 0; i < 3 && !preteceno(); ++i)
            QCoreApplication::processEvents();
        return zpet && !preteceno() && m_pocet == pred;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) && o->isWidgetType() &&
            m_oblast->isAncestorOf(static_cast<QWidget*>(o)))
            return ++m_pocet > MEZ;
        return false;
    }

private:
    static constexpr int MEZ = 5000;
    QWidget* m_oblast;
    int m_pocet = 0;
};

} // namespace

void TestOkno::uzkeSirky_data()
{
    QTest::addColumn<QString>("hodnota1");
    QTest::addColumn<QString>("hodnota2");
    QTest::addColumn<QSize>("velikost"); // twips the frame gets; none: the screen's free area
    QTest::newRow("4950 x 4100") << "4950" << "4100" << QSize(4100, 4950);
    QTest::newRow("4010, the narrowest") << "2265" << "4010" << QSize(4010, 2265);
    QTest::newRow("4200") << "3000" << "4200" << QSize(4200, 3000);
    QTest::newRow("4275") << "4950" << "4275" << QSize(4275, 4950);
    QTest::newRow("4290") << "4950" << "4290" << QSize(4290, 4950);
    QTest::newRow("below the narrowest") << "1000" << "3000" << QSize(4010, 2265);
    QTest::newRow("empty height") << "" << "4100" << QSize(4100, 4950);
    QTest::newRow("beyond the screen") << "2147483647" << "2147483647" << QSize();
}

// Every width the register may take opens and answers: the layout settles.
void TestOkno::uzkeSirky()
{
    QFETCH(QString, hodnota1);
    QFETCH(QString, hodnota2);
    QFETCH(QSize, velikost);
    Prostredi e;
    data::maly(e.db());
    e.db().execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2) "
                                  "VALUES (?, 'frmkalvemgrd', 'rozmery', ?, ?)"),
                   e.relace.PrihlasenyUzivatel, hodnota1, hodnota2);
    HlidacRozlozeni hlidac(&e.mdi);
    frmKalvemGrd* w = otevri();
    QVERIFY(w);
    QVERIFY2(hlidac.ustaleno(), qPrintable(QStringLiteral("%1 resize and layout events").arg(hlidac.pocet())));
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QCOMPARE(stav(w), QStringLiteral("Počet záznamů  ( celkem / filtr ) : 5 / 3"));
    if (!velikost.isValid()) {
        // No larger than the screen, and stored so at the closing.
        const QSize volno = w->screen()->availableGeometry().size();
        QCOMPARE(ramec->size(), volno);
        zavri(w);
        QCOMPARE(radekVelikosti(e), QString::number(twipy::zPixelu(volno.height())) + QLatin1Char('|') +
                                        QString::number(twipy::zPixelu(volno.width())));
        return;
    }
    QCOMPARE(ramec->size(), pixely(velikost.width(), velikost.height()));
    // Dragged through the band, a pixel at a time, and back to the stored size.
    for (int x = twipy::naPixely(4010); x <= twipy::naPixely(4310); ++x) {
        ramec->resize(x, ramec->height());
        QVERIFY2(hlidac.ustaleno(), qPrintable(QStringLiteral("%1 px wide").arg(x)));
    }
    zavri(w);
}
