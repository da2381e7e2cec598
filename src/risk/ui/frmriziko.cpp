#include "risk/ui/frmriziko.h"

#include "core/prevody.h"
#include "db/database.h"
#include "evaluation/stav.h"
#include "evaluation/vypocet.h"
#include "frame/prava.h"
#include "frame/stav.h"
#include "register/stav.h"
#include "risk/stav.h"
#include "risk/ui/frmkalvemaddoopp.h"
#include "risk/ui/frmrizikopozadavek.h"
#include "risk/ui/frmrizikosystemy.h"
#include "risk/ui/mrizkapredpisu.h"
#include "risk/vybava.h"
#include "ui/chybazapisu.h"
#include "ui/datum.h"
#include "ui/kalendar.h"
#include "ui/komunikaceprompts.h"
#include "ui/kontrolaprav.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/popupy.h"
#include "ui/prompts.h"
#include "risk/ukoly.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace riziko;

namespace {

frmRiziko::ZdrojId& zdrojId()
{
    static frmRiziko::ZdrojId zdroj;
    return zdroj;
}

// The risk the register highlights: it keeps its id in the module state.
QString idZRegistru()
{
    return stavPrehledu().VybraneId;
}

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

const QString PRAZDNE = QString::fromLatin1(prevody::PRAZDNE_DATUM);

// A modal picker of the risk window. It is made on the heap as the window's child, so
// that whatever goes first, the window (which deletes its children) or the picker, nothing
// is deleted twice: the program may close and delete the window while the picker's event
// loop runs (its end, a logout, another database). The caller checks its own QPointer
// before it touches the window after `ukaz()`.
template <typename D>
class Modalni {
public:
    template <typename... A>
    explicit Modalni(A&&... a)
        : m_d(new D(std::forward<A>(a)...))
    {
    }
    ~Modalni() { delete m_d.data(); }
    Modalni(const Modalni&) = delete;
    Modalni& operator=(const Modalni&) = delete;

    D* operator->() const { return m_d.data(); }
    int ukaz() { return prompts().modalne(*m_d); }

private:
    QPointer<D> m_d;
};

} // namespace

void frmRiziko::nastavZdrojId(ZdrojId zdroj)
{
    zdrojId() = std::move(zdroj);
}

frmRiziko::frmRiziko(QWidget* parent)
    : DetskeOkno(parent)
{
    setObjectName(QStringLiteral("frmRiziko"));
    setWindowTitle(QStringLiteral("Riziko"));
    postav();
    nacti();
}

void frmRiziko::postav()
{
    nastavVelikost(9495, 6420);
    QFont tucne = font();
    tucne.setBold(true);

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
    connect(tbsRiziko, &QTabWidget::currentChanged, this, &frmRiziko::stranka);

    auto stitek = [&](QWidget* r, const char* text, int x, int y, int w = 1800) {
        auto* l = new QLabel(u8(text), r);
        l->setFont(tucne);
        l->setGeometry(tw(x, y, w, 255));
        return l;
    };
    auto radek = [&](QWidget* r, const char* text, QWidget* w, int y, int h, int sirka = 6000, int x = 2040) {
        if (text)
            stitek(r, text, 120, y);
        w->setParent(r);
        w->setGeometry(tw(x, y, sirka, h));
        return w;
    };
    auto vyber = [&](const char* jmeno) { return pojmenuj(new VyberovePole, jmeno); };
    auto vice = [&](const char* jmeno, int limit) { return pojmenuj(new ViceradkovePole(limit), jmeno); };
    auto radkovy = [&](const char* jmeno, int limit) {
        auto* e = pojmenuj(new QLineEdit, jmeno);
        if (limit > 0)
            e->setMaxLength(limit);
        return e;
    };
    auto knoflik = [&](QWidget* r, const char* jmeno, const char* text, int x, int y, int w = 975, int h = 375) {
        auto* b = tlacitko(r, jmeno, u8(text));
        b->setGeometry(tw(x, y, w, h));
        return b;
    };
    auto datum = [&](QWidget* r, const char* text, const char* jmeno, const char* knof, int y, const char* klic) {
        auto* d = pojmenuj(new DatovePole, jmeno);
        radek(r, text, d, y, 285, 1215);
        auto* b = knoflik(r, knof, "...", 3360, y, 375, 285);
        connect(b, &QPushButton::clicked, this, [this, d, klic] { otevriKalendar(d, QString::fromLatin1(klic)); });
        return std::pair{d, b};
    };

    // Page 1
    QGroupBox* r = ramce[0];
    txtSystem = radkovy("txtSystem", 0);
    txtSystem->setReadOnly(true);
    radek(r, "Systém :", txtSystem, 360, 285, 5600);
    cmdPracovnici = knoflik(r, "cmdPracovnici", "...", 7760, 360, 375, 285);
    cmbPracovnik = vyber("cmbPracovnik");
    radek(r, "Pracovník / činnost:", cmbPracovnik, 780, 315);
    pojmenuj(stitek(r, "Nebezpečí :", 120, 1200), "lblNebezpeci");
    cmbNebezpeciKategorie = vyber("cmbNebezpeciKategorie");
    radek(r, "Kategorie :", cmbNebezpeciKategorie, 1560, 315);
    cmbNebezpeciDruh = vyber("cmbNebezpeciDruh");
    radek(r, "Druh :", cmbNebezpeciDruh, 1980, 315);
    txtZdroj = vice("txtZdroj", 150);
    radek(r, "Zdroj :", txtZdroj, 2400, 615);
    pojmenuj(stitek(r, "Poškození :", 120, 3120), "lblPoskozeni");
    cmbPoskozeniCastTela = vyber("cmbPoskozeniCastTela");
    radek(r, "Předmět :", cmbPoskozeniCastTela, 3480, 315);
    txtPoskozeniCharakter = vice("txtPoskozeniCharakter", 200);
    radek(r, "Charakter :", txtPoskozeniCharakter, 3900, 855);

    // Page 2
    r = ramce[1];
    txtBezpecnostniOpatreni = vice("txtBezpecnostniOpatreni", 200);
    radek(r, "Přijatá opatření :", txtBezpecnostniOpatreni, 360, 1455);
    lstPoskytnuteOOPP = pojmenuj(new QListWidget, "lstPoskytnuteOOPP");
    radek(r, "Poskytnuté OOPP :", lstPoskytnuteOOPP, 2040, 2295, 4800);
    cmdPridat = knoflik(r, "cmdPridat", "Přidat", 7000, 2040);
    cmdOdebrat = knoflik(r, "cmdOdebrat", "Odebrat", 7000, 2520);

    // Page 3
    r = ramce[2];
    cmbZavaznost = vyber("cmbZavaznost");
    radek(r, "Závažnost :", cmbZavaznost, 360, 315, 4800);
    cmbPravdepodobnost = vyber("cmbPravdepodobnost");
    radek(r, "Pravděpodobnost :", cmbPravdepodobnost, 780, 315, 4800);
    cmbFrekvence = vyber("cmbFrekvence");
    radek(r, "Frekvence :", cmbFrekvence, 1200, 315, 4800);
    txtAlgoritmus = radkovy("txtAlgoritmus", 0);
    txtAlgoritmus->setReadOnly(true);
    txtAlgoritmus->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    radek(r, "Algoritmus :", txtAlgoritmus, 1620, 285, 4800);
    const char* legenda[][2] = {{"Label2", "Z = závažnost"}, {"Label3", "P = pravděpodobnost"}, {"Label4", "F = frekvence"}};
    for (int i = 0; i < 3; ++i) {
        auto* l = pojmenuj(new QLabel(u8(legenda[i][1]), r), legenda[i][0]);
        l->setGeometry(tw(2040 + i * 1700, 1980, 1695, 255));
    }
    grdUrov = pojmenuj(new QTableWidget(0, 3, r), "grdUrov");
    grdUrov->setGeometry(tw(2040, 2340, 6120, 1455));
    grdUrov->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUrov->setSelectionMode(QAbstractItemView::NoSelection);
    grdUrov->setHorizontalHeaderLabels({QString(), QStringLiteral("Riziko od"), QStringLiteral("Úroveň kalvem")});
    grdUrov->verticalHeader()->hide();
    mrizky::nastavRadky(grdUrov);
    grdUrov->setColumnWidth(0, tw(1));
    grdUrov->setColumnWidth(1, tw(1000));
    grdUrov->setColumnWidth(2, tw(4800));
    txtRiziko = radkovy("txtRiziko", 0);
    txtRiziko->setReadOnly(true);
    radek(r, "Riziko :", txtRiziko, 3960, 285, 1215);
    cmdVypocitat = knoflik(r, "cmdVypocitat", "Vypočítat", 3360, 3915, 1215);
    chkLegislativa = pojmenuj(new QCheckBox(r), "chkLegislativa");
    chkLegislativa->setGeometry(tw(7700, 3960, 255, 255));
    auto* poruseni = stitek(r, "Porušení požadavků ", 5400, 3960, 2200);
    poruseni->setStyleSheet(QStringLiteral("color: red;"));
    connect(cmdVypocitat, &QPushButton::clicked, this, &frmRiziko::vypocitej);

    // Page 4
    r = ramce[3];
    txtNapravnaOpatreni = vice("txtNapravnaOpatreni", 250);
    radek(r, "Nápravná opatření :", txtNapravnaOpatreni, 360, 1215);
    lstChybejiciOOPP = pojmenuj(new QListWidget, "lstChybejiciOOPP");
    radek(r, "Chybějící OOPP :", lstChybejiciOOPP, 1680, 1335, 4800);
    cmdPridatChybejici = knoflik(r, "cmdPridatChybejici", "Přidat", 7000, 1680);
    cmdOdebratChybejici = knoflik(r, "cmdOdebratChybejici", "Odebrat", 7000, 2160);
    txtNapravnaOpatreniZodpovida = radkovy("txtNapravnaOpatreniZodpovida", 15);
    radek(r, "Zodpovídá :", txtNapravnaOpatreniZodpovida, 3180, 285, 2400);
    std::tie(medNapravnaOpatreniTermin, cmdKalendarNapravnaOpatreniTermin) = datum(
        r, "Termín :", "medNapravnaOpatreniTermin", "cmdKalendarNapravnaOpatreniTermin", 3600, "napravnaopatrenitermin");
    std::tie(medNapravnaOpatreniSplneno, cmdKalendarNapravnaOpatreniSplneno) =
        datum(r, "Splněno :", "medNapravnaOpatreniSplneno", "cmdKalendarNapravnaOpatreniSplneno", 4020,
              "napravnaopatrenisplneno");

    // Page 5
    r = ramce[4];
    txtPozadavek = vice("txtPozadavek", 1000);
    txtPozadavek->setReadOnly(true);
    txtPozadavek->setContextMenuPolicy(Qt::NoContextMenu);
    txtPozadavek->viewport()->installEventFilter(this);
    radek(r, "Požadavek:", txtPozadavek, 360, 1455, 5600);
    cmdvybratPozadavek = knoflik(r, "cmdvybratPozadavek", "Vybrat", 7760, 360);
    cmdVymazatPozadavek = knoflik(r, "cmdVymazatPozadavek", "Vymazat", 7760, 840);
    stitek(r, "Související předpisy:", 120, 1920, 2400);
    grdPredpis = vytvorMrizkuPredpisu(r, tw(120, 2220, 8640, 2500));

    // Page 6
    r = ramce[5];
    txtCil = vice("txtCil", 250);
    radek(r, "Cíl :", txtCil, 360, 975);
    txtCilovaHodnota = vice("txtCilovaHodnota", 200);
    radek(r, "Cílová hodnota :", txtCilovaHodnota, 1440, 975);
    txtZdroje = radkovy("txtZdroje", 50);
    radek(r, "Zdroje :", txtZdroje, 2520, 285);
    txtZodpovida = radkovy("txtZodpovida", 15);
    radek(r, "Zodpovídá :", txtZodpovida, 2940, 285, 2400);
    std::tie(medProgramTermin, cmdProgramTermin) =
        datum(r, "Termín :", "medProgramTermin", "cmdProgramTermin", 3360, "programtermin");
    std::tie(medProgramSplneno, cmdProgramSplneno) =
        datum(r, "Splněno :", "medProgramSplneno", "cmdProgramSplneno", 3780, "programsplneno");

    // Page 7
    m_modelUkolu = new ModelMrizky({QString(), QStringLiteral("Dílčí úkol"), QStringLiteral("Termín"),
                                    QStringLiteral("Zodpovídá")},
                                   this);
    grdUkoly = pojmenuj(new Mrizka(ramce[6]), "grdUkoly");
    grdUkoly->setModel(m_modelUkolu);
    grdUkoly->setGeometry(tw(240, 360, 8415, 4335));
    grdUkoly->nastavSloupce({1, 5640, 999, 1650}, 300);
    connect(grdUkoly, &Mrizka::mouseDown, this, &frmRiziko::ukolyMouseDown);
    connect(grdUkoly, &Mrizka::mouseUp, this, &frmRiziko::ukolyMouseUp);

    // Page 8
    txtPoznamky = vice("txtPoznamky", 50);
    radek(ramce[7], "Poznámky :", txtPoznamky, 360, 1455);

    cmdUlozit = knoflik(this, "cmdUlozit", "Uložit", 7200, 5520);
    cmdStorno = knoflik(this, "cmdStorno", "Storno", 8280, 5520);
    connect(cmdUlozit, &QPushButton::clicked, this, &frmRiziko::uloz);
    connect(cmdStorno, &QPushButton::clicked, this, &DetskeOkno::zavri);
    connect(cmdPridat, &QPushButton::clicked, this, [this] { pridejOopp(QLatin1String(CilPoskytnute)); });
    connect(cmdPridatChybejici, &QPushButton::clicked, this, [this] { pridejOopp(QLatin1String(CilChybejici)); });
    connect(cmdOdebrat, &QPushButton::clicked, this, [this] { odeberOopp(lstPoskytnuteOOPP); });
    connect(cmdOdebratChybejici, &QPushButton::clicked, this, [this] { odeberOopp(lstChybejiciOOPP); });
    connect(cmdVymazatPozadavek, &QPushButton::clicked, this, &frmRiziko::vymazPozadavek);
    connect(cmdPracovnici, &QPushButton::clicked, this, &frmRiziko::vyberPracoviste);
    connect(cmdvybratPozadavek, &QPushButton::clicked, this, &frmRiziko::vyberPozadavek);

    // A new workplace offers its own workers; a picked category its own kinds.
    connect(txtSystem, &QLineEdit::textChanged, this, [this] {
        NaplneniPracovniku();
        nastavText(cmbPracovnik, stavRizika().PlneniPracovnik, QString());
    });
    connect(cmbNebezpeciKategorie, &QComboBox::activated, this, [this] {
        NaplneniDruhu();
        nastavText(cmbNebezpeciDruh, stavRizika().PlneniDruh, QString());
    });
}

void frmRiziko::nastavText(VyberovePole* cmb, bool& plneni, const QString& text)
{
    plneni = true;
    cmb->setCurrentIndex(-1);
    cmb->setEditText(text);
    plneni = false;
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
        const QString idText = prevody::orizni(zdrojId() ? zdrojId()() : idZRegistru());
        bool cislo = false;
        m_id = qint64(idText.toDouble(&cislo));
        std::optional<Riziko> r;
        try {
            kdb::Database* db = stavRamce().dbHlavni.get();
            if (cislo && db)
                r = riziko::nacti(*db, m_id);
            if (r)
                txtPozadavek->setText(textPozadavku(*db, r->pozadavekId()));
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e.kod(), e.text());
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
    zobrazRiziko(m_puvodni);
    s.IdPozadavku = m_puvodni.pozadavekId();
    NaplneniPredpisu(s.IdPozadavku);
    if (m_rezim == Rezim::Vymazat || m_rezim == Rezim::Zobrazit || m_puvodni.uzavrene() || !rezim)
        zamkni();
    if (m_puvodni.uzavrene())
        cmdUlozit->hide();
    tbsRiziko->setCurrentIndex(0);
    naplnOopp();
}

void frmRiziko::zobrazRiziko(const Riziko& r)
{
    StavRizika& s = stavRizika();
    txtSystem->setText(r[System]);
    nastavText(cmbPracovnik, s.PlneniPracovnik, r[Pracovnik]);
    nastavText(cmbNebezpeciKategorie, s.PlneniKategorie, r[NebezpeciKategorie]);
    nastavText(cmbNebezpeciDruh, s.PlneniDruh, r[NebezpeciDruh]);
    txtZdroj->setText(r[NebezpeciZdroj]);
    nastavText(cmbPoskozeniCastTela, s.PlneniPoskozeni, r[PoskozeniCastTela]);
    txtPoskozeniCharakter->setText(r[PoskozeniCharakter]);
    txtBezpecnostniOpatreni->setText(r[BezpecnostniOpatreni]);
    nastavText(cmbZavaznost, s.PlneniZavaznost, r[ZavaznostPopis]);
    nastavText(cmbPravdepodobnost, s.PlneniPravdepodobnost, r[PravdepodobnostPopis]);
    nastavText(cmbFrekvence, s.PlneniFrekvence, r[FrekvencePopis]);
    txtRiziko->setText(r[Hodnota]);
    txtNapravnaOpatreni->setText(r[NapravnaOpatreni]);
    txtNapravnaOpatreniZodpovida->setText(r[OpatreniZodpovida]);
    medNapravnaOpatreniTermin->nastavDatum(r[OpatreniTermin]);
    medNapravnaOpatreniSplneno->nastavDatum(r[OpatreniSplneno]);
    chkLegislativa->setChecked(r[Legislativa] == QLatin1String("1"));
    txtCil->setText(r[Cil]);
    txtCilovaHodnota->setText(r[CilovaHodnota]);
    txtZdroje->setText(r[Zdroje]);
    txtZodpovida->setText(r[ProgramZodpovida]);
    medProgramTermin->nastavDatum(r[ProgramTermin]);
    medProgramSplneno->nastavDatum(r[ProgramSplneno]);
    txtPoznamky->setText(r[Poznamky]);
    m_oopp = r.oopp;
    m_ukoly = r.ukoly;
}

void frmRiziko::zamkni()
{
    cmdPracovnici->setEnabled(false);
    txtSystem->setReadOnly(true);
    cmbPracovnik->setEnabled(false);
    for (VyberovePole* c : {cmbNebezpeciKategorie, cmbNebezpeciDruh, cmbPoskozeniCastTela, cmbZavaznost,
                            cmbPravdepodobnost, cmbFrekvence})
        c->setZamceno(true);
    for (ViceradkovePole* t : {txtZdroj, txtPoskozeniCharakter, txtBezpecnostniOpatreni, txtNapravnaOpatreni,
                               txtPozadavek, txtCil, txtCilovaHodnota, txtPoznamky})
        t->setReadOnly(true);
    for (QLineEdit* t : {txtAlgoritmus, txtRiziko, txtNapravnaOpatreniZodpovida, txtZdroje, txtZodpovida})
        t->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lstPoskytnuteOOPP, cmdPridat, cmdOdebrat, cmdVypocitat, lstChybejiciOOPP, medNapravnaOpatreniTermin,
             cmdKalendarNapravnaOpatreniTermin, medNapravnaOpatreniSplneno, cmdKalendarNapravnaOpatreniSplneno,
             cmdPridatChybejici, cmdOdebratChybejici, cmdvybratPozadavek, cmdVymazatPozadavek, grdPredpis,
             cmdProgramTermin, cmdProgramSplneno, medProgramTermin, medProgramSplneno, grdUkoly, chkLegislativa})
        w->setEnabled(false);
}

void frmRiziko::stranka(int i)
{
    if (i == SPrijata || i == SNapravna)
        naplnOopp();
}

void frmRiziko::naplnOopp()
{
    lstPoskytnuteOOPP->clear();
    lstChybejiciOOPP->clear();
    for (const Oopp& o : m_oopp) {
        if (o.poskytnuto == QLatin1String("a"))
            lstPoskytnuteOOPP->addItem(o.oop);
        else if (o.poskytnuto == QLatin1String("n"))
            lstChybejiciOOPP->addItem(o.oop);
    }
}

namespace {

QStringList polozky(const QListWidget* seznam)
{
    QStringList v;
    for (int i = 0; i < seznam->count(); ++i)
        v << seznam->item(i)->text();
    return v;
}

} // namespace

void frmRiziko::pridejOopp(const QString& cil)
{
    kdb::Database* db = stavRamce().dbHlavni.get();
    if (!db)
        return;
    stavRizika().CilOOPP = cil;
    QListWidget* seznam = cil == QLatin1String(CilChybejici) ? lstChybejiciOOPP : lstPoskytnuteOOPP;
    QStringList nabidka;
    try {
        nabidka = nabidkaOopp(*db, cil, polozky(lstPoskytnuteOOPP), polozky(lstChybejiciOOPP));
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e.kod(), e.text());
        return;
    }
    const QPointer<frmRiziko> ja(this);
    Modalni<frmKalvemAddOOPP> dialog(nabidka, this);
    const int volba = dialog.ukaz();
    if (!ja)
        return; // closed meanwhile, and the chooser with it
    if (volba == QDialog::Accepted)
        seznam->addItems(dialog->vybrane());
    // Also after "Storno": the list as shown is what the rows hold from now on.
    zapisSeznam(m_oopp, polozky(seznam), priznakSeznamu(cil));
}

void frmRiziko::odeberOopp(QListWidget* seznam)
{
    QListWidgetItem* vybrana = seznam->currentItem();
    if (!vybrana || !vybrana->isSelected())
        return;
    uvolni(m_oopp, vybrana->text());
    delete seznam->takeItem(seznam->row(vybrana));
}

void frmRiziko::vyberPracoviste()
{
    kdb::Database* db = stavRamce().dbHlavni.get();
    if (!db)
        return;
    try {
        Modalni<frmRizikoSystemy> picker(*db, [this](const QString& system) { txtSystem->setText(system); }, this);
        // Below and right of the risk window's corner, clear of the workplace box.
        picker->move(mapToGlobal(QPoint(tw(3000), tw(2400))));
        picker.ukaz();
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e.kod(), e.text());
    }
}

void frmRiziko::vyberPozadavek()
{
    kdb::Database* db = stavRamce().dbHlavni.get();
    if (!db)
        return;
    try {
        const QPointer<frmRiziko> ja(this);
        Modalni<frmRizikoPozadavek> picker(*db, this);
        picker.ukaz();
        if (!ja)
            return; // closed meanwhile, and the picker with it
        if (const auto p = picker->vybrany()) {
            stavRizika().IdPozadavku = p->id;
            txtPozadavek->setPlainText(p->text);
            NaplneniPredpisu(p->id);
        }
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e.kod(), e.text());
    }
}

void frmRiziko::vymazPozadavek()
{
    txtPozadavek->setPlainText(QString());
    stavRizika().IdPozadavku = 0;
    NaplneniPredpisu(0);
}

void frmRiziko::NaplneniPredpisu(qint64 pozadavekId)
{
    std::vector<std::optional<Predpis>> predpisy;
    kdb::Database* db = stavRamce().dbHlavni.get();
    if (pozadavekId != 0 && db) {
        try {
            predpisy = predpisyPozadavku(*db, pozadavekId);
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e.kod(), e.text());
        }
    }
    naplnMrizkuPredpisu(grdPredpis, predpisy);
}

// Rebuilds the grid from the list and highlights the row chosen again: the one with the
// key last highlighted, or the one above a row just deleted.
void frmRiziko::naplnUkoly()
{
    StavRizika& s = stavRizika();
    grdUkoly->setUpdatesEnabled(false);
    grdUkoly->nastavRadek(0);
    std::vector<Ukol> radky;
    std::vector<QStringList> bunky;
    for (const Ukol& u : m_ukoly) {
        if (u.ukol.isEmpty() || u.termin.isEmpty() || u.zodpovida.isEmpty())
            continue;
        radky.push_back(u);
        bunky.push_back({QString(), u.ukol, u.termin, u.zodpovida});
    }
    m_modelUkolu->nastavRadky(bunky);
    grdUkoly->nastavRadek(vyberRadekUkolu(radky, s.VybranyUkol, s.RadekUkol));
    if (grdUkoly->radek() != 0)
        m_modelUkolu->zvyrazni(grdUkoly->radek());
    grdUkoly->nastavSloupec(1);
    grdUkoly->setUpdatesEnabled(true);
}

void frmRiziko::ZvyrazniRadek()
{
    const int sloupec = grdUkoly->sloupec();
    const int radek = grdUkoly->radek() == 0 ? 1 : grdUkoly->radek();
    m_modelUkolu->zvyrazni(radek);
    grdUkoly->nastavAktualni(radek, sloupec);
    stavRizika().VybranyUkol =
        m_modelUkolu->text(radek, 1) + m_modelUkolu->text(radek, 2) + m_modelUkolu->text(radek, 3);
}

void frmRiziko::ukolyMouseDown(Qt::MouseButton, const QPoint&, bool hlavicka)
{
    // The header neither sorts nor highlights.
    if (hlavicka)
        return;
    stavRizika().KlikNaHlavickuUkol = false;
    if (m_modelUkolu->pocetRadku() != 0)
        ZvyrazniRadek();
}

void frmRiziko::ukolyMouseUp(Qt::MouseButton tlacitko, const QPoint& kde, bool hlavicka)
{
    if (tlacitko != Qt::RightButton)
        return;
    QWidget* zdroj = hlavicka ? grdUkoly->horizontalHeader()->viewport() : grdUkoly->viewport();
    popupy::ukaz(QStringLiteral("mnuUkolyGrd"), zdroj->mapToGlobal(kde), m_modelUkolu->pocetRadku() == 0);
}

std::vector<Ukol> frmRiziko::radkyUkolu() const
{
    std::vector<Ukol> v;
    for (int r = 1; r <= m_modelUkolu->pocetRadku(); ++r)
        v.push_back({m_modelUkolu->text(r, 1), m_modelUkolu->text(r, 2), m_modelUkolu->text(r, 3)});
    return v;
}

void frmRiziko::ManageUkoly(const std::vector<Ukol>& radky)
{
    m_ukoly = riziko::ManageUkoly(radky);
}

bool frmRiziko::ukolyZamceny() const
{
    return !grdUkoly->isEnabled();
}

// The sub-task commands act on the row the user sees highlighted, which a key press in the
// grid does not move.
int frmRiziko::radekMrizky(const QString& mrizka) const
{
    if (mrizka == grdUkoly->objectName())
        return m_modelUkolu->zvyraznenyRadek();
    return DetskeOkno::radekMrizky(mrizka);
}

// A right click on the requirement text offers the main window's "Kalvem" menu.
bool frmRiziko::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtPozadavek->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            if (QMenu* menu = window()->findChild<QMenu*>(QStringLiteral("mnuRizi")))
                prompts().popup(*menu, m->globalPosition().toPoint());
            return true;
        }
    }
    return DetskeOkno::eventFilter(o, e);
}

void frmRiziko::naplnSeznam(VyberovePole* cmb, bool& plneni, const QStringList& polozky)
{
    plneni = true;
    const QString text = cmb->currentText();
    {
        const QSignalBlocker b(cmb);
        cmb->clear();
        cmb->addItems(polozky);
        cmb->setCurrentIndex(-1);
        cmb->setEditText(text);
    }
    plneni = false;
}

void frmRiziko::NaplneniPracovniku()
{
    if (kdb::Database* db = stavRamce().dbHlavni.get())
        naplnSeznam(cmbPracovnik, stavRizika().PlneniPracovnik, pracovnici(*db, txtSystem->text()));
}

void frmRiziko::NaplneniDruhu()
{
    if (kdb::Database* db = stavRamce().dbHlavni.get())
        naplnSeznam(cmbNebezpeciDruh, stavRizika().PlneniDruh, druhy(*db, cmbNebezpeciKategorie->currentText()));
}

void frmRiziko::aktivovano()
{
    kdb::Database* db = stavRamce().dbHlavni.get();
    if (!db)
        return;
    StavRizika& s = stavRizika();
    try {
        NaplneniPracovniku();
        naplnSeznam(cmbNebezpeciKategorie, s.PlneniKategorie, kategorie(*db));
        NaplneniDruhu();
        naplnSeznam(cmbPoskozeniCastTela, s.PlneniPoskozeni, poskozeni(*db));
        naplnSeznam(cmbZavaznost, s.PlneniZavaznost, zavaznosti(*db));
        naplnSeznam(cmbPravdepodobnost, s.PlneniPravdepodobnost, pravdepodobnosti(*db));
        naplnSeznam(cmbFrekvence, s.PlneniFrekvence, frekvence(*db));
        if (!m_puvodni.uzavrene()) {
            txtAlgoritmus->setText(stavHodnoceni().AktivniAlgoritmus);
        } else if (const auto a = algoritmusUzavreni(*db, m_id)) {
            txtAlgoritmus->setText(*a);
        }
        const std::vector<Uroven> u = urovne(*db);
        grdUrov->setRowCount(int(u.size()));
        for (int i = 0; i < int(u.size()); ++i) {
            auto* od = new QTableWidgetItem(u[size_t(i)].od);
            od->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdUrov->setItem(i, 1, od);
            grdUrov->setItem(i, 2, new QTableWidgetItem(u[size_t(i)].nazev));
        }
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e.kod(), e.text());
    }
    naplnUkoly();
}

Riziko frmRiziko::aktualni() const
{
    Riziko r = novy();
    r[System] = txtSystem->text();
    r[Pracovnik] = cmbPracovnik->currentText();
    r[NebezpeciKategorie] = cmbNebezpeciKategorie->currentText();
    r[NebezpeciDruh] = cmbNebezpeciDruh->currentText();
    r[NebezpeciZdroj] = txtZdroj->text();
    r[PoskozeniCastTela] = cmbPoskozeniCastTela->currentText();
    r[PoskozeniCharakter] = txtPoskozeniCharakter->text();
    r[BezpecnostniOpatreni] = txtBezpecnostniOpatreni->text();
    r[ZavaznostPopis] = cmbZavaznost->currentText();
    r[PravdepodobnostPopis] = cmbPravdepodobnost->currentText();
    r[FrekvencePopis] = cmbFrekvence->currentText();
    r[Hodnota] = txtRiziko->text();
    r[NapravnaOpatreni] = txtNapravnaOpatreni->text();
    r[OpatreniZodpovida] = txtNapravnaOpatreniZodpovida->text();
    r[OpatreniTermin] = medNapravnaOpatreniTermin->datum();
    r[OpatreniSplneno] = medNapravnaOpatreniSplneno->datum();
    r[PozadavekId] = QString::number(stavRizika().IdPozadavku);
    r[Cil] = txtCil->text();
    r[CilovaHodnota] = txtCilovaHodnota->text();
    r[Zdroje] = txtZdroje->text();
    r[ProgramZodpovida] = txtZodpovida->text();
    r[ProgramTermin] = medProgramTermin->datum();
    r[ProgramSplneno] = medProgramSplneno->datum();
    r[Poznamky] = txtPoznamky->text();
    r[Legislativa] = chkLegislativa->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r.oopp = m_oopp;
    r.ukoly = m_ukoly;
    return r;
}

void frmRiziko::vypocitej()
{
    kdb::Database* db = stavRamce().dbHlavni.get();
    if (!db)
        return;
    try {
        const hodnoceni::VypocetRizika v = hodnoceni::vypocitejRiziko(
            *db, cmbZavaznost->currentText(), cmbPravdepodobnost->currentText(), cmbFrekvence->currentText());
        for (const hodnoceni::Zprava& z : v.zpravy)
            prompts().zprava(z.text, z.titulek.isEmpty() ? QString() : z.titulek, z.ikona);
        if (v.stav == hodnoceni::VypocetRizika::Spocteno)
            txtRiziko->setText(v.hodnota);
        else if (v.stav == hodnoceni::VypocetRizika::ChybiZavaznost)
            cmbZavaznost->setFocus();
        else if (v.stav == hodnoceni::VypocetRizika::ChybiPravdepodobnost)
            cmbPravdepodobnost->setFocus();
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e.kod(), e.text());
    }
}

void frmRiziko::otevriKalendar(DatovePole* box, const QString& klic)
{
    stavRizika().CilKalendare = klic;
    Kalendar::otevri(box, klic);
}

void frmRiziko::uloz()
{
    kdb::Database* db = stavRamce().dbHlavni.get();
    if (!db || m_rezim == Rezim::Zobrazit || cmdUlozit->isHidden())
        return;
    if (!overPravoProUlozeni(prava::Prehled))
        return;
    Ulozeni u;
    u.rezim = m_rezim;
    u.kopie = m_kopie;
    u.id = m_id;
    u.puvodni = m_puvodni;
    u.aktualni = aktualni();
    u.aktivniAlgoritmus = stavHodnoceni().AktivniAlgoritmus;
    KomunikacePrompts k;
    const Vysledek v = riziko::uloz(*db, u, k);
    m_rezim = v.rezim;
    stavRizika().RezimRiziko = m_rezim == Rezim::Novy ? QStringLiteral("novy") : stavRizika().RezimRiziko;
    if (v.hodnota)
        txtRiziko->setText(*v.hodnota);
    if (v.noveId)
        stavPrehledu().VybraneId = QString::number(*v.noveId);
    switch (v.konec) {
    case Vysledek::Odmitnuto:
        if (v.stranka >= 0)
            tbsRiziko->setCurrentIndex(v.stranka);
        if (auto* w = findChild<QWidget*>(v.fokus)) {
            w->setFocus(Qt::OtherFocusReason);
            if (v.oznacit)
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->selectAll();
        }
        return;
    case Vysledek::Nezdar:
        return;
    case Vysledek::OtevrenaKopie:
        medNapravnaOpatreniSplneno->nastavDatum(PRAZDNE);
        medProgramSplneno->nastavDatum(PRAZDNE);
        return;
    case Vysledek::Nezmeneno:
        zavri();
        return;
    case Vysledek::Ulozeno:
        zavri();
        stavRizika().IdPozadavku = 0;
        return;
    }
}
