#include "regulations/ui/datum.h"

#include "core/prevody.h"
#include "kalvem1.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QTimer>
#include <QVBoxLayout>

DatovePole::DatovePole(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99.99.9999;_"));
}

void DatovePole::nastavObsah(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String(prevody::PRAZDNE_DATUM))
        clear();
    else
        setText(text);
}

void DatovePole::nastavDatum(const QDate& d)
{
    nastavObsah(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

std::optional<QDate> DatovePole::datum() const
{
    return prevody::datumZObrazovky(obsah());
}

bool DatovePole::zkontroluj()
{
    if (isReadOnly() || datum() || m_kontrola)
        return true;
    m_kontrola = true;
    prompts().zprava(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"), QStringLiteral("Datum"),
                     Prompts::Ikona::Vykricnik);
    setFocus();
    m_kontrola = false;
    return false;
}

void DatovePole::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the box has placed the caret where the click or the key put it.
    QTimer::singleShot(0, this, [this] { home(false); });
}

void DatovePole::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Leaving the box, not the window: a popup menu or another window taking the focus
    // for a moment is no leaving.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        zkontroluj();
}

// ---------------------------------------------------------------- frmKalendar

namespace {
QPointer<frmKalendar>& jediny()
{
    static QPointer<frmKalendar> k;
    return k;
}
} // namespace

frmKalendar::frmKalendar(QWidget* vlastnik)
    : QDialog(vlastnik, Qt::Tool)
{
    setObjectName(QStringLiteral("frmKalendar"));
    setWindowTitle(QStringLiteral("Kalendář"));
    setAttribute(Qt::WA_DeleteOnClose);
    cldDatum = pojmenuj(new QCalendarWidget(this), "cldDatum");
    cldDatum->setGridVisible(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cldDatum);
    connect(cldDatum, &QCalendarWidget::clicked, this, &frmKalendar::cldDatum_Click);
}

frmKalendar* frmKalendar::otevreny()
{
    return jediny().data();
}

frmKalendar* frmKalendar::ukaz(DatovePole* cil, const QString& klic, QWidget* vlastnik)
{
    stavRizika().CilKalendare = klic;
    frmKalendar* k = jediny();
    if (!k) {
        k = new frmKalendar(vlastnik ? vlastnik->window() : nullptr);
        jediny() = k;
    }
    k->m_cil = cil;
    const QString t = cil->obsah();
    const int den = int(prevody::val(t.mid(0, 2)));
    const int mesic = int(prevody::val(t.mid(3, 2)));
    const int rok = int(prevody::val(t.mid(6, 4)));
    const QDate d(rok, mesic, den);
    k->cldDatum->setSelectedDate(den != 0 && mesic != 0 && rok != 0 && d.isValid() ? d : QDate::currentDate());
    k->show();
    k->raise();
    k->activateWindow();
    return k;
}

void frmKalendar::cldDatum_Click(const QDate& datum)
{
    stavRizika().DatumKalendare = datum;
    if (m_cil)
        m_cil->nastavDatum(datum);
    close();
}
