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

void omezDelku(QPlainTextEdit* pole, int nejvic)
{
    QObject::connect(pole, &QPlainTextEdit::textChanged, pole, [pole, nejvic] {
        auto delka = [pole] { return pozadavky::delka(pozadavky::naUlozeni(pole->toPlainText())); };
        if (delka() <= nejvic)
            return;
        const QSignalBlocker b(pole);
        QTextCursor c = pole->textCursor();
        c.beginEditBlock();
        while (delka() > nejvic && c.position() > 0)
            c.deletePreviousChar();
        while (delka() > nejvic)
            c.deleteChar();
        c.endEditBlock();
        pole->setTextCursor(c);
    });
}
