#pragma once

// The raw side of the register benches: the register's own SELECT, stepped by the engine alone.

#include "db/sqlite.h"

#include <QByteArray>

#include <utility>

// The SELECT the register runs for the default columns and the open risks, by "Systém".
QByteArray dotazPrehledu();

// Steps that query to its end, reading every column as text; returns nanoseconds and rows.
std::pair<qint64, qint64> surovyPrehled(sqlite3* db);
