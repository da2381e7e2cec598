#include "ui/napoveda.h"

#include "ui/otevrenisouboru.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QShortcut>
#include <QWidget>

void otevriNapovedu()
{
    const QString neni = QStringLiteral("Nápověda není k dispozici.");
    const QString cesta = QCoreApplication::applicationDirPath() + QLatin1Char('/') + SOUBOR_NAPOVEDY;
    if (!QFileInfo(cesta).isFile()) {
        prompts().zprava(neni);
        return;
    }
    otevriSoubor(cesta, neni);
}

void napovedaNaF1(QWidget* okno)
{
    auto* f1 = new QShortcut(QKeySequence::HelpContents, okno);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, okno, [] { otevriNapovedu(); });
}
