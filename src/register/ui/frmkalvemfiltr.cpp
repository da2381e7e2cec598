#include "register/ui/frmkalvemfiltr.h"

#include "core/prevody.h"
#include "frame/relace.h"
#include "register/stav.h"
#include "ui/chybacteni.h"
#include "ui/klavesydialogu.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The tokens the dialog last read from the state string: a token missing from a damaged
// string keeps its value from there.
filtr::Tokeny& posledniTokeny()
{
    static filtr::Tokeny t;
    return t;
}

const QStringList LEVE = {QString(), QStringLiteral("("), QStringLiteral("( ("), QStringLiteral("( ( (")};
const QStringList PRAVE = {QString(), QStringLiteral(")"), QStringLiteral(") )"), QStringLiteral(") ) )")};
const QStringList POROVNANI = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                               QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

QString dalsi(const QStringList& rada, const QString& text)
{
    return rada[(rada.indexOf(text) + 1) % rada.size()];
}

QByteArray jmeno(const char* zaklad, int k) { return QByteArray(zaklad) + QByteArray::number(k); }

} // namespace

frmKalvemFiltr::frmKalvemFiltr(Relace& relace, QPlainTextEdit* txtFiltr, QPushButton* cmdZrusit, QWidget* parent)
    : QDialog(parent)
    , m_txtFiltr(txtFiltr)
    , m_cmdZrusit(cmdZrusit)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmKalvemFiltr"));
    setWindowTitle(QStringLiteral("Filtr přehledu rizik"));
    auto px = [](int x, int y, int w, int h) {
        return QRect(twipy::naPixely(x), twipy::naPixely(y), twipy::naPixely(w), twipy::naPixely(h));
    };
    auto* fra = pojmenuj(new QGroupBox(QStringLiteral("Filtr"), this), "fraFiltr");
    fra->setGeometry(px(120, 120, 9255, 2655));
    const QStringList pole = filtr::polePrehledu();
    for (int k = 1; k <= 5; ++k) {
        const int y = 360 * k;
        m_leva[k] = pojmenuj(new QPushButton(fra), jmeno("cmdLeva", k).constData());
        m_leva[k]->setGeometry(px(240, y, 375, 315));
        m_pole[k] = pojmenuj(new QComboBox(fra), jmeno("cmbPole", k).constData());
        m_pole[k]->setGeometry(px(600, y, 2055, 315));
        m_porovnani[k] = pojmenuj(new QPushButton(fra), jmeno("cmdPorovnani", k).constData());
        m_porovnani[k]->setGeometry(px(2760, y, 495, 315));
        m_hodnota[k] = pojmenuj(new QComboBox(fra), jmeno("cmbHodnota", k).constData());
        m_hodnota[k]->setGeometry(px(3360, y, 4455, 315));
        m_prava[k] = pojmenuj(new QPushButton(fra), jmeno("cmdPrava", k).constData());
        m_prava[k]->setGeometry(px(7800, y, 375, 315));
        for (QComboBox* c : {m_pole[k], m_hodnota[k]})
            upravitelnyVyber(c);
        m_pole[k]->addItems(pole);
        m_pole[k]->setEditText(QString());
        if (k <= 4) {
            m_operator[k] = pojmenuj(new QPushButton(fra), jmeno("cmdOperator", k).constData());
            m_operator[k]->setGeometry(px(8400, y, 495, 315));
            connect(m_operator[k], &QPushButton::clicked, this, [this, k] {
                const QString t = m_operator[k]->text();
                if (!t.isEmpty())
                    m_operator[k]->setText(t == QLatin1String("And") ? QStringLiteral("Or") : QStringLiteral("And"));
            });
        }
        connect(m_leva[k], &QPushButton::clicked, this, [this, k] { m_leva[k]->setText(dalsi(LEVE, m_leva[k]->text())); });
        connect(m_prava[k], &QPushButton::clicked, this,
                [this, k] { m_prava[k]->setText(dalsi(PRAVE, m_prava[k]->text())); });
        connect(m_porovnani[k], &QPushButton::clicked, this, [this, k] {
            m_porovnani[k]->setText(m_pole[k]->currentText().isEmpty() ? QString()
                                                                         : dalsi(POROVNANI, m_porovnani[k]->text()));
        });
        connect(m_pole[k], &QComboBox::activated, this, [this, k] { cmbPole_Click(k); });
        connect(m_pole[k], &QComboBox::editTextChanged, this, [this, k] { cmbPole_Change(k); });
        connect(m_hodnota[k], &QComboBox::editTextChanged, this, [this, k] { cmbHodnota_Change(k); });
        connect(m_hodnota[k], &QComboBox::activated, this, [this, k] { cmbHodnota_Change(k); });
    }
    m_chkNeuzavrena = pojmenuj(new QCheckBox(filtr::POUZE_OTEVRENE, fra), "chkPouzeNeuzavrena");
    m_chkNeuzavrena->setGeometry(px(240, 2280, 2535, 255));
    m_chkUzavrena = pojmenuj(new QCheckBox(filtr::POUZE_UZAVRENE, fra), "chkPouzeUzavrena");
    m_chkUzavrena->setGeometry(px(3360, 2280, 2175, 255));
    connect(m_chkNeuzavrena, &QCheckBox::toggled, this, [this](bool ano) {
        if (ano)
            m_chkUzavrena->setChecked(false);
    });
    connect(m_chkUzavrena, &QCheckBox::toggled, this, [this](bool ano) {
        if (ano)
            m_chkNeuzavrena->setChecked(false);
    });
    QPushButton* reset = tlacitko(this, "cmdReset", QStringLiteral("Reset položek filtru"));
    reset->setGeometry(px(120, 2880, 2535, 375));
    QPushButton* pouzit = tlacitko(this, "cmdUlozit", QStringLiteral("Použít"));
    pouzit->setGeometry(px(7320, 2880, 975, 375));
    QPushButton* storno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    storno->setGeometry(px(8400, 2880, 975, 375));
    connect(reset, &QPushButton::clicked, this, &frmKalvemFiltr::cmdReset_Click);
    connect(pouzit, &QPushButton::clicked, this, &frmKalvemFiltr::cmdUlozit_Click);
    connect(storno, &QPushButton::clicked, this, &frmKalvemFiltr::cmdStorno_Click);
    // No button is the default: Enter that confirms a typed value must not press a row's
    // bracket button. Nor is any the cancel button.
    nastavEnterAEsc(this, nullptr, nullptr);
    nastavVelikostVTwipech(this, 9645, 3780);

    // Load: the state the filter was last applied with.
    StavPrehledu& s = stavPrehledu();
    m_puvodniPolozky = s.FiltrPolozky;
    m_puvodniSql = s.FiltrSql;
    m_puvodniHodnoty = s.FiltrHodnoty;
    m_chkNeuzavrena->setChecked(s.PouzeNeuzavrena);
    m_chkUzavrena->setChecked(s.PouzeUzavrena);
    filtr::Tokeny t = posledniTokeny();
    const int chybi = filtr::nactiStav(s.FiltrPolozky, t);
    for (int i = 0; i < chybi; ++i)
        prompts().zprava(QStringLiteral("To je divný"));
    posledniTokeny() = t;
    nastavTokeny(t);
}

void frmKalvemFiltr::nastavTokeny(const filtr::Tokeny& t)
{
    using namespace filtr;
    for (int k = 1; k <= 5; ++k) {
        m_leva[k]->setText(t[size_t(token(k, Leva))]);
        m_pole[k]->setEditText(t[size_t(token(k, Pole))]);
        m_porovnani[k]->setText(t[size_t(token(k, Porovnani))]);
        m_hodnota[k]->setEditText(t[size_t(token(k, Hodnota))]);
        m_prava[k]->setText(t[size_t(token(k, Prava))]);
        if (k <= 4)
            m_operator[k]->setText(t[size_t(token(k, Spojka))]);
    }
}

filtr::Tokeny frmKalvemFiltr::tokeny() const
{
    using namespace filtr;
    Tokeny t;
    for (int k = 1; k <= 5; ++k) {
        t[size_t(token(k, Leva))] = m_leva[k]->text();
        t[size_t(token(k, Pole))] = m_pole[k]->currentText();
        t[size_t(token(k, Porovnani))] = m_porovnani[k]->text();
        t[size_t(token(k, Hodnota))] = m_hodnota[k]->currentText();
        t[size_t(token(k, Prava))] = m_prava[k]->text();
        if (k <= 4)
            t[size_t(token(k, Spojka))] = m_operator[k]->text();
    }
    return t;
}

void frmKalvemFiltr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aktivovano)
        return;
    m_aktivovano = true;
    // The value lists of the filled rows, from the risks as they are now.
    StavPrehledu& s = stavPrehledu();
    for (int k = 1; k <= 5; ++k) {
        const QString pole = m_pole[k]->currentText();
        if (pole.isEmpty())
            continue;
        const QString hodnota = m_hodnota[k]->currentText();
        s.VyberPoleUzivatelem = false;
        cmbPole_Click(k);
        s.VyberPoleUzivatelem = true;
        m_pole[k]->setEditText(pole);
        m_hodnota[k]->setEditText(hodnota);
    }
}

void frmKalvemFiltr::cmbPole_Click(int k)
{
    QStringList hodnoty;
    if (kdb::Database* db = m_relace.dbHlavni.get()) {
        try {
            hodnoty = filtr::hodnotyPole(*db, m_pole[k]->currentText());
        } catch (const kdb::DbError& e) {
            // The file is gone or refused: the dialog goes, and the session's end says why.
            if (zavriKvuliOdmitnuti(*this, e))
                return;
            // Otherwise (another copy's lock) the list stays empty; values can still be typed.
        }
    }
    m_hodnota[k]->clear();
    m_hodnota[k]->addItems(hodnoty);
    m_hodnota[k]->setEditText(QString());
    if (k >= 2 && stavPrehledu().VyberPoleUzivatelem)
        m_operator[k - 1]->setText(QStringLiteral("Or"));
    if (k >= 2 && m_hodnota[k - 1]->currentText().isEmpty())
        m_pole[k]->setEditText(QString()); // rows are filled from the top
}

void frmKalvemFiltr::cmbPole_Change(int k)
{
    if (!m_pole[k]->currentText().isEmpty())
        return;
    m_porovnani[k]->setText(QString());
    if (k >= 2)
        m_operator[k - 1]->setText(QString());
}

void frmKalvemFiltr::cmbHodnota_Change(int k)
{
    if (m_porovnani[k]->text().isEmpty() && !m_hodnota[k]->currentText().isEmpty())
        m_hodnota[k]->setEditText(QString());
}

void frmKalvemFiltr::cmdReset_Click()
{
    nastavTokeny(filtr::Tokeny());
}

void frmKalvemFiltr::cmdStorno_Click()
{
    StavPrehledu& s = stavPrehledu();
    s.FiltrPolozky = m_puvodniPolozky;
    s.FiltrSql = m_puvodniSql;
    s.FiltrHodnoty = m_puvodniHodnoty;
    reject();
}

void frmKalvemFiltr::cmdUlozit_Click()
{
    kdb::Database* db = m_relace.dbHlavni.get();
    const filtr::Tokeny t = tokeny();
    std::optional<filtr::Vysledek> v;
    if (db)
        v = filtr::pouzij(*db, t, m_chkNeuzavrena->isChecked(), m_chkUzavrena->isChecked());
    if (!v) {
        prompts().zprava(filtr::CHYBA, filtr::TITULEK, Prompts::Ikona::Kriticka);
        return;
    }
    StavPrehledu& s = stavPrehledu();
    s.FiltrSql = v->podminka.sql;
    s.FiltrHodnoty = v->podminka.hodnoty;
    s.FiltrPolozky = v->stav;
    s.PouzeNeuzavrena = m_chkNeuzavrena->isChecked();
    s.PouzeUzavrena = m_chkUzavrena->isChecked();
    posledniTokeny() = t;
    if (m_txtFiltr)
        m_txtFiltr->setPlainText(v->popis);
    if (m_cmdZrusit)
        m_cmdZrusit->setVisible(!v->podminky.isEmpty());
    accept();
}
