#include "export/ui/frmexportxls.h"

#include "core/prevody.h"
#include "db/database.h"
#include "export/sesit.h"
#include "export/slozkaexportu.h"
#include "export/stav.h"
#include "export/ui/behexportu.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "ui/chybacteni.h"
#include "ui/chybazapisu.h"
#include "ui/kontrolaprav.h"
#include "ui/napoveda.h"
#include "ui/otevrenisouboru.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using exportrizik::Pole;

namespace {

const QString DALE = QStringLiteral("Dále >");
const QString ZPET = QStringLiteral("< Zpět");
const QString ZPET_STRANA2 = QStringLiteral("< Zpět ");
const QString EXPORT = QStringLiteral("Export");
const QString VYBRAT_VSE = QStringLiteral("Vybrat vše");
const QString ODEBRAT_VSE = QStringLiteral("Odebrat vše");
const QString TITULEK = QStringLiteral("Export do MS Excel");
const QString NAZEV_SOUBORU = QStringLiteral("Kalvem.xlsx");
const QString PRIPONA = QStringLiteral(".xlsx");

// The field boxes: name, caption, left and top in twips. The order is that of
// frmExportXls::polozky.
struct Policko {
    const char* jmeno;
    const char* text;
    int x, y;
};

constexpr int RADEK = 240;
constexpr int NAHORE = 960;

const Policko POLICKA[] = {
    {"chkSystem", "Systém", 240, NAHORE},
    {"chkPracovnik", "Pracovník/činnost", 240, NAHORE + RADEK},
    {"chkNebezpeciKategorie", "Nebezpečí - kategorie", 240, NAHORE + 2 * RADEK},
    {"chkNebezpeciDruh", "Nebezpečí - druh", 240, NAHORE + 3 * RADEK},
    {"chkNebezpeciZdroj", "Nebezpečí - zdroj", 240, NAHORE + 4 * RADEK},
    {"chkPoskozeniCastTela", "Předmět poškození", 240, NAHORE + 5 * RADEK},
    {"chkPoskozeniCharakter", "Poškození - charakter", 240, NAHORE + 6 * RADEK},
    {"chkPrijataOpatreni", "Přijatá opatření", 240, NAHORE + 7 * RADEK},
    {"chkZavaznost", "Závažnost", 2880, NAHORE},
    {"chkPravdepodobnost", "Pravděpodobnost", 2880, NAHORE + RADEK},
    {"chkFrekvence", "Frekvence", 2880, NAHORE + 2 * RADEK},
    {"chkRiziko", "Riziko", 2880, NAHORE + 3 * RADEK},
    {"chkPoruseniLegislativy", "Porušení požadavků", 2880, NAHORE + 4 * RADEK},
    {"chkNapravnaOpatreni", "Nápravná opatření", 2880, NAHORE + 5 * RADEK},
    {"chkOpatreniZodpovida", "Opatření - zodpovídá", 2880, NAHORE + 6 * RADEK},
    {"chkOpatreniTermin", "Opatření - termín", 2880, NAHORE + 7 * RADEK},
    {"chkOpatreniSplneno", "Opatření - splněno", 2880, NAHORE + 8 * RADEK},
    {"chkPozadavek", "Požadavek", 5640, NAHORE},
    {"chkCil", "Cíl", 5640, NAHORE + 2 * RADEK},
    {"chkCilovaHodnota", "Cílová hodnota", 5640, NAHORE + 3 * RADEK},
    {"chkZdroje", "Zdroje", 5640, NAHORE + 4 * RADEK},
    {"chkProgramZodpovida", "Program - zodpovídá", 5640, NAHORE + 5 * RADEK},
    {"chkProgramTermin", "Program - termín", 5640, NAHORE + 6 * RADEK},
    {"chkProgramSplneno", "Program - splněno", 5640, NAHORE + 7 * RADEK},
    {"chkPoznamky", "Poznámky", 5640, 3120},
    {"chkPredpisy", "Předpisy", 5640, NAHORE + RADEK},
    {"chkOopp", "OOPP", 240, NAHORE + 8 * RADEK},
    {"chkDilciUkoly", "Dílčí úkoly", 5640, NAHORE + 8 * RADEK},
};
static_assert(std::size(POLICKA) == exportrizik::POCET_POLI + 3);

QCheckBox* policko(QWidget* rodic, const char* jmeno, const char* text, QRect kde)
{
    auto* c = pojmenuj(new QCheckBox(QString::fromUtf8(text), rodic), jmeno);
    c->setGeometry(kde);
    return c;
}

} // namespace

frmExportXls::frmExportXls(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmExportXls"));
    setWindowTitle(TITULEK);
    pevnaVelikost();
    napovedaNaF1(this);

    fraExport = pojmenuj(new QGroupBox(QStringLiteral("Export"), this), "fraExport");
    fraExport->setGeometry(tw(120, 120, 3375, 1935));
    optFormatovany = pojmenuj(new QRadioButton(QStringLiteral("Formátovaný - kalvem"), fraExport), "optFormatovany");
    optFormatovany->setGeometry(tw(600, 480, 2295, 255));
    optNeformatovany = pojmenuj(new QRadioButton(QStringLiteral("Neformátovaný"), fraExport), "optNeformatovany");
    optNeformatovany->setGeometry(tw(600, 1080, 1575, 255));

    fraFormatovana = pojmenuj(new QGroupBox(QStringLiteral("Export formátovaných dat (formulář)"), this),
                              "fraFormatovana");
    fraFormatovana->setGeometry(tw(120, 120, 7815, 3855));
    lblNadpis = pojmenuj(new QLabel(QStringLiteral("Nadpis formuláře (nepovinný):"), fraFormatovana), "lblNadpis");
    lblNadpis->setGeometry(tw(240, 240, 2295, 255));
    txtNadpis = pojmenuj(new QLineEdit(fraFormatovana), "txtNadpis");
    txtNadpis->setGeometry(tw(240, 480, 7215, 285));
    for (std::size_t i = 0; i < polozky.size(); ++i) {
        const Policko& p = POLICKA[i];
        // A column of boxes reaches to the next column, the last one to the frame's edge.
        polozky[i] = policko(fraFormatovana, p.jmeno, p.text, tw(p.x, p.y, std::min(2535, 7815 - 120 - p.x), 255));
    }
    cmdVse = tlacitko(fraFormatovana, "cmdVse", VYBRAT_VSE);
    cmdVse->setGeometry(tw(2880, 3360, 1215, 375));

    fraNeformatovana = pojmenuj(new QGroupBox(QStringLiteral("Export neformátovaných dat"), this), "fraNeformatovana");
    fraNeformatovana->setGeometry(tw(120, 120, 7335, 975));
    chkKalvemN = policko(fraNeformatovana, "chkKalvemN", "Kalvem", tw(480, 360, 1095, 255));
    chkDilciN = policko(fraNeformatovana, "chkDilciN", "Dílčí úkoly", tw(2160, 360, 1335, 255));
    chkOOPPN = policko(fraNeformatovana, "chkOOPPN", "OOPP", tw(4320, 360, 1095, 255));
    chkPredpisyN = policko(fraNeformatovana, "chkPredpisyN", "Předpisy", tw(6000, 360, 1095, 255));

    cmdStorno = tlacitko(this, "cmdStorno", ZPET);
    cmdExport = tlacitko(this, "cmdExport", DALE);
    for (QPushButton* b : {cmdStorno, cmdExport}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    fraFormatovana->hide();
    fraNeformatovana->hide();
    velikost(5160, 7605);

    connect(cmdStorno, &QPushButton::clicked, this, [this] { cmdStorno_Click(); });
    connect(cmdVse, &QPushButton::clicked, this, [this] { cmdVse_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    // Only one export runs at a time, this one or the protective-equipment one.
    cmdExport->setEnabled(!BehExportu::bezi());
    connect(&OznameniBehu::instance(), &OznameniBehu::zmena, this, [this](bool bezi) { cmdExport->setEnabled(!bezi); });
}

void frmExportXls::velikost(int vyska, int sirka)
{
    nastavVelikost(sirka, vyska);
}

void frmExportXls::aktivovano() { strana1(true); }

void frmExportXls::strana1(bool volbaZnovu)
{
    fraFormatovana->hide();
    fraNeformatovana->hide();
    fraExport->show();
    if (volbaZnovu)
        optFormatovany->setChecked(true);
    cmdStorno->setGeometry(tw(1440, 2160, 975, 375));
    cmdExport->setGeometry(tw(2520, 2160, 975, 375));
    cmdExport->setText(DALE);
    cmdStorno->setText(ZPET);
    velikost(3030, 3735);
}

void frmExportXls::strana2()
{
    fraFormatovana->hide();
    fraNeformatovana->hide();
    fraExport->hide();
    if (optFormatovany->isChecked()) {
        fraFormatovana->show();
        cmdStorno->setGeometry(tw(5780, 4100, 975, 375));
        cmdExport->setGeometry(tw(6980, 4100, 975, 375));
        cmdStorno->setText(ZPET_STRANA2);
        cmdExport->setText(EXPORT);
        velikost(4995, 8190);
    }
    if (optNeformatovany->isChecked()) {
        fraNeformatovana->show();
        cmdStorno->setGeometry(tw(5280, 1200, 975, 375));
        cmdExport->setGeometry(tw(6480, 1200, 975, 375));
        cmdStorno->setText(ZPET_STRANA2);
        cmdExport->setText(EXPORT);
        velikost(2070, 7680);
    }
}

void frmExportXls::cmdStorno_Click()
{
    if (cmdStorno->text() == ZPET_STRANA2)
        strana1(false);
    else
        zavri();
}

void frmExportXls::cmdVse_Click()
{
    const bool vybrat = prevody::orizni(cmdVse->text()) == VYBRAT_VSE;
    cmdVse->setText(vybrat ? ODEBRAT_VSE : VYBRAT_VSE);
    for (QCheckBox* c : polozky)
        c->setChecked(vybrat);
}

void frmExportXls::cmdExport_Click()
{
    if (cmdExport->text() == DALE) {
        strana2();
        return;
    }
    if (!BehExportu::bezi())
        exportuj();
}

void frmExportXls::closeEvent(QCloseEvent* e)
{
    // The running export reads this window's choices and gives its buttons back.
    if (m_exportuje) {
        e->ignore();
        return;
    }
    DetskeOkno::closeEvent(e);
}

exportrizik::VolbyFormatovane frmExportXls::volbyFormatovane() const
{
    exportrizik::VolbyFormatovane v;
    v.nadpis = txtNadpis->text();
    for (int i = 0; i < exportrizik::POCET_POLI; ++i)
        v.pole.set(std::size_t(i), polozky[std::size_t(i)]->isChecked());
    v.predpisy = polozky[exportrizik::POCET_POLI]->isChecked();
    v.oopp = polozky[exportrizik::POCET_POLI + 1]->isChecked();
    v.dilciUkoly = polozky[exportrizik::POCET_POLI + 2]->isChecked();
    return v;
}

exportrizik::VolbyNeformatovane frmExportXls::volbyNeformatovane() const
{
    return {chkKalvemN->isChecked(), chkDilciN->isChecked(), chkOOPPN->isChecked(), chkPredpisyN->isChecked()};
}

QString zvolCilSesitu(kdb::Database& db, const QString& uzivatel, QString slozka, const QString& nazev)
{
    if (slozka.isEmpty())
        slozka = QDir::homePath();
    QString soubor = prompts().ulozitSoubor({QStringLiteral("Export dat do MS Excel"), QDir(slozka).filePath(nazev),
                                             QStringLiteral("Sešit Microsoft Excel (*.xlsx)"), false});
    if (soubor.isEmpty())
        return QString();
    if (QFileInfo(soubor).suffix().isEmpty())
        soubor += PRIPONA;
    soubor = QFileInfo(soubor).absoluteFilePath();

    const QString slozkaSouboru = QFileInfo(soubor).absolutePath();
    if (!exportrizik::slozkaSeVejde(slozkaSouboru)) {
        // The workbook can be written there all the same.
        prompts().zprava(exportrizik::SLOZKA_NEZAPAMATOVANA, QString(), Prompts::Ikona::Informace);
    } else {
        try {
            if (!exportrizik::ulozSlozku(db, uzivatel, slozkaSouboru))
                hlasNezdarZapisu();
        } catch (const kdb::DbError& e) {
            hlasNezdarZapisu(e);
            // The file has been refused: the session ends, and no export is made from it.
            if (e.jePoskozeny())
                return QString();
        }
    }

    const bool existuje = QFileInfo::exists(soubor);
    if (existuje
        && prompts().zprava(QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor),
                            QStringLiteral("Existující soubor"), Prompts::Ikona::Otaznik,
                            Prompts::Tlacitka::AnoNe) != Prompts::Volba::Ano)
        return QString();
    try {
        // The checks of replacing a database file: never the open database or a journal of
        // it, also when no file of that name exists yet.
        sesit::Sesit::overCil(soubor);
    } catch (const sesit::Chyba& e) {
        hlasChybuSesitu(e, soubor, QString());
        return QString();
    }
    if (existuje && !exportrizik::lzeNahradit(soubor)) {
        prompts().zprava(textPouzivanehoSouboru(soubor), QString(), Prompts::Ikona::Kriticka);
        return QString();
    }
    return soubor;
}

void frmExportXls::exportuj()
{
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return;
    // The export right may have been withdrawn while the wizard was open.
    if (!overPravoProCteni(m_relace.pravo(prava::Tisk)))
        return;
    const QString uzivatel = m_relace.PrihlasenyUzivatel;

    QString slozka;
    try {
        slozka = exportrizik::posledniSlozka(*db, uzivatel);
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
        return;
    }
    const QString soubor = zvolCilSesitu(*db, uzivatel, slozka, NAZEV_SOUBORU);
    if (soubor.isEmpty())
        return;

    const bool formatovany = optFormatovany->isChecked();
    const auto volbyF = volbyFormatovane();
    const auto volbyN = volbyNeformatovane();
    const std::vector<qint64> ids = stavExportu().ExportId;
    // A cancel left over from an earlier export must not cut this one short.
    stavExportu().ExportZrusen = false;

    exportrizik::Konec konec = exportrizik::Konec::Hotovo;
    {
        m_exportuje = true;
        cmdStorno->setEnabled(false);
        QPointer<frmExportXls> okno(this);
        BehExportu beh([okno] {
            if (okno) {
                okno->m_exportuje = false;
                okno->cmdStorno->setEnabled(true);
            }
        });
        sesit::Sesit sesit(soubor);

        // An empty export still shows an empty bar rather than a busy one.
        const exportrizik::Prubeh prubeh = beh.zobrazPrubeh(std::max<int>(1, int(ids.size())));
        prubeh.popis(exportrizik::TEXT_PRIPRAVY);

        const auto zapsano = beh.zapis(sesit, TITULEK, [&] {
            if (formatovany)
                return exportrizik::formatovany(*db, ids, volbyF, sesit, prubeh);
            exportrizik::neformatovany(*db, ids, volbyN, sesit, prubeh);
            return exportrizik::Konec::Hotovo;
        });
        if (!zapsano || !beh.ulozSesit(sesit, TITULEK))
            return;
        konec = *zapsano;
    }
    if (konec == exportrizik::Konec::Zruseno)
        return;
    nabidniProhlizeni(soubor, TITULEK);
}

bool nabidniProhlizeni(const QString& soubor, const QString& titulek)
{
    if (prompts().zprava(QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), titulek,
                         Prompts::Ikona::Otaznik, Prompts::Tlacitka::AnoNe) != Prompts::Volba::Ano)
        return true;
    return otevriSoubor(soubor, QStringLiteral("Nelze najít program Excel.exe"));
}
