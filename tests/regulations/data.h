#pragma once

#include "catalogues/ulozeni.h"
#include "support/skriptkomunikace.h"
#include "support/testprostredi.h"

#include <QString>
#include <QStringList>

namespace kdb {
class Database;
}

// A database for one test, opened in the tests' session with a user logged in.
using DatabazeTestu = Prostredi;

namespace data {

// The rows of the tables the regulations touch, one text each, table by table:
//   "P id|typ|cislo|nazev|vydano (ISO)|poznamka"   predpisy, by id
//   "D id|soubor"                                  dokumenty, in stored order
//   "Q id|pozadavek1|pozadavek2|pozadavek3|pozadavek4"  pozadavky, by id
//   "L pozadavek_id|predpis_id"                    pozadavky_predpisy, in stored order
//   "R id_riziko|pozadavek_id|opatreni_splneno"    kalvem, by id
QStringList snimek(kdb::Database& db);
// Writes rows given in that form.
void obnov(kdb::Database& db, const QStringList& radky);
// Expected rows put in the order snimek() gives: by table, keeping the order within one.
QStringList serad(const QStringList& radky);

// Rows with every id from 1 to 50000 in "predpisy" or "pozadavky".
void naplnRozsah(kdb::Database& db, const char* tabulka);

} // namespace data
