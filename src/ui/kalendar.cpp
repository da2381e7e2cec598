#include "ui/kalendar.h"

#include "core/kontroladata.h"
#include "ui/datum.h"
#include "ui/ovladace.h"

#include <QCalendarWidget>

namespace {

QPointer<Kalendar> g_kalendar;
QString g_cil;

// Client area 4155 x 2460 twips, the calendar at 120, 120, 3735 x 2175.
constexpr int SIRKA = 4155, VYSKA = 2460;

} // namespace

Kalendar::Kalendar(QWidget* vlastnik)
    : QWidget(vlastnik, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmKalendar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kalendář"));
    m_kalendar = pojmenuj(new QCalendarWidget(this), "cldDatum");
    m_kalendar->setMinimumDate(QDate(datumy::PRVNI_ROK, 1, 1));
    m_kalendar->setMaximumDate(QDate(datumy::POSLEDNI_ROK, 12, 31));
    m_kalendar->setGridVisible(true);
    m_kalendar->setGeometry(twipy::naPixely(120), twipy::naPixely(120), twipy::naPixely(3735), twipy::naPixely(2175));
    nastavVnitrniVelikostVTwipech(this, SIRKA, VYSKA);
    connect(m_kalendar, &QCalendarWidget::clicked, this, &Kalendar::vyber);
    connect(m_kalendar, &QCalendarWidget::activated, this, &Kalendar::vyber);
}

Kalendar* Kalendar::otevri(DatovePole* box, const QString& klic, const QDate& dnes)
{
    if (!g_kalendar)
        g_kalendar = new Kalendar(box ? box->window() : nullptr);
    g_cil = klic;
    g_kalendar->m_box = box;
    g_kalendar->m_kalendar->setSelectedDate(datumy::proKalendar(box ? box->datum() : QString(), dnes));
    g_kalendar->show();
    g_kalendar->raise();
    g_kalendar->activateWindow();
    return g_kalendar;
}

Kalendar* Kalendar::instance()
{
    return g_kalendar;
}

void Kalendar::zavri()
{
    if (Kalendar* k = g_kalendar) {
        g_kalendar = nullptr; // gone at once, while Qt deletes it later
        k->close();
    }
}

void Kalendar::closeEvent(QCloseEvent* e)
{
    if (g_kalendar == this)
        g_kalendar = nullptr;
    QWidget::closeEvent(e);
}

QString Kalendar::cil()
{
    return g_cil;
}

void Kalendar::vyber(const QDate& datum)
{
    if (!datum.isValid())
        return;
    // The window of the box may have closed meanwhile: then the pick writes nothing.
    if (m_box)
        m_box->nastavDatum(datum);
}
