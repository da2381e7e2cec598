#pragma once

// A finished file taking the name of the file it replaces, for good: its bytes reach the disk
// before it takes the name, and the name reaches the disk before the command that made it says
// it is done. Without the first sync a disk pulled after the rename can hold the name with an
// empty or cut file, and the older file is gone already; without the second it can hold the
// older file's name only, or none.

#include <QByteArray>

#include <cstdint>

namespace kdb::umisteni {

// The step that failed.
enum class Krok : std::uint8_t {
    Zadny,        // none: the file holds the name, and both are on the disk
    Soubor,       // the file's bytes were not synced: nothing was renamed
    Prejmenovani, // the rename: nothing was renamed
    Slozka,       // the folder was not synced: the file holds the name, which may not be on the disk
};

struct Vysledek {
    Krok krok = Krok::Zadny;
    int chyba = 0; // the system's error number of that step
    bool uspech() const { return krok == Krok::Zadny; }
};

// 0 once the file or folder open at `fd` is synced, else the system's error number. A sync that
// the file system does not make (the call answers EINVAL, ENOTSUP or ENOSYS) counts as made.
int synchronizujSoubor(int fd);

// Puts the finished file open at `fd`, named `nazev` in the folder open at `slozka` (AT_FDCWD
// where `nazev` is a path), at the path `cil`, replacing the file there: syncs the file, renames
// it, syncs the folder of `cil`. A sync that the file system does not make counts as made
// (synchronizujSoubor()), and so does the sync of a folder that this user may write in but not
// read (it cannot be opened to be synced): nothing more could be done there.
Vysledek umisti(int fd, int slozka, const char* nazev, const QByteArray& cil);

// The call that syncs a file or a folder, as the system makes it: a test puts a stand-in here to
// see what is synced when, or to fail.
extern int (*synchronizuj)(int fd);

} // namespace kdb::umisteni
