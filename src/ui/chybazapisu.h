#pragma once

#include <QString>

// The message of a write that failed: the engine's result code (0 when it reported none).
void hlasNezdarZapisu(int kodChyby);

namespace kdb {
class DbError;
}

// The message of a read that failed: a busy, damaged or unreadable database must never look
// like an empty list. A crash's cut journal beside the open file gets none here: the
// session ends for it with the login's message (kdb::hlidac::priOdmitnutiDeniku()).
void hlasChybuCteni(const kdb::DbError& e);
// Its text; empty for a cut journal.
QString textChybyCteni(const kdb::DbError& e);

// The message of a program setting that could not be stored: the value holds for this run.
void hlasNezdarNastaveni();
