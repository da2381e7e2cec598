#include "tst_spravaprostredi.h"

#include "support/testprostredi.h"

#include "core/heslo.h"
#include "db/database.h"
#include "ui/okna.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QWidget>

QString pravaEditoru(std::initializer_list<int> udelene)
{
    // Built by hand from the layout: digit of 1, 8 blanks, 10-12, 7 blanks, 20-24, 15 blanks, 40-48.
    auto cislice = [&](int od, int po) {
        QString t;
        for (int p = od; p <= po; ++p)
            t += std::find(udelene.begin(), udelene.end(), p) != udelene.end() ? QLatin1Char('1') : QLatin1Char('0');
        return t;
    };
    return cislice(1, 1) + QString(8, QLatin1Char(' ')) + cislice(10, 12) + QString(7, QLatin1Char(' '))
        + cislice(20, 24) + QString(15, QLatin1Char(' ')) + cislice(40, 48);
}

QStringList polozky(QListWidget* seznam)
{
    QStringList p;
    for (int i = 0; i < seznam->count(); ++i)
        p << seznam->item(i)->text();
    return p;
}
