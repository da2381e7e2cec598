/*
 * Builds the login dialog with a name box of at most 15 characters, a masked password box of at
 * most 10, and the "OK" and "Storno" buttons, then fills the name from the stored "lastlogin"
 * setting. Each showing clears OK and puts the focus on the password. The buttons set OK before
 * ending the dialog, so callers read it once the dialog is done.
 */
#include "frame/ui/frmlogin.h"

#include "core/nastaveni.h"
#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLogin::frmLogin(QWidget* rodic)
    : QDialog(rodic)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Přihlášení"));

    lblLabels_0 = new QLabel(QStringLiteral("&Jméno :"), this);
    lblLabels_0->setObjectName(QStringLiteral("lblLabels_0"));
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(15);
    // The buddy makes the label's "&J" mnemonic move the focus into the name box. The password
    // label below works the same way.
    lblLabels_0->setBuddy(txtUserName);

    lblLabels_1 = new QLabel(QStringLiteral("&Heslo :"), this);
    lblLabels_1->setObjectName(QStringLiteral("lblLabels_1"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(10);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblLabels_1->setBuddy(txtPassword);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Storno"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* mrizka = new QGridLayout(this);
    mrizka->addWidget(lblLabels_0, 0, 0);
    mrizka->addWidget(txtUserName, 0, 1);
    mrizka->addWidget(lblLabels_1, 1, 0);
    mrizka->addWidget(txtPassword, 1, 1);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(cmdOk);
    tlacitka->addWidget(cmdCancel);
    mrizka->addLayout(tlacitka, 2, 0, 1, 2);

    connect(cmdOk, &QPushButton::clicked, this, &frmLogin::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    nastavEnterAEsc(this, cmdOk, cmdCancel);

    // Form_Load
    nastavVelikostVTwipech(this, 3080, 2100);
    // The name is filled in advance, so showEvent() puts the focus on the password instead.
    txtUserName->setText(nastaveni::cti(QStringLiteral("lastlogin")));
}

void frmLogin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Every showing starts without an answer and with the focus in the password box.
    OK = false;
    txtPassword->setFocus();
}

void frmLogin::cmdOk_Click()
{
    // OK is set before accept(), so it already holds when the dialog's exec() returns.
    OK = true;
    accept();
}

void frmLogin::cmdCancel_Click()
{
    // Storno and the close box both end with OK false, because showEvent() cleared it.
    OK = false;
    reject();
}
