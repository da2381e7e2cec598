#include "register/nastaveni.h"

#include "db/collation.h"
#include "db/database.h"

#include <unicode/ucol.h>

#include <memory>

namespace nastaveniprehledu {

namespace {

// The row of the shared layout: the administrator's "default", by its exact name.
const QString SDILENY_RADEK =
    QStringLiteral("(uzivatel = 'administrator' AND polozka = 'default' COLLATE BINARY)");

// The user's own rows of a name. The row of the shared layout is excluded by its exact
// name, so that no spelling of "default" reaches it through the case-blind key.
const QString VLASTNI =
    QStringLiteral("uzivatel = ? AND typ = 'kalvemgrd' AND polozka = ? AND NOT ") + SDILENY_RADEK;

// Whether two texts are one value of the table's key, which compares them as the column's
// collation does: letter case aside, accents counted.
bool stejnyKlic(const QString& a, const QString& b)
{
    static const std::unique_ptr<UCollator, void (*)(UCollator*)> k(kdb::otevriKolator(), ucol_close);
    return ucol_strcoll(k.get(), reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                        reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size())) == UCOL_EQUAL;
}

} // namespace

std::vector<Rozlozeni> seznam(kdb::Database& db, const QString& uzivatel)
{
    std::vector<Rozlozeni> v;
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT uzivatel, polozka, hodnota1, hodnota2, hodnota3 FROM uzivatelske_nastaveni "
        "WHERE typ = 'kalvemgrd' AND (uzivatel = ? OR ") + SDILENY_RADEK + QStringLiteral(") "
        "ORDER BY uzivatel, typ, polozka"));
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
    const bool klicSdileneho = stejnyKlic(uzivatel, QStringLiteral("administrator")) && stejnyKlic(nazev, SDILENE);
    // Without the shared row the key is free, and the name is an own layout like any other.
    return klicSdileneho &&
           db.count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'kalvemgrd' AND ") +
                    SDILENY_RADEK) > 0;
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
