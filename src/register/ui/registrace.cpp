#include "register/ui/registrace.h"

#include "register/ui/frmkalvemgrd.h"
#include "ui/okna.h"

void registrujOknaPrehledu(Relace& relace)
{
    okna::registruj(QStringLiteral("frmKalvemGrd"), [&relace] { return new frmKalvemGrd(relace); });
}
