#include "risk/ui/registrace.h"

#include "risk/ui/frmdilci.h"
#include "risk/ui/frmdilciukol.h"
#include "risk/ui/frmriziko.h"
#include "ui/okna.h"

void registrujOknaRizika(Relace& relace)
{
    okna::registruj(QStringLiteral("frmRiziko"), [&relace] { return new frmRiziko(relace); });
    okna::registruj(QStringLiteral("frmDilciUkol"), [] { return new frmDilciUkol; });
    okna::registruj(QStringLiteral("frmDilci"), [&relace] { return new frmDilci(relace); });
}
