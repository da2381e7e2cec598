#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace kdb {
class Database;
}

// Test data for the benchmarks: a new database file filled like a working installation,
// with catalogues, a workplace tree with its workers, scales, risk levels, an active
// formula, and `pocetRizik` risks with protective equipment and sub-tasks. The same seed
// gives the same data.
namespace bench {

struct Data {
    qint64 pocetRizik = 100000;
    double podilUzavrenych = 0.2; // share of closed risks
    quint32 semeno = 1;
};

// Fills an empty database that has the program's schema, in one transaction.
void naplnDatabazi(kdb::Database& db, const Data& d);

// A new benchmark file at `cesta` with the program's schema, filled by naplnDatabazi.
std::unique_ptr<kdb::Database> novaDatabaze(const QString& cesta, const Data& d);

// The key the benchmark files are written with.
inline constexpr const char* KLIC = "bench";

} // namespace bench
