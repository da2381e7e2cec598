#include "register/nastaveni.h"

#include "db/database.h"

namespace nastaveniprehledu {

namespace {

// The user's own rows of a name. The row of the shared layout is excluded by its exact
// name, so that no spelling of "default" reaches it through the case-blind key.
const QString VLASTNI = QStringLiteral(
    "uzivatel = ? AND typ = 'kalvemgrd' AND polozka = ? AND "
    "NOT (uzivatel = 'administrator' AND polozka = 'default' COLLATE BINARY)");

} // namespace

std::vector<Rozlozeni> seznam(kdb::Database& db, const QString& uzivatel)
{
    std::vector<Rozlozeni> v;
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT uzivatel, polozka, hodnota1, hodnota2, hodnota3 FROM uzivatelske_nastaveni "
        "WHERE typ = 'kalvemgrd' AND (uzivatel = ? OR (uzivatel = 'administrator' AND polozka = 'default' "
        "COLLATE BINARY)) ORDER BY uzivatel, typ, polozka"));
    s.bind(1, uzivatel);
    while (s.next())
        v.push_back({s.text(0), s.text(1), s.text(2) + s.text(3) + s.text(4)});
    return v;
}

bool existuje(kdb::Database& db, const QString& uzivatel, const QString& nazev)
{
    return db.count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE ") + VLASTNI, uzivatel,
                    nazev) > 0;
}

bool jeKlicemSdileneho(kdb::Database& db, const QString& uzivatel, const QString& nazev)
{
    return db.count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE uzivatel = ? AND "
                                   "typ = 'kalvemgrd' AND polozka = ? AND uzivatel = 'administrator' AND "
                                   "polozka = 'default' COLLATE BINARY"),
                    uzivatel, nazev) > 0;
}

std::array<QString, 3> kusy(const QString& rozlozeni)
{
    return {rozlozeni.mid(0, DELKA_KUSU), rozlozeni.mid(DELKA_KUSU, DELKA_KUSU),
            rozlozeni.mid(2 * DELKA_KUSU, DELKA_KUSU)};
}

bool uloz(kdb::Database& db, const QString& uzivatel, const QString& nazev, const QString& rozlozeni)
{
    if (rozlozeni.size() > 3 * DELKA_KUSU)
        return false;
    const auto k = kusy(rozlozeni);
    kdb::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE ") + VLASTNI, uzivatel, nazev);
    if (db.execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2, "
                                  "hodnota3) VALUES (?, 'kalvemgrd', ?, ?, ?, ?)"),
                   uzivatel, nazev, k[0], k[1], k[2]) != 1)
        return false;
    t.commit();
    return true;
}

bool smaz(kdb::Database& db, const QString& uzivatel, const QString& nazev)
{
    kdb::Transaction t(db);
    const int n = db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE ") + VLASTNI, uzivatel, nazev);
    t.commit();
    return n > 0;
}

} // namespace nastaveniprehledu
