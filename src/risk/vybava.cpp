#include "risk/vybava.h"

#include "core/prevody.h"
#include "db/database.h"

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
    if (pozadavekId == 0)
        return v;
    std::vector<qint64> odkazy;
    {
        kdb::Statement s =
            db.prepare(QStringLiteral("SELECT predpis_id FROM pozadavky_predpisy WHERE pozadavek_id = ? ORDER BY rowid"));
        s.bind(1, pozadavekId);
        while (s.next())
            odkazy.push_back(s.integer(0));
    }
    kdb::Statement p = db.prepare(
        QStringLiteral("SELECT predpis_id, cislo, typ, nazev, vydano, poznamka FROM predpisy WHERE predpis_id = ?"));
    for (qint64 id : odkazy) {
        p.reset();
        p.bind(1, id);
        if (!p.next()) {
            v.emplace_back();
            continue;
        }
        using prevody::orizni;
        v.push_back(Predpis{QString::number(p.integer(0)), orizni(p.text(1)), orizni(p.text(2)), orizni(p.text(3)),
                            p.isNull(4) ? QString() : prevody::datumNaObrazovku(p.date(4)), orizni(p.text(5))});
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
