#include "workplaces/strom.h"

#include <QHash>
#include <QSet>

namespace pracoviste {

QString nazevNezarazenych()
{
    return QStringLiteral("nezařazené");
}

QStringList Strom::nadrazene() const
{
    QStringList seznam;
    for (const UzelStromu& u : umistene)
        seznam << u.system;
    return seznam;
}

Strom sestavStrom(const std::vector<RadekSystemu>& radky)
{
    Strom s;
    QHash<QString, int> umisteno; // name -> node index
    std::vector<const RadekSystemu*> cekajici;
    for (const RadekSystemu& r : radky) {
        if (r.nadrazeny.isEmpty()) {
            if (!umisteno.contains(r.system))
                umisteno.insert(r.system, int(s.umistene.size()));
            s.umistene.push_back({r.system, -1});
        } else {
            cekajici.push_back(&r);
        }
    }

    // Each pass attaches only to the nodes placed before it began, so the depth of a
    // node is the number of the pass that placed it.
    bool pripojeno = true;
    while (pripojeno && !cekajici.empty()) {
        const QHash<QString, int> predPruchodem = umisteno;
        std::vector<const RadekSystemu*> zbyvajici;
        pripojeno = false;
        for (const RadekSystemu* r : cekajici) {
            const auto rodic = predPruchodem.constFind(r->nadrazeny);
            if (rodic == predPruchodem.cend()) {
                zbyvajici.push_back(r);
                continue;
            }
            if (!umisteno.contains(r->system))
                umisteno.insert(r->system, int(s.umistene.size()));
            s.umistene.push_back({r->system, *rodic});
            pripojeno = true;
        }
        cekajici = std::move(zbyvajici);
    }
    for (const RadekSystemu* r : cekajici)
        s.nezarazene << r->system;
    return s;
}

QStringList systemSPotomky(const std::vector<RadekSystemu>& radky, const QString& system)
{
    QStringList seznam{system};
    QSet<QString> videno{system};
    for (qsizetype i = 0; i < seznam.size(); ++i) {
        const QString rodic = seznam[i];
        for (const RadekSystemu& r : radky) {
            if (r.nadrazeny == rodic && !videno.contains(r.system)) {
                videno.insert(r.system);
                seznam << r.system;
            }
        }
    }
    return seznam;
}

QStringList predci(const std::vector<RadekSystemu>& radky, const QString& system)
{
    QHash<QString, QString> rodice;
    for (const RadekSystemu& r : radky) {
        if (!rodice.contains(r.system))
            rodice.insert(r.system, r.nadrazeny);
    }
    QStringList seznam;
    QSet<QString> videno{system};
    QString rodic = rodice.value(system);
    while (!rodic.isEmpty() && rodice.contains(rodic) && !videno.contains(rodic)) {
        seznam << rodic;
        videno.insert(rodic);
        rodic = rodice.value(rodic);
    }
    return seznam;
}

} // namespace pracoviste
