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

namespace {

Prompts::Ikona ikona(ciselniky::Ikona i)
{
    switch (i) {
    case ciselniky::Ikona::Vykricnik:
        return Prompts::Ikona::Vykricnik;
    case ciselniky::Ikona::Stop:
        return Prompts::Ikona::Kriticka;
    case ciselniky::Ikona::Otaznik:
        return Prompts::Ikona::Otaznik;
    }
    return Prompts::Ikona::Zadna;
}

} // namespace

void KomunikacePrompts::zprava(const QString& text, const QString& titulek, ciselniky::Ikona i)
{
    prompts().zprava(text, titulek, ikona(i));
}

bool KomunikacePrompts::otazka(const QString& text, const QString& titulek, ciselniky::Ikona i)
{
    return prompts().zprava(text, titulek, ikona(i), Prompts::Tlacitka::AnoNe) == Prompts::Volba::Ano;
}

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

void otevriNapovedu(const QString& soubor)
{
    const QString cesta = QCoreApplication::applicationDirPath() + QLatin1Char('/') + soubor;
    if (QFileInfo(cesta).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(cesta)))
        return;
    prompts().zprava(QStringLiteral("Nápověda není k dispozici."));
}
