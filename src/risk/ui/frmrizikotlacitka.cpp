// The handlers of the risk window's buttons: the equipment, the workplace and the
// requirement pickers, the computation, the calendars and the save.

#include "risk/ui/frmriziko.h"

#include "core/prevody.h"
#include "db/database.h"
#include "evaluation/vypocet.h"
#include "risk/stav.h"
#include "risk/ui/frmkalvemaddoopp.h"
#include "risk/ui/frmrizikopozadavek.h"
#include "risk/ui/frmrizikosystemy.h"
#include "risk/ui/mrizkaukolu.h"
#include "risk/vybava.h"
#include "ui/chybacteni.h"
#include "ui/datum.h"
#include "ui/kalendar.h"
#include "ui/komunikaceprompts.h"
#include "ui/prompts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace riziko;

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
    kdb::Database* d = db();
    if (!d)
        return;
    stavRizika().CilOOPP = cil;
    QListWidget* poskytnute = m_prijata.lstPoskytnuteOOPP;
    QListWidget* chybejici = m_napravna.lstChybejiciOOPP;
    QListWidget* seznam = cil == QLatin1String(CilChybejici) ? chybejici : poskytnute;
    QStringList nabidka;
    try {
        nabidka = nabidkaOopp(*d, cil, polozky(poskytnute), polozky(chybejici));
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
        return;
    }
    Modalni<frmKalvemAddOOPP> dialog(nabidka, this);
    const auto volba = dialog.ukaz();
    if (!volba)
        return; // closed meanwhile, and the chooser with it
    if (*volba == QDialog::Accepted)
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
    kdb::Database* d = db();
    if (!d)
        return;
    try {
        Modalni<frmRizikoSystemy> picker(
            *d, [this](const QString& system) { m_riziko.txtSystem->setText(system); }, this);
        // Below and right of the risk window's corner, clear of the workplace box.
        picker->move(mapToGlobal(QPoint(tw(3000), tw(2400))));
        picker.ukaz(); // the picker writes its choice itself
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
}

void frmRiziko::vyberPozadavek()
{
    kdb::Database* d = db();
    if (!d)
        return;
    try {
        Modalni<frmRizikoPozadavek> picker(*d, this);
        if (!picker.ukaz())
            return; // closed meanwhile, and the picker with it
        if (const auto p = picker->vybrany()) {
            stavRizika().IdPozadavku = p->id;
            m_pozadavky.txtPozadavek->setPlainText(p->text);
            NaplneniPredpisu(p->id);
        }
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
}

void frmRiziko::vymazPozadavek()
{
    m_pozadavky.txtPozadavek->setPlainText(QString());
    stavRizika().IdPozadavku = 0;
    NaplneniPredpisu(0);
}

void frmRiziko::vypocitej()
{
    kdb::Database* d = db();
    if (!d)
        return;
    const StrankaHodnoceni& h = m_hodnoceni;
    try {
        const hodnoceni::VypocetRizika v = hodnoceni::vypocitejRiziko(
            *d, h.cmbZavaznost->currentText(), h.cmbPravdepodobnost->currentText(), h.cmbFrekvence->currentText());
        for (const hodnoceni::Zprava& z : v.zpravy)
            prompts().zprava(z.text, z.titulek.isEmpty() ? QString() : z.titulek, z.ikona);
        if (v.stav == hodnoceni::VypocetRizika::Spocteno)
            h.txtRiziko->setText(v.hodnota);
        else if (v.stav == hodnoceni::VypocetRizika::ChybiZavaznost)
            h.cmbZavaznost->setFocus();
        else if (v.stav == hodnoceni::VypocetRizika::ChybiPravdepodobnost)
            h.cmbPravdepodobnost->setFocus();
    } catch (const kdb::DbError& e) {
        hlasChybuCteni(e);
    }
}

void frmRiziko::otevriKalendar(DatovePole* box, const QString& klic)
{
    Kalendar::otevri(box, klic);
}

void frmRiziko::uloz()
{
    kdb::Database* d = db();
    if (!d || m_rezim == Rezim::Zobrazit || cmdUlozit->isHidden())
        return;
    if (!smiUlozit())
        return;
    Ulozeni u;
    u.rezim = m_rezim;
    u.kopie = m_kopie;
    u.id = m_id;
    u.puvodni = m_puvodni;
    u.aktualni = aktualni();
    u.aktivniAlgoritmus = aktivniAlgoritmus();
    KomunikacePrompts k;
    const Vysledek v = riziko::uloz(*d, u, k);
    m_rezim = v.rezim;
    stavRizika().RezimRiziko = m_rezim == Rezim::Novy ? QStringLiteral("novy") : stavRizika().RezimRiziko;
    if (v.hodnota)
        m_hodnoceni.txtRiziko->setText(*v.hodnota);
    if (v.noveId)
        predejNove(*v.noveId);
    switch (v.konec) {
    case Vysledek::Odmitnuto:
        ukazOpravu(v);
        return;
    case Vysledek::Nezdar:
        return;
    case Vysledek::OtevrenaKopie:
        m_napravna.medNapravnaOpatreniSplneno->nastavDatum(QString::fromLatin1(prevody::PRAZDNE_DATUM));
        m_program.medProgramSplneno->nastavDatum(QString::fromLatin1(prevody::PRAZDNE_DATUM));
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

// A refused save shows the page of what it names and puts the focus there.
void frmRiziko::ukazOpravu(const Vysledek& v)
{
    QWidget* cil = v.oprava == Oprava::Ukoly ? grdUkoly
                   : v.oprava == Oprava::Zadna ? nullptr
                                               : kOprave(m_pole, v.pole, v.oprava == Oprava::Vyplnit);
    if (!cil)
        return;
    tbsRiziko->setCurrentIndex(strankaS(cil));
    cil->setFocus(Qt::OtherFocusReason);
    if (v.oprava == Oprava::Zmenit)
        if (auto* e = qobject_cast<QLineEdit*>(cil))
            e->selectAll();
}
