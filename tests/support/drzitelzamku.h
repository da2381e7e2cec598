#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Another copy of the program holding a lock on a database file, on a thread of its own,
// until pust() or the end of the object: the lock of a commit (an exclusive transaction),
// which even readers wait for, or a write lock, which only writers wait for.
class DrzitelZamku {
public:
    enum class Zamek { Commit, Zapis };
    explicit DrzitelZamku(const QString& cesta, Zamek zamek = Zamek::Commit);
    ~DrzitelZamku();
    DrzitelZamku(const DrzitelZamku&) = delete;
    DrzitelZamku& operator=(const DrzitelZamku&) = delete;

    // Returns once the lock is held; false when it could not be taken.
    bool zamkni();
    void pust();

private:
    QString m_cesta;
    Zamek m_zamek;
    std::thread m_vlakno;
    std::mutex m_mutex;
    std::condition_variable m_zmena;
    enum class Stav { Ceka, Drzi, Nezdar, Pustit } m_stav = Stav::Ceka;
};
