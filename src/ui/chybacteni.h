#pragma once

#include <QString>

class QDialog;

namespace kdb {
class DbError;
}

// The message of a read that failed: a busy, damaged or unreadable database must never look
// like an empty list. None when the session ends for `e` with the refusal's own message
// (kdb::DbError::jePoskozeny()).
void hlasChybuCteni(const kdb::DbError& e);
// Its text; empty when the session's end says it.
QString textChybyCteni(const kdb::DbError& e);
// A modal dialog whose read found the file refused (kdb::DbError::jePoskozeny()) goes at once:
// the session ends for `e` only once the dialog is gone, and the refusal's message is then the
// only one. True where it goes.
bool zavriKvuliOdmitnuti(QDialog& dialog, const kdb::DbError& e);
