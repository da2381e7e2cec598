#pragma once

#include <functional>

// For the commands of windows that a menu right opens: the right may have been withdrawn
// while the window was open. `maPravo` reads the right afresh (and throws kdb::DbError when
// it cannot). Shows a message and returns false when the right is gone, or when the rights
// cannot be read.

// Before a save: a failed read is said as a save that failed (hlasNezdarZapisu()), and a
// file that can no longer be read ends the session as a change not stored.
bool overPravoProUlozeni(const std::function<bool()>& maPravo);
// Before a command that only reads the database (an export into a workbook, the copy): a failed
// read is said as a read (hlasChybuCteni()), and promises nothing about a change. A command that
// has its own message for a file that another program holds (kdb::DbError::jeZamceno()) gives it
// as `hlasZamcenou`, which then says it in place of the read's.
bool overPravoProCteni(const std::function<bool()>& maPravo,
                       const std::function<void()>& hlasZamcenou = std::function<void()>());
