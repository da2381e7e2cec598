#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

namespace kdb {
class Database;
}

// Rows written straight into the tables the export reads. Column names are the test's own
// fixed texts; values are bound (a null QVariant is NULL).
namespace data {

void riziko(kdb::Database& db, qint64 id, const QVariantMap& pole = {});
void pozadavek(kdb::Database& db, qint64 id, const QString& text1, const QString& text2 = QStringLiteral("-"));
void predpis(kdb::Database& db, qint64 id, const QString& cislo, const QString& nazev, const QString& vydano,
             const QString& poznamka = QString(), const QString& typ = QStringLiteral("Zákon"));
void odkaz(kdb::Database& db, qint64 pozadavek, qint64 predpis);
void oop(kdb::Database& db, qint64 riziko, const QString& oop, const QString& poskytnuto);
void ukol(kdb::Database& db, qint64 riziko, const QVariant& termin, const QString& zodpovida, const QString& ukol);
// Gives risk `id` and its sub-tasks and equipment the id `nove` exactly, as a file written
// elsewhere may hold it (2.5, 1e19, an infinity): no write of the program stores such an id.
void preznac(kdb::Database& db, qint64 id, double nove);
// Gives risk `id` and its sub-tasks and equipment the id that the SQL literal `hodnota` writes,
// past the checks of the tables, as another program's SQL writes it: 9007199254740993 stays
// that whole number in the file, though the engine reads it as 2^53.
void preznacSql(kdb::Database& db, qint64 id, const QString& hodnota);
// Three risks, each with one sub-task and one item of equipment whose texts end in its system:
// "N" with the id 2^53 as a real number (as 2^53 + 1 reads), "R" with the id that the SQL
// literal `hodnota` writes past the checks, "P" with the id 5. Gives their rows, in that order.
std::vector<qint64> sousedeZaMezi(kdb::Database& db, const QString& hodnota);
// The rows (rowid) of the risks with the ids given, as the register hands them to an export; an
// id that no risk has gives row 0, which no risk has either.
std::vector<qint64> radky(kdb::Database& db, const std::vector<double>& ids);

} // namespace data
