#include "ui/klavesyseznamu.h"

#include "ui/filtraplikace.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeView>

#include <memory>

namespace {

// A list, grid or tree under the rule: not a choice box's drop-down list.
QAbstractItemView* pohled(QObject* o)
{
    auto* v = qobject_cast<QAbstractItemView*>(o);
    if (!v || (!qobject_cast<QListView*>(v) && !qobject_cast<QTableView*>(v) && !qobject_cast<QTreeView*>(v)))
        return nullptr;
    if (v->window()->windowType() == Qt::Popup || !v->model() || !v->selectionModel())
        return nullptr;
    return v;
}

// The first shown column of a grid's or a tree's header.
int prvniSloupec(const QHeaderView* h)
{
    for (int i = 0; i < h->count(); ++i) {
        if (!h->isSectionHidden(h->logicalIndex(i)))
            return h->logicalIndex(i);
    }
    return -1;
}

// The first entry a view shows: its first shown and enabled row (a tree's at the top), in its
// first shown column.
QModelIndex prvniPolozka(const QAbstractItemView* v)
{
    const QAbstractItemModel* m = v->model();
    const auto* seznam = qobject_cast<const QListView*>(v);
    const auto* tabulka = qobject_cast<const QTableView*>(v);
    const auto* strom = qobject_cast<const QTreeView*>(v);
    const int sloupec = seznam ? seznam->modelColumn()
                               : prvniSloupec(tabulka ? tabulka->horizontalHeader() : strom->header());
    if (sloupec < 0)
        return {};
    const int radku = m->rowCount(v->rootIndex());
    for (int i = 0; i < radku; ++i) {
        const int radek = tabulka ? tabulka->verticalHeader()->logicalIndex(i) : i;
        const bool skryty = seznam    ? seznam->isRowHidden(radek)
                            : tabulka ? tabulka->isRowHidden(radek)
                                      : strom->isRowHidden(radek, v->rootIndex());
        if (skryty)
            continue;
        const QModelIndex polozka = m->index(radek, sloupec, v->rootIndex());
        if (polozka.flags() & Qt::ItemIsEnabled)
            return polozka;
    }
    return {};
}

bool vybiraKliknutim(const QAbstractItemView* v)
{
    return v->selectionMode() == QAbstractItemView::SingleSelection
        || v->selectionMode() == QAbstractItemView::ExtendedSelection;
}

// What a moving key does to the selection where it lands, as a click would: a view that
// selects by click selects that entry alone (its row or column where it selects whole ones);
// one whose clicks toggle, or that selects nothing, leaves the selection as it is.
QItemSelectionModel::SelectionFlags vyberNaMiste(const QAbstractItemView* v)
{
    if (!vybiraKliknutim(v))
        return QItemSelectionModel::NoUpdate;
    switch (v->selectionBehavior()) {
    case QAbstractItemView::SelectRows:
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    case QAbstractItemView::SelectColumns:
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns;
    default:
        return QItemSelectionModel::ClearAndSelect;
    }
}

bool posunuje(int klavesa)
{
    switch (klavesa) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        return true;
    default:
        return false;
    }
}

class KlavesySeznamu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The key sent again below goes no further than the view it was sent to.
        if (e == m_kopie)
            return o != m_cil;
        if (e->type() == QEvent::FocusIn) {
            // A view with no current entry makes its first one current as it takes the focus,
            // the mark of where Space acts.
            QAbstractItemView* v = pohled(o);
            if (v && vybiraKliknutim(v) && !v->currentIndex().isValid() && !m_znacky.contains(v))
                m_znacky.append(v);
            return false;
        }
        if (e->type() == QEvent::KeyPress)
            return klavesa(o, static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    // In a view whose clicks select, the entry the focus marked, while no key has acted on it
    // and nothing is selected, is no current entry to the moving keys: Down selects it rather
    // than the entry after it. Space acting on it makes it current.
    bool jenZnacka(QAbstractItemView* v)
    {
        m_znacky.removeAll(nullptr);
        if (!m_znacky.contains(v))
            return false;
        m_znacky.removeAll(v);
        return !v->selectionModel()->hasSelection() && v->currentIndex() == prvniPolozka(v);
    }

    bool klavesa(QObject* o, QKeyEvent* k)
    {
        QPointer<QAbstractItemView> v = pohled(o);
        if (!v)
            return false;
        switch (k->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            return false; // held for the key that follows
        default:
            break;
        }
        const bool znacka = jenZnacka(v);
        if (!posunuje(k->key()))
            return false;
        QItemSelectionModel* vyber = v->selectionModel();
        if (znacka) {
            const QSignalBlocker ticho(vyber);
            vyber->clearCurrentIndex();
        }
        if (v->currentIndex().isValid())
            return false;
        // Down, Up, Home and Page Up go from no current entry to the first entry in the view
        // itself, with the key's own selection. End and Page Down act as from the first entry,
        // which the view holds current, unseen, for that key; where the key stays there, it
        // goes to the first entry.
        if (k->key() != Qt::Key_End && k->key() != Qt::Key_PageDown)
            return false;
        const QModelIndex prvni = prvniPolozka(v);
        if (!prvni.isValid())
            return false;
        {
            const QSignalBlocker ticho(vyber);
            vyber->setCurrentIndex(prvni, QItemSelectionModel::NoUpdate);
        }
        const std::unique_ptr<QEvent> kopie(k->clone());
        m_kopie = kopie.get();
        m_cil = v;
        QCoreApplication::sendEvent(v, kopie.get());
        m_kopie = nullptr;
        m_cil = nullptr;
        if (v && v->selectionModel() == vyber && vyber->currentIndex() == prvni) {
            {
                const QSignalBlocker ticho(vyber);
                vyber->clearCurrentIndex();
            }
            vyber->setCurrentIndex(prvni, vyberNaMiste(v));
        }
        return true;
    }

    QList<QPointer<QAbstractItemView>> m_znacky; // views whose focus mark no key has used yet
    QEvent* m_kopie = nullptr;
    QObject* m_cil = nullptr;
};

} // namespace

void nastavKlavesySeznamu(QApplication& aplikace)
{
    instalujJednou<KlavesySeznamu>(aplikace);
}
