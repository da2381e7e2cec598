#pragma once

#include "export/exportrizik.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace kdb {
class Database;
}
namespace sesit {
class List;
class Sesit;
}

// The protective-equipment workbook: for each chosen worker, the equipment provided and
// the equipment missing in the worker's risks, in two parallel columns.
namespace exportoopp {

// One risk of a chosen workplace.
struct RadekRizika {
    QString pracovnik, system;
    double id = 0; // as the engine holds it, bound unchanged
    bool operator==(const RadekRizika&) const = default;
};

// A worker and one item of equipment.
struct Dvojice {
    QString pracovnik, oop;
    bool operator==(const Dvojice&) const = default;
};

// What a collection gathers: each pair at most once per list, in the order found.
struct Seznamy {
    std::vector<Dvojice> poskytnute, chybejici;
    int pocetVybranych = 0;
};

// The worker list of the wizard: every item with its tick.
struct Polozka {
    QString jmeno;
    bool zaskrtnuta = false;
};

// The risks of the chosen workplaces, open and closed, workplace by workplace; a row equal
// to one already taken is skipped. Throws kdb::DbError.
std::vector<RadekRizika> radkyRizik(kdb::Database& db, const QStringList& systemy);

// The equipment of the ticked workers' risks among `radky`. Texts compare exactly.
Seznamy podleSystemu(kdb::Database& db, const std::vector<Polozka>& polozky, const std::vector<RadekRizika>& radky);
// The equipment of all risks of each ticked worker, at every workplace.
Seznamy podlePracovniku(kdb::Database& db, const std::vector<Polozka>& polozky);

inline const QString LIST = QStringLiteral("OOPP");
inline const QString NAZEV_SOUBORU = QStringLiteral("OOPP.xlsx");
inline const QString TEXT_PRIPRAVY = QStringLiteral("Probíhá export a formátování OOPP.");

// The sheet "OOPP" of the workbook `s` (not started yet), its head and one framed block per
// ticked worker. With `sSystemy` the head has the row naming the workplaces
// (`seznamSystemu`). Stops before a worker when `Prubeh::zruseno` says so; the blocks
// written so far stay. At the end, stopped or complete, `Prubeh::zapsano` gets the place in
// the list of the last worker written (0: none) and the list's length, as the running text
// counts them. The rows are counted first: a sheet that cannot hold them throws
// sesit::Chyba (Preteceni) before anything is made; other failures of the workbook throw
// sesit::Chyba too.
exportrizik::Konec zapis(sesit::Sesit& s, const std::vector<Polozka>& polozky, const Seznamy& seznamy,
                         bool sSystemy, const QString& seznamSystemu, const exportrizik::Prubeh& prubeh);

// How many times the default height the workplace row gets for a list of that length.
int nasobekVysky(const QString& seznamSystemu);

} // namespace exportoopp
