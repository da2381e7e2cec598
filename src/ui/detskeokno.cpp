#include "ui/detskeokno.h"

#include "ui/aktivace.h"
#include "ui/twipy.h"
#include "ui/vstup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace {

// A title with its close box; no minimise or maximise button.
constexpr Qt::WindowFlags RAMEC = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint;

} // namespace

DetskeOkno::DetskeOkno(QWidget* parent)
    : QWidget(parent)
{
    if (!parent)
        setWindowFlags(Qt::Window | RAMEC);
    priAktivaci(this, [this] { aktivovano(); });
}

int DetskeOkno::tw(int t) const
{
    return twipy::naPixely(t, logicalDpiX());
}

QRect DetskeOkno::tw(int x, int y, int w, int h) const
{
    return QRect(tw(x), tw(y), tw(w), tw(h));
}

QSize okrajeOkna(const QWidget* okno)
{
    QStyle* styl = okno ? okno->style() : QApplication::style();
    QStyleOptionTitleBar titulek;
    titulek.initFrom(okno);
    titulek.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    titulek.titleBarState = Qt::WindowActive;
    // A framed title bar is a few pixels higher, as QMdiSubWindow draws it.
    const bool bezOkraje = styl->styleHint(QStyle::SH_TitleBar_NoBorder, &titulek, nullptr);
    const int lista = styl->pixelMetric(QStyle::PM_TitleBarHeight, &titulek, nullptr) + (bezOkraje ? 0 : 4);
    const int okraj = styl->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, nullptr);
    return QSize(2 * okraj, lista + okraj);
}

QSize naObrazovku(const QSize& velikost, const QWidget* okno)
{
    const QScreen* s = okno && okno->screen() ? okno->screen() : QGuiApplication::primaryScreen();
    return s ? velikost.boundedTo(s->availableGeometry().size()) : velikost;
}

void drzVOblasti(QMdiSubWindow* ramec)
{
    QMdiArea* oblast = ramec ? ramec->mdiArea() : nullptr;
    if (!oblast || ramec->isMaximized() || ramec->isMinimized())
        return;
    const QSize o = oblast->viewport()->size();
    QPoint p = ramec->pos();
    p.setX(std::max(0, std::min(p.x(), o.width() - ramec->width())));
    p.setY(std::max(0, std::min(p.y(), o.height() - ramec->height())));
    if (p != ramec->pos())
        ramec->move(p);
}

QSize DetskeOkno::okraje() const
{
    if (QMdiSubWindow* r = ramec()) {
        const QMargins m = r->contentsMargins();
        if (!m.isNull())
            return QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    return okrajeOkna(this);
}

QSize DetskeOkno::vnejsiVelikost() const
{
    if (QMdiSubWindow* r = ramec(); r && r->mdiArea())
        return r->size();
    return size() + okraje();
}

QSize DetskeOkno::navrh() const
{
    if (!m_navrh.isValid())
        return {};
    return m_vnejsi ? m_navrh : m_navrh + okraje();
}

QSize DetskeOkno::sizeHint() const
{
    if (!m_navrh.isValid())
        return QWidget::sizeHint();
    return m_vnejsi ? (m_navrh - okraje()).expandedTo(QSize(0, 0)) : m_navrh;
}

void DetskeOkno::nastavVelikost(int sirka, int vyska)
{
    velikost(sirka, vyska, true);
}

void DetskeOkno::nastavVnitrniVelikost(int sirka, int vyska)
{
    velikost(sirka, vyska, false);
}

void DetskeOkno::velikost(int sirka, int vyska, bool vnejsi)
{
    const QSize okraj = vnejsi ? QSize(0, 0) : okraje();
    m_navrh = naObrazovku(QSize(tw(sirka), tw(vyska)) + okraj, this) - okraj;
    m_vnejsi = vnejsi;
    uplatniMeze();
    resize(sizeHint());
    // A window that changes its size while hosted takes its frame along.
    upravRamec();
}

void DetskeOkno::pevnaVelikost()
{
    m_pevna = true;
    uplatniMeze();
    upravRamec();
}

void DetskeOkno::nastavPolohu(int vlevo, int nahore)
{
    m_poloha = QPoint(vlevo, nahore);
}

void DetskeOkno::nastavNejmensi(int sirka, int vyska)
{
    m_nejmensi = QSize(tw(sirka), tw(vyska));
    uplatniMeze();
    upravRamec();
}

// The limits of the window and of its frame. The frame takes no limits from the window
// it holds: a drag of its edges stops only at its own.
void DetskeOkno::uplatniMeze()
{
    QMdiSubWindow* r = ramec();
    if (r && !r->mdiArea())
        r = nullptr;
    if (m_pevna && m_navrh.isValid()) {
        setFixedSize(sizeHint());
        if (r)
            r->setFixedSize(navrh());
    } else if (m_nejmensi.isValid()) {
        setMinimumSize((m_nejmensi - okraje()).expandedTo(QSize(0, 0)));
        if (r)
            r->setMinimumSize(m_nejmensi);
    }
}

void DetskeOkno::upravRamec()
{
    QMdiSubWindow* r = ramec();
    if (!r || !m_navrh.isValid() || !r->mdiArea())
        return;
    uplatniMeze();
    r->resize(navrh().expandedTo(r->minimumSize()));
    drzVOblasti(r);
}

int DetskeOkno::radekMrizky(const QString& mrizka) const
{
    auto* view = findChild<QAbstractItemView*>(mrizka);
    if (!view || !view->currentIndex().isValid())
        return 0;
    return view->currentIndex().row() + 1;
}

QMdiSubWindow* DetskeOkno::ramec() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void DetskeOkno::zavri()
{
    close();
}

void DetskeOkno::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // A window closed from inside takes its frame along. When the frame started the
    // closing, it is closing already and this call returns at once.
    if (QMdiSubWindow* r = ramec()) {
        r->setAttribute(Qt::WA_DeleteOnClose);
        r->close();
    }
}

void DetskeOkno::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    hlidejVstupy(this);
    QMdiSubWindow* r = ramec();
    if (!r || m_napojeno == r || !r->mdiArea())
        return;
    m_napojeno = r;
    if (r->windowFlags() != (Qt::SubWindow | RAMEC)) {
        r->setWindowFlags(Qt::SubWindow | RAMEC);
        r->show(); // changing the flags hides the frame
    }
    if (m_poloha)
        r->move(tw(m_poloha->x()), tw(m_poloha->y()));
    upravRamec();
}
