#include "evaluation/ui/seznamstupnice.h"

#include "catalogues/seznam.h"
#include "db/database.h"
#include "frame/stav.h"
#include "ui/popupy.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>

using hodnoceni::Druh;
using hodnoceni::Radek;

// The rows of the last fill; column 0 stays empty, the values stand right-aligned.
class ModelStupnice : public QAbstractTableModel {
public:
    ModelStupnice(QStringList titulky, QObject* parent)
        : QAbstractTableModel(parent)
        , m_titulky(std::move(titulky))
    {
    }

    void nastav(const std::vector<Radek>& radky)
    {
        beginResetModel();
        m_radky = radky;
        endResetModel();
    }

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_radky.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.column() == 0)
            return {};
        const Radek& r = m_radky[size_t(i.row())];
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return i.column() == 1 ? r.hodnota : r.popis;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment((i.column() == 1 ? Qt::AlignRight : Qt::AlignLeft) |
                                                     Qt::AlignVCenter));
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return s == 0 ? QString() : m_titulky.value(s - 1);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return {};
    }

private:
    QStringList m_titulky;
    std::vector<Radek> m_radky;
};

SeznamStupnice::SeznamStupnice(const Popis& popis, QWidget* parent)
    : DetskeOkno(parent)
    , m_p(popis)
{
    setObjectName(QString::fromLatin1(m_p.okno));
    setWindowTitle(QString::fromUtf8(m_p.titulek));
    m_model = new ModelStupnice({QString::fromUtf8(m_p.titulekHodnoty), QString::fromUtf8(m_p.titulekPopisu)}, this);

    m_mrizka = new QTableView(this);
    m_mrizka->setObjectName(QString::fromLatin1(m_p.mrizka));
    m_mrizka->setModel(m_model);
    m_mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mrizka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mrizka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mrizka->setTabKeyNavigation(false);
    m_mrizka->verticalHeader()->hide();
    m_mrizka->setColumnHidden(0, true);
    QHeaderView* h = m_mrizka->horizontalHeader();
    QFont tucne = h->font();
    tucne.setBold(true);
    h->setFont(tucne);
    h->setSectionsClickable(false); // the list itself decides what a header press does
    h->setFixedHeight(tw(300));
    h->setStretchLastSection(false);
    m_mrizka->setColumnWidth(1, tw(m_p.sirkaHodnoty));
    m_mrizka->setColumnWidth(2, tw(4800));
    h->viewport()->installEventFilter(this);
    m_mrizka->viewport()->installEventFilter(this);
    connect(m_mrizka->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_plneni)
            return;
        if (AktualizaceMrizky)
            zvyrazniRadek();
        else
            AktualizaceMrizky = true;
    });

    // Load: ordered by the value, ascending.
    nastavVelikost(m_p.sirka, m_p.vyska);
    TrideniDle = QString::fromLatin1(hodnoceni::popis(m_p.druh).sloupecHodnoty);
    SelFix.clear();
    Ascending = true;
    AktualizaceMrizky = true;
    stavHodnoceni().*(m_p.klikNaHlavicku) = false;
}

SeznamStupnice::~SeznamStupnice() = default;

QString SeznamStupnice::Aktivni() const
{
    return stavHodnoceni().*(m_p.aktivni);
}

void SeznamStupnice::setAktivni(const QString& klic)
{
    stavHodnoceni().*(m_p.aktivni) = klic;
}

int SeznamStupnice::sloupecTrideni() const
{
    return TrideniDle == QLatin1String(hodnoceni::popis(m_p.druh).sloupecPopisu) ? 1 : 0;
}

void SeznamStupnice::NaplnMrizku()
{
    m_plneni = true;
    m_radky.clear();
    if (kdb::Database* db = stavRamce().dbHlavni.get()) {
        try {
            m_radky = hodnoceni::nactiSeznam(*db, m_p.druh, sloupecTrideni(), Ascending);
        } catch (const kdb::DbError&) {
            m_radky.clear(); // a database that cannot be read shows an empty list
        }
    }
    m_model->nastav(m_radky);

    // The sort indicator in the column SelFix names, only with two rows or more.
    QHeaderView* h = m_mrizka->horizontalHeader();
    h->setSortIndicator(SelFix == QString::fromUtf8(m_p.titulekPopisu) ? 2 : 1,
                        Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    h->setSortIndicatorShown(m_radky.size() >= 2);

    QStringList klice;
    for (const Radek& r : m_radky)
        klice << hodnoceni::klic(m_p.druh, r);
    const int vybrany = ciselniky::vyberRadek(klice, Aktivni(), stavHodnoceni().*(m_p.radek));
    if (vybrany > 0)
        m_mrizka->setCurrentIndex(m_model->index(vybrany - 1, 1));
    else
        m_mrizka->selectionModel()->clear();
    m_plneni = false;
}

std::optional<Radek> SeznamStupnice::aktualniRadek() const
{
    const QModelIndex i = m_mrizka->currentIndex();
    if (!i.isValid() || i.row() >= int(m_radky.size()))
        return std::nullopt;
    return m_radky[size_t(i.row())];
}

void SeznamStupnice::zvyrazniRadek()
{
    if (m_radky.empty())
        return;
    if (!m_mrizka->currentIndex().isValid()) {
        QSignalBlocker b(m_mrizka->selectionModel());
        m_mrizka->setCurrentIndex(m_model->index(0, 1));
    }
    if (std::optional<Radek> r = aktualniRadek())
        setAktivni(hodnoceni::klic(m_p.druh, *r));
}

void SeznamStupnice::hlavickaStisknuta(int x)
{
    stavHodnoceni().*(m_p.klikNaHlavicku) = true;
    QHeaderView* h = m_mrizka->horizontalHeader();
    const int hrana = h->sectionViewportPosition(1) + h->sectionSize(1);
    const hodnoceni::PopisStupnice& p = hodnoceni::popis(m_p.druh);
    if (x < hrana) {
        SelFix = QString::fromUtf8(m_p.titulekHodnoty);
        TrideniDle = QString::fromLatin1(p.sloupecHodnoty);
    } else {
        SelFix = QString::fromUtf8(m_p.titulekPopisu);
        TrideniDle = QString::fromLatin1(p.sloupecPopisu);
    }
}

bool SeznamStupnice::eventFilter(QObject* o, QEvent* e)
{
    const bool hlavicka = o == m_mrizka->horizontalHeader()->viewport();
    if (!hlavicka && o != m_mrizka->viewport())
        return DetskeOkno::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (hlavicka) {
            hlavickaStisknuta(int(m->position().x()));
            return true;
        }
        stavHodnoceni().*(m_p.klikNaHlavicku) = false;
        return false; // the grid makes the pressed row current
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            popupy::ukaz(QString::fromLatin1(m_p.menu), m->globalPosition().toPoint(), m_radky.empty());
            return true;
        }
        if (stavHodnoceni().*(m_p.klikNaHlavicku)) {
            // Every header click reverses the direction, also when it moves the order to
            // the other column; the selected row stays selected.
            Ascending = !Ascending;
            if (std::optional<Radek> r = aktualniRadek())
                setAktivni(hodnoceni::klic(m_p.druh, *r));
            NaplnMrizku();
        }
        return hlavicka;
    }
    if (hlavicka && e->type() == QEvent::MouseButtonDblClick)
        return true;
    return DetskeOkno::eventFilter(o, e);
}

void SeznamStupnice::resizeEvent(QResizeEvent* e)
{
    DetskeOkno::resizeEvent(e);
    m_mrizka->setGeometry(rect());
}

namespace {

using S = StavHodnoceni;

SeznamStupnice::Popis stupnice(Druh d, const char* okno, const char* titulek, const char* mrizka, const char* menu,
                               const char* sloupec, QString S::*aktivni, int S::*radek, bool S::*klik)
{
    return {d, okno, titulek, mrizka, menu, "Hodnota", 1140, sloupec, 6165, 2445, aktivni, radek, klik};
}

} // namespace

frmZavaznostGrd::frmZavaznostGrd(QWidget* parent)
    : SeznamStupnice(stupnice(Druh::Zavaznost, "frmZavaznostGrd", "Závažnost - přehled", "grdZava", "mnuZavaGrd",
                              "Závažnost", &S::AktivniZavaznost, &S::RadekZavaznost, &S::KlikNaHlavickuZavaznost),
                     parent)
{
}

frmPravdepodobnostGrd::frmPravdepodobnostGrd(QWidget* parent)
    : SeznamStupnice(stupnice(Druh::Pravdepodobnost, "frmPravdepodobnostGrd", "Pravděpodobnost - přehled", "grdPrav",
                              "mnuPravGrd", "Pravděpodobnost", &S::AktivniPravdepodobnost, &S::RadekPravdepodobnost,
                              &S::KlikNaHlavickuPravdepodobnost),
                     parent)
{
}

frmFrekvenceGrd::frmFrekvenceGrd(QWidget* parent)
    : SeznamStupnice(stupnice(Druh::Frekvence, "frmFrekvenceGrd", "Frekvence - přehled", "grdFrek", "mnuFrekGrd",
                              "Frekvence", &S::AktivniFrekvence, &S::RadekFrekvence, &S::KlikNaHlavickuFrekvence),
                     parent)
{
}

frmUrovneGrd::frmUrovneGrd(QWidget* parent)
    : SeznamStupnice({Druh::Uroven, "frmUrovneGrd", "Úrovně kalvem - přehled", "grdUrov", "mnuUrovGrd", "Riziko od",
                      1340, "Úroveň kalvem", 6365, 2445, &S::AktivniUroven, &S::RadekUroven,
                      &S::KlikNaHlavickuUroven},
                     parent)
{
}
