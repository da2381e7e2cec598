#pragma once

#include <functional>

// For the saves of windows that a menu right opens: the right may have been withdrawn
// while the window was open. `maPravo` reads the right afresh (and throws kdb::DbError when
// it cannot). Shows a message and returns false when the right is gone, or when the rights
// cannot be read (hlasNezdarZapisu()).
bool overPravoProUlozeni(const std::function<bool()>& maPravo);
