#include "regulations/ui/frmpredpisgrd.h"

#include "regulations/stav.h"
#include "regulations/ui/prehledpredpisu.h"
#include "ui/klavesydialogu.h"
#include "ui/mrizka.h"
#include "ui/ovladace.h"
#include "ui/popupy.h"
#include "ui/prompts.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

constexpr int SIRKA = 9700;
constexpr int VYSKA = 3000;
constexpr auto MENU = "mnuPredpisGrd";

} // namespace

frmPredpisGrd::frmPredpisGrd(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
{
    setObjectName(QStringLiteral("frmPredpisGrd"));
    setWindowTitle(QStringLiteral("Předpisy - přehled"));
    PrehledPredpisu::Nastaveni n;
    n.aktivni = [] { return stavPredpisu().AktivniPredpis; };
    n.nastavAktivni = [](const QString& klic) { stavPredpisu().AktivniPredpis = klic; };
    n.radekPoVymazani = [] { return stavPredpisu().RadekPredpis; };
    n.nastavRadekPoVymazani = [](int radek) { stavPredpisu().RadekPredpis = radek; };
    n.popup = [](const QPoint& kde, bool bezDat) { popupy::ukaz(QString::fromLatin1(MENU), kde, bezDat); };
    m_prehled = new PrehledPredpisu(this, relace, std::move(n));
    nastavVelikost(SIRKA, VYSKA);
}

popupy::Rodina frmPredpisGrd::rodina()
{
    return {QString::fromLatin1(MENU), QStringLiteral("frmPredpisGrd"), QStringLiteral("grdPredpis"),
            QStringLiteral("frmPredpis"), [](const QString& slovo) { stavPredpisu().RezimPredpis = slovo; },
            [](int radek) { stavPredpisu().RadekPredpis = radek; }};
}

void frmPredpisGrd::aktivovano()
{
    m_prehled->NaplnMrizku();
}

QString frmPredpisGrd::prevezmiKlic()
{
    m_prehled->grdPredpis()->nastavSloupec(0);
    return m_prehled->klicAktualnihoRadku();
}

int frmPredpisGrd::radekMrizky(const QString& mrizka) const
{
    return mrizka == QLatin1String("grdPredpis") ? m_prehled->grdPredpis()->radek() : 0;
}

void frmPredpisGrd::resizeEvent(QResizeEvent* e)
{
    DetskeOkno::resizeEvent(e);
    m_prehled->grdPredpis()->setGeometry(rect()); // the grid fills the window
}

// ---------------------------------------------------------------- picker

frmPredpisPozadavekGrd::frmPredpisPozadavekGrd(Relace& relace, std::function<void(const QStringList&)> pridej,
                                               QWidget* parent)
    : QDialog(parent)
    , m_pridej(std::move(pridej))
{
    setObjectName(QStringLiteral("frmPredpisPozadavekGrd"));
    setWindowTitle(QStringLiteral("Předpisy - přehled"));
    PrehledPredpisu::Nastaveni n;
    n.aktivni = [this] { return AktivniPredpis; };
    n.nastavAktivni = [this](const QString& klic) { AktivniPredpis = klic; };
    n.popup = [this](const QPoint& kde, bool bezDat) { ukazPopup(kde, bezDat); };
    m_prehled = new PrehledPredpisu(this, relace, std::move(n));
    nastavVelikostVTwipech(this, SIRKA, VYSKA);
    // The picker is closed only by its close box: Esc does not close it.
    nastavEnterAEsc(this, nullptr, nullptr);
}

void frmPredpisPozadavekGrd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_prehled->NaplnMrizku();
}

void frmPredpisPozadavekGrd::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    m_prehled->grdPredpis()->setGeometry(rect());
}

void frmPredpisPozadavekGrd::ukazPopup(const QPoint& kde, bool bezDat)
{
    QMenu* m = popupy::menu(QStringLiteral("mnuPredpisPozadavekGrd"));
    if (!m)
        return;
    QAction* pridat = m->findChild<QAction*>(QStringLiteral("mnuPredpisPozadavekGrdPridat"));
    if (!pridat)
        return;
    // The item belongs to the main window's menu; this picker answers it while it shows it.
    QPointer<QAction> hlidac(pridat);
    const QMetaObject::Connection c = connect(pridat, &QAction::triggered, this, [this] {
        if (m_prehled->pocetZaznamu() == 0 || m_prehled->klicAktualnihoRadku().isEmpty())
            return; // the header row holds no regulation
        m_prehled->grdPredpis()->nastavSloupec(0);
        m_pridej(m_prehled->aktualniRadek());
    });
    const bool povoleno = pridat->isEnabled();
    if (bezDat)
        pridat->setEnabled(false);
    prompts().popup(*m, kde);
    if (hlidac) {
        pridat->setEnabled(povoleno);
        disconnect(c);
    }
}
