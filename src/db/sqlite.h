#pragma once

// SQLCipher's header, with the codec API (sqlite3_key) switched on. Include this, never
// <sqlite3.h> directly, so that every file sees the same declarations.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>
