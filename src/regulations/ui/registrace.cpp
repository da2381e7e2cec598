#include "regulations/ui/registrace.h"

#include "regulations/ui/frmpozadavky.h"
#include "regulations/ui/frmpredpis.h"
#include "regulations/ui/frmpredpisgrd.h"
#include "ui/okna.h"

void registrujOknaPredpisu(Relace& relace)
{
    okna::registruj(QStringLiteral("frmPredpisGrd"), [&relace] { return new frmPredpisGrd(relace); });
    okna::registruj(QStringLiteral("frmPredpis"), [&relace] { return new frmPredpis(relace); });
    okna::registruj(QStringLiteral("frmPozadavky"), [&relace] { return new frmPozadavky(relace); });
}
