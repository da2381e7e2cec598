#include "workplaces/ui/registrace.h"

#include "ui/okna.h"
#include "workplaces/ui/frmsystempracovnici.h"
#include "workplaces/ui/frmsystemy.h"

void registrujOknaPracovist(Relace& relace)
{
    okna::registruj(frmSystemy::JMENO, [&relace] { return new frmSystemy(relace); });
    okna::registruj(frmSystemPracovnici::JMENO, [&relace] { return new frmSystemPracovnici(relace); });
}
