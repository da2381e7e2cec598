#include "frame/ui/start.h"

#include "core/nastaveni.h"
#include "core/prevody.h"
#include "frame/relace.h"
#include "frame/soubory.h"
#include "frame/ui/mdikalvem.h"
#include "kalvem1.h"
#include "ui/twipy.h"

void Main(Relace& relace)
{
    Kalvem1& s = modul();
    s.ZmenaNadrazenehoUzivatelem = true;
    s.PouzeNeuzavrena = true;
    s.PouzeUzavrena = false;
    s.FiltrSql = StavPrehledu::vychoziFiltr();
    relace.PrihlaseniNabidnuto = false;
    s.VyberPoleUzivatelem = true;
    s.PlneniPracovnik = false;
    s.PlneniKategorie = false;
    s.PlneniDruh = false;
    s.PlneniPoskozeni = false;
    s.ZapamatovatSloupce = true;

    relace.CestaDatabaze = nastaveni::cti(QStringLiteral("databaze"));
    s.CestaDokumentu = nastaveni::cti(QStringLiteral("dokumenty"));
    // A path whose file is gone is forgotten for this run only; the setting stays.
    if (prevody::orizni(relace.CestaDatabaze).isEmpty() || !soubory::existujeSoubor(relace.CestaDatabaze))
        relace.CestaDatabaze.clear();

    relace.Prihlasen = false;
    relace.PrihlaseniZruseno = false;

    MDIKalvem* okno = MDIKalvem::instance();
    if (!okno)
        okno = new MDIKalvem(relace);
    okno->show();
}

bool VelkePismo(double dpi)
{
    return dpi != 96.0;
}

bool VelkePismo()
{
    return VelkePismo(twipy::dpi());
}
