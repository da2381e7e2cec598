#pragma once

#include <QtGlobal>

#include <vector>

// The workbook exports.
struct StavExportu {
    std::vector<double> ExportId; // the ids to export as the engine holds them, in the register's order
    bool ExportZrusen = false;
};

StavExportu& stavExportu();
