#include "catalogues/ui/registrace.h"

#include "catalogues/ui/oknaciselniku.h"
#include "ui/okna.h"

void registrujOknaCiselniku(Relace& relace)
{
    okna::registruj<frmPracGrid>("frmPracGrid", relace);
    okna::registruj<frmPrac>("frmPrac", relace);
    okna::registruj<frmNebezpeciKateGrd>("frmNebezpeciKateGrd", relace);
    okna::registruj<frmNebezpeciKate>("frmNebezpeciKate", relace);
    okna::registruj<frmNebezpeciDruhGrd>("frmNebezpeciDruhGrd", relace);
    okna::registruj<frmNebezpeciDruh>("frmNebezpeciDruh", relace);
    okna::registruj<frmPoskozeniGrd>("frmPoskozeniGrd", relace);
    okna::registruj<frmPoskozeni>("frmPoskozeni", relace);
    okna::registruj<frmOOPGrd>("frmOOPGrd", relace);
    okna::registruj<frmOOP>("frmOOP", relace);
    okna::registruj<frmTypGrd>("frmTypGrd", relace);
    okna::registruj<frmTyp>("frmTyp", relace);
}
