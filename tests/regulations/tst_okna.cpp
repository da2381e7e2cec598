#include "tst_okna.h"

#include "data.h"

#include "support/klavesnice.h"
#include "support/mysmrizky.h"
#include "support/nahradniotvirac.h"
#include "support/posuvnik.h"
#include "support/trpelivost.h"

#include "admin/stav.h"
#include "db/database.h"
#include "db/ochrana/cekani.h"
#include "db/sqlite.h"
#include "regulations/stav.h"
#include "regulations/ui/frmpozadavky.h"
#include "regulations/ui/frmpredpis.h"
#include "regulations/ui/frmpredpisgrd.h"
#include "regulations/ui/prehledpredpisu.h"
#include "ui/datum.h"
#include "ui/kalendar.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/popupy.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

void smaz()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename T>
T* prvek(QWidget* w, const char* jmeno)
{
    return w ? w->findChild<T*>(QString::fromLatin1(jmeno)) : nullptr;
}

void klik(QPushButton* b)
{
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

frmPredpisGrd* seznam()
{
    return dynamic_cast<frmPredpisGrd*>(okna::zobraz(QStringLiteral("frmPredpisGrd")));
}

QStringList sloupec(Mrizka* g, int c)
{
    QStringList r;
    for (int i = 1; i <= g->model()->pocetRadku(); ++i)
        r << g->model()->text(i, c);
    return r;
}

using mys::klikHlavicka;
using mys::klikRadek;
using mys::stred;

void popup(Prostredi& e, Mrizka* g, const QString& polozka)
{
    mys::popup(e.p, g, polozka);
}

// Files beside the program for one test; removed again when it ends.
class SouboryUProgramu {
public:
    explicit SouboryUProgramu(const QStringList& nazvy)
    {
        for (const QString& n : nazvy) {
            const QString cesta = slozka() + n;
            QVERIFY2(!QFile::exists(cesta), qPrintable(cesta));
            QFile f(cesta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            m_cesty << cesta;
        }
    }
    ~SouboryUProgramu()
    {
        for (const QString& c : m_cesty)
            QFile::remove(c);
    }
    static QString slozka() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

private:
    QStringList m_cesty;
};

// Names the step a test has been in for longer than `limit`, once per step, so that a test
// that hangs shows where when the test runner's timeout ends it. A step that is only slow
// (a busy machine) goes on: the runner's timeout alone ends a test. It watches from a
// thread of its own, so it sees a loop that never returns to the event loop as well as
// one that waits in it.
class Hlidac {
public:
    explicit Hlidac(std::chrono::seconds limit)
        : m_limit(limit), m_vlakno([this] { hlidej(); })
    {
    }
    ~Hlidac()
    {
        {
            std::lock_guard<std::mutex> z(m_mutex);
            m_konec = true;
        }
        m_cv.notify_all();
        m_vlakno.join();
    }
    void krok(const QString& nazev)
    {
        {
            std::lock_guard<std::mutex> z(m_mutex);
            m_krok = nazev.toStdString();
            ++m_pocet;
        }
        m_cv.notify_all();
    }

private:
    void hlidej()
    {
        std::unique_lock<std::mutex> z(m_mutex);
        while (!m_konec) {
            const quint64 pocet = m_pocet;
            if (!m_cv.wait_for(z, m_limit, [&] { return m_konec || m_pocet != pocet; })) {
                std::fprintf(stderr, "still in step after %lld s: %s\n", qint64(m_limit.count()), m_krok.c_str());
                std::fflush(stderr);
                m_cv.wait(z, [&] { return m_konec || m_pocet != pocet; });
            }
        }
    }

    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_krok;
    quint64 m_pocet = 0;
    bool m_konec = false;
    std::thread m_vlakno;
};

// What a command may leave behind when it returns to the event loop, and must not: an
// open transaction or an unfinished query (either keeps a lock on the file that makes
// other copies of the program wait), the hourglass, a modal window.
QString zbytky(kdb::Database& db)
{
    QStringList z;
    if (!sqlite3_get_autocommit(db.handle()))
        z << QStringLiteral("an open transaction");
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) {
        if (sqlite3_stmt_busy(s))
            z << QStringLiteral("an unfinished statement: ") + QString::fromUtf8(sqlite3_sql(s));
    }
    if (QApplication::overrideCursor())
        z << QStringLiteral("the hourglass");
    if (QApplication::activeModalWidget())
        z << QStringLiteral("a modal window");
    return z.join(QStringLiteral("; "));
}

const QStringList TRI{"P 1|Zákon|Č 2|Zákon o práci|2001-03-05|", "P 2|Vyhláška|C 10|Hluk||pozn",
                      "P 3|Nařízení|D|Bezpečnost|1999-12-31|"};

} // namespace

void TestOknaPredpisu::seznamTrideniAZvyrazneni()
{
    Prostredi e;
    data::obnov(e.db(), TRI);
    frmPredpisGrd* s = seznam();
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), QStringLiteral("Předpisy - přehled"));
    Mrizka* g = s->prehled()->grdPredpis();
    QCOMPARE(sloupec(g, 1), (QStringList{"C 10", "Č 2", "D"}));
    QCOMPARE(sloupec(g, 4), (QStringList{"", "05.03.2001", "31.12.1999"}));
    QCOMPARE(g->model()->zvyraznenyRadek(), 1);
    QCOMPARE(g->sloupec(), 1);
    QHeaderView* h = g->horizontalHeader();
    QVERIFY(h->isSortIndicatorShown());
    QCOMPARE(h->sortIndicatorSection(), 1);
    QCOMPARE(mys::sipka(g), QStringLiteral("1 nahoru"));

    // A click highlights its row once; the key goes to the regulations' state.
    klikRadek(g, 3);
    QCOMPARE(g->model()->zvyraznenyRadek(), 3);
    QCOMPARE(g->model()->vzhled(3, 0), ModelMrizky::Vzhled::Data); // the key column is never highlighted
    QCOMPARE(stavPredpisu().AktivniPredpis, QStringLiteral("3"));
    // The keyboard moves the highlight with the current row.
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(stavPredpisu().AktivniPredpis, QStringLiteral("1"));

    // The first click on "Název" sorts by it descending; the highlighted regulation stays.
    klikHlavicka(g, stred(g, 3));
    QCOMPARE(sloupec(g, 3), (QStringList{"Zákon o práci", "Hluk", "Bezpečnost"}));
    QCOMPARE(h->sortIndicatorSection(), 3);
    QCOMPARE(mys::sipka(g), QStringLiteral("3 dolu"));
    QCOMPARE(g->model()->text(g->model()->zvyraznenyRadek(), 0), QStringLiteral("1"));
    // Right of the last column: the same column, the other direction.
    klikHlavicka(g, g->pravyOkraj(5) + 5);
    QCOMPARE(sloupec(g, 3), (QStringList{"Bezpečnost", "Hluk", "Zákon o práci"}));
    QCOMPARE(h->sortIndicatorSection(), 3);
    // Exactly on the right edge of "Číslo": "Číslo".
    klikHlavicka(g, g->pravyOkraj(1));
    QCOMPARE(s->prehled()->TrideniDle, QStringLiteral("cislo"));
    QCOMPARE(sloupec(g, 1), (QStringList{"D", "Č 2", "C 10"}));
    // A right click in the header picks the column and waits for the next fill.
    klikHlavicka(g, stred(g, 2), Qt::RightButton);
    QCOMPARE(e.p.popupPovolene.size(), 1);
    QCOMPARE(s->prehled()->SelFixPredpis, QStringLiteral("typ"));
    QCOMPARE(sloupec(g, 1), (QStringList{"D", "Č 2", "C 10"}));
    s->prehled()->NaplnMrizku();
    QCOMPARE(sloupec(g, 2), (QStringList{"Zákon", "Vyhláška", "Nařízení"}));
}

void TestOknaPredpisu::prazdnySeznam()
{
    Prostredi e;
    frmPredpisGrd* s = seznam();
    Mrizka* g = s->prehled()->grdPredpis();
    QCOMPARE(g->model()->pocetRadku(), 0);
    QVERIFY(!g->horizontalHeader()->isSortIndicatorShown());
    popup(e, g, QString());
    QCOMPARE(e.p.popupPovolene.value(0), QStringList{"mnuPredpisGrdNovy"});
    QMenu* m = popupy::menu(QStringLiteral("mnuPredpisGrd"));
    QVERIFY(m->findChild<QAction*>(QStringLiteral("mnuPredpisGrdUpravit"))->isEnabled());

    // With exactly one regulation: no arrow, the row highlighted.
    data::obnov(e.db(), {TRI[0]});
    s->prehled()->NaplnMrizku();
    QVERIFY(!g->horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(g->model()->zvyraznenyRadek(), 1);
}

void TestOknaPredpisu::novyZaznamSeVybere()
{
    Prostredi e;
    data::obnov(e.db(), TRI);
    e.db().execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zákon', 'Z'), ('Norma', 'N')"));
    frmPredpisGrd* s = seznam();
    Mrizka* g = s->prehled()->grdPredpis();
    popup(e, g, QStringLiteral("mnuPredpisGrdNovy"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Předpisy (Nový záznam)"));
    QCOMPARE(d->medVydano->datum(), QStringLiteral("__.__.____"));
    // An untouched new record is refused for its number.
    klik(d->cmdUlozit);
    QCOMPARE(e.p.texty(), QStringList{"Číslo musí být vyplněno !!!"});

    QCOMPARE(d->cmbTyp->count(), 2);
    d->cmbTyp->setCurrentIndex(1);
    QTest::keyClicks(d->txtCislo, QStringLiteral("CA 1"));
    d->txtNazev->insertPlainText(QStringLiteral("Norma o ’všem’"));
    d->medVydano->setFocus();
    QTest::keyClicks(d->medVydano, QStringLiteral("05032001"));
    klik(d->cmdUlozit);
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPredpis")));
    QCOMPARE(data::snimek(e.db()).value(3), QStringLiteral("P 4|Norma|CA 1|Norma o ’všem’|2001-03-05|"));
    // The list, active again, selects the new regulation.
    QCOMPARE(e.mdi.activeSubWindow()->widget(), s);
    QCOMPARE(sloupec(g, 1), (QStringList{"C 10", "CA 1", "Č 2", "D"}));
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(g->radek(), 2);
}

void TestOknaPredpisu::mazaniVybereRadekPred()
{
    Prostredi e;
    QStringList radky;
    for (int i = 1; i <= 6; ++i)
        radky << QStringLiteral("P %1|Zákon|%1|N%1||").arg(i);
    data::obnov(e.db(), radky + QStringList{"D 4|a.pdf", "L 9|4"});
    frmPredpisGrd* s = seznam();
    Mrizka* g = s->prehled()->grdPredpis();
    klikRadek(g, 4);
    popup(e, g, QStringLiteral("mnuPredpisGrdVymazat"));
    QCOMPARE(stavPredpisu().RadekPredpis, 4);
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Předpisy (Vymazat záznam)"));
    QCOMPARE(d->cmdUlozit->text(), QStringLiteral("Vymazat"));
    QCOMPARE(d->txtCislo->text(), QStringLiteral("4"));
    QVERIFY(d->txtCislo->isReadOnly());
    QVERIFY(d->medVydano->isReadOnly());
    QCOMPARE(d->lstDokumenty->count(), 1);
    for (QPushButton* b : {d->cdmKalendar, d->cmdPridat, d->cmdOdebrat, d->cmdZobrazit})
        QVERIFY(!b->isEnabled());
    klik(d->cmdUlozit);
    smaz();
    QCOMPARE(sloupec(g, 1), (QStringList{"1", "2", "3", "5", "6"}));
    QCOMPARE(g->radek(), 3);
    QCOMPARE(g->model()->zvyraznenyRadek(), 3);
    QCOMPARE(stavPredpisu().RadekPredpis, 0);
    QVERIFY(!data::snimek(e.db()).contains(QStringLiteral("D 4|a.pdf")));
    QVERIFY(!data::snimek(e.db()).contains(QStringLiteral("L 9|4")));

    // "Zobrazit": no save button; Storno closes.
    popup(e, g, QStringLiteral("mnuPredpisGrdZobrazit"));
    d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QVERIFY(!d->cmdUlozit->isVisible());
    QCOMPARE(d->txtCislo->text(), QStringLiteral("3"));
    klik(d->cmdStorno);
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPredpis")));
}

void TestOknaPredpisu::upravaBezZmenyNepise()
{
    Prostredi e;
    data::obnov(e.db(), {"P 1|Zákon|12/2001|Zákon o všem|2001-03-05|řádek 1\r\nřádek 2", "D 1|a.pdf"});
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdUpravit"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QVERIFY(d);
    QCOMPARE(d->cmbTyp->currentText(), QStringLiteral("Zákon"));
    QCOMPARE(d->medVydano->datum(), QStringLiteral("05.03.2001"));
    QCOMPARE(d->txtPoznamka->toPlainText(), QStringLiteral("řádek 1\nřádek 2"));
    // Nothing changed: any write would fail and show a message.
    e.db().exec(QStringLiteral("PRAGMA query_only = 1"));
    klik(d->cmdUlozit);
    e.db().exec(QStringLiteral("PRAGMA query_only = 0"));
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPredpis")));
    QCOMPARE(e.p.texty(), QStringList());

    // Clearing the date stores none.
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdUpravit"));
    d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    d->medVydano->nastavDatum(QString());
    klik(d->cmdUlozit);
    smaz();
    QCOMPARE(data::snimek(e.db()).value(0), QStringLiteral("P 1|Zákon|12/2001|Zákon o všem||řádek 1\r\nřádek 2"));
}

// A date "Vydáno" of a year nobody types, as a file from elsewhere may hold it: the user passes
// through its box without a message, and a changed name keeps the date as stored.
void TestOknaPredpisu::rokPredTisicem()
{
    Prostredi e;
    data::obnov(e.db(), {"P 1|Zákon|12/2001|Zákon o všem|0100-05-01|pozn"});
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdUpravit"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QVERIFY(d);
    QCOMPARE(d->medVydano->datum(), QStringLiteral("01.05.0100"));
    d->medVydano->setFocus(Qt::TabFocusReason);
    CEKEJ_VERIFY(d->medVydano->hasFocus(), trpelivost::klid());
    d->txtPoznamka->setFocus(Qt::TabFocusReason);
    CEKEJ_VERIFY(d->txtPoznamka->hasFocus(), trpelivost::klid());
    QCOMPARE(e.p.texty(), QStringList());
    d->txtNazev->setPlainText(QStringLiteral("Jiný název"));
    klik(d->cmdUlozit);
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPredpis")));
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(data::snimek(e.db()).value(0), QStringLiteral("P 1|Zákon|12/2001|Jiný název|0100-05-01|pozn"));
}

void TestOknaPredpisu::typJenZeSeznamu()
{
    Prostredi e;
    e.db().execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zákon', 'Z')"));
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdNovy"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QTest::keyClicks(d->cmbTyp, QStringLiteral("X"));
    QCOMPARE(d->cmbTyp->currentText(), QString());
    d->cmbTyp->setCurrentIndex(0);
    QCOMPARE(d->cmbTyp->currentText(), QStringLiteral("Zákon"));
    // A type added meanwhile is offered when the window is active again.
    e.db().execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Norma', 'N')"));
    e.mdi.setActiveSubWindow(e.mdi.subWindowList().first());
    e.mdi.setActiveSubWindow(e.mdi.subWindowList().last());
    QCOMPARE(d->cmbTyp->count(), 2);
    QCOMPARE(d->cmbTyp->currentText(), QStringLiteral("Zákon"));
}

void TestOknaPredpisu::napsanyTyp()
{
    // Typing the start of a type neither keeps it nor shows another type: the save asks for
    // a type and stores nothing.
    Prostredi e;
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    e.db().execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Vyhláška', 'V')"));
    e.db().execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zákon', 'Z')"));
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdNovy"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QTest::keyClicks(d->txtCislo, QStringLiteral("12/2001"));
    d->cmbTyp->setFocus();
    klavesnice::napis(d->cmbTyp, QStringLiteral("Zá"));
    QCOMPARE(d->cmbTyp->currentText(), QString());
    klik(d->cmdUlozit);
    QCOMPARE(e.p.texty(), QStringList{QStringLiteral("Položka typ musí být zvolena !!!")});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Typ"));
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM predpisy")), 0);
    QCOMPARE(QApplication::focusWidget(), d->cmbTyp);
}

void TestOknaPredpisu::tabZViceradkovychPoli()
{
    // Tab and Shift+Tab move on from the name and the note to their neighbours.
    Prostredi e;
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdNovy"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    const struct {
        QPlainTextEdit* pole;
        QWidget* pred;
        QWidget* po;
    } kroky[] = {{d->txtNazev, d->txtCislo, d->medVydano}, {d->txtPoznamka, d->medVydano, d->lstDokumenty}};
    for (const auto& k : kroky) {
        k.pole->setFocus();
        QTest::keyClicks(k.pole, QStringLiteral("a"));
        QTest::keyClick(k.pole, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), k.po);
        k.pole->setFocus();
        QTest::keyClick(k.pole, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), k.pred);
        QCOMPARE(k.pole->toPlainText(), QStringLiteral("a"));
    }
}

void TestOknaPredpisu::datumAKalendar()
{
    Prostredi e;
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdNovy"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    DatovePole* m = d->medVydano;
    m->setFocus();
    QTest::keyClicks(m, QStringLiteral("31022004"));
    QVERIFY(!m->zkontroluj());
    QCOMPARE(e.p.zpravy.size(), 1);
    QCOMPARE(e.p.zpravy.text(0), QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"));
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Datum"));
    m->nastavDatum(QString());
    QVERIFY(m->zkontroluj());

    // "..." on an empty box opens on today; on a date, on that date.
    klik(d->cdmKalendar);
    Kalendar* k = Kalendar::instance();
    QVERIFY(k);
    QCOMPARE(k->windowTitle(), QStringLiteral("Kalendář"));
    QCOMPARE(k->kalendar()->selectedDate(), QDate::currentDate());
    QCOMPARE(Kalendar::cil(), QStringLiteral("vydano"));
    QCOMPARE(k->box(), m);
    m->nastavDatum(QStringLiteral("05.03.2001"));
    klik(d->cdmKalendar);
    QCOMPARE(k->kalendar()->selectedDate(), QDate(2001, 3, 5));
    k->vyber(QDate(2010, 12, 24));
    QCOMPARE(m->datum(), QStringLiteral("24.12.2010"));
    Kalendar::zavri();
    smaz();
    QVERIFY(!Kalendar::instance());
}

// A date box left with no date tells the user once; the window closed with its close box
// then shows nothing more.
void TestOknaPredpisu::datumPriZavreni()
{
    Prostredi e;
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdNovy"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    DatovePole* m = d->medVydano;
    m->setFocus();
    CEKEJ_VERIFY(m->hasFocus(), trpelivost::klid());
    QTest::keyClicks(m, QStringLiteral("31022023"));
    QTest::keyClick(m, Qt::Key_Tab);
    const QStringList zprava{QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !")};
    QCOMPARE(e.p.texty(), zprava);
    QVERIFY(m->hasFocus());
    auto* ramec = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    QVERIFY(ramec);
    ramec->close();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPredpis")));
    QCOMPARE(e.p.texty(), zprava);
}

void TestOknaPredpisu::dokumentyBezSlozky()
{
    Prostredi e;
    data::obnov(e.db(), {TRI[0], "D 1|a.pdf"});
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdUpravit"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    d->lstDokumenty->setCurrentRow(0);
    for (QPushButton* b : {d->cmdPridat, d->cmdOdebrat, d->cmdZobrazit}) {
        e.p.odpovedi.push_back(Prompts::Volba::Ok);
        klik(b);
        QCOMPARE(e.p.zpravy.size(), 1);
        QCOMPARE(e.p.zpravy.text(0), QStringLiteral("Není nastavena cesta k dokumentům!"));
        QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Dokumenty"));
        QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
        QCOMPARE(e.p.zpravy[0].tlacitka, Prompts::Tlacitka::OkNapoveda);
        e.p.zpravy.clear();
    }
    QCOMPARE(d->lstDokumenty->count(), 1);
    QVERIFY(e.p.modalniDialogy.isEmpty());
    // Help: without the help file beside the program, the short message.
    e.p.odpovedi.push_back(Prompts::Volba::Napoveda);
    klik(d->cmdZobrazit);
    QCOMPARE(e.p.texty(), (QStringList{"Není nastavena cesta k dokumentům!", "Nápověda není k dispozici."}));
}

void TestOknaPredpisu::napovedaZaznamu_data()
{
    QTest::addColumn<QStringList>("uProgramu");  // files beside the program
    QTest::addColumn<int>("kodOtvirace");        // the desktop opener's exit status
    QTest::addColumn<QString>("otevreno");       // the file handed to the desktop; "" = none
    QTest::addColumn<QString>("zprava");         // "" = none

    const QString neni = QStringLiteral("Nápověda není k dispozici.");
    QTest::newRow("no help file") << QStringList{} << 0 << "" << neni;
    QTest::newRow("the program's help file") << QStringList{"kalvem.chm"} << 0 << "kalvem.chm" << "";
    QTest::newRow("no program for the help file") << QStringList{"kalvem.chm"} << 3 << "kalvem.chm" << neni;
    QTest::newRow("a file of another name is no help") << QStringList{"TvxHelp.hlp"} << 0 << "" << neni;
}

// The help button of the missing-folder message opens the program's one help file.
void TestOknaPredpisu::napovedaZaznamu()
{
    QFETCH(QStringList, uProgramu);
    QFETCH(int, kodOtvirace);
    QFETCH(QString, otevreno);
    QFETCH(QString, zprava);
    Prostredi e;
    SouboryUProgramu soubory(uProgramu);
    NahradniOtvirac desktop(kodOtvirace);
    data::obnov(e.db(), {TRI[0]});
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdUpravit"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QVERIFY(d);
    e.p.odpovedi.push_back(Prompts::Volba::Napoveda);
    klik(d->cmdPridat);
    QCOMPARE(e.p.texty().value(0), QStringLiteral("Není nastavena cesta k dokumentům!"));
    QCOMPARE(e.p.texty().mid(1), zprava.isEmpty() ? QStringList{} : QStringList{zprava});
    QCOMPARE(desktop.volani(), otevreno.isEmpty() ? QList<QStringList>{}
                                                   : QList<QStringList>{{SouboryUProgramu::slozka() + otevreno}});
}

void TestOknaPredpisu::dokumenty()
{
    Prostredi e;
    const QString slozka = e.slozka().filePath(QStringLiteral("dokumenty"));
    QVERIFY(QDir().mkpath(slozka));
    const QString venku = e.slozka().filePath(QStringLiteral("tajne.pdf"));
    for (const QString& f : {slozka + "/a.pdf", slozka + "/b.DOC", slozka + "/c.txt", venku, slozka + "/x.xls"}) {
        QFile soubor(f);
        QVERIFY(soubor.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(venku, slozka + "/odkaz.pdf"));
    stavSpravy().CestaDokumentu = slozka;
    data::obnov(e.db(), {TRI[0], "D 1|a.pdf", "D 1|chybi.pdf", "D 1|odkaz.pdf", "D 1|x.xls"});
    frmPredpisGrd* s = seznam();
    popup(e, s->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdUpravit"));
    auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
    QCOMPARE(d->lstDokumenty->count(), 4);

    NahradniOtvirac desktop(0);
    auto zobraz = [&](int radek) {
        d->lstDokumenty->setCurrentRow(radek);
        klik(d->cmdZobrazit);
    };
    zobraz(0);
    const QString a = QFileInfo(slozka + "/a.pdf").canonicalFilePath();
    QCOMPARE(desktop.volani(), QList<QStringList>{{a}});
    zobraz(1);
    QCOMPARE(e.p.texty(), QStringList{"Soubor nelze najít! Překontrolujte cestu ve volbě Nastavení, Dokumenty"});
    zobraz(2); // a link that leads out of the folder
    QCOMPARE(e.p.texty().mid(1), QStringList{"Soubor nelze otevřít: neleží ve složce dokumentů."});
    QCOMPARE(desktop.volani().size(), 1);

    // The picker lists the documents of the folder; a name already listed is not added.
    QStringList nabidnuto;
    auto vyber = [&nabidnuto](const QString& nazev, bool pridat) {
        return [&nabidnuto, nazev, pridat](QDialog& dlg) {
            auto* f = dlg.findChild<QListWidget*>(QStringLiteral("fltPridat"));
            nabidnuto.clear();
            for (int i = 0; i < f->count(); ++i)
                nabidnuto << f->item(i)->text();
            const auto nalez = f->findItems(nazev, Qt::MatchExactly);
            if (!nalez.isEmpty())
                f->setCurrentItem(nalez.front());
            dlg.findChild<QPushButton*>(pridat ? QStringLiteral("cmdPridat") : QStringLiteral("cmdStorno"))->click();
            return dlg.result();
        };
    };
    e.p.dialogy.push_back(vyber(QStringLiteral("b.DOC"), true));
    klik(d->cmdPridat);
    QCOMPARE(nabidnuto, (QStringList{"a.pdf", "b.DOC", "odkaz.pdf", "x.xls"}));
    e.p.dialogy.push_back(vyber(QStringLiteral("a.pdf"), true));
    klik(d->cmdPridat);
    e.p.dialogy.push_back(vyber(QStringLiteral("x.xls"), false));
    klik(d->cmdPridat);
    QCOMPARE(d->lstDokumenty->count(), 5);
    QCOMPARE(d->lstDokumenty->item(4)->text(), QStringLiteral("b.DOC"));
    // An ending in capitals has no program.
    zobraz(4);
    QCOMPARE(e.p.texty().mid(2), QStringList{"Nelze najít asociovaný program"});
    QCOMPARE(desktop.volani().size(), 1);
    // The desktop has no program for the file.
    {
        NahradniOtvirac bezProgramu(3);
        zobraz(0);
        QCOMPARE(e.p.texty().mid(3), QStringList{"Nelze najít asociovaný program"});
        QCOMPARE(bezProgramu.volani(), QList<QStringList>{{a}});
    }
    // Odebrat removes the selected entry.
    d->lstDokumenty->setCurrentRow(1);
    klik(d->cmdOdebrat);
    klik(d->cmdUlozit);
    smaz();
    const QStringList po = data::snimek(e.db());
    QCOMPARE(po.mid(1), (QStringList{"D 1|a.pdf", "D 1|odkaz.pdf", "D 1|x.xls", "D 1|b.DOC"}));
}

void TestOknaPredpisu::pozadavkyPrazdne()
{
    Prostredi e;
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Požadavky"));
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(0/0)"));
    QVERIFY(w->cmdPoza1->isVisible());
    QCOMPARE(w->cmdPoza1->text(), QStringLiteral("Nový"));
    for (QPushButton* b : {w->cmdPoza2, w->cmdPoza3, w->cmdPred1, w->cmdPred2})
        QVERIFY(!b->isVisible());
    QVERIFY(w->txtPozadavek->toPlainText().isEmpty());
    QVERIFY(w->txtPozadavek->isReadOnly());
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 0);
}

void TestOknaPredpisu::pozadavkyProchazeni()
{
    Prostredi e;
    data::obnov(e.db(), {"Q 1|Beta|||", "Q 2|Alfa|||", "Q 3|Gama|" + QString(250, u'g') + "|konec|", TRI[0], "L 2|8",
                         "L 2|1"});
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(1/3)"));
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Alfa"));
    // The links by regulation id, whatever order they were saved in: a regulation, and an
    // empty row for one that is gone.
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 2);
    QCOMPARE(w->modelPredpisu()->text(1, 1), QStringLiteral("Č 2"));
    QCOMPARE(w->modelPredpisu()->text(2, 0), QString());
    w->hscPozadavky->setValue(3);
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(3/3)"));
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Gama") + QString(250, u'g') + QStringLiteral("konec"));
    QCOMPARE(w->AktualniPozadavek, qint64(3));
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 0);
}

void TestOknaPredpisu::pozadavkyKlavesnici_data()
{
    posuvnik::radky();
}

// The keyboard reaches every requirement: Tab goes from the text to the scroll bar, whose
// keys move as its clicks do, and the window shows the requirement they move to.
void TestOknaPredpisu::pozadavkyKlavesnici()
{
    QFETCH(int, klavesa);
    QFETCH(int, mys);
    QFETCH(int, odkud);
    QFETCH(int, kam);
    Prostredi e;
    data::obnov(e.db(), TRI + QStringList{"Q 1|Beta|||", "Q 2|Alfa|||", "Q 3|Gama|||", "L 1|2", "L 3|1", "L 3|3"});
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    QVERIFY(w);
    const auto ukazuje = [w] {
        return QStringList{w->lblPocet->text(), w->txtPozadavek->toPlainText(),
                           sloupec(w->grdPredpis, 1).join(QLatin1Char(',')), QString::number(w->AktualniPozadavek)};
    };
    const QStringList pozadavky[] = {{"(1/3)", "Alfa", "", "2"},
                                     {"(2/3)", "Beta", "C 10", "1"},
                                     {"(3/3)", "Gama", "Č 2,D", "3"}};
    w->hscPozadavky->setValue(odkud);
    QCOMPARE(ukazuje(), pozadavky[odkud - 1]);

    w->txtPozadavek->setFocus();
    QTest::keyClick(w->txtPozadavek, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->hscPozadavky);
    QTest::keyClick(w->hscPozadavky, Qt::Key(klavesa));
    QCOMPARE(ukazuje(), pozadavky[kam - 1]);
    QCOMPARE(QApplication::focusWidget(), w->hscPozadavky);

    if (mys == QStyle::SC_None)
        return;
    // The click too gives the bar the keyboard.
    w->hscPozadavky->setValue(odkud);
    w->txtPozadavek->setFocus();
    posuvnik::klik(w->hscPozadavky, QStyle::SubControl(mys));
    QCOMPARE(ukazuje(), pozadavky[kam - 1]);
    QCOMPARE(QApplication::focusWidget(), w->hscPozadavky);
}

void TestOknaPredpisu::pozadavkyOdkazyNelzeNacist_data()
{
    QTest::addColumn<QString>("tabulka");
    QTest::newRow("the links") << "pozadavky_predpisy";
    QTest::newRow("the regulations") << "predpisy";
}

// Links that cannot be read are reported as every list reports a failed read, on each
// fill; the editor goes on, and shows them again once they can be read.
void TestOknaPredpisu::pozadavkyOdkazyNelzeNacist()
{
    QFETCH(QString, tabulka);
    Prostredi e;
    data::obnov(e.db(), TRI + QStringList{"Q 1|Alfa|||", "Q 2|Beta|||", "L 1|1", "L 2|2", "L 2|3"});
    e.db().exec(QStringLiteral("ALTER TABLE %1 RENAME TO necitelna").arg(tabulka));
    const QString zprava = QStringLiteral("Data se nepodařilo načíst z databáze: tabulka '%1' neexistuje (1)").arg(tabulka);

    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    QVERIFY(w);
    QCOMPARE(e.p.texty(), QStringList{zprava});
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(1/2)"));
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Alfa"));
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 0);
    // Saving what could not be read would drop the links: no "Upravit".
    QVERIFY(w->cmdPoza2->isHidden());

    w->hscPozadavky->setValue(2);
    QCOMPARE(e.p.texty(), QStringList(2, zprava));
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Beta"));
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 0);
    // A new requirement reads no links; its Storno shows the requirement again.
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList(2, zprava));
    klik(w->cmdPoza2);
    QCOMPARE(e.p.texty(), QStringList(3, zprava));
    for (const auto& z : e.p.zpravy) {
        QCOMPARE(z.titulek, QStringLiteral("Kalvem"));
        QCOMPARE(z.ikona, Prompts::Ikona::Kriticka);
    }

    e.db().exec(QStringLiteral("ALTER TABLE necitelna RENAME TO %1").arg(tabulka));
    w->hscPozadavky->setValue(1);
    QCOMPARE(e.p.texty(), QStringList(3, zprava));
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 1);
    QCOMPARE(w->modelPredpisu()->text(1, 1), QStringLiteral("Č 2"));
    QVERIFY(!w->cmdPoza2->isHidden());
    QCOMPARE(w->cmdPoza2->text(), QStringLiteral("Upravit"));
    QCOMPARE(okna::instance(QStringLiteral("frmPozadavky")), w);
}

// A requirement another program stored with LF alone: "Upravit", "Uložit" keeps it as
// stored; the same text typed as a new one is refused.
void TestOknaPredpisu::pozadavekSeZalomenim()
{
    Prostredi e;
    const QStringList pred = TRI + QStringList{"Q 1|Alfa\nBeta|||", "L 1|2"};
    data::obnov(e.db(), pred);
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    QVERIFY(w);
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Alfa\nBeta"));
    klik(w->cmdPoza2);
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(w->cmdPoza1->text(), QStringLiteral("Nový"));
    QCOMPARE(data::snimek(e.db()), data::serad(pred));

    klik(w->cmdPoza1);
    w->txtPozadavek->setFocus();
    QTest::keyClicks(w->txtPozadavek, QStringLiteral("Alfa"));
    QTest::keyClick(w->txtPozadavek, Qt::Key_Return);
    QTest::keyClicks(w->txtPozadavek, QStringLiteral("Beta"));
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList{QStringLiteral("Tento požadavek již existuje")});
    QCOMPARE(data::snimek(e.db()), data::serad(pred));

    // A line typed after it: stored with CR LF.
    e.p.zpravy.clear();
    QTest::keyClick(w->txtPozadavek, Qt::Key_Return);
    QTest::keyClicks(w->txtPozadavek, QStringLiteral("Gama"));
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(data::snimek(e.db()), data::serad(pred + QStringList{"Q 2|Alfa\r\nBeta\r\nGama|||"}));
}

void TestOknaPredpisu::pozadavekNovySOdkazy()
{
    Prostredi e;
    data::obnov(e.db(), TRI + QStringList{"Q 1|Beta|||"});
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    klik(w->cmdPoza1);
    QCOMPARE(w->cmdPoza1->text(), QStringLiteral("Uložit"));
    QCOMPARE(w->cmdPoza2->text(), QStringLiteral("Storno"));
    QVERIFY(!w->cmdPoza3->isVisible());
    QVERIFY(w->cmdPred1->isVisible());
    QVERIFY(!w->cmdPred2->isVisible());
    QVERIFY(!w->txtPozadavek->isReadOnly());
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(1/1)"));

    // The picker: "&Přidat" on the highlighted row, twice, adds it once; on an empty
    // picker the item is disabled.
    e.p.dialogy.push_back([&e](QDialog& dlg) {
        auto* g = dlg.findChild<Mrizka*>(QStringLiteral("grdPredpis"));
        klikRadek(g, 2);
        popup(e, g, QStringLiteral("mnuPredpisPozadavekGrdPridat"));
        popup(e, g, QStringLiteral("mnuPredpisPozadavekGrdPridat"));
        klikRadek(g, 3);
        popup(e, g, QStringLiteral("mnuPredpisPozadavekGrdPridat"));
        return int(QDialog::Rejected);
    });
    klik(w->cmdPred1);
    QCOMPARE(e.p.modalniDialogy, QStringList{"frmPredpisPozadavekGrd"});
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 2);
    QCOMPARE(w->modelPredpisu()->text(1, 0), QStringLiteral("1"));
    QCOMPARE(w->modelPredpisu()->text(1, 4), QStringLiteral("05.03.2001"));
    QCOMPARE(w->modelPredpisu()->text(2, 0), QStringLiteral("3"));
    QVERIFY(w->cmdPred2->isVisible());
    QCOMPARE(w->cmdPred2->text(), QStringLiteral("Odebrat"));

    QTest::keyClicks(w->txtPozadavek, QStringLiteral("Alfa"));
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(data::snimek(e.db()).mid(3), (QStringList{"Q 1|Beta|||", "Q 2|Alfa|||", "L 2|1", "L 2|3"}));
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(1/2)"));
    QCOMPARE(w->AktualniPozadavek, qint64(2));
    QCOMPARE(w->cmdPoza1->text(), QStringLiteral("Nový"));
    QVERIFY(w->txtPozadavek->isReadOnly());

    // The same text again is refused; the editor stays.
    klik(w->cmdPoza1);
    QTest::keyClicks(w->txtPozadavek, QStringLiteral("alfa"));
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList{"Tento požadavek již existuje"});
    QCOMPARE(w->cmdPoza1->text(), QStringLiteral("Uložit"));
    // Storno shows the requirement shown before.
    klik(w->cmdPoza2);
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Alfa"));
}

void TestOknaPredpisu::klavesyVDialozich_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("ovladac"); // the control the key is pressed in
    QTest::addColumn<int>("klavesa");
    // The regulation picker is closed only by its close box; the documents picker names no
    // default or cancel button. Enter and Esc add nothing and close neither.
    QTest::newRow("regulation picker, Enter") << "frmPredpisPozadavekGrd" << "grdPredpis" << int(Qt::Key_Return);
    QTest::newRow("regulation picker, Esc") << "frmPredpisPozadavekGrd" << "grdPredpis" << int(Qt::Key_Escape);
    QTest::newRow("documents picker, Enter") << "frmDokumentyAdd" << "fltPridat" << int(Qt::Key_Return);
    QTest::newRow("documents picker, Esc") << "frmDokumentyAdd" << "fltPridat" << int(Qt::Key_Escape);
}

void TestOknaPredpisu::klavesyVDialozich()
{
    QFETCH(QString, dialog);
    QFETCH(QString, ovladac);
    QFETCH(int, klavesa);
    Prostredi e;
    QStringList stisknuta;
    bool otevreny = false;
    const auto stiskni = [&](QDialog& d) {
        stisknuta = klavesnice::stiskni(d, d.findChild<QWidget*>(ovladac), klavesa);
        otevreny = d.isVisible();
    };
    if (dialog == QLatin1String("frmDokumentyAdd")) {
        QFile soubor(e.slozka().filePath(QStringLiteral("a.pdf")));
        QVERIFY(soubor.open(QIODevice::WriteOnly));
        soubor.close();
        frmDokumentyAdd d(e.slozka().path());
        d.fltPridat->setCurrentRow(0);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, TRPELIVOST_MS));
        stiskni(d);
        QCOMPARE(d.VybranySoubor, QString());
    } else {
        data::obnov(e.db(), TRI);
        auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
        klik(w->cmdPoza1);
        e.p.dialogy.push_back([&](QDialog& d) {
            klikRadek(d.findChild<Mrizka*>(QStringLiteral("grdPredpis")), 2);
            stiskni(d);
            return int(QDialog::Rejected);
        });
        klik(w->cmdPred1);
        QCOMPARE(w->modelPredpisu()->pocetRadku(), 0);
    }
    QCOMPARE(stisknuta, QStringList());
    QVERIFY(otevreny);
    QCOMPARE(e.p.texty(), QStringList());
}

void TestOknaPredpisu::pozadavekUpravaOdebrat()
{
    Prostredi e;
    data::obnov(e.db(), TRI + QStringList{"Q 1|Alfa|||", "L 1|1", "L 1|2", "L 1|3"});
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    klik(w->cmdPoza2);
    QCOMPARE(w->RezimEditace, QStringLiteral("upravit"));
    QVERIFY(w->cmdPred2->isVisible());
    // Nothing highlighted: nothing removed.
    klik(w->cmdPred2);
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 3);
    klikRadek(w->grdPredpis, 2, 3);
    QCOMPARE(w->modelPredpisu()->zvyraznenyRadek(), 2);
    klik(w->cmdPred2);
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 2);
    // The row that moved up is not highlighted: a second Odebrat needs a click.
    klik(w->cmdPred2);
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 2);
    // A click on the header highlights row 1.
    klikHlavicka(w->grdPredpis, stred(w->grdPredpis, 1));
    QCOMPARE(w->modelPredpisu()->zvyraznenyRadek(), 1);

    // Activation paints the current cell grey: Odebrat needs a new click.
    klikRadek(w->grdPredpis, 1, 2);
    seznam();
    okna::zobraz(QStringLiteral("frmPozadavky"));
    QCOMPARE(w->modelPredpisu()->vzhled(1, 2), ModelMrizky::Vzhled::Hlavicka);
    klik(w->cmdPred2);
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 2);

    // Text unchanged: only the links are written, in grid order.
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(data::snimek(e.db()).mid(3), (QStringList{"Q 1|Alfa|||", "L 1|1", "L 1|3"}));
}

void TestOknaPredpisu::odebratKliknutyRadek_data()
{
    // What the user did before clicking the row: a click on the header, which highlights
    // row 1, or a regulation added through the picker after row 1 had been clicked.
    QTest::addColumn<QString>("predtim");
    QTest::addColumn<QStringList>("odkazy"); // the links stored before
    QTest::newRow("after a header click") << "hlavicka" << QStringList{"L 1|1", "L 1|2", "L 1|3"};
    QTest::newRow("after a picker add") << "vyber" << QStringList{"L 1|1", "L 1|2"};
}

// "Odebrat" removes the row the user clicked last, on its number too, and "Uložit" then
// stores the links without it.
void TestOknaPredpisu::odebratKliknutyRadek()
{
    QFETCH(QString, predtim);
    QFETCH(QStringList, odkazy);
    Prostredi e;
    data::obnov(e.db(), TRI + QStringList{"Q 1|Alfa|||"} + odkazy);
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    klik(w->cmdPoza2);
    QCOMPARE(sloupec(w->grdPredpis, 0), (QStringList{"1", "2", "3"}.mid(0, odkazy.size())));
    if (predtim == QLatin1String("hlavicka")) {
        klikHlavicka(w->grdPredpis, stred(w->grdPredpis, 3));
    } else {
        klikRadek(w->grdPredpis, 1, 1);
        e.p.dialogy.push_back([&e](QDialog& d) {
            auto* g = d.findChild<Mrizka*>(QStringLiteral("grdPredpis"));
            klikRadek(g, 3); // "D", the regulation of id 3
            popup(e, g, QStringLiteral("mnuPredpisPozadavekGrdPridat"));
            return int(QDialog::Rejected);
        });
        klik(w->cmdPred1);
    }
    QCOMPARE(sloupec(w->grdPredpis, 0), (QStringList{"1", "2", "3"}));
    QCOMPARE(w->modelPredpisu()->zvyraznenyRadek(), 1);

    klikRadek(w->grdPredpis, 1, 1);
    QCOMPARE(w->modelPredpisu()->zvyraznenyRadek(), 1);
    klik(w->cmdPred2);
    QCOMPARE(sloupec(w->grdPredpis, 0), (QStringList{"2", "3"}));
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(data::snimek(e.db()).mid(3), (QStringList{"Q 1|Alfa|||", "L 1|2", "L 1|3"}));
}

void TestOknaPredpisu::odebratPoStiskuMimoBunky_data()
{
    // The row clicked before (0: none), where the press lands ("hlavicka": the header over
    // column `sloupec`; "pod": below the rows), the column then current, and the links left.
    QTest::addColumn<int>("predtim");
    QTest::addColumn<QString>("misto");
    QTest::addColumn<int>("aktualni");
    QTest::addColumn<QStringList>("zbyva");
    const QStringList bez1{"L 1|2", "L 1|3"}, bez2{"L 1|1", "L 1|3"};
    QTest::newRow("\"Název\" header: row 1") << 0 << "hlavicka" << 3 << bez1;
    QTest::newRow("\"Číslo\" header: row 1") << 0 << "hlavicka" << 1 << bez1;
    QTest::newRow("header, right button: row 1") << 0 << "hlavicka-prave" << 2 << bez1;
    QTest::newRow("header after a click on row 2: row 2") << 2 << "hlavicka" << 4 << bez2;
    QTest::newRow("below the rows: row 1") << 0 << "pod" << 3 << bez1;
}

// A press that lands on no cell highlights a row too (row 1 when none was current), and
// "Odebrat" removes that row: "Uložit" stores the links without it.
void TestOknaPredpisu::odebratPoStiskuMimoBunky()
{
    QFETCH(int, predtim);
    QFETCH(QString, misto);
    QFETCH(int, aktualni);
    QFETCH(QStringList, zbyva);
    Prostredi e;
    data::obnov(e.db(), TRI + QStringList{"Q 1|Alfa|||", "L 1|1", "L 1|2", "L 1|3"});
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    klik(w->cmdPoza2);
    QVERIFY(w->cmdPred2->isVisible());
    Mrizka* g = w->grdPredpis;
    if (predtim != 0)
        klikRadek(g, predtim, 1);
    const int radek = predtim != 0 ? predtim : 1;
    if (misto == QLatin1String("pod")) {
        const QPoint kde(stred(g, aktualni), g->viewport()->height() - 5);
        QVERIFY(!g->indexAt(kde).isValid());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, kde);
    } else if (misto == QLatin1String("hlavicka-prave")) {
        klikHlavicka(g, stred(g, aktualni), Qt::RightButton);
    } else {
        klikHlavicka(g, stred(g, aktualni));
    }
    QCOMPARE(w->modelPredpisu()->zvyraznenyRadek(), radek);
    QCOMPARE(g->radek(), radek);
    QCOMPARE(g->sloupec(), aktualni);

    klik(w->cmdPred2);
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 2);
    QCOMPARE(sloupec(g, 0).contains(QString::number(radek)), false);
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(data::snimek(e.db()).mid(3), QStringList{"Q 1|Alfa|||"} + zbyva);
}

void TestOknaPredpisu::pozadavekPosunZahodiUpravy()
{
    Prostredi e;
    data::obnov(e.db(), {"Q 1|Alfa|||", "Q 2|Beta|||"});
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    klik(w->cmdPoza2);
    w->txtPozadavek->insertPlainText(QStringLiteral(" změna"));
    w->hscPozadavky->setValue(2);
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Beta"));
    QCOMPARE(w->cmdPoza2->text(), QStringLiteral("Upravit"));
    QVERIFY(w->txtPozadavek->isReadOnly());
    QCOMPARE(data::snimek(e.db()), (QStringList{"Q 1|Alfa|||", "Q 2|Beta|||"}));

    // The text box keeps to a thousand characters as stored; a line break counts twice.
    klik(w->cmdPoza2);
    w->txtPozadavek->selectAll();
    w->txtPozadavek->insertPlainText(QString(997, u'ř'));
    QTest::keyClick(w->txtPozadavek, Qt::Key_Return);
    QTest::keyClicks(w->txtPozadavek, QStringLiteral("abc"));
    QCOMPARE(w->txtPozadavek->toPlainText(), QString(997, u'ř') + QStringLiteral("\na"));
}

void TestOknaPredpisu::pozadavekMazaniAUzavreneRiziko()
{
    Prostredi e;
    data::obnov(e.db(), {"Q 1|Alfa|||", "Q 2|Beta|||", "Q 3|Gama|||", "R 5|2|2024-01-01", "L 2|7"});
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    w->hscPozadavky->setValue(2);
    // A closed risk uses it: a changed text is refused, editing goes on.
    klik(w->cmdPoza2);
    QTest::keyClick(w->txtPozadavek, Qt::Key_End);
    QTest::keyClicks(w->txtPozadavek, QStringLiteral("!"));
    klik(w->cmdPoza1);
    QCOMPARE(e.p.texty(), QStringList{"Tento požadavek nelze upravovat (je zavedena v uzavřených položkách rizik) !!! "});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Požadavek"));
    QCOMPARE(w->cmdPoza1->text(), QStringLiteral("Uložit"));
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Beta!"));
    klik(w->cmdPoza2);

    // It can be deleted; the next one is shown.
    e.p.odpovedi.push_back(Prompts::Volba::Ano);
    klik(w->cmdPoza3);
    QCOMPARE(e.p.texty(), (QStringList{"Tento požadavek nelze upravovat (je zavedena v uzavřených položkách rizik) !!! ",
                                       "Opravdu chcete vymazat tento požadavek? "}));
    QCOMPARE(e.p.zpravy[1].tlacitka, Prompts::Tlacitka::AnoNe);
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Gama"));
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(2/2)"));
    QCOMPARE(data::snimek(e.db()), (QStringList{"Q 1|Alfa|||", "Q 3|Gama|||", "R 5|2|2024-01-01"}));
    // The last one shows the one before it.
    e.p.odpovedi.push_back(Prompts::Volba::Ano);
    klik(w->cmdPoza3);
    QCOMPARE(e.p.texty(), (QStringList{"Tento požadavek nelze upravovat (je zavedena v uzavřených položkách rizik) !!! ",
                                       "Opravdu chcete vymazat tento požadavek? ",
                                       "Opravdu chcete vymazat tento požadavek? "}));
    QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Alfa"));
    QCOMPARE(w->lblPocet->text(), QStringLiteral("(1/1)"));
}

void TestOknaPredpisu::vyberPredpisu()
{
    Prostredi e;
    stavPredpisu().RadekPredpis = 3; // a deletion pending in the list window
    auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
    klik(w->cmdPoza1);
    QAction* pridat = popupy::menu(QStringLiteral("mnuPredpisPozadavekGrd"))
                          ->findChild<QAction*>(QStringLiteral("mnuPredpisPozadavekGrdPridat"));
    QVERIFY(pridat->isEnabled());
    // An empty picker offers "&Přidat" disabled.
    e.p.dialogy.push_back([&e](QDialog& dlg) {
        auto* g = dlg.findChild<Mrizka*>(QStringLiteral("grdPredpis"));
        popup(e, g, QString());
        return int(QDialog::Rejected);
    });
    klik(w->cmdPred1);
    QCOMPARE(e.p.popupPovolene.value(0), QStringList{});
    QVERIFY(pridat->isEnabled());
    QCOMPARE(w->modelPredpisu()->pocetRadku(), 0);

    // Every opening starts by number, ascending, whatever order was chosen before.
    data::obnov(e.db(), TRI);
    QStringList poradi;
    auto otevri = [&](bool preradit) {
        e.p.dialogy.push_back([&poradi, preradit](QDialog& dlg) {
            auto* v = dynamic_cast<frmPredpisPozadavekGrd*>(&dlg);
            Mrizka* g = v->prehled()->grdPredpis();
            poradi = sloupec(g, 1);
            if (preradit)
                klikHlavicka(g, stred(g, 1));
            return int(QDialog::Rejected);
        });
        klik(w->cmdPred1);
    };
    otevri(true);
    QCOMPARE(poradi, (QStringList{"C 10", "Č 2", "D"}));
    otevri(false);
    QCOMPARE(poradi, (QStringList{"C 10", "Č 2", "D"}));
    QCOMPARE(stavPredpisu().RadekPredpis, 3);
}

namespace {

// Why the record window cannot show the regulation it is opened on.
enum class Nenacteno {
    Smazany, // another copy of the program deleted it while the list showed it
    Zamek,   // another program holds the file in an exclusive transaction
    Tabulka, // the documents' table is gone (a damaged or foreign file)
};

} // namespace

void TestOknaPredpisu::zaznamMezitimSmazany_data()
{
    QTest::addColumn<QString>("polozka");
    QTest::addColumn<int>("proc");
    QTest::addColumn<QString>("zprava");
    const char* const polozky[] = {"mnuPredpisGrdUpravit", "mnuPredpisGrdZobrazit", "mnuPredpisGrdVymazat"};
    for (const char* polozka : polozky) {
        QTest::addRow("%s, deleted", polozka) << polozka << int(Nenacteno::Smazany) << "Předpis již v databázi není.";
        QTest::addRow("%s, locked", polozka) << polozka << int(Nenacteno::Zamek)
                                             << "Data se nepodařilo načíst z databáze: databázi má zamčenou jiný "
                                                "program (5)";
        QTest::addRow("%s, no documents' table", polozka)
            << polozka << int(Nenacteno::Tabulka)
            << "Data se nepodařilo načíst z databáze: tabulka 'dokumenty' neexistuje (1)";
    }
}

// The record window cannot show the regulation it is opened on: it says why, a row gone as gone
// and a read that failed as a failed read, and closes; the list shows what the table holds.
void TestOknaPredpisu::zaznamMezitimSmazany()
{
    QFETCH(QString, polozka);
    QFETCH(int, proc);
    QFETCH(QString, zprava);
    Prostredi e;
    data::obnov(e.db(), TRI);
    frmPredpisGrd* s = seznam();
    Mrizka* g = s->prehled()->grdPredpis();
    klikRadek(g, 2);
    std::unique_ptr<kdb::Database> jina;
    switch (Nenacteno(proc)) {
    case Nenacteno::Smazany:
        e.db().execute(QStringLiteral("DELETE FROM predpisy WHERE predpis_id = 1"));
        break;
    case Nenacteno::Zamek:
        jina = testprostredi::otevri(e.cesta());
        QCOMPARE(sqlite3_exec(jina->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        break;
    case Nenacteno::Tabulka:
        e.db().exec(QStringLiteral("ALTER TABLE dokumenty RENAME TO jine"));
        break;
    }
    {
        kdb::KratkeCekani kratce(50);
        popup(e, g, polozka);
    }
    // The other program's transaction ends before the list is filled again.
    jina.reset();
    CEKEJ_VERIFY(!okna::instance(QStringLiteral("frmPredpis")), trpelivost::klid());
    QCOMPARE(e.p.texty(), QStringList{zprava});
    smaz();
    QCOMPARE(sloupec(g, 1), Nenacteno(proc) == Nenacteno::Smazany ? (QStringList{"C 10", "D"})
                                                                   : (QStringList{"C 10", "Č 2", "D"}));
}

// Saving a regulation and then opening "Požadavky", over and over, with the requirements
// window now closed in between and now left open behind the list. Every step finishes
// without a hang and leaves no lock, hourglass or modal window behind.
void TestOknaPredpisu::ulozeniAPozadavkyOpakovane()
{
    constexpr int KOL = 200;
    Prostredi e;
    e.db().execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zákon', 'Z')"));
    // Requirement 1 links regulation 1, which is gone: the new regulations start at 2.
    data::obnov(e.db(), {"Q 1|Alfa|||", "L 1|1"});
    Hlidac hlidac(std::chrono::seconds(30));
    frmPredpisGrd* s = seznam();
    Mrizka* g = s->prehled()->grdPredpis();
    for (int i = 1; i <= KOL; ++i) {
        const bool novy = i % 3 != 0;
        hlidac.krok(QStringLiteral("round %1: %2 a regulation").arg(i).arg(novy ? "new" : "edit"));
        popup(e, g, novy ? QStringLiteral("mnuPredpisGrdNovy") : QStringLiteral("mnuPredpisGrdUpravit"));
        auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
        QVERIFY(d);
        if (novy) {
            d->cmbTyp->setCurrentIndex(0);
            d->txtCislo->setText(QStringLiteral("Č %1").arg(i));
            d->txtNazev->setPlainText(QStringLiteral("Předpis %1").arg(i));
        } else {
            d->txtNazev->setPlainText(QStringLiteral("Upravený %1").arg(i));
        }
        klik(d->cmdUlozit);
        smaz();
        QVERIFY(!okna::instance(QStringLiteral("frmPredpis")));
        QCOMPARE(e.mdi.activeSubWindow()->widget(), s);
        QCOMPARE(zbytky(e.db()), QString());

        hlidac.krok(QStringLiteral("round %1: Požadavky").arg(i));
        auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
        QVERIFY(w);
        QCOMPARE(e.mdi.activeSubWindow()->widget(), w);
        QCOMPARE(w->lblPocet->text(), QStringLiteral("(1/1)"));
        QCOMPARE(w->txtPozadavek->toPlainText(), QStringLiteral("Alfa"));
        QCOMPARE(zbytky(e.db()), QString());
        if (i % 2 == 0) {
            w->zavri();
            smaz();
        }
        QCOMPARE(seznam(), s);
        QCOMPARE(zbytky(e.db()), QString());
    }
    const int novych = KOL - KOL / 3;
    QCOMPARE(g->model()->pocetRadku(), novych);
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM predpisy WHERE predpis_id BETWEEN 2 AND ?"),
                          qint64(novych + 1)),
             qint64(novych));
    QCOMPARE(e.p.texty(), QStringList());
}

void TestOknaPredpisu::dlouheVlozeni_data()
{
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("pred");     // the box's text before, "|" marks the caret
    QTest::addColumn<QString>("vlozeno");
    QTest::addColumn<QString>("po");

    const QString radek = QStringLiteral("řádek\n");
    // 142 lines of 7 stored characters (the line break counts twice), then 5 of the last.
    QTest::newRow("requirement: many lines into an empty box")
        << "frmPozadavky" << "txtPozadavek" << "|" << radek.repeated(40000) << radek.repeated(142) + "řádek";
    // 8 + 5 characters stay around the caret; 237 of the paste fit between them.
    QTest::newRow("regulation name: a long paste between two words")
        << "frmPredpis" << "txtNazev" << "Začátek |konec" << QString(300000, u'y')
        << "Začátek " + QString(237, u'y') + "konec";
}

// A paste far beyond the limit is taken back at once, to the same text as one character
// at a time would give.
void TestOknaPredpisu::dlouheVlozeni()
{
    QFETCH(QString, okno);
    QFETCH(QString, pole);
    QFETCH(QString, pred);
    QFETCH(QString, vlozeno);
    QFETCH(QString, po);
    Prostredi e;
    data::obnov(e.db(), {"Q 1|Alfa|||"});
    QWidget* w = nullptr;
    if (okno == QLatin1String("frmPredpis")) {
        popup(e, seznam()->prehled()->grdPredpis(), QStringLiteral("mnuPredpisGrdNovy"));
        w = okna::instance(okno);
    } else {
        w = okna::zobraz(okno);
        klik(prvek<QPushButton>(w, "cmdPoza1")); // "Nový"
    }
    auto* box = prvek<QPlainTextEdit>(w, pole.toLatin1().constData());
    QVERIFY(box);
    const qsizetype kurzor = pred.indexOf(QLatin1Char('|'));
    box->setPlainText(QString(pred).remove(kurzor, 1));
    QTextCursor c = box->textCursor();
    c.setPosition(int(kurzor));
    box->setTextCursor(c);
    Hlidac hlidac(std::chrono::seconds(30));
    hlidac.krok(QStringLiteral("paste into ") + pole);
    box->insertPlainText(vlozeno);
    QCOMPARE(box->toPlainText(), po);
}


// The group's right is withdrawn while a window of regulations or requirements is open on a
// command: the command is refused and writes nothing, and the window keeps what was typed,
// so the same command succeeds once the right is given back.
void TestOknaPredpisu::pravoOdebraneBehemPrace_data()
{
    QTest::addColumn<QString>("prikaz");
    QTest::addColumn<int>("pozice");
    QTest::newRow("new regulation") << "predpis novy" << 46;
    QTest::newRow("edited regulation") << "predpis upravit" << 46;
    QTest::newRow("deleted regulation") << "predpis vymazat" << 46;
    QTest::newRow("new requirement") << "pozadavek novy" << 47;
    QTest::newRow("edited requirement") << "pozadavek upravit" << 47;
    QTest::newRow("deleted requirement") << "pozadavek vymazat" << 47;
}

void TestOknaPredpisu::pravoOdebraneBehemPrace()
{
    QFETCH(QString, prikaz);
    QFETCH(int, pozice);
    const QString NEMATE_PRAVO = QStringLiteral("Nemáte právo k této operaci. Práva vaší skupiny byla změněna.");
    Prostredi e(Prostredi::Databaze::Prihlasena, QStringLiteral("jana"));
    QString prava(51, QLatin1Char('1'));
    prava[0] = QLatin1Char('0'); // no administrator, whose right covers every other
    e.skupina(QStringLiteral("uzivatele"), prava);
    e.uzivatel(QStringLiteral("jana"), QStringLiteral("uzivatele"));
    e.db().execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zákon', 'Z')"));
    data::obnov(e.db(), TRI + QStringList{"D 1|a.pdf", "Q 1|Alfa|||", "L 1|1"});
    const QStringList pred = data::snimek(e.db());

    // The window, open on its command with something typed.
    QPushButton* uloz = nullptr;
    if (prikaz.startsWith(QLatin1String("predpis"))) {
        frmPredpisGrd* s = seznam();
        const QString rezim = prikaz.section(QLatin1Char(' '), 1);
        popup(e, s->prehled()->grdPredpis(),
              QStringLiteral("mnuPredpisGrd") + rezim.left(1).toUpper() + rezim.mid(1));
        auto* d = okna::instance<frmPredpis>(QStringLiteral("frmPredpis"));
        QVERIFY(d);
        if (rezim == QLatin1String("novy")) {
            d->cmbTyp->setCurrentIndex(0);
            d->txtCislo->setText(QStringLiteral("N 1"));
        }
        if (rezim != QLatin1String("vymazat"))
            d->txtNazev->setPlainText(QStringLiteral("Nový název"));
        uloz = d->cmdUlozit;
    } else {
        auto* w = dynamic_cast<frmPozadavky*>(okna::zobraz(QStringLiteral("frmPozadavky")));
        QVERIFY(w);
        if (prikaz.endsWith(QLatin1String("vymazat"))) {
            uloz = w->cmdPoza3;
        } else {
            klik(prikaz.endsWith(QLatin1String("novy")) ? w->cmdPoza1 : w->cmdPoza2);
            w->txtPozadavek->setPlainText(QStringLiteral("Beta"));
            uloz = w->cmdPoza1;
        }
    }

    // Withdrawn in the database, as the administrator's window or another copy would.
    QString bez = prava;
    bez[pozice - 1] = QLatin1Char('0');
    e.db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'uzivatele'"), bez);
    klik(uloz);
    QCOMPARE(e.p.texty(), QStringList{NEMATE_PRAVO});
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Vykricnik);
    QCOMPARE(data::snimek(e.db()), pred);
    QCOMPARE(zbytky(e.db()), QString());
    smaz();
    if (prikaz.startsWith(QLatin1String("predpis")))
        QVERIFY(okna::instance(QStringLiteral("frmPredpis")));

    // Given back: the same command, from the same window, writes.
    e.db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'uzivatele'"), prava);
    QStringList texty{NEMATE_PRAVO};
    if (prikaz == QLatin1String("pozadavek vymazat")) {
        e.p.odpovedi.push_back(Prompts::Volba::Ano);
        texty << QStringLiteral("Opravdu chcete vymazat tento požadavek? ");
    }
    klik(uloz);
    QCOMPARE(e.p.texty(), texty);
    QVERIFY(data::snimek(e.db()) != pred);
}
