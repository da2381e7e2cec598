#include "export/ui/registrace.h"

#include "export/stav.h"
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

void otevriExportRizik(std::vector<qint64> ids)
{
    stavExportu().ExportId = std::move(ids);
    okna::zobraz(QStringLiteral("frmExportXls"));
}
