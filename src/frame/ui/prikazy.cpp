// Commands of the main window's menus that do more than show a window: the database
// file commands, the register, help and the About box.
#include "frame/ui/mdikalvem.h"

#include "frame/ui/frmabout.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/kopie.h"
#include "db/ochrana/zpravy.h"
#include "frame/mazani_rizik.h"
#include "frame/prava.h"
#include "frame/soubory.h"
#include "frame/ui/start.h"
#include "frame/relace.h"
#include "ui/chybazapisu.h"
#include "ui/kontrolaprav.h"
#include "ui/napoveda.h"
#include "ui/okna.h"
#include "ui/presypaci.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace {

using Ikona = Prompts::Ikona;
using Tlacitka = Prompts::Tlacitka;
using Volba = Prompts::Volba;

} // namespace

void MDIKalvem::mnuNastVybe_Click()
{
    Relace& s = m_relace;
    const QString slozka = QDir::currentPath();
    if (!soubory::existujeSoubor(s.CestaDatabaze))
        s.CestaDatabaze.clear();

    QString nazev = prompts().otevritSoubor({QStringLiteral("Aktuální databáze : ") + s.CestaDatabaze,
                                             soubory::pocatecniSlozka(s.CestaDatabaze),
                                             QStringLiteral("mdb databáze (*.mdb)"), true});
    if (nazev.isEmpty())
        return;
    nazev = soubory::sPriponouMdb(nazev);
    if (!nastaveni::zapis(QStringLiteral("databaze"), nazev))
        hlasNezdarNastaveni();
    s.CestaDatabaze = nazev;

    // The program must not end while the main window is replaced.
    const bool konciSPoslednimOknem = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    close(); // stores the size for the user of the database that is still open
    // The old file is let go at once: no copy of the program has to wait for the next
    // login to have it alone.
    s.dbHlavni.reset();
    s.Prihlasen = false;
    s.PrihlasenyUzivatel.clear();
    QDir::setCurrent(slozka);
    Main(s);
    QGuiApplication::setQuitOnLastWindowClosed(konciSPoslednimOknem);
}

void MDIKalvem::mnuNastKopi_Click()
{
    Relace& s = m_relace;
    const QString cil = prompts().ulozitSoubor(
        {QStringLiteral("Kopie databáze do :"), kopie::navrhKopie(s.CestaDatabaze), QStringLiteral("MS Access (*.mdb)"),
         false});
    if (cil.isEmpty())
        return;
    const QString titulek = QStringLiteral("Chyba při vytváření kopie databáze");
    // The copy reads the database and writes another file: a file that no longer reads is said
    // as a read, never as a change of the user's not stored. One that another program holds is
    // the copy's own refusal, and the database stays open.
    if (!overPravoProCteni(s.pravo(prava::Administrator),
                           [&] { prompts().zprava(kdb::zpravy::pouzivana(), titulek, Ikona::Kriticka); }))
        return;
    const QString klic = nastaveni::hesloDatabaze();
    if (klic.isEmpty()) {
        prompts().zprava(QString::fromUtf8(nastaveni::TEXT_PRAZDNEHO_KLICE), titulek, Ikona::Kriticka);
        return;
    }

    s.dbHlavni.reset();
    udalostiVPrikazu();
    kopie::Vysledek vysledek;
    std::optional<kdb::DbError> chyba;
    {
        // The copy, and the opening after it, wait for another copy's lock on the file.
        Presypaci presypaci;
        vysledek = kopie::vytvorKopii(s.CestaDatabaze, cil, klic, &chyba);
    }
    switch (vysledek) {
    case kopie::Vysledek::Zkopirovano:
        break;
    case kopie::Vysledek::ChranenaProtiZapisu:
        prompts().zprava(kdb::zpravy::chranenyProtiZapisu(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::NeniSoubor:
        prompts().zprava(kdb::zpravy::neniSoubor(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::Pridruzeny:
        prompts().zprava(kdb::zpravy::pridruzeny(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::CiziVedleCile:
        prompts().zprava(kdb::zpravy::prekazkyCile(cil, kdb::DbError::Soubor::CiziVedleCile), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::SkupinaCile:
        prompts().zprava(kdb::zpravy::skupinaCile(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::VlastnikCile:
        prompts().zprava(kdb::zpravy::vlastnikCile(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::SlozkaCile:
        prompts().zprava(kdb::zpravy::slozkaCile(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::DenikCile:
        prompts().zprava(kdb::zpravy::prekazkyCile(cil, kdb::DbError::Soubor::DenikCile), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::Poskozena:
        prompts().zprava(kdb::zpravy::poskozenaKopie(s.CestaDatabaze), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::NeprehratelnyDenik:
        prompts().zprava(kdb::zpravy::neprehratelnyDenik(s.CestaDatabaze), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::NecitelnyDenik:
        prompts().zprava(kdb::zpravy::necitelnyDenik(s.CestaDatabaze), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::NeodstranitelnyDenik:
        prompts().zprava(kdb::zpravy::neodstranitelnyDenik(s.CestaDatabaze), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::CiziDenik:
        prompts().zprava(kdb::zpravy::ciziDenik(s.CestaDatabaze), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::RezimWal:
        prompts().zprava(kdb::zpravy::rezimWal(s.CestaDatabaze), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::Nezapsana:
        prompts().zprava(kdb::zpravy::nezapsany(cil, *chyba), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::CiziZnacka:
        prompts().zprava(kdb::zpravy::prekazkyCile(cil, kdb::DbError::Soubor::CiziZnacka), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::DlouheJmeno:
        prompts().zprava(kdb::zpravy::dlouheJmeno(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::NeulozeneJmeno:
        prompts().zprava(kdb::zpravy::neulozeneJmeno(cil), titulek, Ikona::Kriticka);
        break;
    case kopie::Vysledek::BezKlice: // refused above
    case kopie::Vysledek::Pouzivana:
    case kopie::Vysledek::Nezdar:
        prompts().zprava(kdb::zpravy::pouzivana(), titulek, Ikona::Kriticka);
        break;
    }
    // A damaged file, or one beside a journal refused, ends the session as a refused login
    // does: nothing more is read from it or written to it.
    if (vysledek == kopie::Vysledek::Poskozena || vysledek == kopie::Vysledek::NeprehratelnyDenik ||
        vysledek == kopie::Vysledek::NecitelnyDenik || vysledek == kopie::Vysledek::NeodstranitelnyDenik ||
        vysledek == kopie::Vysledek::CiziDenik || vysledek == kopie::Vysledek::RezimWal) {
        nikdoNeniPrihlasen();
        return;
    }
    try {
        Presypaci presypaci;
        s.dbHlavni = kdb::Database::open(s.CestaDatabaze, klic);
    } catch (const kdb::DbError& e) {
        // Without its database the session cannot go on: the user logs in again. A copy
        // that was written is said to be written first, and the reopening's failure after
        // it. A file that the copy has just reported in use is not reported again, when
        // its lock keeps the opening out too.
        if (vysledek == kopie::Vysledek::Zkopirovano)
            prompts().zprava(QStringLiteral("Kopie databáze byla vytvořena do souboru '%1'.").arg(cil),
                             QStringLiteral("Kopie databáze"), Ikona::Informace);
        const bool ohlasenaPouzivana =
            (vysledek == kopie::Vysledek::Pouzivana || vysledek == kopie::Vysledek::Nezdar) && e.jeZamceno();
        if (e.jePoskozeny() && !e.jeZtrataSouboru())
            prompts().zprava(kdb::zpravy::text(e, s.CestaDatabaze), QString(), Ikona::Kriticka);
        else if (e.jeZamceno() && !ohlasenaPouzivana)
            prompts().zprava(kdb::zpravy::pouzivana(), titulek, Ikona::Kriticka);
        else if (!ohlasenaPouzivana)
            prompts().zprava(QStringLiteral("Databáze je nepristupná. Kontaktujte administrátora úlohy! V případě "
                                            "prvního přihlášení zvolte databázový soubor volbou "
                                            "'Nastavení/Dokumenty'. "));
        nikdoNeniPrihlasen();
    }
}

void MDIKalvem::mnuAdmiVymaz_Click()
{
    const QString titulek = QStringLiteral("Vymazání tabulky rizik");
    if (prompts().zprava(QStringLiteral("Pozor!!! Zvolili jste vymazání všech záznamů přehledu rizik. Chcete pokračovat?"),
                         titulek, Ikona::Otaznik, Tlacitka::AnoNe) != Volba::Ano)
        return;
    if (prompts().zprava(QStringLiteral("Potvrzením této volby dojde k nevratnému vymazání všech záznamů tabulky rizik. "
                                        "Chcete pokračovat?"),
                         titulek, Ikona::Kriticka, Tlacitka::AnoNe) != Volba::Ano)
        return;
    Relace& s = m_relace;
    if (!overPravoProUlozeni(s.pravo(prava::Administrator)))
        return;

    mazaniRizik::Vysledek v = mazaniRizik::Vysledek::RizikaNevymazana;
    if (s.dbHlavni) {
        Presypaci presypaci; // every risk row of a large file takes a while
        v = mazaniRizik::vymazVsechnaRizika(*s.dbHlavni);
    }
    switch (v) {
    case mazaniRizik::Vysledek::Vymazano:
        prompts().zprava(QStringLiteral("Vymazání záznamů přehledu rizik úspěšně dokončeno."), titulek,
                         Ikona::Informace);
        break;
    case mazaniRizik::Vysledek::RizikaNevymazana:
        prompts().zprava(QStringLiteral("Tabulka rizik nebyla vymazána! Databáze je používaná i jiným uživatelem."),
                         QStringLiteral("Chyba při mazání rizik"), Ikona::Kriticka);
        break;
    case mazaniRizik::Vysledek::NevymazanoKorektne:
        prompts().zprava(QStringLiteral("Tabulka rizik nebyla vymazána korektně! Použijte zálohu a operaci opakujte."),
                         QStringLiteral("Chyba při mazání rizik"), Ikona::Kriticka);
        break;
    case mazaniRizik::Vysledek::KonecRelace:
        break;
    }
}

void MDIKalvem::mnuRiziPreh_Click()
{
    // The register fills its grid as it opens; it sets the pointer back when it is done.
    setCursor(Qt::WaitCursor);
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();
    if (!okna::zobraz(okna::oknoPolozky(QStringLiteral("mnuRiziPreh"))))
        unsetCursor();
}

void MDIKalvem::mnuNapoKont_Click()
{
    otevriNapovedu();
}

void MDIKalvem::mnuNapoOapl_Click()
{
    Modalni<frmAbout> dialog(this);
    dialog.ukaz();
}
