#include "support/posuvnik.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

namespace posuvnik {

void radky()
{
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<int>("mys");
    QTest::addColumn<int>("odkud");
    QTest::addColumn<int>("kam");
    const struct {
        const char* nazev;
        Qt::Key klavesa;
        QStyle::SubControl mys;
        int odkud;
        int kam;
    } radky[] = {
        {"Down", Qt::Key_Down, QStyle::SC_ScrollBarAddLine, 1, 2},
        {"Right", Qt::Key_Right, QStyle::SC_ScrollBarAddLine, 2, 3},
        {"Down at the last", Qt::Key_Down, QStyle::SC_ScrollBarAddLine, 3, 3},
        {"Up", Qt::Key_Up, QStyle::SC_ScrollBarSubLine, 3, 2},
        {"Left", Qt::Key_Left, QStyle::SC_ScrollBarSubLine, 2, 1},
        {"Up at the first", Qt::Key_Up, QStyle::SC_ScrollBarSubLine, 1, 1},
        {"Page Down", Qt::Key_PageDown, QStyle::SC_ScrollBarAddPage, 1, 2},
        {"Page Up", Qt::Key_PageUp, QStyle::SC_ScrollBarSubPage, 3, 2},
        {"End", Qt::Key_End, QStyle::SC_None, 1, 3},
        {"Home", Qt::Key_Home, QStyle::SC_None, 3, 1},
    };
    for (const auto& r : radky)
        QTest::newRow(r.nazev) << int(r.klavesa) << int(r.mys) << r.odkud << r.kam;
}

void klik(QScrollBar* bar, QStyle::SubControl cast)
{
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    if (o.orientation == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, cast, bar);
    QVERIFY2(!r.isEmpty(), "the bar shows no such part");
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

} // namespace posuvnik
