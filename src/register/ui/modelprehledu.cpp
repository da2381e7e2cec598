#include "register/ui/modelprehledu.h"

#include "core/prevody.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace {

const QColor SVETLE_SEDA(0xC0, 0xC0, 0xC0);

} // namespace

ModelPrehledu::ModelPrehledu(QObject* parent)
    : QAbstractTableModel(parent)
{
}

prehled::Mezipamet::Cteni ModelPrehledu::obnov(kdb::Database& db, const std::vector<prehled::Sloupec>& sloupce,
                                                const filtr::Podminka& podminka, const QString& razeni,
                                                bool vzestupne)
{
    beginResetModel();
    prehled::Mezipamet::Cteni cteni = prehled::Mezipamet::Cteni::Zadne;
    try {
        cteni = m_radky.obnov(db, sloupce, podminka, razeni, vzestupne);
    } catch (...) {
        m_radky.prazdna(sloupce);
        m_sloupcu = int(sloupce.size());
        m_zvyrazneny = 0;
        endResetModel();
        throw;
    }
    m_sloupcu = int(sloupce.size());
    m_zvyrazneny = 0;
    endResetModel();
    return cteni;
}

void ModelPrehledu::prazdna(const std::vector<prehled::Sloupec>& sloupce)
{
    beginResetModel();
    m_radky.prazdna(sloupce);
    m_sloupcu = int(sloupce.size());
    m_zvyrazneny = 0;
    endResetModel();
}

void ModelPrehledu::bezSloupcu()
{
    if (m_sloupcu == 0)
        return;
    beginRemoveColumns({}, 2, 2 + m_sloupcu - 1);
    m_sloupcu = 0;
    endRemoveColumns();
}

void ModelPrehledu::zvyrazni(int radek)
{
    const int predtim = m_zvyrazneny;
    m_zvyrazneny = radek >= 1 && radek <= pocetRadku() ? radek : 0;
    for (int r : {predtim, m_zvyrazneny}) {
        if (r >= 1)
            emit dataChanged(index(r - 1, 0), index(r - 1, columnCount() - 1));
    }
}

QString ModelPrehledu::text(int radek, int sloupec) const
{
    if (radek < 1 || radek > pocetRadku())
        return {};
    const qint64 r = radek - 1;
    if (sloupec == 0)
        return prevody::idNaObrazovku(data().id(r));
    if (sloupec == 1)
        return data().uzavreno(r) ? QStringLiteral("a") : QStringLiteral("n");
    if (sloupec - 2 >= m_sloupcu)
        return {};
    return data().text(r, sloupec - 2);
}

int ModelPrehledu::rowCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : int(data().pocet());
}

int ModelPrehledu::columnCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : 2 + m_sloupcu;
}

QVariant ModelPrehledu::data(const QModelIndex& i, int role) const
{
    if (!i.isValid())
        return {};
    const int radek = i.row() + 1;
    const bool zvyrazneno = radek == m_zvyrazneny && i.column() >= 1;
    const QPalette pal = QApplication::palette();
    switch (role) {
    case Qt::DisplayRole:
        return text(radek, i.column());
    case Qt::BackgroundRole:
        return pal.color(zvyrazneno ? QPalette::Highlight : QPalette::Base);
    case Qt::ForegroundRole:
        if (zvyrazneno)
            return pal.color(QPalette::Base);
        return data().uzavreno(i.row()) ? SVETLE_SEDA : pal.color(QPalette::Text);
    default:
        return {};
    }
}

QVariant ModelPrehledu::headerData(int s, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return s >= 2 && s - 2 < m_sloupcu ? data().sloupce[size_t(s - 2)].titulek : QString();
    case Qt::BackgroundRole:
        return SVETLE_SEDA;
    case Qt::FontRole: {
        QFont f = QApplication::font();
        f.setBold(true);
        return f;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}
