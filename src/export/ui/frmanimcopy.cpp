#include "export/ui/frmanimcopy.h"

#include "export/stav.h"
#include "ui/obrazky.h"
#include "ui/okna.h"
#include "ui/ovladace.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// A frame with a title bar only: the window closes when its export ends.
constexpr Qt::WindowFlags RAMEC = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The bar's maximum when none is given.
constexpr int VYCHOZI_MAXIMUM = 1000;
// How far the maximum grows past a value that exceeds it.
constexpr int PRESAH = 10;
// Milliseconds between two frames of the copy animation.
constexpr int SNIMEK_MS = 120;

} // namespace

frmAnimCopy::frmAnimCopy(QWidget* parent)
    : DetskeOkno(parent)
{
    setObjectName(QStringLiteral("frmAnimCopy"));
    setWindowTitle(QString());
    pevnaVelikost();
    anmCopy = pojmenuj(new QLabel(this), "anmCopy");
    anmCopy->setGeometry(tw(240, 240, 4695, 615));
    anmCopy->setAlignment(Qt::AlignCenter);
    // The copy animation plays from the program's own pictures as long as the window is open.
    m_snimky = obrazky::kopirovani();
    if (!m_snimky.isEmpty())
        anmCopy->setPixmap(m_snimky.first());
    m_animace = new QTimer(this);
    m_animace->setInterval(SNIMEK_MS);
    connect(m_animace, &QTimer::timeout, this, &frmAnimCopy::dalsiSnimek);
    m_animace->start();
    lblAdmi = pojmenuj(new QLabel(QStringLiteral("Popis"), this), "lblAdmi");
    // The longer progress texts take a second line, in the room above the bar.
    lblAdmi->setGeometry(tw(240, 1080, 3660, 465));
    lblAdmi->setWordWrap(true);
    lblAdmi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    cmdStorno->setGeometry(tw(3960, 1080, 975, 375));
    prbAnim = pojmenuj(new QProgressBar(this), "prbAnim");
    prbAnim->setGeometry(tw(240, 1560, 4695, 255));
    prbAnim->setRange(0, 100);
    prbAnim->setValue(0);
    prbAnim->setTextVisible(false);
    nastavVnitrniVelikost(5205, 2130);
    m_popisCeka = new QTimer(this);
    m_popisCeka->setSingleShot(true);
    // A coarse timer may fire a twentieth of its interval early.
    m_popisCeka->setTimerType(Qt::PreciseTimer);
    connect(m_popisCeka, &QTimer::timeout, this, [this] {
        // Should the timer fire before the label's turn all the same (another clock, another
        // rounding), the text waits for what is left of the turn.
        if (popisNaRade())
            ukazPopis();
        else
            cekejNaRadu();
    });
    connect(prbAnim, &QProgressBar::valueChanged, this, [this](int hodnota) {
        if (!lblAdmi->updatesEnabled() && (hodnota == prbAnim->maximum() || popisNaRade()))
            ukazPopis();
    });
    connect(cmdStorno, &QPushButton::clicked, this, [] { stavExportu().ExportZrusen = true; });
}

frmAnimCopy::~frmAnimCopy() = default;

frmAnimCopy* frmAnimCopy::instance() { return okna::instance<frmAnimCopy>(QStringLiteral("frmAnimCopy")); }

frmAnimCopy* frmAnimCopy::zobraz()
{
    auto* okno = dynamic_cast<frmAnimCopy*>(okna::zobraz(QStringLiteral("frmAnimCopy")));
    if (okno)
        okno->m_bezi = true;
    return okno;
}

void frmAnimCopy::NastavScroll(int Min, int Maxim, const QString& txt, bool)
{
    if (!txt.isEmpty())
        lblAdmi->setText(txt);
    prbAnim->setRange(Min, Maxim <= 0 ? VYCHOZI_MAXIMUM : Maxim);
    prbAnim->setValue(prbAnim->minimum());
    prbAnim->show();
}

void frmAnimCopy::Scroll(int aValue)
{
    if (aValue > prbAnim->maximum())
        prbAnim->setMaximum(aValue + PRESAH);
    // A value below the minimum leaves the bar as it is.
    if (aValue >= prbAnim->minimum())
        prbAnim->setValue(aValue);
}

void frmAnimCopy::popis(const QString& text)
{
    if (!m_vykresleno && isVisible()) {
        // The export works on without yielding: the frame, its caption and every control
        // are painted now, not at the next pass of the event loop.
        m_vykresleno = true;
        lblAdmi->setText(text);
        if (QWidget* ramec = parentWidget())
            ramec->repaint();
        else
            repaint();
        m_popisUkazan.start();
        return;
    }
    if (popisNaRade()) {
        lblAdmi->setText(text);
        ukazPopis();
        return;
    }
    // The label takes the text unseen: nothing paints it before its turn.
    lblAdmi->setUpdatesEnabled(false);
    lblAdmi->setText(text);
    if (!m_popisCeka->isActive())
        cekejNaRadu();
}

void frmAnimCopy::zapsano(int n, int m) { m_zapsano = QStringLiteral(" (%1/%2)").arg(n).arg(m); }

void frmAnimCopy::krokDokonceni(const QString& text)
{
    cmdStorno->setEnabled(false);
    m_popisCeka->stop();
    lblAdmi->setUpdatesEnabled(true);
    lblAdmi->setText(text + m_zapsano);
    m_vykresleno = true;
    if (QWidget* ramec = parentWidget())
        ramec->repaint();
    else
        repaint();
    m_popisUkazan.start();
}

bool frmAnimCopy::popisNaRade() const { return !m_popisUkazan.isValid() || m_popisUkazan.elapsed() >= POPIS_MS; }

void frmAnimCopy::cekejNaRadu() { m_popisCeka->start(int(qMax<qint64>(0, POPIS_MS - m_popisUkazan.elapsed()))); }

void frmAnimCopy::ukazPopis()
{
    m_popisCeka->stop();
    lblAdmi->setUpdatesEnabled(true);
    lblAdmi->repaint();
    m_popisUkazan.start();
}

void frmAnimCopy::paintEvent(QPaintEvent* e)
{
    // Where this window paints under the label, the label is painted too: it shows the text
    // it holds, whether its turn has come or not.
    if (!lblAdmi->updatesEnabled() && e->region().intersects(lblAdmi->geometry())) {
        m_popisCeka->stop();
        lblAdmi->setUpdatesEnabled(true);
        m_popisUkazan.start();
    }
    DetskeOkno::paintEvent(e);
}

void frmAnimCopy::dalsiSnimek()
{
    if (m_snimky.isEmpty())
        return;
    m_snimek = (m_snimek + 1) % int(m_snimky.size());
    anmCopy->setPixmap(m_snimky[m_snimek]);
}

void frmAnimCopy::ukonci()
{
    m_bezi = false;
    close();
}

void frmAnimCopy::showEvent(QShowEvent* e)
{
    DetskeOkno::showEvent(e);
    if (m_napojeno)
        return;
    auto* ramec = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!ramec || !ramec->mdiArea())
        return;
    m_napojeno = true;
    ramec->setWindowFlags(RAMEC);
    ramec->show();
    vycentruj();
    connect(ramec->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && w != parentWidget())
            QTimer::singleShot(0, this, [this] { drzAktivni(); });
    });
}

void frmAnimCopy::vycentruj()
{
    auto* ramec = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* oblast = ramec ? ramec->mdiArea() : nullptr;
    if (!oblast)
        return;
    const QSize o = oblast->viewport()->size();
    ramec->move(o.width() / 2 - ramec->width() / 2, o.height() / 2 - ramec->height() / 2);
}

void frmAnimCopy::drzAktivni()
{
    auto* ramec = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!m_bezi || !ramec || !ramec->mdiArea())
        return;
    if (ramec->mdiArea()->activeSubWindow() != ramec)
        ramec->mdiArea()->setActiveSubWindow(ramec);
}

void frmAnimCopy::closeEvent(QCloseEvent* e)
{
    // While its export runs, only the export closes the window.
    if (m_bezi) {
        e->ignore();
        return;
    }
    DetskeOkno::closeEvent(e);
}
