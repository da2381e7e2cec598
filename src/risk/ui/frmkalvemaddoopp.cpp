#include "risk/ui/frmkalvemaddoopp.h"

#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmKalvemAddOOPP::frmKalvemAddOOPP(const QStringList& nabidka, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalvemAddOOPP"));
    setWindowTitle(QStringLiteral("OOPP"));
    nastavVelikostVTwipech(this, 4485, 3285);
    auto* fraOOPP = new QGroupBox(this);
    fraOOPP->setObjectName(QStringLiteral("fraOOPP"));
    lstOOPP = new QListWidget(fraOOPP);
    lstOOPP->setObjectName(QStringLiteral("lstOOPP"));
    // A click or an arrow key selects one item, Shift extends the selection to a range, Ctrl
    // adds or removes single items.
    lstOOPP->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstOOPP->addItems(nabidka);
    cmdPridat = new QPushButton(QStringLiteral("Přidat"), this);
    cmdPridat->setObjectName(QStringLiteral("cmdPridat"));
    cmdStorno = new QPushButton(QStringLiteral("Storno"), this);
    cmdStorno->setObjectName(QStringLiteral("cmdStorno"));
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(cmdPridat);
    tlacitka->addWidget(cmdStorno);
    (new QVBoxLayout(fraOOPP))->addWidget(lstOOPP);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fraOOPP);
    l->addLayout(tlacitka);
    setTabOrder(cmdStorno, cmdPridat);
    setTabOrder(cmdPridat, lstOOPP);
    cmdStorno->setFocus();
    connect(cmdPridat, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdStorno, &QPushButton::clicked, this, &QDialog::reject);
    // Neither button is the default or the cancel button: Enter in the list and Esc press
    // neither; Enter on a focused button presses that one.
    nastavEnterAEsc(this, nullptr, nullptr);
}

QStringList frmKalvemAddOOPP::vybrane() const
{
    QStringList v;
    for (int i = 0; i < lstOOPP->count(); ++i)
        if (lstOOPP->item(i)->isSelected())
            v << lstOOPP->item(i)->text();
    return v;
}
