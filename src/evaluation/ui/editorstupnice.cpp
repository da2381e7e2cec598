#include "evaluation/ui/editorstupnice.h"

#include "core/prevody.h"
#include "db/database.h"
#include "evaluation/ui/seznamstupnice.h"
#include "frame/prava.h"
#include "frame/relace.h"
#include "ui/chybacteni.h"
#include "ui/komunikaceprompts.h"
#include "ui/kontrolaprav.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"
#include "ui/uvolneniklavesy.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using hodnoceni::Druh;
using hodnoceni::Rezim;

EditorStupnice::EditorStupnice(Relace& relace, const Popis& popis, QWidget* parent)
    : DetskeOkno(parent)
    , m_p(popis)
    , m_relace(relace)
{
    setObjectName(QString::fromLatin1(m_p.okno));
    QFont tucne = font();
    tucne.setBold(true);

    auto* ramec = pojmenuj(new QGroupBox(QString::fromUtf8(m_p.titulekRamce), this), m_p.ramec);
    ramec->setGeometry(tw(120, 120, 5655, 1695));
    auto stitek = [&](const char* jmeno, const char* text, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(text), ramec);
        l->setObjectName(QString::fromUtf8(jmeno));
        l->setFont(tucne);
        // The bold caption may be wider here than in the twips it was laid out for.
        r.setWidth(qMax(r.width(), l->sizeHint().width()));
        l->setGeometry(r);
    };
    stitek(m_p.stitekPopisu, m_p.textStitkuPopisu, tw(240, 360, m_p.sirkaStitkuPopisu, 255));
    m_popis = pojmenuj(new QLineEdit(ramec), m_p.popis);
    m_popis->setGeometry(tw(240, 600, 5175, 285));
    m_popis->setMaxLength(m_p.delkaPopisu);
    stitek("lblHodnota", m_p.textStitkuHodnoty, tw(240, 1080, m_p.sirkaStitkuHodnoty, 255));
    m_hodnota = pojmenuj(new QLineEdit(ramec), m_p.hodnota);
    m_hodnota->setGeometry(tw(m_p.levaHodnoty, 1080, 735, 285));
    m_hodnota->setMaxLength(m_p.delkaHodnoty);
    m_hodnota->installEventFilter(this);
    // The box takes typing again once the key that locked it goes up.
    priUvolneniKlavesy(m_hodnota, [this](QKeyEvent*) { m_hodnota->setReadOnly(false); });

    m_ulozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    m_ulozit->setGeometry(tw(3840, 1920, 975, 375));
    QPushButton* storno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    storno->setGeometry(tw(4920, 1920, 855, 375));
    for (QPushButton* b : {m_ulozit, storno}) {
        b->setFont(tucne);
        b->setAutoDefault(false); // neither Enter nor Esc presses a button
    }
    connect(m_ulozit, &QPushButton::clicked, this, &EditorStupnice::uloz);
    connect(storno, &QPushButton::clicked, this, &EditorStupnice::zavri);
    setTabOrder(m_popis, m_hodnota);
    setTabOrder(m_hodnota, m_ulozit);
    setTabOrder(m_ulozit, storno);

    nastavVelikost(6015, 2805);
    pevnaVelikost();
    nacti();
    m_popis->setFocus();
}

namespace {

// A box's length limits typing only: a longer text the dialog puts in (a value or a
// description from another program's file) stays whole, and while it is longer than the
// limit, typing makes it no longer than it was; once it fits, the limit holds again.
void vlozCelyText(QLineEdit* pole, const QString& text, int delka)
{
    if (text.size() <= delka) {
        pole->setText(text);
        return;
    }
    pole->setMaxLength(int(text.size()));
    pole->setText(text);
    QObject::connect(pole, &QLineEdit::textEdited, pole, [pole, delka] {
        if (pole->maxLength() > delka && pole->text().size() <= delka) {
            // Setting the limit puts the text in anew; the caret stays where the edit left it.
            const int kurzor = pole->cursorPosition();
            pole->setMaxLength(delka);
            pole->setCursorPosition(kurzor);
        }
    });
}

} // namespace

void EditorStupnice::nacti()
{
    m_rezim = hodnoceni::rezimZeSlova(stavHodnoceni().*(m_p.rezim));
    const QString stem = QString::fromUtf8(hodnoceni::popis(m_p.druh).titulek);
    switch (m_rezim.value_or(Rezim::Zobrazit)) {
    case Rezim::Novy:
        setWindowTitle(stem + QStringLiteral(" (Nový záznam)"));
        break;
    case Rezim::Upravit:
        setWindowTitle(stem + QStringLiteral(" (Upravit záznam)"));
        break;
    case Rezim::Vymazat:
        setWindowTitle(stem + QStringLiteral(" (Vymazat záznam)"));
        m_ulozit->setText(QStringLiteral("Vymazat"));
        break;
    case Rezim::Zobrazit:
        setWindowTitle(stem + QStringLiteral(" (Zobrazit záznam)"));
        m_ulozit->hide();
        break;
    }
    if (m_rezim == Rezim::Novy)
        return;

    // The entry of the list's selected row, as the table holds it now; an entry that is no
    // longer there shows as the list showed it, and its save then fails.
    if (auto* s = okna::instance<SeznamStupnice>(QString::fromLatin1(m_p.seznam)))
        m_otevreno = s->aktualniRadek().value_or(hodnoceni::Radek{});
    std::optional<hodnoceni::Zaznam> zaznam;
    if (kdb::Database* db = m_relace.dbHlavni.get()) {
        try {
            zaznam = hodnoceni::nactiZaznam(*db, m_p.druh, m_otevreno);
        } catch (const kdb::DbError& e) {
            // Said as a failed read, never taken for an entry gone.
            hlasChybuCteni(e);
            zaznam.reset();
        }
    }
    const hodnoceni::Radek r = zaznam ? zaznam->radek : m_otevreno;
    vlozCelyText(m_popis, r.popis, m_p.delkaPopisu);
    vlozCelyText(m_hodnota, r.hodnota, m_p.delkaHodnoty);
    if (zaznam)
        stavHodnoceni().*(m_p.aktivni) = zaznam->klic;
    if (m_rezim != Rezim::Upravit) {
        // Shown, never typed into: a long description from its start.
        m_popis->setReadOnly(true);
        m_popis->setCursorPosition(0);
        m_hodnota->setEnabled(false);
    }
}

// A key is judged by the character it types, not by where it lies: the Czech keyboard types
// the digits of its top row with Shift, and the same key types a letter without it.
bool EditorStupnice::povolenaKlavesa(const QKeyEvent* e) const
{
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true; // a modifier alone types nothing; the key it goes with is judged
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString znak = e->text();
    if (znak.size() == 1) {
        const QChar z = znak.front();
        if (z >= QLatin1Char('0') && z <= QLatin1Char('9'))
            return true;
        // A scale value also takes its decimal separator, typed as a comma or a point, and
        // the keypad's multiply key.
        if (m_p.druh != Druh::Uroven &&
            (z == QLatin1Char(',') || z == QLatin1Char('.') ||
             (z == QLatin1Char('*') && (e->modifiers() & Qt::KeypadModifier))))
            return true;
    }
    // Shift+Tab moves the focus on as Tab does; with the other keys, Shift selects or cuts.
    if (e->key() == Qt::Key_Backtab)
        return true;
    if (e->modifiers() & Qt::ShiftModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

bool EditorStupnice::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_hodnota) {
        // While a key outside the value's keys is held down, the box takes no typing; it
        // still moves the caret and copies.
        if (e->type() == QEvent::KeyPress && !povolenaKlavesa(static_cast<QKeyEvent*>(e)))
            m_hodnota->setReadOnly(true);
        else if (e->type() == QEvent::FocusOut)
            // A key that moves the focus on is released over the next control.
            m_hodnota->setReadOnly(false);
        else if (e->type() == QEvent::FocusIn && m_p.druh == Druh::Uroven) {
            if (prevody::orizni(m_hodnota->text()).isEmpty())
                m_hodnota->setCursorPosition(0);
            else
                m_hodnota->selectAll();
        } else if (e->type() == QEvent::FocusIn) {
            // A scale value is not selected when the box gets the focus, not even by Tab:
            // the box takes the focus as one given by the program, which selects nothing.
            // A selection the program made (after a refused value) stays.
            switch (static_cast<QFocusEvent*>(e)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason: {
                QFocusEvent bezVyberu(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(m_hodnota, &bezVyberu);
                return true;
            }
            default:
                break;
            }
        }
    }
    return DetskeOkno::eventFilter(o, e);
}

void EditorStupnice::uloz()
{
    if (!m_rezim || *m_rezim == Rezim::Zobrazit)
        return;
    if (!overPravoProUlozeni(m_relace.pravo(m_p.pravo)))
        return;
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return;
    KomunikacePrompts k;
    const hodnoceni::Vysledek v =
        hodnoceni::uloz(*db, m_p.druh, {*m_rezim, m_otevreno, m_popis->text(), m_hodnota->text()}, k);
    if (v.hodnota)
        m_hodnota->setText(*v.hodnota);
    if (v.aktivni)
        stavHodnoceni().*(m_p.aktivni) = *v.aktivni;
    if (v.zavrit) {
        zavri();
        return;
    }
    QLineEdit* pole = v.fokus == hodnoceni::Vysledek::Popis    ? m_popis
                      : v.fokus == hodnoceni::Vysledek::Hodnota ? m_hodnota
                                                                : nullptr;
    if (pole) {
        pole->setFocus();
        if (v.oznacit)
            pole->selectAll();
    }
}

namespace {

using S = StavHodnoceni;

EditorStupnice::Popis stupnice(Druh d, const char* okno, const char* seznam, const char* ramec, const char* titulek,
                               const char* stitek, const char* textStitku, int sirkaStitku, const char* popis,
                               const char* hodnota, int leva, QString S::*rezim, QString S::*aktivni, int pravo)
{
    return {d,         okno,    seznam, ramec,       titulek, stitek, textStitku, sirkaStitku, popis, 75,
            "Hodnota :", 975,   hodnota, leva,        5,       rezim,  aktivni,    pravo};
}

} // namespace

frmZavaznost::frmZavaznost(Relace& relace, QWidget* parent)
    : EditorStupnice(relace,
                     stupnice(Druh::Zavaznost, "frmZavaznost", "frmZavaznostGrd", "Frame1", "Závažnost", "lblZávažnost",
                              "Závažnost :", 1095, "txtZavaznostPopis", "txtZavaznostHodnota", 1440, &S::RezimZavaznost,
                              &S::AktivniZavaznost, prava::Zavaznost),
                     parent)
{
}

frmPravdepodobnost::frmPravdepodobnost(Relace& relace, QWidget* parent)
    : EditorStupnice(relace,
                     stupnice(Druh::Pravdepodobnost, "frmPravdepodobnost", "frmPravdepodobnostGrd",
                              "fraPravdepodobnost", "Pravděpodobnost", "lblPravdepodobnost", "Pravděpodobnost :", 1815,
                              "txtPravdepodobnostPopis", "txtPravdepodobnostHodnota", 1200, &S::RezimPravdepodobnost,
                              &S::AktivniPravdepodobnost, prava::Pravdepodobnost),
                     parent)
{
}

frmFrekvence::frmFrekvence(Relace& relace, QWidget* parent)
    : EditorStupnice(relace,
                     stupnice(Druh::Frekvence, "frmFrekvence", "frmFrekvenceGrd", "fraFrekvence", "Frekvence",
                              "lblFrekvence", "Frekvence :", 1095, "txtFrekvencePopis", "txtFrekvenceHodnota", 1320,
                              &S::RezimFrekvence, &S::AktivniFrekvence, prava::Frekvence),
                     parent)
{
}

frmUrovne::frmUrovne(Relace& relace, QWidget* parent)
    : EditorStupnice(relace,
                     {Druh::Uroven, "frmUrovne", "frmUrovneGrd", "fraUrovne", "Limitní úroveň kalvem", "lblUroven",
                      "Úroveň kalvem :", 1455, "txtUrovenPopis", 50, "Riziko od :", 1095, "txtUrovenHodnota", 1320, 6,
                      &S::RezimUroven, &S::AktivniUroven, prava::UrovneKalvem},
                     parent)
{
}
