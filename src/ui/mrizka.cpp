#include "ui/mrizka.h"

#include "ui/twipy.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>

#include <algorithm>

namespace {

// The light grey of header cells.
const QColor SVETLE_SEDA(0xC0, 0xC0, 0xC0);

} // namespace

namespace mrizky {

void nastavRadky(QTableView* view, int hlavicka)
{
    const double dpi = view->logicalDpiY();
    const int radek = twipy::naPixely(VYSKA_RADKU, dpi);
    QHeaderView* v = view->verticalHeader();
    v->setMinimumSectionSize(std::min(v->minimumSectionSize(), radek));
    v->setDefaultSectionSize(radek);
    v->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setFixedHeight(twipy::naPixely(hlavicka, dpi));
}

void nastavHlavicku(QTableWidget* grid, const QStringList& titulky)
{
    grid->setColumnCount(int(titulky.size()));
    QFont tucne = grid->horizontalHeader()->font();
    tucne.setBold(true);
    for (int c = 0; c < int(titulky.size()); ++c) {
        auto* h = new QTableWidgetItem(titulky[c]);
        h->setFont(tucne);
        h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->setHorizontalHeaderItem(c, h);
    }
    nastavRadky(grid);
}

void barvaHlavicky(QTableWidget* grid, int od, bool sede)
{
    for (int c = od; c < grid->columnCount(); ++c) {
        if (QTableWidgetItem* h = grid->horizontalHeaderItem(c)) {
            // No value at all leaves the style's own header look.
            h->setData(Qt::BackgroundRole, sede ? QVariant(QBrush(SVETLE_SEDA)) : QVariant());
            h->setData(Qt::ForegroundRole,
                       sede ? QVariant(QBrush(QApplication::palette().color(QPalette::Text))) : QVariant());
        }
    }
}

int posunKBunce(int x, int vlevo, int sirka, int pohled)
{
    if (vlevo < x || sirka > pohled)
        return vlevo;
    if (vlevo + sirka > x + pohled)
        return vlevo + sirka - pohled;
    return x;
}

RozsahBunky rozsahBunky(const QTableView* view, const QModelIndex& index)
{
    const QHeaderView* h = view->horizontalHeader();
    return {h->sectionPosition(index.column()), h->sectionSize(index.column())};
}

RozsahBunky rozsahBunky(const QTreeView* view, const QModelIndex& index)
{
    // The item's rectangle is in the viewport; the header's offset takes it to the content.
    return {view->visualRect(index).left() + view->header()->offset(), view->sizeHintForIndex(index).width()};
}

int hranaSloupce(const QHeaderView* h, int x)
{
    const int vizualni = h->visualIndexAt(x);
    if (vizualni < 0)
        return -1;
    const int sloupec = h->logicalIndex(vizualni);
    const int vlevo = h->sectionViewportPosition(sloupec);
    const int okraj = h->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, h);
    int hrana = -1;
    if (x < vlevo + okraj) {
        // The left edge of a column is the right edge of the shown column before it.
        for (int v = vizualni - 1; v >= 0 && hrana < 0; --v) {
            if (!h->isSectionHidden(h->logicalIndex(v)))
                hrana = h->logicalIndex(v);
        }
    } else if (x > vlevo + h->sectionSize(sloupec) - okraj) {
        hrana = sloupec;
    }
    return hrana >= 0 && h->sectionResizeMode(hrana) == QHeaderView::Interactive ? hrana : -1;
}

} // namespace mrizky

ModelMrizky::ModelMrizky(QStringList titulky, QObject* parent)
    : QAbstractTableModel(parent)
    , m_titulky(std::move(titulky))
    , m_zarovnani(size_t(m_titulky.size()), Qt::AlignLeft)
{
}

void ModelMrizky::nastavZarovnani(int sloupec, Qt::Alignment vodorovne)
{
    if (sloupec < 0 || sloupec >= m_titulky.size())
        return;
    m_zarovnani[size_t(sloupec)] = vodorovne;
    if (!m_radky.empty())
        emit dataChanged(index(0, sloupec), index(pocetRadku() - 1, sloupec), {Qt::TextAlignmentRole});
}

void ModelMrizky::nastavTitulek(int sloupec, const QString& titulek)
{
    if (sloupec < 0 || sloupec >= m_titulky.size())
        return;
    m_titulky[sloupec] = titulek;
    emit headerDataChanged(Qt::Horizontal, sloupec, sloupec);
}

void ModelMrizky::nastavRadky(const std::vector<QStringList>& radky)
{
    beginResetModel();
    m_radky.clear();
    for (const QStringList& r : radky) {
        std::vector<Bunka> b(size_t(m_titulky.size()));
        for (size_t c = 0; c < b.size(); ++c)
            b[c] = {r.value(qsizetype(c)), Vzhled::Data};
        m_radky.push_back(std::move(b));
    }
    endResetModel();
}

QString ModelMrizky::text(int radek, int sloupec) const
{
    if (radek == 0)
        return m_titulky.value(sloupec);
    if (radek < 1 || radek > pocetRadku() || sloupec < 0 || sloupec >= m_titulky.size())
        return {};
    return m_radky[size_t(radek - 1)][size_t(sloupec)].text;
}

void ModelMrizky::nastavText(int radek, int sloupec, const QString& text)
{
    if (radek < 1 || radek > pocetRadku() || sloupec < 0 || sloupec >= m_titulky.size())
        return;
    m_radky[size_t(radek - 1)][size_t(sloupec)].text = text;
    zmeneno(radek);
}

void ModelMrizky::pridejRadek()
{
    beginInsertRows({}, pocetRadku(), pocetRadku());
    m_radky.emplace_back(size_t(m_titulky.size()));
    endInsertRows();
}

void ModelMrizky::odeberRadek(int radek)
{
    if (radek < 1 || radek > pocetRadku())
        return;
    beginRemoveRows({}, radek - 1, radek - 1);
    m_radky.erase(m_radky.begin() + (radek - 1));
    endRemoveRows();
}

ModelMrizky::Vzhled ModelMrizky::vzhled(int radek, int sloupec) const
{
    if (radek < 1 || radek > pocetRadku() || sloupec < 0 || sloupec >= m_titulky.size())
        return Vzhled::Vychozi;
    return m_radky[size_t(radek - 1)][size_t(sloupec)].vzhled;
}

void ModelMrizky::nastavVzhled(int radek, int sloupec, Vzhled v)
{
    if (radek < 1 || radek > pocetRadku() || sloupec < 0 || sloupec >= m_titulky.size())
        return;
    m_radky[size_t(radek - 1)][size_t(sloupec)].vzhled = v;
    zmeneno(radek);
}

void ModelMrizky::zvyrazni(int radek)
{
    for (auto& r : m_radky) {
        for (size_t c = 1; c < r.size(); ++c)
            r[c].vzhled = Vzhled::Data;
    }
    if (radek >= 1 && radek <= pocetRadku()) {
        for (size_t c = 1; c < m_radky[size_t(radek - 1)].size(); ++c)
            m_radky[size_t(radek - 1)][c].vzhled = Vzhled::Zvyrazneni;
    }
    if (!m_radky.empty())
        emit dataChanged(index(0, 0), index(pocetRadku() - 1, columnCount() - 1));
}

int ModelMrizky::zvyraznenyRadek(int sloupec) const
{
    for (int r = 1; r <= pocetRadku(); ++r) {
        if (vzhled(r, sloupec) == Vzhled::Zvyrazneni)
            return r;
    }
    return 0;
}

void ModelMrizky::zmeneno(int radek)
{
    emit dataChanged(index(radek - 1, 0), index(radek - 1, columnCount() - 1));
}

int ModelMrizky::rowCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : pocetRadku();
}

int ModelMrizky::columnCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : int(m_titulky.size());
}

QVariant ModelMrizky::data(const QModelIndex& i, int role) const
{
    if (!i.isValid())
        return {};
    const Bunka& b = m_radky[size_t(i.row())][size_t(i.column())];
    const QPalette pal = QApplication::palette();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return b.text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_zarovnani[size_t(i.column())] | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        switch (b.vzhled) {
        case Vzhled::Data: return pal.color(QPalette::Base);
        case Vzhled::Zvyrazneni: return pal.color(QPalette::Highlight);
        case Vzhled::Hlavicka: return SVETLE_SEDA;
        case Vzhled::Vychozi: return {};
        }
        return {};
    case Qt::ForegroundRole:
        switch (b.vzhled) {
        case Vzhled::Data:
        case Vzhled::Hlavicka: return pal.color(QPalette::Text);
        case Vzhled::Zvyrazneni: return pal.color(QPalette::Base);
        case Vzhled::Vychozi: return {};
        }
        return {};
    default:
        return {};
    }
}

QVariant ModelMrizky::headerData(int s, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_titulky.value(s);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::BackgroundRole)
        return SVETLE_SEDA;
    return {};
}

// ---------------------------------------------------------------- Mrizka

Mrizka::Mrizka(QWidget* parent)
    : PosunDoStranZaKlavesnici<QTableView>(parent)
{
    // The lists paint their highlight themselves; the view's own selection stays unseen.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    QHeaderView* h = horizontalHeader();
    QFont tucne = h->font();
    tucne.setBold(true);
    h->setFont(tucne);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->viewport()->installEventFilter(this);
    mrizky::nastavRadky(this);
}

void Mrizka::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    m_model = qobject_cast<ModelMrizky*>(model);
    if (model) {
        setColumnHidden(0, true);
        // A new set of rows leaves the current cell in the header row.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            m_radek = 0;
            ukazAktualni();
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            if (m_radek > m_model->pocetRadku())
                m_radek = m_model->pocetRadku();
            ukazAktualni();
        });
    }
}

void Mrizka::nastavSloupce(const std::vector<int>& sirkyTwipy, int vyskaHlavickyTwipy)
{
    const double dpi = logicalDpiX();
    for (size_t c = 0; c < sirkyTwipy.size(); ++c) {
        if (c > 0)
            setColumnWidth(int(c), twipy::naPixely(sirkyTwipy[c], dpi));
    }
    mrizky::nastavRadky(this, vyskaHlavickyTwipy);
}

bool Mrizka::nastavRadek(int radek)
{
    return nastavAktualni(radek, m_sloupec);
}

bool Mrizka::nastavSloupec(int sloupec)
{
    return nastavAktualni(m_radek, sloupec);
}

bool Mrizka::nastavAktualni(int radek, int sloupec)
{
    const int radku = m_model ? m_model->pocetRadku() : 0;
    const int sloupcu = m_model ? m_model->columnCount() : 0;
    if (radek < 0 || radek > radku || sloupec < 0 || sloupec >= sloupcu)
        return false;
    m_radek = radek;
    m_sloupec = sloupec;
    ukazAktualni();
    return true;
}

int Mrizka::pravyOkraj(int sloupec) const
{
    const QHeaderView* h = horizontalHeader();
    return h->sectionViewportPosition(sloupec) + (h->isSectionHidden(sloupec) ? 0 : h->sectionSize(sloupec));
}

void Mrizka::ukazAktualni()
{
    if (!m_model || !selectionModel())
        return;
    m_ticho = true;
    if (m_radek >= 1)
        setCurrentIndex(m_model->index(m_radek - 1, std::max(m_sloupec, 1)));
    else
        selectionModel()->clearCurrentIndex();
    m_ticho = false;
}

void Mrizka::sloupecStisku(int x)
{
    const QHeaderView* h = horizontalHeader();
    int sloupec = h->logicalIndexAt(x); // never a hidden column, which takes no width
    if (sloupec < 0) {
        if (!h->isSectionHidden(m_sloupec))
            return;
        for (int v = 0; v < h->count() && sloupec < 0; ++v) {
            if (!h->isSectionHidden(h->logicalIndex(v)))
                sloupec = h->logicalIndex(v);
        }
    }
    // Only the column changes: the rows and columns stay where the user scrolled them.
    const bool posun = hasAutoScroll();
    setAutoScroll(false);
    nastavSloupec(sloupec);
    setAutoScroll(posun);
}

void Mrizka::currentChanged(const QModelIndex& aktualni, const QModelIndex& predchozi)
{
    QTableView::currentChanged(aktualni, predchozi);
    if (m_ticho)
        return;
    if (aktualni.isValid()) {
        m_radek = aktualni.row() + 1;
        m_sloupec = aktualni.column();
    }
    if (!m_stisk)
        emit selChange(); // a move by the keyboard
}

void Mrizka::mousePressEvent(QMouseEvent* e)
{
    m_stisk = true;
    QTableView::mousePressEvent(e);
    m_stisk = false;
    // The pressed cell is the current one now, also where the view had it current already
    // and so reported no change: the program's own moves may have left the grid's column on
    // the hidden key column while the view shows the row's first data cell.
    if (const QModelIndex i = indexAt(e->position().toPoint()); i.isValid()) {
        m_radek = i.row() + 1;
        m_sloupec = i.column();
    } else {
        sloupecStisku(e->position().toPoint().x());
    }
    emit mouseDown(e->button(), e->position().toPoint(), false);
    emit selChange();
}

void Mrizka::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    emit mouseUp(e->button(), e->position().toPoint(), false);
}

void Mrizka::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click is a second press for the lists.
    mousePressEvent(e);
}

bool Mrizka::eventFilter(QObject* o, QEvent* e)
{
    if (o != horizontalHeader()->viewport())
        return QTableView::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        sloupecStisku(m->position().toPoint().x());
        emit mouseDown(m->button(), m->position().toPoint(), true);
        emit selChange();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        emit mouseUp(m->button(), m->position().toPoint(), true);
        return true;
    }
    default:
        return QTableView::eventFilter(o, e);
    }
}
