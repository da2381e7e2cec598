#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>

namespace kdb {
class Database;
}

// Database files in the older structure versions, built from a new file of the program.
namespace data {

using Radek = std::map<QString, QVariant>; // column -> value; a null QVariant is NULL

// Rebuilds `kalvem` (and `poskozeni`) of a new file in the layout of structure version
// `verze` and sets the version row to `radekVerze` (null: no row).
void staraStruktura(kdb::Database& db, int verze, const QString& radekVerze);

// Inserts a row of any table, values bound.
void vloz(kdb::Database& db, const QString& tabulka, const Radek& radek);

// The workplaces, sub-tasks and equipment of the sample risks, and the risks themselves
// in the columns the layout of `verze` has.
void vzorek(kdb::Database& db, int verze);

// Everything the file holds: the definition of each table and every row, in a fixed order.
QStringList snimek(kdb::Database& db);

// One value of `kalvem` as text ("NULL" for a null).
QString hodnota(kdb::Database& db, qint64 id, const QString& sloupec);

} // namespace data
