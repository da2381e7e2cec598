#include "ui/vzhled.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>

namespace vzhled {

namespace {

// The face the windows were laid out for is an 8-point bitmap sans serif; these faces have
// the metrics of its scalable successor.
const QStringList RODINY{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")};

// 8 points at 96 dots per inch round to 11 pixels; 8.25 points are those 11 pixels exactly.
constexpr double VELIKOST = 8.25;

// The desktop's style with the design's tab padding (a tab strip of the design holds all
// its tabs) and its password character: every typed character shows as "*".
class Styl : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        if (h == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(h, o, w, r);
    }
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        if (m == PM_TabBarTabHSpace)
            return QFontMetrics(w ? w->font() : pismo()).averageCharWidth() * 2;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

} // namespace

QFont pismo()
{
    QFont f;
    f.setFamilies(RODINY);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(VELIKOST);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
}

QIcon ikona()
{
    static const QIcon i = [] {
        QIcon i;
        for (int s : {16, 24, 32, 48, 64})
            i.addFile(QStringLiteral(":/obrazky/kalvem-%1.png").arg(s), QSize(s, s));
        return i;
    }();
    return i;
}

void nastav(QApplication& aplikace)
{
    Q_UNUSED(aplikace);
    if (!dynamic_cast<Styl*>(QApplication::style()))
        QApplication::setStyle(new Styl(QStyleFactory::create(QApplication::style()->name())));
    // Setting the font without a class name also drops the per-class fonts a platform
    // theme installs (message boxes, menus, headers, title bars).
    QApplication::setFont(pismo());
    QToolTip::setFont(pismo());
    QApplication::setWindowIcon(ikona());
}

} // namespace vzhled
