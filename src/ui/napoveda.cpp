#include "ui/napoveda.h"

#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

void otevriNapovedu()
{
    const QString cesta = QCoreApplication::applicationDirPath() + QLatin1Char('/') + SOUBOR_NAPOVEDY;
    if (QFileInfo(cesta).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(cesta)))
        return;
    prompts().zprava(QStringLiteral("Nápověda není k dispozici."));
}

void napovedaNaF1(QWidget* okno)
{
    auto* f1 = new QShortcut(QKeySequence::HelpContents, okno);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, okno, [] { otevriNapovedu(); });
}
