#include "frame/ui/start.h"

#include "core/nastaveni.h"
#include "core/prevody.h"
#include "frame/sluzby.h"
#include "frame/soubory.h"
#include "frame/stav.h"
#include "frame/ui/mdikalvem.h"
#include "ui/twipy.h"

void Main()
{
    sluzby::PriStartu();
    StavRamce& s = stavRamce();
    s.PrihlaseniNabidnuto = false;

    s.CestaDatabaze = nastaveni::cti(QStringLiteral("databaze"));
    // A path whose file is gone is forgotten for this run only; the setting stays.
    if (prevody::orizni(s.CestaDatabaze).isEmpty() || !soubory::existujeSoubor(s.CestaDatabaze))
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
    return dpi != 96.0;
}

bool VelkePismo()
{
    return VelkePismo(twipy::dpi());
}
