#include "admin/ui/frmskupina.h"

#include "admin/skupiny.h"
#include "admin/stav.h"
#include "admin/ui/rozlozeni.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "ui/chybacteni.h"
#include "ui/chybazapisu.h"
#include "ui/kontrolaprav.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString TITULEK_SKUPINA = QStringLiteral("Skupina");

} // namespace

// ---------------------------------------------------------------- frmSkupina

frmSkupina::frmSkupina(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmSkupina"));
    setWindowTitle(QStringLiteral("Skupiny"));

    fraUzivatele = ramecSeSeznamem(this, "fraUzivatele", QStringLiteral("Skupiny"), "lstSkupiny", lstSkupiny);
    cmdPridat = tlacitko(this, "cmdPridat", QStringLiteral("&Přidat..."));
    cmdOdebrat = tlacitko(this, "cmdOdebrat", QStringLiteral("&Odebrat"));
    cmdPrava = tlacitko(this, "cmdPrava", QStringLiteral("&Práva..."));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno  "));
    rozlozSTlacitky(this, fraUzivatele, {cmdPridat, cmdOdebrat, cmdPrava}, {cmdStorno});

    connect(cmdPridat, &QPushButton::clicked, this, [] { okna::zobraz(QStringLiteral("frmSkupinaAdd")); });
    connect(cmdOdebrat, &QPushButton::clicked, this, &frmSkupina::cmdOdebrat_Click);
    connect(cmdPrava, &QPushButton::clicked, this, &frmSkupina::cmdPrava_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    nastavVelikost(3645, 2955);
}

void frmSkupina::aktivovano()
{
    lstSkupiny->clear();
    if (!m_relace.dbHlavni)
        return;
    try {
        lstSkupiny->addItems(skupiny::seznam(*m_relace.dbHlavni));
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
}

QString frmSkupina::vybranaSkupina() const
{
    const QList<QListWidgetItem*> vybrane = lstSkupiny->selectedItems();
    return vybrane.isEmpty() ? QString() : vybrane.first()->text();
}

void frmSkupina::cmdPrava_Click()
{
    if (lstSkupiny->selectedItems().isEmpty()) {
        prompts().zprava(QStringLiteral("Nutno zvolit skupinu !"), TITULEK_SKUPINA, Prompts::Ikona::Vykricnik);
        return;
    }
    stavSpravy().PravaNoveSkupiny = false;
    okna::zobraz(QStringLiteral("frmPrava"));
}

void frmSkupina::cmdOdebrat_Click()
{
    if (!overPravoProUlozeni(m_relace.pravo(prava::Administrator)) || !m_relace.dbHlavni)
        return;
    const QList<QListWidgetItem*> vybrane = lstSkupiny->selectedItems();
    if (vybrane.isEmpty()) {
        prompts().zprava(QStringLiteral("Nutno zvolit skupinu !"), TITULEK_SKUPINA, Prompts::Ikona::Vykricnik);
        return;
    }
    const QString skupina = vybrane.first()->text();
    try {
        switch (skupiny::overOdebrani(*m_relace.dbHlavni, skupina)) {
        case skupiny::Odmitnuti::Spravci:
            prompts().zprava(QStringLiteral("Nelze odebrat skupinu 'admin' !"), TITULEK_SKUPINA,
                             Prompts::Ikona::Kriticka);
            return;
        case skupiny::Odmitnuti::MaUzivatele:
            prompts().zprava(QStringLiteral("Nelze odebrat, skupina obsahuje uživatele!"), TITULEK_SKUPINA,
                             Prompts::Ikona::Kriticka);
            return;
        case skupiny::Odmitnuti::Zadne:
            break;
        }
        if (prompts().zprava(QStringLiteral("Opravdu chcete odebrat skupinu : '") + skupina + QStringLiteral("' ?"),
                             TITULEK_SKUPINA, Prompts::Ikona::Otaznik, Prompts::Tlacitka::AnoNe)
            != Prompts::Volba::Ano)
            return;
        if (skupiny::odeber(*m_relace.dbHlavni, skupina))
            aktivovano();
    } catch (const kdb::DbError& e) {
        hlasNezdarZapisu(e);
    }
}

// ---------------------------------------------------------------- frmSkupinaAdd

frmSkupinaAdd::frmSkupinaAdd(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmSkupinaAdd"));
    setWindowTitle(QStringLiteral("Přidat skupinu"));

    fraSkupina = new QGroupBox(QStringLiteral("Skupina"), this);
    fraSkupina->setObjectName(QStringLiteral("fraSkupina"));
    lblSkupina = new QLabel(QStringLiteral("Skupina :"), fraSkupina);
    lblSkupina->setObjectName(QStringLiteral("lblSkupina"));
    txtSkupina = new QLineEdit(fraSkupina);
    txtSkupina->setObjectName(QStringLiteral("txtSkupina"));
    txtSkupina->setMaxLength(20);
    auto* radek = new QHBoxLayout(fraSkupina);
    radek->addWidget(lblSkupina);
    radek->addWidget(txtSkupina, 1);

    cmdUlozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    rozlozSTlacitky(this, fraSkupina, {cmdUlozit, cmdStorno});

    connect(cmdUlozit, &QPushButton::clicked, this, &frmSkupinaAdd::cmdUlozit_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    nastavVelikost(5280, 1725);
}

QString frmSkupinaAdd::nazevSkupiny() const
{
    return txtSkupina->text();
}

void frmSkupinaAdd::cmdUlozit_Click()
{
    if (!overPravoProUlozeni(m_relace.pravo(prava::Administrator)) || !m_relace.dbHlavni)
        return;
    skupiny::Pridani vysledek;
    try {
        vysledek = skupiny::pridej(*m_relace.dbHlavni, txtSkupina->text());
    } catch (const kdb::DbError& e) {
        hlasNezdarZapisu(e);
        return;
    }
    switch (vysledek) {
    case skupiny::Pridani::ChybiNazev:
    case skupiny::Pridani::Nezapsana:
        break;
    case skupiny::Pridani::Existuje:
        prompts().zprava(QStringLiteral("Tato skupina již existuje!"), QString(), Prompts::Ikona::Kriticka);
        txtSkupina->setFocus();
        break;
    case skupiny::Pridani::Pridana:
        stavSpravy().PravaNoveSkupiny = true;
        // The rights editor reads the name from this dialog while it loads, so it is
        // shown before the dialog goes.
        if (prompts().zprava(QStringLiteral("Chcete nastavit práva ke skupině nyní?"), QStringLiteral("Práva"),
                             Prompts::Ikona::Otaznik, Prompts::Tlacitka::AnoNe)
            == Prompts::Volba::Ano)
            okna::zobraz(QStringLiteral("frmPrava"));
        close();
        break;
    }
}

void frmSkupinaAdd::aktivovano()
{
    txtSkupina->setFocus();
}
