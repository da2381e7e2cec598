#include "export/ui/frmexportoop.h"

#include "db/database.h"
#include "export/exportrizik.h"
#include "export/sesit.h"
#include "export/slozkaexportu.h"
#include "export/stav.h"
#include "export/ui/behexportu.h"
#include "export/ui/frmexportxls.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "ui/ceskapolozka.h"
#include "ui/chybacteni.h"
#include "ui/kontrolaprav.h"
#include "ui/obrazky.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"
#include "workplaces/cesta.h"
#include "workplaces/strom.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>

namespace {

const QString PRACOVNICI = QStringLiteral("Pracovnici");
const QString PRACOVNICI1 = QStringLiteral("Pracovnici1");
const QString SYSTEM = QStringLiteral("System");
const QString SYSTEM1 = QStringLiteral("System1");
const QString SYSTEM2 = QStringLiteral("System2");
const QString TAM = QStringLiteral(">>");
const QString ZPET = QStringLiteral("<<");
const QString STORNO = QStringLiteral("Storno");
const QString EXPORT = QStringLiteral("Export");
const QString VYBER_VSE = QStringLiteral("Vyber vše");
const QString ZRUS_VSE = QStringLiteral("Zruš vše");
const QString TITULEK = QStringLiteral("Export do MS Excel");

constexpr int SIRKA_OKNA = 4230;
constexpr int VYSKA_VOLBY = 2475;
constexpr int VYSKA_STRANY = 6120;
constexpr int VYSKA_RAMU = 5000;
constexpr int HORNI_OKRAJ_SEZNAMU = 120;
constexpr int ROLE_VYBRANY = Qt::UserRole + 1;

// A closed folder (an open one while selected), or the gear wheel of a chosen workplace.
QIcon obrazek(bool vybrany) { return vybrany ? obrazky::vybranySystem() : obrazky::slozka(); }

// A worker of the list, unticked, kept in Czech order.
void pridejPracovnika(const QString& jmeno, QListWidget* seznam)
{
    (new CeskaPolozka(jmeno, seznam))->setCheckState(Qt::Unchecked);
}

} // namespace

frmExportOOP::frmExportOOP(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmExportOOP"));
    setWindowTitle(QStringLiteral("Export OOPP"));
    pevnaVelikost();

    Frame1 = pojmenuj(new QGroupBox(QStringLiteral("OOPP pro"), this), "Frame1");
    Frame1->setGeometry(tw(240, 120, 3615, 1335));
    optPracovnici = pojmenuj(new QRadioButton(QStringLiteral("Pracovníky"), Frame1), "optPracovnici");
    optPracovnici->setGeometry(tw(480, 360, 1455, 255));
    optSystem = pojmenuj(new QRadioButton(QStringLiteral("Systémy"), Frame1), "optSystem");
    optSystem->setGeometry(tw(480, 840, 1575, 255));

    Frame2 = pojmenuj(new QGroupBox(this), "Frame2");
    Frame2->setGeometry(tw(240, 120, 3615, 1335));
    trvSystemy = pojmenuj(new QTreeWidget(Frame2), "trvSystemy");
    trvSystemy->setHeaderHidden(true);
    trvSystemy->setRootIsDecorated(true);
    trvSystemy->setIndentation(tw(400));
    trvSystemy->setGeometry(tw(0, 0, 3615, 855));
    // Any button released over the tree toggles the node selected at that moment.
    trvSystemy->viewport()->installEventFilter(this);

    // The worker list's frame is never drawn.
    Frame3 = pojmenuj(new QFrame(this), "Frame3");
    Frame3->setFrameShape(QFrame::NoFrame);
    Frame3->setGeometry(tw(240, 120, 3615, 1335));
    lstPracovnici = pojmenuj(new QListWidget(Frame3), "lstPracovnici");
    lstPracovnici->setSortingEnabled(true);
    lstPracovnici->setGeometry(tw(0, HORNI_OKRAJ_SEZNAMU, 3615, 960));

    cmdVyber = tlacitko(this, "cmdVyber", VYBER_VSE);
    cmdVyber->setGeometry(tw(240, 1680, 1095, 375));
    cmdZpet = tlacitko(this, "cmdZpet", STORNO);
    cmdZpet->setGeometry(tw(2160, 1680, 735, 375));
    cmdTam = tlacitko(this, "cmdTam", TAM);
    cmdTam->setGeometry(tw(3120, 1680, 735, 375));

    connect(optPracovnici, &QRadioButton::clicked, this, [this] { KrokExportu = PRACOVNICI; });
    connect(optSystem, &QRadioButton::clicked, this, [this] { KrokExportu = SYSTEM; });
    connect(cmdTam, &QPushButton::clicked, this, [this] { cmdTam_Click(); });
    connect(cmdZpet, &QPushButton::clicked, this, [this] { cmdZpet_Click(); });
    connect(cmdVyber, &QPushButton::clicked, this, [this] { cmdVyber_Click(); });
    // Only one export runs at a time, this one or the spreadsheet one.
    cmdTam->setEnabled(!BehExportu::bezi());
    connect(&OznameniBehu::instance(), &OznameniBehu::zmena, this, [this](bool bezi) { cmdTam->setEnabled(!bezi); });

    KrokExportu = PRACOVNICI;
    stranaVolby();
}

bool frmExportOOP::eventFilter(QObject* o, QEvent* e)
{
    if (o == trvSystemy->viewport() && e->type() == QEvent::MouseButtonRelease)
        prepni(trvSystemy->currentItem());
    return DetskeOkno::eventFilter(o, e);
}

void frmExportOOP::closeEvent(QCloseEvent* e)
{
    // The running export reads this window's list and hands its buttons back.
    if (m_exportuje) {
        e->ignore();
        return;
    }
    DetskeOkno::closeEvent(e);
}

bool frmExportOOP::vybrany(const QTreeWidgetItem* uzel) { return uzel && uzel->data(0, ROLE_VYBRANY).toBool(); }

void frmExportOOP::prepni(QTreeWidgetItem* uzel)
{
    if (!uzel || uzel->childCount() > 0)
        return;
    const bool v = !vybrany(uzel);
    uzel->setData(0, ROLE_VYBRANY, v);
    uzel->setIcon(0, obrazek(v));
}

void frmExportOOP::stranaVolby()
{
    Frame1->show();
    Frame2->hide();
    Frame3->hide();
    cmdVyber->hide();
    cmdZpet->setText(STORNO);
    cmdTam->setText(TAM);
    cmdZpet->move(tw(2280, 1560, 0, 0).topLeft());
    cmdTam->move(tw(3120, 1560, 0, 0).topLeft());
    nastavVelikost(SIRKA_OKNA, VYSKA_VOLBY);
}

void frmExportOOP::stranaSystemu()
{
    Frame1->hide();
    Frame3->hide();
    Frame2->setGeometry(tw(240, 120, 3615, VYSKA_RAMU));
    trvSystemy->setGeometry(tw(0, 0, 3615, VYSKA_RAMU));
    Frame2->show();
    cmdZpet->setText(ZPET);
    cmdTam->setText(TAM);
    cmdZpet->move(tw(2280, VYSKA_RAMU + 250, 0, 0).topLeft());
    cmdTam->move(tw(3120, VYSKA_RAMU + 250, 0, 0).topLeft());
    cmdVyber->move(tw(240, VYSKA_RAMU + 200, 0, 0).topLeft());
    cmdVyber->setText(VYBER_VSE);
    cmdVyber->show();
    nastavVelikost(SIRKA_OKNA, VYSKA_STRANY);
}

void frmExportOOP::stranaPracovniku()
{
    Frame1->hide();
    Frame2->hide();
    Frame3->setGeometry(tw(240, 120, 3615, VYSKA_RAMU));
    // The list keeps its place below the frame's top edge and ends at its bottom edge.
    lstPracovnici->setGeometry(tw(0, HORNI_OKRAJ_SEZNAMU, 3615, VYSKA_RAMU - HORNI_OKRAJ_SEZNAMU));
    Frame3->show();
    cmdZpet->setText(ZPET);
    cmdTam->setText(EXPORT);
    cmdZpet->move(tw(2280, VYSKA_RAMU + 200, 0, 0).topLeft());
    cmdTam->move(tw(3120, VYSKA_RAMU + 200, 0, 0).topLeft());
    cmdVyber->move(tw(240, VYSKA_RAMU + 200, 0, 0).topLeft());
    cmdVyber->setText(VYBER_VSE);
    cmdVyber->show();
    nastavVelikost(SIRKA_OKNA, VYSKA_STRANY);
}

void frmExportOOP::cmdTam_Click()
{
    if (KrokExportu == PRACOVNICI) {
        KrokExportu = PRACOVNICI1;
        stranaPracovniku();
        naplnVsechnyPracovniky();
    } else if (KrokExportu == SYSTEM) {
        KrokExportu = SYSTEM1;
        stranaSystemu();
        postavStrom();
    } else if (KrokExportu == SYSTEM1) {
        KrokExportu = SYSTEM2;
        stranaPracovniku();
        naplnPracovnikySystemu();
    } else if (KrokExportu == SYSTEM2) {
        if (!BehExportu::bezi())
            exportuj(true);
    } else if (KrokExportu == PRACOVNICI1) {
        if (!BehExportu::bezi())
            exportuj(false);
    }
}

void frmExportOOP::cmdZpet_Click()
{
    if (KrokExportu == PRACOVNICI || KrokExportu == SYSTEM) {
        zavri();
    } else if (KrokExportu == SYSTEM1) {
        KrokExportu = SYSTEM;
        stranaVolby();
        optSystem->setChecked(true);
    } else if (KrokExportu == SYSTEM2) {
        KrokExportu = SYSTEM1;
        stranaSystemu();
    } else if (KrokExportu == PRACOVNICI1) {
        KrokExportu = PRACOVNICI;
        stranaVolby();
        optPracovnici->setChecked(true);
    }
}

void frmExportOOP::cmdVyber_Click()
{
    const bool vse = cmdVyber->text() == VYBER_VSE;
    if (KrokExportu == SYSTEM1) {
        for (QTreeWidgetItem* u : m_poradi) {
            if (u->childCount() > 0)
                continue;
            u->setData(0, ROLE_VYBRANY, vse);
            u->setIcon(0, obrazek(vse));
        }
        cmdVyber->setText(vse ? ZRUS_VSE : VYBER_VSE);
        if (!m_poradi.empty())
            trvSystemy->setCurrentItem(m_poradi.front());
    } else {
        for (int i = 0; i < lstPracovnici->count(); ++i)
            lstPracovnici->item(i)->setCheckState(vse ? Qt::Checked : Qt::Unchecked);
        cmdVyber->setText(vse ? ZRUS_VSE : VYBER_VSE);
        if (lstPracovnici->count() > 0)
            lstPracovnici->setCurrentRow(0);
    }
}

bool frmExportOOP::postavStrom()
{
    trvSystemy->clear();
    m_poradi.clear();
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return false;
    std::vector<pracoviste::RadekSystemu> radky;
    try {
        radky = pracoviste::nactiSystemy(*db);
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
        return false;
    }
    const pracoviste::Strom strom = pracoviste::sestavStrom(radky);
    auto uzel = [this](QTreeWidgetItem* rodic, const QString& text) {
        auto* u = rodic ? new QTreeWidgetItem(rodic) : new QTreeWidgetItem(trvSystemy);
        u->setText(0, text);
        u->setData(0, ROLE_VYBRANY, false);
        u->setIcon(0, obrazek(false));
        m_poradi.push_back(u);
        return u;
    };
    std::vector<QTreeWidgetItem*> umistene;
    for (const pracoviste::UzelStromu& u : strom.umistene)
        umistene.push_back(uzel(u.rodic < 0 ? nullptr : umistene[std::size_t(u.rodic)], u.system));
    for (QTreeWidgetItem* u : umistene)
        u->setExpanded(true);
    if (!strom.nezarazene.isEmpty()) {
        QTreeWidgetItem* nezarazene = uzel(nullptr, pracoviste::nazevNezarazenych());
        for (const QString& s : strom.nezarazene)
            uzel(nezarazene, s);
        nezarazene->setExpanded(false);
    }
    return true;
}

bool frmExportOOP::naplnPracovnikySystemu()
{
    lstPracovnici->clear();
    QStringList vybrane;
    for (QTreeWidgetItem* u : m_poradi)
        if (vybrany(u))
            vybrane << u->text(0);
    SeznamSystemu = vybrane.join(QStringLiteral(", "));
    RadkyRizik.clear();
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return false;
    try {
        RadkyRizik = exportoopp::radkyRizik(*db, vybrane);
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
        return false;
    }
    QSet<QString> videni;
    for (const exportoopp::RadekRizika& r : RadkyRizik) {
        if (videni.contains(r.pracovnik))
            continue;
        videni.insert(r.pracovnik);
        pridejPracovnika(r.pracovnik, lstPracovnici);
    }
    return true;
}

bool frmExportOOP::naplnVsechnyPracovniky()
{
    lstPracovnici->clear();
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return false;
    try {
        kdb::Statement s = db->prepare(QStringLiteral("SELECT pracovnik FROM pracovnici ORDER BY pracovnik"));
        while (s.next())
            pridejPracovnika(s.text(0), lstPracovnici);
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
        return false;
    }
    return true;
}

std::vector<exportoopp::Polozka> frmExportOOP::polozky() const
{
    std::vector<exportoopp::Polozka> v;
    for (int i = 0; i < lstPracovnici->count(); ++i)
        v.push_back({lstPracovnici->item(i)->text(), lstPracovnici->item(i)->checkState() == Qt::Checked});
    return v;
}

void frmExportOOP::exportuj(bool podleSystemu)
{
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return;
    // The wizard is reached through the protective-equipment list, whose right may have been
    // withdrawn while the wizard was open.
    if (!overPravoProCteni(m_relace.pravo(prava::OchranneProstredky)))
        return;
    const QString uzivatel = m_relace.PrihlasenyUzivatel;
    const auto seznam = polozky();

    exportoopp::Seznamy seznamy;
    QString slozka;
    try {
        seznamy = podleSystemu ? exportoopp::podleSystemu(*db, seznam, RadkyRizik)
                               : exportoopp::podlePracovniku(*db, seznam);
        slozka = exportrizik::posledniSlozka(*db, uzivatel);
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
        return;
    }
    const QString soubor = zvolCilSesitu(*db, uzivatel, slozka, exportoopp::NAZEV_SOUBORU);
    if (soubor.isEmpty())
        return;

    // A cancel left over from an earlier export must not cut this one short.
    stavExportu().ExportZrusen = false;
    exportrizik::Konec konec = exportrizik::Konec::Hotovo;
    {
        m_exportuje = true;
        cmdZpet->setEnabled(false);
        cmdVyber->setEnabled(false);
        QPointer<frmExportOOP> okno(this);
        BehExportu beh([okno] {
            if (okno) {
                okno->m_exportuje = false;
                okno->cmdZpet->setEnabled(true);
                okno->cmdVyber->setEnabled(true);
            }
        });
        const exportrizik::Prubeh prubeh = beh.zobrazPrubeh(seznamy.pocetVybranych + 1);
        sesit::Sesit sesit(soubor);
        const auto zapsano = beh.zapis(sesit, TITULEK, [&] {
            return exportoopp::zapis(sesit, seznam, seznamy, podleSystemu, SeznamSystemu, prubeh);
        });
        if (!zapsano || !beh.ulozSesit(sesit, TITULEK))
            return;
        konec = *zapsano;
    }
    if (konec == exportrizik::Konec::Zruseno)
        return;
    if (nabidniProhlizeni(soubor, TITULEK))
        zavri();
}
