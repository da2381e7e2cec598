#include "export/ui/registrace.h"

#include "export/ui/frmanimcopy.h"
#include "export/ui/frmexportoop.h"
#include "export/ui/frmexportxls.h"
#include "ui/okna.h"

void registrujOknaExportu()
{
    okna::registruj(QStringLiteral("frmExportXls"), [] { return new frmExportXls; });
    okna::registruj(QStringLiteral("frmExportOOP"), [] { return new frmExportOOP; });
    okna::registruj(QStringLiteral("frmAnimCopy"), [] { return new frmAnimCopy; });
}
