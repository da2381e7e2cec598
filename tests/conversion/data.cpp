/*
 * Builds fixtures for the conversion tests on a kdb::Database and reads the results back.
 * staraStruktura replaces the risk and damage tables with an older verze layout and sets or
 * removes the stored version row. vzorek then fills systems, tasks, equipment and four risks
 * through vloz. snimek and hodnota read the result back as comparable text. vloz throws when a row
 * is not stored, so a bad fixture stops the test instead of quietly changing what it checks.
 */
#include "data.h"

#include "conversion/rozlozeni.h"
#include "db/database.h"
#include "db/schema.h"

namespace data {

// Drops kalvem and poskozeni and recreates them, empty, from the layouts konverze returns for
// verze. A null radekVerze leaves no version row at all; any other value, empty included, is
// stored in hodnota1.
void staraStruktura(kdb::Database& db, int verze, const QString& radekVerze)
{
    db.exec(QStringLiteral("DROP TABLE kalvem"));
    db.exec(kdb::createTableSql(konverze::rizika(verze)));
    db.exec(QStringLiteral("DROP TABLE poskozeni"));
    db.exec(kdb::createTableSql(konverze::poskozeni(verze)));
    // The old version row is removed first, so the insert below cannot leave two.
    db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = 'administrator' AND typ = 'kalvem' "
                              "AND polozka = 'verze'"));
    if (!radekVerze.isNull())
        db.execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, "
                                  "hodnota3) VALUES ('administrator', 'kalvem', 'verze', ?, 'x', 'y')"),
                   radekVerze);
}

// Column names come from the Radek's keys in iteration order, and the same order is walked again
// to bind positions 1, 2 and so on, so names and values line up.
void vloz(kdb::Database& db, const QString& tabulka, const Radek& radek)
{
    QStringList sloupce, otazniky;
    for (const auto& [k, v] : radek) {
        sloupce << k;
        otazniky << QStringLiteral("?");
    }
    kdb::Statement s = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabulka, sloupce.join(QLatin1Char(',')), otazniky.join(QLatin1Char(','))));
    int i = 0;
    for (const auto& [k, v] : radek) {
        ++i;
        // A null QVariant binds SQL NULL, and double and int keep their numeric type. Anything
        // else binds as text, including dates given as strings.
        if (v.isNull())
            s.bind(i, kdb::null);
        else if (v.typeId() == QMetaType::Double)
            s.bind(i, v.toDouble());
        else if (v.typeId() == QMetaType::Int)
            s.bind(i, v.toInt());
        else
            s.bind(i, v.toString());
    }
    // Any result other than 1 throws, naming the table.
    if (s.execute() != 1)
        throw std::runtime_error(("fixture row refused in " + tabulka).toStdString());
}

// The systems form the chain Areál, Ha'la, Lakovna. Risk 3 has a NULL system, and risk 4 names a
// system that has no row.
void vzorek(kdb::Database& db, int verze)
{
    // Areál / Ha'la / Lakovna: an apostrophe in an ancestor's name.
    vloz(db, "systemy", {{"system", "Areál"}, {"system_nadrazeny", ""}});
    vloz(db, "systemy", {{"system", "Ha'la"}, {"system_nadrazeny", "Areál"}});
    vloz(db, "systemy", {{"system", "Lakovna"}, {"system_nadrazeny", "Ha'la"}});
    vloz(db, "dilci_ukoly", {{"id_riziko", 1}, {"ukol", "a"}});
    vloz(db, "dilci_ukoly", {{"id_riziko", 1}, {"ukol", "b"}});
    vloz(db, "oop_kalvem", {{"id_riziko", 1}, {"oop", "Brýle"}, {"oop_poskytnuto", "a"}});
    vloz(db, "oop_kalvem", {{"id_riziko", 2}, {"oop", "Brýle"}, {"oop_poskytnuto", "a"}});
    vloz(db, "oop_kalvem", {{"id_riziko", 2}, {"oop", "Rukavice"}, {"oop_poskytnuto", "n"}});
    vloz(db, "oop_kalvem", {{"id_riziko", 3}, {"oop", "Přilba"}, {"oop_poskytnuto", "x"}});

    // 1: open, texts with apostrophes and blanks, a decimal value, a deadline only.
    Radek r1{{"id_riziko", 1},
             {"system", "Lakovna"},
             {"pracovnik", "  O'Brien  "},
             {"nebezpeci_druh", "Pád"},
             {"poznamky", " vnitřní  mezery "},
             {"riziko", 12.5},
             {"pozadavek_id", 17},
             {"opatreni_termin", "2004-03-05"}};
    // 2: closed by its measures; every other value empty.
    Radek r2{{"id_riziko", 2}, {"system", "Lakovna"}, {"opatreni_splneno", "2004-04-01"},
             {"program_termin", "2005-01-02"}};
    // 3: no workplace, requirement 0, texts of blanks only, equipment of another mark.
    Radek r3{{"id_riziko", 3}, {"system", QVariant()}, {"pozadavek_id", 0}, {"cil", "   "}, {"zdroje", ""}};
    // 4: a workplace without a row; closed by its programme.
    Radek r4{{"id_riziko", 4}, {"system", "Neznámý"}, {"program_splneno", "2006-06-06"}, {"riziko", 3}};
    if (verze >= 2) {
        // Stored derived values that the conversion must not trust.
        r2["dilci_ukoly"] = "ano";
        r2["cesta"] = "stará";
        r3["oopp_poskytnute"] = "ano";
    }
    // The risks go in after the rows they refer to.
    for (const Radek& r : {r1, r2, r3, r4})
        vloz(db, "kalvem", r);
}

// Captures the schema, then the data, as text. First comes the name and SQL of each sqlite_master
// entry by name. Then each table's rows follow, with NULL kept apart from quoted text and the rows
// sorted. Storage order is ignored, but any changed value, added or removed row, or schema change
// makes two snapshots differ.
QStringList snimek(kdb::Database& db)
{
    QStringList s;
    QStringList tabulky;
    {
        kdb::Statement t = db.prepare(QStringLiteral("SELECT name, sql, type FROM sqlite_master ORDER BY name"));
        while (t.next()) {
            s << t.text(0) + QLatin1Char(':') + t.text(1);
            if (t.text(2) == QLatin1String("table"))
                tabulky << t.text(0);
        }
    }
    for (const QString& t : tabulky) {
        // SQLite's own tables are left out.
        if (t.startsWith(QLatin1String("sqlite_")))
            continue;
        kdb::Statement r = db.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        QStringList radky;
        while (r.next()) {
            QStringList hodnoty;
            for (int c = 0; c < r.columnCount(); ++c)
                hodnoty << (r.isNull(c) ? QStringLiteral("NULL") : QLatin1Char('\'') + r.text(c) + QLatin1Char('\''));
            radky << t + QLatin1Char('|') + hodnoty.join(QLatin1Char('|'));
        }
        // Sorting makes snapshots independent of rowid order.
        radky.sort();
        s << radky;
    }
    return s;
}

// Returns one kalvem column of the risk with this id as text: "NULL" for SQL NULL, or "no row"
// when no risk has that id, so tests compare all three cases as strings. The column name is quoted
// into the SQL and the id is bound.
QString hodnota(kdb::Database& db, qint64 id, const QString& sloupec)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT \"%1\" FROM kalvem WHERE id_riziko = ?").arg(sloupec));
    s.bind(1, id);
    if (!s.next())
        return QStringLiteral("no row");
    return s.isNull(0) ? QStringLiteral("NULL") : s.text(0);
}

} // namespace data
