#include "admin/ui/frmchpassw.h"

#include "admin/ui/rozlozeni.h"
#include "admin/zmenahesla.h"
#include "frame/relace.h"
#include "ui/chybazapisu.h"
#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString TITULEK = QStringLiteral("Změna hesla");

QLineEdit* heslovePole(QWidget* rodic, const char* jmeno)
{
    auto* e = pojmenuj(new QLineEdit(rodic), jmeno);
    e->setMaxLength(10);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QLabel* popisek(QWidget* rodic, const char* jmeno, const QString& text)
{
    return pojmenuj(new QLabel(text, rodic), jmeno);
}

} // namespace

frmChPassw::frmChPassw(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmChPassw"));
    setWindowTitle(TITULEK);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    lblOldPassw = popisek(Frame1, "lblOldPassw", QStringLiteral("Původní heslo :"));
    txtOldPassw = heslovePole(Frame1, "txtOldPassw");
    lblNewPassw = popisek(Frame1, "lblNewPassw", QStringLiteral("Nové heslo :"));
    txtNewPassw = heslovePole(Frame1, "txtNewPassw");
    lblNewPasswC = popisek(Frame1, "lblNewPasswC", QStringLiteral("Nové heslo (potvrzení) :"));
    txtNewPasswC = heslovePole(Frame1, "txtNewPasswC");
    auto* formular = new QFormLayout(Frame1);
    formular->addRow(lblOldPassw, txtOldPassw);
    formular->addRow(lblNewPassw, txtNewPassw);
    formular->addRow(lblNewPasswC, txtNewPasswC);

    cmdOk = tlacitko(this, "cmdOk", QStringLiteral("OK"));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    rozlozSTlacitkyDole(this, Frame1, {cmdOk, cmdStorno});

    connect(cmdOk, &QPushButton::clicked, this, &frmChPassw::cmdOk_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    // "OK" is the default: Enter in a box presses it. Esc presses nothing.
    nastavEnterAEsc(this, cmdOk, nullptr);
    nastavVelikost(3735, 2430);
}

void frmChPassw::cmdOk_Click()
{
    const zmenahesla::Odpoved o =
        zmenahesla::zmen(m_relace.dbHlavni.get(), m_relace.PrihlasenyUzivatel, m_relace.HesloUzivatele,
                         txtOldPassw->text(), txtNewPassw->text(), txtNewPasswC->text());
    switch (o.vysledek) {
    case zmenahesla::Vysledek::BezZmeny:
        break;
    case zmenahesla::Vysledek::ChybneStare:
        prompts().zprava(QStringLiteral("Chybně zadané staré heslo !"), TITULEK, Prompts::Ikona::Kriticka);
        return;
    case zmenahesla::Vysledek::Nesoulad:
        prompts().zprava(QStringLiteral("Neloulad nového hesla a potvrzení !"), TITULEK, Prompts::Ikona::Kriticka);
        return;
    case zmenahesla::Vysledek::Zmeneno:
        prompts().zprava(QStringLiteral("Heslo bylo úspěšně změněno !"), TITULEK, Prompts::Ikona::Vykricnik);
        break;
    case zmenahesla::Vysledek::Nezapsano:
        if (o.chyba)
            hlasNezdarZapisu(*o.chyba);
        else
            hlasNezdarZapisu();
        break;
    }
    close();
}

void frmChPassw::aktivovano()
{
    txtOldPassw->setFocus();
}
