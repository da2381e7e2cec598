/*
 * Describes the database's tables once as data and turns each description into SQLite's CREATE
 * TABLE text. vytvor() builds the list of tables with their columns and keys, and schema() keeps
 * that list in a static built on the first call. tabulka() and delkaTextu() look tables and text
 * lengths up in it and throw std::out_of_range for unknown names. createTableSql() joins the
 * clause that definiceSloupce() gives each column, with its type, NOT NULL and CHECK parts, and
 * ends with the table's primary key.
 */
#include "db/schema.h"

#include <stdexcept>

namespace kdb {

namespace {

// Shorthands for the column lists below.
Sloupec text(const char* n, int size, bool zeroLength, int attr, int pos, bool required = false)
{
    // In text() zeroLength comes before attr and required comes last, while datum() takes required
    // before zeroLength; bool and int convert into each other, so a call with its arguments in the
    // wrong order still compiles.
    return {QString::fromLatin1(n), Typ::Text, size, required, zeroLength, attr, pos};
}
Sloupec single(const char* n, int attr, int pos, bool required = false)
{
    // A single always has size 4 and never allows zero length; the size matters only to the
    // schema, since definiceSloupce() checks length for text columns alone.
    return {QString::fromLatin1(n), Typ::Single, 4, required, false, attr, pos};
}
Sloupec datum(const char* n, int attr, int pos, bool required = false, bool zeroLength = false)
{
    // A date has size 8 and zero length off by default; predpisy.vydano is the only call below
    // that turns it on.
    return {QString::fromLatin1(n), Typ::DatumCas, 8, required, zeroLength, attr, pos};
}

constexpr int V = Promenny;
constexpr int F = Pevny;
constexpr bool ZL = true; // zero length allowed
constexpr bool NZ = false;
constexpr bool REQ = true;

// Each table is a name, its columns and the names of its key columns, which must be names of its
// own columns for definiceSloupce() to mark them NOT NULL.
std::vector<Tabulka> vytvor()
{
    std::vector<Tabulka> s;
    s.push_back({"skupiny", {text("skupina", 20, NZ, V, 1), text("prava", 250, NZ, V, 2)}, {"skupina"}});
    // heslo holds a password hash, hence 128 characters.
    s.push_back({"uzivatele",
                 {text("uzivatel", 15, NZ, V, 1), text("heslo", 128, NZ, V, 2), text("skupina", 20, NZ, V, 3)},
                 {"uzivatel"}});
    s.push_back({"pracovnici", {text("pracovnik", 30, NZ, V, 1)}, {"pracovnik"}});
    s.push_back({"systemy", {text("system", 50, NZ, V, 1), text("system_nadrazeny", 50, ZL, V, 2)}, {"system"}});
    s.push_back({"system_pracovnik",
                 {text("system", 50, NZ, V, 1), text("pracovnik", 30, NZ, V, 2)},
                 {"system", "pracovnik"}});
    s.push_back({"nebezpeci_kategorie", {text("nebezpeci_kategorie", 50, NZ, V, 1)}, {"nebezpeci_kategorie"}});
    s.push_back({"nebezpeci_kategorie_druh",
                 {text("nebezpeci_druh", 50, NZ, V, 1), text("nebezpeci_kategorie", 50, NZ, V, 2)},
                 {"nebezpeci_druh", "nebezpeci_kategorie"}});
    s.push_back({"poskozeni", {text("cast_tela", 50, NZ, V, 1)}, {"cast_tela"}});
    s.push_back({"zavaznost", {text("zavaznost_popis", 75, NZ, V, 1), single("zavaznost", V, 2)}, {"zavaznost_popis"}});
    s.push_back({"pravdepodobnost",
                 {text("pravdepodobnost_popis", 75, NZ, V, 1), single("pravdepodobnost", V, 2)},
                 {"pravdepodobnost_popis"}});
    s.push_back({"frekvence", {text("frekvence_popis", 75, NZ, V, 1), single("frekvence", V, 2)}, {"frekvence_popis"}});
    // The key here is the number riziko_od, not the text; definiceSloupce() makes it NOT NULL
    // because it is in the key, though it is not marked REQ.
    s.push_back({"urovne_kalvem",
                 {text("limitni_uroven_kalvem", 50, NZ, V, 1), single("riziko_od", V, 2)},
                 {"riziko_od"}});
    s.push_back({"algoritmy", {text("algoritmus", 50, NZ, V, 1), single("aktivni", V, 2)}, {"algoritmus"}});
    s.push_back({"oop", {text("oop", 50, NZ, V, 1)}, {"oop"}});
    s.push_back({"typ", {text("typ", 20, NZ, V, 1), text("zkratka", 2, NZ, V, 2)}, {"typ"}});
    s.push_back({"predpisy",
                 {single("predpis_id", F, 1, REQ), text("typ", 20, NZ, F, 2, REQ), text("cislo", 15, NZ, F, 3, REQ),
                  text("nazev", 250, NZ, F, 4, REQ), datum("vydano", F, 5, false, ZL),
                  text("poznamka", 250, ZL, F, 6, REQ)},
                 {"predpis_id"}});
    s.push_back({"dokumenty", {single("predpis_id", F, 1, REQ), text("soubor", 250, NZ, F, 2, REQ)}, {}});
    s.push_back({"pozadavky",
                 {single("pozadavek_id", F, 1, REQ), text("pozadavek1", 250, NZ, F, 3, REQ),
                  text("pozadavek2", 250, NZ, F, 4, REQ), text("pozadavek3", 250, NZ, F, 5, REQ),
                  text("pozadavek4", 250, NZ, F, 6, REQ)},
                 {"pozadavek_id"}});
    s.push_back({"pozadavky_predpisy",
                 {single("pozadavek_id", F, 1, REQ), single("predpis_id", F, 2, REQ)},
                 {"pozadavek_id", "predpis_id"}});
    s.push_back({"kalvem",
                 {single("id_riziko", F, 1, REQ),
                  text("nebezpeci_druh", 50, NZ, F, 2),
                  text("system", 50, NZ, F, 3),
                  text("pracovnik", 30, NZ, F, 4),
                  text("nebezpeci_kategorie", 50, NZ, F, 5),
                  text("nebezpeci_zdroj", 150, NZ, F, 6),
                  text("poskozeni_cast_tela", 50, NZ, F, 7),
                  text("poskozeni_charakter", 200, NZ, F, 8),
                  text("bezpecnostni_opatreni", 200, NZ, F, 9),
                  text("zavaznost_popis", 75, NZ, F, 10),
                  text("pravdepodobnost_popis", 75, NZ, F, 11),
                  text("frekvence_popis", 75, NZ, F, 12),
                  single("riziko", F, 13),
                  text("napravna_opatreni", 250, NZ, F, 14),
                  text("opatreni_zodpovida", 15, NZ, F, 15),
                  datum("opatreni_termin", F, 16),
                  datum("opatreni_splneno", F, 17),
                  single("pozadavek_id", F, 18),
                  text("cil", 250, NZ, F, 19),
                  text("cilova_hodnota", 200, NZ, F, 20),
                  text("zdroje", 50, NZ, F, 21),
                  text("program_zodpovida", 15, NZ, F, 22),
                  datum("program_termin", F, 23),
                  datum("program_splneno", F, 24),
                  text("poznamky", 50, NZ, F, 25),
                  text("oopp_poskytnute", 3, NZ, F | V, 26),
                  text("oopp_chybejici", 3, NZ, F, 27),
                  text("pozadavek", 3, NZ, F, 28),
                  text("dilci_ukoly", 3, NZ, F, 29),
                  text("cesta", 60, NZ, F, 30),
                  text("legislativa", 1, NZ, F, 31)},
                 {"id_riziko"}});
    s.push_back({"kalvem_uzavrene", {single("id_riziko", F, 1), text("algoritmus", 150, NZ, V, 2)}, {"id_riziko"}});
    s.push_back({"uzivatelske_nastaveni",
                 {text("uzivatel", 15, NZ, V, 1), text("typ", 50, NZ, V, 2), text("polozka", 50, NZ, V, 3),
                  text("hodnota1", 250, ZL, V, 4), text("hodnota2", 250, ZL, V, 5), text("hodnota3", 250, ZL, V, 6),
                  text("filtr1", 250, ZL, V, 6), text("filtr2", 250, ZL, V, 6), text("filtr3", 250, ZL, V, 6),
                  text("filtr4", 250, ZL, V, 6)},
                 {"uzivatel", "typ", "polozka"}});
    s.push_back({"oop_kalvem",
                 {single("id_riziko", F, 1), text("oop", 50, NZ, V, 2), text("oop_poskytnuto", 1, NZ, V, 3)},
                 {"id_riziko", "oop"}});
    s.push_back({"dilci_ukoly",
                 {single("id_riziko", F, 1), datum("termin", F, 2), text("zodpovida", 50, NZ, V, 3),
                  text("ukol", 250, NZ, V, 4)},
                 {}});
    return s;
}

// Builds one column's clause: the quoted name, the type (text with collation CZ, numbers as REAL,
// dates as TEXT), NOT NULL where needed, then the type's CHECK.
QString definiceSloupce(const Sloupec& c, bool vKlici)
{
    const QString n = QLatin1Char('"') + c.nazev + QLatin1Char('"');
    QString d = n;
    switch (c.typ) {
    case Typ::Text:
        d += QStringLiteral(" TEXT COLLATE CZ");
        break;
    case Typ::Single:
        d += QStringLiteral(" REAL");
        break;
    case Typ::DatumCas:
        d += QStringLiteral(" TEXT");
        break;
    }
    // SQLite lets NULL into a primary key that is not a single INTEGER column, so key columns get
    // NOT NULL just as required ones do.
    if (c.povinny || vKlici)
        d += QStringLiteral(" NOT NULL");
    switch (c.typ) {
    case Typ::Text:
        // length() counts the characters of a text and gives NULL for NULL, which a CHECK lets
        // pass; heslo, sized 128, refuses a string of 129 characters.
        d += QStringLiteral(" CHECK (length(%1) <= %2)").arg(n).arg(c.velikost);
        if (c.odmitaPrazdny())
            d += QStringLiteral(" CHECK (length(%1) > 0)").arg(n);
        break;
    case Typ::Single:
        // A number column refuses a text that is no number: REAL affinity would keep it as
        // text. CHECK sees the value before affinity, so a number given as text ('1') passes
        // by value rather than by type.
        d += QStringLiteral(" CHECK (%1 IS NULL OR CAST(%1 AS REAL) = %1)").arg(n);
        break;
    // date() returns only the form YYYY-MM-DD, so a value with a time, such as '2023-01-05 10:00',
    // differs from its result and is refused as well.
    case Typ::DatumCas:
        // An ISO calendar date or NULL; '+0 days' normalises 2023-02-30, so no such day passes.
        d += QStringLiteral(" CHECK (%1 IS NULL OR date(%1, '+0 days') IS %1)").arg(n);
        break;
    }
    return d;
}

} // namespace

const std::vector<Tabulka>& schema()
{
    // Built on the first call and kept for the program's life, so references that tabulka()
    // returns stay valid; C++ runs this initialisation only once, even across threads.
    static const std::vector<Tabulka> s = vytvor();
    return s;
}

const Tabulka& tabulka(const QString& nazev)
{
    // A linear search by exact, case-sensitive name; a name that is not in schema() throws
    // std::out_of_range that names it.
    for (const Tabulka& t : schema()) {
        if (t.nazev == nazev)
            return t;
    }
    throw std::out_of_range("unknown table " + nazev.toStdString());
}

int delkaTextu(const QString& nazevTabulky, const QString& sloupec)
{
    // Gives the largest length of a text column and 0 for any other type: ("uzivatele", "heslo")
    // gives 128, ("zavaznost", "zavaznost") gives 0. An unknown table throws from tabulka(), an
    // unknown column throws below.
    for (const Sloupec& s : tabulka(nazevTabulky).sloupce) {
        if (s.nazev == sloupec)
            return s.typ == Typ::Text ? s.velikost : 0;
    }
    throw std::out_of_range("unknown column " + nazevTabulky.toStdString() + "." + sloupec.toStdString());
}

QString createTableSql(const Tabulka& t)
{
    QStringList casti;
    // Each column is told whether it is in the key, so that definiceSloupce() can add NOT NULL.
    for (const Sloupec& c : t.sloupce)
        casti << definiceSloupce(c, t.klic.contains(c.nazev));
    // An empty key list, as in dokumenty and dilci_ukoly, leaves the table with no PRIMARY KEY
    // clause; otherwise the key keeps the order of t.klic.
    if (!t.klic.isEmpty()) {
        QStringList k;
        for (const QString& n : t.klic)
            k << QLatin1Char('"') + n + QLatin1Char('"');
        casti << QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QStringLiteral(", ")));
    }
    // For system_pracovnik this gives CREATE TABLE "system_pracovnik" with one clause per line,
    // starting "system" TEXT COLLATE CZ NOT NULL CHECK (length("system") <= 50), and ending
    // PRIMARY KEY ("system", "pracovnik").
    return QStringLiteral("CREATE TABLE \"%1\" (\n  %2\n)").arg(t.nazev, casti.join(QStringLiteral(",\n  ")));
}

} // namespace kdb
