#include "ui/viceradkovepole.h"

#include "core/prevody.h"

#include <QSignalBlocker>

namespace {

// The longest start of `text` that takes at most `limit` characters when stored, a line
// break `zalomeni` characters; a letter outside the basic plane stays whole.
QString zacatek(const QString& text, int limit, int zalomeni)
{
    int delka = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int znaky = text.at(i) == QLatin1Char('\n') ? zalomeni : 1;
        if (delka + znaky > limit)
            break;
        delka += znaky;
        i += n;
    }
    return text.left(i);
}

} // namespace

ViceradkovePole::ViceradkovePole(int limit, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_limit(limit)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &ViceradkovePole::orizni);
}

QString ViceradkovePole::text() const
{
    return prevody::ulozenyText(toPlainText());
}

void ViceradkovePole::setText(const QString& text)
{
    const QString t = text.toUcs4().size() > m_limit ? zacatek(text, m_limit, 1) : text;
    m_nastavuje = true;
    setPlainText(t);
    m_nastavuje = false;
}

void ViceradkovePole::nastavLimit(int limit)
{
    m_limit = limit;
    orizni();
}

void ViceradkovePole::orizni()
{
    // A read-only box shows what the program puts in; only typing is held to the limit.
    if (m_nastavuje || isReadOnly())
        return;
    const QString t = toPlainText();
    if (prevody::delkaUlozeneho(t) <= m_limit)
        return;
    const QSignalBlocker b(this);
    setPlainText(zacatek(t, m_limit, 2));
    moveCursor(QTextCursor::End);
}
