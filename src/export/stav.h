#pragma once

#include <QtGlobal>

#include <vector>

// The workbook exports.
struct StavExportu {
    // The risks to export, by their rows (rowid), in the register's order: a risk whose id
    // reads like another's (a whole number beyond 2^53, a text) is still its own row.
    std::vector<qint64> ExportId;
    bool ExportZrusen = false;
};

StavExportu& stavExportu();
