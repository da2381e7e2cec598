#include "workplaces/ui/registrace.h"

#include "ui/okna.h"
#include "workplaces/ui/frmsystempracovnici.h"
#include "workplaces/ui/frmsystemy.h"

void registrujOknaPracovist()
{
    okna::registruj(frmSystemy::JMENO, [] { return new frmSystemy; });
    okna::registruj(frmSystemPracovnici::JMENO, [] { return new frmSystemPracovnici; });
}
