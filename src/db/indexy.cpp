#include "db/schema.h"

#include "db/database.h"
#include "db/sqlite.h"

namespace kdb {

namespace {

std::vector<Index> vytvor()
{
    auto index = [](const char* tabulka, const char* sloupec) {
        return Index{QStringLiteral("%1_%2").arg(QLatin1String(tabulka), QLatin1String(sloupec)),
                     QLatin1String(tabulka), {QLatin1String(sloupec)}};
    };
    return {
        // The path of a workplace's open risks after every save of a risk, the export
        // of equipment by workplace, the checks before a workplace is renamed or deleted.
        index("kalvem", "system"),
        // The export of equipment by worker, one lookup per worker.
        index("kalvem", "pracovnik"),
        // The checks and carried-over changes of a requirement.
        index("kalvem", "pozadavek_id"),
        // A risk's sub-tasks: the save deletes and counts them, the window and the
        // exports read them. The table has no key.
        index("dilci_ukoly", "id_riziko"),
        // The requirements of a regulation (the key starts with the requirement).
        index("pozadavky_predpisy", "predpis_id"),
    };
}

QString sloupecIndexu(const Tabulka& t, const QString& nazev)
{
    QString s = QLatin1Char('"') + nazev + QLatin1Char('"');
    for (const Sloupec& c : t.sloupce) {
        if (c.nazev == nazev && c.typ == Typ::Text)
            s += QStringLiteral(" COLLATE CZ");
    }
    return s;
}

} // namespace

const std::vector<Index>& indexy()
{
    static const std::vector<Index> v = vytvor();
    return v;
}

QString createIndexSql(const Index& i)
{
    const Tabulka& t = tabulka(i.tabulka);
    QStringList sloupce;
    for (const QString& s : i.sloupce)
        sloupce << sloupecIndexu(t, s);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (%3)")
        .arg(i.nazev, i.tabulka, sloupce.join(QStringLiteral(", ")));
}

void zalozIndexy(Database& db)
{
    Transaction t(db);
    for (const Index& i : indexy())
        db.exec(createIndexSql(i));
    t.commit();
}

bool doplnIndexy(Database& db) noexcept
{
    try {
        qint64 chybi = 0;
        {
            Statement s = db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"));
            for (const Index& i : indexy()) {
                s.bind(1, i.nazev);
                chybi += s.next() && s.integer(0) == 0 ? 1 : 0;
                s.reset();
            }
        }
        if (chybi == 0)
            return true;
        zalozIndexy(db);
        return true;
    } catch (...) {
        // The transaction has been rolled back; a failed rollback must not leave the
        // file locked for every other copy of the program.
        if (!sqlite3_get_autocommit(db.handle()))
            sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
}

} // namespace kdb
