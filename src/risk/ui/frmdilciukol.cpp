#include "risk/ui/frmdilciukol.h"

#include "core/prevody.h"
#include "risk/stav.h"
#include "risk/ui/frmdilci.h"
#include "risk/ui/frmriziko.h"
#include "ui/datum.h"
#include "ui/kalendar.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace riziko;

namespace {

// The person responsible is entered shorter than its column holds.
constexpr int DELKA_ZODPOVIDA = 30;

} // namespace

frmDilciUkol::frmDilciUkol(QWidget* parent)
    : DetskeOkno(parent)
{
    postav();
    nacti();
}

void frmDilciUkol::postav()
{
    nastavVelikost(9015, 3795);
    pevnaVelikost();
    fraDilciUkol = pojmenuj(new QGroupBox(QStringLiteral("Dílčí úkol"), this), "fraDilciUkol");
    fraDilciUkol->setGeometry(tw(120, 60, 8655, 2715));
    auto popisek = [this](const char* text, int y) {
        auto* l = new QLabel(QString::fromUtf8(text), fraDilciUkol);
        l->setGeometry(tw(120, y, 1095, 285));
    };
    popisek("Úkol :", 360);
    txtUkol = pojmenuj(new ViceradkovePole(delka(PoleUkolu::Ukol), fraDilciUkol), "txtUkol");
    txtUkol->setGeometry(tw(1320, 300, 7095, 1215));
    popisek("Termín :", 1680);
    medDilciTermin = pojmenuj(new DatovePole(fraDilciUkol), "medDilciTermin");
    medDilciTermin->setGeometry(tw(1320, 1635, 1335, 315));
    cmdDilciKalendar = tlacitko(fraDilciUkol, "cmdDilciKalendar", QStringLiteral("..."));
    cmdDilciKalendar->setGeometry(tw(2700, 1635, 375, 315));
    popisek("Zodpovídá :", 2160);
    txtZodpovida = pojmenuj(new QLineEdit(fraDilciUkol), "txtZodpovida");
    txtZodpovida->setMaxLength(DELKA_ZODPOVIDA);
    txtZodpovida->setGeometry(tw(1320, 2115, 3375, 315));

    cmdUlozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    cmdUlozit->setGeometry(tw(6480, 2940, 1095, 375));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    cmdStorno->setGeometry(tw(7680, 2940, 1095, 375));

    QWidget* poradi[] = {txtUkol, medDilciTermin, cmdDilciKalendar, txtZodpovida, cmdStorno, cmdUlozit};
    for (size_t i = 1; i < std::size(poradi); ++i)
        setTabOrder(poradi[i - 1], poradi[i]);

    connect(cmdUlozit, &QPushButton::clicked, this, &frmDilciUkol::uloz);
    connect(cmdStorno, &QPushButton::clicked, this, &DetskeOkno::zavri);
    connect(cmdDilciKalendar, &QPushButton::clicked, this,
            [this] { Kalendar::otevri(medDilciTermin, QStringLiteral("dilcitermin")); });
}

void frmDilciUkol::nacti()
{
    const QString slovo = stavRizika().RezimUkol;
    const bool zPrehledu = slovo == QLatin1String("zobrazitdu");
    // A word the dialog does not know only shows.
    m_rezim = zPrehledu ? RezimUkolu::Zobrazit : rezimZeSlova(slovo).value_or(RezimUkolu::Zobrazit);

    const char* titulky[] = {"Dílčí úkol (Nový záznam)", "Dílčí úkol (Upravit záznam)",
                             "Dílčí úkol (Vymazat záznam)", "Dílčí úkol (Zobrazit záznam)"};
    setWindowTitle(QString::fromUtf8(titulky[int(m_rezim)]));
    if (m_rezim == RezimUkolu::Vymazat)
        cmdUlozit->setText(QStringLiteral("Vymazat"));
    cmdUlozit->setVisible(m_rezim != RezimUkolu::Zobrazit);

    std::optional<Ukol> ukol;
    if (zPrehledu) {
        if (auto* prehled = okna::instance<frmDilci>(QStringLiteral("frmDilci")))
            ukol = prehled->aktualniUkol();
    } else {
        m_riziko = okna::instance<frmRiziko>(QStringLiteral("frmRiziko"));
        if (m_riziko) {
            // The dialog belongs to this risk window: it goes when the window goes.
            connect(m_riziko, &QObject::destroyed, this, &DetskeOkno::zavri);
            if (m_rezim != RezimUkolu::Novy) {
                const std::vector<Ukol> radky = m_riziko->radkyUkolu();
                m_radek = m_riziko->radekMrizky(QStringLiteral("grdUkoly"));
                if (m_radek >= 1 && m_radek <= int(radky.size()))
                    ukol = radky[size_t(m_radek - 1)];
                else
                    m_radek = 0;
            }
        } else {
            // Without a risk window there are no rows to change.
            cmdUlozit->hide();
        }
    }
    if (ukol) {
        m_puvodni = *ukol;
        txtUkol->setText(ukol->ukol);
        medDilciTermin->nastavDatum(ukol->termin);
        txtZodpovida->setText(ukol->zodpovida);
    }
    if (zPrehledu || m_rezim == RezimUkolu::Vymazat || m_rezim == RezimUkolu::Zobrazit)
        zamkni();
}

void frmDilciUkol::zamkni()
{
    txtUkol->setReadOnly(true);
    txtZodpovida->setReadOnly(true);
    medDilciTermin->setEnabled(false);
    cmdDilciKalendar->setEnabled(false);
}

QWidget* frmDilciUkol::ovladac(PoleUkolu p) const
{
    switch (p) {
    case PoleUkolu::Ukol:
        return txtUkol;
    case PoleUkolu::Termin:
        return medDilciTermin;
    case PoleUkolu::Zodpovida:
        return txtZodpovida;
    }
    return nullptr;
}

Ukol frmDilciUkol::zadani() const
{
    return {txtUkol->text(), medDilciTermin->datum(), txtZodpovida->text()};
}

void frmDilciUkol::uloz()
{
    if (!m_riziko || cmdUlozit->isHidden() || m_rezim == RezimUkolu::Zobrazit)
        return;
    if (m_rezim == RezimUkolu::Novy || m_rezim == RezimUkolu::Upravit) {
        // A deadline that is no date would be lost when the risk is saved: once the task and
        // the person are filled, the box is checked (and written out in full) as when it is
        // left.
        const Ukol z = zadani();
        if (!prevody::orizni(z.ukol).isEmpty() && !prevody::orizni(z.zodpovida).isEmpty()
            && !medDilciTermin->zkontroluj())
            return;
    }

    std::vector<Ukol> radky = m_riziko->radkyUkolu();
    int index = m_radek - 1;
    // The row is found again by its texts should the grid have been rebuilt meanwhile.
    if (m_rezim != RezimUkolu::Novy && (index < 0 || index >= int(radky.size()) || radky[size_t(index)] != m_puvodni)) {
        const auto it = std::find(radky.begin(), radky.end(), m_puvodni);
        index = it == radky.end() ? -1 : int(it - radky.begin());
    }
    const ZmenaUkolu z = ulozUkol(radky, m_rezim, index, zadani());
    switch (z.konec) {
    case ZmenaUkolu::Odmitnuto:
        prompts().zprava(z.text, z.titulek, z.ikona);
        if (z.pole)
            ovladac(*z.pole)->setFocus(Qt::OtherFocusReason);
        return;
    case ZmenaUkolu::Nezmeneno:
        return;
    case ZmenaUkolu::Zmeneno:
        if (m_rezim == RezimUkolu::Novy)
            m_riziko->ukolPridan();
        m_riziko->ManageUkoly(radky);
        // The risk window becomes active again and rebuilds its grid from the list.
        okna::zobraz(QStringLiteral("frmRiziko"));
        zavri();
        return;
    }
}
