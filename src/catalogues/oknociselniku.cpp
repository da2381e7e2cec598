#include "catalogues/oknociselniku.h"

#include "app/aktivace.h"
#include "app/twipy.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>


namespace {

// A title with its close box; no minimise or maximise button.
constexpr Qt::WindowFlags RAMEC = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint;

} // namespace

OknoCiselniku::OknoCiselniku(QWidget* parent)
    : QWidget(parent)
{
    if (!parent)
        setWindowFlags(Qt::Window | RAMEC);
    priAktivaci(this, [this] { aktivovano(); });
}

int OknoCiselniku::tw(int t) const
{
    return twipy::naPixely(t, logicalDpiX());
}

QRect OknoCiselniku::tw(int x, int y, int w, int h) const
{
    return QRect(tw(x), tw(y), tw(w), tw(h));
}

QSize OknoCiselniku::sizeHint() const
{
    return m_navrh.isValid() ? m_navrh : QWidget::sizeHint();
}

void OknoCiselniku::nastavVelikost(int sirka, int vyska)
{
    m_navrh = QSize(tw(sirka), tw(vyska));
    resize(m_navrh);
}

QMdiSubWindow* OknoCiselniku::ramec() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void OknoCiselniku::zavri()
{
    if (QMdiSubWindow* r = ramec())
        r->close();
    else
        close();
}

void OknoCiselniku::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    QMdiSubWindow* r = ramec();
    if (!r || m_napojeno == r || !r->mdiArea())
        return;
    m_napojeno = r;
    if (r->windowFlags() != (Qt::SubWindow | RAMEC)) {
        r->setWindowFlags(Qt::SubWindow | RAMEC);
        r->show(); // changing the flags hides the frame
    }
}
