#include "frame/rozmery.h"

#include "core/prevody.h"
#include "db/database.h"

namespace rozmery {

namespace {

int cislo(const QString& text, int vychozi)
{
    bool ok = false;
    const int v = prevody::orizni(text).toInt(&ok);
    return ok && v > 0 ? v : vychozi;
}

} // namespace

Rozmery nacti(kdb::Database& db, const QString& uzivatel)
{
    Rozmery r;
    try {
        kdb::Statement s = db.prepare(QStringLiteral(
            "SELECT hodnota1, hodnota2 FROM uzivatelske_nastaveni WHERE uzivatel = ? AND typ = 'MDIKalvem' "
            "AND polozka = 'rozmery'"));
        s.bind(1, uzivatel);
        if (s.next()) {
            r.vyska = cislo(s.text(0), VYCHOZI_VYSKA);
            r.sirka = cislo(s.text(1), VYCHOZI_SIRKA);
        }
    } catch (const kdb::DbError&) {
        return Rozmery{};
    }
    return r;
}

bool uloz(kdb::Database& db, const QString& uzivatel, const Rozmery& r)
{
    try {
        kdb::Transaction t(db);
        db.execute(QStringLiteral(
                       "DELETE FROM uzivatelske_nastaveni WHERE uzivatel = ? AND typ = 'MDIKalvem' AND polozka = 'rozmery'"),
                   uzivatel);
        const int vlozeno = db.execute(
            QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2) "
                           "VALUES (?, 'MDIKalvem', 'rozmery', ?, ?)"),
            uzivatel, QString::number(r.vyska), QString::number(r.sirka));
        if (vlozeno != 1)
            return false;
        t.commit();
        return true;
    } catch (const kdb::DbError&) {
        return false;
    }
}

} // namespace rozmery
