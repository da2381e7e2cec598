/*
 * Prepares each run: registers windows and services on the first call only, resets the module
 * state, reads the paths from the settings and shows the main window, creating it only when none
 * exists.
 */
#include "app/start.h"

#include "app/kalvem1.h"
#include "app/mdikalvem.h"
#include "app/nastavprava.h"
#include "app/registrace.h"
#include "app/sluzby.h"
#include "app/soubory.h"
#include "app/twipy.h"
#include "db/nastaveni.h"
#include "db/prevody.h"

void pripojSluzby()
{
    sluzby::NastavPrava = [] {
        // Looked up when the hook runs; with no main window it does nothing.
        if (MDIKalvem* okno = MDIKalvem::instance())
            NastavPrava(okno);
    };
}

void Main()
{
    // Static, so a call after another database is chosen registers nothing twice.
    static bool registrovano = false;
    if (!registrovano) {
        registrujVsechnaOkna();
        pripojSluzby();
        registrovano = true;
    }

    Kalvem1& s = modul();
    s.ZmenaNadrazenehoUzivatelem = true;
    s.PouzeNeuzavrena = true;
    s.PouzeUzavrena = false;
    s.FiltrSql = Kalvem1::vychoziFiltr();
    s.PrihlaseniNabidnuto = false;
    s.VyberPoleUzivatelem = true;
    s.PlneniPracovnik = false;
    s.PlneniKategorie = false;
    s.PlneniDruh = false;
    s.PlneniPoskozeni = false;
    s.ZapamatovatSloupce = true;

    s.CestaDatabaze = kdb::cti(QStringLiteral("databaze"));
    s.CestaDokumentu = kdb::cti(QStringLiteral("dokumenty"));
    // A path whose file is gone is forgotten for this run only; the setting stays.
    if (kdb::orizni(s.CestaDatabaze).isEmpty() || !soubory::existujeSoubor(s.CestaDatabaze))
        s.CestaDatabaze.clear();

    s.Prihlasen = false;
    s.PrihlaseniZruseno = false;

    MDIKalvem* okno = MDIKalvem::instance();
    if (!okno)
        okno = new MDIKalvem;
    okno->show();
}

bool VelkePismo(double dpi)
{
    // Exact comparison: 120 dpi gives true, 96 gives false.
    return dpi != 96.0;
}

bool VelkePismo()
{
    return VelkePismo(twipy::dpi());
}
