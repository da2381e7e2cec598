#include "evaluation/ui/registrace.h"

#include "evaluation/ui/editorstupnice.h"
#include "evaluation/ui/frmvypocet.h"
#include "evaluation/ui/seznamstupnice.h"
#include "frame/relace.h"
#include "ui/okna.h"

namespace {

template <typename T>
void registruj(Relace& relace, const char* jmeno)
{
    okna::registruj(QString::fromLatin1(jmeno), [&relace] { return new T(relace); });
}

} // namespace

void registrujOknaHodnoceni(Relace& relace)
{
    registruj<frmZavaznostGrd>(relace, "frmZavaznostGrd");
    registruj<frmZavaznost>(relace, "frmZavaznost");
    registruj<frmPravdepodobnostGrd>(relace, "frmPravdepodobnostGrd");
    registruj<frmPravdepodobnost>(relace, "frmPravdepodobnost");
    registruj<frmFrekvenceGrd>(relace, "frmFrekvenceGrd");
    registruj<frmFrekvence>(relace, "frmFrekvence");
    registruj<frmUrovneGrd>(relace, "frmUrovneGrd");
    registruj<frmUrovne>(relace, "frmUrovne");
    registruj<frmVypocet>(relace, "frmVypocet");
}
