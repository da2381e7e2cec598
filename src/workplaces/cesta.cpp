#include "workplaces/cesta.h"

#include "core/prevody.h"
#include "db/database.h"

#include <QHash>
#include <QSet>

namespace pracoviste {

std::vector<RadekSystemu> nactiSystemy(kdb::Database& db)
{
    std::vector<RadekSystemu> radky;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT system, COALESCE(system_nadrazeny, '') FROM systemy ORDER BY system"));
    while (s.next())
        radky.push_back({s.text(0), s.text(1)});
    return radky;
}

namespace {

using Rodice = QHash<QString, QString>;

// Each name's parent. The first row of a name wins, as a walk through the table in key
// order finds it.
Rodice rodice(const std::vector<RadekSystemu>& radky)
{
    Rodice r;
    r.reserve(qsizetype(radky.size()));
    for (const RadekSystemu& radek : radky) {
        if (!r.contains(radek.system))
            r.insert(radek.system, radek.nadrazeny);
    }
    return r;
}

Cesta sestav(const Rodice& rodice, const QString& system)
{
    Cesta c;
    const QString hledany = prevody::orizni(system);
    const auto vlastni = rodice.constFind(hledany);
    if (vlastni == rodice.cend()) {
        c.cesta = system;
        return c;
    }
    QString predci;
    QString aktualni = hledany;
    QString rodic = *vlastni;
    if (prevody::orizni(rodic).isEmpty())
        rodic.clear();
    QSet<QString> naCeste{hledany};
    while (!rodic.isEmpty() && !naCeste.contains(rodic)) {
        predci.prepend(rodic + QLatin1Char('/'));
        naCeste.insert(rodic);
        aktualni = rodic;
        rodic = rodice.value(aktualni);
    }
    c.prvni = aktualni;
    c.cesta = predci + system;
    return c;
}

} // namespace

Cesta sestavCestu(const std::vector<RadekSystemu>& radky, const QString& system)
{
    return sestav(rodice(radky), system);
}

int delkaCesty(const QString& cesta)
{
    return int(prevody::orizni(cesta).size());
}

Cesta sestavCestu(kdb::Database& db, const QString& system)
{
    return sestavCestu(nactiSystemy(db), system);
}

int DelkaCesty(kdb::Database& db, const QString& system)
{
    return delkaCesty(sestavCestu(db, system).cesta);
}

bool AktualizujCestuSystemu(kdb::Database& db, const QString& system)
{
    return AktualizujCestuSystemu(db, nactiSystemy(db), system);
}

bool AktualizujCestuSystemu(kdb::Database& db, const std::vector<RadekSystemu>& radky, const QString& system)
{
    const Cesta c = sestavCestu(radky, system);
    // The untrimmed path is what is stored, so it is the one that must fit.
    if (delkaCesty(c.cesta) >= MAX_DELKA_CESTY || c.cesta.size() >= MAX_DELKA_CESTY)
        return false;
    // `cesta` compares in CZ, which ignores letter case: a path whose case changed has to
    // be written all the same, so the comparison is binary.
    db.execute(QStringLiteral("UPDATE kalvem SET cesta = ?1 WHERE system = ?2 AND ") +
                   QLatin1String(kdb::OTEVRENE_RIZIKO) + QStringLiteral(" AND cesta IS NOT ?1 COLLATE BINARY"),
               c.cesta, system);
    return true;
}

std::optional<QString> prvniPrilisDlouha(const std::vector<RadekSystemu>& radky, const QSet<QString>* jen)
{
    const Rodice r = rodice(radky);
    for (const RadekSystemu& radek : radky) {
        if (jen && !jen->contains(radek.system))
            continue;
        if (delkaCesty(sestav(r, radek.system).cesta) >= MAX_DELKA_CESTY)
            return radek.system;
    }
    return std::nullopt;
}

std::optional<QString> prvniPrilisDlouha(kdb::Database& db)
{
    return prvniPrilisDlouha(nactiSystemy(db));
}

QString zpravaDelkyCesty(const QString& system)
{
    return QStringLiteral("Strom systémů se systémem '") + system +
           QStringLiteral("' přesahuje maximální povolenou délku. Upravte systém/strom systémů.");
}

} // namespace pracoviste
