#pragma once

#include "export/exportrizik.h"

#include <QString>
#include <QtGlobal>

#include <bitset>
#include <vector>

namespace kdb {
class Database;
}
namespace sesit {
class Sesit;
}

// The formatted export of the risk register: one printable block per risk on the sheet
// "Kalvem".
namespace exportrizik {

// The field rows of a formatted block, in the order they are written.
enum class Pole {
    System,
    Pracovnik,
    NebezpeciKategorie,
    NebezpeciDruh,
    NebezpeciZdroj,
    PoskozeniCastTela,
    PoskozeniCharakter,
    PrijataOpatreni,
    Zavaznost,
    Pravdepodobnost,
    Frekvence,
    Riziko,
    PoruseniLegislativy,
    NapravnaOpatreni,
    OpatreniZodpovida,
    OpatreniTermin,
    OpatreniSplneno,
    Pozadavek,
    Cil,
    CilovaHodnota,
    Zdroje,
    ProgramZodpovida,
    ProgramTermin,
    ProgramSplneno,
    Poznamky,
};
inline constexpr int POCET_POLI = 25;

struct VolbyFormatovane {
    QString nadpis; // the title above every block; blank = none
    std::bitset<POCET_POLI> pole;
    bool predpisy = false, oopp = false, dilciUkoly = false;
};

// The formatted blocks of the given risks on the sheet "Kalvem" of the workbook `s`, which
// is not started yet. Stops before a risk when `Prubeh::zruseno` says so; the blocks
// written so far stay, closed as those of a complete export (the helper column hidden).
// The risks are given by their rows (rowid), as the register lists them, each as often as it
// is listed; a row that is gone is skipped. `Prubeh::zapsano` then gets the risks written,
// and the bar goes back to them.
//
// The rows are counted before anything is made: a sheet that cannot hold them throws
// sesit::Chyba (Preteceni). Failures of the workbook throw sesit::Chyba, those of
// the database kdb::DbError. No read of the database is open while a Prubeh callback runs.
Konec formatovany(kdb::Database& db, const std::vector<qint64>& rizika, const VolbyFormatovane& volby,
                  sesit::Sesit& s, const Prubeh& prubeh);

} // namespace exportrizik
