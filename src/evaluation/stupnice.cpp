#include "evaluation/stupnice.h"

#include "core/nezdarzapisu.h"
#include "core/prevody.h"
#include "db/database.h"

#include <QRegularExpression>

#include <array>

namespace hodnoceni {

namespace {

const std::array<PopisStupnice, 4> POPISY = {{
    {Druh::Zavaznost, "zavaznost", "zavaznost", "zavaznost_popis", "Závažnost",
     "Hodnota závažnosti musí být číslo (0-999,9) !!!", "Hodnota závažnosti nesmí být větší než 999.9 !!!",
     "Tento popis závažnosti již existuje !", "Závažnost",
     "Tato závažnost nelze smazat (je zavedena v neuzavřených položkách rizik) !!! ",
     "Pozor, tato závažnost je používána !!! Pokud budete se změnou souhlasit, bude provedena ve všech "
     "neuzavřených položkách rizik.)",
     false},
    {Druh::Pravdepodobnost, "pravdepodobnost", "pravdepodobnost", "pravdepodobnost_popis", "Pravděpodobnost",
     "Hodnota pravděpodobnosti musí být číslo (0-999.9) !!!", "Hodnota pravděpodobnosti nesmí být větší než 999,9 !!!",
     "Tento popis pravděpodobnosti již existuje !", "pravděpodobnost",
     "Tato pravděpodobnost nelze smazat (je zavedena v neuzavřených položkách rizik) !!! ",
     "Pozor, tato pravděpodobnost je používána !!! Pokud budete se změnou souhlasit, bude provedena ve všech "
     "neuzavřených položkách rizik.)",
     false},
    {Druh::Frekvence, "frekvence", "frekvence", "frekvence_popis", "Frekvence",
     "Hodnota frekvence musí být číslo (0-999.9) !!!", "Hodnota frekvence nesmí být větší než 999,9 !!!",
     "Tento popis frekvence již existuje !", "frekvence",
     "Tato frekvence nelze smazat (je zavedena v neuzavřených položkách rizik) !!! ",
     "Pozor, tato frekvence je používána !!! Pokud budete se změnou souhlasit, bude provedena ve všech "
     "neuzavřených položkách rizik.)",
     true},
    // A level's value must be a whole number: prilisVelka is the message for a decimal one.
    {Druh::Uroven, "urovne_kalvem", "riziko_od", "limitni_uroven_kalvem", "Úroveň kalvem",
     "Hodnota úrovně musí být celé číslo (0-999999) !!!", "Hodnota úrovně musí být celé číslo !!!",
     "Tato úroveň kalvem již existuje !", "Úroveň kalvem", "", "", true},
}};

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

QString ident(const char* s)
{
    return QLatin1Char('"') + QString::fromLatin1(s) + QLatin1Char('"');
}

// A level's lower bound as typed: a number by the Czech rules (comma) or with a point;
// only a whole number passes the later steps.
const QRegularExpression& vzorUrovne()
{
    static const QRegularExpression r(QStringLiteral("^ *[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+) *$"));
    return r;
}

constexpr qint64 VELMI_MNOHO = 1'000'000'000'000LL;

// The entry whose value the list shows as a text: the seven digits the list shows of the
// stored value (textUrovne(), zobrazenaHodnota(): a tenth of it, a Single as well) equal the
// number that text names (prevody::cisloZObrazovky), bound exactly. A file from elsewhere
// may hold a value no Single holds: it is found as the list shows it.
QString jakZobrazeno(Druh druh, const QString& sloupec)
{
    return druh == Druh::Uroven ? QStringLiteral("sedm_cifer(%1) = ?").arg(sloupec)
                                : QStringLiteral("sedm_cifer(single(single(%1) / 10)) = ?").arg(sloupec);
}

// A number read from the screen, bound exactly; nothing read binds NULL, which finds no row.
std::optional<kdb::Presne> presne(const std::optional<double>& cislo)
{
    return cislo ? std::optional<kdb::Presne>(kdb::Presne{*cislo}) : std::nullopt;
}

class Ukladani {
public:
    Ukladani(kdb::Database& db, const PopisStupnice& p, const Ulozeni& u, Komunikace& k)
        : m_db(db), m_p(p), m_u(u), m_k(k)
    {
    }

    Vysledek stupnice();
    Vysledek uroven();

private:
    void odmitni(const char* text, Vysledek::Pole pole, bool oznacit, const char* titulek = nullptr)
    {
        m_k.zprava(q(text), q(titulek ? titulek : m_p.titulek), Ikona::Vykricnik);
        m_v.fokus = pole;
        m_v.oznacit = oznacit;
    }

    // Writes the entry (and what goes with it) in one transaction; closes the dialog.
    template <typename Pred>
    Vysledek zapis(Pred predtim, const QString& sql, const QString& aktivni, const auto&... hodnoty)
    {
        int chyba = 0;
        bool hlasiRelace = false;
        int zmeneno = 0;
        try {
            kdb::Transaction t(m_db);
            predtim();
            zmeneno = m_db.execute(sql, hodnoty...);
            if (zmeneno == 1)
                t.commit();
        } catch (const kdb::DbError& e) {
            chyba = e.kod();
            hlasiRelace = e.jePoskozeny();
            zmeneno = 0;
        }
        m_v.zavrit = true;
        if (zmeneno == 1) {
            m_v.zapsano = true;
            m_v.aktivni = aktivni;
        } else if (!hlasiRelace) {
            m_k.zprava(textNezdaruZapisuSeZnamenkem(chyba), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
        }
        return m_v;
    }

    QString tabulka() const { return ident(m_p.tabulka); }
    QString popis() const { return ident(m_p.sloupecPopisu); }
    QString hodnota() const { return ident(m_p.sloupecHodnoty); }

    kdb::Database& m_db;
    const PopisStupnice& m_p;
    const Ulozeni& m_u;
    Komunikace& m_k;
    Vysledek m_v;
};

Vysledek Ukladani::stupnice()
{
    if (m_u.rezim == Rezim::Zobrazit) {
        m_v.zavrit = true;
        return m_v;
    }
    QString text = m_u.hodnota;
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    m_v.hodnota = text;
    const std::optional<qint64> x = ulozenaHodnota(text);
    if (!x) {
        odmitni(m_p.neniCislo, Vysledek::Hodnota, true);
        return m_v;
    }
    if (*x >= 10000) {
        odmitni(m_p.prilisVelka, Vysledek::Hodnota, m_p.oznacitPrilisVelkou);
        return m_v;
    }
    const QString T = prevody::orizni(m_u.popis);
    const QString K = prevody::orizni(m_u.otevreno.popis);
    // The number the list showed for the entry (nothing when it showed no value); the value
    // is unchanged when the list would show the new one alike.
    const std::optional<double> puvodni = prevody::cisloZObrazovky(m_u.otevreno.hodnota);
    if (m_u.rezim != Rezim::Vymazat && T == K && puvodni == prevody::cisloZObrazovky(zobrazenaHodnota(double(*x)))) {
        m_v.zavrit = true;
        return m_v;
    }
    const bool novyPopis = m_u.rezim == Rezim::Novy || (m_u.rezim == Rezim::Upravit && T != K);
    try {
        if (novyPopis &&
            m_db.count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(tabulka(), popis()), T) != 0) {
            // The engine finds descriptions regardless of letter case; only the same text
            // exactly is a duplicate, so a change of letter case alone passes.
            kdb::Statement s = m_db.prepare(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(tabulka(), popis()));
            s.bind(1, T);
            while (s.next()) {
                if (prevody::orizni(s.text(0)) == T) {
                    odmitni(m_p.existuje, Vysledek::Popis, true, m_p.titulekExistuje);
                    return m_v;
                }
            }
        }
        const QString otevrene = QStringLiteral(" AND ") + QString::fromLatin1(kdb::OTEVRENE_RIZIKO);
        if (m_u.rezim == Rezim::Vymazat &&
            m_db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE %1 = ?").arg(popis()) + otevrene, T) != 0) {
            odmitni(m_p.nelzeSmazat, Vysledek::Zadne, false);
            return m_v;
        }
        bool prenest = false;
        if (m_u.rezim == Rezim::Upravit && T != K &&
            m_db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE %1 = ?").arg(popis()), K) != 0) {
            if (!m_k.otazka(q(m_p.pozor), q(m_p.titulek), Ikona::Vykricnik))
                return m_v;
            prenest = true;
        }
        auto prejmenuj = [&] {
            if (prenest)
                m_db.execute(QStringLiteral("UPDATE kalvem SET %1 = ? WHERE %1 = ?").arg(popis()) + otevrene, T,
                             m_u.otevreno.popis);
        };
        switch (m_u.rezim) {
        case Rezim::Novy:
            return zapis(prejmenuj, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(tabulka(), popis(), hodnota()),
                         m_u.popis, T, *x);
        case Rezim::Upravit:
            return zapis(prejmenuj,
                         QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ? AND %4")
                             .arg(tabulka(), popis(), hodnota(), jakZobrazeno(m_p.druh, hodnota())),
                         m_u.popis, T, *x, m_u.otevreno.popis, presne(puvodni));
        case Rezim::Vymazat:
            return zapis(prejmenuj, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(tabulka(), popis(), hodnota()),
                         m_u.popis, m_u.popis, *x);
        case Rezim::Zobrazit:
            break;
        }
    } catch (const kdb::DbError& e) {
        if (!e.jePoskozeny())
            m_k.zprava(textNezdaruZapisuSeZnamenkem(e.kod()), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
        m_v.zavrit = true;
    }
    return m_v;
}

Vysledek Ukladani::uroven()
{
    if (m_u.rezim == Rezim::Zobrazit) {
        m_v.zavrit = true;
        return m_v;
    }
    const QString hodnotaText = prevody::orizni(m_u.hodnota);
    if (!vzorUrovne().match(m_u.hodnota).hasMatch()) {
        odmitni(m_p.neniCislo, Vysledek::Hodnota, true);
        return m_v;
    }
    if (m_u.hodnota.contains(QLatin1Char(',')) || m_u.hodnota.contains(QLatin1Char('.'))) {
        odmitni(m_p.prilisVelka, Vysledek::Hodnota, true);
        return m_v;
    }
    bool ok = false;
    const qint64 x = hodnotaText.toLongLong(&ok);
    if (!ok || x <= -VELMI_MNOHO || x >= VELMI_MNOHO) {
        odmitni(m_p.neniCislo, Vysledek::Hodnota, true);
        return m_v;
    }
    const QString T = prevody::orizni(m_u.popis);
    const QString K = prevody::orizni(m_u.otevreno.popis);
    const QString puvodniText = prevody::orizni(m_u.otevreno.hodnota);
    if (m_u.rezim != Rezim::Vymazat && T == K && hodnotaText == puvodniText) {
        m_v.zavrit = true;
        return m_v;
    }
    // The level the list showed: the one whose bound the list shows as that text.
    const std::optional<double> puvodni = prevody::cisloZObrazovky(puvodniText);
    try {
        if (m_u.rezim == Rezim::Novy || (m_u.rezim == Rezim::Upravit && hodnotaText != puvodniText)) {
            kdb::Statement s = m_db.prepare(QStringLiteral("SELECT riziko_od FROM urovne_kalvem WHERE riziko_od = ?"));
            s.bind(1, x);
            // Compared as texts: a bound typed with leading zeros is not found here, and the
            // key refuses it when it is written.
            while (s.next()) {
                if (textUrovne(s.real(0)) == hodnotaText) {
                    odmitni(m_p.existuje, Vysledek::Hodnota, true, m_p.titulekExistuje);
                    return m_v;
                }
            }
        }
        auto nic = [] {};
        switch (m_u.rezim) {
        case Rezim::Novy:
            return zapis(nic, QStringLiteral("INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES (?, ?)"),
                         hodnotaText, T, x);
        case Rezim::Upravit:
            // The list looks for the new bound even when the write fails.
            m_v.aktivni = hodnotaText;
            return zapis(nic,
                         QStringLiteral("UPDATE urovne_kalvem SET limitni_uroven_kalvem = ?, riziko_od = ? "
                                        "WHERE limitni_uroven_kalvem = ? AND %1")
                             .arg(jakZobrazeno(Druh::Uroven, QStringLiteral("riziko_od"))),
                         hodnotaText, T, x, m_u.otevreno.popis, presne(puvodni));
        case Rezim::Vymazat:
            return zapis(nic, QStringLiteral("DELETE FROM urovne_kalvem WHERE limitni_uroven_kalvem = ? AND riziko_od = ?"),
                         hodnotaText, m_u.popis, x);
        case Rezim::Zobrazit:
            break;
        }
    } catch (const kdb::DbError& e) {
        if (!e.jePoskozeny())
            m_k.zprava(textNezdaruZapisuSeZnamenkem(e.kod()), TITULEK_NEZDARU_ZAPISU, Ikona::Vykricnik);
        m_v.zavrit = true;
    }
    return m_v;
}

} // namespace

const PopisStupnice& popis(Druh druh)
{
    return POPISY.at(size_t(druh));
}

QString zobrazenaHodnota(double ulozeno)
{
    // A tenth is a single-precision number as well.
    return prevody::singleNaObrazovku(double(float(ulozeno) / 10.0f));
}

std::optional<qint64> ulozenaHodnota(const QString& zadano)
{
    // A number is what the screen's reader takes, the forms the lists show included
    // ("5E-05"); a negative one is no scale value.
    const QString text = prevody::orizni(zadano);
    const std::optional<double> cislo = prevody::cisloZObrazovky(text);
    if (!cislo || text.startsWith(QLatin1Char('-')))
        return std::nullopt;
    // From the digits, so that rounding down never loses a tenth (0,7 gives 7): ten times
    // the number, cut at its decimal separator.
    const qsizetype e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    QString cifry;
    qsizetype predCarkou = -1;
    for (QChar c : QStringView(text).left(e < 0 ? text.size() : e)) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            predCarkou = cifry.size();
        else if (c != QLatin1Char('+'))
            cifry += c;
    }
    // An exponent beyond the 64-bit range reads as 0: only a number whose digits are all 0
    // has one (any other would be beyond the double range).
    const qint64 rad = e < 0 ? 0 : text.mid(e + 1).toLongLong();
    // Past its digits a number that is not 0 has reached the cap within 13 more places; a
    // number whose digits are all 0 stays 0.
    const qint64 celych = std::min<qint64>((predCarkou < 0 ? cifry.size() : predCarkou) + rad + 1, cifry.size() + 13);
    qint64 x = 0;
    for (qint64 i = 0; i < celych && x < VELMI_MNOHO; ++i)
        x = x * 10 + (i < cifry.size() ? cifry.at(i).unicode() - '0' : 0);
    return x;
}

QString textUrovne(double riziko_od)
{
    return prevody::singleNaObrazovku(riziko_od);
}

std::vector<Radek> nactiSeznam(kdb::Database& db, Druh druh, int sloupec, bool vzestupne)
{
    const PopisStupnice& p = popis(druh);
    const QString h = ident(p.sloupecHodnoty);
    const QString d = ident(p.sloupecPopisu);
    const QString smer = vzestupne ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString poradi = sloupec == 1 ? d + smer + QStringLiteral(", ") + h + QStringLiteral(" ASC")
                                        : h + smer + QStringLiteral(", ") + d + QStringLiteral(" ASC");
    kdb::Statement s =
        db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4").arg(h, d, ident(p.tabulka), poradi));
    std::vector<Radek> radky;
    while (s.next()) {
        QString hodnota;
        if (!s.isNull(0))
            hodnota = druh == Druh::Uroven ? textUrovne(s.real(0)) : zobrazenaHodnota(s.real(0));
        radky.push_back({hodnota, prevody::orizni(s.text(1))});
    }
    return radky;
}

QString klic(Druh druh, const Radek& r)
{
    return druh == Druh::Uroven ? r.hodnota : r.popis;
}

std::optional<Zaznam> nactiZaznam(kdb::Database& db, Druh druh, const Radek& radekSeznamu)
{
    const PopisStupnice& p = popis(druh);
    const QString podminka = druh == Druh::Uroven ? jakZobrazeno(druh, ident(p.sloupecHodnoty))
                                                  : ident(p.sloupecPopisu) + QStringLiteral(" = ?");
    kdb::Statement s = db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5 LIMIT 1")
                                      .arg(ident(p.sloupecHodnoty), ident(p.sloupecPopisu), ident(p.tabulka), podminka,
                                           ident(druh == Druh::Uroven ? p.sloupecHodnoty : p.sloupecPopisu)));
    if (druh == Druh::Uroven)
        s.bind(1, presne(prevody::cisloZObrazovky(radekSeznamu.hodnota)));
    else
        s.bind(1, radekSeznamu.popis);
    if (!s.next())
        return std::nullopt;
    const double v = s.real(0);
    const Radek radek{druh == Druh::Uroven ? prevody::kratkyTvar(prevody::naSedmCifer(v)) : zobrazenaHodnota(v), s.text(1)};
    return Zaznam{radek, druh == Druh::Uroven ? textUrovne(v) : radek.popis};
}

Vysledek uloz(kdb::Database& db, Druh druh, const Ulozeni& u, Komunikace& k)
{
    Ukladani ukladani(db, popis(druh), u, k);
    return druh == Druh::Uroven ? ukladani.uroven() : ukladani.stupnice();
}

} // namespace hodnoceni
