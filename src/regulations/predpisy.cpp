#include "regulations/predpisy.h"

#include "core/prevody.h"
#include "db/database.h"

namespace predpisy {

namespace {

// The fields a list may be ordered by; the SQL text is taken from here, never from input.
constexpr const char* POLE_TRIDENI[] = {"cislo", "typ", "nazev", "vydano", "poznamka"};

Predpis ctiRadek(const kdb::Statement& s)
{
    Predpis p;
    p.id = s.integer(0);
    p.typ = s.text(1);
    p.cislo = s.text(2);
    p.nazev = s.text(3);
    p.vydano = s.date(4);
    p.poznamka = s.text(5);
    return p;
}

const QString SLOUPCE = QStringLiteral("predpis_id, typ, cislo, nazev, vydano, poznamka");

} // namespace

QStringList textyRadku(const Predpis& p)
{
    using prevody::orizni;
    return {QString::number(p.id), orizni(p.cislo), orizni(p.typ), orizni(p.nazev),
            p.vydano.isValid() ? p.vydano.toString(QStringLiteral("dd.MM.yyyy")) : QString(), orizni(p.poznamka)};
}

bool jePoleTrideni(const QString& pole)
{
    for (const char* p : POLE_TRIDENI) {
        if (pole == QLatin1String(p))
            return true;
    }
    return false;
}

std::vector<Predpis> nactiSeznam(kdb::Database& db, const QString& trideniDle, bool vzestupne)
{
    QString pole = QString::fromLatin1(POLE_TRIDENI[0]);
    for (const char* p : POLE_TRIDENI) {
        if (trideniDle == QLatin1String(p))
            pole = QString::fromLatin1(p);
    }
    const QString smer = vzestupne ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    kdb::Statement s = db.prepare(QStringLiteral("SELECT %1 FROM predpisy ORDER BY %2%3, predpis_id%3")
                                      .arg(SLOUPCE, pole, smer));
    std::vector<Predpis> v;
    while (s.next())
        v.push_back(ctiRadek(s));
    return v;
}

std::optional<Predpis> nacti(kdb::Database& db, qint64 id)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT %1 FROM predpisy WHERE predpis_id = ?").arg(SLOUPCE));
    s.bind(1, id);
    if (!s.next())
        return std::nullopt;
    return ctiRadek(s);
}

std::vector<std::optional<Predpis>> predpisyPozadavku(kdb::Database& db, qint64 pozadavekId)
{
    std::vector<std::optional<Predpis>> v;
    if (pozadavekId == 0)
        return v;
    // Kept by the connection: an export asks once for every risk it writes.
    auto s = db.cached(QStringLiteral("SELECT p.predpis_id, p.typ, p.cislo, p.nazev, p.vydano, p.poznamka "
                                      "FROM pozadavky_predpisy o LEFT JOIN predpisy p "
                                      "ON p.predpis_id = o.predpis_id WHERE o.pozadavek_id = ? "
                                      "ORDER BY o.predpis_id"));
    s->bind(1, pozadavekId);
    while (s->next()) {
        if (s->isNull(0))
            v.emplace_back();
        else
            v.emplace_back(ctiRadek(*s));
    }
    return v;
}

QStringList typy(kdb::Database& db)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT typ FROM typ ORDER BY rowid"));
    QStringList t;
    while (s.next())
        t << s.text(0);
    return t;
}

std::optional<qint64> najdiVolneId(kdb::Database& db, Ciselna tabulka)
{
    // An id stays taken while a row that others see still names it: a requirement's link
    // to a deleted regulation, a risk's reference to a deleted requirement. Given out
    // again, it would show them a record they never referred to.
    const QString sql = tabulka == Ciselna::Predpisy
                            ? QStringLiteral("SELECT predpis_id FROM predpisy UNION "
                                             "SELECT predpis_id FROM pozadavky_predpisy ORDER BY 1")
                            : QStringLiteral("SELECT pozadavek_id FROM pozadavky UNION "
                                             "SELECT pozadavek_id FROM kalvem WHERE pozadavek_id IS NOT NULL ORDER BY 1");
    kdb::Statement s = db.prepare(sql);
    qint64 kandidat = 1;
    while (kandidat <= NEJVYSSI_ID && s.next()) {
        const double id = s.real(0);
        if (id == double(kandidat))
            ++kandidat;
        else if (id > double(kandidat))
            break; // the ids run in ascending order: the candidate is free
    }
    if (kandidat > NEJVYSSI_ID)
        return std::nullopt;
    return kandidat;
}

} // namespace predpisy
