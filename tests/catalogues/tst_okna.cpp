/*
 * Drives the catalogue list windows and their edit dialogs through Qt Test, and checks the pure
 * row-choice rule ciselniky::vyberRadek on its own. Each GUI test builds an Okna environment,
 * seeds rows with the data helpers and opens a list with okna::zobraz. It then clicks rows,
 * headers and popup items and compares the grid, the selection, stavCiselniku() and the message
 * texts shown. Closed dialogs are deleted later, so tests call smaz before asking okna::instance
 * whether a window is gone. Rows and selections are numbered from 1 throughout, with 0 meaning
 * none.
 */
#include "tst_okna.h"

#include "data.h"

#include "support/klavesnice.h"
#include "support/mysmrizky.h"
#include "support/scriptedprompts.h"
#include "support/trpelivost.h"

#include "catalogues/seznam.h"
#include "catalogues/stav.h"
#include "catalogues/ui/oknaciselniku.h"
#include "catalogues/ui/registrace.h"
#include "db/database.h"
#include "ui/okna.h"
#include "ui/popupy.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using ciselniky::Druh;

namespace {

// Delivers pending deferred deletions at once, so a window closed with deleteLater is really
// destroyed before okna::instance is asked about it.
void smaz()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The registry, the popup menus and a logged-in database, as the main window has them.
struct Okna : Prostredi {
    // Returns null when the named window is not a catalogue list; the tests check that with
    // QVERIFY.
    SeznamCiselniku* seznam(const char* jmeno)
    {
        // Showing activates it, and the activation fills it.
        return dynamic_cast<SeznamCiselniku*>(okna::zobraz(QString::fromLatin1(jmeno)));
    }
};

// Collects one column's display text for every grid row, in the grid's current order. Column 1 is
// the one the lists sort by and show their entries in.
QStringList radky(SeznamCiselniku* s, int sloupec = 1)
{
    QStringList r;
    QAbstractItemModel* m = s->mrizka()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, sloupec).data().toString();
    return r;
}

// Returns the current row counted from 1, or 0 when nothing is current, the same numbering
// vyberRadek uses.
int vybrany(SeznamCiselniku* s)
{
    const QModelIndex i = s->mrizka()->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

// Gives the middle of a header section in viewport coordinates. For example, a section at x 40 and
// 100 px wide, in a 20 px high header, gives (90, 10).
QPoint stredHlavicky(SeznamCiselniku* s, int sloupec)
{
    QHeaderView* h = s->mrizka()->horizontalHeader();
    return QPoint(h->sectionViewportPosition(sloupec) + h->sectionSize(sloupec) / 2, h->height() / 2);
}

// Presses and releases on the header's viewport, because section positions are in viewport
// coordinates and the header takes its mouse events there.
void klikHlavicka(SeznamCiselniku* s, const QPoint& kde, Qt::MouseButton tlacitko = Qt::LeftButton)
{
    QWidget* v = s->mrizka()->horizontalHeader()->viewport();
    QTest::mousePress(v, tlacitko, {}, kde);
    QTest::mouseRelease(v, tlacitko, {}, kde);
}

void klikRadek(SeznamCiselniku* s, int radek, Qt::MouseButton tlacitko = Qt::LeftButton)
{
    mys::klikRadek(s->mrizka(), radek, 1, tlacitko);
}

void popup(Okna& e, SeznamCiselniku* s, const QString& polozka)
{
    mys::popup(e.p, s->mrizka(), polozka);
}

// Finds a child by object name, returning nullptr for a null parent instead of dereferencing it.
template <typename T>
T* prvek(QWidget* w, const char* jmeno)
{
    return w ? w->findChild<T*>(QString::fromLatin1(jmeno)) : nullptr;
}

// Each string is one entry, with '|' separating the two texts of a two-column entry: "Zákon|B"
// becomes {"Zákon", "B"} and "Adam" becomes {"Adam"}.
void pridej(kdb::Database& db, Druh d, const QStringList& zaznamy)
{
    for (const QString& z : zaznamy)
        data::vlozZaznam(db, d, z.split(QLatin1Char('|')));
}

} // namespace

// These cases pin vyberRadek's rules. An empty key picks row 1 and leaves the row variable
// untouched. A nonzero row within the list picks the row above it, at least 1, and resets the
// variable to 0. Otherwise the key, trimmed and matched case-sensitively, picks its first match,
// and an unknown key picks the last row. An empty list gives 0.
void TestOkna::vyberRadku_data()
{
    QTest::addColumn<QStringList>("klice");
    QTest::addColumn<QString>("aktivni");
    QTest::addColumn<int>("radek");
    QTest::addColumn<int>("vybrany");
    QTest::addColumn<int>("radekPotom");
    const QStringList abc{"A", "B", "C", "D"};
    QTest::newRow("first showing") << abc << "" << 0 << 1 << 0;
    QTest::newRow("first showing keeps the row variable") << abc << "" << 3 << 1 << 3;
    QTest::newRow("found") << abc << " C " << 0 << 3 << 0;
    QTest::newRow("letter case counts") << abc << "c" << 0 << 4 << 0;
    QTest::newRow("not found: last row") << abc << "X" << 0 << 4 << 0;
    QTest::newRow("after deleting row 3") << abc << "C" << 3 << 2 << 0;
    QTest::newRow("after deleting row 1") << abc << "A" << 1 << 1 << 0;
    QTest::newRow("after deleting row 2") << abc << "B" << 2 << 1 << 0;
    QTest::newRow("row beyond the list") << abc << "B" << 9 << 2 << 0;
    QTest::newRow("empty list") << QStringList{} << "A" << 2 << 0 << 0;
    QTest::newRow("empty list, nothing selected") << QStringList{} << "" << 0 << 0 << 0;
    QTest::newRow("same key twice: the first") << QStringList{"AB", "AB", "C"} << "AB" << 0 << 1 << 0;
}

void TestOkna::vyberRadku()
{
    QFETCH(QStringList, klice);
    QFETCH(QString, aktivni);
    QFETCH(int, radek);
    QFETCH(int, vybrany);
    QFETCH(int, radekPotom);
    // vyberRadek returns the row to select and may also rewrite radek, so both values are
    // compared.
    QCOMPARE(ciselniky::vyberRadek(klice, aktivni, radek), vybrany);
    QCOMPARE(radek, radekPotom);
}

void TestOkna::trideniAKlikNaHlavicku()
{
    Okna e;
    pridej(e.db(), Druh::Pracovnici, {"hůl", "Ivan", "chléb", "čaj", "Cukr", "ostatní"});
    SeznamCiselniku* s = e.seznam("frmPracGrid");
    QVERIFY(s);
    // Czech order, letter case aside; "ostatní" is never listed.
    const QStringList vzestupne{"Cukr", "čaj", "hůl", "chléb", "Ivan"};
    // Cukr comes before čaj because c precedes č, and hůl before chléb because ch follows h in
    // Czech order.
    QCOMPARE(radky(s), vzestupne);
    QCOMPARE(vybrany(s), 1);
    QHeaderView* h = s->mrizka()->horizontalHeader();
    QVERIFY(h->isSortIndicatorShown());
    QCOMPARE(h->sortIndicatorSection(), 1);
    QCOMPARE(mys::sipka(s->mrizka()), QStringLiteral("1 nahoru"));

    // Row 3 of the ascending list is hůl, so clicking it makes hůl the remembered active worker.
    klikRadek(s, 3);
    QCOMPARE(stavCiselniku().AktivniPracovnik, QStringLiteral("hůl"));
    QCOMPARE(radky(s), vzestupne); // a click in the data area does not sort

    // A left click on column 1's header turns the order descending, and the selection follows hůl
    // to its new row.
    klikHlavicka(s, stredHlavicky(s, 1));
    QStringList sestupne = vzestupne;
    std::reverse(sestupne.begin(), sestupne.end());
    QCOMPARE(radky(s), sestupne);
    QCOMPARE(mys::sipka(s->mrizka()), QStringLiteral("1 dolu"));
    QCOMPARE(s->aktualniRadek(), QStringList{"hůl"});
    QVERIFY(!s->Ascending);

    // A right click in the header shows the popup and does not sort.
    const qsizetype popupu = e.p.popupPovolene.size();
    klikHlavicka(s, stredHlavicky(s, 1), Qt::RightButton);
    QCOMPARE(e.p.popupPovolene.size(), popupu + 1);
    QCOMPARE(radky(s), sestupne);

    // Any other button sorts again; the order holds through later activations.
    klikHlavicka(s, stredHlavicky(s, 1), Qt::MiddleButton);
    QCOMPARE(radky(s), vzestupne);
    QCOMPARE(s->aktualniRadek(), QStringList{"hůl"});
    // Refilling re-reads the database but must keep both the chosen order and the selected entry.
    s->NaplnMrizku();
    QCOMPARE(radky(s), vzestupne);
    QCOMPARE(s->aktualniRadek(), QStringList{"hůl"});

    // Reopened, the list starts ascending again and selects the entry selected before.
    klikHlavicka(s, stredHlavicky(s, 1));
    QCOMPARE(radky(s), sestupne);
    // Once the window is closed and deleted, the next seznam call builds a fresh one. It starts
    // ascending and reselects hůl from the remembered key.
    s->zavri();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPracGrid")));
    s = e.seznam("frmPracGrid");
    QVERIFY(s->Ascending);
    QCOMPARE(radky(s), vzestupne);
    QCOMPARE(s->aktualniRadek(), QStringList{"hůl"});
}

void TestOkna::dvousloupcoveHlavicky_data()
{
    QTest::addColumn<QString>("okno");
    QTest::addColumn<bool>("naHrane"); // else: the middle of column 2
    QTest::addColumn<int>("sloupec");  // the column that sorts afterwards
    QTest::addColumn<QString>("trideniDle");
    QTest::addColumn<QString>("selFix");
    QTest::newRow("kinds column 2") << "frmNebezpeciDruhGrd" << false << 2 << "nebezpeci_kategorie" << "Kategorie";
    QTest::newRow("kinds on the edge") << "frmNebezpeciDruhGrd" << true << 1 << "nebezpeci_druh" << "Druh";
    QTest::newRow("types column 2") << "frmTypGrd" << false << 2 << "zkratka" << "Zkratka";
    QTest::newRow("types on the edge") << "frmTypGrd" << true << 2 << "zkratka" << "Zkratka";
}

void TestOkna::dvousloupcoveHlavicky()
{
    QFETCH(QString, okno);
    QFETCH(bool, naHrane);
    QFETCH(int, sloupec);
    QFETCH(QString, trideniDle);
    QFETCH(QString, selFix);
    Okna e;
    if (okno == QLatin1String("frmTypGrd"))
        pridej(e.db(), Druh::TypPredpisu, {"Zákon|B", "Nařízení|C", "Vyhláška|A"});
    else
        pridej(e.db(), Druh::DruhNebezpeci, {"Zákon|B", "Nařízení|C", "Vyhláška|A"});
    SeznamCiselniku* s = e.seznam(qPrintable(okno));
    QVERIFY(s);
    QCOMPARE(radky(s), (QStringList{"Nařízení", "Vyhláška", "Zákon"}));
    // Row 2 of the ascending list is Vyhláška; the selection is then followed through each
    // re-sort.
    klikRadek(s, 2); // Vyhláška

    QHeaderView* h = s->mrizka()->horizontalHeader();
    // hrana is the x where section 1 ends and section 2 begins. Which column a click there sorts
    // differs by window, as the data rows show.
    const int hrana = h->sectionViewportPosition(1) + h->sectionSize(1);
    klikHlavicka(s, naHrane ? QPoint(hrana, h->height() / 2) : stredHlavicky(s, 2));
    QCOMPARE(s->TrideniDle, trideniDle);
    QCOMPARE(s->SelFix, selFix);
    QCOMPARE(h->sortIndicatorSection(), sloupec);
    // The first click sorts descending, whichever column it picks.
    QCOMPARE(mys::sipka(s->mrizka()), QStringLiteral("%1 dolu").arg(sloupec));
    // Descending by column 2 orders the abbreviations C, B, A, which gives Nařízení, Zákon,
    // Vyhláška. Descending by column 1 reverses the names.
    QCOMPARE(radky(s), sloupec == 2 ? QStringList({"Nařízení", "Zákon", "Vyhláška"})
                                    : QStringList({"Zákon", "Vyhláška", "Nařízení"}));
    QCOMPARE(s->aktualniRadek().value(0), QStringLiteral("Vyhláška"));

    // A second click on the same column turns the order back.
    klikHlavicka(s, naHrane ? QPoint(hrana, h->height() / 2) : stredHlavicky(s, 2));
    QCOMPARE(mys::sipka(s->mrizka()), QStringLiteral("%1 nahoru").arg(sloupec));
    QCOMPARE(h->sortIndicatorSection(), sloupec);
}

void TestOkna::sipkaAzOdDvouRadku()
{
    Okna e;
    SeznamCiselniku* s = e.seznam("frmOOPGrd");
    QHeaderView* h = s->mrizka()->horizontalHeader();
    // With no rows the indicator is hidden and nothing is selected. One row gets selected but
    // still shows no indicator; only the second row brings it.
    QVERIFY(!h->isSortIndicatorShown());
    QCOMPARE(vybrany(s), 0);
    pridej(e.db(), Druh::Oop, {"Helma"});
    s->NaplnMrizku();
    QVERIFY(!h->isSortIndicatorShown());
    QCOMPARE(vybrany(s), 1);
    pridej(e.db(), Druh::Oop, {"Brýle"});
    s->NaplnMrizku();
    QVERIFY(h->isSortIndicatorShown());
}

void TestOkna::popupPrazdnehoSeznamu()
{
    Okna e;
    SeznamCiselniku* s = e.seznam("frmOOPGrd");
    QCOMPARE(s->pocetZaznamu(), 0);
    popup(e, s, QString());
    // On an empty list only Novy and Export are enabled; last() is the popup just shown.
    QCOMPARE(e.p.popupPovolene.last(), (QStringList{"mnuOopGrdNovy", "mnuOopGrdExport"}));
    // Enabled again after the popup.
    QVERIFY(popupy::menu(QStringLiteral("mnuOopGrd"))->findChild<QAction*>(QStringLiteral("mnuOopGrdUpravit"))
                ->isEnabled());

    pridej(e.db(), Druh::Oop, {"Helma"});
    s->NaplnMrizku();
    popup(e, s, QString());
    // With one entry, the row-dependent items Upravit, Vymazat and Zobrazit join Novy and Export.
    QCOMPARE(e.p.popupPovolene.last(), (QStringList{"mnuOopGrdNovy", "mnuOopGrdUpravit", "mnuOopGrdVymazat",
                                                    "mnuOopGrdZobrazit", "mnuOopGrdExport"}));
}

void TestOkna::vyberPoNovem()
{
    Okna e;
    pridej(e.db(), Druh::Pracovnici, {"Adam", "Bára", "Dana"});
    SeznamCiselniku* s = e.seznam("frmPracGrid");
    popup(e, s, QStringLiteral("mnuPracGrdNovy"));
    QWidget* d = okna::instance(QStringLiteral("frmPrac"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Pracovníci (Nový záznam)"));
    QCOMPARE(prvek<QLineEdit>(d, "txtPrac")->text(), QString());
    // The surrounding spaces are typed on purpose: the list later shows the trimmed Cyril.
    QTest::keyClicks(prvek<QLineEdit>(d, "txtPrac"), QStringLiteral(" Cyril "));
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPrac")));
    // A plain new entry saves without any message.
    QCOMPARE(e.p.texty(), QStringList());

    // Active again, the list has refilled itself.
    QCOMPARE(e.mdi.activeSubWindow()->widget(), s);
    QVERIFY(!(e.mdi.activeSubWindow()->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(e.mdi.activeSubWindow()->isVisible());
    QCOMPARE(radky(s), (QStringList{"Adam", "Bára", "Cyril", "Dana"}));
    // Cyril lands between Bára and Dana, and the list selects it as row 3.
    QCOMPARE(vybrany(s), 3);
}

void TestOkna::vyberPoUprave()
{
    Okna e;
    pridej(e.db(), Druh::Pracovnici, {"Adam", "Bára", "Dana"});
    // An open risk naming Adam makes the rename show the in-use warning.
    data::vlozPouziti(e.db(), Druh::Pracovnici, QStringLiteral("Adam"), true);
    SeznamCiselniku* s = e.seznam("frmPracGrid");
    klikRadek(s, 1);
    popup(e, s, QStringLiteral("mnuPracGrdUpravit"));
    QWidget* d = okna::instance(QStringLiteral("frmPrac"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Pracovníci (Upravit záznam)"));
    auto* txt = prvek<QLineEdit>(d, "txtPrac");
    QCOMPARE(txt->text(), QStringLiteral("Adam"));
    txt->setText(QStringLiteral("Zuzana"));
    // The queued Ano answers that warning's Yes/No question, so the save goes ahead.
    e.p.odpovedi.push_back(Prompts::Volba::Ano);
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPrac")));
    QCOMPARE(e.p.texty(), QStringList{"Pozor, tento pracovník/činnost je používan !!! Pokud budete se změnou souhlasit, "
                                      "bude provedena ve všech návazných objektech (s vyjímkou uzavřených rizik)"});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Pracovník/činnost"));
    QCOMPARE(e.p.zpravy[0].tlacitka, Prompts::Tlacitka::AnoNe);

    QCOMPARE(radky(s), (QStringList{"Bára", "Dana", "Zuzana"}));
    QCOMPARE(vybrany(s), 3);
    // The rename reaches the open risk, which now names Zuzana.
    QCOMPARE(data::pocetPouziti(e.db(), Druh::Pracovnici, QStringLiteral("Zuzana"), true), 1);
}

void TestOkna::vyberPoSmazani()
{
    Okna e;
    pridej(e.db(), Druh::Pracovnici, {"Adam", "Bára", "Cyril", "Dana"});
    SeznamCiselniku* s = e.seznam("frmPracGrid");
    klikRadek(s, 3);
    popup(e, s, QStringLiteral("mnuPracGrdVymazat"));
    // Choosing Vymazat remembers row 3, the row being deleted, before the dialog opens.
    QCOMPARE(stavCiselniku().RadekPracovnik, 3);
    QWidget* d = okna::instance(QStringLiteral("frmPrac"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Pracovníci (Vymazat záznam)"));
    QCOMPARE(prvek<QPushButton>(d, "cmdUlozit")->text(), QStringLiteral("Vymazat"));
    QVERIFY(prvek<QLineEdit>(d, "txtPrac")->isReadOnly());
    QCOMPARE(prvek<QLineEdit>(d, "txtPrac")->text(), QStringLiteral("Cyril"));
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPrac")));

    QCOMPARE(radky(s), (QStringList{"Adam", "Bára", "Dana"}));
    // After Cyril is deleted from row 3, the remembered row picks row 2 and is reset to 0,
    // matching vyberRadek's "after deleting row 3" case.
    QCOMPARE(vybrany(s), 2); // the row above the deleted one
    QCOMPARE(stavCiselniku().RadekPracovnik, 0);
    // The key still names the deleted entry: a later activation selects the last row.
    s->NaplnMrizku();
    QCOMPARE(vybrany(s), 3);
}

void TestOkna::rezimyDialogu_data()
{
    QTest::addColumn<QString>("seznam");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QStringList>("zaznam");
    QTest::addColumn<QStringList>("pole");
    QTest::addColumn<QList<int>>("delky");
    QTest::addColumn<Druh>("druh");

    // For each catalogue: its list window, popup menu prefix, dialog, title, kind, seeded entry,
    // field names, and each field's length limit.
    const struct {
        const char* seznam;
        const char* menu;
        const char* dialog;
        const char* titulek;
        Druh d;
        QStringList zaznam;
        QStringList pole;
        QList<int> delky;
    } okna[] = {
        {"frmPracGrid", "mnuPracGrd", "frmPrac", "Pracovníci", Druh::Pracovnici, {"Adam"}, {"txtPrac"}, {30}},
        {"frmNebezpeciKateGrd", "mnuKateGrd", "frmNebezpeciKate", "Kategorie nebezpečí", Druh::Kategorie, {"Fyzikální"},
         {"txtKate"}, {50}},
        {"frmNebezpeciDruhGrd", "mnuDruhGrd", "frmNebezpeciDruh", "Druh nebezpečí", Druh::DruhNebezpeci,
         {"Hluk", "Fyzikální"}, {"txtDruh", "cmbKategorie"}, {50, 50}},
        {"frmPoskozeniGrd", "mnuPoskGrd", "frmPoskozeni", "Předmět poškození", Druh::Poskozeni, {"Ruka"}, {"txtCast"},
         {50}},
        {"frmOOPGrd", "mnuOopGrd", "frmOOP", "Ochranné pomůcky", Druh::Oop, {"Helma"}, {"txtOop"}, {50}},
        {"frmTypGrd", "mnuTypGrd", "frmTyp", "Typ předpisu", Druh::TypPredpisu, {"Zákon", "Z"},
         {"txtTyp", "txtZkratka"}, {20, 2}},
    };
    // The dialog name becomes the data row's tag.
    for (const auto& o : okna)
        QTest::addRow("%s", o.dialog) << o.seznam << o.menu << o.dialog << QString::fromUtf8(o.titulek) << o.zaznam
                                      << o.pole << o.delky << o.d;
}

void TestOkna::rezimyDialogu()
{
    QFETCH(QString, seznam);
    QFETCH(QString, menu);
    QFETCH(QString, dialog);
    QFETCH(QString, titulek);
    QFETCH(QStringList, zaznam);
    QFETCH(QStringList, pole);
    QFETCH(QList<int>, delky);
    Okna e;
    QFETCH(Druh, druh);
    // The seeded entry is what Upravit, Vymazat and Zobrazit must show in the fields.
    data::vlozZaznam(e.db(), druh, zaznam);
    SeznamCiselniku* s = e.seznam(qPrintable(seznam));
    const struct {
        const char* polozka;
        const char* pripona;
        const char* tlacitko; // nullptr: hidden
        bool zamceno;
    } rezimy[] = {{"Novy", " (Nový záznam)", "Uložit", false},
                  {"Upravit", " (Upravit záznam)", "Uložit", false},
                  {"Vymazat", " (Vymazat záznam)", "Vymazat", true},
                  {"Zobrazit", " (Zobrazit záznam)", nullptr, true}};
    // Each mode is opened from the popup item named by the menu prefix plus the mode, checked,
    // then cancelled with Storno.
    for (const auto& r : rezimy) {
        popup(e, s, menu + QLatin1String(r.polozka));
        QWidget* d = okna::instance(dialog);
        QVERIFY2(d, r.polozka);
        QCOMPARE(d->windowTitle(), titulek + QString::fromUtf8(r.pripona));
        auto* ulozit = prvek<QPushButton>(d, "cmdUlozit");
        QCOMPARE(ulozit->isHidden(), r.tlacitko == nullptr);
        if (r.tlacitko)
            QCOMPARE(ulozit->text(), QString::fromUtf8(r.tlacitko));
        QCOMPARE(prvek<QPushButton>(d, "cmdStorno")->text(), QStringLiteral("Storno"));
        const bool novy = QLatin1String(r.polozka) == QLatin1String("Novy");
        for (int i = 0; i < pole.size(); ++i) {
            QWidget* w = d->findChild<QWidget*>(pole[i]);
            QVERIFY(w);
            QLineEdit* txt = qobject_cast<QLineEdit*>(w);
            // A combo box is checked through its line edit, which holds its length limit and text.
            if (auto* cmb = qobject_cast<QComboBox*>(w))
                txt = cmb->lineEdit();
            QCOMPARE(txt->maxLength(), delky[i]);
            QCOMPARE(txt->text(), novy ? QString() : zaznam[i]);
            // The type of a regulation type is disabled, the other fields locked.
            const bool zakazano = dialog == QLatin1String("frmTyp") && i == 0 && r.zamceno;
            QCOMPARE(!w->isEnabled(), zakazano);
            if (!zakazano)
                QCOMPARE(txt->isReadOnly(), r.zamceno);
        }
        // A regulation type's remembered key is its abbreviation Z, not its name.
        if (dialog == QLatin1String("frmTyp") && !novy)
            QCOMPARE(stavCiselniku().AktivniTyp, QStringLiteral("Z"));
        QTest::mouseClick(prvek<QPushButton>(d, "cmdStorno"), Qt::LeftButton);
        smaz();
        QVERIFY(!okna::instance(dialog));
    }
    // Cancelling every mode must leave the seeded entry stored exactly once and show no message.
    QCOMPARE(data::pocetZaznamu(e.db(), s->ciselnik().druh, zaznam), 1);
    QCOMPARE(e.p.texty(), QStringList());
}

void TestOkna::duplicitaOznaciText()
{
    Okna e;
    pridej(e.db(), Druh::Oop, {"Helma"});
    SeznamCiselniku* s = e.seznam("frmOOPGrd");
    popup(e, s, QStringLiteral("mnuOopGrdNovy"));
    QWidget* d = okna::instance(QStringLiteral("frmOOP"));
    auto* txt = prvek<QLineEdit>(d, "txtOop");
    QTest::keyClicks(txt, QStringLiteral("Helma"));
    // The cursor sits inside the text, yet the duplicate error must select the whole text.
    txt->setCursorPosition(2);
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{QStringLiteral("Toto oop již existuje !")});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("OOP"));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Vykricnik);
    smaz();
    // Even after deferred deletions run, a duplicate leaves the same dialog open.
    QCOMPARE(okna::instance(QStringLiteral("frmOOP")), d); // stays open
    QCOMPARE(txt->selectedText(), QStringLiteral("Helma"));
}

void TestOkna::kategorieDruhu()
{
    Okna e;
    pridej(e.db(), Druh::Kategorie, {"Fyzikální", "Chemické"});
    SeznamCiselniku* s = e.seznam("frmNebezpeciDruhGrd");
    popup(e, s, QStringLiteral("mnuDruhGrdNovy"));
    auto* d = dynamic_cast<EditorCiselniku*>(okna::instance(QStringLiteral("frmNebezpeciDruh")));
    QVERIFY(d);
    // Form_Activate is called directly to load the category list, as an activation would.
    d->Form_Activate();
    auto* cmb = prvek<QComboBox>(d, "cmbKategorie");
    QCOMPARE(cmb->count(), 2);
    QCOMPARE(cmb->itemText(0), QStringLiteral("Fyzikální"));
    QCOMPARE(cmb->itemText(1), QStringLiteral("Chemické"));
    // Typed text is not kept; a picked entry is.
    QTest::keyClicks(cmb->lineEdit(), QStringLiteral("X"));
    // The X typed into the combo's line edit is dropped, leaving it empty; only picking an item
    // sets a value.
    QCOMPARE(cmb->currentText(), QString());
    cmb->setCurrentIndex(1);
    QCOMPARE(cmb->currentText(), QStringLiteral("Chemické"));
    // A category added meanwhile is offered at the next activation; the shown one stays.
    pridej(e.db(), Druh::Kategorie, {"Biologické"});
    // The second activation reloads three categories without losing the chosen Chemické.
    d->Form_Activate();
    QCOMPARE(cmb->count(), 3);
    QCOMPARE(cmb->currentText(), QStringLiteral("Chemické"));

    QTest::keyClicks(prvek<QLineEdit>(d, "txtDruh"), QStringLiteral("Hluk"));
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmNebezpeciDruh")));
    // The remembered key joins the kind and its category: Hluk followed by Chemické.
    QCOMPARE(stavCiselniku().AktivniDruh, QStringLiteral("HlukChemické"));
    QCOMPARE(data::pocetZaznamu(e.db(), Druh::DruhNebezpeci, {"Hluk", "Chemické"}), 1);
}

void TestOkna::napsanaKategorie_data()
{
    QTest::addColumn<QString>("napsano");
    QTest::newRow("start of the second entry") << QStringLiteral("Mech");
    QTest::newRow("start of the first entry") << QStringLiteral("E");
    QTest::newRow("a whole entry") << QStringLiteral("Mechanické");
}

// Typed into the category box, nothing stays, and no entry of the offer takes its place:
// the save asks for a category and stores nothing.
void TestOkna::napsanaKategorie()
{
    QFETCH(QString, napsano);
    Okna e;
    e.mdi.activateWindow();
    // The test waits for the MDI area to be the active window so that typed keys reach the
    // dialog's widgets.
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    pridej(e.db(), Druh::Kategorie, {"Elektrické", "Mechanické"});
    SeznamCiselniku* s = e.seznam("frmNebezpeciDruhGrd");
    popup(e, s, QStringLiteral("mnuDruhGrdNovy"));
    QWidget* d = okna::instance(QStringLiteral("frmNebezpeciDruh"));
    QVERIFY(d);
    klavesnice::napis(prvek<QLineEdit>(d, "txtDruh"), QStringLiteral("Pořezání"));
    auto* cmb = prvek<QComboBox>(d, "cmbKategorie");
    QCOMPARE(cmb->count(), 2);
    cmb->setFocus();
    // Whether a prefix or a whole name is typed, the combo ends up empty: no item is completed or
    // chosen.
    klavesnice::napis(cmb, napsano);
    QCOMPARE(cmb->currentText(), QString());
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{QStringLiteral("Pole kategorie je nutno zvolit !")});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("kategorie"));
    // The refused save stores no hazard kind and leaves the dialog open.
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM nebezpeci_kategorie_druh")), 0);
    QCOMPARE(okna::instance(QStringLiteral("frmNebezpeciDruh")), d);
}

void TestOkna::bezPravaNicNeulozi()
{
    Okna e;
    SeznamCiselniku* s = e.seznam("frmPoskozeniGrd");
    popup(e, s, QStringLiteral("mnuPoskGrdNovy"));
    QWidget* d = okna::instance(QStringLiteral("frmPoskozeni"));
    QVERIFY(d);
    // The right is withdrawn while the dialog is open.
    QString prava(51, QLatin1Char('1'));
    prava[0] = QLatin1Char('0');
    prava[43] = QLatin1Char('0');
    // Every group gets the same rights string after the dialog opened, so the refusal must come at
    // save time, not when the dialog opens.
    e.db().execute(QStringLiteral("UPDATE skupiny SET prava = ?"), prava);
    QTest::keyClicks(prvek<QLineEdit>(d, "txtCast"), QStringLiteral("Ruka"));
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{"Nemáte právo k této operaci. Práva vaší skupiny byla změněna."});
    // The refused save stores nothing, and the dialog stays open after deferred deletions.
    QCOMPARE(data::pocetZaznamu(e.db(), Druh::Poskozeni, {"Ruka"}), 0);
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmPoskozeni")), d);
}

void TestOkna::ramecDrziNavrhovouVelikost_data()
{
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("rezim");
    QTest::newRow("list") << "frmNebezpeciKateGrd" << "";
    QTest::newRow("two-column list") << "frmNebezpeciDruhGrd" << "";
    QTest::newRow("edit dialog") << "frmNebezpeciKate" << "novy";
}

// The windows place their controls without a layout: the MDI frame must still open at the
// window's design size, not collapse to its title bar.
void TestOkna::ramecDrziNavrhovouVelikost()
{
    QFETCH(QString, okno);
    QFETCH(QString, rezim);
    Okna e;
    // The edit dialog opens in the mode set here; the lists are shown with an empty mode.
    stavCiselniku().RezimKategorie = rezim;
    QWidget* w = okna::zobraz(okno);
    QVERIFY(w);
    // Pending events are processed so the MDI frame has its size before it is measured.
    QCoreApplication::processEvents();
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(ramec);
    // Every catalogue window is at least about 1.5 x 1 inches (2200 x 1500 twips).
    QVERIFY2(w->width() > 150 && w->height() > 100, qPrintable(QStringLiteral("%1 x %2").arg(w->width()).arg(w->height())));
    // The frame must be taller than the window it holds, which shows it did not shrink to its
    // title bar.
    QVERIFY(ramec->height() > w->height());
}

void TestOkna::jedenSloupecVyplniMrizku()
{
    Okna e;
    pridej(e.db(), Druh::Pracovnici, {QStringLiteral("a"), QStringLiteral("b")});
    SeznamCiselniku* s = e.seznam("frmPracGrid");
    QTableView* g = s->mrizka();
    // The single shown column must end exactly at the viewport's right edge, so it fills the
    // grid's width.
    QCOMPARE(g->horizontalHeader()->sectionViewportPosition(1) + g->columnWidth(1), g->viewport()->width());
    QVERIFY(g->horizontalHeader()->isSortIndicatorShown());
}

// At design size, Down stays in column 1 at 0. Right to column 2 scrolls by 305 − 300 = 5. A
// second Right finds no further column and stays at 5. Left back to column 1, which starts at 0,
// returns to 0.
void TestOkna::posunDoStran_data()
{
    QTest::addColumn<int>("sirkaOkna"); // px; 0: the window's design size
    QTest::addColumn<QList<int>>("poKlavesach"); // the scroll position after Down, Right, Right, Left
    // The columns (205 + 100 px) are a few pixels wider than the grid's view (300 px).
    QTest::newRow("design size") << 0 << QList<int>{0, 5, 5, 0};
    // A view of 150 px: the second column's right edge at 305 px needs 155; the first column,
    // wider than the view, is shown from its left edge.
    QTest::newRow("narrower than the first column") << 152 << QList<int>{0, 155, 155, 0};
}

// A list opens at the start of its columns and scrolls sideways only as far as the cell the
// keys make current needs.
void TestOkna::posunDoStran()
{
    QFETCH(int, sirkaOkna);
    QFETCH(QList<int>, poKlavesach);
    Okna e;
    pridej(e.db(), Druh::TypPredpisu, {"Zákon|Z", "Vyhláška|V"});
    // The MDI area is shown so the list can be exposed and get real geometry before scroll ranges
    // are read.
    e.mdi.show();
    SeznamCiselniku* s = e.seznam("frmTypGrd");
    QVERIFY(QTest::qWaitForWindowExposed(s, TRPELIVOST_MS));
    // A nonzero width narrows the window; processEvents then lets the grid recompute its scroll
    // range.
    if (sirkaOkna != 0)
        s->resize(sirkaOkna, s->height());
    QCoreApplication::processEvents();
    QTableView* g = s->mrizka();
    QScrollBar* h = g->horizontalScrollBar();
    QVERIFY2(h->maximum() > 0, "the columns fit the view: nothing to scroll");
    QCOMPARE(h->value(), h->minimum());
    // Before any key is pressed, the list must start at the left end with column 1 current.
    QCOMPARE(g->currentIndex().column(), 1);

    QList<int> posuny;
    // Each key goes to the grid, and the scroll value is recorded after each one.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(g, k);
        posuny << h->value();
    }
    QCOMPARE(posuny, poKlavesach);
}
