#include "ui/vstup.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

bool povoleny(QChar c, bool viceradkovy)
{
    if (!c.isNull() && viceradkovy && (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')))
        return true;
    return c.category() != QChar::Other_Control;
}

constexpr const char* HLIDANO = "kalvemVstupHlidan";

template <typename Pole>
void hlidejViceradkove(Pole* pole)
{
    pole->setTabChangesFocus(true);
    QObject::connect(pole, &Pole::textChanged, pole, [pole] {
        const QString text = pole->toPlainText();
        const QString cisty = bezRidicichZnaku(text, true);
        if (cisty == text)
            return;
        QSignalBlocker b(pole);
        pole->setPlainText(cisty);
        pole->moveCursor(QTextCursor::End);
    });
}

} // namespace

QString bezRidicichZnaku(const QString& text, bool viceradkovy)
{
    QString cisty;
    cisty.reserve(text.size());
    for (QChar c : text) {
        if (povoleny(c, viceradkovy))
            cisty += c;
    }
    return cisty;
}

void hlidejVstupy(QWidget* okno)
{
    for (QLineEdit* pole : okno->findChildren<QLineEdit*>()) {
        if (pole->property(HLIDANO).toBool() || !pole->inputMask().isEmpty())
            continue; // a mask admits only its own characters
        pole->setProperty(HLIDANO, true);
        QObject::connect(pole, &QLineEdit::textEdited, pole, [pole](const QString& text) {
            const QString cisty = bezRidicichZnaku(text, false);
            if (cisty == text)
                return;
            const int kurzor = pole->cursorPosition() - int(text.size() - cisty.size());
            pole->setText(cisty);
            pole->setCursorPosition(qMax(0, kurzor));
        });
    }
    for (QPlainTextEdit* pole : okno->findChildren<QPlainTextEdit*>()) {
        if (!pole->property(HLIDANO).toBool()) {
            pole->setProperty(HLIDANO, true);
            hlidejViceradkove(pole);
        }
    }
    for (QTextEdit* pole : okno->findChildren<QTextEdit*>()) {
        if (!pole->property(HLIDANO).toBool()) {
            pole->setProperty(HLIDANO, true);
            hlidejViceradkove(pole);
        }
    }
}
