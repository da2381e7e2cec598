#pragma once

#include <QString>

namespace kdb {
class DbError;
}

// The message of a write that failed with `e`: the engine's result code. None when the
// session ends for `e` with the refusal's own message (kdb::DbError::jePoskozeny()).
void hlasNezdarZapisu(const kdb::DbError& e);
// The message of a write that changed no row without an engine error.
void hlasNezdarZapisu();

// The message of a program setting that could not be stored: the value holds for this run.
void hlasNezdarNastaveni();
