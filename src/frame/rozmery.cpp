#include "frame/rozmery.h"

#include "core/prevody.h"
#include "db/ochrana/cekani.h"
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

Rozmery nacti(kdb::Database& db, const QString& uzivatel, const Okno& okno)
{
    Rozmery r = okno.vychozi;
    try {
        kdb::Statement s = db.prepare(QStringLiteral(
            "SELECT hodnota1, hodnota2 FROM uzivatelske_nastaveni WHERE uzivatel = ? AND typ = ? "
            "AND polozka = 'rozmery'"));
        s.bind(1, uzivatel);
        s.bind(2, QString::fromLatin1(okno.typ));
        if (s.next()) {
            r.vyska = cislo(s.text(0), okno.vychozi.vyska);
            r.sirka = cislo(s.text(1), okno.vychozi.sirka);
        }
    } catch (const kdb::DbError&) {
        return okno.vychozi;
    }
    return r;
}

bool uloz(kdb::Database& db, const QString& uzivatel, const Okno& okno, const Rozmery& r)
{
    const QString typ = QString::fromLatin1(okno.typ);
    // Stored unasked, as the window closes: while another copy holds the file, the size
    // is not stored this time rather than keeping the user waiting; a file that can no longer
    // be read ends the session without speaking of a change.
    kdb::KratkeCekani kratce;
    const kdb::NevyzadanyZapis nevyzadany;
    try {
        kdb::Transaction t(db);
        db.execute(
            QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = ? AND typ = ? AND polozka = 'rozmery'"),
            uzivatel, typ);
        const int vlozeno = db.execute(
            QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, hodnota2) "
                           "VALUES (?, ?, 'rozmery', ?, ?)"),
            uzivatel, typ, QString::number(r.vyska), QString::number(r.sirka));
        if (vlozeno != 1)
            return false;
        t.commit();
        return true;
    } catch (const kdb::DbError&) {
        return false;
    }
}

} // namespace rozmery
