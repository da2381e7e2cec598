#pragma once

#include <QString>
#include <QtGlobal>

#include <bitset>
#include <functional>
#include <vector>

namespace kdb {
class Database;
}
namespace sesit {
class Sesit;
}

// The workbook export of the risk register: the formatted sheet (one printable block per
// risk) and the plain sheets (risks, sub-tasks, equipment, regulations).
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

// The label a field row starts with ("Systém :").
QString popisPole(Pole p);

struct VolbyFormatovane {
    QString nadpis; // the title above every block; blank = none
    std::bitset<POCET_POLI> pole;
    bool predpisy = false, oopp = false, dilciUkoly = false;
};

struct VolbyNeformatovane {
    bool kalvem = false, dilciUkoly = false, oopp = false, predpisy = false;
};

// How the export reports its progress and learns of a cancel request. Every member may be
// empty.
struct Prubeh {
    std::function<void(const QString&)> popis;
    std::function<void(int)> hodnota;
    std::function<void()> dopust; // lets the window system run (repaint, a press of "Storno")
    std::function<bool()> zruseno; // true once: the request is consumed by asking
};

enum class Konec { Hotovo, Zruseno };

// Names of the sheets.
inline const QString LIST_FORMATOVANY = QStringLiteral("Kalvem");
inline const QString LIST_RIZIK = QStringLiteral("kalvem ");
inline const QString LIST_DILCICH_UKOLU = QStringLiteral("dílčí úkoly");
inline const QString LIST_OOPP = QStringLiteral("OOPP");
inline const QString LIST_PREDPISU = QStringLiteral("Predpisy");

inline const QString TEXT_PRIPRAVY = QStringLiteral("Probíhá export a formátování rizik.");

// The formatted blocks of the given risks on the sheet "Kalvem" of the workbook `s`, which
// is not started yet. Stops before a risk when `Prubeh::zruseno` says so; the blocks
// written so far stay. Ids without a risk row are skipped.
//
// Both exports count the rows they need before anything is made: a sheet that cannot hold
// them throws sesit::Chyba (Preteceni). Failures of the workbook throw sesit::Chyba, those of
// the database kdb::DbError. No read of the database is open while a Prubeh callback runs.
Konec formatovany(kdb::Database& db, const std::vector<qint64>& ids, const VolbyFormatovane& volby,
                  sesit::Sesit& s, const Prubeh& prubeh);

// The plain sheets, each under its own choice, in front of one another in the order of
// their making; with none chosen the workbook holds the prepared sheet "Kalvem" alone. Runs
// to its end.
void neformatovany(kdb::Database& db, const std::vector<qint64>& ids, const VolbyNeformatovane& volby,
                   sesit::Sesit& s, const Prubeh& prubeh);

// The folder of the user's last export; "" when none is stored or it no longer exists.
QString posledniSlozka(kdb::Database& db, const QString& uzivatel);
// Stores the folder of the user's last export (one transaction). False when the folder
// cannot be stored (longer than the settings row holds); the previous row then stays.
bool ulozSlozku(kdb::Database& db, const QString& uzivatel, const QString& slozka);

// Whether an existing file may be replaced by this user: false when the system refuses it
// (the file or its folder is held or protected).
bool lzeNahradit(const QString& cesta);

} // namespace exportrizik
