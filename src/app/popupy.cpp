/*
 * Builds the popup menus of the list windows, keeps them in a name-keyed table and turns their
 * commands into writes of the shared module state. Each family in RODINY gets a menu of four
 * items. Each item stores the family's mode word, and for deletion also the selected grid row, in
 * Kalvem1 members chosen by pointer-to-member, then opens the edit window through okna. Some menus
 * gain extra items, and some are bare holders that other windows connect. vytvorPopupy must run
 * before menu or ukaz finds anything.
 */
#include "app/popupy.h"

#include "app/kalvem1.h"
#include "app/okna.h"
#include "app/prompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace popupy {

namespace {

// One family of list and edit window, as its popup menu serves it.
struct Rodina {
    const char* menu;                // popup menu and prefix of its item names
    // Pointers to members, applied to the one module object with .*, so one table row names both
    // variables of its family.
    QString Kalvem1::*rezim;         // mode variable of the edit window
    int Kalvem1::*radek;             // row variable recorded by "&Vymazat"
    const char* seznam;              // list window
    const char* mrizka;              // its grid
    const char* editor;              // edit window
};

// In the last family frmRiziko is the list window, while it is also the edit window of the
// mnuKalvemGrd family.
const Rodina RODINY[] = {
    {"mnuPracGrd", &Kalvem1::RezimPracovnik, &Kalvem1::RadekPracovnik, "frmPracGrid", "grdPrac", "frmPrac"},
    {"mnuKateGrd", &Kalvem1::RezimKategorie, &Kalvem1::RadekKategorie, "frmNebezpeciKateGrd", "grdKate",
     "frmNebezpeciKate"},
    {"mnuDruhGrd", &Kalvem1::RezimDruh, &Kalvem1::RadekDruh, "frmNebezpeciDruhGrd", "grdDruh", "frmNebezpeciDruh"},
    {"mnuPoskGrd", &Kalvem1::RezimPoskozeni, &Kalvem1::RadekPoskozeni, "frmPoskozeniGrd", "grdPosk", "frmPoskozeni"},
    {"mnuZavaGrd", &Kalvem1::RezimZavaznost, &Kalvem1::RadekZavaznost, "frmZavaznostGrd", "grdZava", "frmZavaznost"},
    {"mnuPravGrd", &Kalvem1::RezimPravdepodobnost, &Kalvem1::RadekPravdepodobnost, "frmPravdepodobnostGrd", "grdPrav",
     "frmPravdepodobnost"},
    {"mnuFrekGrd", &Kalvem1::RezimFrekvence, &Kalvem1::RadekFrekvence, "frmFrekvenceGrd", "grdFrek", "frmFrekvence"},
    {"mnuUrovGrd", &Kalvem1::RezimUroven, &Kalvem1::RadekUroven, "frmUrovneGrd", "grdUrov", "frmUrovne"},
    {"mnuOopGrd", &Kalvem1::RezimOop, &Kalvem1::RadekOop, "frmOOPGrd", "grdOop", "frmOOP"},
    {"mnuTypGrd", &Kalvem1::RezimTyp, &Kalvem1::RadekTyp, "frmTypGrd", "grdTyp", "frmTyp"},
    {"mnuPredpisGrd", &Kalvem1::RezimPredpis, &Kalvem1::RadekPredpis, "frmPredpisGrd", "grdPredpis", "frmPredpis"},
    {"mnuKalvemGrd", &Kalvem1::RezimRiziko, &Kalvem1::RadekRiziko, "frmKalvemGrd", "grdKalvem", "frmRiziko"},
    {"mnuUkolyGrd", &Kalvem1::RezimUkol, &Kalvem1::RadekUkol, "frmRiziko", "grdUkoly", "frmDilciUkol"},
};

// A function-local static built on first use; QPointer values turn null when a menu dies with its
// owner, so a lookup then gives nullptr, not a dangling pointer.
QHash<QString, QPointer<QMenu>>& menus()
{
    static QHash<QString, QPointer<QMenu>> m;
    return m;
}

QMenu* novyMenu(QWidget* vlastnik, const QString& nazev)
{
    auto* m = new QMenu(vlastnik);
    m->setObjectName(nazev);
    menus().insert(nazev, m);
    return m;
}

// Items are found by objectName: menu "mnuPracGrd" with suffix "Upravit" gives
// "mnuPracGrdUpravit".
QAction* polozka(QMenu* m, const QString& nazev, const QString& titulek)
{
    QAction* a = m->addAction(titulek);
    a->setObjectName(nazev);
    return a;
}

void oddelovac(QMenu* m, int cislo)
{
    // Names run menu name, "Bar", number, e.g. "mnuPracGrdBar1", so two separators in one menu
    // stay distinct.
    m->addSeparator()->setObjectName(m->objectName() + QStringLiteral("Bar") + QString::number(cislo));
}

// A command that hands a mode word to an edit window.
void prikaz(const Rodina& r, const QString& rezim)
{
    Kalvem1& s = modul();
    // The row is taken only for deletion, and before the mode word and the window, so the edit
    // window finds both on opening; it is 0 when no row is selected.
    if (rezim == QLatin1String("vymazat"))
        s.*(r.radek) = radekMrizky(QString::fromLatin1(r.seznam), QString::fromLatin1(r.mrizka));
    s.*(r.rezim) = rezim;
    okna::zobraz(QString::fromLatin1(r.editor));
}

void vytvorRodinu(QWidget* vlastnik, const Rodina& r)
{
    const QString p = QString::fromLatin1(r.menu);
    QMenu* m = novyMenu(vlastnik, p);
    const struct {
        const char* pripona;
        const char* titulek;
        const char* rezim;
    } polozky[] = {{"Novy", "&Nový", "novy"},
                   {"Upravit", "&Upravit", "upravit"},
                   {"Vymazat", "&Vymazat", "vymazat"},
                   {"Zobrazit", "&Zobrazit", "zobrazit"}};
    for (const auto& pol : polozky) {
        // Titles hold Czech letters, hence UTF-8; names and mode words are plain ASCII.
        QAction* a = polozka(m, p + QLatin1String(pol.pripona), QString::fromUtf8(pol.titulek));
        const QString rezim = QString::fromLatin1(pol.rezim);
        // Capturing r by reference holds because it refers into the static RODINY array; the
        // connection ends when the menu m is destroyed.
        QObject::connect(a, &QAction::triggered, m, [&r, rezim] { prikaz(r, rezim); });
        // Gives the order New, separator, Edit, Delete, Show.
        if (pol.rezim == QLatin1String("novy"))
            oddelovac(m, 1);
    }
}

} // namespace

void vytvorPopupy(QWidget* vlastnik)
{
    for (const Rodina& r : RODINY)
        vytvorRodinu(vlastnik, r);

    // Extra items of single families.
    QMenu* prac = menu(QStringLiteral("mnuPracGrd"));
    oddelovac(prac, 2);
    // Not connected: choosing it does nothing.
    polozka(prac, QStringLiteral("mnuPracGrdImport"), QStringLiteral("&Import")); // has no command

    QMenu* oop = menu(QStringLiteral("mnuOopGrd"));
    oddelovac(oop, 2);
    // Opens the export window with no mode word.
    QObject::connect(polozka(oop, QStringLiteral("mnuOopGrdExport"), QStringLiteral("&Export")), &QAction::triggered,
                     oop, [] { okna::zobraz(QStringLiteral("frmExportOOP")); });

    QMenu* kalvem = menu(QStringLiteral("mnuKalvemGrd"));
    oddelovac(kalvem, 2);
    QObject::connect(polozka(kalvem, QStringLiteral("mnuKalvemGrdKopie"), QStringLiteral("&Kopie")), &QAction::triggered,
                     kalvem, [] {
                         // Only the mode word; unlike the family commands no grid row is recorded.
                         modul().RezimRiziko = QStringLiteral("kopie");
                         okna::zobraz(QStringLiteral("frmRiziko"));
                     });

    QMenu* du = novyMenu(vlastnik, QStringLiteral("mnuDUgrd"));
    QObject::connect(polozka(du, QStringLiteral("mnuDUGrdZobrazit"), QStringLiteral("&Detail")), &QAction::triggered,
                     du, [] {
                         // Writes into RezimUkol, the same variable the mnuUkolyGrd family uses.
                         modul().RezimUkol = QStringLiteral("zobrazitdu");
                         okna::zobraz(QStringLiteral("frmDilciUkol"));
                     });

    // Menus whose commands belong to the windows that show them: the workplace tree
    // and the regulation picker connect to these items themselves.
    QMenu* syst = novyMenu(vlastnik, QStringLiteral("mnuSystTrv"));
    // Not connected here: these items do nothing until the window that shows them connects them.
    polozka(syst, QStringLiteral("mnuSystTrvNovy"), QStringLiteral("&Nový"));
    oddelovac(syst, 1);
    polozka(syst, QStringLiteral("mnuSystTrvUpravit"), QStringLiteral("&Upravit"));
    polozka(syst, QStringLiteral("mnuSystTrvVymazat"), QStringLiteral("&Vymazat"));
    QMenu* pp = novyMenu(vlastnik, QStringLiteral("mnuPredpisPozadavekGrd"));
    polozka(pp, QStringLiteral("mnuPredpisPozadavekGrdPridat"), QStringLiteral("&Přidat"));

    // Items without a command.
    QMenu* poza = novyMenu(vlastnik, QStringLiteral("mnuRiziPoza"));
    polozka(poza, QStringLiteral("mnuRiziPozaVybrat"), QStringLiteral("&Vybrat"));
    polozka(poza, QStringLiteral("mnuRiziPozaVymazat"), QStringLiteral("&Vymazat"));
}

QMenu* menu(const QString& nazev)
{
    // An unknown name gives a default QPointer, whose data() is nullptr.
    return menus().value(nazev).data();
}

void ukaz(const QString& nazev, const QPoint& kde, bool bezDat)
{
    QMenu* m = menu(nazev);
    if (!m)
        return;
    // A menu lacking some of these items just yields a shorter list.
    QList<QAction*> upravy;
    for (const char* pripona : {"Upravit", "Vymazat", "Zobrazit"}) {
        if (QAction* a = m->findChild<QAction*>(nazev + QLatin1String(pripona)))
            upravy << a;
    }
    // Each item's own state is kept, so one disabled for another reason stays disabled afterwards.
    QList<bool> predtim;
    for (QAction* a : upravy) {
        predtim << a->isEnabled();
        if (bezDat)
            a->setEnabled(false);
    }
    // If the menu is deleted while the popup is up, its actions are gone, and restoring them would
    // touch freed objects.
    QPointer<QMenu> hlidac(m);
    prompts().popup(*m, kde);
    if (!hlidac)
        return;
    for (int i = 0; i < upravy.size(); ++i)
        upravy[i]->setEnabled(predtim[i]);
}

int radekMrizky(const QString& okno, const QString& mrizka)
{
    QWidget* w = okna::instance(okno);
    if (!w)
        return 0;
    auto* view = w->findChild<QAbstractItemView*>(mrizka);
    if (!view || !view->currentIndex().isValid())
        return 0;
    // Qt rows start at 0: the third row selected gives row 2 and a result of 3.
    return view->currentIndex().row() + 1;
}

} // namespace popupy
