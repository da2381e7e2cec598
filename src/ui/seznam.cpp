#include "ui/seznam.h"

#include "db/database.h"
#include "ui/chybacteni.h"
#include "ui/mrizka.h"

#include <QApplication>
#include <QHeaderView>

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
    for (int c = 0; c < int(m_n.sloupce.size()); ++c)
        m_model->nastavZarovnani(c, m_n.sloupce[size_t(c)].zarovnani);
    connect(m_grd, &Mrizka::mouseDown, this, &SeznamMrizka::mouseDown);
    connect(m_grd, &Mrizka::mouseUp, this, &SeznamMrizka::mouseUp);
    connect(m_grd, &Mrizka::selChange, this, &SeznamMrizka::selChange);

    // Load: the first order, ascending.
    TrideniDle = m_n.vychoziPole;
    Ascending = true;
    AktualizaceMrizky = true;
}

QString SeznamMrizka::aktivni() const
{
    return m_n.aktivni ? m_n.aktivni() : QString();
}

void SeznamMrizka::nastavAktivni(const QString& klic)
{
    if (m_n.nastavAktivni)
        m_n.nastavAktivni(klic);
}

QString SeznamMrizka::slovo(int sloupec) const
{
    const Sloupec& s = m_n.sloupce[size_t(sloupec)];
    return s.slovo.isEmpty() ? s.pole : s.slovo;
}

int SeznamMrizka::sloupecSipky() const
{
    if (SelFix.isEmpty())
        return 1;
    for (int c = 1; c < int(m_n.sloupce.size()); ++c) {
        if (SelFix == slovo(c))
            return c;
    }
    return m_n.sloupecSipkyJinak;
}

int SeznamMrizka::sloupecNaPozici(int x) const
{
    // Up to the right edge of column 1 it is column 1, the hidden key column included.
    const int posledni = int(m_n.sloupce.size()) - 1;
    for (int c = 1; c <= posledni; ++c) {
        const int okraj = m_grd->pravyOkraj(c);
        if (m_n.hranaPatriPravemu ? x < okraj : x <= okraj)
            return c;
    }
    return m_n.zaPoslednimPosledni ? posledni : 0;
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
        if (kdb::Database* db = m_n.databaze ? m_n.databaze() : nullptr; db && m_n.radky) {
            try {
                radky = m_n.radky(*db, TrideniDle, Ascending);
            } catch (const kdb::DbError& e) {
                radky.clear();
                if (m_n.chybaCteni)
                    m_n.chybaCteni(e);
                else
                    hlasChybuCteni(e);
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
        // The lists point the arrow up for ascending; Qt's header draws Qt::AscendingOrder as
        // an arrow pointing down, so the order given to it is the opposite one. The grid never
        // sorts by the indicator itself.
        if (sipka >= 0)
            h->setSortIndicator(sipka, Ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
        h->setSortIndicatorShown(m_pocet >= 2 && sipka >= 0);

        QStringList klice;
        for (int r = 1; r <= m_pocet; ++r)
            klice << klicRadku(r);
        int radek = m_n.radekPoVymazani ? m_n.radekPoVymazani() : 0;
        const int vybrany = m_n.vyberRadek ? m_n.vyberRadek(klice, aktivni(), radek) : (m_pocet ? 1 : 0);
        if (m_n.nastavRadekPoVymazani)
            m_n.nastavRadekPoVymazani(radek);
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
        nastavAktivni(klicRadku(radek));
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
        m_klik = true;
        if (const int c = sloupecNaPozici(kde.x()); c >= 1 && !m_n.sloupce[size_t(c)].pole.isEmpty()) {
            SelFix = slovo(c);
            TrideniDle = m_n.sloupce[size_t(c)].pole;
        }
    } else {
        m_klik = false;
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
    if (!m_klik)
        return;
    // Re-sort: the other direction, whichever column was pressed, keeping the highlighted
    // row selected.
    Ascending = !Ascending;
    if (const int r = m_model->zvyraznenyRadek(); r != 0) {
        m_grd->nastavSloupec(0);
        nastavAktivni(klicRadku(r));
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

// ---------------------------------------------------------------- OknoSeznamu

OknoSeznamu::OknoSeznamu(SeznamMrizka::Nastaveni nastaveni, QWidget* parent)
    : DetskeOkno(parent)
    , m_seznam(new SeznamMrizka(this, std::move(nastaveni)))
    , TrideniDle(m_seznam->TrideniDle)
    , Ascending(m_seznam->Ascending)
    , AktualizaceMrizky(m_seznam->AktualizaceMrizky)
    , SelFix(m_seznam->SelFix)
{
}

QString OknoSeznamu::Aktivni() const
{
    return m_seznam->aktivni();
}

void OknoSeznamu::setAktivni(const QString& klic)
{
    m_seznam->nastavAktivni(klic);
}

void OknoSeznamu::NaplnMrizku()
{
    m_seznam->NaplnMrizku();
}

int OknoSeznamu::pocetZaznamu() const
{
    return m_seznam->pocetZaznamu();
}

Mrizka* OknoSeznamu::mrizka() const
{
    return m_seznam->mrizka();
}

void OknoSeznamu::resizeEvent(QResizeEvent* e)
{
    DetskeOkno::resizeEvent(e);
    // The grid fills the window; the frame's own share of the window size is not ours.
    m_seznam->mrizka()->setGeometry(rect());
}
