#include "tst_schema.h"

#include "support/testprostredi.h"

#include "db/database.h"

#include <QTest>

#include <algorithm>
#include <memory>

using kdb::Database;

namespace {

// The expected tables, written out from the table definitions. A column is
// "name type flags": type T<n> (text of n characters), S (single), D (date);
// flags: r = required (NULL refused), z = '' accepted. Then the key, and the columns
// that have an index of their own besides it.
struct Tab {
    const char* nazev;
    // Columns in the order the table lists them, in the format rozeber reads.
    const char* sloupce;
    // Key columns in key order, separated by spaces; an empty string means the table has no key.
    const char* klic;
    // Columns with an index of their own; their order does not matter because both sides are
    // sorted before comparing.
    const char* indexy = "";
};

// The position of each entry is the index that radkyTabulek hands to the tests. The flag "-" sets
// neither r nor z.
const Tab TABULKY[] = {
    {"skupiny", "skupina T20 -, prava T250 -", "skupina"},
    {"uzivatele", "uzivatel T15 -, heslo T128 -, skupina T20 -", "uzivatel"},
    {"pracovnici", "pracovnik T30 -", "pracovnik"},
    {"systemy", "system T50 -, system_nadrazeny T50 z", "system"},
    {"system_pracovnik", "system T50 -, pracovnik T30 -", "system pracovnik"},
    {"nebezpeci_kategorie", "nebezpeci_kategorie T50 -", "nebezpeci_kategorie"},
    {"nebezpeci_kategorie_druh", "nebezpeci_druh T50 -, nebezpeci_kategorie T50 -",
     "nebezpeci_druh nebezpeci_kategorie"},
    {"poskozeni", "cast_tela T50 -", "cast_tela"},
    {"zavaznost", "zavaznost_popis T75 -, zavaznost S -", "zavaznost_popis"},
    {"pravdepodobnost", "pravdepodobnost_popis T75 -, pravdepodobnost S -", "pravdepodobnost_popis"},
    {"frekvence", "frekvence_popis T75 -, frekvence S -", "frekvence_popis"},
    {"urovne_kalvem", "limitni_uroven_kalvem T50 -, riziko_od S -", "riziko_od"},
    {"algoritmy", "algoritmus T50 -, aktivni S -", "algoritmus"},
    {"oop", "oop T50 -", "oop"},
    {"typ", "typ T20 -, zkratka T2 -", "typ"},
    {"predpisy", "predpis_id S r, typ T20 rz, cislo T15 rz, nazev T250 rz, vydano D -, poznamka T250 rz",
     "predpis_id"},
    {"dokumenty", "predpis_id S r, soubor T250 rz", ""},
    {"pozadavky", "pozadavek_id S r, pozadavek1 T250 rz, pozadavek2 T250 rz, pozadavek3 T250 rz, pozadavek4 T250 rz",
     "pozadavek_id"},
    {"pozadavky_predpisy", "pozadavek_id S r, predpis_id S r", "pozadavek_id predpis_id", "predpis_id"},
    {"kalvem",
     "id_riziko S r, nebezpeci_druh T50 z, system T50 z, pracovnik T30 z, nebezpeci_kategorie T50 z, "
     "nebezpeci_zdroj T150 z, poskozeni_cast_tela T50 z, poskozeni_charakter T200 z, bezpecnostni_opatreni T200 z, "
     "zavaznost_popis T75 z, pravdepodobnost_popis T75 z, frekvence_popis T75 z, riziko S -, "
     "napravna_opatreni T250 z, opatreni_zodpovida T15 z, opatreni_termin D -, opatreni_splneno D -, "
     "pozadavek_id S -, cil T250 z, cilova_hodnota T200 z, zdroje T50 z, program_zodpovida T15 z, "
     "program_termin D -, program_splneno D -, poznamky T50 z, oopp_poskytnute T3 z, oopp_chybejici T3 z, "
     "pozadavek T3 z, dilci_ukoly T3 z, cesta T60 z, legislativa T1 z",
     "id_riziko", "system pracovnik pozadavek_id"},
    {"kalvem_uzavrene", "id_riziko S -, algoritmus T150 -", "id_riziko"},
    {"uzivatelske_nastaveni",
     "uzivatel T15 -, typ T50 -, polozka T50 -, hodnota1 T250 z, hodnota2 T250 z, hodnota3 T250 z, "
     "filtr1 T250 z, filtr2 T250 z, filtr3 T250 z, filtr4 T250 z",
     "uzivatel typ polozka"},
    {"oop_kalvem", "id_riziko S -, oop T50 -, oop_poskytnuto T1 -", "id_riziko oop"},
    {"dilci_ukoly", "id_riziko S -, termin D -, zodpovida T50 -, ukol T250 -", "", "id_riziko"},
};

struct Sl {
    QString nazev;
    QChar typ;
    // Only T columns carry a number; for "S" or "D", mid(1) is empty and toInt gives 0.
    int velikost = 0;
    // Key columns are expected to be NOT NULL even without this flag.
    bool povinny = false;
    bool prazdnyPovolen = false;
};

// Splits on ", " and then on single spaces, reading three words per column without a check, so
// every part needs a flag word. For example, "typ T20 rz" gives name typ, type T, size 20,
// required, empty accepted.
QList<Sl> rozeber(const char* sloupce)
{
    QList<Sl> v;
    for (const QString& cast : QString::fromLatin1(sloupce).split(QStringLiteral(", "))) {
        const QStringList p = cast.split(QLatin1Char(' '));
        Sl s;
        s.nazev = p[0];
        s.typ = p[1][0];
        s.velikost = p[1].mid(1).toInt();
        s.povinny = p[2].contains(QLatin1Char('r'));
        s.prazdnyPovolen = p[2].contains(QLatin1Char('z'));
        v << s;
    }
    return v;
}

// A sample value that every column of its kind accepts; `n` makes rows distinct.
QString vzorek(const Sl& s, int n)
{
    // With n = 0 this gives 0, '2024-02-10' or 'a'. The one-letter text fits even T1 columns and
    // is never empty, so columns without z take it too.
    if (s.typ == QLatin1Char('S'))
        return QString::number(n);
    if (s.typ == QLatin1Char('D'))
        return QStringLiteral("'2024-02-%1'").arg(10 + n);
    return QStringLiteral("'%1'").arg(QChar(QLatin1Char('a' + n)));
}

// An INSERT of one row in which column `jiny` takes the SQL literal `hodnota`.
int vloz(Database& db, const char* tabulka, const QList<Sl>& sl, const QString& jiny, const QString& hodnota, int n = 0)
{
    // An empty `jiny` matches no column name, so every column gets its sample value.
    QStringList jmena, hodnoty;
    for (const Sl& s : sl) {
        jmena << s.nazev;
        hodnoty << (s.nazev == jiny ? hodnota : vzorek(s, n));
    }
    // The result is the count of inserted rows; the callers here read 0 as a refused row rather
    // than expecting an exception.
    return db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QLatin1String(tabulka), jmena.join(QLatin1Char(',')), hodnoty.join(QLatin1Char(','))));
}

// slozka is declared before db, so it is built first and destroyed last; the database closes
// before the temporary folder is removed.
struct Fixture {
    std::unique_ptr<QTemporaryDir> slozka = testprostredi::novaSlozka();
    std::unique_ptr<Database> db;
    Fixture()
    {
        const QString cesta = slozka->filePath(QStringLiteral("t.mdb"));
        testprostredi::vytvorDatabazi(cesta);
        db = testprostredi::otevri(cesta);
    }
};

// A function-local static, built by whichever test first calls it and then shared by all of them
// until the program exits.
Fixture& sdilena()
{
    static Fixture f;
    return f;
}

// One row per table, named after it and carrying its index into TABULKY.
void radkyTabulek()
{
    QTest::addColumn<int>("index");
    int i = 0;
    for (const Tab& t : TABULKY)
        QTest::newRow(t.nazev) << i++;
}

} // namespace

void TestSchema::sloupceAKlice_data()
{
    radkyTabulek();
}

void TestSchema::sloupceAKlice()
{
    QFETCH(int, index);
    const Tab& t = TABULKY[index];
    Database& db = *sdilena().db;
    const QList<Sl> ocekavane = rozeber(t.sloupce);
    // SkipEmptyParts turns an empty key into an empty list, not a list holding one empty name.
    const QStringList klic = QString::fromLatin1(t.klic).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    auto info = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(t.nazev)));
    QStringList jmena;
    // The pk column is the 1-based position within the key. For system_pracovnik, pk 1 is system
    // and pk 2 is pracovnik, giving "system pracovnik" in order.
    QStringList klicVPoradi(klic.size());
    while (info.next()) {
        const QString jmeno = info.text(QStringLiteral("name"));
        const int i = int(jmena.size());
        jmena << jmeno;
        // Checked before indexing, so an extra column fails with its name instead of reading past
        // the list.
        QVERIFY2(i < ocekavane.size(), qPrintable(jmeno));
        const Sl& s = ocekavane[i];
        const QString typ = info.text(QStringLiteral("type"));
        // Only S maps to REAL; T and D columns are both TEXT.
        QCOMPARE(typ, s.typ == QLatin1Char('S') ? QStringLiteral("REAL") : QStringLiteral("TEXT"));
        const bool notNull = info.integer(QStringLiteral("notnull")) != 0;
        QCOMPARE(notNull, s.povinny || klic.contains(jmeno));
        const int pk = int(info.integer(QStringLiteral("pk")));
        if (pk > 0)
            klicVPoradi[pk - 1] = jmeno;
    }
    QStringList ocekavanaJmena;
    for (const Sl& s : ocekavane)
        ocekavanaJmena << s.nazev;
    QCOMPARE(jmena, ocekavanaJmena);
    QCOMPARE(klicVPoradi, klic);

    // 22 tables have a key, two have none; three have indexes of single columns besides,
    // each in the column's own collation, so that lookups by the column can use it.
    QStringList samostatne;
    // Counts every index, including the one behind the key.
    int indexu = 0;
    auto seznam = db.prepare(QStringLiteral("PRAGMA index_list(%1)").arg(QLatin1String(t.nazev)));
    while (seznam.next()) {
        ++indexu;
        if (seznam.text(QStringLiteral("origin")) == QLatin1String("pk"))
            continue;
        // index_xinfo also lists auxiliary columns with key = 0, which the loop skips.
        auto sloupce = db.prepare(QStringLiteral("PRAGMA index_xinfo(\"%1\")").arg(seznam.text(QStringLiteral("name"))));
        QStringList klicove;
        QString kolace;
        while (sloupce.next()) {
            if (sloupce.integer(QStringLiteral("key")) == 0)
                continue;
            klicove << sloupce.text(QStringLiteral("name"));
            // The collation of the last key column; with exactly one key column this is that
            // column's own.
            kolace = sloupce.text(QStringLiteral("coll"));
        }
        QCOMPARE(klicove.size(), 1);
        const auto sl = std::find_if(ocekavane.cbegin(), ocekavane.cend(), [&](const Sl& x) { return x.nazev == klicove[0]; });
        QVERIFY(sl != ocekavane.cend());
        // Indexes on text columns use CZ; indexes on S and D columns stay BINARY.
        QCOMPARE(kolace, sl->typ == QLatin1Char('T') ? QStringLiteral("CZ") : QStringLiteral("BINARY"));
        samostatne << klicove[0];
    }
    const QStringList ocekavaneIndexy = QString::fromLatin1(t.indexy).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // kalvem expects 1 + 3 = 4 indexes, dilci_ukoly 0 + 1 = 1, and dokumenty 0.
    QCOMPARE(indexu, int(klic.isEmpty() ? 0 : 1) + int(ocekavaneIndexy.size()));
    samostatne.sort();
    QStringList serazene = ocekavaneIndexy;
    serazene.sort();
    QCOMPARE(samostatne, serazene);
}

void TestSchema::pravidlaSloupcu_data()
{
    radkyTabulek();
}

void TestSchema::pravidlaSloupcu()
{
    QFETCH(int, index);
    const Tab& t = TABULKY[index];
    Database& db = *sdilena().db;
    const QList<Sl> sl = rozeber(t.sloupce);
    const QStringList klic = QString::fromLatin1(t.klic).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    kdb::Transaction tx(db); // rolled back at the end: the shared file stays as created
    // The created file can already hold rows, such as the admin group, which would collide with
    // the sample row's key.
    db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.nazev)));

    // Each attempt starts from an empty table and empties it again, so no try is refused by a key
    // the previous try left.
    auto zkus = [&](const Sl& s, const QString& hodnota, bool prijmout, const char* co) {
        const int n = vloz(db, t.nazev, sl, s.nazev, hodnota);
        QVERIFY2(n == (prijmout ? 1 : 0), qPrintable(QStringLiteral("%1.%2: %3").arg(QLatin1String(t.nazev), s.nazev,
                                                                                     QLatin1String(co))));
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.nazev)));
    };

    QCOMPARE(vloz(db, t.nazev, sl, QString(), QString()), 1); // the sample row itself
    db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.nazev)));

    for (const Sl& s : sl) {
        // NULL is refused where the column is marked r or belongs to the key.
        zkus(s, QStringLiteral("NULL"), !(s.povinny || klic.contains(s.nazev)), "NULL");
        if (s.typ == QLatin1Char('T')) {
            // 0x17E lies above 0xFF, so each character takes more than one byte in UTF-8. For
            // zkratka T2, two such characters must pass and three fail, which tests the limit in
            // characters.
            zkus(s, QStringLiteral("'%1'").arg(QString(s.velikost, QChar(0x17E))), true, "full length");
            zkus(s, QStringLiteral("'%1'").arg(QString(s.velikost + 1, QChar(0x17E))), false, "one too long");
            zkus(s, QStringLiteral("''"), s.prazdnyPovolen, "empty text");
        } else if (s.typ == QLatin1Char('S')) {
            // An S column refuses text that is no number but accepts '7'.
            zkus(s, QStringLiteral("'x'"), false, "text in a number");
            zkus(s, QStringLiteral("'7'"), true, "number as text");
        } else {
            // The sample row's YYYY-MM-DD date is accepted. Empty text, a day that does not exist
            // and the day-first form are refused.
            zkus(s, QStringLiteral("''"), false, "empty date");
            zkus(s, QStringLiteral("'2023-02-30'"), false, "no such day");
            zkus(s, QStringLiteral("'31.01.2024'"), false, "screen form");
        }
    }

    // The key refuses a second row with the same values; a table without one takes it.
    QCOMPARE(vloz(db, t.nazev, sl, QString(), QString()), 1);
    // Without a key, the identical second row is stored; the single-column indexes are not unique.
    QCOMPARE(vloz(db, t.nazev, sl, QString(), QString()), klic.isEmpty() ? 1 : 0);
}

void TestSchema::klicIgnorujeVelikostPismen_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("ocekavano");
    // No row is written before these except the one the test adds, so the refusals in the first
    // three rows come from rows in the file as created.
    QTest::newRow("group admin in capitals") << "INSERT INTO skupiny (skupina, prava) VALUES ('ADMIN', '1')" << 0;
    QTest::newRow("user administrator") << "INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('administrator', 'x', 'admin')" << 0;
    QTest::newRow("default layout of Administrator")
        << "INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka) VALUES ('Administrator', 'kalvemgrd', 'DEFAULT')" << 0;
    QTest::newRow("other diacritics are another key")
        << "INSERT INTO skupiny (skupina, prava) VALUES ('ádmin', '1')" << 1;
    // The key is the pair of columns: 'Pád' matches the added 'pád' when case is ignored, but the
    // category differs.
    QTest::newRow("same kind under another category")
        << "INSERT INTO nebezpeci_kategorie_druh VALUES ('Pád', 'Jiná')" << 1;
}

void TestSchema::klicIgnorujeVelikostPismen()
{
    QFETCH(QString, sql);
    QFETCH(int, ocekavano);
    Database& db = *sdilena().db;
    // Rolled back when the test ends, as in pravidlaSloupcu.
    kdb::Transaction tx(db);
    // Added inside the transaction, so it disappears with the rollback.
    db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie_druh VALUES ('pád', 'Mechanické')"));
    QCOMPARE(db.execute(sql), ocekavano);
}
