#include "regulations/ui/komunikace.h"

#include "regulations/pozadavky.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

int delkaUlozeneho(const QString& text)
{
    return pozadavky::delka(pozadavky::naUlozeni(text));
}

// The fewest k of `pocet` characters whose removal (`bez(k)`: the text without them)
// leaves at most `nejvic` stored characters; -1 when removing all of them is not enough.
// Halving keeps a long paste quick: taking it back one character at a time would measure
// the whole text again for every character.
qsizetype kOdebrani(qsizetype pocet, int nejvic, const std::function<QString(qsizetype)>& bez)
{
    if (delkaUlozeneho(bez(pocet)) > nejvic)
        return -1;
    qsizetype dole = 0, nahore = pocet; // delkaUlozeneho(bez(nahore)) <= nejvic
    while (dole < nahore) {
        const qsizetype k = dole + (nahore - dole) / 2;
        if (delkaUlozeneho(bez(k)) <= nejvic)
            nahore = k;
        else
            dole = k + 1;
    }
    return nahore;
}

} // namespace

void omezDelku(QPlainTextEdit* pole, int nejvic)
{
    QObject::connect(pole, &QPlainTextEdit::textChanged, pole, [pole, nejvic] {
        const QString text = pole->toPlainText();
        if (delkaUlozeneho(text) <= nejvic)
            return;
        const QSignalBlocker b(pole);
        QTextCursor c = pole->textCursor();
        const qsizetype kurzor = std::clamp<qsizetype>(c.position(), 0, text.size());
        // First what stands before the caret, nearest first; then what follows it.
        const QString pred = text.left(kurzor);
        const QString za = text.mid(kurzor);
        qsizetype predem = kOdebrani(pred.size(), nejvic, [&](qsizetype k) { return pred.left(pred.size() - k) + za; });
        qsizetype potom = 0;
        if (predem < 0) {
            predem = pred.size();
            potom = std::max<qsizetype>(0, kOdebrani(za.size(), nejvic, [&](qsizetype k) { return za.mid(k); }));
        }
        // A letter outside the basic plane goes whole.
        if (predem < pred.size() && pred.at(pred.size() - predem - 1).isHighSurrogate())
            ++predem;
        if (potom > 0 && potom < za.size() && za.at(potom).isLowSurrogate())
            ++potom;
        c.beginEditBlock();
        c.setPosition(int(kurzor - predem));
        c.setPosition(int(kurzor), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (potom > 0) {
            c.setPosition(int(kurzor - predem + potom), QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        c.endEditBlock();
        pole->setTextCursor(c);
    });
}
