#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kdb {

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

// CREATE TABLE for one table: column types, NOT NULL for required and key columns,
// CHECKs for lengths, zero-length and value kinds, COLLATE CZ on texts, the inline key.
QString createTableSql(const Tabulka& t);

} // namespace kdb
