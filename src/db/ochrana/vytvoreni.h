#pragma once

#include <QString>

namespace kdb {

class Database;

// The register's column layout that every new database offers as "default".
inline constexpr const char* VYCHOZI_ROZLOZENI =
    "Systém#1200#Pracovník/činnost#1365#Kategorie nebezpečí#2385#Druh nebezpečí#1845#"
    "Závažnost#1320#Pravděpodobnost#1995#Frekvence#1455#Riziko#1200#";

// Creates every table of the schema and the lookup indexes (indexy()) on an open database
// (inside the caller's transaction).
void zalozSchema(Database& db);

// Makes a new database file at `cesta` with the whole schema and the four initial rows.
// The file is built under a temporary name beside the target, in one transaction, and
// only a finished file is moved onto `cesta` (replacing a file there). On failure the
// temporary file is removed, `cesta` is left as it was, and DbError is thrown. An
// existing file is refused, with DbError::soubor() saying why, when it is open in some
// copy of the program (Pouzivany), write protected (ChranenyProtiZapisu) or not a regular
// file (NeniSoubor); it stays locked from that check until it has been replaced. So is
// any target with something that no mark may replace in its mark's place (CiziZnacka). A
// name of a file beside a database file is refused (Pridruzeny), whether it exists or not.
// An empty key is refused (SQLITE_MISUSE) before anything is touched.
void vytvorDatabazi(const QString& cesta, const QString& klic, const QString& hesloSpravce);

// The initial password of the user "Administrator" of a new database (a setting).
QString hesloNovehoSpravce();

} // namespace kdb
