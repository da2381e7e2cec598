#pragma once

#include <QString>
#include <QStringList>

namespace kdb {
class Database;
}

namespace data {

// Risks written straight into kalvem: "id|column=value|column=value...". The id is bound
// exactly as its text reads ("2.5", "1e19", "inf" too). A value "~" is NULL; riziko is a
// number, the rest are texts (dates as ISO text).
void rizika(kdb::Database& db, const QStringList& radky);
void systemy(kdb::Database& db, const QStringList& nazvy);

// The small register the filter and fill tests share:
//  1 Hala A   riziko 12,5  termín 2004-03-05  legislativa a  opatření "O'Brien"   open
//  2 Hala B   riziko 100   termín 2004-03-06  legislativa n  opatření "50%_--#x"  open
//  3 Hala C   riziko NULL  termín NULL        legislativa ~  opatření NULL        closed (opatření)
//  4 hala a   riziko 7     termín 2004-03-05  legislativa n  opatření ""          closed (program)
//  5 Hala A   riziko 100   termín 2004-03-07  legislativa a  opatření "50ab--#x"  open
// "Hala A" and "Hala B" are workplaces; "Hala C" is not.
void maly(kdb::Database& db);

} // namespace data
