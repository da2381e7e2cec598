/*
 * Connects the export windows to the window registry and starts the workbook export. The risk
 * rowids are put into the shared export state before the wizard is shown, so the wizard finds them
 * when it opens.
 */
#include "export/ui/registrace.h"

#include "export/stav.h"
#include "export/ui/frmanimcopy.h"
#include "export/ui/frmexportoop.h"
#include "export/ui/frmexportxls.h"
#include "ui/okna.h"

void registrujOknaExportu(Relace& relace)
{
    // The factories capture the session by reference, so the session must outlive the registry's
    // use of them.
    okna::registruj(QStringLiteral("frmExportXls"), [&relace] { return new frmExportXls(relace); });
    okna::registruj(QStringLiteral("frmExportOOP"), [&relace] { return new frmExportOOP(relace); });
    okna::registruj(QStringLiteral("frmAnimCopy"), [] { return new frmAnimCopy; });
}

void otevriExportRizik(std::vector<qint64> rizika)
{
    stavExportu().ExportId = std::move(rizika);
    okna::zobraz(QStringLiteral("frmExportXls"));
}
