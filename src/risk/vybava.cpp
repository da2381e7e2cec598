#include "risk/vybava.h"

#include "core/prevody.h"
#include "db/database.h"
#include "regulations/predpisy.h"

#include <algorithm>

namespace riziko {

QString priznakSeznamu(const QString& cil)
{
    return QLatin1String(cil == QLatin1String(CilChybejici) ? PriznakChybi : PriznakPoskytnuto);
}

void zapisSeznam(std::vector<Oopp>& radky, const QStringList& polozky, const QString& priznak)
{
    for (const QString& p : polozky) {
        auto it = std::find_if(radky.begin(), radky.end(), [&](const Oopp& o) { return o.oop == p; });
        if (it == radky.end())
            it = std::find_if(radky.begin(), radky.end(), [](const Oopp& o) { return o.oop.isEmpty(); });
        if (it == radky.end()) {
            radky.push_back({p, priznak});
        } else {
            it->oop = p;
            it->poskytnuto = priznak;
        }
    }
}

bool uvolni(std::vector<Oopp>& radky, const QString& polozka)
{
    auto it = std::find_if(radky.begin(), radky.end(), [&](const Oopp& o) { return o.oop == polozka; });
    if (it == radky.end() || polozka.isEmpty())
        return false;
    *it = Oopp{};
    return true;
}

QStringList nabidkaOopp(kdb::Database& db, const QString& cil, const QStringList& poskytnute,
                        const QStringList& chybejici)
{
    QStringList uvedene;
    for (const QString& s : poskytnute)
        uvedene << prevody::orizni(s);
    if (cil == QLatin1String(CilChybejici))
        for (const QString& s : chybejici)
            uvedene << prevody::orizni(s);
    QStringList vysledek;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT oop FROM oop ORDER BY oop"));
    while (s.next()) {
        const QString oop = s.text(0);
        if (!uvedene.contains(oop))
            vysledek << oop;
    }
    return vysledek;
}

std::vector<std::optional<Predpis>> predpisyPozadavku(kdb::Database& db, qint64 pozadavekId)
{
    std::vector<std::optional<Predpis>> v;
    for (const std::optional<predpisy::Predpis>& p : predpisy::predpisyPozadavku(db, pozadavekId)) {
        if (!p) {
            v.emplace_back();
            continue;
        }
        const QStringList t = predpisy::textyRadku(*p);
        v.push_back(Predpis{t[0], t[1], t[2], t[3], t[4], t[5]});
    }
    return v;
}

std::vector<Pozadavek> pozadavkyKVyberu(kdb::Database& db)
{
    std::vector<Pozadavek> v;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT pozadavek_id, pozadavek1, pozadavek2, pozadavek3, pozadavek4 "
                                                 "FROM pozadavky ORDER BY pozadavek1 COLLATE CZ, pozadavek_id"));
    while (s.next())
        v.push_back({s.integer(0), prevody::orizni(s.text(1) + s.text(2) + s.text(3) + s.text(4))});
    return v;
}

} // namespace riziko
