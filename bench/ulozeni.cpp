// One risk saved at a register of many risks: the risk window's save (an edited risk and
// a new one) against the raw engine running the same statements on the same file in the
// same run: the lookups the save needs (scales, active formula, duplicates of a new
// risk, the workplace tree) and its writes (the risk row, its equipment and sub-tasks,
// the workplace path of the open risks whose path differs, the derived columns), each save
// one transaction. Measured at an ordinary workplace and at one that holds every third
// risk (a large plant with few workplaces); the ratio is the worse of the two.
// Usage: bench_ulozeni [number of risks]
#include "generator.h"
#include "velikost.h"

#include "core/komunikace.h"
#include "db/database.h"
#include "db/sqlite.h"
#include "risk/riziko.h"
#include "risk/ulozeni.h"
#include "workplaces/cesta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Every message is a failure of the bench; questions are answered yes.
class Ticha : public Komunikace {
public:
    void zprava(const QString& text, const QString&, Ikona) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
    bool otazka(const QString&, const QString&, Ikona) override { return true; }
};

void over(int rc, sqlite3* db, int ocekavany = SQLITE_OK)
{
    if (rc != ocekavany) {
        std::fprintf(stderr, "engine: %s (%d)\n", sqlite3_errmsg(db), rc);
        std::exit(1);
    }
}

// A value bound to a raw statement.
struct Hodnota {
    enum { Text, Cislo, Null } druh;
    QByteArray text;
    double cislo = 0;
};

// One statement prepared, bound and run to its end; the rows it gave.
int spust(sqlite3* db, const char* sql, const std::vector<Hodnota>& hodnoty = {})
{
    sqlite3_stmt* s = nullptr;
    over(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
    for (size_t i = 0; i < hodnoty.size(); ++i) {
        const Hodnota& h = hodnoty[i];
        const int n = int(i) + 1;
        if (h.druh == Hodnota::Text)
            sqlite3_bind_text(s, n, h.text.constData(), int(h.text.size()), SQLITE_TRANSIENT);
        else if (h.druh == Hodnota::Cislo)
            sqlite3_bind_double(s, n, h.cislo);
        else
            sqlite3_bind_null(s, n);
    }
    int radku = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        ++radku;
    over(rc, db, SQLITE_DONE);
    sqlite3_finalize(s);
    return radku;
}

Hodnota text(const QString& t)
{
    return {Hodnota::Text, t.toUtf8(), 0};
}
Hodnota cislo(double c)
{
    return {Hodnota::Cislo, {}, c};
}

// The stored row of a risk, column by column, for the raw statements.
std::vector<Hodnota> radek(sqlite3* db, qint64 id, QStringList& sloupce)
{
    std::vector<Hodnota> v;
    sqlite3_stmt* s = nullptr;
    over(sqlite3_prepare_v2(db, "SELECT * FROM kalvem WHERE id_riziko = ?", -1, &s, nullptr), db);
    sqlite3_bind_int64(s, 1, id);
    over(sqlite3_step(s), db, SQLITE_ROW);
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
        sloupce << QString::fromUtf8(sqlite3_column_name(s, c));
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_NULL:
            v.push_back({Hodnota::Null, {}, 0});
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            v.push_back(cislo(sqlite3_column_double(s, c)));
            break;
        default:
            v.push_back({Hodnota::Text, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c))), 0});
        }
    }
    sqlite3_finalize(s);
    return v;
}

// The columns a save writes: the 24 after the id, and the breach of requirements.
std::vector<int> zapisovane(const QStringList& sloupce)
{
    std::vector<int> v;
    for (int c = 1; c <= 24; ++c)
        v.push_back(c);
    v.push_back(int(sloupce.indexOf(QLatin1String("legislativa"))));
    return v;
}

struct Syrove {
    sqlite3* db;
    QStringList sloupce;          // of kalvem, in order
    std::vector<Hodnota> vzor;    // the edited risk's row
    QByteArray system, cesta;
    std::vector<std::pair<QByteArray, QByteArray>> vybava;
    std::vector<std::pair<QByteArray, QByteArray>> ukoly; // deadline (ISO), task

    void hodnoceni(const std::vector<Hodnota>& r) const
    {
        const auto i = [&](const char* n) { return size_t(sloupce.indexOf(QLatin1String(n))); };
        spust(db, "SELECT zavaznost FROM zavaznost WHERE zavaznost_popis = ? LIMIT 2", {r[i("zavaznost_popis")]});
        spust(db, "SELECT pravdepodobnost FROM pravdepodobnost WHERE pravdepodobnost_popis = ? LIMIT 2",
              {r[i("pravdepodobnost_popis")]});
        spust(db, "SELECT frekvence FROM frekvence WHERE frekvence_popis = ? LIMIT 2", {r[i("frekvence_popis")]});
        spust(db, "SELECT algoritmus FROM algoritmy WHERE aktivni = 1 LIMIT 2");
    }

    void seznamyACesta(double id) const
    {
        spust(db, "DELETE FROM oop_kalvem WHERE id_riziko = ?", {cislo(id)});
        spust(db, "DELETE FROM dilci_ukoly WHERE id_riziko = ?", {cislo(id)});
        for (const auto& [oop, poskytnuto] : vybava)
            spust(db, "INSERT OR IGNORE INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (?, ?, ?)",
                  {cislo(id), {Hodnota::Text, oop, 0}, {Hodnota::Text, poskytnuto, 0}});
        for (const auto& [termin, ukol] : ukoly)
            spust(db, "INSERT OR IGNORE INTO dilci_ukoly (id_riziko, termin, ukol, zodpovida) VALUES (?, ?, ?, ?)",
                  {cislo(id), {Hodnota::Text, termin, 0}, {Hodnota::Text, ukol, 0}, text(QStringLiteral("Dvořák"))});
        spust(db, "SELECT system, COALESCE(system_nadrazeny, '') FROM systemy ORDER BY system");
        spust(db,
              "UPDATE kalvem SET cesta = ?1 WHERE system = ?2 AND opatreni_splneno IS NULL AND program_splneno IS NULL "
              "AND cesta IS NOT ?1 COLLATE BINARY",
              {{Hodnota::Text, cesta, 0}, {Hodnota::Text, system, 0}});
        spust(db,
              "UPDATE kalvem SET "
              "pozadavek = CASE WHEN pozadavek_id IS NOT NULL AND pozadavek_id <> 0 THEN 'ano' ELSE 'ne' END, "
              "dilci_ukoly = CASE WHEN EXISTS (SELECT 1 FROM dilci_ukoly AS d WHERE d.id_riziko = ?1) "
              "THEN 'ano' ELSE 'ne' END, "
              "oopp_poskytnute = CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem AS o WHERE o.id_riziko = ?1 "
              "AND o.oop_poskytnuto = 'a') THEN 'ano' ELSE 'ne' END, "
              "oopp_chybejici = CASE WHEN EXISTS (SELECT 1 FROM oop_kalvem AS o WHERE o.id_riziko = ?1 "
              "AND o.oop_poskytnuto = 'n') THEN 'ano' ELSE 'ne' END "
              "WHERE id_riziko = ?1",
              {cislo(id)});
    }

    // The edited risk with a new text of its corrective measures.
    void uprav(qint64 id, const QString& opatreni) const
    {
        std::vector<Hodnota> r = vzor;
        r[size_t(sloupce.indexOf(QLatin1String("napravna_opatreni")))] = text(opatreni);
        hodnoceni(r);
        over(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        QStringList nastav;
        std::vector<Hodnota> h;
        for (int c : zapisovane(sloupce)) {
            nastav << sloupce[c] + QStringLiteral(" = ?");
            h.push_back(r[size_t(c)]);
        }
        h.push_back(cislo(double(id)));
        spust(db, QStringLiteral("UPDATE kalvem SET %1 WHERE id_riziko = ?").arg(nastav.join(QStringLiteral(", "))).toUtf8().constData(), h);
        seznamyACesta(double(id));
        over(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }

    // A new risk like the edited one, from another source of danger.
    void novy(const QString& zdroj) const
    {
        std::vector<Hodnota> r = vzor;
        r[size_t(sloupce.indexOf(QLatin1String("nebezpeci_zdroj")))] = text(zdroj);
        hodnoceni(r);
        QStringList podminky;
        std::vector<Hodnota> h;
        for (const char* n : {"system", "pracovnik", "nebezpeci_kategorie", "nebezpeci_druh", "nebezpeci_zdroj",
                              "poskozeni_cast_tela", "poskozeni_charakter"}) {
            podminky << QLatin1String(n) + QStringLiteral(" = ?");
            h.push_back(r[size_t(sloupce.indexOf(QLatin1String(n)))]);
        }
        spust(db, (QStringLiteral("SELECT count(*) FROM kalvem WHERE ") + podminky.join(QStringLiteral(" AND ")) +
                   QStringLiteral(" AND opatreni_splneno IS NULL AND program_splneno IS NULL"))
                      .toUtf8()
                      .constData(),
              h);
        over(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* s = nullptr;
        over(sqlite3_prepare_v2(db, "SELECT max(id_riziko) FROM kalvem", -1, &s, nullptr), db);
        sqlite3_step(s);
        const double id = sqlite3_column_double(s, 0) + 1;
        sqlite3_finalize(s);
        QStringList jmena, otazniky;
        std::vector<Hodnota> v{cislo(id)};
        jmena << sloupce[0];
        otazniky << QStringLiteral("?");
        for (int c : zapisovane(sloupce)) {
            jmena << sloupce[c];
            otazniky << QStringLiteral("?");
            v.push_back(r[size_t(c)]);
        }
        spust(db, QStringLiteral("INSERT INTO kalvem (%1) VALUES (%2)")
                      .arg(jmena.join(QStringLiteral(", ")), otazniky.join(QStringLiteral(", ")))
                      .toUtf8()
                      .constData(),
              v);
        seznamyACesta(id);
        over(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
};

// The time of one save (an edited and a new risk) of the risk `id`, ours and raw, the fastest
// of alternating rounds.
std::pair<qint64, qint64> mer(kdb::Database& db, qint64 id)
{
    const riziko::Riziko puvodni = *riziko::nacti(db, id);
    Syrove syrove{db.handle(), {}, {}, {}, {}, {}, {}};
    syrove.vzor = radek(db.handle(), id, syrove.sloupce);
    syrove.system = puvodni[riziko::System].toUtf8();
    syrove.cesta = pracoviste::sestavCestu(db, puvodni[riziko::System]).cesta.toUtf8();
    for (const riziko::Oopp& o : puvodni.oopp)
        syrove.vybava.emplace_back(o.oop.toUtf8(), o.poskytnuto.toUtf8());
    {
        kdb::Statement s = db.prepare(QStringLiteral("SELECT termin, ukol FROM dilci_ukoly WHERE id_riziko = ? ORDER BY rowid"));
        s.bind(1, id);
        while (s.next())
            syrove.ukoly.emplace_back(s.text(0).toUtf8(), s.text(1).toUtf8());
    }

    Ticha k;
    // What the window hands the save: the loaded risk and its state after the edit.
    auto ulozeni = [&](int kolo) {
        std::pair<riziko::Ulozeni, riziko::Ulozeni> v;
        riziko::Ulozeni& u = v.first;
        u.rezim = riziko::Rezim::Upravit;
        u.id = id;
        u.puvodni = *riziko::nacti(db, id);
        u.aktualni = u.puvodni;
        u.aktualni[riziko::NapravnaOpatreni] = QStringLiteral("Opatření, kolo %1").arg(kolo);
        riziko::Ulozeni& n = v.second;
        n.rezim = riziko::Rezim::Novy;
        n.puvodni = riziko::novy();
        n.aktualni = u.aktualni;
        n.aktualni[riziko::NebezpeciZdroj] = QStringLiteral("Nový zdroj, kolo %1").arg(kolo);
        return v;
    };

    qint64 nas = -1, syrovy = -1;
    for (int kolo = 0; kolo < 7; ++kolo) {
        const auto [u, n] = ulozeni(kolo);
        QElapsedTimer cas;
        cas.start();
        if (riziko::uloz(db, u, k).konec != riziko::Vysledek::Ulozeno
            || riziko::uloz(db, n, k).konec != riziko::Vysledek::Ulozeno)
            std::exit(1);
        const qint64 t = cas.nsecsElapsed();
        nas = nas < 0 ? t : std::min(nas, t);
        cas.restart();
        syrove.uprav(id, QStringLiteral("Surové opatření, kolo %1").arg(kolo));
        syrove.novy(QStringLiteral("Surový zdroj, kolo %1").arg(kolo));
        const qint64 s = cas.nsecsElapsed();
        syrovy = syrovy < 0 ? s : std::min(syrovy, s);
    }
    return {nas, syrovy};
}

// The first open risk with equipment from `od` on that `vyhovuje` accepts.
template <typename Podminka>
qint64 otevreneSVybavou(kdb::Database& db, qint64 od, Podminka vyhovuje)
{
    for (qint64 id = od;; ++id) {
        const auto r = riziko::nacti(db, id);
        if (!r)
            std::exit(1);
        if (!r->uzavrene() && !r->oopp.empty() && vyhovuje(*r))
            return id;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 pocet = bench::velikost(argc, argv, 100000);
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("bench.mdb"));
    bench::novaDatabaze(cesta, {pocet, 0.2, 1}).reset();
    auto db = kdb::Database::open(cesta, QString::fromLatin1(bench::KLIC));

    // A large plant with few workplaces: every third risk moves to one workplace.
    const QString velke = QStringLiteral("Pracoviště 1.1.1");
    {
        kdb::Transaction t(*db);
        db->execute(QStringLiteral("UPDATE kalvem SET system = ?, cesta = ? WHERE CAST(id_riziko AS INTEGER) % 3 = 0"),
                    velke, pracoviste::sestavCestu(*db, velke).cesta);
        t.commit();
    }
    const qint64 vVelkem = db->count(QStringLiteral("SELECT count(*) FROM kalvem WHERE system = ?"), velke);

    // Open risks with equipment and sub-tasks in the middle of the table: one of an ordinary
    // workplace, one of the large one.
    const qint64 bezny = otevreneSVybavou(*db, pocet / 2, [&](const riziko::Riziko& r) { return r[riziko::System] != velke; });
    const qint64 velky = otevreneSVybavou(*db, pocet / 2, [&](const riziko::Riziko& r) { return r[riziko::System] == velke; });
    const auto [nasBezny, syrovyBezny] = mer(*db, bezny);
    const auto [nasVelky, syrovyVelky] = mer(*db, velky);

    const double pomerBezny = double(nasBezny) / double(syrovyBezny);
    const double pomerVelky = double(nasVelky) / double(syrovyVelky);
    std::printf("risks: %lld\n", static_cast<long long>(pocet));
    std::printf("save of one risk (edited and new) at an ordinary workplace, riziko::uloz: %.2f ms\n",
                double(nasBezny) / 2e6);
    std::printf("raw statements: %.2f ms\n", double(syrovyBezny) / 2e6);
    std::printf("ratio at an ordinary workplace: %.2f\n", pomerBezny);
    std::printf("save of one risk (edited and new) at a workplace of %lld risks, riziko::uloz: %.2f ms\n",
                static_cast<long long>(vVelkem), double(nasVelky) / 2e6);
    std::printf("raw statements: %.2f ms\n", double(syrovyVelky) / 2e6);
    std::printf("ratio at the large workplace: %.2f\n", pomerVelky);
    std::printf("ratio: %.2f\n", std::max(pomerBezny, pomerVelky));
    return 0;
}
