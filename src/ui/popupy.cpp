#include "ui/popupy.h"

#include "ui/detskeokno.h"
#include "ui/okna.h"
#include "ui/prompts.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>

#include <vector>

namespace popupy {

namespace {

struct Registr {
    std::vector<Rodina> rodiny;
    std::vector<Polozka> polozky;
    QHash<QString, QPointer<QMenu>> menus;
    QHash<QString, int> oddelovace; // separators made so far per menu
};

Registr& registr()
{
    static Registr r;
    return r;
}

QMenu* menuNebo(QWidget* vlastnik, const QString& nazev)
{
    if (QMenu* m = menu(nazev))
        return m;
    auto* m = new QMenu(vlastnik);
    m->setObjectName(nazev);
    registr().menus.insert(nazev, m);
    return m;
}

QAction* pridej(QMenu* m, const QString& nazev, const QString& titulek)
{
    QAction* a = m->addAction(titulek);
    a->setObjectName(nazev);
    return a;
}

void oddelovac(QMenu* m)
{
    const int cislo = ++registr().oddelovace[m->objectName()];
    m->addSeparator()->setObjectName(m->objectName() + QStringLiteral("Bar") + QString::number(cislo));
}

void vytvorRodinu(QWidget* vlastnik, const Rodina& r)
{
    QMenu* m = menuNebo(vlastnik, r.menu);
    const struct {
        const char* pripona;
        const char* titulek;
        const char* rezim;
    } polozky[] = {{"Novy", "&Nový", "novy"},
                   {"Upravit", "&Upravit", "upravit"},
                   {"Vymazat", "&Vymazat", "vymazat"},
                   {"Zobrazit", "&Zobrazit", "zobrazit"}};
    for (const auto& pol : polozky) {
        QAction* a = pridej(m, r.menu + QLatin1String(pol.pripona), QString::fromUtf8(pol.titulek));
        const QString rezim = QString::fromLatin1(pol.rezim);
        QObject::connect(a, &QAction::triggered, m, [r, rezim] {
            if (rezim == QLatin1String("vymazat") && r.nastavRadek)
                r.nastavRadek(radekMrizky(r.seznam, r.mrizka));
            if (r.nastavRezim)
                r.nastavRezim(rezim);
            okna::zobraz(r.editor);
        });
        if (rezim == QLatin1String("novy"))
            oddelovac(m);
    }
}

} // namespace

void registrujRodinu(Rodina rodina)
{
    registr().rodiny.push_back(std::move(rodina));
}

void registrujPolozku(Polozka polozka)
{
    registr().polozky.push_back(std::move(polozka));
}

void zrusRegistrace()
{
    registr().rodiny.clear();
    registr().polozky.clear();
}

void vytvorPopupy(QWidget* vlastnik)
{
    Registr& r = registr();
    r.menus.clear();
    r.oddelovace.clear();
    for (const Rodina& rodina : r.rodiny)
        vytvorRodinu(vlastnik, rodina);
    for (const Polozka& p : r.polozky) {
        QMenu* m = menuNebo(vlastnik, p.menu);
        if (p.oddelovacPred)
            oddelovac(m);
        QAction* a = pridej(m, p.nazev, p.titulek);
        if (p.prikaz)
            QObject::connect(a, &QAction::triggered, m, p.prikaz);
    }
}

QMenu* menu(const QString& nazev)
{
    return registr().menus.value(nazev).data();
}

void zakazNeregistrovane()
{
    const Registr& r = registr();
    auto zakaz = [](const QString& nabidka, const QString& nazev) {
        if (QMenu* m = menu(nabidka)) {
            if (QAction* a = m->findChild<QAction*>(nazev))
                a->setEnabled(false);
        }
    };
    for (const Rodina& rodina : r.rodiny) {
        if (okna::registrovano(rodina.editor))
            continue;
        for (const char* pripona : {"Novy", "Upravit", "Vymazat", "Zobrazit"})
            zakaz(rodina.menu, rodina.menu + QLatin1String(pripona));
    }
    for (const Polozka& p : r.polozky) {
        if (p.bezPrikazu || (!p.okno.isEmpty() && !okna::registrovano(p.okno)))
            zakaz(p.menu, p.nazev);
    }
}

void ukaz(const QString& nazev, const QPoint& kde, bool bezDat, const QStringList& polozkySRadkem)
{
    QMenu* m = menu(nazev);
    if (!m)
        return;
    QStringList jmena = polozkySRadkem;
    if (jmena.isEmpty()) {
        for (const char* pripona : {"Upravit", "Vymazat", "Zobrazit"})
            jmena << nazev + QLatin1String(pripona);
    }
    QList<QAction*> upravy;
    for (const QString& jmeno : jmena) {
        if (QAction* a = m->findChild<QAction*>(jmeno))
            upravy << a;
    }
    QList<bool> predtim;
    for (QAction* a : upravy) {
        predtim << a->isEnabled();
        if (bezDat)
            a->setEnabled(false);
    }
    QPointer<QMenu> hlidac(m);
    prompts().popup(*m, kde);
    if (!hlidac)
        return;
    for (int i = 0; i < upravy.size(); ++i)
        upravy[i]->setEnabled(predtim[i]);
}

int radekMrizky(const QString& okno, const QString& mrizka)
{
    auto* w = dynamic_cast<DetskeOkno*>(okna::instance(okno));
    return w ? w->radekMrizky(mrizka) : 0;
}

} // namespace popupy
