// The menu bar of the main window and which of its items are visible or usable.
#include "frame/ui/mdikalvem.h"

#include "frame/sluzby.h"
#include "frame/ui/vytvoreni_databaze.h"
#include "frame/relace.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/prace.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <type_traits>

namespace {

// Menu items that only show a window; which window is bound by the composition root.
const char* const OKENNI_POLOZKY[] = {
    "mnuRiziPreh", "mnuRiziDilc", "mnuHodnZava", "mnuHodnPrav", "mnuHodnFrek", "mnuHodnVypo", "mnuHodnUrov",
    "mnuCisePrac", "mnuCiseSyst", "mnuCiseKate", "mnuCiseDruh", "mnuCisePosk", "mnuCiseTyp",  "mnuCisePred",
    "mnuCisePoza", "mnuCiseOchr", "mnuNastDoku", "mnuAdmiUziv", "mnuSkup",     "mnuZmen",
};

bool maOkno(const char* polozka)
{
    const QString okno = okna::oknoPolozky(QString::fromLatin1(polozka));
    return !okno.isEmpty() && okna::registrovano(okno);
}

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
    polozka(konv, "mnuKonverze03", QStringLiteral(" x.2.x na x.3.x"));

    // The popup menus of the lists belong to this window but never appear in its menu bar.
    popupy::vytvorPopupy(this);

    pripojPrikazy();
}

void MDIKalvem::pripojPrikazy()
{
    auto pripoj = [this](const char* nazev, auto f) {
        QAction* a = findChild<QAction*>(QString::fromLatin1(nazev));
        Q_ASSERT(a);
        connect(a, &QAction::triggered, this, f);
    };
    for (const char* p : OKENNI_POLOZKY) {
        if (qstrcmp(p, "mnuRiziPreh") == 0)
            continue;
        const QString polozka = QString::fromLatin1(p);
        pripoj(p, [polozka] { okna::zobraz(okna::oknoPolozky(polozka)); });
    }
    pripoj("mnuRiziPreh", &MDIKalvem::mnuRiziPreh_Click);
    pripoj("mnuNapoOapl", &MDIKalvem::mnuNapoOapl_Click);
    // Commands that close, replace or copy the open database wait for running work, which
    // still reads it: they are disabled meanwhile and refuse a trigger that gets through.
    auto pripojDb = [this](const char* nazev, auto f) {
        QAction* a = findChild<QAction*>(QString::fromLatin1(nazev));
        Q_ASSERT(a);
        connect(a, &QAction::triggered, this, [this, f] {
            if (prace::bezi())
                return;
            if constexpr (std::is_member_function_pointer_v<decltype(f)>)
                (this->*f)();
            else
                f();
        });
        connect(&prace::Oznameni::instance(), &prace::Oznameni::zmena, a, [a](bool bezi) { a->setEnabled(!bezi); });
    };
    pripojDb("mnuRiziKone", &QWidget::close);
    pripojDb("mnuNastKone", &QWidget::close);
    pripojDb("mnuNastVybe", &MDIKalvem::mnuNastVybe_Click);
    pripojDb("mnuNastVytv", [this] { vytvoreniDatabaze(m_relace); });
    pripojDb("mnuNastKopi", &MDIKalvem::mnuNastKopi_Click);
    pripojDb("mnuNastPrih", &MDIKalvem::mnuNastPrih_Click);
    pripojDb("mnuAdmiVymaz", &MDIKalvem::mnuAdmiVymaz_Click);
    pripojDb("mnuKonverze01", [] { if (sluzby::Konverze01) sluzby::Konverze01(); });
    pripojDb("mnuKonverze02", [] { if (sluzby::Konverze02) sluzby::Konverze02(); });
    pripojDb("mnuKonverze03", [] { if (sluzby::Konverze03) sluzby::Konverze03(); });
    pripoj("mnuNapoKont", &MDIKalvem::mnuNapoKont_Click);
}

void MDIKalvem::NastavMenu()
{
    const Relace& s = m_relace;
    auto polozka = [this](const char* nazev) { return findChild<QAction*>(QString::fromLatin1(nazev)); };
    polozka("mnuNastKone")->setVisible(!s.Prihlasen);
    for (const char* nazev : {"mnuRizi", "mnuCise", "mnuHodn", "mnuAdmi", "mnuNastDoku"})
        polozka(nazev)->setVisible(s.Prihlasen);
    if (s.CestaDatabaze.isEmpty())
        polozka("mnuNastPrih")->setVisible(false);
    zakazNeregistrovane();
}

// Items whose window or command is not part of the program yet are disabled, so that
// nothing offers what cannot be done. The rights may enable items again; this runs after
// them as well.
void MDIKalvem::zakazNeregistrovane()
{
    for (const char* p : OKENNI_POLOZKY) {
        if (!maOkno(p))
            findChild<QAction*>(QString::fromLatin1(p))->setEnabled(false);
    }
    const std::pair<const char*, const std::function<void()>*> konverze[] = {
        {"mnuKonverze01", &sluzby::Konverze01},
        {"mnuKonverze02", &sluzby::Konverze02},
        {"mnuKonverze03", &sluzby::Konverze03},
    };
    for (const auto& [nazev, prikaz] : konverze)
        findChild<QAction*>(QString::fromLatin1(nazev))->setEnabled(bool(*prikaz));

    popupy::zakazNeregistrovane();
}
