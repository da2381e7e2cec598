#include "evaluation/vypocet.h"

#include "core/prevody.h"
#include "db/database.h"
#include "db/funkce.h"
#include "evaluation/vzorec.h"

#include <QHash>

#include <array>
#include <cmath>
#include <optional>

namespace hodnoceni {

namespace {

const QString NESOULAD = QStringLiteral("Nesoulad");
const QString BEZ_ALGORITMU = QStringLiteral("Nezvolen algoritmus výpočtu");

struct Stupnice {
    const char* dotaz;
    const char* nesoulad;
};

const std::array<Stupnice, 3> STUPNICE = {{
    {"SELECT zavaznost FROM zavaznost WHERE zavaznost_popis = ? LIMIT 2",
     "Nesoulad mezi rizikem a číselníkem závažnosti"},
    {"SELECT pravdepodobnost FROM pravdepodobnost WHERE pravdepodobnost_popis = ? LIMIT 2",
     "Nesoulad mezi rizikem a číselníkem pravděpodobnosti"},
    {"SELECT frekvence FROM frekvence WHERE frekvence_popis = ? LIMIT 2",
     "Nesoulad mezi rizikem a číselníkem frekvence"},
}};

// Finds the value texts of scale entries by description. The database decides which
// description matches (Czech, regardless of letter case), and each description is looked
// up once per run.
class Hledani {
public:
    explicit Hledani(kdb::Database& db)
        : m_db(db)
    {
    }

    // The value text, or nullopt when not exactly one entry has the description.
    std::optional<QString> text(int stupnice, const QString& popis)
    {
        QHash<QString, std::optional<QString>>& pamet = m_pamet[size_t(stupnice)];
        auto it = pamet.constFind(popis);
        if (it != pamet.constEnd())
            return *it;
        // Kept by the connection: a risk computed on its own does not prepare the lookup anew.
        auto s = m_db.cached(QString::fromUtf8(STUPNICE[size_t(stupnice)].dotaz));
        s->bind(1, popis);
        std::optional<QString> v;
        int radku = 0;
        double hodnota = 0;
        while (s->next()) {
            ++radku;
            hodnota = s->real(0);
        }
        if (radku == 1)
            v = textHodnoty(hodnota);
        pamet.insert(popis, v);
        return v;
    }

private:
    kdb::Database& m_db;
    std::array<QHash<QString, std::optional<QString>>, 3> m_pamet;
};

// The value texts of one risk; a scale entry not found leaves its letter without a value
// and adds the scale's message.
std::array<QString, 3> hodnotyRizika(Hledani& h, const std::array<QString, 3>& popisy, bool sFrekvenci,
                                     std::vector<Zprava>& zpravy)
{
    std::array<QString, 3> t;
    for (int i = 0; i < 3; ++i) {
        if (i == 2 && !sFrekvenci)
            break;
        if (std::optional<QString> v = h.text(i, popisy[size_t(i)]))
            t[size_t(i)] = *v;
        else
            zpravy.push_back({QString::fromUtf8(STUPNICE[size_t(i)].nesoulad), NESOULAD, Ikona::Kriticka});
    }
    return t;
}

} // namespace

QString aktivniAlgoritmus(kdb::Database& db)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT algoritmus FROM algoritmy WHERE aktivni = 1 LIMIT 2"));
    QString text;
    int radku = 0;
    while (s.next()) {
        ++radku;
        text = s.text(0);
    }
    return radku == 1 ? text : QString();
}

void NactiAlgoritmus(kdb::Database* db, QString& algoritmus)
{
    QString text;
    if (db) {
        try {
            text = aktivniAlgoritmus(*db);
        } catch (const kdb::DbError&) {
            text.clear();
        }
    }
    algoritmus = text;
}

VypocetRizika vypocitejRiziko(kdb::Database& db, const QString& zavaznost, const QString& pravdepodobnost,
                              const QString& frekvence)
{
    VypocetRizika v;
    if (prevody::orizni(zavaznost).isEmpty()) {
        v.stav = VypocetRizika::ChybiZavaznost;
        v.zpravy.push_back({QStringLiteral("Závažnost musí být zvolena"), QStringLiteral("Závažnost"), Ikona::Kriticka});
        return v;
    }
    if (prevody::orizni(pravdepodobnost).isEmpty()) {
        v.stav = VypocetRizika::ChybiPravdepodobnost;
        v.zpravy.push_back({QStringLiteral("Pravděpodobnost musí být zvolena"), QStringLiteral("Pravděpodobnost"),
                            Ikona::Kriticka});
        return v;
    }
    // The descriptions are looked up as the boxes hold them, blanks included.
    Hledani h(db);
    const std::array<QString, 3> t = hodnotyRizika(h, {zavaznost, pravdepodobnost, frekvence},
                                                   !prevody::orizni(frekvence).isEmpty(), v.zpravy);
    const QString algoritmus = aktivniAlgoritmus(db);
    if (algoritmus.isEmpty()) {
        v.stav = VypocetRizika::BezAlgoritmu;
        v.zpravy.push_back({BEZ_ALGORITMU, QString(), Ikona::Kriticka});
        return v;
    }
    v.hodnota = Vzorec(algoritmus).vysledek(t[0], t[1], t[2]);
    return v;
}

Prepocet prepocitej(kdb::Database& db)
{
    Prepocet p;
    // Read first, write after: the statement that reads the risks is finished before the
    // first update.
    struct Riziko {
        qint64 radek;
        std::array<QString, 3> popisy;
    };
    std::vector<Riziko> rizika;
    {
        kdb::Statement s = db.prepare(
            QStringLiteral("SELECT rowid, zavaznost_popis, pravdepodobnost_popis, frekvence_popis FROM kalvem WHERE ") +
            QString::fromLatin1(kdb::OTEVRENE_RIZIKO) + QStringLiteral(" ORDER BY id_riziko"));
        while (s.next()) {
            rizika.push_back({s.integer(0),
                              {prevody::orizni(s.text(1)), prevody::orizni(s.text(2)), prevody::orizni(s.text(3))}});
        }
    }
    if (rizika.empty())
        return p;

    const QString algoritmus = aktivniAlgoritmus(db);
    const Vzorec vzorec(algoritmus);
    Hledani h(db);
    kdb::Statement zapis = db.prepare(QStringLiteral("UPDATE kalvem SET riziko = ? WHERE rowid = ?"));
    std::vector<double> hodnoty;
    hodnoty.reserve(rizika.size());
    for (const Riziko& r : rizika) {
        const std::array<QString, 3> t = hodnotyRizika(h, r.popisy, !r.popisy[2].isEmpty(), p.zpravy);
        if (algoritmus.isEmpty()) {
            p.zpravy.push_back({BEZ_ALGORITMU, QString(), Ikona::Kriticka});
            p.bezAlgoritmu = true;
            return p;
        }
        std::optional<double> v = vzorec.hodnota(t[0], t[1], t[2]);
        // A value that the single-precision column cannot hold has no value either.
        if (!v || !kdb::jeSingle(*v))
            v = 0.0;
        hodnoty.push_back(*v);
    }
    for (size_t i = 0; i < rizika.size(); ++i) {
        zapis.reset();
        zapis.bind(1, hodnoty[i]).bind(2, rizika[i].radek);
        p.zapsano += zapis.execute();
    }
    return p;
}

Prepocet PrepocetRizik(kdb::Database& db)
{
    kdb::Transaction t(db);
    Prepocet p = prepocitej(db);
    t.commit();
    return p;
}

} // namespace hodnoceni
