#include "klavesnice.h"

#include <QApplication>
#include <QDialog>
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

QStringList stiskni(QDialog& dialog, QWidget* ovladac, int klavesa)
{
    QApplication::setActiveWindow(&dialog);
    ovladac->setFocus();
    const QList<QPushButton*> tlacitka = dialog.findChildren<QPushButton*>();
    std::vector<std::unique_ptr<QSignalSpy>> stisky;
    for (QPushButton* b : tlacitka)
        stisky.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    // The keypad's Enter comes with the keypad modifier, as the keyboard sends it.
    QTest::keyClick(ovladac, Qt::Key(klavesa), klavesa == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QStringList stisknuta;
    for (size_t i = 0; i < stisky.size(); ++i)
        if (!stisky[i]->isEmpty())
            stisknuta << tlacitka[qsizetype(i)]->objectName();
    return stisknuta;
}

} // namespace klavesnice
