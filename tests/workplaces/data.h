#pragma once

#include "support/skriptkomunikace.h"
#include "workplaces/cesta.h"
#include "workplaces/ulozeni.h"

#include <QDate>
#include <QString>
#include <QStringList>


namespace kdb {
class Database;
}

// Rows for the workplace tests, written straight into the tables.
namespace data {

// Rows given as "name:parent" ("A:" is a root).
std::vector<pracoviste::RadekSystemu> radky(const QStringList& popis);
void vlozSystemy(kdb::Database& db, const QStringList& popis);
void vlozPracovniky(kdb::Database& db, const QString& system, const QStringList& pracovnici);

// A risk of `system`; a closed one has its corrective measure completed on 1 May 2024.
// Returns its id.
qint64 vlozRiziko(kdb::Database& db, const QString& system, bool otevrene, const QString& cesta = QString(),
                  const QString& pracovnik = QString());

QString cestaRizika(kdb::Database& db, qint64 id);
QString systemRizika(kdb::Database& db, qint64 id);
// "name:parent" of every row of `systemy`, in key order.
QStringList systemy(kdb::Database& db);
// The workers of a system, sorted; each pair once per row, so a duplicate would show.
QStringList pracovnici(kdb::Database& db, const QString& system);
// Every row of the tables a workplace save can touch, as text.
QStringList snimek(kdb::Database& db);

// A name of exactly `n` characters starting with `zacatek`.
QString nazevDelky(const QString& zacatek, int n);

} // namespace data
