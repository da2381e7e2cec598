/*
 * Path helpers for the database file dialogs, working on paths separated by "/".
 */
#include "frame/soubory.h"

#include <QDir>
#include <QFileInfo>

namespace soubory {

QString pocatecniSlozka(const QString& cestaDatabaze)
{
    // "/data/k.mdb" gives "/data"; "/k.mdb" has its slash at index 0 and gives "/".
    const qsizetype lomitko = cestaDatabaze.left(200).lastIndexOf(QLatin1Char('/'));
    if (!cestaDatabaze.isEmpty() && lomitko >= 0)
        return lomitko == 0 ? QStringLiteral("/") : cestaDatabaze.left(lomitko);
    return QDir::homePath();
}

QString sPriponouMdb(const QString& nazev)
{
    // Only the last four characters are checked, so "ab.MDB" is kept as it is, and "abc" is too
    // short to change.
    if (nazev.size() >= 4 && !nazev.right(4).endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return nazev + QStringLiteral(".mdb");
    return nazev;
}

bool existujeSoubor(const QString& cesta)
{
    if (cesta.isEmpty())
        return false;
    QFileInfo f(cesta);
    return f.isFile() && !f.isHidden();
}

} // namespace soubory
