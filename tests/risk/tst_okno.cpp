#include "tst_okno.h"

#include "data.h"
#include "oknorizika.h"

#include "support/klavesnice.h"
#include "support/posuvnik.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"
#include "support/zadanadata.h"

#include "core/nezdarzapisu.h"
#include "db/database.h"
#include "evaluation/stav.h"
#include "register/stav.h"
#include "risk/stav.h"
#include "risk/ui/frmriziko.h"
#include "risk/vybava.h"
#include "ui/datum.h"
#include "ui/kalendar.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/twipy.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace riziko;

namespace {

using oknorizika::c;
using oknorizika::otevri;
using oknorizika::polozkySeznamu;
using oknorizika::smaz;

QString text(QWidget* okno, const char* jmeno)
{
    if (auto* e = okno->findChild<QLineEdit*>(QString::fromLatin1(jmeno)); e && !qobject_cast<QComboBox*>(e->parent()))
        return e->displayText();
    if (auto* v = okno->findChild<ViceradkovePole*>(QString::fromLatin1(jmeno)))
        return v->text();
    return c<QComboBox>(okno, jmeno)->currentText();
}

void vyber(QWidget* okno, const char* jmeno, const QString& polozka)
{
    auto* cmb = c<QComboBox>(okno, jmeno);
    const int i = cmb->findText(polozka);
    QVERIFY2(i >= 0, qPrintable(polozka));
    cmb->setCurrentIndex(i);
    emit cmb->activated(i);
}

QString sloupec(kdb::Database& db, const char* s, qint64 id)
{
    return db.scalarText(QStringLiteral("SELECT %1 FROM kalvem WHERE id_riziko = ?").arg(QString::fromLatin1(s)), id)
        .value_or(QStringLiteral("<null>"));
}

// The header cells of a grid as its model gives them, one "caption|font|background|text
// colour|alignment" each: a colour by its name ("-" for the view's own), "vlevo" for left and
// centred vertically.
QStringList hlavicka(const QAbstractItemView* g)
{
    QStringList v;
    const QAbstractItemModel* m = g->model();
    for (int s = 0; s < m->columnCount(); ++s) {
        const auto role = [&](int r) { return m->headerData(s, Qt::Horizontal, r); };
        const auto barva = [&](int r) { return role(r).isValid() ? role(r).value<QBrush>().color().name() : "-"; };
        const auto zarovnani = Qt::Alignment(role(Qt::TextAlignmentRole).toInt());
        v << QStringList{role(Qt::DisplayRole).toString(),
                         role(Qt::FontRole).value<QFont>().bold() ? QStringLiteral("tučné") : QStringLiteral("obyčejné"),
                         barva(Qt::BackgroundRole), barva(Qt::ForegroundRole),
                         zarovnani == (Qt::AlignLeft | Qt::AlignVCenter) ? QStringLiteral("vlevo")
                                                                         : QString::number(int(zarovnani), 16)}
                 .join(QLatin1Char('|'));
    }
    return v;
}

// The colour the style paints in a header cell, beside its right edge, where a caption at
// the left does not reach.
QColor malbaHlavicky(QTableView* g, int sloupec)
{
    QHeaderView* h = g->horizontalHeader();
    const QImage obraz = h->grab().toImage();
    return obraz.pixelColor(h->sectionViewportPosition(sloupec) + h->sectionSize(sloupec) - 3, h->height() / 2);
}

bool skoroSeda(const QColor& b)
{
    const int seda = 0xC0;
    const int odchylka = 10; // the style may shade the cell a little
    return std::abs(b.red() - seda) <= odchylka && std::abs(b.green() - seda) <= odchylka
        && std::abs(b.blue() - seda) <= odchylka;
}

} // namespace

void TestOkno::cleanup()
{
    frmRiziko::nastavZdrojId({});
    Kalendar::zavri();
}

void TestOkno::rezimy_data()
{
    QTest::addColumn<QString>("rezim");
    QTest::addColumn<bool>("uzavrene");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("tlacitko"); // "" hidden
    QTest::addColumn<bool>("zamceno");
    QTest::newRow("novy") << "novy" << false << "Riziko (Nový záznam)" << "Uložit" << false;
    QTest::newRow("upravit") << "upravit" << false << "Riziko (Upravit záznam)" << "Uložit" << false;
    QTest::newRow("kopie") << "kopie" << false << "Riziko (Kopie záznamu)" << "Uložit" << false;
    QTest::newRow("vymazat") << "vymazat" << false << "Riziko (Vymazat záznam)" << "Vymazat" << true;
    QTest::newRow("zobrazit") << "zobrazit" << false << "Riziko (Zobrazit záznam)" << "" << true;
    QTest::newRow("upravit closed") << "upravit" << true << "Riziko (Upravit záznam)" << "" << true;
    QTest::newRow("vymazat closed") << "vymazat" << true << "Riziko (Vymazat záznam)" << "" << true;
    QTest::newRow("kopie closed") << "kopie" << true << "Riziko (Kopie záznamu)" << "" << true;
}

void TestOkno::rezimy()
{
    QFETCH(QString, rezim);
    QFETCH(bool, uzavrene);
    QFETCH(QString, titulek);
    QFETCH(QString, tlacitko);
    QFETCH(bool, zamceno);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    if (uzavrene)
        t.db().execute(QStringLiteral("UPDATE kalvem SET program_splneno = '2025-02-01' WHERE id_riziko = ?"), id);
    frmRiziko* o = otevri(qPrintable(rezim), id);
    QVERIFY(o);
    QCOMPARE(o->windowTitle(), titulek);
    auto* ulozit = c<QPushButton>(o, "cmdUlozit");
    QCOMPARE(ulozit->isVisibleTo(o), !tlacitko.isEmpty());
    if (!tlacitko.isEmpty())
        QCOMPARE(ulozit->text(), tlacitko);
    QCOMPARE(c<QTabWidget>(o, "tbsRiziko")->currentIndex(), 0);
    QCOMPARE(c<ViceradkovePole>(o, "txtZdroj")->isReadOnly(), zamceno);
    QCOMPARE(c<QLineEdit>(o, "txtZdroje")->isReadOnly(), zamceno);
    QCOMPARE(c<VyberovePole>(o, "cmbZavaznost")->zamceno(), zamceno);
    for (const char* jmeno : {"cmbPracovnik", "cmdPracovnici", "medProgramTermin", "cmdProgramSplneno",
                              "medNapravnaOpatreniSplneno", "chkLegislativa", "grdUkoly", "cmdPridat", "cmdVypocitat"})
        QVERIFY2(c(o, jmeno)->isEnabled() == !zamceno, jmeno);
    QVERIFY(c(o, "cmdStorno")->isEnabled());
    QVERIFY(c(o, "tbsRiziko")->isEnabled());
    QCOMPARE(stavRizika().RezimRiziko, rezim == QLatin1String("kopie") ? QStringLiteral("upravit") : rezim);
    QCOMPARE(o->kopie(), rezim == QLatin1String("kopie"));
    if (rezim != QLatin1String("novy")) {
        QCOMPARE(text(o, "txtZdroj"), QStringLiteral("Ostrá hrana"));
        QCOMPARE(text(o, "cmbPracovnik"), QStringLiteral("Lisař"));
    } else {
        QCOMPARE(text(o, "medProgramSplneno"), QStringLiteral("__.__.____"));
        QCOMPARE(text(o, "txtSystem"), QString());
    }
}

void TestOkno::popupNemeniOtevreneOkno()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 a = data::ulozNove(t.db(), data::uplne());
    Riziko jine = data::uplne();
    jine[NebezpeciZdroj] = QStringLiteral("Jiné");
    const qint64 b = data::ulozNove(t.db(), jine);
    frmRiziko* o = otevri("upravit", a);
    // A popup command on another row while the window is open.
    QCOMPARE(otevri("vymazat", b), o);
    QCOMPARE(o->windowTitle(), QStringLiteral("Riziko (Upravit záznam)"));
    QCOMPARE(o->rezim(), Rezim::Upravit);
    QCOMPARE(o->idZaznamu(), a);
    c<ViceradkovePole>(o, "txtPoznamky")->setText(QStringLiteral("upraveno"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(sloupec(t.db(), "poznamky", a), QStringLiteral("upraveno"));
    QCOMPARE(sloupec(t.db(), "nebezpeci_zdroj", b), QStringLiteral("Jiné"));
    QCOMPARE(sloupec(t.db(), "poznamky", b), QString());
}

void TestOkno::nacteniSeznamuAVyberu()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    // A stored text the catalogue no longer holds.
    t.db().execute(QStringLiteral("UPDATE kalvem SET zavaznost_popis = 'Stará' WHERE id_riziko = ?"), id);
    frmRiziko* o = otevri("kopie", id);
    auto* zav = c<QComboBox>(o, "cmbZavaznost");
    QCOMPARE(zav->currentText(), QStringLiteral("Stará"));
    QCOMPARE(zav->count(), 1);
    QCOMPARE(zav->itemText(0), QStringLiteral("Vysoká"));
    QCOMPARE(c<QListWidget>(o, "lstPoskytnuteOOPP")->count(), 1);
    QCOMPARE(c<QListWidget>(o, "lstPoskytnuteOOPP")->item(0)->text(), QStringLiteral("Rukavice"));
    QCOMPARE(c<QListWidget>(o, "lstChybejiciOOPP")->item(0)->text(), QStringLiteral("Brýle"));
    // Selecting the page twice shows each item once.
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZPrijata);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZRiziko);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZPrijata);
    QCOMPARE(c<QListWidget>(o, "lstPoskytnuteOOPP")->count(), 1);
    ModelMrizky* ukoly = c<Mrizka>(o, "grdUkoly")->model();
    QCOMPARE(ukoly->pocetRadku(), 1);
    QCOMPARE(ukoly->text(1, 1), QStringLiteral("Zakrýt hranu"));
    QCOMPARE(ukoly->text(1, 2), QStringLiteral("01.07.2025"));
    QCOMPARE(text(o, "txtAlgoritmus"), QString()); // no formula loaded in this session
}

void TestOkno::psaniVyprazdniVolbu_data()
{
    QTest::addColumn<QString>("rezim");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("zalozka");
    QTest::addColumn<QString>("zustane"); // the text after the typing
    using namespace oknorizika;
    const struct {
        const char* box;
        int zalozka;
        const char* text;
    } boxy[] = {{"cmbPracovnik", ZRiziko, "Lisař"},          {"cmbNebezpeciKategorie", ZRiziko, "Mechanické"},
                {"cmbNebezpeciDruh", ZRiziko, "Pořezání"},   {"cmbPoskozeniCastTela", ZRiziko, "Ruka"},
                {"cmbZavaznost", ZHodnoceni, "Vysoká"},      {"cmbPravdepodobnost", ZHodnoceni, "Častá"},
                {"cmbFrekvence", ZHodnoceni, "Denně"}};
    for (const auto& b : boxy) {
        QTest::addRow("%s, upravit", b.box) << "upravit" << QString::fromLatin1(b.box) << b.zalozka << QString();
        // Locked, or disabled as the worker is.
        QTest::addRow("%s, zobrazit", b.box) << "zobrazit" << QString::fromLatin1(b.box) << b.zalozka
                                            << QString::fromUtf8(b.text);
    }
}

// A letter typed into any of the seven choice boxes empties it; a box that only shows the
// risk keeps its entry.
void TestOkno::psaniVyprazdniVolbu()
{
    QFETCH(QString, rezim);
    QFETCH(QString, box);
    QFETCH(int, zalozka);
    QFETCH(QString, zustane);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    frmRiziko* o = otevri(qPrintable(rezim), id);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(zalozka);
    auto* cmb = c<QComboBox>(o, qPrintable(box));
    QTest::keyClick(cmb, Qt::Key_X);
    QCOMPARE(cmb->currentText(), zustane);
}

// A frequency once picked can be taken back: the save stores none, and the value the
// formula gives without it (Z*F with no F is 0).
void TestOkno::vyprazdnenaFrekvenceOknem()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    db.execute(QStringLiteral("INSERT INTO frekvence (frekvence_popis, frekvence) VALUES (?, ?)"),
               QStringLiteral("Občas"), 10.0);
    Riziko r = data::uplne();
    r[FrekvencePopis] = QStringLiteral("Občas");
    const qint64 id = data::ulozNove(db, r);
    QCOMPARE(sloupec(db, "riziko", id), QStringLiteral("3"));
    frmRiziko* o = otevri("upravit", id);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZHodnoceni);
    auto* frekvence = c<QComboBox>(o, "cmbFrekvence");
    QCOMPARE(frekvence->currentText(), QStringLiteral("Občas"));
    frekvence->setFocus();
    QTest::keyClick(frekvence, Qt::Key_O);
    QCOMPARE(frekvence->currentText(), QString());
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(t.p.texty(), QStringList());
    QCOMPARE(sloupec(db, "frekvence_popis", id), QString()); // an empty text, as any empty box
    QCOMPARE(sloupec(db, "riziko", id), QStringLiteral("0"));
}

// An emptied category leaves the kind as it was and is refused by the save; an entry picked
// with the arrow keys offers its kinds again.
void TestOkno::vyprazdnenaKategorieOknem()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    frmRiziko* o = otevri("upravit", id);
    auto* kategorie = c<QComboBox>(o, "cmbNebezpeciKategorie");
    auto* druh = c<QComboBox>(o, "cmbNebezpeciDruh");
    kategorie->setFocus();
    QTest::keyClick(kategorie, Qt::Key_Backspace);
    QCOMPARE(kategorie->currentText(), QString());
    QCOMPARE(druh->currentText(), QStringLiteral("Pořezání"));
    c<QPushButton>(o, "cmdUlozit")->click();
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Pole Kategorie musí být zvoleno !")});
    QCOMPARE(sloupec(db, "nebezpeci_kategorie", id), QStringLiteral("Mechanické"));
    kategorie->setFocus();
    QTest::keyClick(kategorie, Qt::Key_Down);
    QCOMPARE(kategorie->currentText(), QStringLiteral("Mechanické"));
    QCOMPARE(druh->currentText(), QString()); // picked: the kinds are offered anew
    QCOMPARE(druh->count(), 1);
}

void TestOkno::odchodZKategorieNeniVyber_data()
{
    QTest::addColumn<QString>("rezim");
    QTest::addColumn<QString>("odchod");
    for (const char* rezim : {"upravit", "zobrazit", "vymazat"}) {
        for (const char* odchod : {"Tab", "Shift+Tab", "click elsewhere"})
            QTest::addRow("%s, %s", rezim, odchod) << QString::fromLatin1(rezim) << QString::fromLatin1(odchod);
    }
}

// Leaving the category of a stored risk is no pick: the kind stays, and the risk can still be
// saved.
void TestOkno::odchodZKategorieNeniVyber()
{
    QFETCH(QString, rezim);
    QFETCH(QString, odchod);
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    frmRiziko* o = otevri(qPrintable(rezim), id);
    auto* kategorie = c<QComboBox>(o, "cmbNebezpeciKategorie");
    auto* druh = c<QComboBox>(o, "cmbNebezpeciDruh");
    QCOMPARE(kategorie->currentText(), QStringLiteral("Mechanické"));
    // On a real display the box takes the focus only in the active window.
    o->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o->window(), TRPELIVOST_MS));
    kategorie->setFocus();
    CEKEJ_VERIFY(kategorie->hasFocus(), trpelivost::klid());
    if (odchod == QLatin1String("Tab"))
        QTest::keyClick(kategorie, Qt::Key_Tab);
    else if (odchod == QLatin1String("Shift+Tab"))
        QTest::keyClick(kategorie, Qt::Key_Backtab);
    else
        QTest::mouseClick(c<QWidget>(o, "txtZdroj"), Qt::LeftButton);
    CEKEJ_VERIFY(!kategorie->hasFocus(), trpelivost::klid());
    QCOMPARE(druh->currentText(), QStringLiteral("Pořezání"));
    if (rezim == QLatin1String("upravit")) {
        c<QPushButton>(o, "cmdUlozit")->click();
        smaz();
        QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
        QCOMPARE(t.p.texty(), QStringList());
        QCOMPARE(sloupec(db, "nebezpeci_druh", id), QStringLiteral("Pořezání"));
    }
}

void TestOkno::pracovniciPodlePracoviste()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("novy");
    auto* system = c<QLineEdit>(o, "txtSystem");
    auto* prac = c<QComboBox>(o, "cmbPracovnik");
    system->setText(QStringLiteral("Lis"));
    QCOMPARE(prac->count(), 1);
    vyber(o, "cmbPracovnik", QStringLiteral("Lisař"));
    QCOMPARE(prac->currentText(), QStringLiteral("Lisař"));
    system->setText(QStringLiteral("Dílna"));
    QCOMPARE(prac->count(), 0);
    QCOMPARE(prac->currentText(), QString());
    // A picked category offers its kinds and empties the kind.
    auto* druh = c<QComboBox>(o, "cmbNebezpeciDruh");
    druh->setEditText(QStringLiteral("zbytek"));
    vyber(o, "cmbNebezpeciKategorie", QStringLiteral("Mechanické"));
    QCOMPARE(druh->currentText(), QString());
    QCOMPARE(druh->count(), 1);
}

void TestOkno::kalendarPiseDoSvehoBoxu()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("novy");
    c<DatovePole>(o, "medProgramTermin")->nastavDatum(QStringLiteral("07.03.2005"));
    c<QPushButton>(o, "cmdProgramTermin")->click();
    Kalendar* k = Kalendar::instance();
    QVERIFY(k);
    QCOMPARE(k->kalendar()->selectedDate(), QDate(2005, 3, 7));
    QCOMPARE(Kalendar::cil(), QStringLiteral("programtermin"));
    k->vyber(QDate(2005, 3, 5));
    QCOMPARE(text(o, "medProgramTermin"), QStringLiteral("05.03.2005"));
    for (const char* jiny : {"medProgramSplneno", "medNapravnaOpatreniTermin", "medNapravnaOpatreniSplneno"})
        QCOMPARE(text(o, jiny), QStringLiteral("__.__.____"));
    c<QPushButton>(o, "cmdKalendarNapravnaOpatreniSplneno")->click();
    QCOMPARE(Kalendar::instance(), k);
    QCOMPARE(k->kalendar()->selectedDate(), QDate::currentDate());
    k->vyber(QDate(2006, 1, 2));
    QCOMPARE(text(o, "medNapravnaOpatreniSplneno"), QStringLiteral("02.01.2006"));
    QCOMPARE(text(o, "medProgramTermin"), QStringLiteral("05.03.2005"));
}

void TestOkno::novyOknem()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("novy");
    c<QLineEdit>(o, "txtSystem")->setText(QStringLiteral("Lis"));
    vyber(o, "cmbPracovnik", QStringLiteral("Lisař"));
    vyber(o, "cmbNebezpeciKategorie", QStringLiteral("Mechanické"));
    vyber(o, "cmbNebezpeciDruh", QStringLiteral("Pořezání"));
    c<ViceradkovePole>(o, "txtZdroj")->setText(QStringLiteral("Hrana's --"));
    vyber(o, "cmbPoskozeniCastTela", QStringLiteral("Ruka"));
    vyber(o, "cmbZavaznost", QStringLiteral("Vysoká"));
    vyber(o, "cmbPravdepodobnost", QStringLiteral("Častá"));
    vyber(o, "cmbFrekvence", QStringLiteral("Denně"));
    c<QCheckBox>(o, "chkLegislativa")->setChecked(true);
    c<DatovePole>(o, "medProgramTermin")->nastavDatum(QStringLiteral("01.02.2026"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(stavPrehledu().VybraneId, QStringLiteral("1"));
    QCOMPARE(sloupec(t.db(), "nebezpeci_zdroj", 1), QStringLiteral("Hrana's --"));
    QCOMPARE(sloupec(t.db(), "riziko", 1), QStringLiteral("6"));
    QCOMPARE(sloupec(t.db(), "legislativa", 1), QStringLiteral("a"));
    QCOMPARE(sloupec(t.db(), "program_termin", 1), QStringLiteral("2026-02-01"));
    QCOMPARE(sloupec(t.db(), "cesta", 1), QStringLiteral("Dílna/Lis"));
}

void TestOkno::nezdarNechaZadaniVOkne()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    frmRiziko* o = otevri("upravit", id);
    t.db().execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko = ?"), id); // another copy deletes it
    c<ViceradkovePole>(o, "txtPoznamky")->setText(QStringLiteral("moje poznámka"));
    c<QPushButton>(o, "cmdUlozit")->click();
    QCOMPARE(t.p.texty(), QStringList{textNezdaruZapisu(0)});
    QCOMPARE(t.p.zpravy[0].titulek, TITULEK_NEZDARU_ZAPISU);
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmRiziko")), o);
    QCOMPARE(text(o, "txtPoznamky"), QStringLiteral("moje poznámka"));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM oop_kalvem")), qint64(2));
}

// The refusal of a new risk once the ids are exhausted reaches the user; the window stays
// with what was entered.
void TestOkno::vycerpanaIdOknem()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO kalvem (id_riziko) VALUES (?)"), NEJVYSSI_ID), 1);
    frmRiziko* o = otevri("kopie", id);
    c<ViceradkovePole>(o, "txtPoskozeniCharakter")->setText(QStringLiteral("Jiná rána"));
    c<QPushButton>(o, "cmdUlozit")->click();
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Nové riziko nelze uložit, čísla rizik jsou vyčerpána. "
                                                     "Kontaktujte administrátora úlohy !")});
    QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Riziko"));
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmRiziko")), o);
    QCOMPARE(text(o, "txtPoskozeniCharakter"), QStringLiteral("Jiná rána"));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(2));
}

void TestOkno::povinnePoleUkazeStranku()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    t.db().execute(QStringLiteral("UPDATE kalvem SET pravdepodobnost_popis = NULL WHERE id_riziko = ?"), id);
    frmRiziko* o = otevri("upravit", id);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZPoznamky);
    c<QPushButton>(o, "cmdUlozit")->click();
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Pole Pravděpodobnost musí být zvoleno !")});
    QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Pravděpodobnost"));
    QCOMPARE(c<QTabWidget>(o, "tbsRiziko")->currentIndex(), int(oknorizika::ZHodnoceni));
    QVERIFY(okna::instance(QStringLiteral("frmRiziko")));
}

void TestOkno::prikazyNabidkyRegistru_data()
{
    QTest::addColumn<QString>("polozka");
    QTest::addColumn<QString>("titulek");
    QTest::newRow("Nový") << "mnuKalvemGrdNovy" << "Riziko (Nový záznam)";
    QTest::newRow("Upravit") << "mnuKalvemGrdUpravit" << "Riziko (Upravit záznam)";
    QTest::newRow("Vymazat") << "mnuKalvemGrdVymazat" << "Riziko (Vymazat záznam)";
    QTest::newRow("Zobrazit") << "mnuKalvemGrdZobrazit" << "Riziko (Zobrazit záznam)";
    QTest::newRow("Kopie") << "mnuKalvemGrdKopie" << "Riziko (Kopie záznamu)";
}

void TestOkno::prikazyNabidkyRegistru()
{
    QFETCH(QString, polozka);
    QFETCH(QString, titulek);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    frmRiziko::nastavZdrojId([id] { return QString::number(id); });
    QMenu* menu = popupy::menu(QStringLiteral("mnuKalvemGrd"));
    QVERIFY(menu);
    auto* akce = menu->findChild<QAction*>(polozka);
    QVERIFY(akce);
    QVERIFY(akce->isEnabled());
    akce->trigger();
    auto* o = okna::instance<frmRiziko>(QStringLiteral("frmRiziko"));
    QVERIFY(o);
    QCOMPARE(o->windowTitle(), titulek);
}

void TestOkno::odebranePravoNeulozi()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    frmRiziko* o = otevri("upravit", id);
    // The group loses every right while the window is open.
    t.db().execute(QStringLiteral("UPDATE skupiny SET prava = ?"), QString(48, QLatin1Char('0')));
    c<ViceradkovePole>(o, "txtPoznamky")->setText(QStringLiteral("bez práva"));
    c<QPushButton>(o, "cmdUlozit")->click();
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Nemáte právo k této operaci. Práva vaší skupiny byla změněna.")});
    QCOMPARE(sloupec(t.db(), "poznamky", id), QString());
    QVERIFY(okna::instance(QStringLiteral("frmRiziko")));
}

void TestOkno::vzorecAUrovne()
{
    Prostredi t;
    data::katalogy(t.db());
    t.db().execute(QStringLiteral("INSERT INTO urovne_kalvem VALUES ('Vysoké', 50)"));
    t.db().execute(QStringLiteral("INSERT INTO urovne_kalvem VALUES ('Nízké', 2.5)"));
    const qint64 otevrene = data::ulozNove(t.db(), data::uplne());
    Riziko r = data::uplne();
    r[NebezpeciZdroj] = QStringLiteral("Jiné");
    const qint64 uzavrene = data::ulozNove(t.db(), r);
    t.db().execute(QStringLiteral("UPDATE kalvem SET opatreni_splneno = '2025-01-01' WHERE id_riziko = ?"), uzavrene);
    t.db().execute(QStringLiteral("INSERT INTO kalvem_uzavrene VALUES (?, 'Z+P')"), uzavrene);
    stavHodnoceni().AktivniAlgoritmus = QStringLiteral("Z*P*F");

    frmRiziko* o = otevri("zobrazit", uzavrene);
    QCOMPARE(text(o, "txtAlgoritmus"), QStringLiteral("Z+P"));
    auto* urovne = c<QTableWidget>(o, "grdUrov");
    // A header row 300 twips high, every caption bold at the left, those of the level
    // columns on grey.
    const QString okno = QApplication::palette().color(QPalette::Text).name();
    QCOMPARE(hlavicka(urovne), (QStringList{"|tučné|-|-|vlevo", "Riziko od|tučné|#c0c0c0|" + okno + "|vlevo",
                                            "Úroveň kalvem|tučné|#c0c0c0|" + okno + "|vlevo"}));
    QCOMPARE(urovne->horizontalHeader()->height(), twipy::naPixely(300, urovne->logicalDpiY()));
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZHodnoceni);
    for (int s : {1, 2})
        QVERIFY2(skoroSeda(malbaHlavicky(urovne, s)), qPrintable(malbaHlavicky(urovne, s).name()));
    QCOMPARE(urovne->rowCount(), 2);
    QCOMPARE(urovne->item(0, 1)->text(), QStringLiteral("2,5"));
    QCOMPARE(urovne->item(0, 2)->text(), QStringLiteral("Nízké"));
    QCOMPARE(urovne->item(1, 1)->text(), QStringLiteral("50"));
    o->zavri();
    smaz();

    o = otevri("zobrazit", otevrene);
    QCOMPARE(text(o, "txtAlgoritmus"), QStringLiteral("Z*P*F"));
}

// "Vypočítat" shows a result past 15 whole digits in the exponent form, with no more than 15
// significant digits; "Uložit" stores the number shown.
void TestOkno::vypocetPresPatnactCifer()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    db.execute(QStringLiteral("UPDATE algoritmy SET algoritmus = 'Z*P*3999599920008000000'"));
    frmRiziko* o = otevri("upravit", id);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZHodnoceni);
    c<QPushButton>(o, "cmdVypocitat")->click();
    QCOMPARE(text(o, "txtRiziko"), QStringLiteral("2.999699940006E+19"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(t.p.texty(), QStringList());
    QCOMPARE(db.scalarText(QStringLiteral("SELECT riziko = ? FROM kalvem WHERE id_riziko = ?"),
                           double(float(2.999699940006e19)), id),
             std::optional<QString>(QStringLiteral("1")));
}

void TestOkno::zmizeleRiziko()
{
    Prostredi t;
    data::katalogy(t.db());
    // The register showed a risk that another copy of the program has deleted since.
    frmRiziko* o = otevri("upravit", 99);
    QVERIFY(o);
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Riziko nebylo nalezeno. Mohlo být mezitím vymazáno.")});
    QVERIFY(!c<QPushButton>(o, "cmdUlozit")->isVisibleTo(o));
    CEKEJ_VERIFY(!okna::instance(QStringLiteral("frmRiziko")), trpelivost::klid());
}

// The register shows an id that a file written elsewhere may hold (2.5, 1e19) as no 64-bit
// id: the window, which keeps one, says the risk is not found and opens no other risk, also
// not the one 2.5 would round to.
void TestOkno::idMimoRozsahuOkna()
{
    for (const char* idText : {"2,5", "1e+19"}) {
        Prostredi t;
        data::katalogy(t.db());
        t.db().exec(QStringLiteral("INSERT INTO kalvem (id_riziko, system) VALUES (2, 'A'), (3, 'B')"));
        stavRizika().RezimRiziko = QStringLiteral("upravit");
        frmRiziko::nastavZdrojId([idText] { return QString::fromLatin1(idText); });
        auto* o = dynamic_cast<frmRiziko*>(okna::zobraz(QStringLiteral("frmRiziko")));
        QVERIFY(o);
        QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Riziko nebylo nalezeno. Mohlo být mezitím vymazáno.")});
        QVERIFY(!c<QPushButton>(o, "cmdUlozit")->isVisibleTo(o));
        CEKEJ_VERIFY(!okna::instance(QStringLiteral("frmRiziko")), trpelivost::klid());
    }
}

namespace {

// Answers the next chooser by selecting `vybrat` and pressing `tlacitko`; records its offer.
void vybavaVyberem(Prostredi& t, QStringList* nabidka, const QStringList& vybrat, const char* tlacitko)
{
    t.p.dialogy.push_back([=](QDialog& d) {
        auto* l = d.findChild<QListWidget*>(QStringLiteral("lstOOPP"));
        for (int i = 0; i < l->count(); ++i) {
            *nabidka << l->item(i)->text();
            l->item(i)->setSelected(vybrat.contains(l->item(i)->text()));
        }
        d.findChild<QPushButton*>(QString::fromLatin1(tlacitko))->click();
        return d.result();
    });
}

} // namespace

void TestOkno::vybavaOknem()
{
    Prostredi t;
    data::katalogy(t.db());
    t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), QStringLiteral("Helma"));
    const qint64 id = data::ulozNove(t.db(), data::uplne()); // Rukavice provided, Brýle missing
    frmRiziko* o = otevri("upravit", id);
    auto* stranky = c<QTabWidget>(o, "tbsRiziko");

    // The missing list's chooser offers neither list's items, before either page was shown.
    QStringList nabidka;
    vybavaVyberem(t, &nabidka, {}, "cmdStorno");
    c<QPushButton>(o, "cmdPridatChybejici")->click();
    QCOMPARE(nabidka, QStringList{"Helma"});
    QCOMPARE(stavRizika().CilOOPP, QStringLiteral("chybejici"));

    // A missing item chosen for the provided list moves there.
    nabidka.clear();
    vybavaVyberem(t, &nabidka, {"Brýle"}, "cmdPridat");
    c<QPushButton>(o, "cmdPridat")->click();
    QCOMPARE(nabidka, (QStringList{"Brýle", "Helma"}));
    QCOMPARE(polozkySeznamu(o, "lstPoskytnuteOOPP"), (QStringList{"Rukavice", "Brýle"}));
    stranky->setCurrentIndex(0);
    stranky->setCurrentWidget(c<QWidget>(o, "fraNapravna")->parentWidget());
    QCOMPARE(polozkySeznamu(o, "lstChybejiciOOPP"), QStringList{});

    // Removing needs a selected item; the removed one is gone from the save.
    c<QPushButton>(o, "cmdOdebrat")->click();
    QCOMPARE(polozkySeznamu(o, "lstPoskytnuteOOPP").size(), 2);
    auto* l = c<QListWidget>(o, "lstPoskytnuteOOPP");
    l->setCurrentItem(l->findItems(QStringLiteral("Rukavice"), Qt::MatchExactly).value(0));
    c<QPushButton>(o, "cmdOdebrat")->click();
    QCOMPARE(polozkySeznamu(o, "lstPoskytnuteOOPP"), QStringList{"Brýle"});

    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    kdb::Statement q = t.db().prepare(QStringLiteral("SELECT oop || ':' || oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ?"));
    q.bind(1, id);
    QStringList ulozeno;
    while (q.next())
        ulozeno << q.text(0);
    QCOMPARE(ulozeno, QStringList{"Brýle:a"});
    QCOMPARE(sloupec(t.db(), "oopp_chybejici", id), QStringLiteral("ne"));
}

void TestOkno::vyberVybavy_data()
{
    // Gestures on the offered items 0 to 4, separated by blanks: "k2" a click on item 2,
    // "s2" Shift+click, "c2" Ctrl+click; "D" Down, "sD" Shift+Down, "cD" Ctrl+Down, "cM"
    // Ctrl+Space.
    QTest::addColumn<QString>("gesta");
    QTest::addColumn<QList<int>>("vybrane");
    using L = QList<int>;
    QTest::newRow("a click selects one item") << "k0 k2" << L{2};
    QTest::newRow("Shift+click a range") << "k1 s3" << L{1, 2, 3};
    QTest::newRow("Shift+click a range upwards") << "k3 s1" << L{1, 2, 3};
    QTest::newRow("Ctrl+click adds") << "k0 c2 c4" << L{0, 2, 4};
    QTest::newRow("Ctrl+click removes") << "k0 c2 c0" << L{2};
    QTest::newRow("a click after a range selects one item") << "k0 s3 k4" << L{4};
    QTest::newRow("an arrow key selects one item") << "k0 c2 D" << L{3};
    QTest::newRow("Shift+arrow extends") << "k1 sD sD" << L{1, 2, 3};
    QTest::newRow("Ctrl+arrow moves, Ctrl+Space adds") << "k1 cD cD cM" << L{1, 3};
}

// The equipment chooser selects as extended lists do; "Přidat" hands over the selected
// items in list order.
void TestOkno::vyberVybavy()
{
    QFETCH(QString, gesta);
    QFETCH(QList<int>, vybrane);
    Prostredi t;
    data::katalogy(t.db()); // "Rukavice", "Brýle"
    for (const char* v : {"Helma", "Chrániče sluchu", "Respirátor"})
        t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), QString::fromUtf8(v));
    frmRiziko* o = otevri("novy");
    QStringList nabidka;
    t.p.dialogy.push_back([&](QDialog& d) {
        auto* l = d.findChild<QListWidget*>(QStringLiteral("lstOOPP"));
        for (int i = 0; i < l->count(); ++i)
            nabidka << l->item(i)->text();
        for (const QString& g : gesta.split(QLatin1Char(' '))) {
            const Qt::KeyboardModifiers mod = g.startsWith(QLatin1Char('s'))   ? Qt::ShiftModifier
                                              : g.startsWith(QLatin1Char('c')) ? Qt::ControlModifier
                                                                               : Qt::NoModifier;
            const QChar co = g.back();
            if (co.isDigit()) {
                const QRect r = l->visualItemRect(l->item(co.digitValue()));
                QTest::mouseClick(l->viewport(), Qt::LeftButton, mod, r.center());
            } else {
                QTest::keyClick(l, co == QLatin1Char('D') ? Qt::Key_Down : Qt::Key_Space, mod);
            }
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdPridat"))->click();
        return d.result();
    });
    c<QPushButton>(o, "cmdPridat")->click();
    QCOMPARE(nabidka.size(), 5);
    QStringList cekane;
    for (int i : vybrane)
        cekane << nabidka[i];
    QCOMPARE(polozkySeznamu(o, "lstPoskytnuteOOPP"), cekane);
}

void TestOkno::pozadavekAPredpisy()
{
    Prostredi t;
    data::katalogy(t.db());
    kdb::Database& db = t.db();
    db.execute(QStringLiteral("INSERT INTO pozadavky VALUES (?, ?, ?, ?, ?)"), qint64(40000), QStringLiteral("Chránit "),
               QStringLiteral("ruce"), QString(), QString());
    for (qint64 p : {2, 1}) {
        db.execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, vydano, poznamka) "
                                  "VALUES (?, 'Zákon', ?, 'Název', NULL, '')"),
                   p, QStringLiteral("%1/2000").arg(p));
        db.execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (?, ?)"),
                   qint64(40000), p);
    }
    Riziko r = data::uplne();
    r[PozadavekId] = QStringLiteral("40000");
    const qint64 id = data::ulozNove(db, r);
    frmRiziko* o = otevri("upravit", id);
    auto* g = c<QTableWidget>(o, "grdPredpis");
    // By regulation id, although the links were saved the other way round.
    QCOMPARE(g->rowCount(), 2);
    QCOMPARE(g->columnCount(), 6);
    QCOMPARE(g->item(0, 1)->text(), QStringLiteral("1/2000"));
    QCOMPARE(g->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(text(o, "txtPozadavek"), QStringLiteral("Chránit ruce"));
    QCOMPARE(stavRizika().IdPozadavku, qint64(40000));
    // With links the six header cells are grey; every caption bold at the left, so that
    // "Poznámka" shows at the start of its wide column.
    const QString sede = QStringLiteral("|tučné|#c0c0c0|%1|vlevo").arg(QApplication::palette().color(QPalette::Text).name());
    const QStringList titulky{"", "Číslo", "Typ", "Název", "Vydáno", "Poznámka"};
    QStringList cekane;
    for (const QString& t : titulky)
        cekane << t + sede;
    QCOMPARE(hlavicka(g), cekane);
    QCOMPARE(g->horizontalHeader()->height(), twipy::naPixely(300, g->logicalDpiY()));
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZPozadavky);
    QVERIFY2(skoroSeda(malbaHlavicky(g, 1)), qPrintable(malbaHlavicky(g, 1).name()));

    // The header alone keeps the view's own background.
    c<QPushButton>(o, "cmdVymazatPozadavek")->click();
    QCOMPARE(g->rowCount(), 0);
    cekane.clear();
    for (const QString& t : titulky)
        cekane << t + QStringLiteral("|tučné|-|-|vlevo");
    QCOMPARE(hlavicka(g), cekane);
    QVERIFY2(!skoroSeda(malbaHlavicky(g, 1)), qPrintable(malbaHlavicky(g, 1).name()));
    QCOMPARE(text(o, "txtPozadavek"), QString());
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QCOMPARE(sloupec(db, "pozadavek_id", id).toDouble(), 0.0);
    QVERIFY(sloupec(db, "pozadavek_id", id) != QStringLiteral("<null>"));
    QCOMPARE(sloupec(db, "pozadavek", id), QStringLiteral("ne"));
}

void TestOkno::vyberPracoviste()
{
    Prostredi t;
    data::katalogy(t.db()); // "Lis" under "Dílna"
    t.db().execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), QStringLiteral("Sklad"),
                   QStringLiteral("Chybí"));
    frmRiziko* o = otevri("novy");
    QStringList zapsano;
    QString titulek;
    // Every mouse release over the tree writes the node selected then, whatever the button
    // and wherever the pointer; the group "nezařazené" is no workplace and writes nothing.
    t.p.dialogy.push_back([&](QDialog& d) {
        titulek = d.windowTitle();
        auto* strom = d.findChild<QTreeWidget*>(QStringLiteral("trvSystemy"));
        const auto uzel = [&](const char* text) {
            return strom->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        };
        const auto uvolni = [&](Qt::MouseButton tlacitko, QPoint kde) {
            QTest::mouseClick(strom->viewport(), tlacitko, {}, kde);
            zapsano << c<QLineEdit>(o, "txtSystem")->text();
        };
        const QPoint podUzly(strom->viewport()->width() / 2, strom->viewport()->height() - 2);
        uvolni(Qt::LeftButton, strom->visualItemRect(uzel("Lis")).center());
        // A key moves the selection and writes nothing.
        QTest::keyClick(strom, Qt::Key_Up);
        zapsano << c<QLineEdit>(o, "txtSystem")->text();
        // The plus sign of the group expands it and selects nothing: the selected "Dílna" is
        // written.
        QTreeWidgetItem* skupina = uzel("nezařazené");
        const QRect r = strom->visualItemRect(skupina);
        uvolni(Qt::LeftButton, QPoint(r.left() - strom->indentation() / 2, r.center().y()));
        if (!skupina->isExpanded() || strom->currentItem() != uzel("Dílna"))
            zapsano << QStringLiteral("the plus sign did not work as expected");
        // The right button below the nodes.
        strom->setCurrentItem(uzel("Sklad"));
        uvolni(Qt::RightButton, podUzly);
        uvolni(Qt::LeftButton, strom->visualItemRect(skupina).center());
        uvolni(Qt::RightButton, podUzly);
        return int(QDialog::Rejected);
    });
    c<QPushButton>(o, "cmdPracovnici")->click();
    QCOMPARE(titulek, QStringLiteral("Systémy"));
    QCOMPARE(zapsano, (QStringList{"Lis", "Lis", "Dílna", "Sklad", "Sklad", "Sklad"}));

    // With no workplace at all, a release over the empty tree empties the box.
    t.db().execute(QStringLiteral("DELETE FROM systemy"));
    int uzlu = -1;
    t.p.dialogy.push_back([&](QDialog& d) {
        auto* strom = d.findChild<QTreeWidget*>(QStringLiteral("trvSystemy"));
        uzlu = strom->topLevelItemCount();
        QTest::mouseClick(strom->viewport(), Qt::LeftButton, {}, strom->viewport()->rect().center());
        return int(QDialog::Rejected);
    });
    c<QPushButton>(o, "cmdPracovnici")->click();
    QCOMPARE(uzlu, 0);
    QCOMPARE(text(o, "txtSystem"), QString());
}

void TestOkno::vyberPozadavku()
{
    Prostredi t;
    data::katalogy(t.db());
    frmRiziko* o = otevri("novy");
    auto* vybrat = c<QPushButton>(o, "cmdvybratPozadavek");

    // An empty table: the counter shows (0/0) and "Vybrat" hands nothing over.
    QString pocet;
    t.p.dialogy.push_back([&](QDialog& d) {
        pocet = d.findChild<QLabel*>(QStringLiteral("lblPocet"))->text();
        d.findChild<QPushButton*>(QStringLiteral("cmdPoza1"))->click();
        return d.result();
    });
    vybrat->click();
    QCOMPARE(pocet, QStringLiteral("(0/0)"));
    QCOMPARE(stavRizika().IdPozadavku, qint64(0));
    QCOMPARE(text(o, "txtPozadavek"), QString());

    kdb::Database& db = t.db();
    db.execute(QStringLiteral("INSERT INTO pozadavky VALUES (?, ?, ?, ?, ?)"), qint64(5), QStringLiteral("Zajistit "),
               QStringLiteral("větrání"), QString(), QString());
    db.execute(QStringLiteral("INSERT INTO pozadavky VALUES (?, ?, ?, ?, ?)"), qint64(40000), QStringLiteral("Chránit"),
               QString(), QString(), QString());
    for (int p : {2, 1}) {
        db.execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, vydano, poznamka) "
                                  "VALUES (?, 'Zákon', ?, 'Název', NULL, '')"),
                   p, QStringLiteral("%1/2000").arg(p));
        db.execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (5, ?)"), p);
    }
    const auto cisla = [](QTableWidget* g) {
        QStringList v;
        for (int r = 0; r < g->rowCount(); ++r)
            v << g->item(r, 1)->text();
        return v;
    };
    QStringList videno;
    QStringList vPickeru;
    t.p.dialogy.push_back([&](QDialog& d) {
        auto* pocitadlo = d.findChild<QLabel*>(QStringLiteral("lblPocet"));
        auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("txtPozadavek"));
        videno << pocitadlo->text() + QLatin1Char(' ') + text->toPlainText();
        d.findChild<QScrollBar*>(QStringLiteral("hscPozadavky"))->setValue(2);
        videno << pocitadlo->text() + QLatin1Char(' ') + text->toPlainText();
        vPickeru = cisla(d.findChild<QTableWidget*>(QStringLiteral("grdPredpis")));
        d.findChild<QPushButton*>(QStringLiteral("cmdPoza1"))->click();
        return d.result();
    });
    vybrat->click();
    QCOMPARE(videno, (QStringList{"(1/2) Chránit", "(2/2) Zajistit větrání"}));
    QCOMPARE(stavRizika().IdPozadavku, qint64(5));
    QCOMPARE(text(o, "txtPozadavek"), QStringLiteral("Zajistit větrání"));
    // By regulation id in the picker and in the window, although saved the other way round.
    QCOMPARE(vPickeru, (QStringList{"1/2000", "2/2000"}));
    QCOMPARE(cisla(c<QTableWidget>(o, "grdPredpis")), (QStringList{"1/2000", "2/2000"}));

    // Closing the picker otherwise keeps the pick.
    t.p.dialogy.push_back([](QDialog&) { return int(QDialog::Rejected); });
    vybrat->click();
    QCOMPARE(stavRizika().IdPozadavku, qint64(5));

    // Links that cannot be read are reported; the requirement can still be picked.
    db.execute(QStringLiteral("DROP TABLE pozadavky_predpisy"));
    t.p.dialogy.push_back([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdPoza1"))->click();
        return d.result();
    });
    vybrat->click();
    // In the picker and again in the risk window.
    const QString necitelne = QStringLiteral("Data se nepodařilo načíst z databáze: tabulka 'pozadavky_predpisy' neexistuje (1)");
    QCOMPARE(t.p.texty(), (QStringList{necitelne, necitelne}));
    QCOMPARE(stavRizika().IdPozadavku, qint64(40000));
    QCOMPARE(text(o, "txtPozadavek"), QStringLiteral("Chránit"));
    QCOMPARE(c<QTableWidget>(o, "grdPredpis")->rowCount(), 0);
}

void TestOkno::vyberPozadavkuKlavesnici_data()
{
    posuvnik::radky();
}

// The keyboard picks any requirement: Tab goes from the text to the scroll bar, whose keys
// move as its clicks do; the picker shows the requirement they move to, and "Vybrat" hands
// that one over.
void TestOkno::vyberPozadavkuKlavesnici()
{
    QFETCH(int, klavesa);
    QFETCH(int, mys);
    QFETCH(int, odkud);
    QFETCH(int, kam);
    Prostredi t;
    data::katalogy(t.db());
    kdb::Database& db = t.db();
    const struct {
        qint64 id;
        const char* text;
    } pozadavky[] = {{7, "Alfa"}, {3, "Beta"}, {5, "Gama"}};
    for (const auto& p : pozadavky)
        db.execute(QStringLiteral("INSERT INTO pozadavky VALUES (?, ?, '', '', '')"), p.id, QString::fromUtf8(p.text));
    db.execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev) VALUES (1, 'Zákon', '1/2000', 'N')"));
    db.execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (3, 1)"));
    const QStringList ocekavano[] = {{"(1/3)", "Alfa", "0"}, {"(2/3)", "Beta", "1"}, {"(3/3)", "Gama", "0"}};
    frmRiziko* o = otevri("novy");

    QList<QStringList> videno;
    // The picker and its controls are gone once it closes: the name of the focused one is kept.
    QString fokus;
    t.p.dialogy.push_back([&](QDialog& d) {
        auto* bar = d.findChild<QScrollBar*>(QStringLiteral("hscPozadavky"));
        auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("txtPozadavek"));
        const auto ukazuje = [&] {
            return QStringList{d.findChild<QLabel*>(QStringLiteral("lblPocet"))->text(), text->toPlainText(),
                               QString::number(d.findChild<QTableWidget*>(QStringLiteral("grdPredpis"))->rowCount())};
        };
        QApplication::setActiveWindow(&d);
        bar->setValue(odkud);
        videno << ukazuje();
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Tab);
        fokus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
        QTest::keyClick(bar, Qt::Key(klavesa));
        videno << ukazuje();
        if (mys != QStyle::SC_None) {
            bar->setValue(odkud);
            posuvnik::klik(bar, QStyle::SubControl(mys));
            videno << ukazuje();
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdPoza1"))->click();
        return d.result();
    });
    c<QPushButton>(o, "cmdvybratPozadavek")->click();
    QCOMPARE(fokus, QStringLiteral("hscPozadavky"));
    QList<QStringList> cekano{ocekavano[odkud - 1], ocekavano[kam - 1]};
    if (mys != QStyle::SC_None)
        cekano << ocekavano[kam - 1];
    QCOMPARE(videno, cekano);
    QCOMPARE(stavRizika().IdPozadavku, pozadavky[kam - 1].id);
    QCOMPARE(text(o, "txtPozadavek"), QString::fromUtf8(pozadavky[kam - 1].text));
}

void TestOkno::klavesyVDialozich_data()
{
    QTest::addColumn<QString>("otevrit"); // the risk window's button that opens the dialog
    QTest::addColumn<QString>("ovladac"); // the control the key is pressed in
    QTest::addColumn<int>("klavesa");
    // "Vybrat" is neither the default nor the cancel button; the equipment chooser names
    // neither; the workplace picker has no button and is left by its close box. Enter and
    // Esc neither hand anything to the risk window nor close the dialog.
    QTest::newRow("requirement picker, Enter in the text") << "cmdvybratPozadavek" << "txtPozadavek" << int(Qt::Key_Return);
    QTest::newRow("requirement picker, keypad Enter on the scroll bar")
        << "cmdvybratPozadavek" << "hscPozadavky" << int(Qt::Key_Enter);
    QTest::newRow("requirement picker, Esc") << "cmdvybratPozadavek" << "txtPozadavek" << int(Qt::Key_Escape);
    QTest::newRow("equipment chooser, Enter in the list") << "cmdPridat" << "lstOOPP" << int(Qt::Key_Return);
    QTest::newRow("equipment chooser, Esc") << "cmdPridat" << "lstOOPP" << int(Qt::Key_Escape);
    QTest::newRow("workplace picker, Enter in the tree") << "cmdPracovnici" << "trvSystemy" << int(Qt::Key_Return);
    QTest::newRow("workplace picker, Esc") << "cmdPracovnici" << "trvSystemy" << int(Qt::Key_Escape);
}

void TestOkno::klavesyVDialozich()
{
    QFETCH(QString, otevrit);
    QFETCH(QString, ovladac);
    QFETCH(int, klavesa);
    Prostredi t;
    data::katalogy(t.db());
    t.db().execute(QStringLiteral("INSERT INTO pozadavky VALUES (?, ?, ?, ?, ?)"), qint64(5), QStringLiteral("Chránit"),
                   QString(), QString(), QString());
    frmRiziko* o = otevri("novy");
    const auto stavOkna = [o] {
        return QStringList{text(o, "txtPozadavek"), QString::number(stavRizika().IdPozadavku),
                           polozkySeznamu(o, "lstPoskytnuteOOPP").join(QLatin1Char(',')), text(o, "txtSystem")};
    };
    const QStringList predtim = stavOkna();
    QStringList stisknuta;
    bool otevreny = false;
    t.p.dialogy.push_back([&](QDialog& d) {
        // Something to hand over: a selected item, a current workplace.
        if (auto* l = d.findChild<QListWidget*>(QStringLiteral("lstOOPP")); l && l->count())
            l->item(0)->setSelected(true);
        if (auto* strom = d.findChild<QTreeWidget*>(QStringLiteral("trvSystemy")))
            strom->setCurrentItem(strom->topLevelItem(0));
        stisknuta = klavesnice::stiskni(d, d.findChild<QWidget*>(ovladac), klavesa);
        otevreny = d.isVisible();
        return d.result();
    });
    c<QPushButton>(o, otevrit.toLatin1().constData())->click();
    QCOMPARE(stisknuta, QStringList());
    QVERIFY(otevreny);
    QCOMPARE(stavOkna(), predtim);
}

// Dates stored in forms the boxes do not write stay as they are when the window saves
// another change; the grid and the boxes show the dates they name.
void TestOkno::ulozenaDataOknem()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    data::bezKontrolyDat(db, QStringLiteral("kalvem"));
    data::bezKontrolyDat(db, QStringLiteral("dilci_ukoly"));
    data::ulozDatum(db, id, QStringLiteral("termin"), QStringLiteral("15.06.2024"));
    data::ulozDatum(db, id, QStringLiteral("opatreni_termin"), QStringLiteral("2024-02-31"));
    data::ulozDatum(db, id, QStringLiteral("program_termin"), QStringLiteral("2024-06-15 00:00:00"));
    frmRiziko* o = otevri("upravit", id);
    QCOMPARE(text(o, "medNapravnaOpatreniTermin"), QStringLiteral("__.__.____"));
    QCOMPARE(text(o, "medProgramTermin"), QStringLiteral("15.06.2024"));
    QCOMPARE(c<Mrizka>(o, "grdUkoly")->model()->text(1, 2), QStringLiteral("15.06.2024"));
    c<ViceradkovePole>(o, "txtPoznamky")->setText(QStringLiteral("jiná změna"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(sloupec(db, "poznamky", id), QStringLiteral("jiná změna"));
    QCOMPARE(data::ulozeno(db, id, QStringLiteral("termin")), QStringLiteral("15.06.2024"));
    QCOMPARE(sloupec(db, "opatreni_termin", id), QStringLiteral("2024-02-31"));
    QCOMPARE(sloupec(db, "program_termin", id), QStringLiteral("2024-06-15 00:00:00"));
}

void TestOkno::poleVeSvemOvladaci_data()
{
    QTest::addColumn<int>("pole");
    QTest::addColumn<QString>("ovladac");
    QTest::addColumn<QString>("ulozeno");
    QTest::addColumn<QString>("zobrazeno");
    const struct {
        Pole pole;
        const char* ovladac;
        const char* ulozeno;
        const char* zobrazeno;
        const char* pripad = nullptr; // told apart from another row of the same control
    } radky[] = {
        {System, "txtSystem", "Sklad", "Sklad"},
        {Pracovnik, "cmbPracovnik", "Skladník", "Skladník"},
        {NebezpeciKategorie, "cmbNebezpeciKategorie", "Chemické", "Chemické"},
        {NebezpeciDruh, "cmbNebezpeciDruh", "Výpary", "Výpary"},
        {NebezpeciZdroj, "txtZdroj", "Sud", "Sud"},
        {PoskozeniCastTela, "cmbPoskozeniCastTela", "Oči", "Oči"},
        {PoskozeniCharakter, "txtPoskozeniCharakter", "Popálení", "Popálení"},
        {BezpecnostniOpatreni, "txtBezpecnostniOpatreni", "Větrání", "Větrání"},
        {ZavaznostPopis, "cmbZavaznost", "Nízká", "Nízká"},
        {PravdepodobnostPopis, "cmbPravdepodobnost", "Vzácná", "Vzácná"},
        {FrekvencePopis, "cmbFrekvence", "Ročně", "Ročně"},
        {Hodnota, "txtRiziko", "7.5", "7,5"},
        // The Single 4 x 3 x 1,7 stores, and one beyond twenty decimals.
        {Hodnota, "txtRiziko", "20.399999618530273", "20,4", "4 x 3 x 1,7"},
        {Hodnota, "txtRiziko", "1.2345670377656142e-15", "1,234567E-15", "very small"},
        {NapravnaOpatreni, "txtNapravnaOpatreni", "Odsávání", "Odsávání"},
        {OpatreniZodpovida, "txtNapravnaOpatreniZodpovida", "Mistr", "Mistr"},
        {OpatreniTermin, "medNapravnaOpatreniTermin", "2025-03-04", "04.03.2025"},
        {OpatreniSplneno, "medNapravnaOpatreniSplneno", "2025-03-05", "05.03.2025"},
        {Cil, "txtCil", "Méně výparů", "Méně výparů"},
        {CilovaHodnota, "txtCilovaHodnota", "Pod limitem", "Pod limitem"},
        {Zdroje, "txtZdroje", "Rozpočet", "Rozpočet"},
        {ProgramZodpovida, "txtZodpovida", "Vedoucí", "Vedoucí"},
        {ProgramTermin, "medProgramTermin", "2025-06-07", "07.06.2025"},
        {ProgramSplneno, "medProgramSplneno", "2025-06-08", "08.06.2025"},
        {Poznamky, "txtPoznamky", "Pozor", "Pozor"},
        {Legislativa, "chkLegislativa", "a", "1"},
    };
    for (const auto& r : radky)
        QTest::newRow(r.pripad ? qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(r.ovladac), QString::fromUtf8(r.pripad)))
                               : r.ovladac)
            << int(r.pole) << QString::fromLatin1(r.ovladac) << QString::fromUtf8(r.ulozeno)
                                 << QString::fromUtf8(r.zobrazeno);
}

// Each field of a stored risk shows in its own control, and the window gives it back from
// there: a field paired with a neighbour's control would show and save the wrong text.
void TestOkno::poleVeSvemOvladaci()
{
    QFETCH(int, pole);
    QFETCH(QString, ovladac);
    QFETCH(QString, ulozeno);
    QFETCH(QString, zobrazeno);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    t.db().execute(QStringLiteral("UPDATE kalvem SET %1 = ? WHERE id_riziko = ?")
                       .arg(QString::fromLatin1(sloupec(Pole(pole)))),
                   ulozeno, id);
    frmRiziko* o = otevri("upravit", id);
    QVERIFY(o);
    const QByteArray jmeno = ovladac.toLatin1();
    const QString ukazano = ovladac.startsWith(QLatin1String("chk"))
                                ? (c<QCheckBox>(o, jmeno.constData())->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                : text(o, jmeno.constData());
    QCOMPARE(ukazano, zobrazeno);
    QCOMPARE(o->aktualni()[Pole(pole)], zobrazeno);
}

void TestOkno::opravaOknem_data()
{
    QTest::addColumn<QString>("rezim");
    QTest::addColumn<QString>("priprava"); // "sloupec:<column>" NULL, "box:<date box>" no date, or a case below
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<int>("zalozka");
    QTest::addColumn<QString>("nazevZalozky");
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<bool>("oznaceno"); // the focused box's whole text selected

    using namespace oknorizika;
    const struct {
        const char* sloupec;
        const char* zprava;
        int zalozka;
        const char* nazev;
        const char* fokus;
    } povinne[] = {
        {"system", "Pole Systém musí být zvoleno !", ZRiziko, "Riziko", "cmdPracovnici"},
        {"pracovnik", "Pole Pracovník/činnost musí být zvoleno !", ZRiziko, "Riziko", "cmbPracovnik"},
        {"nebezpeci_kategorie", "Pole Kategorie musí být zvoleno !", ZRiziko, "Riziko", "cmbNebezpeciKategorie"},
        {"nebezpeci_druh", "Pole Druh musí být zvoleno !", ZRiziko, "Riziko", "cmbNebezpeciDruh"},
        {"nebezpeci_zdroj", "Pole Zdroj musí být vyplněno !", ZRiziko, "Riziko", "txtZdroj"},
        {"poskozeni_cast_tela", "Pole Předmět poškození musí být zvoleno !", ZRiziko, "Riziko", "cmbPoskozeniCastTela"},
        {"zavaznost_popis", "Pole Závažnost musí být zvoleno !", ZHodnoceni, "Hodnocení", "cmbZavaznost"},
        {"pravdepodobnost_popis", "Pole Pravděpodobnost musí být zvoleno !", ZHodnoceni, "Hodnocení",
         "cmbPravdepodobnost"},
    };
    for (const auto& p : povinne)
        QTest::addRow("empty %s", p.sloupec) << "upravit" << QStringLiteral("sloupec:") + QLatin1String(p.sloupec)
                                             << QString::fromUtf8(p.zprava) << p.zalozka << QString::fromUtf8(p.nazev)
                                             << QString::fromLatin1(p.fokus) << false;
    const QString ZPRAVA_DATA = QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !");
    const struct {
        const char* box;
        int zalozka;
        const char* nazev;
    } data[] = {{"medNapravnaOpatreniTermin", ZNapravna, "Nápravná opatření"},
                {"medNapravnaOpatreniSplneno", ZNapravna, "Nápravná opatření"},
                {"medProgramTermin", ZProgram, "Programy"},
                {"medProgramSplneno", ZProgram, "Programy"}};
    for (const auto& d : data)
        QTest::addRow("no date %s", d.box) << "upravit" << QStringLiteral("box:") + QLatin1String(d.box) << ZPRAVA_DATA
                                           << d.zalozka << QString::fromUtf8(d.nazev) << QString::fromLatin1(d.box)
                                           << false;
    QTest::newRow("duplicate") << "kopie" << "duplicita"
                               << "Toto riziko již existuje ! Změňte některou položku záložky Riziko." << int(ZRiziko)
                               << "Riziko" << "txtSystem" << true;
    QTest::newRow("stored deadline of a sub-task")
        << "upravit" << "ukol"
        << "Pole Termín (Dílčí úkol „Zakrýt hranu“) obsahuje uložené datum „2024-02-31“, které nelze zapsat zpět. "
           "Zadejte datum ve tvaru DD.MM.RRRR !"
        << int(ZUkoly) << "Dílčí úkoly" << "grdUkoly" << false;
    QTest::newRow("stored date of a copy")
        << "kopie" << "kopie"
        << "Pole Termín (Program) obsahuje uložené datum „2024-02-31“, které nelze zapsat zpět. "
           "Zadejte datum ve tvaru DD.MM.RRRR !"
        << int(ZProgram) << "Programy" << "medProgramTermin" << false;
}

// A refused save shows the tab of the control it names and puts the focus there, from
// whatever tab the user was on.
void TestOkno::opravaOknem()
{
    QFETCH(QString, rezim);
    QFETCH(QString, priprava);
    QFETCH(QString, zprava);
    QFETCH(int, zalozka);
    QFETCH(QString, nazevZalozky);
    QFETCH(QString, fokus);
    QFETCH(bool, oznaceno);
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    if (priprava.startsWith(QLatin1String("sloupec:")))
        db.execute(QStringLiteral("UPDATE kalvem SET %1 = NULL WHERE id_riziko = ?").arg(priprava.mid(8)), id);
    else if (priprava == QLatin1String("ukol"))
        data::ulozDatum(db, id, QStringLiteral("termin"), QStringLiteral("2024-02-31"));
    else if (priprava == QLatin1String("kopie"))
        data::ulozDatum(db, id, QStringLiteral("program_termin"), QStringLiteral("2024-02-31"));
    frmRiziko* o = otevri(qPrintable(rezim), id);
    QVERIFY(o);
    if (priprava.startsWith(QLatin1String("box:")))
        c<DatovePole>(o, qPrintable(priprava.mid(4)))->setText(QStringLiteral("31.04.2005"));
    else if (priprava == QLatin1String("ukol"))
        c<ViceradkovePole>(o, "txtPoznamky")->setText(QStringLiteral("jiná poznámka"));
    else if (priprava == QLatin1String("kopie"))
        c<ViceradkovePole>(o, "txtPoskozeniCharakter")->setText(QStringLiteral("Jiná rána"));
    auto* zalozky = c<QTabWidget>(o, "tbsRiziko");
    zalozky->setCurrentIndex(oknorizika::ZPoznamky);
    c<QPushButton>(o, "cmdUlozit")->click();

    QCOMPARE(t.p.texty(), QStringList{zprava});
    QCOMPARE(zalozky->currentIndex(), zalozka);
    QCOMPARE(zalozky->tabText(zalozka), nazevZalozky);
    QVERIFY(o->focusWidget());
    QCOMPARE(o->focusWidget()->objectName(), fokus);
    QVERIFY(zalozky->currentWidget()->isAncestorOf(o->focusWidget()));
    if (oznaceno)
        QCOMPARE(c<QLineEdit>(o, qPrintable(fokus))->selectedText(), QStringLiteral("Lis"));
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmRiziko")), o);
}

void TestOkno::delkyPoli_data()
{
    QTest::addColumn<QString>("ovladac");
    QTest::addColumn<int>("delka"); // -1: any length
    const struct {
        const char* ovladac;
        int delka;
    } radky[] = {
        {"txtSystem", -1},  {"txtZdroj", 150},   {"txtPoskozeniCharakter", 200}, {"txtBezpecnostniOpatreni", 200},
        {"txtRiziko", -1},  {"txtNapravnaOpatreni", 250}, {"txtNapravnaOpatreniZodpovida", 15},
        {"txtPozadavek", 1000}, {"txtCil", 250}, {"txtCilovaHodnota", 200}, {"txtZdroje", 50},
        {"txtZodpovida", 15}, {"txtPoznamky", 50},
    };
    for (const auto& r : radky)
        QTest::newRow(r.ovladac) << QString::fromLatin1(r.ovladac) << r.delka;
}

// Each text box takes at most the characters of its limit; the boxes the window fills
// itself take any length.
void TestOkno::delkyPoli()
{
    QFETCH(QString, ovladac);
    QFETCH(int, delka);
    Prostredi t;
    frmRiziko* o = otevri("novy");
    QVERIFY(o);
    const QString dlouhy(1100, QLatin1Char('x'));
    qsizetype zbyva = 0;
    if (auto* v = o->findChild<ViceradkovePole*>(ovladac)) {
        v->setText(dlouhy);
        zbyva = v->text().size();
    } else {
        auto* e = c<QLineEdit>(o, qPrintable(ovladac));
        e->setText(dlouhy);
        zbyva = e->text().size();
    }
    QCOMPARE(zbyva, delka < 0 ? dlouhy.size() : qsizetype(delka));
}

void TestOkno::tabOpoustiViceradkovaPole()
{
    // Tab and Shift+Tab move on from every multi-line box of the window; what is typed
    // around them is stored without a tab.
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    t.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.mdi, TRPELIVOST_MS));
    frmRiziko* o = otevri("upravit", id);
    QVERIFY(o);
    auto* zalozky = c<QTabWidget>(o, "tbsRiziko");
    const QList<ViceradkovePole*> pole = o->findChildren<ViceradkovePole*>();
    QVERIFY(pole.size() >= 6);
    for (ViceradkovePole* p : pole) {
        const QByteArray jmeno = p->objectName().toLatin1();
        for (int i = 0; i < zalozky->count(); ++i) {
            if (zalozky->widget(i)->isAncestorOf(p))
                zalozky->setCurrentIndex(i);
        }
        if (p->isReadOnly())
            continue;
        p->setFocus();
        QVERIFY2(p->hasFocus(), jmeno.constData());
        p->moveCursor(QTextCursor::End);
        const QString predtim = p->text();
        QTest::keyClick(p, Qt::Key_Tab);
        QVERIFY2(!p->hasFocus(), jmeno.constData());
        QVERIFY2(QApplication::focusWidget() && o->isAncestorOf(QApplication::focusWidget()), jmeno.constData());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(p->hasFocus(), jmeno.constData());
        QTest::keyClick(p, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(!p->hasFocus(), jmeno.constData());
        QCOMPARE(p->text(), predtim);
    }
    auto* zdroj = c<ViceradkovePole>(o, "txtZdroj");
    zalozky->setCurrentIndex(oknorizika::ZRiziko);
    zdroj->setFocus();
    zdroj->moveCursor(QTextCursor::End);
    QTest::keyClicks(zdroj, QStringLiteral(" x"));
    QTest::keyClick(zdroj, Qt::Key_Tab);
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(sloupec(t.db(), "nebezpeci_zdroj", id), QStringLiteral("Ostrá hrana x"));
}

void TestOkno::zadanaDataOknem_data()
{
    QTest::addColumn<QString>("napsano");
    QTest::addColumn<QDate>("datum"); // invalid: refused
    for (const zadanadata::Tvar& t : zadanadata::tvary())
        QTest::newRow(t.nazev) << QString::fromLatin1(t.napsano) << t.datum;
}

// Every form of a typed date, typed into the program's deadline and saved: the day it names
// is stored, or the box refuses it when left and the save writes nothing.
void TestOkno::zadanaDataOknem()
{
    QFETCH(QString, napsano);
    QFETCH(QDate, datum);
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    frmRiziko* o = otevri("upravit", id);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZProgram);
    auto* box = c<DatovePole>(o, "medProgramTermin");
    box->setFocus(Qt::TabFocusReason);
    CEKEJ_VERIFY(box->hasFocus(), trpelivost::klid());
    box->selectAll();
    QTest::keyClicks(box, napsano);
    c<QPushButton>(o, "cmdUlozit")->setFocus(Qt::TabFocusReason);
    if (!datum.isValid()) {
        QCOMPARE(t.p.texty(), QStringList{"Zadejte datum ve tvaru DD.MM.RRRR !"});
        CEKEJ_VERIFY(box->hasFocus(), trpelivost::klid());
        QCOMPARE(sloupec(db, "program_termin", id), QStringLiteral("<null>"));
        t.p.vymaz();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        c<QPushButton>(o, "cmdStorno")->click();
        smaz();
        QCOMPARE(t.p.texty(), QStringList());
        return;
    }
    QCOMPARE(t.p.texty(), QStringList());
    QCOMPARE(box->datum(), datum.toString(QStringLiteral("dd.MM.yyyy")));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(sloupec(db, "program_termin", id), datum.toString(Qt::ISODate));
}
