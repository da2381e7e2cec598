#include "catalogues/ui/seznamciselniku.h"

#include "catalogues/seznam.h"
#include "db/database.h"
#include "frame/stav.h"
#include "ui/chybazapisu.h"
#include "ui/popupy.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>

// The rows of the last fill; column 0 is the hidden key column and stays empty.
class ModelCiselniku : public QAbstractTableModel {
public:
    ModelCiselniku(QStringList titulky, QObject* parent)
        : QAbstractTableModel(parent)
        , m_titulky(std::move(titulky))
    {
    }

    void nastav(std::vector<QStringList> radky)
    {
        beginResetModel();
        m_radky = std::move(radky);
        endResetModel();
    }
    const QStringList& radek(int i) const { return m_radky[size_t(i)]; }

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_radky.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_titulky.size()) + 1; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.column() == 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return m_radky[size_t(i.row())].value(i.column() - 1);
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
    std::vector<QStringList> m_radky;
};

SeznamCiselniku::SeznamCiselniku(const Popis& popis, QWidget* parent)
    : DetskeOkno(parent)
    , m_c(ciselniky::popis(popis.druh))
    , m_p(popis)
{
    setObjectName(QString::fromLatin1(m_p.okno));
    setWindowTitle(QString::fromUtf8(m_p.titulek));

    QStringList titulky;
    for (const Sloupec& s : m_p.sloupce)
        titulky << QString::fromUtf8(s.titulek);
    m_model = new ModelCiselniku(titulky, this);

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
    h->setSectionsClickable(false); // the list itself decides what a header click does
    h->setFixedHeight(tw(300));
    h->setStretchLastSection(false);
    for (size_t i = 0; i < m_p.sloupce.size(); ++i)
        m_mrizka->setColumnWidth(int(i) + 1, tw(m_p.sloupce[i].sirka));
    // A single column fills the view exactly, so that its sort indicator stays in sight.
    if (m_p.sloupce.size() == 1)
        h->setSectionResizeMode(1, QHeaderView::Stretch);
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

    // Load: the list starts sorted by its first column, ascending.
    nastavVelikost(m_p.sirka, m_p.vyska);
    TrideniDle = QString::fromLatin1(m_c.seznam.front().pole);
    SelFix = QString::fromUtf8(m_c.seznam.front().slovo);
    Ascending = true;
    AktualizaceMrizky = true;
    *m_c.klikNaHlavicku = false;
}

SeznamCiselniku::~SeznamCiselniku() = default;

QString SeznamCiselniku::Aktivni() const
{
    return *m_c.aktivni;
}

void SeznamCiselniku::setAktivni(const QString& klic)
{
    *m_c.aktivni = klic;
}

int SeznamCiselniku::sloupecTrideni() const
{
    for (size_t i = 0; i < m_c.seznam.size(); ++i) {
        if (TrideniDle == QLatin1String(m_c.seznam[i].pole))
            return int(i);
    }
    return 0; // only the catalogue's own columns can order the list
}

void SeznamCiselniku::NaplnMrizku()
{
    m_plneni = true;
    std::vector<QStringList> radky;
    if (StavRamce& s = stavRamce(); s.dbHlavni) {
        try {
            radky = ciselniky::nactiSeznam(*s.dbHlavni, m_c, sloupecTrideni(), Ascending);
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e.kod(), e.text());
            radky.clear();
        }
    }
    m_model->nastav(radky);
    m_pocet = int(radky.size());

    // The sort indicator, in the column SelFix names; only with two rows or more.
    QHeaderView* h = m_mrizka->horizontalHeader();
    int sipka = 1;
    if (m_c.seznam.size() > 1 && SelFix == QString::fromUtf8(m_c.seznam[1].slovo))
        sipka = 2;
    h->setSortIndicator(sipka, Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    h->setSortIndicatorShown(m_pocet >= 2);

    QStringList klice;
    for (const QStringList& r : radky)
        klice << ciselniky::klicRadku(m_c.klic, r);
    const int vybrany = ciselniky::vyberRadek(klice, Aktivni(), *m_c.radek);
    if (vybrany > 0)
        m_mrizka->setCurrentIndex(m_model->index(vybrany - 1, 1));
    else
        m_mrizka->selectionModel()->clear();
    m_plneni = false;
}

QStringList SeznamCiselniku::aktualniRadek() const
{
    const QModelIndex i = m_mrizka->currentIndex();
    if (!i.isValid())
        return {};
    return m_model->radek(i.row());
}

void SeznamCiselniku::zvyrazniRadek()
{
    if (m_pocet == 0)
        return;
    if (!m_mrizka->currentIndex().isValid()) {
        QSignalBlocker b(m_mrizka->selectionModel());
        m_mrizka->setCurrentIndex(m_model->index(0, 1));
    }
    setAktivni(ciselniky::klicRadku(m_c.klic, aktualniRadek()));
}

void SeznamCiselniku::ukazPopup(const QPoint& kde)
{
    popupy::ukaz(QString::fromLatin1(m_p.menu), kde, m_pocet == 0);
}

void SeznamCiselniku::hlavickaStisknuta(int x)
{
    *m_c.klikNaHlavicku = true;
    if (m_c.seznam.size() < 2)
        return;
    QHeaderView* h = m_mrizka->horizontalHeader();
    const int hrana = h->sectionViewportPosition(1) + h->sectionSize(1);
    const bool druhy = m_c.hranaPatriDruhemu ? x >= hrana : x > hrana;
    const ciselniky::ListSloupec& s = m_c.seznam[druhy ? 1 : 0];
    SelFix = QString::fromUtf8(s.slovo);
    TrideniDle = QString::fromLatin1(s.pole);
}

bool SeznamCiselniku::eventFilter(QObject* o, QEvent* e)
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
        *m_c.klikNaHlavicku = false;
        return false; // the grid makes the pressed row current
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            ukazPopup(m->globalPosition().toPoint());
            return true;
        }
        if (*m_c.klikNaHlavicku) {
            // Re-sort: the other direction, whichever column was clicked, keeping the
            // selected entry selected.
            Ascending = !Ascending;
            if (m_mrizka->currentIndex().isValid())
                setAktivni(ciselniky::klicRadku(m_c.klic, aktualniRadek()));
            NaplnMrizku();
            return hlavicka;
        }
        return hlavicka;
    }
    if (hlavicka && e->type() == QEvent::MouseButtonDblClick)
        return true;
    return DetskeOkno::eventFilter(o, e);
}

void SeznamCiselniku::resizeEvent(QResizeEvent* e)
{
    DetskeOkno::resizeEvent(e);
    // The grid fills the window; the frame's own share of the window size is not ours.
    m_mrizka->setGeometry(rect());
}
