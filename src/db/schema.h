#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kdb {

class Database;

// Column types of the schema: texts of a fixed maximum length, single-precision numbers
// (ids and whole numbers too) and calendar dates.
enum class Typ { Text, Single, DatumCas };

// The Attributes of a column, as older database files record them. A fixed text column
// accepts the empty text whatever its zero-length rule says.
enum Atribut { Pevny = 1, Promenny = 2 };

struct Sloupec {
    QString nazev;
    Typ typ;
    int velikost;     // characters of a text; 4 for Single, 8 for a date
    bool povinny;     // Required: NULL is refused
    bool nulovaDelka; // AllowZeroLength as defined
    int atributy;     // Atribut flags
    int pozice;       // ordinal position (several columns may share one)

    // Whether '' is refused in this column.
    bool odmitaPrazdny() const { return typ == Typ::Text && !nulovaDelka && !(atributy & Pevny); }
};

struct Tabulka {
    QString nazev;
    std::vector<Sloupec> sloupce; // in stored order
    QStringList klic;             // primary key columns in key order; empty = no key
};

// All 24 tables in creation order. The conversions of older files reuse these lists.
const std::vector<Tabulka>& schema();
const Tabulka& tabulka(const QString& nazev);
// The characters a text column takes; 0 for a column of another type. Throws
// std::out_of_range for a table or column the schema does not have.
int delkaTextu(const QString& tabulka, const QString& sloupec);

// CREATE TABLE for one table: column types, NOT NULL for required and key columns,
// CHECKs for lengths, zero-length and value kinds, COLLATE CZ on texts, the inline key.
QString createTableSql(const Tabulka& t);

// An index beyond the tables' keys, for the lookups of the program by a column of a
// large table. Text columns are indexed in their own collation (CZ), since the engine
// uses an index only for comparisons in the index's collation.
struct Index {
    QString nazev;
    QString tabulka;
    QStringList sloupce;
};

// Every such index. Lookups by the first column of a key use the key's own index and
// get none here.
const std::vector<Index>& indexy();

// CREATE INDEX IF NOT EXISTS for one index.
QString createIndexSql(const Index& i);

// Creates the indexes that do not exist yet, all or none, inside the caller's transaction
// or in one of its own. Throws DbError.
void zalozIndexy(Database& db);

// zalozIndexy() for a file that has just been opened: an older file, or one whose tables a
// conversion rebuilt, gets the indexes it lacks. Never throws: a file that cannot be
// written now (read only, locked by another copy of the program, damaged) stays as it is
// and works without them, only slower; no transaction or lock stays behind. False when
// some index is still missing.
bool doplnIndexy(Database& db) noexcept;

} // namespace kdb
