#include "risk/ui/registrace.h"

#include "frame/stav.h"
#include "risk/ui/frmdilci.h"
#include "risk/ui/frmdilciukol.h"
#include "risk/ui/frmriziko.h"
#include "ui/kontrolaprav.h"
#include "ui/okna.h"

namespace {

// The session of the risk record window, which does not take it in its constructor yet.
Relace* g_relaceRizika = nullptr;

} // namespace

Relace& stavRamce()
{
    Q_ASSERT(g_relaceRizika);
    return *g_relaceRizika;
}

bool overPravoProUlozeni(int pozice)
{
    return overPravoProUlozeni(stavRamce().pravo(pozice));
}

void registrujOknaRizika(Relace& relace)
{
    g_relaceRizika = &relace;
    okna::registruj(QStringLiteral("frmRiziko"), [] { return new frmRiziko; });
    okna::registruj(QStringLiteral("frmDilciUkol"), [] { return new frmDilciUkol; });
    okna::registruj(QStringLiteral("frmDilci"), [&relace] { return new frmDilci(relace); });
}
