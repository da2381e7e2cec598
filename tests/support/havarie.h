#pragma once

#include <QString>

#include <functional>

struct sqlite3;

// What a copy of the program leaves behind when it is killed in the middle of a
// transaction, and files that a broken disk or another program has damaged.
namespace havarie {

// A copy of the program, keyed for `stranka`-byte cipher pages, that runs `zmena` in a
// transaction it never commits and is killed. Its page cache is so small that changed
// pages reach the file before the commit: the file holds part of the change, and the
// journal beside it the pages as they were. False when the change did not run.
bool zabijUprostredTransakce(const QString& cesta, int stranka, const QString& zmena);

// A copy of the program killed in the middle of a transaction it never commits: `zmena` runs
// in a child process (it begins the transaction, makes the change, leaves its connection open
// and says whether it ran; an exception counts as not), which then waits until it is killed
// and reaped. False when the
// change did not run.
bool zabijPoZmene(const std::function<bool()>& zmena);

// Another program of the same key that turns the file to WAL mode, commits `zmena` with automatic
// checkpoints off and is killed: the committed change lies in the log beside the file alone, and
// the file's header says WAL. False when the change did not run.
bool zabijVRezimuWal(const QString& cesta, int stranka, const QString& zmena);

// A bare keyed connection to the file, as another program of the same key makes one: no
// lock of this program, no check of a journal, no collation.
sqlite3* pripojHole(const QString& cesta, int stranka);

// Cuts the journal beside the file in the last record that its first header promises, as a
// copy of the files taken in the middle of a write leaves it: the engine would replay all
// records but that one. False when there is no such journal.
bool zkratDenik(const QString& cesta, int stranka);

// Opens the file by a bare keyed connection and reads it once, as a program that does not
// look at the journal first: the engine replays whatever journal lies beside the file.
void prehrajHolym(const QString& cesta, int stranka);

// Leaves the file with a damaged tree whose pages all still decrypt: a table "poskozena"
// of 2000 rows is added, a copy is killed while it makes every row longer, and its journal,
// cut short, is replayed by a bare connection (prehrajHolym()). False when a step failed.
bool poskodStrom(const QString& cesta, int stranka);

// Writes random bytes over page `cislo` (counted from 1) of a file of `stranka`-byte pages.
bool poskodStranku(const QString& cesta, int stranka, qint64 cislo);

} // namespace havarie
