/*
 * Runs the lock holder on a thread of its own. drz() starts the thread, which opens its own
 * connection, takes the lock, writes its row and reports through m_stav under m_mutex; meanwhile
 * the calling thread waits on m_zmena until the state leaves Ceka. pust() asks a holding thread to
 * end and joins it, and the lock goes when the thread's transaction and connection leave scope.
 */
#include "support/drzitelzamku.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/sqlite.h"

DrzitelZamku::DrzitelZamku(const QString& cesta, Zamek zamek)
    : m_cesta(cesta)
    , m_zamek(zamek)
{
}

DrzitelZamku::~DrzitelZamku()
{
    // Joins the thread first, so a std::thread that is still joinable is never destroyed, which
    // would end the process.
    pust();
}

bool DrzitelZamku::zamkni()
{
    return drz(std::nullopt, {});
}

bool DrzitelZamku::zamkni(std::chrono::milliseconds doba, std::function<void()> predUvolnenim)
{
    return drz(doba, std::move(predUvolnenim));
}

bool DrzitelZamku::drz(std::optional<std::chrono::milliseconds> doba, std::function<void()> predUvolnenim)
{
    m_vlakno = std::thread([this, doba, predUvolnenim = std::move(predUvolnenim)] {
        const auto oznam = [this](Stav stav) {
            std::lock_guard<std::mutex> z(m_mutex);
            m_stav = stav;
            m_zmena.notify_all();
        };
        try {
            auto db = kdb::Database::open(m_cesta, nastaveni::hesloDatabaze());
            if (m_zamek == Zamek::Sam && !db->vezmiVyhradne())
                throw kdb::DbError(SQLITE_BUSY, QStringLiteral("the file is open elsewhere"));
            kdb::Transaction t(*db, m_zamek == Zamek::Zapis ? kdb::Transaction::Zacatek::Okamzite
                                                            : kdb::Transaction::Zacatek::Vyhradne);
            db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')"));
            oznam(Stav::Drzi);
            // Read only with m_mutex held, since wait() checks the predicate under the lock.
            const auto pustit = [this] { return m_stav == Stav::Pustit; };
            std::unique_lock<std::mutex> z(m_mutex);
            if (!doba) {
                m_zmena.wait(z, pustit);
            } else if (!m_zmena.wait_for(z, *doba, pustit) && predUvolnenim) {
                // Unlocked so that pust() on another thread is not blocked while the callback
                // runs; the lock itself goes only after the callback, when t and db leave scope.
                z.unlock();
                predUvolnenim();
            }
        } catch (const kdb::DbError&) {
            oznam(Stav::Nezdar);
        }
    });
    std::unique_lock<std::mutex> z(m_mutex);
    // Nezdar ends the wait as well, so a lock that cannot be taken returns false instead of
    // hanging.
    m_zmena.wait(z, [this] { return m_stav != Stav::Ceka; });
    return m_stav == Stav::Drzi;
}

void DrzitelZamku::pust()
{
    {
        std::lock_guard<std::mutex> z(m_mutex);
        // A thread that failed keeps Nezdar; only a holding one is asked to let go.
        if (m_stav == Stav::Drzi)
            m_stav = Stav::Pustit;
        m_zmena.notify_all();
    }
    // Joined outside the mutex, because the woken thread must take the mutex again before it can
    // end.
    if (m_vlakno.joinable())
        m_vlakno.join();
}
