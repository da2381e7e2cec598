#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

#include <sys/types.h>

// Stand-ins of the calls by which the program opens, makes, names and syncs a journal
// (kdb::denik::volani()): they answer as a file system that lacks some of those calls answers,
// whatever the test's folder lies on, note how each journal got its name, and let a test act at
// chosen moments among them.
namespace napodobeni {

// What the file system lacks; all false and 0: nothing, every call is the system's.
struct Svazek {
    bool bezNepojmenovanych = false; // no file without a name: open(O_TMPFILE) fails with EOPNOTSUPP
    bool bezPrejmenovaniBezNahrady = false; // renameat2(RENAME_NOREPLACE) fails with EINVAL
    int chybaOdkazu = 0;  // a hard link of a named file fails with this errno
    int chybaSkupiny = 0; // fchown() fails with this errno
    int chybaModu = 0;    // fchmod() fails with this errno; -1: it succeeds and changes nothing
};

// How a journal got its name.
enum class Pojmenovani {
    BezJmena,    // made without a name, and linked
    Prejmenovan, // renamed from a temporary name without replacing
    Spojen,      // linked from a temporary name
    Vytvoren,    // made at its name
};

// One journal's naming: how, and the mode and group it had then (of a file made at its name:
// once its mode was given).
struct Jmeno {
    Pojmenovani jak;
    mode_t mod;
    gid_t skupina;
};

// While it lives, the program's calls answer as `svazek` does; its end puts the system's back.
class Napodobeni {
public:
    explicit Napodobeni(const Svazek& svazek);
    ~Napodobeni();
    Napodobeni(const Napodobeni&) = delete;
    Napodobeni& operator=(const Napodobeni&) = delete;

    // Every journal named since the start, in order.
    QList<Jmeno> jmena() const;

    // Run before the file's mode is given (its name not yet), with the file's descriptor.
    std::function<void(int fd)> predModem;
    // Run before the program opens a file by its name (not making it), with the path and flags.
    std::function<void(const char* cesta, int priznaky)> predOtevrenim;
    // Run after a temporary name was linked to a journal's name.
    std::function<void()> poSpojeni;
    // Run before a file is synced, with its descriptor.
    std::function<void(int fd)> predSynchronizaci;
};

} // namespace napodobeni
