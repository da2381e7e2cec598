#include "risk/ui/polerizika.h"

#include "ui/datum.h"
#include "ui/viceradkovepole.h"
#include "ui/vyberovepole.h"

#include <QCheckBox>
#include <QLineEdit>

namespace riziko {

namespace {

void nastav(QLineEdit* e, const QString& t) { e->setText(t); }
void nastav(DatovePole* d, const QString& t) { d->nastavDatum(t); }
// The stored text stays shown even where the list no longer holds it.
void nastav(VyberovePole* c, const QString& t)
{
    c->setCurrentIndex(-1);
    c->setEditText(t);
}
void nastav(ViceradkovePole* v, const QString& t) { v->setText(t); }
void nastav(QCheckBox* c, const QString& t) { c->setChecked(t == QLatin1String("1")); }

QString text(const QLineEdit* e) { return e->text(); }
QString text(const DatovePole* d) { return d->datum(); }
QString text(const VyberovePole* c) { return c->currentText(); }
QString text(const ViceradkovePole* v) { return v->text(); }
QString text(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// Only boxes typed into have a length; choice boxes offer the stored texts, the date
// boxes have their mask.
void omez(QLineEdit* e, int delka)
{
    if (!e->isReadOnly() && delka > 0)
        e->setMaxLength(delka);
}
void omez(ViceradkovePole* v, int delka)
{
    if (!v->isReadOnly() && delka > 0)
        v->nastavLimit(delka);
}
void omez(DatovePole*, int) {}
void omez(VyberovePole*, int) {}
void omez(QCheckBox*, int) {}

void jenCteni(QLineEdit* e) { e->setReadOnly(true); }
void jenCteni(VyberovePole* c) { c->setZamceno(true); }
void jenCteni(ViceradkovePole* v) { v->setReadOnly(true); }
// A tick box has no read-only state.
void jenCteni(QCheckBox* c) { c->setEnabled(false); }

} // namespace

QWidget* ovladac(const std::vector<VazbaPole>& vazby, Pole p)
{
    for (const VazbaPole& v : vazby)
        if (v.pole == p)
            return std::visit([](auto* o) -> QWidget* { return o; }, v.ovladac);
    return nullptr;
}

QWidget* kOprave(const std::vector<VazbaPole>& vazby, Pole p, bool chybi)
{
    for (const VazbaPole& v : vazby)
        if (v.pole == p && chybi && v.zadani)
            return v.zadani;
    return ovladac(vazby, p);
}

void omez(const std::vector<VazbaPole>& vazby)
{
    for (const VazbaPole& v : vazby)
        std::visit([&](auto* o) { omez(o, delka(v.pole)); }, v.ovladac);
}

void ukaz(const std::vector<VazbaPole>& vazby, const Riziko& r)
{
    for (const VazbaPole& v : vazby)
        std::visit([&](auto* o) { nastav(o, r[v.pole]); }, v.ovladac);
}

void precti(const std::vector<VazbaPole>& vazby, Riziko& r)
{
    for (const VazbaPole& v : vazby)
        std::visit([&](auto* o) { r[v.pole] = text(o); }, v.ovladac);
}

void zamkni(const std::vector<VazbaPole>& vazby)
{
    for (const VazbaPole& v : vazby) {
        std::visit(
            [&](auto* o) {
                if (v.zamek == Zamek::Vypnuto)
                    o->setEnabled(false);
                else
                    jenCteni(o);
            },
            v.ovladac);
    }
}

} // namespace riziko
