// The menu bar of the main window and which of its items are visible or usable.
#include "app/mdikalvem.h"

#include "app/kalvem1.h"
#include "app/okna.h"
#include "app/popupy.h"
#include "app/sluzby.h"
#include "app/vytvoreni_databaze.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Menu items that only show a window, and that window.
struct OknoPolozky {
    const char* polozka;
    const char* okno;
};

// This table drives both pripojPrikazy, which connects each item to okna::zobraz of its window,
// and zakazNeregistrovane, which disables an item whose window is not registered. mnuRiziPreh and
// mnuNapoOapl appear here only for the disabling and get their own handlers.
const OknoPolozky OKNA_POLOZEK[] = {
    {"mnuRiziPreh", "frmKalvemGrd"},
    {"mnuRiziDilc", "frmDilci"},
    {"mnuHodnZava", "frmZavaznostGrd"},
    {"mnuHodnPrav", "frmPravdepodobnostGrd"},
    {"mnuHodnFrek", "frmFrekvenceGrd"},
    {"mnuHodnVypo", "frmVypocet"},
    {"mnuHodnUrov", "frmUrovneGrd"},
    {"mnuCisePrac", "frmPracGrid"},
    {"mnuCiseSyst", "frmSystemy"},
    {"mnuCiseKate", "frmNebezpeciKateGrd"},
    {"mnuCiseDruh", "frmNebezpeciDruhGrd"},
    {"mnuCisePosk", "frmPoskozeniGrd"},
    {"mnuCiseTyp", "frmTypGrd"},
    {"mnuCisePred", "frmPredpisGrd"},
    {"mnuCisePoza", "frmPozadavky"},
    {"mnuCiseOchr", "frmOOPGrd"},
    {"mnuNastDoku", "frmNastDoc"},
    {"mnuAdmiUziv", "frmUzivatele"},
    {"mnuSkup", "frmSkupina"},
    {"mnuZmen", "frmChPassw"},
    {"mnuNapoOapl", "frmAbout"},
};

// Popup items and the edit window they open; the popup commands themselves are in popupy.
struct OknoPopupu {
    const char* menu;
    const char* okno;
};

// Used only by zakazNeregistrovane: when a list's edit window is not registered, the items of that
// list's popup are disabled.
const OknoPopupu OKNA_POPUPU[] = {
    {"mnuPracGrd", "frmPrac"},
    {"mnuKateGrd", "frmNebezpeciKate"},
    {"mnuDruhGrd", "frmNebezpeciDruh"},
    {"mnuPoskGrd", "frmPoskozeni"},
    {"mnuZavaGrd", "frmZavaznost"},
    {"mnuPravGrd", "frmPravdepodobnost"},
    {"mnuFrekGrd", "frmFrekvence"},
    {"mnuUrovGrd", "frmUrovne"},
    {"mnuOopGrd", "frmOOP"},
    {"mnuTypGrd", "frmTyp"},
    {"mnuPredpisGrd", "frmPredpis"},
    {"mnuKalvemGrd", "frmRiziko"},
    {"mnuUkolyGrd", "frmDilciUkol"},
};

QMenu* menu(QMenuBar* lista, const char* nazev, const QString& titulek)
{
    QMenu* m = lista->addMenu(titulek);
    m->setObjectName(QString::fromLatin1(nazev));
    // The menu's own action carries the name too, so every item is found as a QAction.
    m->menuAction()->setObjectName(QString::fromLatin1(nazev));
    return m;
}

QAction* polozka(QMenu* m, const char* nazev, const QString& titulek)
{
    QAction* a = m->addAction(titulek);
    a->setObjectName(QString::fromLatin1(nazev));
    return a;
}

void oddelovac(QMenu* m, const char* nazev)
{
    m->addSeparator()->setObjectName(QString::fromLatin1(nazev));
}

} // namespace

void MDIKalvem::vytvorNabidky()
{
    QMenuBar* lista = menuBar();
    // Keeps the bar drawn by Qt inside the main window instead of handing it to a platform menu
    // bar.
    lista->setNativeMenuBar(false);

    QMenu* rizi = menu(lista, "mnuRizi", QStringLiteral("Kalvem"));
    polozka(rizi, "mnuRiziPreh", QStringLiteral("Přehled rizik"));
    polozka(rizi, "mnuRiziDilc", QStringLiteral("Dílčí úkoly"));
    polozka(rizi, "mnuRiziKone", QStringLiteral("Konec"));

    QMenu* hodn = menu(lista, "mnuHodn", QStringLiteral("Hodnocení"));
    polozka(hodn, "mnuHodnZava", QStringLiteral("Závažnost"));
    polozka(hodn, "mnuHodnPrav", QStringLiteral("Pravděpodobnost"));
    polozka(hodn, "mnuHodnFrek", QStringLiteral("Frekvence"));
    oddelovac(hodn, "mnuHodnBar1");
    polozka(hodn, "mnuHodnVypo", QStringLiteral("Výpočet kalvem"));
    polozka(hodn, "mnuHodnUrov", QStringLiteral("Úrovně kalvem"));

    QMenu* cise = menu(lista, "mnuCise", QStringLiteral("Číselníky"));
    polozka(cise, "mnuCisePrac", QStringLiteral("Pracovník/činnost"));
    polozka(cise, "mnuCiseSyst", QStringLiteral("Systémy"));
    oddelovac(cise, "mnuCiseBar1");
    polozka(cise, "mnuCiseKate", QStringLiteral("Kategorie nebezpečí"));
    polozka(cise, "mnuCiseDruh", QStringLiteral("Druh nebezpečí"));
    polozka(cise, "mnuCisePosk", QStringLiteral("Předmět poškození"));
    oddelovac(cise, "mnuCiseBar2");
    polozka(cise, "mnuCiseTyp", QStringLiteral("Typ předpisu"));
    polozka(cise, "mnuCisePred", QStringLiteral("Předpisy"));
    polozka(cise, "mnuCisePoza", QStringLiteral("Požadavky"));
    oddelovac(cise, "mnuCiseBar3");
    polozka(cise, "mnuCiseOchr", QStringLiteral("Ochranné prostředky (OOPP)"));

    QMenu* nast = menu(lista, "mnuNast", QStringLiteral("Nastavení"));
    polozka(nast, "mnuNastVybe", QStringLiteral("Výběr databáze"));
    polozka(nast, "mnuNastVytv", QStringLiteral("Vytvoření databáze"));
    polozka(nast, "mnuNastKopi", QStringLiteral("Kopie databáze"))->setVisible(false); // shown by the admin right
    polozka(nast, "mnuNastPrih", QStringLiteral("Přihlášení"));
    polozka(nast, "mnuNastDoku", QStringLiteral("Dokumenty"));
    // NastavMenu shows this second Konec only while nobody is logged in.
    polozka(nast, "mnuNastKone", QStringLiteral("Konec"))->setVisible(false);

    QMenu* admi = menu(lista, "mnuAdmi", QStringLiteral("Administrace"));
    polozka(admi, "mnuAdmiUziv", QStringLiteral("Uživatelé"));
    polozka(admi, "mnuSkup", QStringLiteral("Skupiny"));
    polozka(admi, "mnuZmen", QStringLiteral("Změna hesla"));
    polozka(admi, "mnuAdmiVymaz", QStringLiteral("Vymazání záznamů rizik"));

    QMenu* napo = menu(lista, "mnuNapo", QStringLiteral("Nápověda"));
    polozka(napo, "mnuNapoKont", QStringLiteral("Kontext"));
    polozka(napo, "mnuNapoOapl", QStringLiteral("O aplikaci Kalvem"));

    // Nothing shows the conversion menu; it is kept for the conversions of older files.
    QMenu* konv = menu(lista, "mnuKonverze", QStringLiteral("Konverze"));
    konv->menuAction()->setVisible(false);
    polozka(konv, "mnuKonverze01", QStringLiteral(" x.0.x na x.1.x"))->setVisible(false);
    polozka(konv, "mnuKonverze02", QStringLiteral(" x.1.x na x.2.x"))->setVisible(false);
    // This item is not hidden itself, but it stays out of sight with its hidden menu;
    // zakazNeregistrovane disables every conversion item whose command is empty.
    polozka(konv, "mnuKonverze03", QStringLiteral(" x.2.x na x.3.x"));

    // The popup menus of the lists belong to this window but never appear in its menu bar.
    popupy::vytvorPopupy(this);

    // pripojPrikazy looks actions up by name, so it must run after every item and popup has been
    // created.
    pripojPrikazy();
}

void MDIKalvem::pripojPrikazy()
{
    // Finds the action by object name among this window's children; Q_ASSERT stops debug builds
    // when a name has no action.
    auto pripoj = [this](const char* nazev, auto f) {
        QAction* a = findChild<QAction*>(QString::fromLatin1(nazev));
        Q_ASSERT(a);
        connect(a, &QAction::triggered, this, f);
    };
    for (const OknoPolozky& p : OKNA_POLOZEK) {
        const QString okno = QString::fromLatin1(p.okno);
        // These two entries are in the table only for disabling; their own handlers are connected
        // below.
        if (qstrcmp(p.polozka, "mnuRiziPreh") == 0 || qstrcmp(p.polozka, "mnuNapoOapl") == 0)
            continue;
        // The window name is copied into the lambda, so each click shows the window paired with
        // its item.
        pripoj(p.polozka, [okno] { okna::zobraz(okno); });
    }
    pripoj("mnuRiziPreh", &MDIKalvem::mnuRiziPreh_Click);
    pripoj("mnuNapoOapl", &MDIKalvem::mnuNapoOapl_Click);
    pripoj("mnuRiziKone", &QWidget::close);
    pripoj("mnuNastKone", &QWidget::close);
    pripoj("mnuNastVybe", &MDIKalvem::mnuNastVybe_Click);
    pripoj("mnuNastVytv", [] { vytvoreniDatabaze(); });
    pripoj("mnuNastKopi", &MDIKalvem::mnuNastKopi_Click);
    pripoj("mnuNastPrih", &MDIKalvem::mnuNastPrih_Click);
    pripoj("mnuAdmiVymaz", &MDIKalvem::mnuAdmiVymaz_Click);
    pripoj("mnuNapoKont", &MDIKalvem::mnuNapoKont_Click);
    // The conversion commands are std::function values that may be empty; the check turns a click
    // on an unset one into nothing.
    pripoj("mnuKonverze01", [] { if (sluzby::Konverze01) sluzby::Konverze01(); });
    pripoj("mnuKonverze02", [] { if (sluzby::Konverze02) sluzby::Konverze02(); });
    pripoj("mnuKonverze03", [] { if (sluzby::Konverze03) sluzby::Konverze03(); });
}

void MDIKalvem::NastavMenu()
{
    const Kalvem1& s = modul();
    auto polozka = [this](const char* nazev) { return findChild<QAction*>(QString::fromLatin1(nazev)); };
    // Visibility follows the login: the data menus and Dokumenty appear only after login, and the
    // second Konec only before it.
    polozka("mnuNastKone")->setVisible(!s.Prihlasen);
    for (const char* nazev : {"mnuRizi", "mnuCise", "mnuHodn", "mnuAdmi", "mnuNastDoku"})
        polozka(nazev)->setVisible(s.Prihlasen);
    // Without a database path there is nothing to log in to; this method only hides Přihlášení and
    // never shows it again.
    if (s.CestaDatabaze.isEmpty())
        polozka("mnuNastPrih")->setVisible(false);
    zakazNeregistrovane();
}

// Items whose window or command is not part of the program yet are disabled, so that
// nothing offers what cannot be done. The rights may enable items again; this runs after
// them as well.
void MDIKalvem::zakazNeregistrovane()
{
    for (const OknoPolozky& p : OKNA_POLOZEK) {
        if (!okna::registrovano(QString::fromLatin1(p.okno)))
            findChild<QAction*>(QString::fromLatin1(p.polozka))->setEnabled(false);
    }
    const std::pair<const char*, const std::function<void()>*> konverze[] = {
        {"mnuKonverze01", &sluzby::Konverze01},
        {"mnuKonverze02", &sluzby::Konverze02},
        {"mnuKonverze03", &sluzby::Konverze03},
    };
    for (const auto& [nazev, prikaz] : konverze)
        findChild<QAction*>(QString::fromLatin1(nazev))->setEnabled(bool(*prikaz));

    auto zakazVPopupu = [](const char* menu, const char* polozka) {
        if (QMenu* m = popupy::menu(QString::fromLatin1(menu))) {
            if (QAction* a = m->findChild<QAction*>(QString::fromLatin1(polozka)))
                a->setEnabled(false);
        }
    };
    for (const OknoPopupu& p : OKNA_POPUPU) {
        if (okna::registrovano(QString::fromLatin1(p.okno)))
            continue;
        const QString nazev = QString::fromLatin1(p.menu);
        if (QMenu* m = popupy::menu(nazev)) {
            // In the popup of an unregistered window, every item except separators, the import
            // item and the export item is disabled; the checks below decide those two.
            for (QAction* a : m->actions()) {
                if (!a->isSeparator() && a->objectName() != QLatin1String("mnuPracGrdImport") &&
                    a->objectName() != QLatin1String("mnuOopGrdExport"))
                    a->setEnabled(false);
            }
        }
    }
    // OOP export depends on frmExportOOP being registered, not on frmOOP.
    if (!okna::registrovano(QStringLiteral("frmExportOOP")))
        zakazVPopupu("mnuOopGrd", "mnuOopGrdExport");
    // The partial-task list's Zobrazit depends on frmDilciUkol being registered.
    if (!okna::registrovano(QStringLiteral("frmDilciUkol")))
        zakazVPopupu("mnuDUgrd", "mnuDUGrdZobrazit");
    // Items that have no command at all.
    zakazVPopupu("mnuPracGrd", "mnuPracGrdImport");
    zakazVPopupu("mnuRiziPoza", "mnuRiziPozaVybrat");
    zakazVPopupu("mnuRiziPoza", "mnuRiziPozaVymazat");
}
