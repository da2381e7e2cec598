#include "ui/datum.h"

#include "core/kontroladata.h"
#include "core/prevody.h"
#include "ui/kalendar.h"
#include "ui/prompts.h"

#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {

// The window a box stands in: the child window inside its MDI frame, or its top-level window.
const QWidget* okno(const QWidget* w)
{
    while (!w->isWindow() && w->parentWidget() && !qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

} // namespace

DatovePole::DatovePole(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99.99.9999;_"));
    setMaxLength(10);
}

void DatovePole::nastavDatum(const QString& text)
{
    ukaz(text);
    m_nacteno = datum();
}

void DatovePole::ukaz(const QString& text)
{
    const QString t = prevody::orizni(text);
    if (t.isEmpty() || t == QLatin1String(prevody::PRAZDNE_DATUM)) {
        setText(QString());
        return;
    }
    // Position by position, so that a prompt character keeps its place.
    QString cislice;
    for (QChar c : t)
        if (c != QLatin1Char('.'))
            cislice += c.isDigit() ? c : QLatin1Char(' ');
    setText(cislice.left(2) + QLatin1Char('.') + cislice.mid(2, 2) + QLatin1Char('.') + cislice.mid(4, 4));
}

void DatovePole::nastavDatum(const QDate& datum)
{
    nastavDatum(datumy::kanonicky(datum));
}

bool DatovePole::zkontroluj()
{
    if (datumy::zobrazenoZUlozeni(datum(), m_nacteno))
        return true;
    const auto d = datumy::zkontroluj(datum());
    if (d) {
        const QString tvar = datumy::kanonicky(*d);
        if (tvar != datum())
            ukaz(tvar);
        return true;
    }
    Kalendar::zavri();
    prompts().zprava(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"), QStringLiteral("Datum"),
                     Prompts::Ikona::Vykricnik);
    setFocus(Qt::OtherFocusReason);
    return false;
}

void DatovePole::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // A click places the caret after this handler; the start wins all the same.
    QPointer<DatovePole> ja(this);
    QTimer::singleShot(0, this, [ja] {
        if (ja && ja->hasFocus())
            ja->setCursorPosition(0);
    });
    setCursorPosition(0);
}

void DatovePole::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Switching to another application, or a menu opening, does not leave the box. Nor does
    // closing its window, which asks nothing (as Storno does): the window is hidden before
    // the focus leaves it, and a message would come after the window had gone.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || m_kontroluje
        || !okno(this)->isVisible())
        return;
    m_kontroluje = true;
    zkontroluj();
    m_kontroluje = false;
}
