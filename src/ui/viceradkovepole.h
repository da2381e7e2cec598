#pragma once

#include <QPlainTextEdit>

// A multi-line text box that takes at most `limit` characters: a longer text, typed,
// pasted or set, is cut to the limit.
class ViceradkovePole : public QPlainTextEdit {
    Q_OBJECT
public:
    ViceradkovePole(int limit, QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    // A new limit; a longer text is cut at once.
    void nastavLimit(int limit);

private:
    void orizni();

    int m_limit;
};
