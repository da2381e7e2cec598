#pragma once

#include "xlsx.h"

#include "support/malydisk.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>

// An export onto a small disk that also holds an older workbook at its target.
// `exportuj(soubor)` runs the export to `soubor` through its window, with the replacing of the
// older file answered, and gives the texts of the messages shown after that question. The
// disk either holds the new workbook, which then reads back with all it holds (`obsah` says
// what is missing, empty when nothing is; `ulozeno`), or the user is told "Na disku není dost
// místa …" and nothing else, the older workbook is kept byte for byte and nothing else is left
// on the disk. Gives what went wrong; `preskoc` says why no disk could be mounted.
inline QString exportNaMalyDisk(int kib, const std::function<QStringList(const QString&)>& exportuj,
                                const std::function<QString(const xlsx::Sesit&)>& obsah, bool& ulozeno,
                                QString& preskoc)
{
    MalyDisk disk(kib);
    if (!disk.pripojen()) {
        preskoc = disk.chyba();
        return {};
    }
    const QString soubor = disk.cesta(QStringLiteral("sešit.xlsx"));
    const QByteArray stary = QByteArray("starší sešit ").repeated(700);
    {
        QFile f(soubor);
        if (!f.open(QIODevice::WriteOnly) || f.write(stary) != stary.size())
            return QStringLiteral("%1 KiB: the older workbook cannot be written").arg(kib);
    }
    const QStringList texty = exportuj(soubor);
    const QString kde = QStringLiteral("%1 KiB: ").arg(kib);
    if (texty == QStringList{QStringLiteral("Přejete si prohlédnout vytvořený export nyní?")}) {
        xlsx::Sesit x;
        const QString chyba = x.nacti(soubor);
        if (!chyba.isEmpty())
            return kde + QStringLiteral("the workbook written does not read back: ") + chyba;
        if (const QString chybi = obsah(x); !chybi.isEmpty())
            return kde + QStringLiteral("the workbook written lacks ") + chybi;
        ulozeno = true;
        return {};
    }
    if (texty != QStringList{QStringLiteral("Na disku není dost místa pro soubor '%1'.").arg(soubor)})
        return kde + QStringLiteral("messages: ") + texty.join(QStringLiteral(" | "));
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != stary)
        return kde + QStringLiteral("the older workbook has changed");
    const QStringList zbylo =
        QDir(disk.cesta(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (zbylo != QStringList{QStringLiteral("sešit.xlsx")})
        return kde + QStringLiteral("left on the disk: ") + zbylo.join(QStringLiteral(", "));
    return {};
}
