#include "admin/ui/frmprava.h"

#include "admin/skupiny.h"
#include "admin/stav.h"
#include "admin/ui/frmskupina.h"
#include "core/prevody.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "ui/chybacteni.h"
#include "ui/chybazapisu.h"
#include "ui/kontrolaprav.h"
#include "ui/okna.h"
#include "ui/ovladace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Volba {
    int pozice;
    const char* jmeno;
    const char* titulek;
    int sloupec;
};

const Volba VOLBY[] = {
    {prava::Prehled, "chkRKalvem", "Kalvem-přehled", 0},
    {prava::DilciUkoly, "chkRDilci", "Dílčí úkoly", 0},
    {prava::Tisk, "chkRTisk", "Tisk", 0},
    {prava::Zavaznost, "chkHZavaznost", "Závažnost", 1},
    {prava::Pravdepodobnost, "chkHPravdepodobnost", "Pravděpodobnost", 1},
    {prava::Frekvence, "chkHFrekvence", "Frekvence", 1},
    {prava::Vypocet, "chkHVypocet", "Výpočet", 1},
    {prava::UrovneKalvem, "chkHUrovneKalvem", "Úrovně kalvem", 1},
    {prava::Pracovnici, "chkCPracovnici", "Pracovníci", 2},
    {prava::Systemy, "chkCSystemy", "Systémy", 2},
    {prava::Kategorie, "chkCKategorie", "Kategorie nebezpečí", 2},
    {prava::DruhNebezpeci, "chkCDruhNebezpeci", "Druh nebezpečí", 2},
    {prava::PoskozeniTela, "chkCPoskozeniTela", "Poškození těla", 2},
    {prava::TypPredpisu, "chkCTypPredpisu", "Typ předpisu", 2},
    {prava::Predpisy, "chkCPradpisy", "Předpisy", 2},
    {prava::Pozadavky, "chkCPozadavky", "Požadavky", 2},
    {prava::OchranneProstredky, "chkCOchranneProstredky", "Ochranné prostředky", 2},
};

// The group the editor is opened for: the name just typed into the new-group dialog, or
// the entry selected in the groups list.
QString skupinaOtvirajiciho()
{
    if (stavSpravy().PravaNoveSkupiny) {
        const auto* dialog = okna::instance<frmSkupinaAdd>(QStringLiteral("frmSkupinaAdd"));
        return dialog ? dialog->nazevSkupiny() : QString();
    }
    const auto* seznam = okna::instance<frmSkupina>(QStringLiteral("frmSkupina"));
    return seznam ? seznam->vybranaSkupina() : QString();
}

} // namespace

frmPrava::frmPrava(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmPrava"));
    setWindowTitle(QStringLiteral("Přístupová práva"));

    fraSkupina = new QGroupBox(QStringLiteral("Skupina"), this);
    fraSkupina->setObjectName(QStringLiteral("fraSkupina"));
    lblsKUPINA = new QLabel(QStringLiteral("Název skupiny :"), fraSkupina);
    lblsKUPINA->setObjectName(QStringLiteral("lblsKUPINA"));
    txtSkupina = new QLineEdit(fraSkupina);
    txtSkupina->setObjectName(QStringLiteral("txtSkupina"));
    txtSkupina->setReadOnly(true);
    auto* radekSkupiny = new QHBoxLayout(fraSkupina);
    radekSkupiny->addWidget(lblsKUPINA);
    radekSkupiny->addWidget(txtSkupina, 1);

    chkAdministrator = new QCheckBox(QStringLiteral("Administrátor"), this);
    chkAdministrator->setObjectName(QStringLiteral("chkAdministrator"));

    fraVolby = new QGroupBox(QStringLiteral("Právo na volby"), this);
    fraVolby->setObjectName(QStringLiteral("fraVolby"));
    auto* mrizka = new QGridLayout(fraVolby);
    const char* const NADPISY[][2] = {{"lblKalvem", "Kalvem"}, {"lblHodnoceni", "Hodnocení"}, {"lblCiselniky", "Číselníky"}};
    for (int sloupec = 0; sloupec < 3; ++sloupec) {
        auto* nadpis = new QLabel(QString::fromUtf8(NADPISY[sloupec][1]), fraVolby);
        nadpis->setObjectName(QString::fromLatin1(NADPISY[sloupec][0]));
        mrizka->addWidget(nadpis, 0, sloupec);
    }
    int radky[3] = {1, 1, 1};
    for (const Volba& v : VOLBY) {
        auto* chk = new QCheckBox(QString::fromUtf8(v.titulek), fraVolby);
        chk->setObjectName(QString::fromLatin1(v.jmeno));
        mrizka->addWidget(chk, radky[v.sloupec]++, v.sloupec);
        m_boxy.insert(v.pozice, chk);
    }
    // The rows stand close, as in the design, so that the longest column fits the window.
    mrizka->setVerticalSpacing(0);
    mrizka->setRowStretch(10, 1);

    cmdOk = tlacitko(this, "cmdOk", QStringLiteral("OK"));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));

    auto* horni = new QHBoxLayout;
    horni->addWidget(fraSkupina, 1);
    horni->addWidget(chkAdministrator);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(cmdOk);
    tlacitka->addWidget(cmdStorno);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(horni);
    hlavni->addWidget(fraVolby, 1);
    hlavni->addLayout(tlacitka);

    connect(chkAdministrator, &QCheckBox::clicked, this, &frmPrava::pravidloSpravce);
    connect(cmdOk, &QPushButton::clicked, this, &frmPrava::cmdOk_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    nastavVelikost(6960, 5220);
    nactiSkupinu();
}

void frmPrava::nactiSkupinu()
{
    txtSkupina->setText(skupinaOtvirajiciho());
    QString text;
    if (m_relace.dbHlavni) {
        try {
            text = skupiny::nactiPrava(*m_relace.dbHlavni, prevody::orizni(txtSkupina->text()));
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
        }
    }
    const QList<int> udelene = prava::rozlozPrava(text);
    chkAdministrator->setChecked(udelene.contains(prava::Administrator));
    pravidloSpravce();
    // Each box then shows its own character; under the administrator right they stay disabled.
    for (auto it = m_boxy.cbegin(); it != m_boxy.cend(); ++it)
        it.value()->setChecked(udelene.contains(it.key()));
}

// Ticking "Administrátor" grants everything (ticked, not to be changed); unticking it takes
// everything away, and the wanted rights are ticked again one by one.
void frmPrava::pravidloSpravce()
{
    const bool spravce = chkAdministrator->isChecked();
    for (QCheckBox* chk : std::as_const(m_boxy)) {
        chk->setChecked(spravce);
        chk->setEnabled(!spravce);
    }
}

void frmPrava::cmdOk_Click()
{
    if (!overPravoProUlozeni(m_relace.pravo(prava::Administrator)) || !m_relace.dbHlavni)
        return;
    QList<int> udelene;
    if (chkAdministrator->isChecked())
        udelene << prava::Administrator;
    for (auto it = m_boxy.cbegin(); it != m_boxy.cend(); ++it) {
        if (it.value()->isChecked())
            udelene << it.key();
    }
    try {
        if (skupiny::zapisPrava(*m_relace.dbHlavni, prevody::orizni(txtSkupina->text()), prava::sestavPrava(udelene)))
            close();
    } catch (const kdb::DbError& e) {
        hlasNezdarZapisu(e);
    }
}
