#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

namespace kdb {
class Database;
class Statement;
}

// The register filter. The user's rows are tokens (brackets, field, comparison, value,
// brackets, connector); they become a WHERE condition assembled from fixed fragments, with
// every value bound, and a description shown to the user that is never run.
namespace filtr {

inline constexpr int POCET_TOKENU = 29;
using Tokeny = std::array<QString, POCET_TOKENU>; // token n at index n - 1

// Index (0-based) of a row's token: row 1..5, position 0..5 (left, field, comparison, value,
// right, connector).
inline int token(int radek, int cast) { return 6 * (radek - 1) + cast; }
enum Cast { Leva = 0, Pole = 1, Porovnani = 2, Hodnota = 3, Prava = 4, Spojka = 5 };

// A WHERE condition with its bound values, ready for the register's query.
struct Podminka {
    QString sql;          // fixed fragments and "?" only; empty = every risk
    QVariantList hodnoty; // QString, double, QDate or a null QVariant
};

// The conditions of the two check boxes.
QString sqlOtevrene();
QString sqlUzavrene();

inline const QString CHYBA = QStringLiteral("Chyba v sestavení filtru. Opravte filtr!!!");
inline const QString TITULEK = QStringLiteral("Filtr");
inline const QString NEVYPLNENO = QStringLiteral("nevyplněno");
inline const QString ZRUSENY = QStringLiteral(" (zrušený)");
inline const QString POUZE_OTEVRENE = QStringLiteral("Pouze neuzavřená kalvem");
inline const QString POUZE_UZAVRENE = QStringLiteral("Pouze uzavřená kalvem");

struct Vysledek {
    Podminka podminka;   // the condition to keep in the register's state
    QString popis;       // description for the register's text box
    QString podminky;    // the user's conditions alone, as described ("" = none)
    QString stav;        // the state string
};

// The rows in order and complete: a field needs the row above filled, a value needs its field.
bool poradiPlati(const Tokeny& t);
// The conditions of the rows alone; nullopt when they do not form a valid condition
// (a field that is no caption, a missing comparison, a value of the wrong kind, brackets
// or connectors that do not fit, which the engine finds when it prepares the query).
std::optional<Podminka> sestavPodminky(kdb::Database& db, const Tokeny& t);
// What the user reads: values in quotes, dates as #dd/mm/yyyy#, captions as column names.
QString popisPodminek(const Tokeny& t);
// The whole "Použít": nullopt when the filter is refused (message CHYBA).
std::optional<Vysledek> pouzij(kdb::Database& db, const Tokeny& t, bool pouzeOtevrene, bool pouzeUzavrene);

// The state string: every token trimmed and closed by "#".
QString stavovyRetezec(const Tokeny& t);
// Reads a state string into `t`: a blank string counts as 29 empty tokens; returns the
// number of tokens that were missing (their entries keep what they held).
int nactiStav(const QString& stav, Tokeny& t);

// Binds a condition's values to a statement from parameter `od` on; a number exactly as
// typed, not rounded to a Single.
void navaz(kdb::Statement& s, const QVariantList& hodnoty, int od = 1);

// The values a field offers in the dialog: distinct values of its column over every risk,
// "nevyplněno" for an empty text or date, "null" for an empty number, and workplaces that
// no longer exist marked " (zrušený)". Empty for a text that is no field caption.
QStringList hodnotyPole(kdb::Database& db, const QString& pole);

// The 29 field captions (all but "ID").
QStringList polePrehledu();

} // namespace filtr
