#include "regulations/ui/registrace.h"

#include "regulations/ui/frmpozadavky.h"
#include "regulations/ui/frmpredpis.h"
#include "regulations/ui/frmpredpisgrd.h"
#include "ui/okna.h"

void registrujOknaPredpisu()
{
    okna::registruj(QStringLiteral("frmPredpisGrd"), [] { return new frmPredpisGrd; });
    okna::registruj(QStringLiteral("frmPredpis"), [] { return new frmPredpis; });
    okna::registruj(QStringLiteral("frmPozadavky"), [] { return new frmPozadavky; });
}
