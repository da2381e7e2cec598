#pragma once

#include <QDialog>

#include <functional>

class QTreeWidget;

namespace kdb {
class Database;
}

// The workplace picker of the risk window: the tree of workplaces; every mouse release over
// the tree hands the selected workplace over at once (an empty tree: no workplace), and the
// picker stays open until it is closed. The group of workplaces that cannot be attached is
// no workplace and cannot be picked.
class frmRizikoSystemy : public QDialog {
    Q_OBJECT
public:
    using Vyber = std::function<void(const QString&)>;
    // Throws kdb::DbError when the workplaces cannot be read.
    frmRizikoSystemy(kdb::Database& db, Vyber vyber, QWidget* parent = nullptr);

private:
    QTreeWidget* trvSystemy;
};
