#include "risk/ui/frmrizikosystemy.h"

#include "ui/klavesydialogu.h"
#include "ui/obrazky.h"
#include "ui/ovladace.h"
#include "workplaces/strom.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Marks the group node, which must not be taken for a workplace of the same name.
constexpr int ROLE_SKUPINA = Qt::UserRole + 1;
} // namespace

frmRizikoSystemy::frmRizikoSystemy(kdb::Database& db, Vyber vyber, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRizikoSystemy"));
    setWindowTitle(QStringLiteral("Systémy"));
    nastavVelikostVTwipech(this, 4110, 4755);
    trvSystemy = new QTreeWidget(this);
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
    connect(trvSystemy, &QTreeWidget::itemClicked, this, [vyber](QTreeWidgetItem* uzel) {
        if (uzel && !uzel->data(0, ROLE_SKUPINA).toBool())
            vyber(uzel->text(0));
    });
    // The picker is left by its close box; neither Enter nor Esc ends it.
    nastavEnterAEsc(this, nullptr, nullptr);
}
