#pragma once

#include <functional>
#include <optional>

struct sqlite3;

// Waiting for the locks that other connections (another copy of the program) hold on the
// database file.
namespace kdb {

// How long one statement waits for another connection's lock before it fails with
// SQLITE_BUSY, and how long the statements of one command of the user wait in all.
inline constexpr int CEKANI_MS = 10000;

// How long work the user did not ask for (a refresh on a timer, storing a window's size)
// waits in all: longer than another copy's ordinary save holds the file, short enough that
// nobody notices it.
inline constexpr int KRATKE_CEKANI_MS = 500;

// The sleep in milliseconds before look number `pokus` + 1 at a lock, in a wait that may
// last `limitMs` in all; 0 ends the wait. Short sleeps first, so that a lock held for a
// moment costs a moment; the sleeps of a whole wait add up to the limit exactly.
int prodlevaCekani(int pokus, int limitMs);

// Lets a connection wait up to `ms` for another connection's lock; 0 does not wait.
void nastavCekani(sqlite3* db, int ms);

// Waits as a statement waits for another connection's lock (the same sleeps, the same time, the
// same call of priCekaniNaZamek()) for a lock of the program's own that another copy holds on the
// file (zamek.h: the file had alone while it is converted or replaced): tries `zkus` until it
// gives true or `limitMs` is up (less where a command's or a KratkeCekani's time left is less), and
// gives the last try's answer.
bool cekejNaZamek(int limitMs, const std::function<bool()>& zkus);

// Called on the waiting thread each time a statement starts to wait for another
// connection's lock, before the first sleep; not within a KratkeCekani. The window side
// shows the hourglass by it and opens the command's shared wait. Empty: nothing is called.
std::function<void()>& priCekaniNaZamek();

// From now on the waits of the calling thread share `ms` milliseconds, however many
// statements wait and on whichever connection, until skonciSpolecneCekani(). The window
// thread opens it at a command's first wait and ends it when it is back in its event loop,
// so that one command of the user waits about CEKANI_MS in all, not that much per statement.
void zacniSpolecneCekani(int ms);
void skonciSpolecneCekani();
bool spolecneCekaniBezi();
// The command has given up: a statement of it failed for another copy's lock once its
// time was up (outside a KratkeCekani), and every later wait fails at once until
// skonciSpolecneCekani().
bool spolecneCekaniVzdano();

// While it lives, the waits of the calling thread share `ms` milliseconds and call no
// priCekaniNaZamek(): work the user did not ask for waits briefly and unseen, then fails
// with SQLITE_BUSY and keeps what it has. Scopes nest: an inner one gets no more than the
// one around it has left, and what it spends is gone from that one too.
class KratkeCekani {
public:
    explicit KratkeCekani(int ms = KRATKE_CEKANI_MS);
    ~KratkeCekani();
    KratkeCekani(const KratkeCekani&) = delete;
    KratkeCekani& operator=(const KratkeCekani&) = delete;

private:
    std::optional<double> m_predtim; // the enclosing scope's time left, in ms
    double m_dano;                   // the time this scope began with
};

} // namespace kdb
