#pragma once

#include <QtGlobal>

#include <vector>

struct Relace;

// Registers the export wizard and the progress window in the window registry under their
// form names.
void registrujOknaExportu(Relace& relace);

// Opens the workbook export for the risks of the rows (rowid) `rizika`, exported in the order given.
void otevriExportRizik(std::vector<qint64> rizika);
