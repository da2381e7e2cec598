/*
 * Builds a synthetic risk register in a new encrypted database file. novaDatabaze() opens the file
 * in its new-file mode with KLIC, lays out the schema in one committed transaction, then hands it
 * to naplnDatabazi(). naplnDatabazi() writes the lookup tables, a three-level site hierarchy and
 * d.pocetRizik risks with their protective equipment and subtasks, all inside a single
 * transaction. Every random choice comes from one mt19937 seeded with d.semeno, so the data
 * depends on that seed and on the order of the draws.
 */
#include "generator.h"

#include "db/database.h"
#include "db/ochrana/vytvoreni.h"

#include <QDate>
#include <QStringList>

#include <random>

namespace bench {

namespace {

// Numbers from 1: texty("Pracovník", 3) gives "Pracovník 1", "Pracovník 2" and "Pracovník 3".
QStringList texty(const char* zaklad, int pocet)
{
    QStringList t;
    for (int i = 1; i <= pocet; ++i)
        t << QStringLiteral("%1 %2").arg(QString::fromUtf8(zaklad)).arg(i);
    return t;
}

} // namespace

void naplnDatabazi(kdb::Database& db, const Data& d)
{
    // Every later draw shares this generator, so inserting or moving one call changes all the data
    // after it.
    std::mt19937 nahoda(d.semeno);
    // The element at the draw modulo the list size.
    auto vyber = [&](const QStringList& z) { return z[int(nahoda() % quint32(z.size()))]; };
    // True with probability p; each call consumes one draw.
    auto sance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(nahoda) < p; };

    // One transaction for every insert; without it, each statement would commit on its own.
    kdb::Transaction t(db);

    const QStringList zavaznost{QStringLiteral("Zanedbatelná"), QStringLiteral("Malá"), QStringLiteral("Střední"),
                                QStringLiteral("Velká"), QStringLiteral("Katastrofická")};
    const QStringList pravdepodobnost{QStringLiteral("Nepravděpodobná"), QStringLiteral("Málo pravděpodobná"),
                                      QStringLiteral("Pravděpodobná"), QStringLiteral("Velmi pravděpodobná"),
                                      QStringLiteral("Trvalá")};
    const QStringList frekvence{QStringLiteral("Ročně"), QStringLiteral("Měsíčně"), QStringLiteral("Týdně"),
                                QStringLiteral("Denně"), QStringLiteral("Trvale")};
    // Severity takes these values as they are. Probability takes value / 5 * 2 in integers: 10,
    // 20, 35, 50 and 75 give 4, 8, 14, 20 and 30. Frequency adds 5, giving 15 to 80.
    const int hodnoty[] = {10, 20, 35, 50, 75};
    for (int i = 0; i < 5; ++i) {
        db.execute(QStringLiteral("INSERT INTO zavaznost (zavaznost_popis, zavaznost) VALUES (?, ?)"), zavaznost[i],
                   hodnoty[i]);
        db.execute(QStringLiteral("INSERT INTO pravdepodobnost (pravdepodobnost_popis, pravdepodobnost) VALUES (?, ?)"),
                   pravdepodobnost[i], hodnoty[i] / 5 * 2);
        db.execute(QStringLiteral("INSERT INTO frekvence (frekvence_popis, frekvence) VALUES (?, ?)"), frekvence[i],
                   hodnoty[i] + 5);
    }
    // Lower bounds of the risk levels, from 0 up to 150.
    const struct {
        const char* nazev;
        int od;
    } urovne[] = {{"Bezvýznamné", 0}, {"Akceptovatelné", 5}, {"Mírné", 20}, {"Nežádoucí", 60}, {"Nepřijatelné", 150}};
    for (const auto& u : urovne)
        db.execute(QStringLiteral("INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES (?, ?)"),
                   QString::fromUtf8(u.nazev), u.od);
    // Two formulas, of which only the second is marked active.
    db.execute(QStringLiteral("INSERT INTO algoritmy (algoritmus, aktivni) VALUES ('Z*P+F', 0)"));
    db.execute(QStringLiteral("INSERT INTO algoritmy (algoritmus, aktivni) VALUES ('(Z+P)*F/2', 1)"));

    const QStringList pracovnici = texty("Pracovník", 40);
    for (const QString& p : pracovnici)
        db.execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES (?)"), p);
    const QStringList kategorie = texty("Kategorie nebezpečí", 10);
    QList<QStringList> druhy;
    for (const QString& k : kategorie) {
        db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie (nebezpeci_kategorie) VALUES (?)"), k);
        // Every category gets its own five kinds with the same names "Druh nebezpečí 1" to "5".
        // druhy[k] belongs to kategorie[k].
        druhy << texty("Druh nebezpečí", 5);
        for (const QString& d : druhy.last())
            db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie_druh (nebezpeci_druh, nebezpeci_kategorie) "
                                      "VALUES (?, ?)"),
                       d, k);
    }
    const QStringList poskozeni = texty("Část těla", 15);
    for (const QString& p : poskozeni)
        db.execute(QStringLiteral("INSERT INTO poskozeni (cast_tela) VALUES (?)"), p);
    const QStringList oop = texty("Ochranný prostředek", 25);
    for (const QString& o : oop)
        db.execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), o);

    // Three sites, five halls each, four workplaces in each hall.
    QStringList pracoviste, cesty;
    // 3 × 5 × 4 = 60 workplaces. pracoviste and cesty stay index-aligned; a path reads like "Závod
    // 1/Hala 1.2/Pracoviště 1.2.3".
    for (int a = 1; a <= 3; ++a) {
        const QString zavod = QStringLiteral("Závod %1").arg(a);
        db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, '')"), zavod);
        for (int b = 1; b <= 5; ++b) {
            const QString hala = QStringLiteral("Hala %1.%2").arg(a).arg(b);
            db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), hala, zavod);
            for (int c = 1; c <= 4; ++c) {
                const QString misto = QStringLiteral("Pracoviště %1.%2.%3").arg(a).arg(b).arg(c);
                db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), misto, hala);
                pracoviste << misto;
                cesty << zavod + QLatin1Char('/') + hala + QLatin1Char('/') + misto;
                // Five random workers per workplace. OR IGNORE skips a row the table's constraints
                // reject instead of failing the transaction.
                for (int p = 0; p < 5; ++p)
                    db.execute(QStringLiteral("INSERT OR IGNORE INTO system_pracovnik (system, pracovnik) VALUES (?, ?)"),
                               misto, vyber(pracovnici));
            }
        }
    }

    // 31 columns and 31 placeholders; the bindAll() arguments below must follow this column order.
    kdb::Statement riziko = db.prepare(QStringLiteral(
        "INSERT INTO kalvem (id_riziko, nebezpeci_druh, system, pracovnik, nebezpeci_kategorie, nebezpeci_zdroj, "
        "poskozeni_cast_tela, poskozeni_charakter, bezpecnostni_opatreni, zavaznost_popis, pravdepodobnost_popis, "
        "frekvence_popis, riziko, napravna_opatreni, opatreni_zodpovida, opatreni_termin, opatreni_splneno, "
        "pozadavek_id, cil, cilova_hodnota, zdroje, program_zodpovida, program_termin, program_splneno, poznamky, "
        "oopp_poskytnute, oopp_chybejici, pozadavek, dilci_ukoly, cesta, legislativa) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    kdb::Statement vybava =
        db.prepare(QStringLiteral("INSERT OR IGNORE INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (?, ?, ?)"));
    kdb::Statement ukol =
        db.prepare(QStringLiteral("INSERT INTO dilci_ukoly (id_riziko, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"));
    // Terms fall within 2000 days of this date.
    const QDate zacatek(2020, 1, 1);
    for (qint64 id = 1; id <= d.pocetRizik; ++id) {
        const int k = int(nahoda() % quint32(kategorie.size()));
        const int m = int(nahoda() % quint32(pracoviste.size()));
        // A closed risk gets a completion date 30 days after its term; an open one gets a null
        // date.
        const bool uzavrene = sance(d.podilUzavrenych);
        const bool sVybavou = sance(0.6);
        const bool sUkoly = sance(0.3);
        const QDate termin = zacatek.addDays(int(nahoda() % 2000));
        // Clears the previous risk's run before binding.
        riziko.reset();
        // About a tenth of risks get an empty frequency. riziko is 0.0, pozadavek_id is 0 and
        // legislativa is "n" for every risk.
        riziko.bindAll(id, vyber(druhy[k]), pracoviste[m], vyber(pracovnici), kategorie[k],
                       QStringLiteral("Zdroj nebezpečí u stroje %1").arg(nahoda() % 500),
                       vyber(poskozeni), QStringLiteral("Zhmoždění, řezná rána"),
                       QStringLiteral("Pravidelné školení, ochranné kryty"), vyber(zavaznost), vyber(pravdepodobnost),
                       sance(0.9) ? vyber(frekvence) : QString(), 0.0,
                       QStringLiteral("Doplnit ochranné kryty a značení"), QStringLiteral("Novák"), termin,
                       uzavrene ? termin.addDays(30) : QDate(), qint64(0), QString(), QString(), QString(),
                       QString(), QDate(), QDate(), QString(), QString::fromLatin1(sVybavou ? "ano" : "ne"),
                       QStringLiteral("ne"), QStringLiteral("ne"), QString::fromLatin1(sUkoly ? "ano" : "ne"),
                       cesty[m], QStringLiteral("n"));
        riziko.execute();
        if (sVybavou) {
            // 1 + draw % 3 gives 1 to 3 equipment rows, each marked provided ("a") with chance
            // 0.8.
            for (int i = 0, n = 1 + int(nahoda() % 3); i < n; ++i) {
                vybava.reset();
                vybava.bindAll(id, vyber(oop), QString::fromLatin1(sance(0.8) ? "a" : "n"));
                vybava.execute();
            }
        }
        if (sUkoly) {
            // One or two subtasks, due 7 and 14 days after the risk's term.
            for (int i = 0, n = 1 + int(nahoda() % 2); i < n; ++i) {
                ukol.reset();
                ukol.bindAll(id, termin.addDays(7 * (i + 1)), QStringLiteral("Dvořák"),
                             QStringLiteral("Kontrola provedení opatření %1").arg(i + 1));
                ukol.execute();
            }
        }
    }
    // All generated rows become visible at once.
    t.commit();
}

// The schema is committed in its own transaction before filling, so the fill's transaction starts
// on tables that already exist.
std::unique_ptr<kdb::Database> novaDatabaze(const QString& cesta, const Data& d)
{
    auto db = kdb::Database::open(cesta, QString::fromLatin1(KLIC), kdb::Database::Rezim::Nova);
    {
        kdb::Transaction t(*db);
        kdb::zalozSchema(*db);
        t.commit();
    }
    naplnDatabazi(*db, d);
    return db;
}

} // namespace bench
