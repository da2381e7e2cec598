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

    // Run before the file's mode is given, with the file's descriptor: an errno other than 0 fails
    // the call with it, as a broken disk would.
    std::function<int(int fd)> predModem;
    // Run before the program opens a file by its name (not making it), with the path and flags.
    std::function<void(const char* cesta, int priznaky)> predOtevrenim;
    // Run after a temporary name was linked to a journal's name.
    std::function<void()> poSpojeni;
    // Run before a file is synced, with its descriptor.
    std::function<void(int fd)> predSynchronizaci;
};

// The file system of NFS or of an older kind of FUSE folder: no file without a name, no renaming
// that replaces nothing; a journal is linked from a temporary name.
inline constexpr Svazek BEZ_PREJMENOVANI{true, true, 0, 0, 0};

// Runs `zapis` in a child process on BEZ_PREJMENOVANI, and kills the child right after the first
// journal's temporary name was linked to the journal's name: true when it died there.
bool zabijPoSpojeni(const std::function<void()>& zapis);

} // namespace napodobeni
