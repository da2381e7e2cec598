#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <QTemporaryDir>

namespace kdb {
class Database;
}

// Test data for the benchmark programs: a new database file of the program's schema in a
// temporary folder, and risk rows of every column kind.
namespace benchdata {

struct Soubor {
    std::unique_ptr<QTemporaryDir> slozka;
    QString cesta;
    std::unique_ptr<kdb::Database> db;
};

// The key of the files made here. The data is thrown away with its folder; the key only has to be
// the same on both ends.
inline constexpr const char* KLIC = "bench";

// A new database in a new temporary folder, open.
Soubor novaDatabaze();

// The risk table's columns, in stored order.
std::vector<QString> sloupceRizik();

// Writes `pocet` risk rows with ids 1..pocet in one transaction. Texts of Czech words are
// mostly short, one in twenty fills its column; a third of the dates are empty. Always
// the same rows for the same count.
void generujRizika(kdb::Database& db, int pocet);

// Seconds since an arbitrary start, for timing.
double ted();

} // namespace benchdata
