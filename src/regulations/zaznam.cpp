#include "regulations/zaznam.h"

#include "core/kontroladata.h"
#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"
#include "regulations/dokumenty.h"

namespace predpisy {

namespace {

using prevody::orizni;

const QString DATUM_ZPRAVA = QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !");

bool nezmeneno(const Hodnoty& a, const Hodnoty& b)
{
    using prevody::stejnyText;
    return stejnyText(a.typ, b.typ) && stejnyText(a.cislo, b.cislo) && stejnyText(a.nazev, b.nazev) &&
           stejnyText(a.datum, b.datum) && stejnyText(a.poznamka, b.poznamka) &&
           stejnyText(a.dokumenty.join(QString()), b.dokumenty.join(QString()));
}

// The text to write: as loaded when the user left it as it was (its line breaks as
// stored), otherwise as entered; trimmed.
QString kZapisu(const QString& nacteno, const QString& zadano)
{
    return orizni(prevody::stejnyText(nacteno, zadano) ? nacteno : zadano);
}

// A stored regulation has this number, letter case counting. The engine's comparison
// ignores letter case, so every row it finds is compared again exactly.
bool cisloExistuje(kdb::Database& db, const QString& cislo)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT cislo FROM predpisy WHERE cislo = ?"));
    s.bind(1, cislo);
    while (s.next()) {
        if (orizni(s.text(0)) == cislo)
            return true;
    }
    return false;
}

Vysledek zustan(Pole fokus, bool oznacit = false)
{
    Vysledek v;
    v.fokus = fokus;
    v.oznacit = oznacit;
    return v;
}

} // namespace

Hodnoty hodnotyZaznamu(const Predpis& p, const QStringList& dokumenty)
{
    return {orizni(p.typ), orizni(p.cislo), orizni(p.nazev), prevody::datumNaObrazovku(p.vydano), orizni(p.poznamka),
            dokumenty};
}

Vysledek uloz(kdb::Database& db, Rezim rezim, qint64 id, const Hodnoty& nacteno, const Hodnoty& zadano, Komunikace& k)
{
    if (rezim == Rezim::Zobrazit) {
        Vysledek v;
        v.zavrit = true;
        return v;
    }
    if (rezim != Rezim::Vymazat && nezmeneno(nacteno, zadano)) {
        Vysledek v;
        v.zavrit = true;
        return v;
    }

    const QString typ = orizni(zadano.typ);
    const QString cislo = orizni(zadano.cislo);
    const QString nazev = kZapisu(nacteno.nazev, zadano.nazev);
    const QString poznamka = kZapisu(nacteno.poznamka, zadano.poznamka);
    if (cislo.isEmpty()) {
        k.zprava(QStringLiteral("Číslo musí být vyplněno !!!"), QStringLiteral("Číslo"), Ikona::Vykricnik);
        return zustan(Pole::Cislo);
    }
    if (typ.isEmpty()) {
        k.zprava(QStringLiteral("Položka typ musí být zvolena !!!"), QStringLiteral("Typ"), Ikona::Vykricnik);
        return zustan(Pole::Typ);
    }

    std::optional<QDate> vydano;
    bool ponechatDatum = false;
    if (rezim != Rezim::Vymazat) {
        // The column refuses no empty name, and the record would then have none.
        if (nazev.isEmpty()) {
            k.zprava(NAZEV_PRAZDNY, QStringLiteral("Název"), Ikona::Vykricnik);
            return zustan(Pole::Nazev);
        }
        const bool zmenaCisla = rezim == Rezim::Novy || cislo != orizni(nacteno.cislo);
        try {
            const kdb::PrikazZapisu prikaz;
            if (zmenaCisla && cisloExistuje(db, cislo)) {
                k.zprava(QStringLiteral("Tento predpis (číslo) již existuje !"), QStringLiteral("Predpis"),
                         Ikona::Vykricnik);
                return zustan(Pole::Cislo, true);
            }
        } catch (const kdb::DbError& e) {
            if (!e.jePoskozeny())
                k.zprava(textNezdaruZapisu(e.kod()), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
            Vysledek v;
            v.zavrit = true;
            return v;
        }
        // The date box is checked when it loses the focus; a text that slipped past that
        // check is never stored as some other day. An edit that left the loaded date as it
        // was keeps the stored date as it is stored, whatever the box can show of it.
        if (rezim == Rezim::Upravit && datumy::zobrazenoZUlozeni(zadano.datum, nacteno.datum))
            ponechatDatum = true;
        else
            vydano = datumy::zkontroluj(orizni(zadano.datum));
        if (!vydano && !ponechatDatum) {
            k.zprava(DATUM_ZPRAVA, QStringLiteral("Datum"), Ikona::Vykricnik);
            return zustan(Pole::Vydano);
        }
    }

    Vysledek v;
    v.zavrit = true;
    if (rezim == Rezim::Upravit)
        v.aktivni = QString::number(id);
    int kod = 0;
    bool hlasiRelace = false;
    bool bezVolnehoId = false;
    try {
        const kdb::PrikazZapisu prikaz;
        kdb::Transaction t(db);
        qint64 idZaznamu = id;
        int zmeneno = 0;
        switch (rezim) {
        case Rezim::Novy: {
            const std::optional<qint64> nove = najdiVolneId(db, Ciselna::Predpisy);
            if (!nove) {
                bezVolnehoId = true;
                break;
            }
            idZaznamu = *nove;
            v.aktivni = QString::number(idZaznamu);
            zmeneno = db.execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, vydano, poznamka) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"),
                                 idZaznamu, typ, cislo, nazev, *vydano, poznamka);
            break;
        }
        case Rezim::Upravit:
            if (ponechatDatum)
                zmeneno = db.execute(
                    QStringLiteral("UPDATE predpisy SET typ = ?, cislo = ?, nazev = ?, poznamka = ? WHERE predpis_id = ?"),
                    typ, cislo, nazev, poznamka, id);
            else
                zmeneno = db.execute(QStringLiteral("UPDATE predpisy SET typ = ?, cislo = ?, nazev = ?, vydano = ?, "
                                                    "poznamka = ? WHERE predpis_id = ?"),
                                     typ, cislo, nazev, *vydano, poznamka, id);
            break;
        case Rezim::Vymazat:
            zmeneno = db.execute(QStringLiteral("DELETE FROM predpisy WHERE predpis_id = ?"), id);
            break;
        case Rezim::Zobrazit:
            break;
        }
        bool hotovo = zmeneno == 1;
        if (hotovo) {
            if (rezim == Rezim::Vymazat) {
                // Its id is given out again: nothing of it may follow a new regulation.
                dokumenty::vymaz(db, id);
                db.execute(QStringLiteral("DELETE FROM pozadavky_predpisy WHERE predpis_id = ?"), id);
            } else {
                hotovo = dokumenty::zapis(db, idZaznamu, zadano.dokumenty);
            }
        }
        if (hotovo) {
            t.commit();
            v.zapsano = true;
            return v;
        }
    } catch (const kdb::DbError& e) {
        kod = e.kod();
        hlasiRelace = e.jePoskozeny();
    }
    if (bezVolnehoId) {
        // Told once the transaction is rolled back: a message waiting for the user must
        // not keep other copies of the program from writing.
        k.zprava(ZADNE_VOLNE_ID, QStringLiteral("Predpis"), Ikona::Vykricnik);
        return zustan(Pole::Cislo);
    }
    if (!hlasiRelace)
        k.zprava(textNezdaruZapisu(kod), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
    return v;
}

} // namespace predpisy
