#include "workplaces/ui/frmsystempracovnici.h"

#include "db/database.h"
#include "frame/relace.h"
#include "ui/chybacteni.h"
#include "ui/napoveda.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"
#include "workplaces/pracovnici.h"
#include "workplaces/stav.h"
#include "workplaces/ui/frmsystemy.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace pracoviste;

namespace {

QStringList texty(const QListWidget* seznam, bool jenVybrane)
{
    QStringList t;
    for (int i = 0; i < seznam->count(); ++i) {
        const QListWidgetItem* p = seznam->item(i);
        if (!jenVybrane || p->isSelected())
            t << p->text();
    }
    return t;
}

// Removes every entry that the other list holds (moving compares texts exactly).
void odeberObsazene(QListWidget* seznam, const QStringList& jinde)
{
    for (int i = seznam->count() - 1; i >= 0; --i) {
        if (jinde.contains(seznam->item(i)->text()))
            delete seznam->takeItem(i);
    }
}

frmSystemy* oknoSystemu()
{
    return okna::instance<frmSystemy>(frmSystemy::JMENO);
}

} // namespace

frmSystemPracovnici::frmSystemPracovnici(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(JMENO);
    napovedaNaF1(this);
    setWindowTitle(QStringLiteral("Pracovníci"));
    QFont tucne = font();
    tucne.setBold(true);

    auto* ramec = pojmenuj(new QGroupBox(QStringLiteral("Pracovníci"), this), "Frame1");
    ramec->setGeometry(tw(120, 120, 4935, 2775));
    ramec->setFont(tucne);
    auto* l1 = pojmenuj(new QLabel(QStringLiteral("V systému"), ramec), "Label1");
    l1->setGeometry(tw(600, 360, 1095, 255));
    auto* l2 = pojmenuj(new QLabel(QStringLiteral("Možný"), ramec), "Label2");
    l2->setGeometry(tw(3240, 360, 855, 255));
    for (QLabel* l : {l1, l2})
        l->resize(qMax(l->width(), l->sizeHint().width()), l->height());
    lstVsystemu = pojmenuj(new QListWidget(ramec), "lstVsystemu");
    lstVsystemu->setGeometry(tw(240, 720, 1695, 1815));
    lstMozny = pojmenuj(new QListWidget(ramec), "lstMozny");
    lstMozny->setGeometry(tw(2880, 720, 1695, 1815));
    QFont obycejne = font();
    for (QListWidget* l : {lstVsystemu, lstMozny}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setFont(obycejne);
    }
    cmdLeft = tlacitko(ramec, "cmdLeft", QStringLiteral("<"));
    cmdLeft->setGeometry(tw(2160, 960, 495, 255));
    cmdRight = tlacitko(ramec, "cmdRight", QStringLiteral(">"));
    cmdRight->setGeometry(tw(2160, 1320, 495, 255));
    cmdLeftAll = tlacitko(ramec, "cmdLeftAll", QStringLiteral("<<"));
    cmdLeftAll->setGeometry(tw(2160, 1680, 495, 255));
    cmdRightAll = tlacitko(ramec, "cmdRightAll", QStringLiteral(">>"));
    cmdRightAll->setGeometry(tw(2160, 2040, 495, 255));
    cmdUlozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    cmdUlozit->setGeometry(tw(3000, 3000, 975, 375));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    cmdStorno->setGeometry(tw(4080, 3000, 975, 375));
    for (QPushButton* b : {cmdLeft, cmdRight, cmdLeftAll, cmdRightAll, cmdUlozit, cmdStorno}) {
        b->setAutoDefault(false);
        b->setFont(tucne);
    }
    setTabOrder(lstVsystemu, lstMozny);
    setTabOrder(lstMozny, cmdLeft);
    setTabOrder(cmdLeft, cmdLeftAll);
    setTabOrder(cmdLeftAll, cmdRight);
    setTabOrder(cmdRight, cmdRightAll);
    setTabOrder(cmdRightAll, cmdStorno);
    setTabOrder(cmdStorno, cmdUlozit);

    connect(cmdLeft, &QPushButton::clicked, this, &frmSystemPracovnici::cmdLeft_Click);
    connect(cmdLeftAll, &QPushButton::clicked, this, &frmSystemPracovnici::cmdLeftAll_Click);
    connect(cmdRight, &QPushButton::clicked, this, &frmSystemPracovnici::cmdRight_Click);
    connect(cmdRightAll, &QPushButton::clicked, this, &frmSystemPracovnici::cmdRightAll_Click);
    connect(cmdUlozit, &QPushButton::clicked, this, &frmSystemPracovnici::cmdUlozit_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &DetskeOkno::zavri);

    nastavVelikost(5280, 3855);
    pevnaVelikost();

    if (frmSystemy* f = oknoSystemu())
        lstVsystemu->addItems(f->pracovnici());
}

void frmSystemPracovnici::aktivovano()
{
    lstMozny->clear();
    const QStringList vSystemu = texty(lstVsystemu, false);
    kdb::Database* db = m_relace.dbHlavni.get();
    try {
        for (const QString& p : db ? vsichniPracovnici(*db) : QStringList()) {
            if (!vSystemu.contains(p))
                lstMozny->addItem(p);
        }
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
    cmdLeft->setFocus();
}

void frmSystemPracovnici::cmdLeft_Click()
{
    lstVsystemu->addItems(texty(lstMozny, true));
    odeberObsazene(lstMozny, texty(lstVsystemu, false));
}

void frmSystemPracovnici::cmdLeftAll_Click()
{
    for (const QString& p : texty(lstMozny, false)) {
        if (!p.isEmpty())
            lstVsystemu->addItem(p);
    }
    lstMozny->clear();
}

void frmSystemPracovnici::odeber(bool vse)
{
    kdb::Database* db = m_relace.dbHlavni.get();
    if (!db)
        return; // without the database no worker can be judged, none is moved
    const StavPracovist& s = stavPracovist();
    const bool novy = s.RezimSystem == QLatin1String("novy");
    for (const QString& p : texty(lstVsystemu, !vse)) {
        Odebrani o = Odebrani::Preskocit;
        try {
            o = odebrani(*db, novy, s.PuvodniSystem, p);
        } catch (const kdb::DbError& e) {
            hlasChybuCteni(e);
            break;
        }
        if (o == Odebrani::Presunout)
            lstMozny->addItem(p);
        else if (o == Odebrani::Odmitnout)
            prompts().zprava(zpravaNelzeOdebrat(p), QString::fromUtf8(TITULEK_PRACOVNIK), Prompts::Ikona::Vykricnik,
                             Prompts::Tlacitka::Ok);
    }
    odeberObsazene(lstVsystemu, texty(lstMozny, false));
}

void frmSystemPracovnici::cmdRight_Click()
{
    odeber(false);
}

void frmSystemPracovnici::cmdRightAll_Click()
{
    odeber(true);
}

void frmSystemPracovnici::cmdUlozit_Click()
{
    if (frmSystemy* f = oknoSystemu()) {
        f->nastavPracovniky(texty(lstVsystemu, false));
        f->Zviditelniulozeni();
    }
    zavri();
}
