#include "ui/datum.h"

#include "core/kontroladata.h"
#include "core/prevody.h"
#include "ui/kalendar.h"
#include "ui/prompts.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

DatovePole::DatovePole(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99.99.9999;_"));
    setMaxLength(10);
}

void DatovePole::nastavDatum(const QString& text)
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
    const auto d = datumy::zkontroluj(datum());
    if (d) {
        const QString tvar = datumy::kanonicky(*d);
        if (tvar != datum())
            nastavDatum(tvar);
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
    // a box that has gone from sight: its window is closing (and asks nothing, as Storno
    // does), or the page it stood on was hidden after the focus had gone elsewhere.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || m_kontroluje
        || !isVisible())
        return;
    m_kontroluje = true;
    zkontroluj();
    m_kontroluje = false;
}
