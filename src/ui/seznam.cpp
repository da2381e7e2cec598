#include "ui/seznam.h"

#include "db/database.h"
#include "frame/stav.h"
#include "ui/chybazapisu.h"
#include "ui/mrizka.h"
#include "ui/popupy.h"
#include "ui/prompts.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>

namespace {

// Work on the grid shows the hourglass and paints once, at its end.
class PraceNaMrizce {
public:
    explicit PraceNaMrizce(Mrizka* grd)
        : m_grd(grd)
    {
        m_grd->setUpdatesEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~PraceNaMrizce()
    {
        QApplication::restoreOverrideCursor();
        m_grd->setUpdatesEnabled(true);
    }
    PraceNaMrizce(const PraceNaMrizce&) = delete;
    PraceNaMrizce& operator=(const PraceNaMrizce&) = delete;

private:
    Mrizka* m_grd;
};

} // namespace

SeznamMrizka::SeznamMrizka(QWidget* okno, Nastaveni nastaveni)
    : QObject(okno)
    , m_n(std::move(nastaveni))
{
    QStringList titulky;
    std::vector<int> sirky;
    for (const Sloupec& s : m_n.sloupce) {
        titulky << s.titulek;
        sirky.push_back(s.sirka);
    }
    m_model = new ModelMrizky(titulky, this);
    m_grd = new Mrizka(okno);
    m_grd->setObjectName(QString::fromLatin1(m_n.mrizka));
    m_grd->setModel(m_model);
    m_grd->nastavSloupce(sirky, m_n.vyskaHlavicky);
    connect(m_grd, &Mrizka::mouseDown, this, &SeznamMrizka::mouseDown);
    connect(m_grd, &Mrizka::mouseUp, this, &SeznamMrizka::mouseUp);
    connect(m_grd, &Mrizka::selChange, this, &SeznamMrizka::selChange);

    // Load: the first order, ascending.
    TrideniDle = m_n.vychoziPole;
    Ascending = true;
    AktualizaceMrizky = true;
    klikNaHlavicku() = false;
}

bool& SeznamMrizka::klikNaHlavicku()
{
    return m_n.klikNaHlavicku ? m_n.klikNaHlavicku() : m_klik;
}

int SeznamMrizka::sloupecSipky() const
{
    if (SelFix.isEmpty())
        return 1;
    for (int c = 1; c < int(m_n.sloupce.size()); ++c) {
        if (SelFix == m_n.sloupce[size_t(c)].pole)
            return c;
    }
    return -1;
}

QString SeznamMrizka::klicRadku(int radek) const
{
    if (radek < 1 || radek > m_model->pocetRadku())
        return {};
    if (!m_n.klic)
        return m_model->text(radek, 0);
    QStringList texty;
    for (int c = 0; c < m_model->columnCount(); ++c)
        texty << m_model->text(radek, c);
    return m_n.klic(texty);
}

void SeznamMrizka::NaplnMrizku()
{
    {
        PraceNaMrizce prace(m_grd);
        m_grd->nastavRadek(0);

        std::vector<QStringList> radky;
        if (StavRamce& s = stavRamce(); s.dbHlavni && m_n.radky) {
            try {
                radky = m_n.radky(*s.dbHlavni, TrideniDle, Ascending);
            } catch (const kdb::DbError& e) {
                radky.clear();
                if (m_n.chybaCteni)
                    m_n.chybaCteni(e);
                else
                    hlasChybuCteni(e.kod(), e.text());
            }
        }
        if (m_n.poradiPodleAktualnihoSloupce) {
            // The caption of the current column decides the order of the next fill.
            if (const int c = m_grd->sloupec(); c >= 1 && c < int(m_n.sloupce.size()) &&
                                                !m_n.sloupce[size_t(c)].pole.isEmpty())
                TrideniDle = m_n.sloupce[size_t(c)].pole;
        }

        m_model->nastavRadky(radky);
        m_pocet = int(radky.size());

        QHeaderView* h = m_grd->horizontalHeader();
        const int sipka = sloupecSipky();
        if (sipka >= 0)
            h->setSortIndicator(sipka, Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        h->setSortIndicatorShown(m_pocet >= 2 && sipka >= 0);

        QStringList klice;
        for (int r = 1; r <= m_pocet; ++r)
            klice << klicRadku(r);
        int bezVymazani = 0;
        int& radek = m_n.radekPoVymazani ? *m_n.radekPoVymazani : bezVymazani;
        const int vybrany = m_n.vyberRadek ? m_n.vyberRadek(klice, m_n.aktivni(), radek) : (m_pocet ? 1 : 0);
        m_grd->nastavRadek(vybrany);
        if (m_grd->radek() != 0)
            m_model->zvyrazni(m_grd->radek());
        m_grd->nastavSloupec(1);
    }
    if (m_n.zvyrazneno)
        m_n.zvyrazneno(m_grd->radek());
}

void SeznamMrizka::ZobrazeniDetailu()
{
    if (m_pocet == 0)
        return;
    int radek = 0;
    {
        PraceNaMrizce prace(m_grd);
        const int sloupec = m_grd->sloupec();
        radek = m_grd->radek() == 0 ? 1 : m_grd->radek();
        m_model->zvyrazni(radek);
        m_grd->nastavAktualni(radek, sloupec);
        m_n.aktivni() = klicRadku(radek);
    }
    if (m_n.zvyrazneno)
        m_n.zvyrazneno(radek);
}

QString SeznamMrizka::klicAktualnihoRadku() const
{
    return klicRadku(m_grd->radek());
}

QStringList SeznamMrizka::aktualniRadek() const
{
    QStringList r;
    if (m_grd->radek() < 1)
        return r;
    for (int c = 0; c < m_model->columnCount(); ++c)
        r << m_model->text(m_grd->radek(), c);
    return r;
}

void SeznamMrizka::mouseDown(Qt::MouseButton, const QPoint& kde, bool hlavicka)
{
    if (hlavicka) {
        klikNaHlavicku() = true;
        // The column under the pointer: up to the right edge of column 1 (the hidden key
        // column included) it is column 1; right of the last column nothing changes.
        const int x = kde.x();
        QString pole;
        for (int c = 1; c < int(m_n.sloupce.size()) && pole.isEmpty(); ++c) {
            if (x <= m_grd->pravyOkraj(c))
                pole = m_n.sloupce[size_t(c)].pole;
        }
        if (!pole.isEmpty()) {
            SelFix = pole;
            TrideniDle = pole;
        }
    } else {
        klikNaHlavicku() = false;
        if (m_pocet != 0)
            ZobrazeniDetailu();
    }
    AktualizaceMrizky = false;
}

void SeznamMrizka::mouseUp(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka)
{
    if (tlacitko == Qt::RightButton) {
        QWidget* zdroj = hlavicka ? m_grd->horizontalHeader()->viewport() : m_grd->viewport();
        if (m_n.popup)
            m_n.popup(zdroj->mapToGlobal(kde), m_pocet == 0);
        return;
    }
    if (!klikNaHlavicku())
        return;
    // Re-sort: the other direction, whichever column was pressed, keeping the highlighted
    // row selected.
    Ascending = !Ascending;
    if (const int r = m_model->zvyraznenyRadek(); r != 0) {
        m_grd->nastavSloupec(0);
        m_n.aktivni() = klicRadku(r);
    }
    NaplnMrizku();
}

void SeznamMrizka::selChange()
{
    if (AktualizaceMrizky)
        ZobrazeniDetailu();
    else
        AktualizaceMrizky = true;
}

void SeznamMrizka::ukazPopup(const QString& menu, const QStringList& polozkySRadkem, const QPoint& kde, bool bezDat)
{
    QMenu* m = popupy::menu(menu);
    if (!m)
        return;
    QList<QPointer<QAction>> polozky;
    QList<bool> predtim;
    for (const QString& nazev : polozkySRadkem) {
        if (QAction* a = m->findChild<QAction*>(nazev)) {
            polozky << a;
            predtim << a->isEnabled();
            if (bezDat)
                a->setEnabled(false);
        }
    }
    prompts().popup(*m, kde);
    for (int i = 0; i < polozky.size(); ++i) {
        if (polozky[i])
            polozky[i]->setEnabled(predtim[i]);
    }
}
