#include "support/drzitelzamku.h"

#include "core/nastaveni.h"
#include "db/database.h"

DrzitelZamku::DrzitelZamku(const QString& cesta, Zamek zamek)
    : m_cesta(cesta)
    , m_zamek(zamek)
{
}

DrzitelZamku::~DrzitelZamku()
{
    pust();
}

bool DrzitelZamku::zamkni()
{
    m_vlakno = std::thread([this] {
        const auto oznam = [this](Stav stav) {
            std::lock_guard<std::mutex> z(m_mutex);
            m_stav = stav;
            m_zmena.notify_all();
        };
        try {
            auto db = kdb::Database::open(m_cesta, nastaveni::hesloDatabaze());
            kdb::Transaction t(*db, m_zamek == Zamek::Commit ? kdb::Transaction::Zacatek::Vyhradne
                                                              : kdb::Transaction::Zacatek::Okamzite);
            db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')"));
            oznam(Stav::Drzi);
            std::unique_lock<std::mutex> z(m_mutex);
            m_zmena.wait(z, [this] { return m_stav == Stav::Pustit; });
        } catch (const kdb::DbError&) {
            oznam(Stav::Nezdar);
        }
    });
    std::unique_lock<std::mutex> z(m_mutex);
    m_zmena.wait(z, [this] { return m_stav != Stav::Ceka; });
    return m_stav == Stav::Drzi;
}

void DrzitelZamku::pust()
{
    {
        std::lock_guard<std::mutex> z(m_mutex);
        if (m_stav == Stav::Drzi)
            m_stav = Stav::Pustit;
        m_zmena.notify_all();
    }
    if (m_vlakno.joinable())
        m_vlakno.join();
}
