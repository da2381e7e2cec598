#pragma once

#include "risk/riziko.h"
#include "risk/ulozeni.h"
#include "support/skriptkomunikace.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kdb {
class Database;
}

namespace data {

// Catalogues, scales and an active formula "Z*F" that a complete risk can name: the
// workplace "Lis" under "Dílna" with the worker "Lisař", the category "Mechanické" with
// the kind "Pořezání", the object "Ruka", severity "Vysoká" (3), probability "Častá" (2,5),
// frequency "Denně" (2), equipment "Rukavice" and "Brýle".
void katalogy(kdb::Database& db);

// A risk whose every mandatory field names the catalogues above, with one provided and
// one missing item and one sub-task.
riziko::Riziko uplne();

// Saves `r` as a new risk through the save and gives its id.
qint64 ulozNove(kdb::Database& db, const riziko::Riziko& r);

// Row counts of the four tables a save writes, for "nothing changed" checks.
QString otisk(kdb::Database& db);

// The table as files of older builds have it: the same columns, without the check that
// keeps its date columns ISO dates.
void bezKontrolyDat(kdb::Database& db, const QString& tabulka);

// Sets a date column of a risk, or the deadline of its sub-tasks ("termin"), to a stored
// text (nullopt: NULL) past the tables' checks, as another program may have written it.
void ulozDatum(kdb::Database& db, qint64 id, const QString& sloupec, const std::optional<QString>& text);

// A column of a risk (sloupec of `kalvem`, or "termin" of its sub-tasks joined by "|") as
// stored; "<null>" for NULL.
QString ulozeno(kdb::Database& db, qint64 id, const QString& sloupec);

// A risk over the catalogues above whose rows lack cells, as files of older builds and of
// other programs may hold them: the sub-tasks "Zakrýt hranu" (complete), "Školení" without
// its responsible person and one without its task; the equipment "Rukavice" provided and
// "Brýle" without its mark. Each missing cell holds `prazdne` (nullopt: NULL).
qint64 neuplneRadky(kdb::Database& db, const std::optional<QString>& prazdne = std::nullopt);

// The equipment rows of a risk as "oop:mark" (by item) and its sub-task rows as
// "task|deadline|person" (in stored order), "<null>" for NULL, joined by ";" and the two
// lists by " / ".
QString radky(kdb::Database& db, qint64 id);

} // namespace data
