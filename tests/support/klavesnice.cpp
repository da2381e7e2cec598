#include "klavesnice.h"

#include <QTest>
#include <QWidget>

namespace klavesnice {

void napis(QWidget* w, const QString& text)
{
    for (QChar z : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(z.toUpper().unicode()), QString(z), Qt::NoModifier);
}

} // namespace klavesnice
