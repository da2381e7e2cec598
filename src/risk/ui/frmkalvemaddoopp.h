#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The protective-equipment chooser: offers the catalogue items a list of the risk window
// may still take; "Přidat" hands over the chosen ones in list order.
class frmKalvemAddOOPP : public QDialog {
    Q_OBJECT
public:
    explicit frmKalvemAddOOPP(const QStringList& nabidka, QWidget* parent = nullptr);

    // The items chosen when the dialog was accepted, in list order.
    QStringList vybrane() const;

private:
    QListWidget* lstOOPP;
    QPushButton *cmdPridat, *cmdStorno;
};
