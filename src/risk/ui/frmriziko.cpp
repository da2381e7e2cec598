#include "risk/ui/frmriziko.h"

#include "core/prevody.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "risk/stav.h"
#include "risk/ui/formular.h"
#include "risk/ui/mrizkapredpisu.h"
#include "risk/ui/mrizkaukolu.h"
#include "risk/ukoly.h"
#include "risk/vybava.h"
#include "ui/chybacteni.h"
#include "ui/datum.h"
#include "ui/kontrolaprav.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

using namespace riziko;

namespace {

frmRiziko::ZdrojId& zdrojId()
{
    static frmRiziko::ZdrojId zdroj;
    return zdroj;
}

std::function<void(qint64)>& poUlozeniNoveho()
{
    static std::function<void(qint64)> f;
    return f;
}

std::function<QString()>& algoritmus()
{
    static std::function<QString()> f;
    return f;
}

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// A pick list filled again: the box keeps the text it shows, whether the new list holds
// it or not.
void naplnSeznam(VyberovePole* cmb, const QStringList& polozky)
{
    const QString text = cmb->currentText();
    const QSignalBlocker b(cmb);
    cmb->clear();
    cmb->addItems(polozky);
    cmb->setCurrentIndex(-1);
    cmb->setEditText(text);
}

void vyprazdni(VyberovePole* cmb)
{
    cmb->setCurrentIndex(-1);
    cmb->setEditText(QString());
}

} // namespace

void frmRiziko::nastavZdrojId(ZdrojId zdroj)
{
    zdrojId() = std::move(zdroj);
}

void frmRiziko::nastavPoUlozeniNoveho(std::function<void(qint64)> f)
{
    poUlozeniNoveho() = std::move(f);
}

void frmRiziko::nastavAlgoritmus(std::function<QString()> f)
{
    algoritmus() = std::move(f);
}

kdb::Database* frmRiziko::db() const
{
    return m_relace.dbHlavni.get();
}

QString frmRiziko::aktivniAlgoritmus() const
{
    return algoritmus() ? algoritmus()() : QString();
}

// The risk register's right, checked again by the save.
bool frmRiziko::smiUlozit() const
{
    return overPravoProUlozeni(m_relace.pravo(prava::Prehled));
}

// A newly saved risk goes to the register.
void frmRiziko::predejNove(qint64 id) const
{
    if (poUlozeniNoveho())
        poUlozeniNoveho()(id);
}

// The main window's "Kalvem" menu.
QMenu* frmRiziko::nabidkaKalvem() const
{
    return window()->findChild<QMenu*>(QStringLiteral("mnuRizi"));
}

frmRiziko::frmRiziko(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmRiziko"));
    setWindowTitle(QStringLiteral("Riziko"));
    postav();
    propoj();
    nacti();
}

void frmRiziko::postav()
{
    nastavVelikost(9495, 6420);
    pevnaVelikost();
    Formular f(this, [this](DatovePole* box, const QString& klic) { otevriKalendar(box, klic); });

    tbsRiziko = pojmenuj(new QTabWidget(this), "tbsRiziko");
    tbsRiziko->setGeometry(tw(120, 0, 9135, 5415));
    const struct {
        const char* zalozka;
        const char* ramec;
        const char* titulek;
    } stranky[] = {{"Riziko", "fraRiziko", "Riziko"},
                   {"Přijatá opatření", "fraPrijata", "Přijatá opatření"},
                   {"Hodnocení", "fraHodnoceni", "Hodnoceni"},
                   {"Nápravná opatření", "fraNapravna", "Nápravná opatření"},
                   {"Požadavky ", "fraPozadavky", "Předpisy"},
                   {"Programy", "fraProgram", "Program"},
                   {"Dílčí úkoly", "fraUkoly", "Dílčí úkoly"},
                   {"Poznámky", "fraPoznamky", "Poznámky"}};
    QGroupBox* ramce[8];
    for (int i = 0; i < 8; ++i) {
        auto* stranka = new QWidget;
        ramce[i] = pojmenuj(new QGroupBox(u8(stranky[i].titulek), stranka), stranky[i].ramec);
        ramce[i]->setGeometry(tw(0, 0, 8895, 4935));
        tbsRiziko->addTab(stranka, u8(stranky[i].zalozka));
    }

    m_riziko.postav(f, ramce[0]);
    m_prijata.postav(f, ramce[1]);
    m_hodnoceni.postav(f, ramce[2]);
    m_napravna.postav(f, ramce[3]);
    m_pozadavky.postav(f, ramce[4]);
    m_program.postav(f, ramce[5]);
    grdUkoly = f.upravuje(new MrizkaUkolu(ramce[6]));
    grdUkoly->setGeometry(tw(240, 360, 8415, 4335));
    m_poznamky.postav(f, ramce[7]);

    cmdUlozit = f.knoflik(this, "cmdUlozit", "Uložit", 7200, 5520);
    cmdStorno = f.knoflik(this, "cmdStorno", "Storno", 8280, 5520);

    const StrankaRiziko& s1 = m_riziko;
    const StrankaHodnoceni& s3 = m_hodnoceni;
    const StrankaNapravna& s4 = m_napravna;
    const StrankaProgram& s6 = m_program;
    // In field order: a workplace shown empties the worker, so the worker comes after it.
    m_pole = {
        {System, s1.txtSystem, Zamek::JenCteni, s1.cmdPracovnici},
        {Pracovnik, s1.cmbPracovnik, Zamek::Vypnuto},
        {NebezpeciKategorie, s1.cmbNebezpeciKategorie, Zamek::JenCteni},
        {NebezpeciDruh, s1.cmbNebezpeciDruh, Zamek::JenCteni},
        {NebezpeciZdroj, s1.txtZdroj, Zamek::JenCteni},
        {PoskozeniCastTela, s1.cmbPoskozeniCastTela, Zamek::JenCteni},
        {PoskozeniCharakter, s1.txtPoskozeniCharakter, Zamek::JenCteni},
        {BezpecnostniOpatreni, m_prijata.txtBezpecnostniOpatreni, Zamek::JenCteni},
        {ZavaznostPopis, s3.cmbZavaznost, Zamek::JenCteni},
        {PravdepodobnostPopis, s3.cmbPravdepodobnost, Zamek::JenCteni},
        {FrekvencePopis, s3.cmbFrekvence, Zamek::JenCteni},
        {Hodnota, s3.txtRiziko, Zamek::JenCteni},
        {NapravnaOpatreni, s4.txtNapravnaOpatreni, Zamek::JenCteni},
        {OpatreniZodpovida, s4.txtNapravnaOpatreniZodpovida, Zamek::JenCteni},
        {OpatreniTermin, s4.medNapravnaOpatreniTermin, Zamek::Vypnuto},
        {OpatreniSplneno, s4.medNapravnaOpatreniSplneno, Zamek::Vypnuto},
        {Cil, s6.txtCil, Zamek::JenCteni},
        {CilovaHodnota, s6.txtCilovaHodnota, Zamek::JenCteni},
        {Zdroje, s6.txtZdroje, Zamek::JenCteni},
        {ProgramZodpovida, s6.txtZodpovida, Zamek::JenCteni},
        {ProgramTermin, s6.medProgramTermin, Zamek::Vypnuto},
        {ProgramSplneno, s6.medProgramSplneno, Zamek::Vypnuto},
        {Poznamky, m_poznamky.txtPoznamky, Zamek::JenCteni},
        {Legislativa, s3.chkLegislativa, Zamek::Vypnuto},
    };
    Q_ASSERT(m_pole.size() == size_t(POCET_POLI) - 1);
    omez(m_pole);
    m_upravy = f.upravy();
}

void frmRiziko::propoj()
{
    connect(tbsRiziko, &QTabWidget::currentChanged, this, &frmRiziko::stranka);
    m_pozadavky.txtPozadavek->viewport()->installEventFilter(this);
    connect(m_hodnoceni.cmdVypocitat, &QPushButton::clicked, this, &frmRiziko::vypocitej);
    connect(cmdUlozit, &QPushButton::clicked, this, &frmRiziko::uloz);
    connect(cmdStorno, &QPushButton::clicked, this, &DetskeOkno::zavri);
    connect(m_prijata.cmdPridat, &QPushButton::clicked, this, [this] { pridejOopp(QLatin1String(CilPoskytnute)); });
    connect(m_napravna.cmdPridatChybejici, &QPushButton::clicked, this,
            [this] { pridejOopp(QLatin1String(CilChybejici)); });
    connect(m_prijata.cmdOdebrat, &QPushButton::clicked, this, [this] { odeberOopp(m_prijata.lstPoskytnuteOOPP); });
    connect(m_napravna.cmdOdebratChybejici, &QPushButton::clicked, this,
            [this] { odeberOopp(m_napravna.lstChybejiciOOPP); });
    connect(m_pozadavky.cmdVymazatPozadavek, &QPushButton::clicked, this, &frmRiziko::vymazPozadavek);
    connect(m_riziko.cmdPracovnici, &QPushButton::clicked, this, &frmRiziko::vyberPracoviste);
    connect(m_pozadavky.cmdvybratPozadavek, &QPushButton::clicked, this, &frmRiziko::vyberPozadavek);

    // A new workplace offers its own workers; a picked category its own kinds.
    connect(m_riziko.txtSystem, &QLineEdit::textChanged, this, [this] {
        NaplneniPracovniku();
        vyprazdni(m_riziko.cmbPracovnik);
    });
    connect(m_riziko.cmbNebezpeciKategorie, &QComboBox::activated, this, [this] {
        NaplneniDruhu();
        vyprazdni(m_riziko.cmbNebezpeciDruh);
    });
}

void frmRiziko::nacti()
{
    StavRizika& s = stavRizika();
    m_kopie = false;
    if (s.RezimRiziko == QLatin1String("kopie")) {
        m_kopie = true;
        s.RezimRiziko = QStringLiteral("upravit");
    }
    s.IdPozadavku = 0;
    const std::optional<Rezim> rezim = rezimZeSlova(s.RezimRiziko);
    m_rezim = rezim.value_or(Rezim::Zobrazit);

    if (rezim == Rezim::Novy)
        setWindowTitle(QStringLiteral("Riziko (Nový záznam)"));
    else if (rezim == Rezim::Upravit)
        setWindowTitle(m_kopie ? QStringLiteral("Riziko (Kopie záznamu)") : QStringLiteral("Riziko (Upravit záznam)"));
    else if (rezim == Rezim::Vymazat) {
        setWindowTitle(QStringLiteral("Riziko (Vymazat záznam)"));
        cmdUlozit->setText(QStringLiteral("Vymazat"));
    } else if (rezim == Rezim::Zobrazit) {
        setWindowTitle(QStringLiteral("Riziko (Zobrazit záznam)"));
        cmdUlozit->hide();
    } else {
        cmdUlozit->hide(); // a mode the window does not know saves nothing
    }

    m_puvodni = novy();
    if (m_rezim != Rezim::Novy) {
        const std::optional<double> id = prevody::idZObrazovky(zdrojId() ? zdrojId()() : QString());
        // The window keeps a 64-bit id: a risk whose id is no whole number of that range
        // (a file written elsewhere) is not opened as another one.
        const bool cislo =
            id && std::trunc(*id) == *id && *id >= -9223372036854775808.0 && *id < 9223372036854775808.0;
        m_id = cislo ? qint64(*id) : 0;
        std::optional<Riziko> r;
        try {
            kdb::Database* d = db();
            if (cislo && d)
                r = riziko::nacti(*d, m_id);
            if (r)
                m_pozadavky.txtPozadavek->setText(textPozadavku(*d, r->pozadavekId()));
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
            QTimer::singleShot(0, this, &DetskeOkno::zavri);
            cmdUlozit->hide();
            return;
        }
        if (!r) {
            prompts().zprava(QStringLiteral("Riziko nebylo nalezeno. Mohlo být mezitím vymazáno."), QStringLiteral("Riziko"),
                             Prompts::Ikona::Vykricnik);
            QTimer::singleShot(0, this, &DetskeOkno::zavri);
            cmdUlozit->hide();
            return;
        }
        m_puvodni = *r;
    }
    ukaz(m_pole, m_puvodni);
    m_oopp = m_puvodni.oopp;
    m_ukoly = m_puvodni.ukoly;
    s.IdPozadavku = m_puvodni.pozadavekId();
    NaplneniPredpisu(s.IdPozadavku);
    if (m_rezim == Rezim::Vymazat || m_rezim == Rezim::Zobrazit || m_puvodni.uzavrene() || !rezim)
        zamkni();
    if (m_puvodni.uzavrene())
        cmdUlozit->hide();
    tbsRiziko->setCurrentIndex(0);
    naplnOopp();
}

void frmRiziko::zamkni()
{
    riziko::zamkni(m_pole);
    for (QWidget* w : m_upravy)
        w->setEnabled(false);
}

// The pages of the two equipment lists show the working rows anew.
void frmRiziko::stranka(int i)
{
    const QWidget* s = tbsRiziko->widget(i);
    if (s && (s->isAncestorOf(m_prijata.lstPoskytnuteOOPP) || s->isAncestorOf(m_napravna.lstChybejiciOOPP)))
        naplnOopp();
}

int frmRiziko::strankaS(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (const int i = tbsRiziko->indexOf(const_cast<QWidget*>(w)); i >= 0)
            return i;
    return tbsRiziko->currentIndex();
}

void frmRiziko::naplnOopp()
{
    QListWidget* poskytnute = m_prijata.lstPoskytnuteOOPP;
    QListWidget* chybejici = m_napravna.lstChybejiciOOPP;
    poskytnute->clear();
    chybejici->clear();
    for (const Oopp& o : m_oopp) {
        if (o.poskytnuto == QLatin1String("a"))
            poskytnute->addItem(o.oop);
        else if (o.poskytnuto == QLatin1String("n"))
            chybejici->addItem(o.oop);
    }
}

void frmRiziko::NaplneniPredpisu(qint64 pozadavekId)
{
    std::vector<std::optional<Predpis>> predpisy;
    kdb::Database* d = db();
    if (pozadavekId != 0 && d) {
        try {
            predpisy = predpisyPozadavku(*d, pozadavekId);
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
        }
    }
    naplnMrizkuPredpisu(m_pozadavky.grdPredpis, predpisy);
}

std::vector<Ukol> frmRiziko::radkyUkolu() const
{
    return grdUkoly->radky();
}

void frmRiziko::ManageUkoly(const std::vector<Ukol>& radky)
{
    m_ukoly = riziko::ManageUkoly(radky);
}

void frmRiziko::ukolPridan()
{
    grdUkoly->poPridani();
}

// The sub-task commands act on the row the user sees highlighted.
int frmRiziko::radekMrizky(const QString& mrizka) const
{
    if (mrizka == grdUkoly->objectName())
        return grdUkoly->zvyraznenyRadek();
    return DetskeOkno::radekMrizky(mrizka);
}

// A right click on the requirement text offers the main window's "Kalvem" menu.
bool frmRiziko::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_pozadavky.txtPozadavek->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            if (QMenu* menu = nabidkaKalvem())
                prompts().popup(*menu, m->globalPosition().toPoint());
            return true;
        }
    }
    return DetskeOkno::eventFilter(o, e);
}

void frmRiziko::NaplneniPracovniku()
{
    if (kdb::Database* d = db())
        naplnSeznam(m_riziko.cmbPracovnik, pracovnici(*d, m_riziko.txtSystem->text()));
}

void frmRiziko::NaplneniDruhu()
{
    if (kdb::Database* d = db())
        naplnSeznam(m_riziko.cmbNebezpeciDruh, druhy(*d, m_riziko.cmbNebezpeciKategorie->currentText()));
}

void frmRiziko::aktivovano()
{
    kdb::Database* d = db();
    if (!d)
        return;
    try {
        NaplneniPracovniku();
        naplnSeznam(m_riziko.cmbNebezpeciKategorie, kategorie(*d));
        NaplneniDruhu();
        naplnSeznam(m_riziko.cmbPoskozeniCastTela, poskozeni(*d));
        naplnSeznam(m_hodnoceni.cmbZavaznost, zavaznosti(*d));
        naplnSeznam(m_hodnoceni.cmbPravdepodobnost, pravdepodobnosti(*d));
        naplnSeznam(m_hodnoceni.cmbFrekvence, frekvence(*d));
        if (!m_puvodni.uzavrene()) {
            m_hodnoceni.txtAlgoritmus->setText(aktivniAlgoritmus());
        } else if (const auto a = algoritmusUzavreni(*d, m_id)) {
            m_hodnoceni.txtAlgoritmus->setText(*a);
        }
        QTableWidget* grdUrov = m_hodnoceni.grdUrov;
        const std::vector<Uroven> u = urovne(*d);
        grdUrov->setRowCount(int(u.size()));
        for (int i = 0; i < int(u.size()); ++i) {
            auto* od = new QTableWidgetItem(u[size_t(i)].od);
            od->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdUrov->setItem(i, 1, od);
            grdUrov->setItem(i, 2, new QTableWidgetItem(u[size_t(i)].nazev));
        }
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
    grdUkoly->naplni(m_ukoly);
}

Riziko frmRiziko::aktualni() const
{
    Riziko r = novy();
    precti(m_pole, r);
    r[PozadavekId] = QString::number(stavRizika().IdPozadavku);
    r.oopp = m_oopp;
    r.ukoly = m_ukoly;
    return r;
}
