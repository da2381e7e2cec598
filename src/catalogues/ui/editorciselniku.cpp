#include "catalogues/ui/editorciselniku.h"

#include "catalogues/seznam.h"
#include "catalogues/ui/promennerodiny.h"
#include "catalogues/ui/seznamciselniku.h"
#include "catalogues/ulozeni.h"
#include "db/database.h"
#include "frame/relace.h"
#include "ui/komunikaceprompts.h"
#include "ui/chybacteni.h"
#include "ui/vyberovepole.h"
#include "ui/kontrolaprav.h"
#include "ui/napoveda.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using ciselniky::Rezim;

} // namespace

EditorCiselniku::EditorCiselniku(Relace& relace, const Popis& popis, QWidget* parent)
    : DetskeOkno(parent)
    , m_c(ciselniky::popis(popis.druh))
    , m_p(popis)
    , m_relace(relace)
{
    setObjectName(QString::fromLatin1(m_p.okno));
    napovedaNaF1(this);
    auto r = [this](const Obdelnik& o) { return tw(o.x, o.y, o.w, o.h); };
    QFont tucne = font();
    tucne.setBold(true);

    auto* ramec = new QGroupBox(QString::fromUtf8(m_p.titulekRamce), this);
    ramec->setObjectName(QString::fromLatin1(m_p.ramec));
    ramec->setGeometry(r(m_p.rRamec));
    for (size_t i = 0; i < m_p.pole.size(); ++i) {
        const Pole& p = m_p.pole[i];
        auto* stitek = new QLabel(QString::fromUtf8(p.textStitku), ramec);
        stitek->setObjectName(QString::fromLatin1(p.stitek));
        stitek->setFont(tucne);
        // The bold caption may be wider here than in the twips it was laid out for.
        QRect g = r(p.rStitek);
        g.setWidth(qMax(g.width(), stitek->sizeHint().width()));
        stitek->setGeometry(g);
        QWidget* w;
        const int delka = m_c.delky[i];
        if (p.vyber) {
            // Typed text is not kept: a category is picked from the offer or left as loaded.
            auto* cmb = new VyberovePole(ramec, [this] { return !m_plneni; });
            cmb->lineEdit()->setMaxLength(delka);
            w = cmb;
        } else {
            auto* txt = new QLineEdit(ramec);
            txt->setMaxLength(delka);
            w = txt;
        }
        w->setObjectName(QString::fromLatin1(p.jmeno));
        w->setGeometry(r(p.r));
        m_pole.push_back(w);
    }
    m_ulozit = new QPushButton(this);
    m_ulozit->setObjectName(QStringLiteral("cmdUlozit"));
    m_ulozit->setGeometry(r(m_p.rUlozit));
    m_ulozit->setFont(tucne);
    m_ulozit->setAutoDefault(false);
    m_storno = new QPushButton(QStringLiteral("Storno"), this);
    m_storno->setObjectName(QStringLiteral("cmdStorno"));
    m_storno->setGeometry(r(m_p.rStorno));
    m_storno->setFont(tucne);
    m_storno->setAutoDefault(false);
    connect(m_ulozit, &QPushButton::clicked, this, &EditorCiselniku::uloz);
    connect(m_storno, &QPushButton::clicked, this, &EditorCiselniku::zavri);

    QWidget* predchozi = nullptr;
    for (const char* jmeno : m_p.poradi) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(jmeno));
        if (predchozi && w)
            setTabOrder(predchozi, w);
        predchozi = w;
    }

    nastavVelikost(m_p.sirka, m_p.vyska);
    if (!m_p.menitelnaVelikost)
        pevnaVelikost();
    nacti();
}

QWidget* EditorCiselniku::widgetPole(int i) const
{
    return m_pole.at(size_t(i));
}

QString EditorCiselniku::textPole(int i) const
{
    QWidget* w = widgetPole(i);
    if (auto* cmb = qobject_cast<QComboBox*>(w))
        return cmb->currentText();
    return static_cast<QLineEdit*>(w)->text();
}

void EditorCiselniku::nastavTextPole(int i, const QString& text)
{
    QWidget* w = widgetPole(i);
    if (auto* cmb = qobject_cast<QComboBox*>(w))
        cmb->setEditText(text);
    else
        static_cast<QLineEdit*>(w)->setText(text);
}

void EditorCiselniku::nacti()
{
    m_plneni = true;
    m_rezim = ciselniky::rezimZeSlova(stavCiselniku().*promenneRodiny(m_c.druh).rezim);
    const QString titulek = QString::fromUtf8(m_p.titulek);
    switch (m_rezim.value_or(Rezim::Zobrazit)) {
    case Rezim::Novy:
        setWindowTitle(titulek + QStringLiteral(" (Nový záznam)"));
        m_ulozit->setText(QStringLiteral("Uložit"));
        break;
    case Rezim::Upravit:
        setWindowTitle(titulek + QStringLiteral(" (Upravit záznam)"));
        m_ulozit->setText(QStringLiteral("Uložit"));
        break;
    case Rezim::Vymazat:
        setWindowTitle(titulek + QStringLiteral(" (Vymazat záznam)"));
        m_ulozit->setText(QStringLiteral("Vymazat"));
        break;
    case Rezim::Zobrazit:
        setWindowTitle(titulek + QStringLiteral(" (Zobrazit záznam)"));
        m_ulozit->hide();
        break;
    }

    if (m_rezim != Rezim::Novy) {
        auto* seznam = okna::instance<SeznamCiselniku>(QString::fromLatin1(m_p.seznam));
        m_otevreno = seznam ? seznam->aktualniRadek() : QStringList();
        std::optional<QStringList> zaznam;
        if (m_relace.dbHlavni && !m_otevreno.isEmpty()) {
            try {
                zaznam = ciselniky::nactiZaznam(*m_relace.dbHlavni, m_c, m_otevreno);
            } catch (const kdb::DbError& e) {
                hlasChybuCteni(e);
                zaznam.reset();
            }
        }
        // An entry gone since the list was filled shows as the list showed it; its save
        // then changes no row and says so.
        const QStringList texty = zaznam.value_or(m_otevreno);
        for (size_t i = 0; i < m_pole.size(); ++i)
            nastavTextPole(int(i), texty.value(int(i)));
        if (m_p.aktivniPriNacteni && zaznam)
            stavCiselniku().*promenneRodiny(m_c.druh).aktivni = ciselniky::klicRadku(m_c.klic, *zaznam);
    }

    if (m_rezim != Rezim::Novy && m_rezim != Rezim::Upravit) {
        for (size_t i = 0; i < m_pole.size(); ++i) {
            QWidget* w = m_pole[i];
            if (i == 0 && m_p.prvniZakazanPriZamceni)
                w->setEnabled(false);
            else if (auto* cmb = qobject_cast<VyberovePole*>(w))
                cmb->setZamceno(true);
            else
                static_cast<QLineEdit*>(w)->setReadOnly(true);
        }
    }
    m_plneni = false;

    for (const char* jmeno : m_p.poradi) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(jmeno));
        if (w && w->isEnabled() && !w->isHidden()) {
            w->setFocus();
            break;
        }
    }
}

void EditorCiselniku::Form_Activate()
{
    for (QWidget* w : m_pole) {
        auto* cmb = qobject_cast<QComboBox*>(w);
        if (!cmb)
            continue;
        m_plneni = true;
        const QString text = cmb->currentText();
        QStringList nabidka;
        if (m_relace.dbHlavni) {
            try {
                nabidka = ciselniky::kategorieNebezpeci(*m_relace.dbHlavni);
            } catch (const kdb::DbError& e) {
                hlasChybuCteni(e);
                nabidka.clear();
            }
        }
        {
            QSignalBlocker b(cmb);
            cmb->clear();
            cmb->addItems(nabidka);
            cmb->setCurrentIndex(-1);
            cmb->setEditText(text);
        }
        m_plneni = false;
    }
}

void EditorCiselniku::uloz()
{
    if (!m_rezim || *m_rezim == Rezim::Zobrazit)
        return;
    if (!overPravoProUlozeni(m_relace.pravo(m_c.pravo)))
        return;
    if (!m_relace.dbHlavni)
        return;
    QStringList texty;
    for (size_t i = 0; i < m_pole.size(); ++i)
        texty << textPole(int(i));
    KomunikacePrompts k;
    const ciselniky::Vysledek v = ciselniky::uloz(*m_relace.dbHlavni, m_c, {*m_rezim, m_otevreno, texty}, k);
    if (v.aktivni)
        stavCiselniku().*promenneRodiny(m_c.druh).aktivni = *v.aktivni;
    if (v.zavrit) {
        zavri();
        return;
    }
    if (v.fokus >= 0) {
        QWidget* w = widgetPole(v.fokus);
        w->setFocus();
        if (v.oznacit) {
            if (auto* cmb = qobject_cast<QComboBox*>(w))
                cmb->lineEdit()->selectAll();
            else
                static_cast<QLineEdit*>(w)->selectAll();
        }
    }
}
