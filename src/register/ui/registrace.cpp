#include "register/ui/registrace.h"

#include "register/ui/frmkalvemgrd.h"
#include "ui/okna.h"

void registrujOknaPrehledu()
{
    okna::registruj(QStringLiteral("frmKalvemGrd"), [] { return new frmKalvemGrd; });
}
