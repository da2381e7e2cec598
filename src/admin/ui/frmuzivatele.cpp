/*
 * Two windows of the user administration, both working on the session's main database through the
 * uzivatele and skupiny functions. frmUzivatele lists every user as "name (group)" and removes the
 * selected one. Its Přidat button only asks the window registry to show frmUzivateleAdd by name,
 * so the two windows hold no pointers to each other. frmUzivateleAdd fills its group box from the
 * database on each activation and passes the typed name, password and group to uzivatele::pridej,
 * turning each refusal into a message and focusing the box at fault. Both check the administrator
 * right before every write and do nothing while no database is open.
 */
#include "admin/ui/frmuzivatele.h"

#include "admin/skupiny.h"
#include "admin/ui/rozlozeni.h"
#include "admin/uzivatele.h"
#include "core/prevody.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "ui/chybacteni.h"
#include "ui/chybazapisu.h"
#include "ui/kontrolaprav.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"
#include "ui/vyberovepole.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Caption of the users list's messages; the add dialog uses TITULEK_PRIDANI, except its "already
// exists" message, which goes out with no caption.
const QString TITULEK_UZIVATEL = QStringLiteral("Uživatel");
const QString TITULEK_PRIDANI = QStringLiteral("Přidání uživatele");

} // namespace

// ---------------------------------------------------------------- frmUzivatele

frmUzivatele::frmUzivatele(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmUzivatele"));
    setWindowTitle(QStringLiteral("Uživatelé"));

    // ramecSeSeznamem creates the list through its reference argument, so lstUsers is set once
    // this call returns.
    fraUzivatele =
        ramecSeSeznamem(this, "fraUzivatele", QStringLiteral("   Uživatel  (skupina)   "), "lstUsers", lstUsers);
    cmdPridat = tlacitko(this, "cmdPridat", QStringLiteral("&Přidat..."));
    cmdOdebrat = tlacitko(this, "cmdOdebrat", QStringLiteral("&Odebrat"));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Zavřít "));
    rozlozSTlacitky(this, fraUzivatele, {cmdPridat, cmdOdebrat}, {cmdStorno});

    // The dialog is opened by its registry name, so it exists only once registrujOknaSpravy has
    // run; this list shows the new user when aktivovano runs again.
    connect(cmdPridat, &QPushButton::clicked, this, [] { okna::zobraz(QStringLiteral("frmUzivateleAdd")); });
    connect(cmdOdebrat, &QPushButton::clicked, this, &frmUzivatele::cmdOdebrat_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    nastavVelikost(4365, 2940);
}

void frmUzivatele::aktivovano()
{
    // Cleared first, so that with no database open the list stays empty instead of showing users
    // of an earlier database; a read error also leaves it empty, because seznam builds the whole
    // list before any entry is added.
    lstUsers->clear();
    if (!m_relace.dbHlavni)
        return;
    try {
        // The name rides with each entry: a name may itself hold "(".
        for (const uzivatele::Uzivatel& u : uzivatele::seznam(*m_relace.dbHlavni)) {
            // Passing lstUsers as parent adds the item to the list, which then owns it.
            auto* polozka = new QListWidgetItem(u.polozka(), lstUsers);
            polozka->setData(Qt::UserRole, u.jmeno);
        }
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
}

void frmUzivatele::cmdOdebrat_Click()
{
    // The right is checked at the moment of writing, not only at login; overPravoProUlozeni shows
    // its own message when the right is missing.
    if (!overPravoProUlozeni(m_relace.pravo(prava::Administrator)) || !m_relace.dbHlavni)
        return;
    const QList<QListWidgetItem*> vybrane = lstUsers->selectedItems();
    if (vybrane.isEmpty()) {
        prompts().zprava(QStringLiteral("Nutno zvolit uživatele !"), TITULEK_UZIVATEL, Prompts::Ikona::Vykricnik);
        return;
    }
    // Only the first selected entry is removed, and its name comes from the stored data rather
    // than from the shown text.
    const QString jmeno = vybrane.first()->data(Qt::UserRole).toString();
    // overOdebrani compares trimmed names without regard to case, so "Administrator " is refused
    // just like "administrator".
    switch (uzivatele::overOdebrani(jmeno, m_relace.PrihlasenyUzivatel)) {
    case uzivatele::Odmitnuti::Prihlaseny:
        prompts().zprava(QStringLiteral("Nelze smazat aktuálně přihlášeného uživatele !"), TITULEK_UZIVATEL,
                         Prompts::Ikona::Vykricnik);
        return;
    case uzivatele::Odmitnuti::Spravce:
        prompts().zprava(QStringLiteral("Nelze smazat uživatele 'administrator' !"), TITULEK_UZIVATEL,
                         Prompts::Ikona::Vykricnik);
        return;
    case uzivatele::Odmitnuti::Zadne:
        break;
    }
    if (prompts().zprava(QStringLiteral("Opravdu chcete smazat uživatele '") + jmeno + QStringLiteral("' ?"),
                         TITULEK_UZIVATEL, Prompts::Ikona::Otaznik, Prompts::Tlacitka::AnoNe)
        != Prompts::Volba::Ano)
        return;
    try {
        // A false return means the delete did not hit exactly one row; the transaction is not
        // committed, the list is not reloaded and no message appears.
        if (uzivatele::odeber(*m_relace.dbHlavni, jmeno))
            aktivovano();
    } catch (const kdb::DbError& e) {
        hlasNezdarZapisu(e);
    }
}

// ---------------------------------------------------------------- frmUzivateleAdd

frmUzivateleAdd::frmUzivateleAdd(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmUzivateleAdd"));
    setWindowTitle(TITULEK_PRIDANI);

    Frame1 = new QGroupBox(QStringLiteral("Uživatel"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtLogin = new QLineEdit(Frame1);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    // The limits of 15 and 10 characters apply while typing; pridej trims blanks afterwards, so
    // the stored name can be shorter.
    txtLogin->setMaxLength(15);
    txtPassword = new QLineEdit(Frame1);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(10);
    txtPassword->setEchoMode(QLineEdit::Password);
    cboSkupina = new QComboBox(Frame1);
    cboSkupina->setObjectName(QStringLiteral("cboSkupina"));
    // Editable so that it looks and behaves like a text box with a list, but only a group
    // picked from the list stays: whatever is typed is wiped.
    upravitelnyVyber(cboSkupina);
    jenZeSeznamu(cboSkupina);
    auto* formular = new QFormLayout(Frame1);
    formular->addRow(QStringLiteral("Jméno :"), txtLogin);
    formular->addRow(QStringLiteral("Heslo :"), txtPassword);
    formular->addRow(QStringLiteral("Skupina :"), cboSkupina);

    cmdUlozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    rozlozSTlacitky(this, Frame1, {cmdUlozit, cmdStorno});

    connect(cmdUlozit, &QPushButton::clicked, this, &frmUzivateleAdd::cmdUlozit_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    nastavVelikost(5160, 2120);
}

void frmUzivateleAdd::aktivovano()
{
    // Clearing the items does not empty the edit line of an editable box; setEditText does.
    cboSkupina->clear();
    cboSkupina->setEditText(QString());
    if (m_relace.dbHlavni) {
        try {
            cboSkupina->addItems(skupiny::seznam(*m_relace.dbHlavni));
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
        }
    }
    // Adding items to an empty combo box makes the first one current; index -1 and an empty edit
    // text undo that, so no group is preselected and an untouched box ends in ChybiSkupina.
    cboSkupina->setCurrentIndex(-1);
    cboSkupina->setEditText(QString());
    txtLogin->setFocus();
}

void frmUzivateleAdd::cmdUlozit_Click()
{
    if (!overPravoProUlozeni(m_relace.pravo(prava::Administrator)) || !m_relace.dbHlavni)
        return;
    // Declared outside the try so the switch can read it; a database error returns before the
    // switch.
    uzivatele::Pridani vysledek;
    try {
        vysledek =
            uzivatele::pridej(*m_relace.dbHlavni, txtLogin->text(), txtPassword->text(), cboSkupina->currentText());
    } catch (const kdb::DbError& e) {
        hlasNezdarZapisu(e);
        return;
    }
    switch (vysledek) {
    case uzivatele::Pridani::ChybiJmeno:
        prompts().zprava(QStringLiteral("Nutno vyplnit jméno!"), TITULEK_PRIDANI, Prompts::Ikona::Kriticka);
        txtLogin->setFocus();
        break;
    case uzivatele::Pridani::ChybiSkupina:
        prompts().zprava(QStringLiteral("Nutno vybrat skupinu!"), TITULEK_PRIDANI, Prompts::Ikona::Kriticka);
        cboSkupina->setFocus();
        break;
    case uzivatele::Pridani::Existuje:
        // The name is trimmed the same way pridej trimmed it, so the message shows the name that
        // was checked.
        prompts().zprava(QStringLiteral("Uzivatel '") + prevody::orizni(txtLogin->text()) + QStringLiteral("' již existuje!"),
                         QString(), Prompts::Ikona::Kriticka);
        txtLogin->setFocus();
        break;
    // Only a successful add closes the dialog.
    case uzivatele::Pridani::Pridan:
        close();
        break;
    // The insert did not write exactly one row: nothing is shown and the dialog stays open with
    // its entries.
    case uzivatele::Pridani::Nezapsan:
        break;
    }
}
