#pragma once

#include <QtGlobal>

#include <vector>

// The workbook exports.
struct StavExportu {
    std::vector<qint64> ExportId; // the ids to export, in the register's order
    bool ExportZrusen = false;
};

StavExportu& stavExportu();
