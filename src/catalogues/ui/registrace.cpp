#include "catalogues/ui/registrace.h"

#include "catalogues/ui/oknaciselniku.h"
#include "ui/okna.h"

namespace {

template <typename T>
void registruj(const char* jmeno)
{
    okna::registruj(QString::fromLatin1(jmeno), [] { return new T; });
}

} // namespace

void registrujOknaCiselniku()
{
    registruj<frmPracGrid>("frmPracGrid");
    registruj<frmPrac>("frmPrac");
    registruj<frmNebezpeciKateGrd>("frmNebezpeciKateGrd");
    registruj<frmNebezpeciKate>("frmNebezpeciKate");
    registruj<frmNebezpeciDruhGrd>("frmNebezpeciDruhGrd");
    registruj<frmNebezpeciDruh>("frmNebezpeciDruh");
    registruj<frmPoskozeniGrd>("frmPoskozeniGrd");
    registruj<frmPoskozeni>("frmPoskozeni");
    registruj<frmOOPGrd>("frmOOPGrd");
    registruj<frmOOP>("frmOOP");
    registruj<frmTypGrd>("frmTypGrd");
    registruj<frmTyp>("frmTyp");
}
