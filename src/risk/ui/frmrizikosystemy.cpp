#include "risk/ui/frmrizikosystemy.h"

#include "ui/klavesydialogu.h"
#include "ui/obrazky.h"
#include "ui/ovladace.h"
#include "workplaces/strom.h"

#include <QTreeWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Marks the group node, which must not be taken for a workplace of the same name.
constexpr int ROLE_SKUPINA = Qt::UserRole + 1;

// The tree reports every mouse release it gets, whatever the button and wherever the
// pointer, once the view has handled it. A click beside the nodes keeps the selected node
// selected.
class Strom : public QTreeWidget {
public:
    Strom(std::function<void()> uvolneno, QWidget* parent) : QTreeWidget(parent), m_uvolneno(std::move(uvolneno)) {}

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* e) const override
    {
        return index.isValid() ? QTreeWidget::selectionCommand(index, e) : QItemSelectionModel::NoUpdate;
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTreeWidget::mouseReleaseEvent(e);
        m_uvolneno();
    }

private:
    std::function<void()> m_uvolneno;
};

} // namespace

frmRizikoSystemy::frmRizikoSystemy(kdb::Database& db, Vyber vyber, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRizikoSystemy"));
    setWindowTitle(QStringLiteral("Systémy"));
    nastavVelikostVTwipech(this, 4110, 4755);
    // A release hands over the node shown selected, which need not be the one under the
    // pointer (a press on a plus or minus sign selects nothing); an empty tree hands over no
    // workplace at all. Nodes but none selected, or the group selected, hand over nothing.
    trvSystemy = new Strom(
        [this, vyber] {
            if (trvSystemy->topLevelItemCount() == 0) {
                vyber(QString());
                return;
            }
            const QList<QTreeWidgetItem*> vybrane = trvSystemy->selectedItems();
            if (!vybrane.isEmpty() && !vybrane.first()->data(0, ROLE_SKUPINA).toBool())
                vyber(vybrane.first()->text(0));
        },
        this);
    trvSystemy->setObjectName(QStringLiteral("trvSystemy"));
    trvSystemy->setHeaderHidden(true);
    trvSystemy->setRootIsDecorated(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(trvSystemy);

    const QIcon ikona = obrazky::slozka();
    const pracoviste::Strom strom = pracoviste::sestavStrom(pracoviste::nactiSystemy(db));
    std::vector<QTreeWidgetItem*> uzly;
    for (const pracoviste::UzelStromu& u : strom.umistene) {
        QTreeWidgetItem* rodic = u.rodic >= 0 ? uzly[size_t(u.rodic)] : nullptr;
        auto* uzel = rodic ? new QTreeWidgetItem(rodic) : new QTreeWidgetItem(trvSystemy);
        uzel->setText(0, u.system);
        uzel->setIcon(0, ikona);
        uzly.push_back(uzel);
    }
    trvSystemy->expandAll();
    if (!strom.nezarazene.isEmpty()) {
        auto* skupina = new QTreeWidgetItem(trvSystemy);
        skupina->setText(0, pracoviste::nazevNezarazenych());
        skupina->setIcon(0, ikona);
        skupina->setData(0, ROLE_SKUPINA, true);
        for (const QString& s : strom.nezarazene) {
            auto* uzel = new QTreeWidgetItem(skupina);
            uzel->setText(0, s);
            uzel->setIcon(0, ikona);
        }
    }
    // The picker is left by its close box; neither Enter nor Esc ends it.
    nastavEnterAEsc(this, nullptr, nullptr);
}
