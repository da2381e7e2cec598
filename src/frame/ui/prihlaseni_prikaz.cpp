// "Přihlášení": opens the database file and logs a user in.
#include "frame/ui/mdikalvem.h"

#include "core/nastaveni.h"
#include "core/prevody.h"
#include "db/database.h"
#include "db/ochrana/cekani.h"
#include "db/ochrana/zpravy.h"
#include "frame/prihlaseni.h"
#include "frame/rozmery.h"
#include "frame/soubory.h"
#include "frame/ui/frmlogin.h"
#include "frame/relace.h"
#include "ui/presypaci.h"
#include "ui/prompts.h"

#include "verze.h"

#include <QLineEdit>

namespace {

using Ikona = Prompts::Ikona;

const QString NEPRISTUPNA = QStringLiteral(
    "Databáze je nepristupná. Kontaktujte administrátora úlohy! V případě prvního přihlášení zvolte databázový "
    "soubor volbou 'Nastavení/Dokumenty'. ");

// The title of a wrong name's and a wrong password's message alike.
const QString TITULEK_CHYBNEHO_PRIHLASENI = QStringLiteral("Přihlášení do aplikace Kalvem");

void zpravaVerze(const prihlaseni::Verze& v)
{
    QString text;
    if (v.stav == prihlaseni::Verze::Jina)
        text = QStringLiteral("Verze aktuální databáze byla vytvořena ve verzi programu x.") + v.hodnota +
               QStringLiteral(".x která používá odlišnou strukturu databáze. Pro odstranění této nekompability "
                              "použíjte nejnovější verzi programu, či kontaktujte fy Obrant za účelem konverze "
                              "databáze !!!");
    else
        text = QStringLiteral("Verze aktuální databáze byla vytvořena ve verzi programu, která používá jinou "
                              "strukturu databáze než aktuální verze. Pro odstranění této nekompability použíjte "
                              "nejnovější verzi programu, či kontaktujte fy Obrant za účelem konverze databáze !!!");
    prompts().zprava(text, QStringLiteral("Nekompatibilita programu a databáze"), Ikona::Kriticka);
}

// Whether the session's connection `db` still reads its file: false once a read of it has found
// the file gone (DbError::jeZtrataSouboru()), which ends the session (hlidac::priOdmitnutiDeniku()).
// It does not wait for another copy's lock: the opening after it does.
bool spojeniCte(kdb::Database& db)
{
    const kdb::KratkeCekani bezCekani(0);
    try {
        db.count(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const kdb::DbError& e) {
        return !e.jeZtrataSouboru();
    }
    return true;
}

} // namespace

void MDIKalvem::mnuNastPrih_Click()
{
    // Windows that the command shows itself are no return to the main window; when it
    // ends, the main window's activation runs with the new state.
    ++m_potlaceni;
    prihlasit();
    --m_potlaceni;
    poPrikazuSOknem();
}

void MDIKalvem::prihlasit()
{
    Relace& s = m_relace;
    for (;;) {
        QString jmeno;
        QString heslo;
        {
            Modalni<frmLogin> dialog(this);
            if (!dialog.ukaz())
                return; // the main window went, and the dialog with it
            s.PrihlaseniZruseno = false;
            if (!dialog->OK) {
                s.PrihlaseniZruseno = true;
                return;
            }
            jmeno = prevody::orizni(dialog->txtUserName->text());
            heslo = prevody::orizni(dialog->txtPassword->text());
        }

        if (prevody::orizni(s.CestaDatabaze).isEmpty()) {
            prompts().zprava(QStringLiteral("Nebyla zvolena odpovídající databáze ! Zvolte databázi."), QString(),
                             Ikona::Kriticka);
            return;
        }
        // The session's own connection looks at its file first: where the volume under it is gone,
        // the session ends for it with the sentence that says so, and the login says nothing of its
        // own (the file is there, only its volume is not).
        if (s.dbHlavni && s.dbHlavni->path() == s.CestaDatabaze && !spojeniCte(*s.dbHlavni))
            return;
        if (!soubory::existujeSoubor(s.CestaDatabaze)) {
            prompts().zprava(QStringLiteral("Databáze  '") + s.CestaDatabaze +
                                 QStringLiteral("'  nenalezena ! Zvolte databázi."),
                             QString(), Ikona::Kriticka);
            return;
        }

        prihlaseni::Uzivatel vysledek;
        bool jinyUzivatel = false;
        try {
            // The opening derives the key from the password, which is slow on purpose, and
            // may wait for another copy's lock on the file.
            Presypaci presypaci;
            // Every attempt opens the file anew; the handle replaces the previous one.
            s.dbHlavni = kdb::Database::open(s.CestaDatabaze, nastaveni::hesloDatabaze());
            vysledek = prihlaseni::overUzivatele(*s.dbHlavni, jmeno, heslo);
            jinyUzivatel = !s.PrihlasenyUzivatel.isEmpty() &&
                           !prihlaseni::tentyzUzivatel(*s.dbHlavni, s.PrihlasenyUzivatel, jmeno);
        } catch (const kdb::DbError& e) {
            // A refusal in its own words; a file that cannot be read on (a change of this very
            // opening not undone) is one that cannot be accessed.
            if ((e.jePoskozeny() && !e.jeZtrataSouboru()) || e.soubor() == kdb::DbError::Soubor::DlouheJmeno)
                prompts().zprava(kdb::zpravy::text(e, s.CestaDatabaze), QString(), Ikona::Kriticka);
            else
                prompts().zprava(NEPRISTUPNA, Prompts::BEZ_TITULKU);
            nikdoNeniPrihlasen();
            return;
        }

        switch (vysledek) {
        case prihlaseni::Uzivatel::Overen:
            break;
        case prihlaseni::Uzivatel::ChybneHeslo:
            prompts().zprava(QStringLiteral("Chybně zadané heslo !"), TITULEK_CHYBNEHO_PRIHLASENI, Ikona::Kriticka);
            continue;
        case prihlaseni::Uzivatel::ChybneJmeno:
            prompts().zprava(QStringLiteral("Chybně zadané jméno !"), TITULEK_CHYBNEHO_PRIHLASENI, Ikona::Kriticka);
            continue;
        case prihlaseni::Uzivatel::ChybaAdministrace:
            prompts().zprava(QStringLiteral("Chyba v administraci uživatelů, kontaktujte administrátora úlohy !"),
                             QStringLiteral("Přihlášení do TVX"), Ikona::Kriticka);
            continue;
        }

        // Another user does not inherit the windows of the one logged in: they close first,
        // as their close boxes close them. A window its user keeps open stops the login, and
        // the session stays that user's.
        if (jinyUzivatel && !zavriOkna())
            return;

        const prihlaseni::Verze verze = prihlaseni::overVerzi(*s.dbHlavni, kalvem::VERZE_MINOR);
        if (verze.stav != prihlaseni::Verze::Shoda)
            zpravaVerze(verze);

        nastaveni::zapis(QStringLiteral("lastlogin"), jmeno);
        s.PrihlasenyUzivatel = jmeno;
        s.HesloUzivatele = heslo;
        s.Prihlasen = true;

        const rozmery::Rozmery r = rozmery::nacti(*s.dbHlavni, jmeno, rozmery::HLAVNI_OKNO);
        nastavRozmery(r.vyska, r.sirka);
        return;
    }
}
