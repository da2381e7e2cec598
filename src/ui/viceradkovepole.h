#pragma once

#include <QPlainTextEdit>

// A multi-line text box that takes at most `limit` characters of a column. It hands its
// text back in the stored form (a line break as CR LF, prevody::ulozenyText), and counts
// what is typed or pasted in that form, so a line break takes two of the characters. A
// text the program sets is measured as it is given: a stored text is shown whole (the
// column held it), a longer one is cut to the limit. A typed or pasted text beyond the
// limit cuts the whole text to it.
class ViceradkovePole : public QPlainTextEdit {
    Q_OBJECT
public:
    ViceradkovePole(int limit, QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    // A new limit; a longer text is cut at once.
    void nastavLimit(int limit);

private:
    void orizni();

    int m_limit;
    bool m_nastavuje = false; // setText is putting in its text
};
