#include "ui/chybacteni.h"

#include "db/database.h"
#include "db/ochrana/zpravy.h"
#include "ui/prompts.h"

#include <QDialog>
#include <QTimer>

QString textChybyCteni(const kdb::DbError& e)
{
    if (e.jePoskozeny())
        return QString();
    return QStringLiteral("Data se nepodařilo načíst z databáze: %1 (%2)").arg(kdb::zpravy::popis(e)).arg(e.kod());
}

bool zavriKvuliOdmitnuti(QDialog& dialog, const kdb::DbError& e)
{
    if (!e.jePoskozeny())
        return false;
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    return true;
}

void hlasChybuCteni(const kdb::DbError& e)
{
    const QString text = textChybyCteni(e);
    if (!text.isEmpty())
        prompts().zprava(text, QString(), Prompts::Ikona::Kriticka);
}
