#pragma once

#include "export/exportrizik.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace kdb {
class Database;
}
namespace sesit {
class Sesit;
}

// The plain export of the risk register: the sheets of risks, sub-tasks, equipment and
// regulations.
namespace exportrizik {

struct VolbyNeformatovane {
    bool kalvem = false, dilciUkoly = false, oopp = false, predpisy = false;
};

// Names of the plain sheets.
inline const QString LIST_RIZIK = QStringLiteral("kalvem ");
inline const QString LIST_DILCICH_UKOLU = QStringLiteral("dílčí úkoly");
inline const QString LIST_OOPP = QStringLiteral("OOPP");
inline const QString LIST_PREDPISU = QStringLiteral("Predpisy");

// The plain sheets, each under its own choice, in front of one another in the order of
// their making; with none chosen the workbook holds the prepared sheet "Kalvem" alone. Runs
// to its end.
//
// The risks are given by their rows (rowid), as the register lists them, each as often as it
// is listed; a row that is gone is skipped with its sub-tasks, equipment and regulations.
//
// The rows are counted before anything is made: a sheet that cannot hold them throws
// sesit::Chyba (Preteceni). Failures of the workbook throw sesit::Chyba, those of the
// database kdb::DbError.
void neformatovany(kdb::Database& db, const std::vector<qint64>& rizika, const VolbyNeformatovane& volby,
                   sesit::Sesit& s, const Prubeh& prubeh);

} // namespace exportrizik
