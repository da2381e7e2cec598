#include "register/ui/frmkalvemnastaveniuloz.h"

#include "core/prevody.h"
#include "db/database.h"
#include "frame/relace.h"
#include "register/stav.h"
#include "ui/chybacteni.h"
#include "ui/chybazapisu.h"
#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace np = nastaveniprehledu;

frmKalvemNastaveniUloz::frmKalvemNastaveniUloz(Relace& relace, std::function<QString()> sloupce, QWidget* parent)
    : QDialog(parent)
    , m_sloupce(std::move(sloupce))
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmKalvemNastaveniUloz"));
    setWindowTitle(QStringLiteral("Nastavení"));
    auto px = [](int x, int y, int w, int h) {
        return QRect(twipy::naPixely(x), twipy::naPixely(y), twipy::naPixely(w), twipy::naPixely(h));
    };
    auto* fra = pojmenuj(new QGroupBox(QStringLiteral("Název nastavení"), this), "fraNazev");
    fra->setGeometry(px(120, 120, 5115, 1095));
    pojmenuj(new QLabel(QStringLiteral("Název nastavení :"), fra), "lblNazev")->setGeometry(px(240, 480, 1455, 255));
    m_cmb = pojmenuj(new QComboBox(fra), "cmbNastaveni");
    upravitelnyVyber(m_cmb);
    m_cmb->lineEdit()->setMaxLength(np::DELKA_NAZVU);
    m_cmb->setGeometry(px(1800, 420, 3195, 315));
    m_cmdObnovit = tlacitko(this, "cmdObnovit", QStringLiteral("Obnovit"));
    m_cmdVymazat = tlacitko(this, "cmdVymazat", QStringLiteral("Vymazat"));
    m_cmdOk = tlacitko(this, "cmdOk", QStringLiteral("Uložit"));
    QPushButton* storno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    int x = 120;
    for (QPushButton* b : {m_cmdObnovit, m_cmdVymazat, m_cmdOk, storno}) {
        b->setGeometry(px(x, 1440, 1215, 375));
        x += 1305;
    }
    for (QPushButton* b : {m_cmdObnovit, m_cmdVymazat, m_cmdOk})
        b->setEnabled(false);
    nastavVelikostVTwipech(this, 5475, 2415);

    connect(m_cmb, &QComboBox::editTextChanged, this, &frmKalvemNastaveniUloz::stavTlacitek);
    connect(m_cmb, &QComboBox::activated, this, &frmKalvemNastaveniUloz::stavTlacitek);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmKalvemNastaveniUloz::cmdOk_Click);
    connect(m_cmdObnovit, &QPushButton::clicked, this, &frmKalvemNastaveniUloz::cmdObnovit_Click);
    connect(m_cmdVymazat, &QPushButton::clicked, this, &frmKalvemNastaveniUloz::cmdVymazat_Click);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    // No default or cancel button: Enter after a typed name saves nothing, Esc closes nothing.
    nastavEnterAEsc(this, nullptr, nullptr);
    nactiNazvy();
}

void frmKalvemNastaveniUloz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_cmb->setFocus();
}

QString frmKalvemNastaveniUloz::nazev() const { return prevody::orizni(m_cmb->currentText()); }
QString frmKalvemNastaveniUloz::uzivatel() const { return prevody::orizni(m_relace.PrihlasenyUzivatel); }

void frmKalvemNastaveniUloz::chyba(const QString& text)
{
    prompts().zprava(text, QString(), Prompts::Ikona::Vykricnik);
}

// A file refused since it was opened ends the session once this dialog is gone; the
// refusal's message is then the only one.
void frmKalvemNastaveniUloz::nezdarZapisu(const kdb::DbError& e)
{
    hlasNezdarZapisu(e);
    if (e.jePoskozeny())
        reject();
}

void frmKalvemNastaveniUloz::nactiNazvy()
{
    const QString text = m_cmb->currentText();
    m_cmb->clear();
    m_nazvy.clear();
    if (kdb::Database* db = m_relace.dbHlavni.get()) {
        try {
            m_nazvy = np::seznam(*db, uzivatel());
        } catch (const kdb::DbError& e) {
            if (const QString text = textChybyCteni(e); !text.isEmpty())
                chyba(text);
            zavriKvuliOdmitnuti(*this, e);
        }
    }
    for (const np::Rozlozeni& r : m_nazvy)
        m_cmb->addItem(prevody::orizni(r.nazev));
    m_cmb->setEditText(text);
    stavTlacitek();
}

void frmKalvemNastaveniUloz::stavTlacitek()
{
    const QString n = nazev();
    bool znamy = false;
    for (const np::Rozlozeni& r : m_nazvy)
        znamy = znamy || prevody::orizni(r.nazev) == n;
    m_cmdObnovit->setEnabled(znamy);
    m_cmdVymazat->setEnabled(znamy && n != np::SDILENE);
    m_cmdOk->setEnabled(!n.isEmpty() && n != np::SDILENE);
}

void frmKalvemNastaveniUloz::cmdOk_Click()
{
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return;
    auto opravNazev = [this] {
        m_cmb->setFocus();
        m_cmb->lineEdit()->selectAll();
    };
    try {
        bool sdileny = false;
        bool existuje = false;
        {
            // The first reads of the save.
            const kdb::PrikazZapisu prikaz;
            sdileny = np::jeKlicemSdileneho(*db, uzivatel(), nazev());
            existuje = !sdileny && np::existuje(*db, uzivatel(), nazev());
        }
        if (sdileny) {
            chyba(np::NAZEV_SDILENEHO);
            opravNazev();
            return;
        }
        if (existuje &&
            prompts().zprava(QStringLiteral("Toto nastavení již existuje. Přejete si jej přepsat ?"), QString(),
                             Prompts::Ikona::Zadna, Prompts::Tlacitka::AnoNe) != Prompts::Volba::Ano) {
            opravNazev();
            return;
        }
        const QString sloupce = m_sloupce();
        if (!np::uloz(*db, uzivatel(), nazev(), sloupce)) {
            hlasNezdarZapisu();
            return;
        }
        stavPrehledu().SloupcePrehledu = sloupce;
    } catch (const kdb::DbError& e) {
        nezdarZapisu(e);
        return;
    }
    accept();
}

void frmKalvemNastaveniUloz::cmdObnovit_Click()
{
    const QString n = nazev();
    const QString ja = uzivatel();
    for (const np::Rozlozeni& r : m_nazvy) {
        const bool sdilene = n == np::SDILENE && prevody::orizni(r.nazev) == np::SDILENE;
        if (sdilene || (prevody::orizni(r.nazev) == n && prevody::orizni(r.uzivatel) == ja)) {
            stavPrehledu().SloupcePrehledu = r.rozlozeni;
            m_obnoveno = true;
            accept();
            return;
        }
    }
}

void frmKalvemNastaveniUloz::cmdVymazat_Click()
{
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return;
    try {
        if (!np::smaz(*db, uzivatel(), nazev()))
            prompts().zprava(QStringLiteral("Toto nastavení není uloženo !"));
    } catch (const kdb::DbError& e) {
        nezdarZapisu(e);
        return;
    }
    accept();
}
