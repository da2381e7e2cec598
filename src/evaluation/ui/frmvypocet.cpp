/*
 * Builds and runs the formula window. The frame has one row per slot, and each row holds an option
 * in a shared exclusive button group, a formula box and a check button. Save and cancel buttons
 * sit below the frame. The constructor lays out the widgets, sets the tab order, clears the
 * options and loads the stored slots; if that read fails, the save button is disabled. A check
 * button tests its own slot's text. Saving checks the right, passes sloty() to
 * hodnoceni::ulozSloty, then shows the recompute's messages, reloads the active formula into the
 * evaluation state and closes the window.
 */
#include "evaluation/ui/frmvypocet.h"

#include "db/database.h"
#include "evaluation/stav.h"
#include "evaluation/vypocet.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "frame/sluzby.h"
#include "ui/chybacteni.h"
#include "ui/chybazapisu.h"
#include "ui/kontrolaprav.h"
#include "ui/ovladace.h"
#include "ui/presypaci.h"
#include "ui/prompts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace {

const QString CHYBNY_VZOREC = QStringLiteral("Chybný vzorec");

} // namespace

frmVypocet::frmVypocet(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmVypocet"));
    setWindowTitle(QStringLiteral("Výpočet kalvem"));

    auto* ramec = pojmenuj(new QGroupBox(QStringLiteral("Algoritmus výpočtu"), this), "fraVypocet");
    ramec->setGeometry(tw(120, 120, 6375, 3255));
    // Each label is made at least as wide as its size hint, so a caption longer than its twip
    // rectangle is not clipped. The height stays as given.
    auto stitek = [&](const char* jmeno, const QString& text, QRect r) {
        auto* l = pojmenuj(new QLabel(text, ramec), jmeno);
        r.setWidth(qMax(r.width(), l->sizeHint().width()));
        l->setGeometry(r);
    };
    stitek("Label1_0", QStringLiteral("Aktuální"), tw(240, 360, 735, 255));
    stitek("Label1_1", QStringLiteral("Algoritmus :"), tw(2760, 360, 1575, 255));
    stitek("Label2", QStringLiteral("Z = závažnost"), tw(360, 2760, 1215, 255));
    stitek("Label3", QStringLiteral("P = pravděpodobnost"), tw(2160, 2760, 1695, 255));
    stitek("Label4", QStringLiteral("F = frekvence"), tw(4560, 2760, 1215, 255));

    m_skupina = new QButtonGroup(this);
    for (int n = 1; n <= hodnoceni::POCET_SLOTU; ++n) {
        const size_t i = size_t(n - 1);
        // The rows start at 720 twips and are 360 twips apart: slot 1 sits at 720, slot 3 at 1440
        // and slot 5 at 2160.
        const int y = 720 + 360 * (n - 1);
        m_opt[i] = new QRadioButton(ramec);
        m_opt[i]->setObjectName(QStringLiteral("optVypocet_%1").arg(n));
        m_opt[i]->setGeometry(tw(480, y, 255, 255));
        // The button id is the 1-based slot number, not the array index.
        m_skupina->addButton(m_opt[i], n);
        m_txt[i] = new QLineEdit(ramec);
        m_txt[i]->setObjectName(QStringLiteral("txtVypocet_%1").arg(n));
        m_txt[i]->setGeometry(tw(1080, y, 3735, 285));
        // The table holds formulas of up to 50 characters; a longer one could not be stored.
        m_txt[i]->setMaxLength(hodnoceni::DELKA_ALGORITMU);
        m_check[i] = new QPushButton(QStringLiteral("check"), ramec);
        m_check[i]->setObjectName(QStringLiteral("cmdCheck_%1").arg(n));
        m_check[i]->setGeometry(tw(5280, y, 735, 255));
        m_check[i]->setAutoDefault(false);
        // n is captured by value, so each button checks only its own slot.
        connect(m_check[i], &QPushButton::clicked, this, [this, n] { cmdCheck_Click(n); });
    }
    QPushButton* ulozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    ulozit->setGeometry(tw(4320, 3600, 975, 375));
    QPushButton* storno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    storno->setGeometry(tw(5520, 3600, 975, 375));
    for (QPushButton* b : {ulozit, storno})
        b->setAutoDefault(false);
    connect(ulozit, &QPushButton::clicked, this, &frmVypocet::cmdUlozit_Click);
    connect(storno, &QPushButton::clicked, this, &frmVypocet::zavri);

    // The five formulas, the first check button, the two buttons; then the options and
    // the other check buttons.
    QList<QWidget*> poradi;
    for (QLineEdit* t : m_txt)
        poradi << t;
    poradi << m_check[0] << ulozit << storno;
    for (QRadioButton* o : m_opt)
        poradi << o;
    for (size_t i = 1; i < m_check.size(); ++i)
        poradi << m_check[i];
    // Each widget is chained to the one after it, so tabbing follows the list built above.
    for (qsizetype i = 1; i < poradi.size(); ++i)
        setTabOrder(poradi[i - 1], poradi[i]);

    // Load.
    nastavVelikost(6750, 4500);
    // Every option is cleared before loading, so only a slot flagged active in the store ends up
    // checked.
    zrusVyber();
    hodnoceni::Sloty s;
    if (kdb::Database* db = m_relace.dbHlavni.get()) {
        try {
            s = hodnoceni::nactiSloty(*db);
        } catch (const kdb::DbError& e) {
            // Empty slots saved over formulas that could not be read would delete them.
            hlasChybuCteni(e);
            ulozit->setEnabled(false);
        }
    }
    // This loop assumes Sloty has exactly as many entries as the widget arrays. With no database,
    // or after a failed read, it fills the boxes from default-constructed slots.
    for (size_t i = 0; i < s.size(); ++i) {
        m_txt[i]->setText(s[i].text);
        // The group is exclusive, so if several slots are flagged active, the last one checked
        // stays checked.
        if (s[i].aktivni)
            m_opt[i]->setChecked(true);
    }
    m_txt[0]->setFocus();
}

// An exclusive group refuses to uncheck its checked button. Exclusivity is therefore switched off
// while the options are cleared and switched back on afterwards.
void frmVypocet::zrusVyber()
{
    m_skupina->setExclusive(false);
    for (QRadioButton* o : m_opt)
        o->setChecked(false);
    m_skupina->setExclusive(true);
}

// n is 1-based. Selecting the whole text lets the user retype the faulty formula at once.
void frmVypocet::oznacSlot(int n)
{
    QLineEdit* t = m_txt[size_t(n - 1)];
    t->setFocus();
    t->selectAll();
}

// Pairs each box's text with its own option's checked state, slot for slot.
hodnoceni::Sloty frmVypocet::sloty() const
{
    hodnoceni::Sloty s;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = {m_txt[i]->text(), m_opt[i]->isChecked()};
    return s;
}

// A passing check returns true with no message. A failing check shows each message in its own
// critical box, sets ChybaAlgoritmu and returns false.
bool frmVypocet::KontrolaAlgoritmu(int n, const hodnoceni::Kontrola& k)
{
    if (k.prosel())
        return true;
    for (const QString& z : hodnoceni::zpravyKontroly(k, n))
        prompts().zprava(z, CHYBNY_VZOREC, Prompts::Ikona::Kriticka, Prompts::Tlacitka::Ok);
    // Unequal parentheses mark the slot as the active one.
    if (k.krok == hodnoceni::Kontrola::Zavorky)
        m_opt[size_t(n - 1)]->setChecked(true);
    ChybaAlgoritmu = true;
    return false;
}

void frmVypocet::cmdCheck_Click(int n)
{
    // The flag is reset first, so it reports only this check.
    ChybaAlgoritmu = false;
    if (KontrolaAlgoritmu(n, hodnoceni::zkontroluj(m_txt[size_t(n - 1)]->text())))
        prompts().zprava(QStringLiteral("Kontrola algoritmu proběhla úspěšně !!!"), QStringLiteral("Kontrola algoritmu"),
                         Prompts::Ikona::Informace, Prompts::Tlacitka::Ok);
    else
        oznacSlot(n);
}

void frmVypocet::cmdUlozit_Click()
{
    // Without the right to save, nothing is stored and the window stays open.
    if (!overPravoProUlozeni(m_relace.pravo(prava::Vypocet)))
        return;
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return;
    hodnoceni::UlozeniSlotu u;
    std::optional<kdb::DbError> chyba;
    {
        Presypaci p;
        ChybaAlgoritmu = false;
        try {
            u = hodnoceni::ulozSloty(*db, sloty());
        } catch (const kdb::DbError& e) {
            // The error is copied out of the block so it can be reported after Presypaci is gone.
            chyba = e;
        }
    }
    // The message shows with the ordinary pointer, once the hourglass is down.
    if (chyba) {
        hlasNezdarZapisu(*chyba); // nothing was stored
        return;
    }
    switch (u.stav) {
    // u.slot is the 1-based number of the slot whose formula failed. Its messages are shown and
    // its text selected, and the window stays open.
    case hodnoceni::UlozeniSlotu::ChybnyVzorec:
        KontrolaAlgoritmu(u.slot, u.kontrola);
        oznacSlot(u.slot);
        return;
    case hodnoceni::UlozeniSlotu::OznacenPrazdny:
        // Only a warning is shown; nothing more happens and the window stays open.
        prompts().zprava(QStringLiteral("Není zvolen algoritmus výpočtu !!!"), QStringLiteral("Algorimus"),
                         Prompts::Ikona::Vykricnik, Prompts::Tlacitka::Ok);
        return;
    case hodnoceni::UlozeniSlotu::Ulozeno:
        break;
    }
    // These are the messages the recompute produced after the store, shown one by one.
    for (const hodnoceni::Zprava& z : u.prepocet.zpravy)
        prompts().zprava(z.text, z.titulek, z.ikona, Prompts::Tlacitka::Ok);
    // Refreshes the formula that later risk computations use. NactiAlgoritmus leaves it empty when
    // there is no database, when the read fails, or when not exactly one active row exists.
    hodnoceni::NactiAlgoritmus(m_relace.dbHlavni.get(), stavHodnoceni().AktivniAlgoritmus);
    zavri();
}
