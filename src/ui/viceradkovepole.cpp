#include "ui/viceradkovepole.h"

#include <QSignalBlocker>

ViceradkovePole::ViceradkovePole(int limit, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_limit(limit)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &ViceradkovePole::orizni);
}

void ViceradkovePole::nastavLimit(int limit)
{
    m_limit = limit;
    orizni();
}

void ViceradkovePole::orizni()
{
    const QString t = toPlainText();
    if (t.size() <= m_limit)
        return;
    const QSignalBlocker b(this);
    setPlainText(t.left(m_limit));
    moveCursor(QTextCursor::End);
}
