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

} // namespace obrazky
