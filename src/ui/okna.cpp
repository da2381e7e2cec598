#include "ui/okna.h"

#include "ui/aktivace.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace okna {

namespace {

struct Registr {
    QHash<QString, Tovarna> tovarny;
    QHash<QString, QPointer<QWidget>> instance;
    QHash<QString, QString> polozky;
    Hostitel hostitel;
};

Registr& registr()
{
    static Registr r;
    return r;
}

// The keyboard goes to a control, never to the window itself, where typed keys would be lost:
// to the one the window chose (its constructor or activation handler, which runs before this)
// or the user had when it was last in front (a window keeps that control while another one
// is active), else to the first of its tab order.
void dejKlavesnici(QWidget* okno)
{
    QWidget* c = okno->focusWidget();
    if (!muzeMitKlavesnici(okno, c, Qt::ClickFocus))
        c = prvniVPoradi(okno);
    if (c)
        c->setFocus(Qt::OtherFocusReason);
    else
        okno->setFocus(Qt::OtherFocusReason);
}

} // namespace

void registruj(const QString& jmeno, Tovarna tovarna)
{
    registr().tovarny.insert(jmeno, std::move(tovarna));
}

bool registrovano(const QString& jmeno)
{
    return registr().tovarny.contains(jmeno);
}

void zrusRegistrace()
{
    registr().tovarny.clear();
    registr().polozky.clear();
}

void vazPolozku(const QString& polozka, const QString& okno)
{
    registr().polozky.insert(polozka, okno);
}

QString oknoPolozky(const QString& polozka)
{
    return registr().polozky.value(polozka);
}

QWidget* instance(const QString& jmeno)
{
    return registr().instance.value(jmeno).data();
}

QWidget* zobraz(const QString& jmeno)
{
    Registr& r = registr();
    QWidget* w = instance(jmeno);
    if (!w) {
        auto it = r.tovarny.constFind(jmeno);
        if (it == r.tovarny.constEnd())
            return nullptr;
        w = (*it)();
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (w->objectName().isEmpty())
            w->setObjectName(jmeno);
        r.instance.insert(jmeno, w);
        if (r.hostitel.pridej)
            r.hostitel.pridej(w);
    }
    w->show();
    if (r.hostitel.aktivuj)
        r.hostitel.aktivuj(w);
    else {
        w->raise();
        w->activateWindow();
    }
    dejKlavesnici(w);
    return w;
}

Navrat::Navrat()
{
    const Hostitel& h = registr().hostitel;
    m_okno = h.aktivni ? h.aktivni() : nullptr;
    if (m_okno)
        m_ovladac = m_okno->focusWidget();
}

Navrat::~Navrat() { vrat(); }

void Navrat::vrat()
{
    QWidget* okno = m_okno.data();
    m_okno = nullptr;
    const Hostitel& h = registr().hostitel;
    if (!okno || !okno->isVisible() || !h.aktivni)
        return;
    if (h.aktivni() != okno && h.aktivuj)
        h.aktivuj(okno);
    QWidget* c = m_ovladac.data();
    if (!muzeMitKlavesnici(okno, c, Qt::ClickFocus))
        c = okno->focusWidget();
    if (!muzeMitKlavesnici(okno, c, Qt::ClickFocus))
        c = prvniVPoradi(okno);
    if (c && !c->hasFocus())
        c->setFocus(Qt::OtherFocusReason);
}

void nastavHostitele(Hostitel hostitel)
{
    registr().hostitel = std::move(hostitel);
}

void hostujV(QMdiArea* oblast)
{
    oblast->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A window larger than the area stays reachable: the area scrolls to every part of it.
    oblast->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    oblast->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    nastavHostitele({[oblast](QWidget* w) { oblast->addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose); },
                     [oblast](QWidget* w) {
                         if (auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                             oblast->setActiveSubWindow(ramec);
                     },
                     [oblast]() -> QWidget* {
                         // While a message or another program has the keyboard, the area has
                         // no active window, but still its current one.
                         QMdiSubWindow* ramec = oblast->currentSubWindow();
                         return ramec ? ramec->widget() : nullptr;
                     }});
}

void proKazde(const std::function<void(QWidget*)>& f)
{
    const auto kopie = registr().instance;
    for (const QPointer<QWidget>& w : kopie) {
        if (w)
            f(w.data());
    }
}

} // namespace okna
