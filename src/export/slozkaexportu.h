#pragma once

#include <QString>

namespace kdb {
class Database;
}

// Where the workbook exports go: the user's last export folder and whether a file there
// may be replaced.
namespace exportrizik {

// The folder of the user's last export; "" when none is stored or it no longer exists.
QString posledniSlozka(kdb::Database& db, const QString& uzivatel);
// The longest folder the settings row holds, in characters as the database counts them.
inline constexpr int NEJDELSI_SLOZKA = 250;
// Whether the folder, trimmed, fits the settings row.
bool slozkaSeVejde(const QString& slozka);
// Said when it does not: the export goes on, and the next one starts in the folder
// remembered before.
inline const QString SLOZKA_NEZAPAMATOVANA = QStringLiteral(
    "Cesta ke složce je delší než 250 znaků, složka nebude zapamatována pro příští export.");
// Stores the folder of the user's last export (one transaction), a write nobody asked for
// (kdb::NevyzadanyZapis). False when the folder cannot be stored (longer than the settings row
// holds); the previous row then stays.
bool ulozSlozku(kdb::Database& db, const QString& uzivatel, const QString& slozka);

// Whether an existing file may be replaced by this user: false when the system refuses it
// (the file or its folder is held or protected).
bool lzeNahradit(const QString& cesta);

} // namespace exportrizik
