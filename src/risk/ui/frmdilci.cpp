#include "risk/ui/frmdilci.h"

#include "catalogues/seznam.h"
#include "db/database.h"
#include "frame/relace.h"
#include "risk/prehledukolu.h"
#include "risk/stav.h"
#include "ui/chybacteni.h"
#include "ui/mrizka.h"
#include "ui/ovladace.h"
#include "ui/popupy.h"
#include "ui/seznam.h"
#include "ui/twipy.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// Design size in twips, the window's outer size: the width is fixed, the height may only grow.
constexpr int SIRKA = 10335;
constexpr int VYSKA = 4005;
// The grid keeps its width; its height follows the window's outer height, less this.
constexpr int SIRKA_MRIZKY = 5055;
constexpr int ODSAZENI_MRIZKY = 400;

constexpr int X_POPISKU = 5520, X_POLE = 6600, SIRKA_POLE = 3375, VYSKA_POLE = 285;

SeznamMrizka::Nastaveni nastaveni()
{
    SeznamMrizka::Nastaveni s;
    s.mrizka = "grdUkoly";
    s.sloupce = {{QString(), 1, QString()},
                 {QStringLiteral("Termín"), 1020, QStringLiteral("termin")},
                 {QStringLiteral("Zodpovídá"), 1320, QStringLiteral("zodpovida")},
                 {QStringLiteral("Úkol"), 10000, QStringLiteral("ukol")}};
    s.vychoziPole = QStringLiteral("termin");
    s.radky = prehledukolu::nacti;
    s.klic = prehledukolu::klic;
    s.vyberRadek = ciselniky::vyberRadek;
    s.aktivni = [] { return stavRizika().AktivniDU; };
    s.nastavAktivni = [](const QString& klic) { stavRizika().AktivniDU = klic; };
    s.popup = [](const QPoint& kde, bool bezDat) {
        popupy::ukaz(QStringLiteral("mnuDUgrd"), kde, bezDat, {QStringLiteral("mnuDUGrdZobrazit")});
    };
    return s;
}

} // namespace

frmDilci::frmDilci(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmDilci"));
    setWindowTitle(QStringLiteral("Dílčí úkoly - přehled"));

    auto pole = [this](const char* jmeno, int y) {
        auto* t = pojmenuj(new QLineEdit(this), jmeno);
        t->setReadOnly(true);
        t->setGeometry(tw(X_POLE, y, SIRKA_POLE, VYSKA_POLE));
        return t;
    };
    popisek("lblSytem", QStringLiteral("Systém :"), X_POPISKU, 120);
    txtSystem = pole("txtSystem", 120);
    popisek("lblPracovníik", QStringLiteral("Pracovník :"), X_POPISKU, 480);
    txtPracovnik = pole("txtPracovnik", 480);
    popisek("Label4", QStringLiteral("Nebezpečí"), X_POLE, 840);
    popisek("lblCinnost", QStringLiteral("Kategorie :"), X_POPISKU, 1200);
    txtKategorie = pole("txtKategorie", 1200);
    popisek("lblDopad", QStringLiteral("Druh :"), X_POPISKU, 1560);
    txtDruh = pole("txtDruh", 1560);
    popisek("lblSplneno", QStringLiteral("Zdroj :"), X_POPISKU, 1920);
    txtZdroj = pole("txtZdroj", 1920);
    popisek("Label3", QStringLiteral("Poškození"), X_POLE, 2400);
    popisek("Label2", QStringLiteral("Část těla :"), X_POPISKU, 2760);
    txtCastTela = pole("txtCastTela", 2760);
    popisek("Label1", QStringLiteral("Charakter :"), X_POPISKU, 3120);
    txtCharakter = pole("txtCharakter", 3120);

    SeznamMrizka::Nastaveni n = nastaveni();
    n.databaze = [&relace] { return relace.dbHlavni.get(); };
    n.zvyrazneno = [this](int radek) { ukazRiziko(radek); };
    m_seznam = new SeznamMrizka(this, std::move(n));
    // The text boxes come first in the tab order, the grid last.
    QWidget* predchozi = txtSystem;
    for (QWidget* w : std::initializer_list<QWidget*>{txtPracovnik, txtKategorie, txtDruh, txtZdroj, txtCastTela,
                                                      txtCharakter, grdUkoly()}) {
        setTabOrder(predchozi, w);
        predchozi = w;
    }

    // Load: ascending, by the column that carried the arrow when the overview was last
    // open (by deadline the first time), so that the arrow and the order agree.
    m_seznam->SelFix = stavRizika().SelFixDU;
    if (prehledukolu::jePoleTrideni(m_seznam->SelFix))
        m_seznam->TrideniDle = m_seznam->SelFix;
    nastavNejmensi(SIRKA, VYSKA);
    nastavVelikost(SIRKA, VYSKA);
}

frmDilci::~frmDilci()
{
    stavRizika().SelFixDU = m_seznam->SelFix;
}

QLabel* frmDilci::popisek(const char* jmeno, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromUtf8(jmeno));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(tw(x, y, X_POLE - X_POPISKU, VYSKA_POLE));
    return l;
}

Mrizka* frmDilci::grdUkoly() const
{
    return m_seznam->mrizka();
}

std::optional<riziko::Ukol> frmDilci::aktualniUkol() const
{
    const QStringList r = m_seznam->aktualniRadek();
    if (r.size() < 4)
        return std::nullopt;
    riziko::Ukol u;
    u.termin = r[1];
    u.zodpovida = r[2];
    u.ukol = r[3];
    return u;
}

void frmDilci::aktivovano()
{
    m_seznam->NaplnMrizku();
}

void frmDilci::ukazRiziko(int radek)
{
    // The boxes belong to the highlighted sub-task: a risk that is gone, or no sub-task at
    // all, leaves them empty rather than showing another risk's fields.
    std::optional<prehledukolu::PoleRizika> r;
    if (kdb::Database* db = m_relace.dbHlavni.get(); radek >= 1 && db) {
        try {
            r = prehledukolu::nactiRiziko(*db, m_seznam->model()->text(radek, 0));
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
        }
    }
    QLineEdit* const boxy[] = {txtSystem, txtPracovnik, txtKategorie, txtDruh, txtZdroj, txtCastTela, txtCharakter};
    for (size_t i = 0; i < std::size(boxy); ++i)
        ukazText(boxy[i], r ? (*r)[i] : QString());
}

void frmDilci::showEvent(QShowEvent* e)
{
    DetskeOkno::showEvent(e);
    // The width always returns to the design's: the frame can be made neither wider nor
    // narrower than its smallest size, which is the design size.
    if (auto* r = qobject_cast<QMdiSubWindow*>(parentWidget()); r && r->mdiArea())
        r->setMaximumWidth(r->minimumWidth());
}

void frmDilci::resizeEvent(QResizeEvent* e)
{
    DetskeOkno::resizeEvent(e);
    // The offset is the window's title and borders on the desktop the sizes were set for, so
    // on a desktop with a higher title bar the grid stops at the inside's bottom.
    const int vyska = std::min(vnejsiVelikost().height() - tw(ODSAZENI_MRIZKY), height());
    grdUkoly()->setGeometry(0, 0, tw(SIRKA_MRIZKY), std::max(vyska, 0));
}
