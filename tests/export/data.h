#pragma once

#include <QString>
#include <QVariantMap>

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

} // namespace data
