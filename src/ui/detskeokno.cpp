#include "ui/detskeokno.h"

#include "ui/aktivace.h"
#include "ui/twipy.h"
#include "ui/vstup.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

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

QSize DetskeOkno::sizeHint() const
{
    return m_navrh.isValid() ? m_navrh : QWidget::sizeHint();
}

void DetskeOkno::nastavVelikost(int sirka, int vyska)
{
    m_navrh = QSize(tw(sirka), tw(vyska));
    resize(m_navrh);
    // A window that changes its size while hosted takes its frame along.
    if (QMdiSubWindow* r = ramec())
        r->adjustSize();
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
}
