#include "tst_qtprompts.h"

#include "ui/qtprompts.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTest>

namespace {

using Tlacitka = Prompts::Tlacitka;
using Volba = Prompts::Volba;

// A desktop that lays a dialog's buttons out in its own order.
class Rozlozeni : public QProxyStyle {
public:
    explicit Rozlozeni(QDialogButtonBox::ButtonLayout r)
        : m_rozlozeni(r)
    {
    }
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        return h == SH_DialogButtonLayout ? int(m_rozlozeni) : QProxyStyle::styleHint(h, o, w, r);
    }

private:
    QDialogButtonBox::ButtonLayout m_rozlozeni;
};

} // namespace

void TestQtPrompts::enter_data()
{
    QTest::addColumn<int>("rozlozeni");
    QTest::addColumn<Tlacitka>("tlacitka");
    QTest::addColumn<Volba>("volba");
    const std::pair<const char*, QDialogButtonBox::ButtonLayout> desktopy[] = {
        {"Windows", QDialogButtonBox::WinLayout},
        {"KDE", QDialogButtonBox::KdeLayout},
        {"GNOME", QDialogButtonBox::GnomeLayout},
        {"macOS", QDialogButtonBox::MacLayout},
    };
    for (const auto& [desktop, rozlozeni] : desktopy) {
        QTest::addRow("%s, yes or no", desktop) << int(rozlozeni) << Tlacitka::AnoNe << Volba::Ano;
        QTest::addRow("%s, yes, no or cancel", desktop) << int(rozlozeni) << Tlacitka::AnoNeZrusit << Volba::Ano;
        QTest::addRow("%s, OK or cancel", desktop) << int(rozlozeni) << Tlacitka::OkZrusit << Volba::Ok;
        QTest::addRow("%s, OK or help", desktop) << int(rozlozeni) << Tlacitka::OkNapoveda << Volba::Ok;
    }
}

// Enter presses the box's first button, "Ano" or OK, on every desktop.
void TestQtPrompts::enter()
{
    QFETCH(int, rozlozeni);
    QFETCH(Tlacitka, tlacitka);
    QFETCH(Volba, volba);
    const Prompts::Zprava z{QStringLiteral("Chcete pokračovat?"), QStringLiteral("Kalvem"), Prompts::Ikona::Otaznik,
                            tlacitka};
    QMessageBox box;
    QtPrompts::sestav(box, z);
    Rozlozeni desktop{QDialogButtonBox::ButtonLayout(rozlozeni)};
    auto* radek = box.findChild<QDialogButtonBox*>();
    QVERIFY(radek);
    radek->setStyle(&desktop);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWidget* fokus = box.focusWidget();
    QVERIFY(fokus);
    QTest::keyClick(fokus, Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(QtPrompts::odpoved(box, z), volba);
}
