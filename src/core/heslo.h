#pragma once

#include <QString>

// User passwords are never stored as typed: the database holds a salted hash.
namespace heslo {

// Hash of a password for uzivatele.heslo (at most 128 characters).
QString zahesuj(const QString& heslo);
// True when the password matches a stored hash. A stored value that is no hash never matches.
bool overHeslo(const QString& heslo, const QString& hash);

} // namespace heslo
