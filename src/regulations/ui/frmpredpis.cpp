#include "regulations/ui/frmpredpis.h"

#include "core/prevody.h"
#include "db/database.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "regulations/dokumenty.h"
#include "regulations/pozadavky.h"
#include "regulations/stav.h"
#include "regulations/ui/frmpredpisgrd.h"
#include "regulations/ui/komunikace.h"
#include "regulations/ui/prehledpredpisu.h"
#include "ui/chybacteni.h"
#include "ui/datum.h"
#include "ui/kalendar.h"
#include "ui/klavesydialogu.h"
#include "ui/kontrolaprav.h"
#include "ui/napoveda.h"
#include "ui/okna.h"
#include "ui/otevrenisouboru.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"
#include "ui/twipy.h"
#include "ui/vyberovepole.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using ciselniky::Rezim;
using prevody::orizni;

namespace {

const QString NENI_SOUBOR = QStringLiteral("Soubor nelze najít! Překontrolujte cestu ve volbě Nastavení, Dokumenty");
const QString NENI_PROGRAM = QStringLiteral("Nelze najít asociovaný program");

QLabel* popisek(QWidget* rodic, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), rodic);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

frmPredpis::SlozkaDokumentu& slozkaDokumentu()
{
    static frmPredpis::SlozkaDokumentu zdroj;
    return zdroj;
}

QString cestaDokumentu()
{
    return slozkaDokumentu() ? slozkaDokumentu()() : QString();
}

} // namespace

void frmPredpis::nastavSlozkuDokumentu(SlozkaDokumentu zdroj)
{
    slozkaDokumentu() = std::move(zdroj);
}

frmPredpis::frmPredpis(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmPredpis"));
    m_plneni = true;
    m_rezim = ciselniky::rezimZeSlova(stavPredpisu().RezimPredpis).value_or(Rezim::Zobrazit);

    popisek(this, "Číslo :")->setGeometry(tw(120, 585, 1095, 255));
    txtCislo = pojmenuj(new QLineEdit(this), "txtCislo");
    txtCislo->setMaxLength(15);
    txtCislo->setGeometry(tw(1320, 540, 2655, 315));
    popisek(this, "Název :")->setGeometry(tw(120, 1005, 1095, 255));
    txtNazev = pojmenuj(new QPlainTextEdit(this), "txtNazev");
    txtNazev->setGeometry(tw(1320, 960, 6375, 735));
    popisek(this, "Vydáno :")->setGeometry(tw(120, 1845, 1095, 255));
    medVydano = pojmenuj(new DatovePole(this), "medVydano");
    medVydano->setGeometry(tw(1320, 1800, 1335, 315));
    cdmKalendar = tlacitko(this, "cdmKalendar", QStringLiteral("..."));
    cdmKalendar->setGeometry(tw(2700, 1800, 375, 315));
    popisek(this, "Poznámka :")->setGeometry(tw(120, 2265, 1095, 255));
    txtPoznamka = pojmenuj(new QPlainTextEdit(this), "txtPoznamka");
    txtPoznamka->setGeometry(tw(1320, 2220, 6375, 735));
    popisek(this, "Dokumenty :")->setGeometry(tw(120, 3105, 1095, 255));
    lstDokumenty = pojmenuj(new QListWidget(this), "lstDokumenty");
    lstDokumenty->setGeometry(tw(1320, 3060, 4935, 1215));
    cmdPridat = tlacitko(this, "cmdPridat", QStringLiteral("Přidat"));
    cmdPridat->setGeometry(tw(6375, 3060, 1320, 375));
    cmdOdebrat = tlacitko(this, "cmdOdebrat", QStringLiteral("Odebrat"));
    cmdOdebrat->setGeometry(tw(6375, 3480, 1320, 375));
    cmdZobrazit = tlacitko(this, "cmdZobrazit", QStringLiteral("Zobrazit"));
    cmdZobrazit->setGeometry(tw(6375, 3900, 1320, 375));
    cmdUlozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    cmdUlozit->setGeometry(tw(4935, 4560, 1320, 375));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    cmdStorno->setGeometry(tw(6375, 4560, 1320, 375));
    // The type comes last in the tab order, which starts where the first control made
    // stands: it is made after the others.
    popisek(this, "Typ :")->setGeometry(tw(120, 165, 1095, 255));
    cmbTyp = pojmenuj(new QComboBox(this), "cmbTyp");
    upravitelnyVyber(cmbTyp);
    cmbTyp->setGeometry(tw(1320, 120, 2655, 315));

    QWidget* poradi[] = {txtCislo, txtNazev, medVydano, txtPoznamka, lstDokumenty, cmdPridat, cmdOdebrat,
                         cmdZobrazit, cmdUlozit, cmdStorno, cdmKalendar, cmbTyp};
    for (size_t i = 1; i < std::size(poradi); ++i)
        setTabOrder(poradi[i - 1], poradi[i]);
    omezDelku(txtNazev, 250);
    omezDelku(txtPoznamka, 250);

    // A type is chosen from the list; typed characters do not stay.
    jenZeSeznamu(cmbTyp, [this] { return !m_plneni; });
    connect(cdmKalendar, &QPushButton::clicked, this, &frmPredpis::cdmKalendar_Click);
    connect(cmdPridat, &QPushButton::clicked, this, &frmPredpis::cmdPridat_Click);
    connect(cmdOdebrat, &QPushButton::clicked, this, &frmPredpis::cmdOdebrat_Click);
    connect(cmdZobrazit, &QPushButton::clicked, this, &frmPredpis::cmdZobrazit_Click);
    connect(cmdUlozit, &QPushButton::clicked, this, &frmPredpis::cmdUlozit_Click);
    connect(cmdStorno, &QPushButton::clicked, this, [this] { zavri(); });

    nastavVelikost(8055, 5580);
    const char* titulky[] = {"Předpisy (Nový záznam)", "Předpisy (Upravit záznam)", "Předpisy (Vymazat záznam)",
                             "Předpisy (Zobrazit záznam)"};
    setWindowTitle(QString::fromUtf8(titulky[int(m_rezim)]));
    if (m_rezim == Rezim::Vymazat)
        cmdUlozit->setText(QStringLiteral("Vymazat"));
    cmdUlozit->setVisible(m_rezim != Rezim::Zobrazit);

    if (m_rezim != Rezim::Novy) {
        auto* seznam = okna::instance<frmPredpisGrd>(QStringLiteral("frmPredpisGrd"));
        bool ok = false;
        m_id = seznam ? seznam->prevezmiKlic().toLongLong(&ok) : 0;
        std::optional<predpisy::Predpis> p;
        if (ok && m_relace.dbHlavni) {
            try {
                p = predpisy::nacti(*m_relace.dbHlavni, m_id);
                if (p)
                    m_nacteno = predpisy::hodnotyZaznamu(*p, dokumenty::nacti(*m_relace.dbHlavni, m_id));
            } catch (const kdb::DbError& e) {
                // A lock, a damaged file or a missing table: the regulation may well be there.
                m_chybaCteni = e;
                p.reset();
            }
        }
        m_chybi = !p && !m_chybaCteni;
        if (p) {
            cmbTyp->setEditText(m_nacteno.typ);
            txtCislo->setText(m_nacteno.cislo);
            txtNazev->setPlainText(pozadavky::naObrazovku(m_nacteno.nazev));
            medVydano->nastavDatum(m_nacteno.datum);
            txtPoznamka->setPlainText(pozadavky::naObrazovku(m_nacteno.poznamka));
            lstDokumenty->addItems(m_nacteno.dokumenty);
        }
    }
    if (m_rezim == Rezim::Vymazat || m_rezim == Rezim::Zobrazit) {
        cmbTyp->setEnabled(false);
        txtCislo->setReadOnly(true);
        txtNazev->setReadOnly(true);
        medVydano->setReadOnly(true);
        txtPoznamka->setReadOnly(true);
        for (QPushButton* b : {cdmKalendar, cmdPridat, cmdOdebrat, cmdZobrazit})
            b->setEnabled(false);
    }
    m_plneni = false;
}

void frmPredpis::aktivovano()
{
    if (m_chybaCteni) {
        hlasChybuCteni(*m_chybaCteni);
        m_chybaCteni.reset();
        QTimer::singleShot(0, this, [this] { zavri(); });
        return;
    }
    if (m_chybi) {
        // Deleted by another window or another copy of the program since the list showed it.
        prompts().zprava(QStringLiteral("Předpis již v databázi není."), QStringLiteral("Predpis"),
                         Prompts::Ikona::Vykricnik);
        m_chybi = false;
        QTimer::singleShot(0, this, [this] { zavri(); });
        return;
    }
    // The types catalogue may have changed while the window was in the background.
    const QString typ = cmbTyp->currentText();
    QStringList typy;
    if (m_relace.dbHlavni) {
        try {
            typy = predpisy::typy(*m_relace.dbHlavni);
        } catch (const kdb::DbError&) {
        }
    }
    m_plneni = true;
    cmbTyp->clear();
    cmbTyp->addItems(typy);
    cmbTyp->setEditText(typ);
    m_plneni = false;
    nactiDokumenty();
}

void frmPredpis::nactiDokumenty()
{
    // Additions and removals not yet saved are dropped.
    lstDokumenty->clear();
    if (m_rezim == Rezim::Novy || !m_relace.dbHlavni)
        return;
    try {
        lstDokumenty->addItems(dokumenty::nacti(*m_relace.dbHlavni, m_id));
    } catch (const kdb::DbError&) {
    }
}

predpisy::Hodnoty frmPredpis::zadano() const
{
    predpisy::Hodnoty h{cmbTyp->currentText(), txtCislo->text(), pozadavky::naUlozeni(txtNazev->toPlainText()),
                        medVydano->datum(), pozadavky::naUlozeni(txtPoznamka->toPlainText()), {}};
    for (int i = 0; i < lstDokumenty->count(); ++i)
        h.dokumenty << lstDokumenty->item(i)->text();
    return h;
}

void frmPredpis::cdmKalendar_Click()
{
    Kalendar::otevri(medVydano, QStringLiteral("vydano"));
}

void frmPredpis::cmdUlozit_Click()
{
    if (!m_relace.dbHlavni)
        return;
    // The right may have been withdrawn while the window was open.
    if (!overPravoProUlozeni(m_relace.pravo(prava::Predpisy)))
        return;
    KomunikacePrompts k;
    const predpisy::Vysledek v = predpisy::uloz(*m_relace.dbHlavni, m_rezim, m_id, m_nacteno, zadano(), k);
    if (v.aktivni)
        stavPredpisu().AktivniPredpis = *v.aktivni;
    if (v.zavrit) {
        zavri();
        return;
    }
    QWidget* pole[] = {nullptr, cmbTyp, txtCislo, txtNazev, medVydano};
    if (QWidget* w = pole[int(v.fokus)]) {
        w->setFocus();
        if (v.oznacit && w == txtCislo)
            txtCislo->selectAll();
    }
}

bool frmPredpis::slozkaNastavena()
{
    if (!orizni(cestaDokumentu()).isEmpty())
        return true;
    if (prompts().zprava(QStringLiteral("Není nastavena cesta k dokumentům!"), QStringLiteral("Dokumenty"),
                         Prompts::Ikona::Kriticka, Prompts::Tlacitka::OkNapoveda) == Prompts::Volba::Napoveda)
        otevriNapovedu();
    return false;
}

void frmPredpis::cmdPridat_Click()
{
    if (!slozkaNastavena())
        return;
    const QString slozka = cestaDokumentu();
    if (!QFileInfo(slozka).isDir()) {
        prompts().zprava(
            QStringLiteral("Složka dokumentů neexistuje! Překontrolujte cestu ve volbě Nastavení, Dokumenty"));
        return;
    }
    Modalni<frmDokumentyAdd> d(slozka, this);
    if (!d.ukaz())
        return; // the record went, and the picker with it
    const QString nazev = orizni(d->VybranySoubor);
    if (pozadavky::delka(nazev) > dokumenty::NEJDELSI_NAZEV) {
        prompts().zprava(QStringLiteral("Název souboru je delší než 250 znaků, dokument nelze přidat."),
                         QStringLiteral("Dokumenty"), Prompts::Ikona::Vykricnik);
        return;
    }
    // The comparison walks the list, which leaves its last entry selected.
    bool nalezen = false;
    for (int i = 0; i < lstDokumenty->count(); ++i) {
        lstDokumenty->setCurrentRow(i);
        if (lstDokumenty->item(i)->text() == nazev)
            nalezen = true;
    }
    if (!nazev.isEmpty() && !nalezen)
        lstDokumenty->addItem(nazev);
}

void frmPredpis::cmdOdebrat_Click()
{
    if (!slozkaNastavena())
        return;
    const QList<QListWidgetItem*> vybrane = lstDokumenty->selectedItems();
    if (vybrane.size() == 1)
        delete vybrane.front();
}

void frmPredpis::cmdZobrazit_Click()
{
    if (!slozkaNastavena())
        return;
    const QList<QListWidgetItem*> vybrane = lstDokumenty->selectedItems();
    if (vybrane.isEmpty())
        return;
    const QString nazev = orizni(vybrane.front()->text());
    const dokumenty::Umisteni u = dokumenty::najdi(cestaDokumentu(), nazev);
    if (u.stav == dokumenty::Stav::Nenalezen) {
        prompts().zprava(NENI_SOUBOR);
        return;
    }
    if (u.stav == dokumenty::Stav::Odmitnut) {
        prompts().zprava(QStringLiteral("Soubor nelze otevřít: neleží ve složce dokumentů."), QString(),
                         Prompts::Ikona::Vykricnik);
        return;
    }
    if (!dokumenty::maProhlizec(nazev)) {
        prompts().zprava(NENI_PROGRAM);
        return;
    }
    otevriSoubor(u.cesta, NENI_PROGRAM);
}

// ---------------------------------------------------------------- frmDokumentyAdd

frmDokumentyAdd::frmDokumentyAdd(const QString& slozka, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDokumentyAdd"));
    setWindowTitle(QStringLiteral("Přidání "));
    auto tw = [this](int x, int y, int w, int h) {
        const double dpi = logicalDpiX();
        return QRect(twipy::naPixely(x, dpi), twipy::naPixely(y, dpi), twipy::naPixely(w, dpi),
                     twipy::naPixely(h, dpi));
    };
    auto* ramec = new QGroupBox(this);
    ramec->setGeometry(tw(120, 60, 4215, 3015));
    fltPridat = pojmenuj(new QListWidget(ramec), "fltPridat");
    fltPridat->setGeometry(tw(120, 240, 3975, 2655));
    fltPridat->addItems(dokumenty::souboryVeSlozce(slozka));
    cmdPridat = tlacitko(this, "cmdPridat", QStringLiteral("Přidat"));
    cmdPridat->setGeometry(tw(1800, 3240, 1215, 375));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    cmdStorno->setGeometry(tw(3120, 3240, 1215, 375));
    nastavVelikostVTwipech(this, 4575, 4140);
    connect(cmdPridat, &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem*> v = fltPridat->selectedItems();
        VybranySoubor = v.isEmpty() ? QString() : v.front()->text();
        accept();
    });
    connect(cmdStorno, &QPushButton::clicked, this, [this] {
        VybranySoubor.clear();
        reject();
    });
    // Neither button is the default or the cancel button: Enter in the list and Esc press
    // neither; Enter on a focused button presses that one.
    nastavEnterAEsc(this, nullptr, nullptr);
}
