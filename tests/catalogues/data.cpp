/*
 * Test helpers that put rows into a catalogue database and read them back. They insert catalogue
 * entries and rows that use them, count rows whose texts match exactly, and dump whole tables so a
 * test can compare them before and after. Entry helpers learn a catalogue's table and columns from
 * ciselniky::popis. Usage helpers map a catalogue kind to a column of the kalvem risk table
 * through sloupecRizika. New usage rows take their ids from dalsiId, so callers never choose keys.
 */
#include "data.h"

#include "support/testprostredi.h"

#include "db/database.h"

#include <QFile>

using ciselniky::Druh;

namespace {

// Returns one past the column's largest value, read through db.count. Because of coalesce, an
// empty table gives 1; ids 3 and 7 give 8.
qint64 dalsiId(kdb::Database& db, const char* tabulka, const char* sloupec)
{
    return db.count(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(QLatin1String(sloupec),
                                                                                  QLatin1String(tabulka)));
}

// Inserts one risk whose given column holds text and returns its new id. An open risk gets an
// invalid QDate for opatreni_splneno and a closed one a fixed date. pocetPouziti tells the two
// apart by whether that column IS NULL.
qint64 vlozRiziko(kdb::Database& db, const char* sloupec, const QString& text, bool otevrene,
                  const QString& kategorie = QString())
{
    const qint64 id = dalsiId(db, "kalvem", "id_riziko");
    const QDate splneno = otevrene ? QDate() : QDate(2024, 5, 1);
    // The category is written only when given, because a hazard kind's usage needs both the kind
    // and its category on one risk row.
    if (kategorie.isEmpty())
        db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, %1, opatreni_splneno) VALUES (?, ?, ?)")
                       .arg(QLatin1String(sloupec)),
                   id, text, splneno);
    else
        db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, %1, nebezpeci_kategorie, opatreni_splneno) "
                                  "VALUES (?, ?, ?, ?)")
                       .arg(QLatin1String(sloupec)),
                   id, text, kategorie, splneno);
    return id;
}

// Kinds with no kalvem column return nullptr, so vlozPouziti and pocetPouziti handle Druh::Oop and
// Druh::TypPredpisu in their own cases before reaching this.
const char* sloupecRizika(Druh d)
{
    switch (d) {
    case Druh::Pracovnici:
        return "pracovnik";
    case Druh::Kategorie:
        return "nebezpeci_kategorie";
    case Druh::DruhNebezpeci:
        return "nebezpeci_druh";
    case Druh::Poskozeni:
        return "poskozeni_cast_tela";
    default:
        return nullptr;
    }
}

} // namespace


namespace data {

// Indexes the names by the enum's integer value, so d must be one of the first six enumerators, in
// declaration order.
QString nazev(Druh d)
{
    const char* n[] = {"workers", "categories", "kinds", "damage", "equipment", "types"};
    return QString::fromLatin1(n[int(d)]);
}

void vlozZaznam(kdb::Database& db, Druh d, const QStringList& texty)
{
    const ciselniky::Ciselnik& c = ciselniky::popis(d);
    int n = 0;
    // A one-column catalogue is inserted by position and a two-column one names both columns.
    // Missing texts become empty strings through value(), so {"Hluk"} for a pair inserts ("Hluk",
    // "").
    if (c.sloupce.size() == 1)
        n = db.execute(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(QLatin1String(c.tabulka)), texty.value(0));
    else
        n = db.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                           .arg(QLatin1String(c.tabulka), QLatin1String(c.sloupce[0]), QLatin1String(c.sloupce[1])),
                       texty.value(0), texty.value(1));
    // Any result other than exactly one changed row aborts the whole test run, not just the
    // current test.
    if (n != 1)
        qFatal("test entry refused");
}

int pocetZaznamu(kdb::Database& db, Druh d, const QStringList& texty)
{
    const ciselniky::Ciselnik& c = ciselniky::popis(d);
    kdb::Statement s = db.prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(c.tabulka)));
    int n = 0;
    while (s.next()) {
        bool stejne = true;
        // A row counts only if every catalogue column equals the text at the same index, compared
        // exactly and case-sensitively. Texts beyond the catalogue's columns are ignored.
        for (size_t i = 0; i < c.sloupce.size(); ++i)
            stejne = stejne && s.text(QString::fromLatin1(c.sloupce[i])) == texty.value(int(i));
        n += stejne;
    }
    return n;
}

void vlozPouziti(kdb::Database& db, Druh d, const QString& text, bool otevrene, const QString& kategorie)
{
    switch (d) {
    // Protective equipment is used through oop_kalvem, which needs a parent risk. That risk
    // carries a fixed worker name and the requested open or closed state.
    case Druh::Oop: {
        const qint64 id = vlozRiziko(db, "pracovnik", QStringLiteral("Někdo"), otevrene);
        db.execute(QStringLiteral("INSERT INTO oop_kalvem (id_riziko, oop, oop_poskytnuto) VALUES (?, ?, 'a')"), id,
                   text);
        break;
    }
    // A regulation has no open or closed state, so otevrene is ignored here, and the number and
    // name are fixed.
    case Druh::TypPredpisu:
        db.execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, poznamka) "
                                  "VALUES (?, ?, '1', 'Předpis', '')"),
                   dalsiId(db, "predpisy", "predpis_id"), text);
        break;
    default:
        vlozRiziko(db, sloupecRizika(d), text, otevrene, kategorie);
        break;
    }
}

int pocetPouziti(kdb::Database& db, Druh d, const QString& text, bool otevrene)
{
    const QString stav = otevrene ? QStringLiteral("k.opatreni_splneno IS NULL")
                                  : QStringLiteral("k.opatreni_splneno IS NOT NULL");
    QString sql;
    switch (d) {
    case Druh::Oop:
        sql = QStringLiteral("SELECT o.oop FROM oop_kalvem o JOIN kalvem k ON k.id_riziko = o.id_riziko WHERE ") + stav;
        break;
    case Druh::TypPredpisu:
        // Regulations are never closed, so a closed count is always 0, and an open count takes
        // every regulation whose typ matches.
        if (!otevrene)
            return 0;
        sql = QStringLiteral("SELECT typ FROM predpisy");
        break;
    default:
        sql = QStringLiteral("SELECT k.%1 FROM kalvem k WHERE ").arg(QLatin1String(sloupecRizika(d))) + stav;
        break;
    }
    kdb::Statement s = db.prepare(sql);
    int n = 0;
    // Matching happens in C++ rather than in SQL, so letter case and spacing must agree exactly.
    while (s.next())
        n += s.text(0) == text;
    return n;
}

QStringList snimek(kdb::Database& db)
{
    QStringList vse;
    // Each row becomes "table|col1|col2|…". Nulls are written as <null> so they differ from empty
    // strings.
    for (const char* t : {"pracovnici", "system_pracovnik", "nebezpeci_kategorie", "nebezpeci_kategorie_druh",
                          "poskozeni", "oop", "typ", "predpisy", "kalvem", "oop_kalvem"}) {
        kdb::Statement s = db.prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        while (s.next()) {
            QStringList r{QLatin1String(t)};
            for (int i = 0; i < s.columnCount(); ++i)
                r << (s.isNull(i) ? QStringLiteral("<null>") : s.text(i));
            vse << r.join(QLatin1Char('|'));
        }
    }
    // Sorting makes the snapshot independent of row order, so two snapshots are equal whenever the
    // same rows exist.
    vse.sort();
    return vse;
}

} // namespace data
