/*
 * Drives ciselniky::uloz directly, without windows, against a fresh DatabazeTestu for each
 * catalogue Druh. A SkriptKomunikace records every message and answers questions from its queued
 * odpovedi. Each test seeds rows through the data helpers, takes a snimek of the whole database,
 * calls uloz in one Rezim, then compares the recorded texts and icons, the returned Vysledek and
 * the database against that snimek. A save expected to be refused must leave the snimek identical,
 * so any stray write shows up as a difference.
 */
#include "tst_ulozeni.h"

#include "data.h"

#include "catalogues/stav.h"
#include "catalogues/ui/promennerodiny.h"
#include "catalogues/ulozeni.h"
#include "db/database.h"
#include "frame/relace.h"
#include "support/skriptkomunikace.h"

#include <QTest>

using ciselniky::Druh;
using ciselniky::Rezim;

namespace {

// The message the tests expect whenever the table itself refuses the row rather than a check in
// uloz. Every row expecting it also expects zavrit and no write.
const QString NEZAPSANO = QStringLiteral("Řádek nebyl vložen z důvodu chyby: 0. Kontaktujte administrátora úlohy !");

// The warning before a rename of a used entry; whether the rename reaches closed risks too.
const struct {
    Druh d;
    const char* varovani;
    // True for Oop and TypPredpisu: prejmenovani then expects the use in a closed risk to take the
    // new name too. For the other four catalogues the closed use keeps the old name.
    bool uzavrena;
} PREJMENOVANI[] = {
    {Druh::Pracovnici,
     "Pozor, tento pracovník/činnost je používan !!! Pokud budete se změnou souhlasit, bude provedena ve všech "
     "návazných objektech (s vyjímkou uzavřených rizik)",
     false},
    {Druh::Kategorie,
     "Pozor, tato kategorie nebezpečí je používána !!! Pokud budete se změnou souhlasit, bude provedena ve všech "
     "návazných objektech (s vyjímkou uzavřených rizik)",
     false},
    {Druh::DruhNebezpeci,
     "Pozor, tento druh nebezpečí je používán !!! Pokud budete se změnou souhlasit, bude provedena ve všech "
     "neuzavřených položkách rizik.)",
     false},
    {Druh::Poskozeni,
     "Pozor, tento Předmět poškození je používán !!! Pokud budete se změnou souhlasit, bude provedena ve všech "
     "neuzavřených položkách rizik.)",
     false},
    {Druh::Oop,
     "Pozor, toto oop je používáno !!! Pokud budete se změnou souhlasit, bude provedena ve všech položkách rizik.",
     true},
    {Druh::TypPredpisu,
     "Pozor, tento typ je používána !!! Pokud budete se změnou souhlasit, bude provedena ve všech příslušných "
     "předpisech.)",
     true},
};

// Linear lookup in PREJMENOVANI, so this text and the rows of prejmenovani_data come from one
// place. A Druh not in the table yields a null QString, which matches no recorded message.
QString varovani(Druh d)
{
    for (const auto& r : PREJMENOVANI)
        if (r.d == d)
            return QString::fromUtf8(r.varovani);
    return QString();
}

// Packs the mode, the values the dialog opened with and the edited field values into the request
// ciselniky::uloz takes, with the catalogue description from popis(d). For Rezim::Novy the callers
// pass an empty otevreno.
ciselniky::Vysledek uloz(kdb::Database& db, Druh d, Rezim r, const QStringList& otevreno, const QStringList& pole,
                         SkriptKomunikace& k)
{
    return ciselniky::uloz(db, ciselniky::popis(d), {r, otevreno, pole}, k);
}

// Splits a seed such as "Hluk|Fyzikální" into its column values. A text without '|' gives a
// one-element list, as the single-column catalogues need.
QStringList dvojice(const QString& s)
{
    return s.split(QLatin1Char('|'));
}

// Inserts the encoded rows in list order through data::vlozZaznam. An empty list inserts nothing,
// which the kontroly rows with no existing entries rely on.
void pridejRadky(kdb::Database& db, Druh d, const QStringList& zaznamy)
{
    for (const QString& z : zaznamy)
        data::vlozZaznam(db, d, dvojice(z));
}

} // namespace

// Each row seeds existujici, then saves zadano in Rezim::Novy. fokus is the index of the field the
// dialog should return to. pocet tells a stored row from a refused one, because pocetZaznamu
// counts rows equal to the entered values exactly.
void TestUlozeni::duplicita_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<QStringList>("existujici");
    QTest::addColumn<QStringList>("zadano");
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<int>("fokus"); // -1: the dialog closes
    QTest::addColumn<int>("pocet");  // entries equal to `zadano` afterwards

    // The four single-column catalogues share the same three cases; only the duplicate message
    // differs.
    const struct {
        Druh d;
        const char* zprava;
    } jednoduche[] = {{Druh::Pracovnici, "Tento pracovník/činnost již existuje !"},
                      {Druh::Kategorie, "Tato kategorie nebezpečí již existuje !"},
                      {Druh::Poskozeni, "Předmět poškození již existuje !"},
                      {Druh::Oop, "Toto oop již existuje !"}};
    for (const auto& j : jednoduche) {
        // Row names are built from data::nazev, so each Druh gets its own three distinctly named
        // rows.
        QTest::addRow("%s exact", qPrintable(data::nazev(j.d)))
            << j.d << QStringList{"Čáp"} << QStringList{"Čáp"} << QString::fromUtf8(j.zprava) << 0 << 1;
        // Outer blanks are trimmed before the duplicate check, so the message still appears. pocet
        // is 0 because no stored row equals the padded text itself.
        QTest::addRow("%s exact with blanks", qPrintable(data::nazev(j.d)))
            << j.d << QStringList{"Čáp"} << QStringList{"  Čáp "} << QString::fromUtf8(j.zprava) << 0 << 0;
        // Passes the check; the key refuses the row.
        QTest::addRow("%s case only", qPrintable(data::nazev(j.d)))
            << j.d << QStringList{"Čáp"} << QStringList{"ČÁP"} << NEZAPSANO << -1 << 0;
    }
    // The two-column DruhNebezpeci compares the pair: a kind is a duplicate only together with its
    // category.
    const QString druhDup = QStringLiteral("Tento druh nebezpečí v příslušné kategorii již existuje !");
    QTest::newRow("kinds exact") << Druh::DruhNebezpeci << QStringList{"Hluk|Fyzikální"}
                                 << QStringList{"Hluk", "Fyzikální"} << druhDup << 0 << 1;
    // Unlike the single-column catalogues, the pair check here catches a variant that differs only
    // in letter case. The message appears and focus goes to field 0. pocet is 0 because no row
    // equals the upper-case pair.
    QTest::newRow("kinds case only") << Druh::DruhNebezpeci << QStringList{"Hluk|Fyzikální"}
                                     << QStringList{"HLUK", "fyzikální"} << druhDup << 0 << 0;
    // The same kind in another category is a new pair: no message, the dialog closes, and exactly
    // one row holds the new pair.
    QTest::newRow("kinds other category") << Druh::DruhNebezpeci << QStringList{"Hluk|Fyzikální"}
                                          << QStringList{"Hluk", "Chemické"} << QString() << -1 << 1;
    // For TypPredpisu the type alone is a duplicate even with a different abbreviation, and field
    // 0 gets the focus.
    QTest::newRow("types type") << Druh::TypPredpisu << QStringList{"Zákon|Z"} << QStringList{"Zákon", "X"}
                                << QStringLiteral("Tento typ již existuje !") << 0 << 0;
    QTest::newRow("types type case only") << Druh::TypPredpisu << QStringList{"Zákon|Z"}
                                          << QStringList{"ZÁKON", "X"} << NEZAPSANO << -1 << 0;
    // A taken abbreviation is reported separately and focuses field 1.
    QTest::newRow("types abbreviation") << Druh::TypPredpisu << QStringList{"Zákon|Z"}
                                        << QStringList{"Nařízení", "Z"} << QStringLiteral("Tato zkratka již existuje !")
                                        << 1 << 0;
    // An abbreviation has no key: one in other letter case is stored.
    QTest::newRow("types abbreviation case only") << Druh::TypPredpisu << QStringList{"Zákon|Z"}
                                                  << QStringList{"Nařízení", "z"} << QString() << -1 << 1;
    // Among several rows the engine matches, an exact twin is still found.
    QTest::newRow("types abbreviation behind a case variant")
        << Druh::TypPredpisu << QStringList{"Zákon|z", "Vyhláška|Z"} << QStringList{"Nařízení", "Z"}
        << QStringLiteral("Tato zkratka již existuje !") << 1 << 0;
}

// Every row must produce exactly the expected message or none. When the dialog stays open, the
// result must also ask to select the field text (oznacit) and the database must equal the snapshot
// taken after seeding.
void TestUlozeni::duplicita()
{
    QFETCH(Druh, druh);
    QFETCH(QStringList, existujici);
    QFETCH(QStringList, zadano);
    QFETCH(QString, zprava);
    QFETCH(int, fokus);
    QFETCH(int, pocet);
    DatabazeTestu t;
    pridejRadky(t.db(), druh, existujici);
    // The snapshot is taken after seeding, so only writes made by uloz can differ.
    const QStringList pred = data::snimek(t.db());

    SkriptKomunikace k;
    const ciselniky::Vysledek v = uloz(t.db(), druh, Rezim::Novy, {}, zadano, k);
    // An empty zprava means no message at all, so an unexpected extra dialog fails the row.
    QCOMPARE(k.texty(), zprava.isEmpty() ? QStringList() : QStringList{zprava});
    QCOMPARE(v.zavrit, fokus < 0);
    if (fokus >= 0) {
        QCOMPARE(v.fokus, fokus);
        QVERIFY(v.oznacit);
        QCOMPARE(data::snimek(t.db()), pred);
    }
    QCOMPARE(data::pocetZaznamu(t.db(), druh, zadano), pocet);
}

// Rows for checks that stop or end a save without writing: blank fields, a missing category or
// abbreviation, edits that change nothing, and saves the table refuses. The mode is held as an int
// so it fits a QTest column.
void TestUlozeni::kontroly_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<QStringList>("existujici");
    QTest::addColumn<int>("rezim");
    QTest::addColumn<QStringList>("otevreno");
    QTest::addColumn<QStringList>("pole");
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<int>("ikona"); // of the message
    QTest::addColumn<int>("fokus"); // -1: the dialog closes

    const int novy = int(Rezim::Novy), upravit = int(Rezim::Upravit), vymazat = int(Rezim::Vymazat);
    // The icons are stored as ints to compare with the recorded message's icon. Only the
    // TypPredpisu blank-field rows expect Kriticka.
    const int V = int(Ikona::Vykricnik), S = int(Ikona::Kriticka);
    const QString oopPrazdne = QStringLiteral("OOP je nutno vyplnit !");
    // A blank name in Rezim::Novy closes the dialog silently for Pracovnici, Poskozeni and
    // DruhNebezpeci. For Oop the same input reports oopPrazdne and keeps focus on field 0.
    QTest::newRow("workers blank new closes") << Druh::Pracovnici << QStringList{} << novy << QStringList{}
                                              << QStringList{"   "} << QString() << V << -1;
    QTest::newRow("damage blank new closes") << Druh::Poskozeni << QStringList{} << novy << QStringList{}
                                             << QStringList{""} << QString() << V << -1;
    QTest::newRow("equipment blank new") << Druh::Oop << QStringList{} << novy << QStringList{} << QStringList{"  "}
                                         << oopPrazdne << V << 0;
    QTest::newRow("equipment blank edit") << Druh::Oop << QStringList{"Helma"} << upravit << QStringList{"Helma"}
                                          << QStringList{""} << oopPrazdne << V << 0;
    QTest::newRow("kinds blank new closes") << Druh::DruhNebezpeci << QStringList{} << novy << QStringList{}
                                            << QStringList{"", ""} << QString() << V << -1;
    // A category of blanks only counts as missing, and focus goes to field 1, the category.
    QTest::newRow("kinds no category") << Druh::DruhNebezpeci << QStringList{} << novy << QStringList{}
                                       << QStringList{"Hluk", " "} << QStringLiteral("Pole kategorie je nutno zvolit !")
                                       << V << 1;
    QTest::newRow("kinds no kind") << Druh::DruhNebezpeci << QStringList{} << novy << QStringList{}
                                   << QStringList{"", "Fyzikální"} << QStringLiteral("Pole druh je nutno vyplnit !") << V
                                   << 0;
    // Only one part changed: no check; the key refuses the pair.
    QTest::newRow("kinds category only, pair taken")
        << Druh::DruhNebezpeci << QStringList{"Hluk|A", "Hluk|B"} << upravit << QStringList{"Hluk", "A"}
        << QStringList{"Hluk", "B"} << NEZAPSANO << V << -1;
    // When both parts change, the pair check runs, finds the taken pair Prach/B and stays on field
    // 0 before the table is reached.
    QTest::newRow("kinds both changed, pair taken")
        << Druh::DruhNebezpeci << QStringList{"Hluk|A", "Prach|B"} << upravit << QStringList{"Hluk", "A"}
        << QStringList{"Prach", "B"} << QStringLiteral("Tento druh nebezpečí v příslušné kategorii již existuje !")
        << V << 0;
    QTest::newRow("types blank new") << Druh::TypPredpisu << QStringList{} << novy << QStringList{}
                                     << QStringList{"", ""} << QStringLiteral("Typ předpisu musí být vyplněn !") << S
                                     << 0;
    QTest::newRow("types no abbreviation") << Druh::TypPredpisu << QStringList{} << novy << QStringList{}
                                           << QStringList{"Zákon", ""}
                                           << QStringLiteral("Zkratka předpisu musí být vyplněna !") << S << 1;
    // Values that differ from the opened ones only in outer blanks count as unchanged: the dialog
    // closes without a message or a write.
    QTest::newRow("types unchanged edit closes") << Druh::TypPredpisu << QStringList{"Zákon|Z"} << upravit
                                                 << QStringList{"Zákon", "Z"} << QStringList{" Zákon", "Z "}
                                                 << QString() << V << -1;
    QTest::newRow("workers unchanged but blanks")
        << Druh::Pracovnici << QStringList{"Novák"} << upravit << QStringList{"Novák"} << QStringList{"  Novák "}
        << QString() << V << -1;
    // The empty name reaches the table, which refuses it.
    QTest::newRow("workers blank edit") << Druh::Pracovnici << QStringList{"Novák"} << upravit
                                        << QStringList{"Novák"} << QStringList{" "} << NEZAPSANO << V << -1;
    // Deleting an entry absent from the table is expected to end with NEZAPSANO and a closed
    // dialog.
    QTest::newRow("workers delete gone") << Druh::Pracovnici << QStringList{} << vymazat << QStringList{"Novák"}
                                         << QStringList{"Novák"} << NEZAPSANO << V << -1;
}

// Every row must write nothing: zapsano stays false and the snapshot is unchanged, including rows
// where the dialog closes.
void TestUlozeni::kontroly()
{
    QFETCH(Druh, druh);
    QFETCH(QStringList, existujici);
    QFETCH(int, rezim);
    QFETCH(QStringList, otevreno);
    QFETCH(QStringList, pole);
    QFETCH(QString, zprava);
    QFETCH(int, ikona);
    QFETCH(int, fokus);
    DatabazeTestu t;
    pridejRadky(t.db(), druh, existujici);
    const QStringList pred = data::snimek(t.db());

    SkriptKomunikace k;
    // Rezim(rezim) turns the column's int back into the mode.
    const ciselniky::Vysledek v = uloz(t.db(), druh, Rezim(rezim), otevreno, pole, k);
    QCOMPARE(k.texty(), zprava.isEmpty() ? QStringList() : QStringList{zprava});
    // The icon is read only when a message is expected, since k.zpravy[0] exists only then.
    if (!zprava.isEmpty())
        QCOMPARE(int(k.zpravy[0].ikona), ikona);
    QCOMPARE(v.zavrit, fokus < 0);
    if (fokus >= 0)
        QCOMPARE(v.fokus, fokus);
    QVERIFY(!v.zapsano);
    QCOMPARE(data::snimek(t.db()), pred);
}

// Each catalogue gives two rows. In the first, an open risk uses the entry and the deletion is
// refused with that catalogue's message. In the second, only a closed risk uses it, which blocks
// only where uzavrenaBlokuji is set (Oop and TypPredpisu).
void TestUlozeni::smazani_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<QStringList>("zaznam");
    QTest::addColumn<bool>("otevrene");
    QTest::addColumn<QString>("zprava"); // empty: the entry is deleted

    const struct {
        Druh d;
        QStringList zaznam;
        const char* zprava;
        bool uzavrenaBlokuji;
    } radky[] = {
        {Druh::Pracovnici, {"Novák"},
         "Tohoto pracovníka/činnost nelze smazat (je zaveden v neuzavřených položkách rizik) !!! ", false},
        {Druh::Kategorie, {"Fyzikální"},
         "Tuto kategorii nelze smazat (je zavedena v neuzavřených položkách rizik) !!! ", false},
        {Druh::DruhNebezpeci, {"Hluk", "Fyzikální"},
         "Tento druh nebezpečí nelze smazat (je zaveden v neuzavřených položkách rizik) !!! ", false},
        {Druh::Poskozeni, {"Ruka"},
         "Tento Předmět poškození nelze smazat (je zavedena v neuzavřených položkách rizik) !!! ", false},
        {Druh::Oop, {"Helma"}, "Toto OOP nelze smazat (je použito v položkách rizik) !!! ", true},
        {Druh::TypPredpisu, {"Zákon", "Z"}, "Tento typ nelze smazat (je použít v aktuálních předpisech) !!! ", true},
    };
    for (const auto& r : radky) {
        QTest::addRow("%s open", qPrintable(data::nazev(r.d))) << r.d << r.zaznam << true << QString::fromUtf8(r.zprava);
        QTest::addRow("%s closed", qPrintable(data::nazev(r.d)))
            << r.d << r.zaznam << false << (r.uzavrenaBlokuji ? QString::fromUtf8(r.zprava) : QString());
    }
}

// A successful deletion must close the dialog, remove the entry and leave the closed use in place.
// It must also report as aktivni the key of the deleted row, built by klicRadku from the
// catalogue's key columns. A refused one keeps the dialog open with fokus -1 and the database
// unchanged.
void TestUlozeni::smazani()
{
    QFETCH(Druh, druh);
    QFETCH(QStringList, zaznam);
    QFETCH(bool, otevrene);
    QFETCH(QString, zprava);
    DatabazeTestu t;
    // For single-column catalogues zaznam.value(1) below is an empty QString, so vlozPouziti gets
    // no second value.
    data::vlozZaznam(t.db(), druh, zaznam);
    // The blocking use is spelt in other letter case: the engine's comparison decides.
    data::vlozPouziti(t.db(), druh, zaznam[0].toUpper(), otevrene, zaznam.value(1));
    const QStringList pred = data::snimek(t.db());

    SkriptKomunikace k;
    // The opened values and the field values are both the seeded entry.
    const ciselniky::Vysledek v = uloz(t.db(), druh, Rezim::Vymazat, zaznam, zaznam, k);
    if (zprava.isEmpty()) {
        QCOMPARE(k.texty(), QStringList());
        QVERIFY(v.zapsano);
        QVERIFY(v.zavrit);
        QCOMPARE(data::pocetZaznamu(t.db(), druh, zaznam), 0);
        // The closed risk keeps the deleted name.
        QCOMPARE(data::pocetPouziti(t.db(), druh, zaznam[0].toUpper(), false), 1);
        QCOMPARE(v.aktivni, std::optional<QString>(ciselniky::klicRadku(ciselniky::popis(druh).klic, zaznam)));
    } else {
        QCOMPARE(k.texty(), QStringList{zprava});
        QVERIFY(!v.zavrit);
        QCOMPARE(v.fokus, -1);
        QCOMPARE(data::snimek(t.db()), pred);
    }
}

// Covers Pracovnici and Kategorie, the two catalogues whose entries these tests also place in the
// dependent tables system_pracovnik and nebezpeci_kategorie_druh. Each is tried with the question
// answered yes and no.
void TestUlozeni::smazaniSeZavislymi_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<bool>("ano");
    QTest::newRow("workers yes") << Druh::Pracovnici << true;
    QTest::newRow("workers no") << Druh::Pracovnici << false;
    QTest::newRow("categories yes") << Druh::Kategorie << true;
    QTest::newRow("categories no") << Druh::Kategorie << false;
}

// Each dependent table holds the entry twice, once in other letter case, plus one row of another
// entry. Answering yes must delete both spellings and keep the other row. Answering no must change
// nothing.
void TestUlozeni::smazaniSeZavislymi()
{
    QFETCH(Druh, druh);
    QFETCH(bool, ano);
    DatabazeTestu t;
    kdb::Database& db = t.db();
    QString otazka;
    QString zavisleSql;
    if (druh == Druh::Pracovnici) {
        data::vlozZaznam(db, druh, {"Novák"});
        db.execute(QStringLiteral("INSERT INTO system_pracovnik VALUES ('Dílna', 'Novák'), ('Sklad', 'novák'), "
                                  "('Sklad', 'Dvořák')"));
        otazka = QStringLiteral("Tento pracovník/činnost je zaveden v systémech! Přejete si pracovníka/činnost "
                                "vymazat ze systémů a ze seznamu pracovníků/činností? ");
        zavisleSql = QStringLiteral("SELECT count(*) FROM system_pracovnik");
    } else {
        data::vlozZaznam(db, druh, {"Novák"});
        db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie_druh VALUES ('Hluk', 'Novák'), ('Prach', 'NOVÁK'), "
                                  "('Pád', 'Jiná')"));
        otazka = QStringLiteral("Tato kategorie je zavedena v tabulce druhů nebezpečí! Přejete si vymazat kategorii "
                                "a odpovídající z druhy nebezpečí? ");
        zavisleSql = QStringLiteral("SELECT count(*) FROM nebezpeci_kategorie_druh");
    }
    data::vlozPouziti(db, druh, QStringLiteral("Novák"), false); // closed risks do not block
    const QStringList pred = data::snimek(db);

    SkriptKomunikace k;
    // The one queued answer replies to the single question uloz is expected to ask, and that
    // question must carry the Otaznik icon.
    k.odpovedi.push_back(ano);
    const ciselniky::Vysledek v = uloz(t.db(), druh, Rezim::Vymazat, {"Novák"}, {"Novák"}, k);
    QCOMPARE(k.texty(), QStringList{otazka});
    QCOMPARE(int(k.zpravy[0].ikona), int(Ikona::Otaznik));
    if (ano) {
        QVERIFY(v.zapsano);
        QCOMPARE(db.count(zavisleSql), 1); // only the other entry's row is left
        QCOMPARE(data::pocetZaznamu(db, druh, {"Novák"}), 0);
    } else {
        // The dependent rows count in the snapshot too, so a partial delete after a no would fail
        // here.
        QVERIFY(!v.zavrit);
        QCOMPARE(data::snimek(db), pred);
    }
}

// Two rows per PREJMENOVANI entry, answering the warning yes and no. uzavrenaTaky is taken from
// the table's uzavrena.
void TestUlozeni::prejmenovani_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<bool>("ano");
    QTest::addColumn<QString>("varovani");
    QTest::addColumn<bool>("uzavrenaTaky"); // the rename reaches closed risks too

    for (const auto& r : PREJMENOVANI) {
        QTest::addRow("%s yes", qPrintable(data::nazev(r.d))) << r.d << true << QString::fromUtf8(r.varovani)
                                                              << r.uzavrena;
        QTest::addRow("%s no", qPrintable(data::nazev(r.d))) << r.d << false << QString::fromUtf8(r.varovani)
                                                             << r.uzavrena;
    }
}

// Renames a used entry in Rezim::Upravit and traces where the new name lands: the catalogue row,
// the open and closed uses, an unrelated use, and for Pracovnici and Kategorie a dependent row.
void TestUlozeni::prejmenovani()
{
    QFETCH(Druh, druh);
    QFETCH(bool, ano);
    QFETCH(QString, varovani);
    QFETCH(bool, uzavrenaTaky);
    DatabazeTestu t;
    kdb::Database& db = t.db();
    // Quotes and comment marks are text like any other.
    const QString stare = QStringLiteral("Sta'ré --");
    const QString nove = QStringLiteral("No'vé' --");
    const QString kategorie = QStringLiteral("Fyzikální");
    // Two-column catalogues keep their second value unchanged, so only the name is renamed.
    QStringList zaznam{stare}, novy{nove};
    if (druh == Druh::DruhNebezpeci) {
        zaznam << kategorie;
        novy << kategorie;
    } else if (druh == Druh::TypPredpisu) {
        zaznam << QStringLiteral("S");
        novy << QStringLiteral("S");
    }
    data::vlozZaznam(db, druh, zaznam);
    // Two uses of the old name, one open and one closed, plus an open use of another name that the
    // rename must leave alone.
    data::vlozPouziti(db, druh, stare, true, zaznam.value(1));
    data::vlozPouziti(db, druh, stare, false, zaznam.value(1));
    data::vlozPouziti(db, druh, QStringLiteral("Jiné"), true, zaznam.value(1));
    if (druh == Druh::Pracovnici)
        db.execute(QStringLiteral("INSERT INTO system_pracovnik VALUES ('Dílna', ?)"), stare);
    if (druh == Druh::Kategorie)
        db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie_druh VALUES ('Hluk', ?)"), stare);
    const QStringList pred = data::snimek(db);

    SkriptKomunikace k;
    k.odpovedi.push_back(ano);
    // Sets the shared state's aktivni for this Druh to a marker, reaching it through the member
    // pointer promenneRodiny returns. The checks below then require v.aktivni to be empty on no
    // and the new row's key on yes, never the marker.
    stavCiselniku().*promenneRodiny(druh).aktivni = QStringLiteral("před");
    const ciselniky::Vysledek v = uloz(t.db(), druh, Rezim::Upravit, zaznam, novy, k);
    QCOMPARE(k.texty(), QStringList{varovani});
    QCOMPARE(int(k.zpravy[0].ikona), int(Ikona::Vykricnik));
    if (!ano) {
        QVERIFY(!v.zavrit);
        QVERIFY(!v.aktivni);
        QCOMPARE(data::snimek(db), pred);
        return;
    }
    QVERIFY(v.zapsano);
    QCOMPARE(v.aktivni, std::optional<QString>(ciselniky::klicRadku(ciselniky::popis(druh).klic, novy)));
    QCOMPARE(data::pocetZaznamu(db, druh, novy), 1);
    QCOMPARE(data::pocetZaznamu(db, druh, zaznam), 0);
    if (druh == Druh::TypPredpisu) {
        QCOMPARE(data::pocetPouziti(db, druh, nove, true), 2); // every regulation of the type
    } else {
        // Outside TypPredpisu the open use always follows the rename. The closed use follows it
        // only where uzavrenaTaky is set, and otherwise keeps the old name.
        QCOMPARE(data::pocetPouziti(db, druh, nove, true), 1);
        QCOMPARE(data::pocetPouziti(db, druh, nove, false), uzavrenaTaky ? 1 : 0);
        QCOMPARE(data::pocetPouziti(db, druh, stare, false), uzavrenaTaky ? 0 : 1);
    }
    // The use of another name stays as it was, so the rename matches the old name only.
    QCOMPARE(data::pocetPouziti(db, druh, QStringLiteral("Jiné"), true), 1);
    // The dependent row must carry the new name as well.
    if (druh == Druh::Pracovnici)
        QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM system_pracovnik WHERE pracovnik = ?"), nove), 1);
    if (druh == Druh::Kategorie)
        QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM nebezpeci_kategorie_druh WHERE nebezpeci_kategorie = ?"),
                          nove),
                 1);
}

// Two kinds share the name Hluk in categories A and B, each used by an open risk. The deletion
// check and the warning go by the name alone, while the rename changes only the row and the risk
// of the edited category.
void TestUlozeni::prejmenovaniDruhuJenVeSveKategorii()
{
    DatabazeTestu t;
    kdb::Database& db = t.db();
    data::vlozZaznam(db, Druh::DruhNebezpeci, {"Hluk", "A"});
    data::vlozZaznam(db, Druh::DruhNebezpeci, {"Hluk", "B"});
    data::vlozPouziti(db, Druh::DruhNebezpeci, QStringLiteral("Hluk"), true, QStringLiteral("A"));
    data::vlozPouziti(db, Druh::DruhNebezpeci, QStringLiteral("Hluk"), true, QStringLiteral("B"));

    // An open risk of category B blocks the deletion of the kind in A: the name decides.
    SkriptKomunikace k1;
    // Prach exists only in category A, yet the open risk using it is in category B.
    data::vlozZaznam(db, Druh::DruhNebezpeci, {"Prach", "A"});
    data::vlozPouziti(db, Druh::DruhNebezpeci, QStringLiteral("Prach"), true, QStringLiteral("B"));
    QVERIFY(!uloz(t.db(), Druh::DruhNebezpeci, Rezim::Vymazat, {"Prach", "A"}, {"Prach", "A"}, k1).zavrit);
    QCOMPARE(k1.texty(),
             QStringList{"Tento druh nebezpečí nelze smazat (je zaveden v neuzavřených položkách rizik) !!! "});
    QCOMPARE(data::pocetZaznamu(db, Druh::DruhNebezpeci, {"Prach", "A"}), 1);

    SkriptKomunikace k;
    k.odpovedi.push_back(true);
    // Renames Hluk in category A only, answering the warning yes.
    const ciselniky::Vysledek v =
        uloz(t.db(), Druh::DruhNebezpeci, Rezim::Upravit, {"Hluk", "A"}, {"Hlučnost", "A"}, k);
    QVERIFY(v.zapsano);
    // The warning: risks of either category use the name.
    QCOMPARE(k.texty(), QStringList{varovani(Druh::DruhNebezpeci)});
    // Only the risk of category A gets the new name. The risk and the row of category B keep Hluk.
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE nebezpeci_druh = 'Hlučnost' AND "
                                     "nebezpeci_kategorie = 'A'")),
             1);
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE nebezpeci_druh = 'Hluk' AND "
                                     "nebezpeci_kategorie = 'B'")),
             1);
    QCOMPARE(data::pocetZaznamu(db, Druh::DruhNebezpeci, {"Hluk", "B"}), 1);
    // The expected key is the two values joined directly, kind then category.
    QCOMPARE(v.aktivni, std::optional<QString>(QStringLiteral("HlučnostA")));
}

void TestUlozeni::odmitnutyHlavniPrikazNicNemeni_data()
{
    QTest::addColumn<Druh>("druh");
    // One row for each catalogue vsechny returns.
    for (Druh d : ciselniky::vsechny())
        QTest::addRow("%s", qPrintable(data::nazev(d))) << d;
}

void TestUlozeni::odmitnutyHlavniPrikazNicNemeni()
{
    // A rename to another entry's name in other letter case passes the checks and the
    // warning; the key refuses the main statement, and nothing of the save may stay.
    QFETCH(Druh, druh);
    DatabazeTestu t;
    kdb::Database& db = t.db();
    // dve is true for the two-column catalogues. For TypPredpisu the second value is an
    // abbreviation, so jine gets its own J and the abbreviation check cannot stop the rename
    // first. DruhNebezpeci shares the category, so only the name decides.
    const bool dve = ciselniky::popis(druh).sloupce.size() == 2;
    const QString druhe = druh == Druh::DruhNebezpeci ? QStringLiteral("Fyzikální") : QStringLiteral("S");
    QStringList stare{"Staré"}, jine{"Jiné"}, nove{"JINÉ"};
    if (dve) {
        stare << druhe;
        jine << (druh == Druh::TypPredpisu ? QStringLiteral("J") : druhe);
        nove << druhe;
    }
    data::vlozZaznam(db, druh, stare);
    data::vlozZaznam(db, druh, jine);
    // A use of the old name makes uloz ask the rename warning before reaching the table.
    data::vlozPouziti(db, druh, QStringLiteral("Staré"), true, stare.value(1));
    if (druh == Druh::Pracovnici)
        db.execute(QStringLiteral("INSERT INTO system_pracovnik VALUES ('Dílna', 'Staré')"));
    if (druh == Druh::Kategorie)
        db.execute(QStringLiteral("INSERT INTO nebezpeci_kategorie_druh VALUES ('Hluk', 'Staré')"));
    const QStringList pred = data::snimek(db);

    SkriptKomunikace k;
    k.odpovedi.push_back(true);
    const ciselniky::Vysledek v = uloz(t.db(), druh, Rezim::Upravit, stare, nove, k);
    // Expected order: the warning, answered yes, then the refusal message with its own title. The
    // dialog closes, nothing counts as written, and the snapshot, uses and dependent rows
    // included, must match.
    QCOMPARE(k.texty(), (QStringList{varovani(druh), NEZAPSANO}));
    QVERIFY(k.zpravy[0].otazka);
    QCOMPARE(k.zpravy.text(1), NEZAPSANO);
    QCOMPARE(k.zpravy[1].titulek, QStringLiteral("Nepředpokládaná chyba"));
    QVERIFY(v.zavrit);
    QVERIFY(!v.zapsano);
    QCOMPARE(data::snimek(db), pred);
}

// mid(0, n) cuts the two samples to the catalogue's column count, so single-column catalogues use
// only the first. The stored values are the inputs with outer blanks trimmed; inner blanks,
// quotes, the semicolon and the comment mark stay.
void TestUlozeni::textyJakZadane_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<QStringList>("zadano");
    QTest::addColumn<QStringList>("ulozeno");
    const QStringList zadano{"  O'Brien -- ř'; ", " '-"};
    const QStringList ulozeno{"O'Brien -- ř';", "'-"};
    for (Druh d : ciselniky::vsechny()) {
        const int n = int(ciselniky::popis(d).sloupce.size());
        QTest::addRow("%s", qPrintable(data::nazev(d))) << d << zadano.mid(0, n) << ulozeno.mid(0, n);
    }
}

// Saves untrimmed input in Rezim::Novy with no message expected, and checks that exactly one row
// holds the trimmed text.
void TestUlozeni::textyJakZadane()
{
    QFETCH(Druh, druh);
    QFETCH(QStringList, zadano);
    QFETCH(QStringList, ulozeno);
    DatabazeTestu t;
    SkriptKomunikace k;
    const ciselniky::Vysledek v = uloz(t.db(), druh, Rezim::Novy, {}, zadano, k);
    QCOMPARE(k.texty(), QStringList());
    QVERIFY(v.zapsano);
    QCOMPARE(data::pocetZaznamu(t.db(), druh, ulozeno), 1);
    // The list's key is the text as the box held it.
    QCOMPARE(v.aktivni, std::optional<QString>(ciselniky::klicRadku(ciselniky::popis(druh).klic, zadano)));
    // And the stored entry is found again by the load.
    const auto nacteno = ciselniky::nactiZaznam(t.db(), ciselniky::popis(druh), ulozeno);
    QVERIFY(nacteno);
    QCOMPARE(*nacteno, ulozeno);
}
