/*
 * Binds each administration and settings window's registry name to a factory, so okna::zobraz can
 * create the window on demand.
 */
#include "admin/ui/registrace.h"

#include "admin/ui/frmchpassw.h"
#include "admin/ui/frmnastdoc.h"
#include "admin/ui/frmprava.h"
#include "admin/ui/frmskupina.h"
#include "admin/ui/frmuzivatele.h"
#include "ui/okna.h"

void registrujOknaSpravy(Relace& relace)
{
    // The factories capture relace by reference, so the Relace must outlive the registry; these
    // names must match the ones passed to okna::zobraz, such as "frmUzivateleAdd". frmNastDoc and
    // frmHranice are created without the session.
    okna::registruj(QStringLiteral("frmUzivatele"), [&relace] { return new frmUzivatele(relace); });
    okna::registruj(QStringLiteral("frmUzivateleAdd"), [&relace] { return new frmUzivateleAdd(relace); });
    okna::registruj(QStringLiteral("frmSkupina"), [&relace] { return new frmSkupina(relace); });
    okna::registruj(QStringLiteral("frmSkupinaAdd"), [&relace] { return new frmSkupinaAdd(relace); });
    okna::registruj(QStringLiteral("frmPrava"), [&relace] { return new frmPrava(relace); });
    okna::registruj(QStringLiteral("frmChPassw"), [&relace] { return new frmChPassw(relace); });
    okna::registruj(QStringLiteral("frmNastDoc"), [] { return new frmNastDoc; });
    okna::registruj(QStringLiteral("frmHranice"), [] { return new frmHranice; });
}
