#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kdb {
class Database;
}

// One risk as the risk window holds it: the row of `kalvem`, its protective equipment and
// its sub-tasks, all as the texts the window shows. The window is a thin view of this.
namespace riziko {

// The fields of the risk window, in the order of the columns 2 to 26 of `kalvem`.
enum Pole {
    System,
    Pracovnik,
    NebezpeciKategorie,
    NebezpeciDruh,
    NebezpeciZdroj,
    PoskozeniCastTela,
    PoskozeniCharakter,
    BezpecnostniOpatreni,
    ZavaznostPopis,
    PravdepodobnostPopis,
    FrekvencePopis,
    Hodnota, // the risk value
    NapravnaOpatreni,
    OpatreniZodpovida,
    OpatreniTermin,  // date box text
    OpatreniSplneno, // date box text
    PozadavekId,     // decimal text of the requirement id, "0" for none
    Cil,
    CilovaHodnota,
    Zdroje,
    ProgramZodpovida,
    ProgramTermin,  // date box text
    ProgramSplneno, // date box text
    Poznamky,
    Legislativa, // "1" ticked, "0" not
    POCET_POLI
};

// The column of `kalvem` of each field.
const char* sloupec(Pole p);
bool jeDatum(Pole p);
// The characters the column of a field takes; 0 for a column that holds no text.
int delka(Pole p);

struct Oopp {
    QString oop;        // an item of the catalogue `oop`
    QString poskytnuto; // "a" provided, "n" missing
    bool operator==(const Oopp&) const = default;
};

struct Ukol {
    QString ukol;
    QString termin; // "dd.MM.yyyy"
    QString zodpovida;
    bool operator==(const Ukol&) const = default;
};

// The cells of an equipment or sub-task row as stored, in the order of the row's texts
// (`Oopp`: oop, oop_poskytnuto; `Ukol`: ukol, termin, zodpovida); nullopt for NULL.
using UlozenyRadek = std::vector<std::optional<QString>>;

struct Riziko {
    std::array<QString, POCET_POLI> pole;
    // Rows as the window keeps them; a row emptied by the window stays as an empty row.
    std::vector<Oopp> oopp;
    std::vector<Ukol> ukoly;

    // What a risk read from the database holds as stored: the text of each date column
    // (nullopt for NULL, and for every other field), and each row of `oopp` and `ukoly` as
    // read. A file may hold dates that the boxes cannot show as they are ("15.06.2024",
    // "2024-06-15 00:00:00", "2024-02-31") and rows with empty cells (equipment without its
    // mark, a sub-task without its task, deadline or responsible person); the save writes
    // back the stored text of every date and row the user left unchanged, so none is lost.
    std::array<std::optional<QString>, POCET_POLI> ulozene;
    std::vector<UlozenyRadek> ulozeneOopp;
    std::vector<UlozenyRadek> ulozeneUkoly;

    QString& operator[](Pole p) { return pole[size_t(p)]; }
    const QString& operator[](Pole p) const { return pole[size_t(p)]; }
    qint64 pozadavekId() const { return pole[PozadavekId].toLongLong(); }
    // A completion date is set: shown in its box, or stored even where the box cannot
    // show it.
    bool uzavrene() const;
};

// A new risk: every field empty, the dates as the empty mask, no requirement.
Riziko novy();

// The risk with id `id` as the window shows it (texts trimmed, dates "dd.MM.yyyy", the
// value with the decimal comma, the equipment in key order, the sub-tasks in stored
// order, a NULL cell as an empty text); nullopt when the row does not exist. A stored date
// is shown when it is an ISO date, possibly with a time after it, or "dd.MM.yyyy"; any other
// stored text, and a sub-task without a deadline, shows the empty mask (Riziko::ulozene and
// Riziko::ulozeneUkoly keep the text).
// Throws kdb::DbError.
std::optional<Riziko> nacti(kdb::Database& db, qint64 id);

// The text of a requirement: its four pieces joined and trimmed; "" when it does not exist.
QString textPozadavku(kdb::Database& db, qint64 pozadavekId);
// The characters of the four pieces together: the longest text of a requirement.
int delkaPozadavku();

// The formula stored when the risk was closed; nullopt without a closing row.
std::optional<QString> algoritmusUzavreni(kdb::Database& db, qint64 id);

// The derived yes/no columns of one risk (pozadavek, dilci_ukoly, oopp_poskytnute,
// oopp_chybejici), recomputed from its requirement id, sub-tasks and equipment; 'ano' or
// 'ne'. Equipment marked other than 'a' or 'n' counts for neither. The number of rows
// changed: 1, or 0 for an id without a row. The save and the conversions both use it.
int AktualizujPriznaky(kdb::Database& db, qint64 id);

// Pick lists of the window: the items of each list in the order the window lists them.
QStringList pracovnici(kdb::Database& db, const QString& system);
QStringList kategorie(kdb::Database& db);
QStringList druhy(kdb::Database& db, const QString& kategorie);
QStringList poskozeni(kdb::Database& db);
QStringList zavaznosti(kdb::Database& db);
QStringList pravdepodobnosti(kdb::Database& db);
QStringList frekvence(kdb::Database& db);

struct Uroven {
    QString od;    // the lower bound as the grid shows it
    QString nazev;
};
std::vector<Uroven> urovne(kdb::Database& db);

} // namespace riziko
