#include "regulations/ui/frmpozadavky.h"

#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "regulations/predpisy.h"
#include "regulations/ui/frmpredpisgrd.h"
#include "regulations/ui/komunikace.h"
#include "regulations/ui/prehledpredpisu.h"
#include "ui/chybacteni.h"
#include "ui/kontrolaprav.h"
#include "ui/mrizka.h"
#include "ui/ovladace.h"
#include "ui/posuvnikzaznamu.h"
#include "ui/prompts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int SIRKY[] = {1, 1500, 1500, 3000, 1000, 8000};
constexpr int VYSKA_HLAVICKY = 300;

void tucne(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// A button's caption and whether it shows: the editor's state lives in them.
void stav(QPushButton* b, bool viditelne, const char* titulek = "")
{
    b->setText(QString::fromUtf8(titulek));
    b->setVisible(viditelne);
}

} // namespace

frmPozadavky::frmPozadavky(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmPozadavky"));
    setWindowTitle(QStringLiteral("Požadavky"));

    lblPozadavek = pojmenuj(new QLabel(QStringLiteral("Požadavek:"), this), "lblPozadavek");
    lblPozadavek->setGeometry(tw(120, 120, 1335, 255));
    lblPocet = pojmenuj(new QLabel(this), "lblPocet");
    lblPocet->setGeometry(tw(1200, 120, 1095, 255));
    txtPozadavek = pojmenuj(new QPlainTextEdit(this), "txtPozadavek");
    txtPozadavek->setGeometry(tw(120, 360, 8775, 1935));
    omezDelku(txtPozadavek, pozadavky::NEJVETSI_DELKA);
    hscPozadavky = pojmenuj(new PosuvnikZaznamu(this), "hscPozadavky");
    hscPozadavky->setGeometry(tw(2880, 2280, 3255, 255));
    lblPredpisy = pojmenuj(new QLabel(QStringLiteral("Související předpisy:"), this), "lblPredpisy");
    lblPredpisy->setGeometry(tw(120, 2640, 1935, 255));

    QStringList titulky{QString(), QStringLiteral("Číslo"), QStringLiteral("Typ"), QStringLiteral("Název"),
                        QStringLiteral("Vydáno"), QStringLiteral("Poznámka")};
    m_model = new ModelMrizky(titulky, this);
    grdPredpis = pojmenuj(new Mrizka(this), "grdPredpis");
    grdPredpis->setModel(m_model);
    grdPredpis->nastavSloupce(std::vector<int>(std::begin(SIRKY), std::end(SIRKY)), VYSKA_HLAVICKY);

    cmdPoza1 = tlacitko(this, "cmdPoza1", QStringLiteral("Nový"));
    cmdPoza1->setGeometry(tw(9120, 360, 1095, 375));
    cmdPoza2 = tlacitko(this, "cmdPoza2", QStringLiteral("Upravit"));
    cmdPoza2->setGeometry(tw(9120, 840, 1095, 375));
    cmdPoza3 = tlacitko(this, "cmdPoza3", QStringLiteral("Vymazat"));
    cmdPoza3->setGeometry(tw(9120, 1320, 1095, 375));
    cmdPred1 = tlacitko(this, "cmdPred1", QStringLiteral("Přidat"));
    cmdPred1->setGeometry(tw(9120, 2880, 1095, 375));
    cmdPred2 = tlacitko(this, "cmdPred2", QStringLiteral("Odebrat"));
    cmdPred2->setGeometry(tw(9120, 3360, 1095, 375));
    for (QWidget* w : std::initializer_list<QWidget*>{lblPozadavek, lblPocet, lblPredpisy, cmdPoza1, cmdPoza2,
                                                      cmdPoza3, cmdPred1, cmdPred2})
        tucne(w);

    connect(hscPozadavky, &QScrollBar::valueChanged, this, &frmPozadavky::hscPozadavky_Change);
    connect(grdPredpis, &Mrizka::mouseDown, this, [this] { ZvyrazniRadek(); });
    connect(cmdPoza1, &QPushButton::clicked, this, &frmPozadavky::cmdPoza1_Click);
    connect(cmdPoza2, &QPushButton::clicked, this, &frmPozadavky::cmdPoza2_Click);
    connect(cmdPoza3, &QPushButton::clicked, this, &frmPozadavky::cmdPoza3_Click);
    connect(cmdPred1, &QPushButton::clicked, this, &frmPozadavky::cmdPred1_Click);
    connect(cmdPred2, &QPushButton::clicked, this, &frmPozadavky::cmdPred2_Click);

    nastavVelikost(10530, 5865);
    PlneniPozadavku = false;
    NaplneniPozadavku(0);
}

void frmPozadavky::NaplneniPozadavku(qint64 id)
{
    PlneniPozadavku = true;
    SeznamPozadavku.clear();
    std::optional<QString> text;
    kdb::Database* db = m_relace.dbHlavni.get();
    try {
        if (db)
            SeznamPozadavku = pozadavky::seznam(*db);
    } catch (const kdb::DbError& e) {
        if (!e.jePoskozeny())
            prompts().zprava(
                QStringLiteral("Požadavky nelze načíst z důvodu chyby: %1. Kontaktujte administrátora úlohy !").arg(e.kod()),
                TITULEK_NEZDARU_ZAPISU, Prompts::Ikona::Vykricnik);
    }
    const int n = int(SeznamPozadavku.size());
    int p = 1;
    for (int i = 0; i < n; ++i) {
        if (SeznamPozadavku[size_t(i)] == id) {
            p = i + 1;
            break;
        }
    }
    if (n > 0) {
        const qint64 k = SeznamPozadavku[size_t(p - 1)];
        lblPocet->setText(QStringLiteral("(%1/%2)").arg(p).arg(n));
        hscPozadavky->setRange(1, n);
        hscPozadavky->setValue(p);
        bool nacteno = true;
        try {
            text = pozadavky::text(*db, k);
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
            nacteno = false;
        }
        txtPozadavek->setPlainText(pozadavky::naObrazovku(text.value_or(QString())));
        nacteno = NaplneniPredpisuPozadavku(k) && nacteno;
        stav(cmdPoza1, true, "Nový");
        // An edit saves the text and the links as the window shows them: what could not be
        // read would be saved empty.
        stav(cmdPoza2, nacteno, "Upravit");
        stav(cmdPoza3, true, "Vymazat");
        AktualniPozadavek = k;
    } else {
        lblPocet->setText(QStringLiteral("(0/0)"));
        hscPozadavky->setRange(0, 0);
        stav(cmdPoza1, true, "Nový");
        stav(cmdPoza2, false);
        stav(cmdPoza3, false);
        stav(cmdPred1, false);
        stav(cmdPred2, false);
        NaplneniPredpisuPozadavku(0);
        txtPozadavek->clear();
        AktualniPozadavek = 0;
    }
    cmdPred1->setVisible(false);
    cmdPred2->setVisible(false);
    txtPozadavek->setReadOnly(true);
    PlneniPozadavku = false;
}

bool frmPozadavky::NaplneniPredpisuPozadavku(qint64 id)
{
    bool nacteno = true;
    grdPredpis->setUpdatesEnabled(false);
    grdPredpis->setGeometry(txtPozadavek->x(), tw(2880), txtPozadavek->width(), tw(2500));
    std::vector<std::optional<predpisy::Predpis>> odkazy;
    if (id != 0 && m_relace.dbHlavni) {
        try {
            odkazy = predpisy::predpisyPozadavku(*m_relace.dbHlavni, id);
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
            nacteno = false;
        }
    }
    std::vector<QStringList> radky;
    for (const auto& o : odkazy)
        radky.push_back(o ? predpisy::textyRadku(*o) : QStringList());
    m_model->nastavRadky(radky);
    // A link whose regulation is gone shows as an empty row without colours.
    for (size_t i = 0; i < odkazy.size(); ++i) {
        if (!odkazy[i]) {
            for (int c = 0; c < m_model->columnCount(); ++c)
                m_model->nastavVzhled(int(i) + 1, c, ModelMrizky::Vzhled::Vychozi);
        }
    }
    grdPredpis->nastavSloupec(0);
    grdPredpis->setUpdatesEnabled(true);
    return nacteno;
}

void frmPozadavky::aktivovano()
{
    // The current cell takes the header look: a highlighted row needs a new click before
    // "Odebrat" acts on it.
    if (grdPredpis->radek() >= 1)
        m_model->nastavVzhled(grdPredpis->radek(), grdPredpis->sloupec(), ModelMrizky::Vzhled::Hlavicka);
}

void frmPozadavky::hscPozadavky_Change()
{
    if (PlneniPozadavku)
        return;
    const int p = hscPozadavky->value();
    if (p < 1 || p > int(SeznamPozadavku.size()))
        return;
    AktualniPozadavek = SeznamPozadavku[size_t(p - 1)];
    NaplneniPozadavku(AktualniPozadavek);
}

void frmPozadavky::ZvyrazniRadek()
{
    const int sloupec = grdPredpis->sloupec();
    int radek = grdPredpis->radek();
    const bool data = m_model->pocetRadku() > 0;
    if (radek == 0 && data)
        radek = 1;
    m_model->zvyrazni(data ? radek : 0);
    grdPredpis->nastavAktualni(radek, sloupec);
}

QString frmPozadavky::textKUlozeni() const
{
    return pozadavky::naUlozeni(txtPozadavek->toPlainText());
}

void frmPozadavky::cmdPoza1_Click()
{
    if (cmdPoza1->text() == QStringLiteral("Uložit")) {
        ulozeni();
        return;
    }
    if (cmdPoza1->text() != QStringLiteral("Nový"))
        return;
    txtPozadavek->setReadOnly(false);
    txtPozadavek->setFocus();
    stav(cmdPoza1, true, "Uložit");
    stav(cmdPoza2, true, "Storno");
    stav(cmdPoza3, false);
    stav(cmdPred1, true, "Přidat");
    stav(cmdPred2, false);
    txtPozadavek->clear();
    NaplneniPredpisuPozadavku(0);
    RezimEditace = QStringLiteral("novy");
}

void frmPozadavky::cmdPoza2_Click()
{
    if (cmdPoza2->text() == QLatin1String("Upravit")) {
        PuvodniCast = pozadavky::rozdel(textKUlozeni());
        stav(cmdPoza1, true, "Uložit");
        stav(cmdPoza2, true, "Storno");
        stav(cmdPoza3, false);
        stav(cmdPred1, true, "Přidat");
        if (m_model->pocetRadku() > 0)
            stav(cmdPred2, true, "Odebrat");
        else
            stav(cmdPred2, false);
        txtPozadavek->setReadOnly(false);
        RezimEditace = QStringLiteral("upravit");
    } else if (cmdPoza2->text() == QLatin1String("Storno")) {
        NaplneniPozadavku(AktualniPozadavek);
    }
}

void frmPozadavky::cmdPoza3_Click()
{
    if (cmdPoza3->text() != QLatin1String("Vymazat") || !m_relace.dbHlavni)
        return;
    if (!smiZapsat())
        return;
    KomunikacePrompts k;
    zobrazVysledek(pozadavky::vymaz(*m_relace.dbHlavni, SeznamPozadavku, hscPozadavky->value(), k));
}

// The requirements' right, withdrawn perhaps while the editor was open, checked again by
// every command that writes.
bool frmPozadavky::smiZapsat() const
{
    return overPravoProUlozeni(m_relace.pravo(prava::Pozadavky));
}

void frmPozadavky::ulozeni()
{
    if (!m_relace.dbHlavni || !smiZapsat())
        return;
    QStringList odkazy;
    for (int r = 1; r <= m_model->pocetRadku(); ++r)
        odkazy << m_model->text(r, 0);
    KomunikacePrompts k;
    if (RezimEditace == QLatin1String("upravit")) {
        const int p = hscPozadavky->value();
        const qint64 id =
            p >= 1 && p <= int(SeznamPozadavku.size()) ? SeznamPozadavku[size_t(p - 1)] : AktualniPozadavek;
        zobrazVysledek(pozadavky::ulozUpravu(*m_relace.dbHlavni, id, textKUlozeni(), PuvodniCast, odkazy, k));
    } else {
        const pozadavky::Vysledek v =
            pozadavky::ulozNovy(*m_relace.dbHlavni, textKUlozeni(), odkazy, AktualniPozadavek, k);
        if (v.zapsano)
            AktualniPozadavek = v.zobrazit;
        zobrazVysledek(v);
    }
}

void frmPozadavky::zobrazVysledek(const pozadavky::Vysledek& v)
{
    if (v.prohlizeni) {
        RezimEditace.clear();
        NaplneniPozadavku(v.zobrazit);
    } else if (v.fokusText) {
        txtPozadavek->setFocus();
    }
}

void frmPozadavky::cmdPred1_Click()
{
    if (cmdPred1->text() != QStringLiteral("Přidat"))
        return;
    Modalni<frmPredpisPozadavekGrd> vyber(m_relace, [this](const QStringList& r) { pridejPredpis(r); }, this);
    vyber.ukaz(); // the picker hands each choice over itself
}

void frmPozadavky::pridejPredpis(const QStringList& radek)
{
    const QString klic = radek.value(0);
    if (klic.isEmpty())
        return;
    grdPredpis->nastavSloupec(0);
    for (int r = 1; r <= m_model->pocetRadku(); ++r) {
        if (m_model->text(r, 0) == klic)
            return;
    }
    m_model->pridejRadek();
    for (int r = 1; r <= m_model->pocetRadku(); ++r) {
        if (m_model->text(r, 0).isEmpty()) {
            for (int c = 0; c < m_model->columnCount(); ++c)
                m_model->nastavText(r, c, radek.value(c));
            break;
        }
    }
    stav(cmdPred2, true, "Odebrat");
}

void frmPozadavky::cmdPred2_Click()
{
    if (cmdPred2->text() != QLatin1String("Odebrat"))
        return;
    const int n = m_model->pocetRadku();
    const int r = grdPredpis->radek();
    if (n == 0 || r < 1)
        return;
    if (m_model->vzhled(r, grdPredpis->sloupec()) != ModelMrizky::Vzhled::Zvyrazneni)
        return;
    m_model->odeberRadek(r);
    if (n == 1)
        stav(cmdPred2, false);
}
