#include "risk/ui/registrace.h"

#include "risk/ui/frmdilci.h"
#include "risk/ui/frmdilciukol.h"
#include "risk/ui/frmriziko.h"
#include "ui/okna.h"

void registrujOknaRizika()
{
    okna::registruj(QStringLiteral("frmRiziko"), [] { return new frmRiziko; });
    okna::registruj(QStringLiteral("frmDilciUkol"), [] { return new frmDilciUkol; });
    okna::registruj(QStringLiteral("frmDilci"), [] { return new frmDilci; });
}
