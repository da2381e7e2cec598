#include "catalogues/ui/registrace.h"

#include "catalogues/ui/oknaciselniku.h"
#include "ui/okna.h"

namespace {

template <typename T>
void registruj(Relace& relace, const char* jmeno)
{
    okna::registruj(QString::fromLatin1(jmeno), [&relace] { return new T(relace); });
}

} // namespace

void registrujOknaCiselniku(Relace& relace)
{
    registruj<frmPracGrid>(relace, "frmPracGrid");
    registruj<frmPrac>(relace, "frmPrac");
    registruj<frmNebezpeciKateGrd>(relace, "frmNebezpeciKateGrd");
    registruj<frmNebezpeciKate>(relace, "frmNebezpeciKate");
    registruj<frmNebezpeciDruhGrd>(relace, "frmNebezpeciDruhGrd");
    registruj<frmNebezpeciDruh>(relace, "frmNebezpeciDruh");
    registruj<frmPoskozeniGrd>(relace, "frmPoskozeniGrd");
    registruj<frmPoskozeni>(relace, "frmPoskozeni");
    registruj<frmOOPGrd>(relace, "frmOOPGrd");
    registruj<frmOOP>(relace, "frmOOP");
    registruj<frmTypGrd>(relace, "frmTypGrd");
    registruj<frmTyp>(relace, "frmTyp");
}
