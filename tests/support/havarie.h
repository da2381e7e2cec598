#pragma once

#include <QString>

// What a copy of the program leaves behind when it is killed in the middle of a
// transaction.
namespace havarie {

// A copy of the program, keyed for `stranka`-byte cipher pages, that runs `zmena` in a
// transaction it never commits and is killed. Its page cache is so small that changed
// pages reach the file before the commit: the file holds part of the change, and the
// journal beside it the pages as they were. False when the change did not run.
bool zabijUprostredTransakce(const QString& cesta, int stranka, const QString& zmena);

} // namespace havarie
