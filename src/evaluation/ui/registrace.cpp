#include "evaluation/ui/registrace.h"

#include "evaluation/ui/editorstupnice.h"
#include "evaluation/ui/frmvypocet.h"
#include "evaluation/ui/seznamstupnice.h"
#include "ui/okna.h"

namespace {

template <typename T>
void registruj(const char* jmeno)
{
    okna::registruj(QString::fromLatin1(jmeno), [] { return new T; });
}

} // namespace

void registrujOknaHodnoceni()
{
    registruj<frmZavaznostGrd>("frmZavaznostGrd");
    registruj<frmZavaznost>("frmZavaznost");
    registruj<frmPravdepodobnostGrd>("frmPravdepodobnostGrd");
    registruj<frmPravdepodobnost>("frmPravdepodobnost");
    registruj<frmFrekvenceGrd>("frmFrekvenceGrd");
    registruj<frmFrekvence>("frmFrekvence");
    registruj<frmUrovneGrd>("frmUrovneGrd");
    registruj<frmUrovne>("frmUrovne");
    registruj<frmVypocet>("frmVypocet");
}
