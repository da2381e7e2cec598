#include "klavesnice.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace klavesnice {

void napis(QWidget* w, const QString& text)
{
    for (QChar z : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(z.toUpper().unicode()), QString(z), Qt::NoModifier);
}

QStringList stiskni(QWidget& okno, QWidget* ovladac, int klavesa, Qt::KeyboardModifiers modifikatory)
{
    QApplication::setActiveWindow(okno.window());
    ovladac->setFocus();
    const QList<QPushButton*> tlacitka = okno.findChildren<QPushButton*>();
    QStringList jmena;
    std::vector<std::unique_ptr<QSignalSpy>> stisky;
    for (QPushButton* b : tlacitka) {
        jmena << b->objectName();
        stisky.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    }
    if (klavesa == Qt::Key_Enter)
        modifikatory |= Qt::KeypadModifier;
    // A button the key pressed may close its window and go with it.
    QTest::keyClick(ovladac, Qt::Key(klavesa), modifikatory);
    QStringList stisknuta;
    for (size_t i = 0; i < stisky.size(); ++i)
        if (!stisky[i]->isEmpty())
            stisknuta << jmena[qsizetype(i)];
    return stisknuta;
}

} // namespace klavesnice
