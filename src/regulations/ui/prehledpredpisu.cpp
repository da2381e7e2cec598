#include "regulations/ui/prehledpredpisu.h"

#include "catalogues/seznam.h"
#include "core/nezdarzapisu.h"
#include "db/database.h"
#include "kalvem1.h"
#include "regulations/predpisy.h"
#include "ui/mrizka.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QHeaderView>

namespace {

// Column by column: header caption, the field it shows (and orders by), width in twips.
struct Sloupec {
    const char* titulek;
    const char* pole;
    int sirka;
};
constexpr Sloupec SLOUPCE[] = {{"", "predpis_id", 1},     {"Číslo", "cislo", 1500}, {"Typ", "typ", 1500},
                               {"Název", "nazev", 3000}, {"Vydáno", "vydano", 1000}, {"Poznámka", "poznamka", 8000}};
constexpr int VYSKA_HLAVICKY = 300;

int sloupecPole(const QString& pole)
{
    for (int c = 1; c < int(std::size(SLOUPCE)); ++c) {
        if (pole == QLatin1String(SLOUPCE[c].pole))
            return c;
    }
    return 1; // empty stands for "cislo"
}

} // namespace

PrehledPredpisu::PrehledPredpisu(QWidget* okno, Nastaveni nastaveni)
    : QObject(okno)
    , m_n(std::move(nastaveni))
{
    QStringList titulky;
    std::vector<int> sirky;
    for (const Sloupec& s : SLOUPCE) {
        titulky << QString::fromUtf8(s.titulek);
        sirky.push_back(s.sirka);
    }
    m_model = new ModelMrizky(titulky, this);
    m_grd = pojmenuj(new Mrizka(okno), "grdPredpis");
    m_grd->setModel(m_model);
    m_grd->nastavSloupce(sirky, VYSKA_HLAVICKY);
    connect(m_grd, &Mrizka::mouseDown, this, &PrehledPredpisu::mouseDown);
    connect(m_grd, &Mrizka::mouseUp, this, &PrehledPredpisu::mouseUp);
    connect(m_grd, &Mrizka::selChange, this, &PrehledPredpisu::selChange);

    // Load: ordered by number, ascending.
    TrideniDle = QStringLiteral("cislo");
    Ascending = true;
    AktualizaceMrizky = true;
    stavPredpisu().KlikNaHlavickuPredpis = false;
}

void PrehledPredpisu::NaplnMrizku()
{
    m_grd->setUpdatesEnabled(false);
    m_grd->nastavRadek(0);

    std::vector<predpisy::Predpis> seznam;
    const QString poradi = TrideniDle;
    if (Kalvem1& s = modul(); s.dbHlavni) {
        try {
            seznam = predpisy::nactiSeznam(*s.dbHlavni, poradi, Ascending);
        } catch (const kdb::DbError& e) {
            prompts().zprava(predpisy::textNezdaruCteni(e.kod()), TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
        }
    }
    // The caption of the current column decides the order of the next fill.
    if (const int c = m_grd->sloupec(); c >= 1 && c < int(std::size(SLOUPCE)))
        TrideniDle = QString::fromLatin1(SLOUPCE[c].pole);

    std::vector<QStringList> radky;
    QStringList klice;
    for (const predpisy::Predpis& p : seznam) {
        radky.push_back(predpisy::textyRadku(p));
        klice << radky.back().front();
    }
    m_model->nastavRadky(radky);
    m_pocet = int(radky.size());

    QHeaderView* h = m_grd->horizontalHeader();
    h->setSortIndicator(sloupecPole(SelFixPredpis), Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    h->setSortIndicatorShown(m_pocet >= 2);

    int bezVymazani = 0;
    int& radek = m_n.radekPoVymazani ? *m_n.radekPoVymazani : bezVymazani;
    const int vybrany = ciselniky::vyberRadek(klice, m_n.aktivni(), radek);
    m_grd->nastavRadek(vybrany);
    if (m_grd->radek() != 0)
        m_model->zvyrazni(m_grd->radek());
    m_grd->nastavSloupec(1);
    m_grd->setUpdatesEnabled(true);
}

QString PrehledPredpisu::klicAktualnihoRadku() const
{
    return m_grd->radek() >= 1 ? m_model->text(m_grd->radek(), 0) : QString();
}

QStringList PrehledPredpisu::aktualniRadek() const
{
    QStringList r;
    if (m_grd->radek() < 1)
        return r;
    for (int c = 0; c < m_model->columnCount(); ++c)
        r << m_model->text(m_grd->radek(), c);
    return r;
}

void PrehledPredpisu::mouseDown(Qt::MouseButton, const QPoint& kde, bool hlavicka)
{
    StavPredpisu& s = stavPredpisu();
    if (hlavicka) {
        s.KlikNaHlavickuPredpis = true;
        // The column under the pointer: up to the right edge of "Číslo" (the hidden key
        // column included) it is "Číslo"; right of the last column nothing changes.
        const int x = kde.x();
        QString pole;
        for (int c = 1; c < int(std::size(SLOUPCE)) && pole.isEmpty(); ++c) {
            if (x <= m_grd->pravyOkraj(c))
                pole = QString::fromLatin1(SLOUPCE[c].pole);
        }
        if (!pole.isEmpty()) {
            SelFixPredpis = pole;
            TrideniDle = pole;
        }
    } else {
        s.KlikNaHlavickuPredpis = false;
        if (m_pocet != 0)
            ZvyrazniRadek();
    }
    AktualizaceMrizky = false;
}

void PrehledPredpisu::mouseUp(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka)
{
    if (tlacitko == Qt::RightButton) {
        QWidget* zdroj = hlavicka ? m_grd->horizontalHeader()->viewport() : m_grd->viewport();
        if (m_n.popup)
            m_n.popup(zdroj->mapToGlobal(kde), m_pocet == 0);
        return;
    }
    if (!stavPredpisu().KlikNaHlavickuPredpis)
        return;
    // Re-sort: the other direction, whichever column was clicked, keeping the highlighted
    // regulation selected.
    Ascending = !Ascending;
    if (const int r = m_model->zvyraznenyRadek(); r != 0) {
        m_grd->nastavSloupec(0);
        m_n.aktivni() = m_model->text(r, 0);
    }
    NaplnMrizku();
}

void PrehledPredpisu::selChange()
{
    if (AktualizaceMrizky)
        ZvyrazniRadek();
    else
        AktualizaceMrizky = true;
}

void PrehledPredpisu::ZvyrazniRadek()
{
    if (m_pocet == 0)
        return;
    const int sloupec = m_grd->sloupec();
    const int radek = m_grd->radek() == 0 ? 1 : m_grd->radek();
    m_model->zvyrazni(radek);
    m_grd->nastavAktualni(radek, sloupec);
    m_n.aktivni() = m_model->text(radek, 0);
}
