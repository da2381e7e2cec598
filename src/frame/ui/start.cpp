#include "frame/ui/start.h"

#include "core/nastaveni.h"
#include "core/prevody.h"
#include "frame/relace.h"
#include "frame/sluzby.h"
#include "frame/soubory.h"
#include "frame/ui/mdikalvem.h"
#include "ui/twipy.h"

void Main(Relace& relace)
{
    sluzby::PriStartu();
    relace.PrihlaseniNabidnuto = false;

    relace.CestaDatabaze = nastaveni::cti(QStringLiteral("databaze"));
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
