#include "admin/ui/registrace.h"

#include "admin/ui/frmchpassw.h"
#include "admin/ui/frmnastdoc.h"
#include "admin/ui/frmprava.h"
#include "admin/ui/frmskupina.h"
#include "admin/ui/frmuzivatele.h"
#include "ui/okna.h"

void registrujOknaSpravy()
{
    okna::registruj(QStringLiteral("frmUzivatele"), [] { return new frmUzivatele; });
    okna::registruj(QStringLiteral("frmUzivateleAdd"), [] { return new frmUzivateleAdd; });
    okna::registruj(QStringLiteral("frmSkupina"), [] { return new frmSkupina; });
    okna::registruj(QStringLiteral("frmSkupinaAdd"), [] { return new frmSkupinaAdd; });
    okna::registruj(QStringLiteral("frmPrava"), [] { return new frmPrava; });
    okna::registruj(QStringLiteral("frmChPassw"), [] { return new frmChPassw; });
    okna::registruj(QStringLiteral("frmNastDoc"), [] { return new frmNastDoc; });
    okna::registruj(QStringLiteral("frmHranice"), [] { return new frmHranice; });
}
