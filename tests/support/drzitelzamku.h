#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Another copy of the program holding a lock on a database file, on a thread of its own,
// until pust(), the end of the object or the time given to zamkni(): the lock of a commit
// (an exclusive transaction), which even readers wait for, a write lock, which only
// writers wait for, or the file alone as a conversion has it (the program's exclusive lock
// and an exclusive transaction), which even an opening waits for. It writes a row it never
// commits.
class DrzitelZamku {
public:
    enum class Zamek { Commit, Zapis, Sam };
    explicit DrzitelZamku(const QString& cesta, Zamek zamek = Zamek::Commit);
    ~DrzitelZamku();
    DrzitelZamku(const DrzitelZamku&) = delete;
    DrzitelZamku& operator=(const DrzitelZamku&) = delete;

    // Returns once the lock is held; false when it could not be taken. With a time, the
    // lock is let go by itself after it, and `predUvolnenim` runs on the holder's thread
    // just before: the waiting thread is still waiting then, so a look at it races with
    // nothing.
    bool zamkni();
    bool zamkni(std::chrono::milliseconds doba, std::function<void()> predUvolnenim = {});
    void pust();

private:
    bool drz(std::optional<std::chrono::milliseconds> doba, std::function<void()> predUvolnenim);

    QString m_cesta;
    Zamek m_zamek;
    std::thread m_vlakno;
    std::mutex m_mutex;
    std::condition_variable m_zmena;
    enum class Stav { Ceka, Drzi, Nezdar, Pustit } m_stav = Stav::Ceka;
};
