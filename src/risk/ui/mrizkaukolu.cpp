#include "risk/ui/mrizkaukolu.h"

#include "risk/stav.h"
#include "risk/ukoly.h"
#include "ui/popupy.h"

#include <QHeaderView>

using riziko::Ukol;

namespace {

constexpr auto MENU = "mnuUkolyGrd";
constexpr auto MRIZKA = "grdUkoly";

} // namespace

popupy::Rodina MrizkaUkolu::rodina()
{
    return {QString::fromLatin1(MENU), QStringLiteral("frmRiziko"), QString::fromLatin1(MRIZKA),
            QStringLiteral("frmDilciUkol"), [](const QString& slovo) { stavRizika().RezimUkol = slovo; },
            [](int radek) { stavRizika().RadekUkol = radek; }};
}

MrizkaUkolu::MrizkaUkolu(QWidget* parent)
    : Mrizka(parent)
    , m_model(new ModelMrizky(
          {QString(), QStringLiteral("Dílčí úkol"), QStringLiteral("Termín"), QStringLiteral("Zodpovídá")}, this))
{
    setObjectName(QString::fromLatin1(MRIZKA));
    setModel(m_model);
    nastavSloupce({1, 5640, 999, 1650}, 300);
    connect(this, &Mrizka::mouseDown, this, &MrizkaUkolu::stisk);
    connect(this, &Mrizka::mouseUp, this, &MrizkaUkolu::uvolneni);
    connect(this, &Mrizka::selChange, this, &MrizkaUkolu::zmenaVyberu);
}

void MrizkaUkolu::naplni(const std::vector<Ukol>& ukoly)
{
    StavRizika& s = stavRizika();
    setUpdatesEnabled(false);
    nastavRadek(0);
    std::vector<QStringList> bunky;
    for (const Ukol& u : ukoly)
        bunky.push_back({QString(), u.ukol, u.termin, u.zodpovida});
    m_model->nastavRadky(bunky);
    nastavRadek(riziko::vyberRadekUkolu(ukoly, s.VybranyUkol, s.RadekUkol));
    if (radek() != 0)
        m_model->zvyrazni(radek());
    nastavSloupec(1);
    setUpdatesEnabled(true);
}

std::vector<Ukol> MrizkaUkolu::radky() const
{
    std::vector<Ukol> v;
    for (int r = 1; r <= m_model->pocetRadku(); ++r)
        v.push_back({m_model->text(r, 1), m_model->text(r, 2), m_model->text(r, 3)});
    return v;
}

void MrizkaUkolu::poPridani()
{
    const QString titulky[] = {QStringLiteral("Úkol"), QStringLiteral("Termín"), QStringLiteral("Zodpovídá")};
    for (int c = 1; c <= int(std::size(titulky)); ++c)
        m_model->nastavTitulek(c, titulky[c - 1]);
}

int MrizkaUkolu::zvyraznenyRadek() const
{
    return m_model->zvyraznenyRadek();
}

void MrizkaUkolu::ZvyrazniRadek()
{
    const int s = sloupec();
    const int r = radek() == 0 ? 1 : radek();
    m_model->zvyrazni(r);
    nastavAktualni(r, s);
    stavRizika().VybranyUkol = riziko::klicUkolu({m_model->text(r, 1), m_model->text(r, 2), m_model->text(r, 3)});
}

void MrizkaUkolu::zmenaVyberu()
{
    // A press has highlighted its row already and a press on the header moves nothing; what
    // is left is a key that moved the current row (keys never make the header current).
    if (radek() != m_model->zvyraznenyRadek())
        ZvyrazniRadek();
}

void MrizkaUkolu::stisk(Qt::MouseButton, const QPoint&, bool hlavicka)
{
    // The header neither sorts nor highlights.
    if (hlavicka)
        return;
    if (m_model->pocetRadku() != 0)
        ZvyrazniRadek();
}

void MrizkaUkolu::uvolneni(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka)
{
    if (tlacitko != Qt::RightButton)
        return;
    QWidget* zdroj = hlavicka ? horizontalHeader()->viewport() : viewport();
    popupy::ukaz(QString::fromLatin1(MENU), zdroj->mapToGlobal(kde), m_model->pocetRadku() == 0);
}
