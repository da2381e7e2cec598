#pragma once

#include <QByteArray>

#include <functional>

// Kills a command at a chosen call of the system, as a crash or a kill would stop the
// program there: the command runs in a child process, which is killed (SIGKILL) right after
// a call that renames a file onto, or removes, a file of the given name has succeeded. The
// test binary is linked with the system's rename and unlink calls wrapped (see
// CMakeLists.txt); the program itself calls the system directly.
namespace zabiti {

enum class Volani { Prejmenovani, Odstraneni };

// True when the child died at the call, false when the command ended without making it.
// `jmeno` is the last part of the path.
bool zabijPo(Volani volani, const QByteArray& jmeno, const std::function<void()>& prikaz);

// While it lives, the call that renames a file onto, or removes, a file named `jmeno` (the last part
// of the path) fails in this process with `chyba` and changes nothing, as a file system that
// refuses what nothing told before (an I/O error) fails it; the first `preskocit` such calls are
// made.
class Selhani {
public:
    Selhani(Volani volani, const QByteArray& jmeno, int chyba, int preskocit = 0);
    ~Selhani();
    Selhani(const Selhani&) = delete;
    Selhani& operator=(const Selhani&) = delete;
    // How many calls failed so.
    int pocet() const;
};

} // namespace zabiti
