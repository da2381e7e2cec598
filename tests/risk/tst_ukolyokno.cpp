#include "tst_ukolyokno.h"

#include "data.h"
#include "oknorizika.h"

#include "support/mysmrizky.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "risk/stav.h"
#include "risk/ui/frmdilciukol.h"
#include "risk/ui/frmriziko.h"
#include "ui/datum.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/popupy.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace riziko;

namespace {

using oknorizika::c;
using oknorizika::otevri;
using oknorizika::smaz;

// A risk over the catalogues of data::katalogy with the sub-tasks A, B, C (or the first
// `pocet` of them) saved to the database; `zdroj` tells risks of one test apart.
qint64 rizikoSUkoly(kdb::Database& db, int pocet = 3, const QString& zdroj = QStringLiteral("Ostrá hrana"))
{
    Riziko r = data::uplne();
    r[NebezpeciZdroj] = zdroj;
    const std::vector<Ukol> vse = {{QStringLiteral("A"), QStringLiteral("01.07.2025"), QStringLiteral("Novák")},
                                   {QStringLiteral("B"), QStringLiteral("02.07.2025"), QStringLiteral("Dvořák")},
                                   {QStringLiteral("C"), QStringLiteral("03.07.2025"), QStringLiteral("Svoboda")}};
    r.ukoly.assign(vse.begin(), vse.begin() + pocet);
    return data::ulozNove(db, r);
}

Mrizka* mrizka(frmRiziko* o)
{
    return c<Mrizka>(o, "grdUkoly");
}

// The grid's rows as "task|deadline|person".
QStringList radky(frmRiziko* o)
{
    QStringList v;
    const ModelMrizky* m = mrizka(o)->model();
    for (int r = 1; r <= m->pocetRadku(); ++r)
        v << m->text(r, 1) + QLatin1Char('|') + m->text(r, 2) + QLatin1Char('|') + m->text(r, 3);
    return v;
}

// The captions of the grid's data columns.
QStringList titulky(frmRiziko* o)
{
    QStringList v;
    const ModelMrizky* m = mrizka(o)->model();
    for (int s = 1; s < m->columnCount(); ++s)
        v << m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    return v;
}

const QStringList TITULKY_OKNA{"Dílčí úkol", "Termín", "Zodpovídá"};
// Those the sub-task dialog writes when it adds a row.
const QStringList TITULKY_PO_PRIDANI{"Úkol", "Termín", "Zodpovídá"};

int zvyrazneny(frmRiziko* o)
{
    return mrizka(o)->model()->zvyraznenyRadek();
}

void klikRadek(frmRiziko* o, int radek, Qt::MouseButton tlacitko = Qt::LeftButton)
{
    mys::klikRadek(mrizka(o), radek, 1, tlacitko);
}

// A right click on the highlighted row (or below the header of an empty grid) choosing
// `polozka` in the popup; the dialog it opened, if any.
frmDilciUkol* popup(Prostredi& t, frmRiziko* o, const char* polozka)
{
    t.p.popupVolby.push_back(QString::fromLatin1(polozka));
    Mrizka* g = mrizka(o);
    const int r = zvyrazneny(o);
    const QPoint kde = r ? g->visualRect(g->model()->index(r - 1, 1)).center() : QPoint(5, 5);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, kde);
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, kde);
    return okna::instance<frmDilciUkol>(QStringLiteral("frmDilciUkol"));
}

// The same from a right click on the header row, which moves no row.
frmDilciUkol* popupZHlavicky(Prostredi& t, frmRiziko* o, const char* polozka)
{
    t.p.popupVolby.push_back(QString::fromLatin1(polozka));
    QHeaderView* h = mrizka(o)->horizontalHeader();
    const QPoint kde(h->sectionViewportPosition(1) + 5, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::RightButton, {}, kde);
    QTest::mouseRelease(h->viewport(), Qt::RightButton, {}, kde);
    return okna::instance<frmDilciUkol>(QStringLiteral("frmDilciUkol"));
}

void vypln(frmDilciUkol* d, const QString& ukol, const QString& termin, const QString& zodpovida)
{
    c<ViceradkovePole>(d, "txtUkol")->setText(ukol);
    c<DatovePole>(d, "medDilciTermin")->nastavDatum(termin);
    c<QLineEdit>(d, "txtZodpovida")->setText(zodpovida);
}

void uloz(frmDilciUkol* d)
{
    c<QPushButton>(d, "cmdUlozit")->click();
    smaz();
}

QStringList ulozeneUkoly(kdb::Database& db, qint64 id)
{
    QStringList v;
    kdb::Statement q =
        db.prepare(QStringLiteral("SELECT ukol, termin, zodpovida FROM dilci_ukoly WHERE id_riziko = ? ORDER BY rowid"));
    q.bindAll(id);
    while (q.next())
        v << q.text(0) + QLatin1Char('|') + q.text(1) + QLatin1Char('|') + q.text(2);
    return v;
}

} // namespace

void TestUkolyOkno::cleanup()
{
    frmRiziko::nastavZdrojId({});
}

void TestUkolyOkno::zvyrazneniPrezijeOkno()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = rizikoSUkoly(t.db());
    frmRiziko* o = otevri("upravit", id);
    QCOMPARE(radky(o), QStringList({"A|01.07.2025|Novák", "B|02.07.2025|Dvořák", "C|03.07.2025|Svoboda"}));
    QCOMPARE(zvyrazneny(o), 1); // nothing pressed since the start
    QVERIFY(stavRizika().VybranyUkol.isEmpty());

    klikRadek(o, 2);
    QCOMPARE(zvyrazneny(o), 2);
    QCOMPARE(stavRizika().VybranyUkol, QStringLiteral("B02.07.2025Dvořák"));

    // A press on the header neither sorts nor highlights.
    QHeaderView* h = mrizka(o)->horizontalHeader();
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(zvyrazneny(o), 2);
    QCOMPARE(radky(o).first(), QStringLiteral("A|01.07.2025|Novák"));

    // The key outlives the window: opened again, the same row is highlighted.
    c<QPushButton>(o, "cmdStorno")->click();
    smaz();
    o = otevri("upravit", id);
    QCOMPARE(zvyrazneny(o), 2);
    c<QPushButton>(o, "cmdStorno")->click();
    smaz();

    // Another risk without a row of that key highlights its last row.
    const qint64 jine = rizikoSUkoly(t.db(), 2, QStringLiteral("Jiná hrana"));
    o = otevri("zobrazit", jine);
    QCOMPARE(zvyrazneny(o), 2);
    QVERIFY(!mrizka(o)->isEnabled()); // read-only: no highlight or popup by mouse
}

// A sub-task whose texts end in a blank is found again by its key after the risk was
// saved and opened again, as any other row is.
void TestUkolyOkno::zvyrazneniSMezerou()
{
    Prostredi t;
    data::katalogy(t.db());
    Riziko r = data::uplne();
    r.ukoly = {{QStringLiteral("A"), QStringLiteral("01.07.2025"), QStringLiteral("Novák")},
               {QStringLiteral("B "), QStringLiteral("02.07.2025"), QStringLiteral("Dvořák ")},
               {QStringLiteral("C"), QStringLiteral("03.07.2025"), QStringLiteral("Svoboda")}};
    const qint64 id = data::ulozNove(t.db(), r);
    frmRiziko* o = otevri("upravit", id);
    klikRadek(o, 2);
    QCOMPARE(stavRizika().VybranyUkol, QStringLiteral("B 02.07.2025Dvořák "));
    c<ViceradkovePole>(o, "txtPoznamky")->setText(QStringLiteral("jiná poznámka"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(ulozeneUkoly(t.db(), id).at(1), QStringLiteral("B |2025-07-02|Dvořák "));

    o = otevri("upravit", id);
    QCOMPARE(radky(o).at(1), QStringLiteral("B |02.07.2025|Dvořák "));
    QCOMPARE(zvyrazneny(o), 2);
}

// The arrow keys move the current row and its highlight together, and the sub-task
// commands act on the row the keys reached.
void TestUkolyOkno::klavesyPosunouZvyrazneni()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db()));
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZUkoly);
    Mrizka* g = mrizka(o);
    g->setFocus();
    QCOMPARE(zvyrazneny(o), 1);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->radek(), 3);
    QCOMPARE(zvyrazneny(o), 3);
    QCOMPARE(stavRizika().VybranyUkol, QStringLiteral("C03.07.2025Svoboda"));
    QTest::keyClick(g, Qt::Key_Down); // past the last row nothing moves
    QCOMPARE(zvyrazneny(o), 3);
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->radek(), 2);
    QCOMPARE(zvyrazneny(o), 2);

    frmDilciUkol* d = popupZHlavicky(t, o, "mnuUkolyGrdUpravit");
    QVERIFY(d);
    QCOMPARE(c<ViceradkovePole>(d, "txtUkol")->text(), QStringLiteral("B"));
    vypln(d, QStringLiteral("B2"), QStringLiteral("12.07.2025"), QStringLiteral("Dvořák"));
    uloz(d);
    QCOMPARE(radky(o), QStringList({"A|01.07.2025|Novák", "B2|12.07.2025|Dvořák", "C|03.07.2025|Svoboda"}));
    QCOMPARE(zvyrazneny(o), 3); // the edited row's key is gone: the last row

    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->radek(), 1);
    QCOMPARE(zvyrazneny(o), 1);
    d = popupZHlavicky(t, o, "mnuUkolyGrdVymazat");
    QVERIFY(d);
    QCOMPARE(stavRizika().RadekUkol, 1);
    QCOMPARE(c<ViceradkovePole>(d, "txtUkol")->text(), QStringLiteral("A"));
    uloz(d);
    QCOMPARE(radky(o), QStringList({"B2|12.07.2025|Dvořák", "C|03.07.2025|Svoboda"}));
    QCOMPARE(zvyrazneny(o), 1);
    QCOMPARE(t.p.texty(), QStringList());
}

void TestUkolyOkno::popupPrazdneMrizky()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = rizikoSUkoly(t.db(), 0);
    frmRiziko* o = otevri("upravit", id);
    QVERIFY(radky(o).isEmpty());
    QCOMPARE(zvyrazneny(o), 0);
    klikRadek(o, 1); // below the header: nothing to highlight
    QCOMPARE(zvyrazneny(o), 0);
    QVERIFY(stavRizika().VybranyUkol.isEmpty());

    QVERIFY(!popup(t, o, ""));
    QCOMPARE(t.p.popupPovolene.last(), QStringList({"mnuUkolyGrdNovy"}));
    // The items are enabled again once the menu has closed.
    for (const char* jmeno : {"mnuUkolyGrdUpravit", "mnuUkolyGrdVymazat", "mnuUkolyGrdZobrazit"})
        QVERIFY2(popupy::menu(QStringLiteral("mnuUkolyGrd"))->findChild<QAction*>(QString::fromLatin1(jmeno))->isEnabled(),
                 jmeno);

    // "Nový" on a grid of the header alone adds row 1, and the task column's caption
    // becomes the dialog's.
    QCOMPARE(titulky(o), TITULKY_OKNA);
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdNovy");
    QVERIFY(d);
    vypln(d, QStringLiteral("Nový"), QStringLiteral("05.08.2025"), QStringLiteral("Král"));
    uloz(d);
    QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
    QCOMPARE(radky(o), QStringList({"Nový|05.08.2025|Král"}));
    QCOMPARE(zvyrazneny(o), 1);
    QCOMPARE(titulky(o), TITULKY_PO_PRIDANI);

    // Until the window is opened again.
    c<QPushButton>(o, "cmdStorno")->click();
    smaz();
    o = otevri("upravit", id);
    QCOMPARE(titulky(o), TITULKY_OKNA);
}

void TestUkolyOkno::rezimyDialogu_data()
{
    QTest::addColumn<QString>("polozka");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("tlacitko"); // "" hidden
    QTest::addColumn<bool>("zamceno");
    QTest::addColumn<QString>("ukol");     // what the fields show
    QTest::newRow("novy") << "mnuUkolyGrdNovy" << "Dílčí úkol (Nový záznam)" << "Uložit" << false << "";
    QTest::newRow("upravit") << "mnuUkolyGrdUpravit" << "Dílčí úkol (Upravit záznam)" << "Uložit" << false << "B";
    QTest::newRow("vymazat") << "mnuUkolyGrdVymazat" << "Dílčí úkol (Vymazat záznam)" << "Vymazat" << true << "B";
    QTest::newRow("zobrazit") << "mnuUkolyGrdZobrazit" << "Dílčí úkol (Zobrazit záznam)" << "" << true << "B";
}

void TestUkolyOkno::rezimyDialogu()
{
    QFETCH(QString, polozka);
    QFETCH(QString, titulek);
    QFETCH(QString, tlacitko);
    QFETCH(bool, zamceno);
    QFETCH(QString, ukol);
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db()));
    klikRadek(o, 2);
    frmDilciUkol* d = popup(t, o, qPrintable(polozka));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), titulek);
    auto* ulozit = c<QPushButton>(d, "cmdUlozit");
    QCOMPARE(ulozit->isVisibleTo(d), !tlacitko.isEmpty());
    if (!tlacitko.isEmpty())
        QCOMPARE(ulozit->text(), tlacitko);
    QCOMPARE(c<ViceradkovePole>(d, "txtUkol")->text(), ukol);
    QCOMPARE(c<DatovePole>(d, "medDilciTermin")->datum(),
             ukol.isEmpty() ? QStringLiteral("__.__.____") : QStringLiteral("02.07.2025"));
    QCOMPARE(c<QLineEdit>(d, "txtZodpovida")->text(), ukol.isEmpty() ? QString() : QStringLiteral("Dvořák"));
    QCOMPARE(c<ViceradkovePole>(d, "txtUkol")->isReadOnly(), zamceno);
    QCOMPARE(c<QLineEdit>(d, "txtZodpovida")->isReadOnly(), zamceno);
    QCOMPARE(c(d, "medDilciTermin")->isEnabled(), !zamceno);
    QCOMPARE(c(d, "cmdDilciKalendar")->isEnabled(), !zamceno);

    // "Storno" writes nothing.
    c<QPushButton>(d, "cmdStorno")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
    QCOMPARE(radky(o).size(), 3);
}

void TestUkolyOkno::kontrolyDialogu_data()
{
    QTest::addColumn<QString>("ukol");
    QTest::addColumn<QString>("termin");
    QTest::addColumn<QString>("zodpovida");
    QTest::addColumn<QString>("zprava"); // "" accepted
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("fokus");
    QTest::newRow("blank task") << "   " << "" << "" << "Nutno zadat úkol" << "Úkol" << "txtUkol";
    QTest::newRow("blank person") << "D" << "" << "  " << "Nutno zadat pole Zodpovídá" << "Zodpovídá" << "txtZodpovida";
    QTest::newRow("no date") << "D" << "" << "Král" << "Nutno zadat Termín" << "Termín" << "medDilciTermin";
    QTest::newRow("zero date is no date") << "D" << "00.00.0000" << "Král" << "Nutno zadat Termín" << "Termín"
                                          << "medDilciTermin";
    QTest::newRow("part of a date") << "D" << "12" << "Král" << "Zadejte datum ve tvaru DD.MM.RRRR !" << "Datum"
                                    << "medDilciTermin";
    QTest::newRow("impossible date") << "D" << "31.02.2025" << "Král" << "Zadejte datum ve tvaru DD.MM.RRRR !"
                                     << "Datum" << "medDilciTermin";
    QTest::newRow("duplicate but blanks") << " A " << "01.07.2025" << "Novák  " << "Duplicitní dílčí úkol"
                                          << "Duplicita" << "";
    QTest::newRow("other case") << "a" << "01.07.2025" << "Novák" << "" << "" << "";
    QTest::newRow("blanks kept") << " D " << "1.7.2025" << "Král " << "" << "" << "";
}

void TestUkolyOkno::kontrolyDialogu()
{
    QFETCH(QString, ukol);
    QFETCH(QString, termin);
    QFETCH(QString, zodpovida);
    QFETCH(QString, zprava);
    QFETCH(QString, titulek);
    QFETCH(QString, fokus);
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db()));
    const QStringList predtim = radky(o);
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdNovy");
    vypln(d, ukol, QString(), zodpovida);
    c<DatovePole>(d, "medDilciTermin")->setText(termin); // as typed, not completed
    uloz(d);
    if (zprava.isEmpty()) {
        QCOMPARE(t.p.texty(), QStringList());
        QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
        // Appended as typed; a short date is written out in full.
        const QString datum = termin == QLatin1String("1.7.2025") ? QStringLiteral("01.07.2025") : termin;
        QCOMPARE(radky(o), predtim + QStringList{ukol + QLatin1Char('|') + datum + QLatin1Char('|') + zodpovida});
        QCOMPARE(titulky(o), TITULKY_PO_PRIDANI);
        return;
    }
    QCOMPARE(titulky(o), TITULKY_OKNA); // a refused row is no addition
    QCOMPARE(t.p.texty(), QStringList{zprava});
    QCOMPARE(t.p.zpravy.last().titulek, titulek);
    QCOMPARE(okna::instance<frmDilciUkol>(QStringLiteral("frmDilciUkol")), d);
    QCOMPARE(radky(o), predtim);
    QCOMPARE(o->UpraveneUkoly().size(), size_t(3));
    if (!fokus.isEmpty())
        QCOMPARE(d->focusWidget(), c(d, qPrintable(fokus)));
}

// Tab and Shift+Tab move on from the task's multi-line box, and put no tab into it.
void TestUkolyOkno::tabOpoustiUkol()
{
    Prostredi t;
    data::katalogy(t.db());
    t.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.mdi, TRPELIVOST_MS));
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db()));
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdNovy");
    QVERIFY(d);
    auto* ukol = c<ViceradkovePole>(d, "txtUkol");
    ukol->setFocus();
    QVERIFY(ukol->hasFocus());
    QTest::keyClicks(ukol, QStringLiteral("ab"));
    QTest::keyClick(ukol, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c(d, "medDilciTermin"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(ukol->hasFocus());
    QTest::keyClick(ukol, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!ukol->hasFocus());
    QCOMPARE(ukol->text(), QStringLiteral("ab"));
}

// The task takes the 250 characters of its column; the person responsible 30.
void TestUkolyOkno::delkyDialogu()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db()));
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdNovy");
    QVERIFY(d);
    const QString dlouhy(300, QLatin1Char('x'));
    vypln(d, dlouhy, QStringLiteral("05.08.2025"), dlouhy);
    QCOMPARE(c<ViceradkovePole>(d, "txtUkol")->text().size(), 250);
    QCOMPARE(c<QLineEdit>(d, "txtZodpovida")->text().size(), 30);
}

void TestUkolyOkno::vymazaniVybereRadekNad_data()
{
    QTest::addColumn<int>("pocet");
    QTest::addColumn<int>("radek");
    QTest::addColumn<QStringList>("zbyva");
    QTest::addColumn<int>("zvyrazneny");
    QTest::newRow("first") << 3 << 1 << QStringList{"B", "C"} << 1;
    QTest::newRow("middle") << 3 << 2 << QStringList{"A", "C"} << 1;
    QTest::newRow("last") << 3 << 3 << QStringList{"A", "B"} << 2;
    QTest::newRow("only one") << 1 << 1 << QStringList{} << 0;
}

void TestUkolyOkno::vymazaniVybereRadekNad()
{
    QFETCH(int, pocet);
    QFETCH(int, radek);
    QFETCH(QStringList, zbyva);
    QFETCH(int, zvyrazneny);
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db(), pocet));
    klikRadek(o, radek);
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdVymazat");
    QCOMPARE(stavRizika().RadekUkol, radek);
    uloz(d);
    QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
    QStringList ukoly;
    for (const QString& r : radky(o))
        ukoly << r.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(ukoly, zbyva);
    QCOMPARE(::zvyrazneny(o), zvyrazneny);
    QCOMPARE(stavRizika().RadekUkol, 0);
}

void TestUkolyOkno::dialogZustavaUSvehoRadku()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db()));
    klikRadek(o, 1);
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdUpravit");
    // The user highlights another row while the dialog is open.
    klikRadek(o, 3);
    QCOMPARE(zvyrazneny(o), 3);
    vypln(d, QStringLiteral("A2"), QStringLiteral("11.07.2025"), QStringLiteral("Novák"));
    uloz(d);
    QCOMPARE(radky(o), QStringList({"A2|11.07.2025|Novák", "B|02.07.2025|Dvořák", "C|03.07.2025|Svoboda"}));
    QCOMPARE(zvyrazneny(o), 3); // the key of the row highlighted last

    // Changing a row into the exact values of another one is refused.
    d = popup(t, o, "mnuUkolyGrdUpravit");
    vypln(d, QStringLiteral("B"), QStringLiteral("02.07.2025"), QStringLiteral("Dvořák"));
    uloz(d);
    QCOMPARE(t.p.texty(), QStringList{"Duplicitní dílčí úkol"});
    t.p.vymaz();
    // An edit that changes nothing writes nothing and leaves the dialog open.
    vypln(d, QStringLiteral("C "), QStringLiteral("03.07.2025"), QStringLiteral("Svoboda"));
    uloz(d);
    QCOMPARE(okna::instance<frmDilciUkol>(QStringLiteral("frmDilciUkol")), d);
    c<QPushButton>(d, "cmdStorno")->click();
    smaz();

    // A deletion opened on row 2 deletes row 2, wherever the highlight has gone since.
    klikRadek(o, 2);
    d = popup(t, o, "mnuUkolyGrdVymazat");
    klikRadek(o, 1);
    uloz(d);
    QCOMPARE(radky(o), QStringList({"A2|11.07.2025|Novák", "C|03.07.2025|Svoboda"}));
    // Edits and deletions add nothing: the captions stay the window's.
    QCOMPARE(titulky(o), TITULKY_OKNA);
}

void TestUkolyOkno::dialogSeZavreSRizikem()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("upravit", rizikoSUkoly(t.db()));
    QVERIFY(popup(t, o, "mnuUkolyGrdUpravit"));
    c<QPushButton>(o, "cmdStorno")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    smaz(); // the dialog closed as the risk window went
    QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
}

void TestUkolyOkno::ulozeniZapiseUkolyJakVMrizce()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = rizikoSUkoly(t.db());
    frmRiziko* o = otevri("upravit", id);
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdNovy");
    vypln(d, QStringLiteral("D"), QStringLiteral("04.07.2025"), QStringLiteral("Král"));
    uloz(d);
    klikRadek(o, 1);
    d = popup(t, o, "mnuUkolyGrdUpravit");
    vypln(d, QStringLiteral("A*"), QStringLiteral("01.07.2025"), QStringLiteral("Novák"));
    uloz(d);
    klikRadek(o, 2);
    uloz(popup(t, o, "mnuUkolyGrdVymazat"));
    const QStringList ukazano = radky(o);
    QCOMPARE(ukazano, QStringList({"A*|01.07.2025|Novák", "C|03.07.2025|Svoboda", "D|04.07.2025|Král"}));
    // Nothing reaches the database before the risk is saved.
    QCOMPARE(ulozeneUkoly(t.db(), id).size(), 3);
    QCOMPARE(ulozeneUkoly(t.db(), id).at(1), QStringLiteral("B|2025-07-02|Dvořák"));

    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(ulozeneUkoly(t.db(), id),
             QStringList({"A*|2025-07-01|Novák", "C|2025-07-03|Svoboda", "D|2025-07-04|Král"}));
}

// Rows stored without a cell survive a save that changes something else; the grid shows
// the sub-tasks among them, and one the user deletes there is gone after the save.
void TestUkolyOkno::neuplneRadkyOknem()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::neuplneRadky(db);
    const QString pred = data::radky(db, id);
    QCOMPARE(pred, QStringLiteral("Brýle:<null>;Rukavice:a / Zakrýt hranu|2025-07-01|Novák;"
                                  "Školení|2025-07-02|<null>;<null>|2025-07-03|Svoboda"));

    frmRiziko* o = otevri("upravit", id);
    QCOMPARE(radky(o), QStringList({"Zakrýt hranu|01.07.2025|Novák", "Školení|02.07.2025|", "|03.07.2025|Svoboda"}));
    // Equipment without its mark is neither provided nor missing.
    QCOMPARE(oknorizika::polozkySeznamu(o, "lstPoskytnuteOOPP"), QStringList{"Rukavice"});
    QCOMPARE(oknorizika::polozkySeznamu(o, "lstChybejiciOOPP"), QStringList());
    auto* poznamky = c<ViceradkovePole>(o, "txtPoznamky");
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZPoznamky);
    poznamky->setFocus();
    QTest::keyClicks(poznamky, QStringLiteral("nova"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(db.scalarText(QStringLiteral("SELECT poznamky FROM kalvem WHERE id_riziko = ?"), id),
             std::optional<QString>(QStringLiteral("nova")));
    QCOMPARE(data::radky(db, id), pred);

    // The user deletes the sub-task without a task; the one without a person stays.
    o = otevri("upravit", id);
    klikRadek(o, 3);
    uloz(popup(t, o, "mnuUkolyGrdVymazat"));
    QCOMPARE(radky(o), QStringList({"Zakrýt hranu|01.07.2025|Novák", "Školení|02.07.2025|"}));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(data::radky(db, id), QStringLiteral("Brýle:<null>;Rukavice:a / Zakrýt hranu|2025-07-01|Novák;"
                                                 "Školení|2025-07-02|<null>"));
}

void TestUkolyOkno::pozadavekNabidneMenuKalvem()
{
    Prostredi t;
    data::katalogy(t.db());
    // The main window's "Kalvem" menu, as the frame builds it.
    auto* kalvem = new QMenu(&t.mdi);
    kalvem->setObjectName(QStringLiteral("mnuRizi"));
    for (const char* jmeno : {"mnuRiziPreh", "mnuRiziDilc", "mnuRiziKone"})
        kalvem->addAction(QString::fromLatin1(jmeno))->setObjectName(QString::fromLatin1(jmeno));
    // Also in a read-only window, whose requirement controls are locked.
    frmRiziko* o = otevri("zobrazit", rizikoSUkoly(t.db()));
    QWidget* text = c<ViceradkovePole>(o, "txtPozadavek")->viewport();
    t.p.popupVolby.push_back(QString());
    QTest::mousePress(text, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(text, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(t.p.popupPovolene.size(), 1);
    QCOMPARE(t.p.popupPovolene.last(), QStringList({"mnuRiziPreh", "mnuRiziDilc", "mnuRiziKone"}));
    // Another button shows nothing.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(t.p.popupPovolene.size(), 1);
}

// Dates of years before 1000, as a file from elsewhere may hold them: the risk window and the
// sub-task dialog show them, let the user pass through their boxes, and a save that changes
// a note and a sub-task's person writes every one of them back as it was stored.
void TestUkolyOkno::rokPredTisicemOknem()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = rizikoSUkoly(db, 2);
    data::ulozDatum(db, id, QStringLiteral("program_termin"), QStringLiteral("0100-05-01"));
    data::ulozDatum(db, id, QStringLiteral("opatreni_termin"), QStringLiteral("0001-05-01"));
    db.execute(QStringLiteral("UPDATE dilci_ukoly SET termin = '0100-05-01' WHERE ukol = 'A'"));
    db.execute(QStringLiteral("UPDATE dilci_ukoly SET termin = '0001-05-01' WHERE ukol = 'B'"));

    frmRiziko* o = otevri("upravit", id);
    auto* program = c<DatovePole>(o, "medProgramTermin");
    auto* opatreni = c<DatovePole>(o, "medNapravnaOpatreniTermin");
    QCOMPARE(program->datum(), QStringLiteral("01.05.0100"));
    QCOMPARE(opatreni->datum(), QStringLiteral("01.05.0001"));
    QCOMPARE(radky(o), QStringList({"A|01.05.0100|Novák", "B|01.05.0001|Dvořák"}));
    // Through each box and out of it, as Tab takes the user: no message, nothing rewritten.
    const std::pair<int, DatovePole*> boxy[] = {{oknorizika::ZProgram, program}, {oknorizika::ZNapravna, opatreni}};
    for (const auto& [zalozka, box] : boxy) {
        c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(zalozka);
        box->setFocus(Qt::TabFocusReason);
        CEKEJ_VERIFY(box->hasFocus(), trpelivost::klid());
        QWidget* dalsi = box->nextInFocusChain();
        dalsi->setFocus(Qt::TabFocusReason);
        CEKEJ_VERIFY(!box->hasFocus(), trpelivost::klid());
    }
    QCOMPARE(t.p.texty(), QStringList());
    QCOMPARE(program->datum(), QStringLiteral("01.05.0100"));

    // The sub-task dialog: through its date box, a new person, "Uložit".
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZUkoly);
    klikRadek(o, 1);
    frmDilciUkol* d = popup(t, o, "mnuUkolyGrdUpravit");
    QVERIFY(d);
    auto* termin = c<DatovePole>(d, "medDilciTermin");
    QCOMPARE(termin->datum(), QStringLiteral("01.05.0100"));
    termin->setFocus(Qt::TabFocusReason);
    CEKEJ_VERIFY(termin->hasFocus(), trpelivost::klid());
    c<QLineEdit>(d, "txtZodpovida")->setFocus(Qt::TabFocusReason);
    CEKEJ_VERIFY(!termin->hasFocus(), trpelivost::klid());
    QCOMPARE(t.p.texty(), QStringList());
    c<QLineEdit>(d, "txtZodpovida")->setText(QStringLiteral("Svoboda"));
    uloz(d);
    QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
    QCOMPARE(radky(o), QStringList({"A|01.05.0100|Svoboda", "B|01.05.0001|Dvořák"}));

    c<ViceradkovePole>(o, "txtPoznamky")->setText(QStringLiteral("jiná změna"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QCOMPARE(t.p.texty(), QStringList());
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(db.scalarText(QStringLiteral("SELECT poznamky FROM kalvem WHERE id_riziko = ?"), id),
             std::optional<QString>(QStringLiteral("jiná změna")));
    QCOMPARE(data::ulozeno(db, id, QStringLiteral("program_termin")), QStringLiteral("0100-05-01"));
    QCOMPARE(data::ulozeno(db, id, QStringLiteral("opatreni_termin")), QStringLiteral("0001-05-01"));
    QCOMPARE(ulozeneUkoly(db, id), QStringList({"A|0100-05-01|Svoboda", "B|0001-05-01|Dvořák"}));

    // A year before 1000 typed by the user is refused when the box is left.
    o = otevri("upravit", id);
    program = c<DatovePole>(o, "medProgramTermin");
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZProgram);
    program->setFocus(Qt::TabFocusReason);
    CEKEJ_VERIFY(program->hasFocus(), trpelivost::klid());
    program->selectAll();
    QTest::keyClicks(program, QStringLiteral("01050200"));
    program->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    QCOMPARE(t.p.texty(), QStringList{"Zadejte datum ve tvaru DD.MM.RRRR !"});
    CEKEJ_VERIFY(program->hasFocus(), trpelivost::klid());
    t.p.vymaz();
    // Typed back to the stored date, the box is as loaded again.
    program->selectAll();
    QTest::keyClicks(program, QStringLiteral("01050100"));
    program->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    CEKEJ_VERIFY(!program->hasFocus(), trpelivost::klid());
    QCOMPARE(t.p.texty(), QStringList());
    c<QPushButton>(o, "cmdStorno")->click();
    smaz();
}
