#include "ui/obrazky.h"

#include <QPixmap>

namespace obrazky {

QIcon slozka()
{
    QIcon ikona;
    ikona.addPixmap(QPixmap(QStringLiteral(":/obrazky/slozka.png")), QIcon::Normal);
    ikona.addPixmap(QPixmap(QStringLiteral(":/obrazky/slozka-otevrena.png")), QIcon::Selected);
    return ikona;
}

QIcon vybranySystem()
{
    return QIcon(QStringLiteral(":/obrazky/kolo.png"));
}

QList<QPixmap> kopirovani()
{
    QList<QPixmap> snimky;
    for (int i = 1; i <= 8; ++i)
        snimky << QPixmap(QStringLiteral(":/obrazky/kopie-%1.png").arg(i));
    return snimky;
}

} // namespace obrazky
