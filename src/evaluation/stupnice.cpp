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

constexpr int pocetCifer(qint64 n)
{
    return n < 10 ? 1 : 1 + pocetCifer(n / 10);
}

// The row a list shows, found by what the list shows: its description (a level's name)
// with the blanks at both ends removed, exactly, and its value as the seven digits the list
// shows of it (textUrovne(), zobrazenaHodnota(): a tenth of a scale value, a Single as
// well), equal to the number the text names (prevody::cisloZObrazovky), bound exactly; an
// empty value text finds a row without a value. A file from elsewhere may hold a value no
// Single holds, or a description with blanks at its ends: the row is found as the list
// shows it. The load, the update and the delete find their row by this one condition.
QString kdeRadekSeznamu(Druh druh)
{
    const PopisStupnice& p = popis(druh);
    const QString h = ident(p.sloupecHodnoty);
    const QString hodnota = druh == Druh::Uroven ? h : QStringLiteral("single(single(%1) / 10)").arg(h);
    return QStringLiteral("trim(%1) = ? AND sedm_cifer(%2) IS ?").arg(ident(p.sloupecPopisu), hodnota);
}

// A number read from the screen, bound exactly; an empty text binds NULL, which finds a row
// without a value.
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

    // Writes the statement into the row the dialog opened, found as its list showed it.
    template <typename Pred>
    Vysledek zapisDoRadku(Pred predtim, const QString& sql, const QString& aktivni, const auto&... hodnoty)
    {
        return zapis(predtim, sql + QStringLiteral(" WHERE ") + kdeRadekSeznamu(m_p.druh), aktivni, hodnoty...,
                     prevody::orizni(m_u.otevreno.popis), presne(puvodni()));
    }

    // The number the list showed for the row (nothing when it showed no value).
    std::optional<double> puvodni() const { return prevody::cisloZObrazovky(m_u.otevreno.hodnota); }

    // The row keeps the value it has: a deletion (its box is locked), or the box still names
    // the number the list showed, whatever the form ("5E-05", ",5", "0,050"). A kept value is
    // neither checked nor written: a file from elsewhere may hold one the box cannot take
    // (negative, beyond the box's range, not whole, no tenth).
    // A row without a value (shown empty) keeps it while the box stays empty.
    bool hodnotaPonechana() const
    {
        if (m_u.rezim == Rezim::Vymazat)
            return true;
        if (m_u.rezim != Rezim::Upravit)
            return false;
        if (prevody::orizni(m_u.otevreno.hodnota).isEmpty())
            return prevody::orizni(m_u.hodnota).isEmpty();
        return puvodni() && prevody::cisloZObrazovky(m_u.hodnota) == puvodni();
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
    const bool ponechana = hodnotaPonechana();
    std::optional<qint64> x;
    if (!ponechana) {
        x = ulozenaHodnota(text);
        if (!x) {
            odmitni(m_p.neniCislo, Vysledek::Hodnota, true);
            return m_v;
        }
        if (*x >= 10000) {
            odmitni(m_p.prilisVelka, Vysledek::Hodnota, m_p.oznacitPrilisVelkou);
            return m_v;
        }
    }
    const QString T = prevody::orizni(m_u.popis);
    const QString K = prevody::orizni(m_u.otevreno.popis);
    // The value is unchanged when it is kept, or when the list would show the value typed
    // as it showed the row's ("3,01" for a 3: both stored as 30).
    const bool stejnaHodnota = ponechana || puvodni() == prevody::cisloZObrazovky(zobrazenaHodnota(double(*x)));
    if (m_u.rezim != Rezim::Vymazat && T == K && stejnaHodnota) {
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
        // Risks name the entry by its description as stored, blanks at its ends included.
        const QString ulozeny =
            m_u.rezim == Rezim::Novy
                ? K
                : m_db.scalarText(QStringLiteral("SELECT %2 FROM %1 WHERE ").arg(tabulka(), popis()) +
                                      kdeRadekSeznamu(m_p.druh),
                                  K, presne(puvodni()))
                      .value_or(K);
        const QString otevrene = QStringLiteral(" AND ") + QString::fromLatin1(kdb::OTEVRENE_RIZIKO);
        if (m_u.rezim == Rezim::Vymazat &&
            m_db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE %1 = ?").arg(popis()) + otevrene, ulozeny) != 0) {
            odmitni(m_p.nelzeSmazat, Vysledek::Zadne, false);
            return m_v;
        }
        bool prenest = false;
        if (m_u.rezim == Rezim::Upravit && T != K &&
            m_db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE %1 = ?").arg(popis()), ulozeny) != 0) {
            if (!m_k.otazka(q(m_p.pozor), q(m_p.titulek), Ikona::Vykricnik))
                return m_v;
            prenest = true;
        }
        auto prejmenuj = [&] {
            if (prenest)
                m_db.execute(QStringLiteral("UPDATE kalvem SET %1 = ? WHERE %1 = ?").arg(popis()) + otevrene, T, ulozeny);
        };
        switch (m_u.rezim) {
        case Rezim::Novy:
            return zapis(prejmenuj, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(tabulka(), popis(), hodnota()),
                         m_u.popis, T, *x);
        case Rezim::Upravit:
            if (ponechana)
                return zapisDoRadku(prejmenuj, QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabulka(), popis()), m_u.popis, T);
            return zapisDoRadku(prejmenuj, QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?").arg(tabulka(), popis(), hodnota()),
                                m_u.popis, T, *x);
        case Rezim::Vymazat:
            return zapisDoRadku(prejmenuj, QStringLiteral("DELETE FROM %1").arg(tabulka()), m_u.popis);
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
    const bool ponechana = hodnotaPonechana();
    qint64 x = 0;
    if (!ponechana) {
        if (!vzorUrovne().match(m_u.hodnota).hasMatch()) {
            odmitni(m_p.neniCislo, Vysledek::Hodnota, true);
            return m_v;
        }
        if (m_u.hodnota.contains(QLatin1Char(',')) || m_u.hodnota.contains(QLatin1Char('.'))) {
            odmitni(m_p.prilisVelka, Vysledek::Hodnota, true);
            return m_v;
        }
        bool ok = false;
        x = hodnotaText.toLongLong(&ok);
        if (!ok || x <= -VELMI_MNOHO || x >= VELMI_MNOHO) {
            odmitni(m_p.neniCislo, Vysledek::Hodnota, true);
            return m_v;
        }
    }
    const QString T = prevody::orizni(m_u.popis);
    const QString K = prevody::orizni(m_u.otevreno.popis);
    if (m_u.rezim != Rezim::Vymazat && T == K && ponechana) {
        m_v.zavrit = true;
        return m_v;
    }
    // A kept bound is looked for as the list shows it, a new one as typed.
    const QString aktivni = ponechana ? prevody::orizni(m_u.otevreno.hodnota) : hodnotaText;
    try {
        if (!ponechana) {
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
                         aktivni, T, x);
        case Rezim::Upravit:
            // The list looks for the bound even when the write fails.
            m_v.aktivni = aktivni;
            if (ponechana)
                return zapisDoRadku(nic, QStringLiteral("UPDATE urovne_kalvem SET limitni_uroven_kalvem = ?"), aktivni, T);
            return zapisDoRadku(nic, QStringLiteral("UPDATE urovne_kalvem SET limitni_uroven_kalvem = ?, riziko_od = ?"),
                                aktivni, T, x);
        case Rezim::Vymazat:
            return zapisDoRadku(nic, QStringLiteral("DELETE FROM urovne_kalvem"), aktivni);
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
    // Past its digits a number that is not 0 has reached the cap within as many more places
    // as the cap has digits; a number whose digits are all 0 stays 0.
    const qint64 celych = std::min<qint64>((predCarkou < 0 ? cifry.size() : predCarkou) + rad + 1,
                                           cifry.size() + pocetCifer(VELMI_MNOHO));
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
    kdb::Statement s = db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %2 LIMIT 1")
                                      .arg(ident(p.sloupecHodnoty), ident(p.sloupecPopisu), ident(p.tabulka),
                                           kdeRadekSeznamu(druh)));
    s.bind(1, prevody::orizni(radekSeznamu.popis));
    s.bind(2, presne(prevody::cisloZObrazovky(radekSeznamu.hodnota)));
    if (!s.next())
        return std::nullopt;
    // A row without a value shows none, as in the list.
    const double v = s.real(0);
    QString hodnota;
    if (!s.isNull(0))
        hodnota = druh == Druh::Uroven ? prevody::kratkyTvar(prevody::naSedmCifer(v)) : zobrazenaHodnota(v);
    const Radek radek{hodnota, s.text(1)};
    return Zaznam{radek, druh == Druh::Uroven ? (s.isNull(0) ? QString() : textUrovne(v)) : radek.popis};
}

Vysledek uloz(kdb::Database& db, Druh druh, const Ulozeni& u, Komunikace& k)
{
    Ukladani ukladani(db, popis(druh), u, k);
    return druh == Druh::Uroven ? ukladani.uroven() : ukladani.stupnice();
}

} // namespace hodnoceni
