#include "workplaces/ulozeni.h"

#include "workplaces/cesta.h"
#include "workplaces/strom.h"

#include "admin/volby.h"
#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"

namespace pracoviste {

const char* const TITULEK_SYSTEM = "Systém";
const char* const ZPRAVA_NUMERICKY = "Název systému musí obsahovat alespoň 1 nenumerický znak! ";
const char* const OTAZKA_OTEVRENA_RIZIKA =
    "Tento systém obsahuje neuzavřená kalvem! Chcete přesto tento systém zrušit (všechna kalvem budou uzavřena)? ";
const char* const OTAZKA_PREJMENOVANI = "Pozor, tento systém je používán!!! Pokud budete se změnou souhlasit, bude "
                                        "provedena ve všech neuzavřených položkách rizik.)";
const char* const ZRUSENI_SYSTEMU = "zrušení systému";

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

QString otevrena()
{
    return QStringLiteral(" AND ") + QLatin1String(kdb::OTEVRENE_RIZIKO);
}

// The rows of `systemy` that the save changes. Returns the count of rows the main
// statement changed: the save goes on only when it is exactly one.
int zapisSystemy(kdb::Database& db, const Pozadavek& p, const QString& nazev)
{
    switch (p.rezim) {
    case Rezim::Novy:
        return db.execute(QStringLiteral("INSERT INTO systemy (system_nadrazeny, system) VALUES (?, ?)"),
                          p.nadrazeny.value_or(QString()), nazev);
    case Rezim::Upravit: {
        const int zmeneno =
            p.nadrazeny ? db.execute(QStringLiteral("UPDATE systemy SET system_nadrazeny = ?, system = ? WHERE system = ?"),
                                     *p.nadrazeny, nazev, p.puvodni)
                        : db.execute(QStringLiteral("UPDATE systemy SET system = ? WHERE system = ?"), nazev, p.puvodni);
        if (zmeneno == 1)
            db.execute(QStringLiteral("UPDATE OR IGNORE systemy SET system_nadrazeny = ? WHERE system_nadrazeny = ?"),
                       nazev, p.puvodni);
        return zmeneno;
    }
    case Rezim::Vymazat:
        return db.execute(QStringLiteral("DELETE FROM systemy WHERE system = ?"), p.nazev);
    }
    return 0;
}

// The first system, in key order, among the saved one and those below it whose path
// the save would bring to the limit. The change is tried in a transaction that is always
// rolled back, so the paths come from exactly the rows the save would leave.
std::optional<QString> prilisDlouhaPoUlozeni(kdb::Database& db, const Pozadavek& p, const QString& nazev)
{
    kdb::Transaction zkouska(db);
    if (zapisSystemy(db, p, nazev) != 1)
        return std::nullopt; // the save itself will report the failure
    const std::vector<RadekSystemu> radky = nactiSystemy(db);
    const QStringList dotcene = systemSPotomky(radky, nazev);
    const QSet<QString> mezi(dotcene.cbegin(), dotcene.cend());
    return prvniPrilisDlouha(radky, &mezi);
}

} // namespace

std::optional<Rezim> rezimZeSlova(const QString& slovo)
{
    if (slovo == QLatin1String("novy"))
        return Rezim::Novy;
    if (slovo == QLatin1String("upravit"))
        return Rezim::Upravit;
    if (slovo == QLatin1String("vymazat"))
        return Rezim::Vymazat;
    return std::nullopt;
}

QString zpravaDuplicity(const QString& nazev)
{
    return QStringLiteral("Systém '") + nazev + QStringLiteral("' již existuje!!!");
}

void DoplnPracovnikyNadrazenym(kdb::Database& db, const QString& system)
{
    auto pracovniciSystemu = [&db](const QString& s) {
        QStringList seznam;
        kdb::Statement dotaz = db.prepare(QStringLiteral("SELECT pracovnik FROM system_pracovnik WHERE system = ?"));
        dotaz.bind(1, s);
        while (dotaz.next())
            seznam << dotaz.text(0);
        return seznam;
    };
    const QStringList vlastni = pracovniciSystemu(system);
    if (vlastni.isEmpty())
        return;
    for (const QString& predek : predci(nactiSystemy(db), system)) {
        QStringList jeho = pracovniciSystemu(predek);
        for (const QString& pracovnik : vlastni) {
            if (jeho.contains(pracovnik))
                continue;
            // A worker the ancestor holds in another letter case is refused by the key
            // and skipped.
            db.execute(QStringLiteral("INSERT OR IGNORE INTO system_pracovnik (system, pracovnik) VALUES (?, ?)"),
                       predek, pracovnik);
            jeho << pracovnik;
        }
    }
}

Vysledek uloz(kdb::Database& db, const Pozadavek& p, Komunikace& k)
{
    Vysledek v;
    const QString titulek = q(TITULEK_SYSTEM);
    // A typed name is taken without its outer blanks everywhere; the name of a system
    // to delete is its stored key, which is used as it stands for its own rows.
    const QString nazev = p.rezim == Rezim::Vymazat ? p.nazev : prevody::orizni(p.nazev);
    const QString nazevRizik = prevody::orizni(p.nazev);
    const QString puvodniRizik = prevody::orizni(p.puvodni);
    const bool prejmenovani = p.rezim == Rezim::Upravit && nazev != puvodniRizik;
    v.nazev = nazevRizik;

    int chyba = 0;
    bool hlasiRelace = false;
    try {
        const kdb::PrikazZapisu prikaz;
        if (p.rezim == Rezim::Novy || prejmenovani) {
            // The key ignores letter case, so a case variant of another system is a
            // duplicate too; the system's own row is no duplicate of itself.
            const qint64 stejnych =
                p.rezim == Rezim::Novy
                    ? db.count(QStringLiteral("SELECT count(*) FROM systemy WHERE system = ?"), nazev)
                    : db.count(QStringLiteral("SELECT count(*) FROM systemy WHERE system = ? AND system <> ?"), nazev,
                               p.puvodni);
            if (stejnych != 0) {
                k.zprava(zpravaDuplicity(nazev), titulek, Ikona::Kriticka);
                return v;
            }
        }
        if (volby::jeCislo(nazev)) {
            k.zprava(q(ZPRAVA_NUMERICKY), titulek, Ikona::Kriticka);
            return v;
        }
        if (p.rezim != Rezim::Vymazat) {
            if (const auto dlouha = prilisDlouhaPoUlozeni(db, p, nazev)) {
                k.zprava(zpravaDelkyCesty(*dlouha), titulek, Ikona::Kriticka);
                return v;
            }
        }

        bool uzavrit = false;
        if (p.rezim == Rezim::Vymazat &&
            db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE system = ?") + otevrena(), nazevRizik) != 0) {
            if (!k.otazka(q(OTAZKA_OTEVRENA_RIZIKA), titulek, Ikona::Vykricnik)) {
                v.stav = Vysledek::Zruseno;
                return v;
            }
            uzavrit = true;
        }
        bool prejmenovatRizika = false;
        if (prejmenovani && db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE system = ?"), puvodniRizik) != 0) {
            if (!k.otazka(q(OTAZKA_PREJMENOVANI), titulek, Ikona::Vykricnik)) {
                v.stav = Vysledek::Zruseno;
                return v;
            }
            prejmenovatRizika = true;
        }

        kdb::Transaction tr(db);
        if (zapisSystemy(db, p, nazev) != 1) {
            v.stav = Vysledek::Nezdar;
        } else {
            switch (p.rezim) {
            case Rezim::Vymazat:
                db.execute(QStringLiteral("DELETE FROM system_pracovnik WHERE system = ?"), nazev);
                if (uzavrit)
                    db.execute(QStringLiteral("UPDATE kalvem SET opatreni_splneno = ?, napravna_opatreni = ? "
                                              "WHERE system = ?") +
                                   otevrena(),
                               p.dnes, q(ZRUSENI_SYSTEMU), nazevRizik);
                break;
            case Rezim::Upravit:
                db.execute(QStringLiteral("DELETE FROM system_pracovnik WHERE system = ?"), p.puvodni);
                if (prejmenovatRizika)
                    db.execute(QStringLiteral("UPDATE kalvem SET system = ? WHERE system = ?") + otevrena(), nazev,
                               puvodniRizik);
                [[fallthrough]];
            case Rezim::Novy: {
                for (const QString& pracovnik : p.pracovnici)
                    db.execute(QStringLiteral("INSERT OR IGNORE INTO system_pracovnik (system, pracovnik) VALUES (?, ?)"),
                               nazev, pracovnik);
                // The paths below the system change with it.
                const std::vector<RadekSystemu> radky = nactiSystemy(db);
                for (const QString& s : systemSPotomky(radky, nazev))
                    AktualizujCestuSystemu(db, radky, s);
                DoplnPracovnikyNadrazenym(db, nazev);
                break;
            }
            }
            tr.commit();
            v.stav = Vysledek::Ulozeno;
        }
    } catch (const kdb::DbError& e) {
        chyba = e.kod();
        hlasiRelace = e.jePoskozeny();
        v.stav = Vysledek::Nezdar;
    }
    if (v.stav == Vysledek::Nezdar) {
        // Everything the save wrote has been rolled back.
        if (!hlasiRelace)
            k.zprava(textNezdaruZapisu(chyba), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
        return v;
    }

    if (p.rezim != Rezim::Vymazat) {
        try {
            v.prilisDlouha = prvniPrilisDlouha(db);
        } catch (const kdb::DbError&) {
            // The save is done; the window's guard measures again when it is left.
        }
        if (v.prilisDlouha)
            k.zprava(zpravaDelkyCesty(*v.prilisDlouha), titulek, Ikona::Kriticka);
    }
    return v;
}

} // namespace pracoviste
