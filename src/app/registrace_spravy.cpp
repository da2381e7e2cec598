/*
 * Fills the window registry with one factory per administration and settings window; each factory
 * creates a new window object when okna calls it.
 */
#include "app/registrace_spravy.h"

#include "app/frmabout.h"
#include "app/frmchpassw.h"
#include "app/frmnastdoc.h"
#include "app/frmprava.h"
#include "app/frmskupina.h"
#include "app/frmuzivatele.h"
#include "app/okna.h"

void registrujOknaSpravy()
{
    // The name must equal the form name that menus pass to okna::zobraz, or the window is never
    // found.
    okna::registruj(QStringLiteral("frmUzivatele"), [] { return new frmUzivatele; });
    okna::registruj(QStringLiteral("frmUzivateleAdd"), [] { return new frmUzivateleAdd; });
    okna::registruj(QStringLiteral("frmSkupina"), [] { return new frmSkupina; });
    okna::registruj(QStringLiteral("frmSkupinaAdd"), [] { return new frmSkupinaAdd; });
    okna::registruj(QStringLiteral("frmPrava"), [] { return new frmPrava; });
    // Shown modally by the main window through the registry.
    okna::registruj(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    okna::registruj(QStringLiteral("frmChPassw"), [] { return new frmChPassw; });
    okna::registruj(QStringLiteral("frmNastDoc"), [] { return new frmNastDoc; });
    okna::registruj(QStringLiteral("frmHranice"), [] { return new frmHranice; });
}
