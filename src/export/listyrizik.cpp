/*
 * Writes the typed values of risk records into sheet cells, reads the joined requirement texts,
 * and recovers whole-number risk ids that a read returned rounded as doubles. Cells are given
 * 1-based rows and written 0-based. Requirement texts and rounded ids each reuse one prepared
 * statement across calls. The progress helpers forward to the Prubeh callbacks that are set.
 * pripravList lays out the first sheet, and nevejdeSe rejects a row count before any row is
 * written.
 */
#include "export/listyrizik.h"

#include "core/prevody.h"

#include <QDate>

#include <cmath>
#include <limits>

namespace listyrizik {

namespace {

// "a" (exactly) is "ano", anything else "ne".
QString anoNe(const QString& v) { return v == QLatin1String("a") ? QStringLiteral("ano") : QStringLiteral("ne"); }

} // namespace

QString bezCr(QString t) { return t.remove(QLatin1Char('\r')); }

// Callers count rows from 1 and the sheet counts from 0, so row 1 lands in the sheet's first row.
void pis(sesit::List& l, int radek, int sloupec, const QString& t) { l.text(radek - 1, sloupec, t); }

std::optional<QString> pisHodnotu(sesit::List& l, int radek, int sloupec, const kdb::Statement& s, int i,
                                  Druh druh)
{
    // A NULL still gets a cell holding one blank, but it yields no text for the row height.
    if (s.isNull(i)) {
        pis(l, radek, sloupec, MEZERA);
        return std::nullopt;
    }
    switch (druh) {
    case Druh::Cislo: {
        // Numbers of the register are Singles: written with the digits a Single holds.
        const double v = prevody::naSedmCifer(s.real(i));
        l.cislo(radek - 1, sloupec, v);
        // Returns the rounded value's screen text, so the row height follows what the cell shows.
        return prevody::singleNaObrazovku(v);
    }
    case Druh::Id: {
        // The number as the engine holds it; one that no cell holds as itself (17 digits, an
        // infinity) as the text the register shows, so that no two risks share an id here.
        const double v = s.real(i);
        const QString t = prevody::idNaObrazovku(v);
        // drziCislo refuses infinities and numbers whose 16-digit text does not read back as the
        // same value.
        if (sesit::drziCislo(v))
            l.cislo(radek - 1, sloupec, v);
        else
            pis(l, radek, sloupec, t);
        return t;
    }
    case Druh::Datum: {
        const QDate d = s.date(i);
        if (d.isValid()) {
            l.datum(radek - 1, sloupec, d);
            return prevody::datumNaObrazovku(d);
        }
        // An invalid date falls through and is written as its stored text.
        break;
    }
    case Druh::Legislativa: {
        const QString t = anoNe(s.text(i));
        pis(l, radek, sloupec, t);
        return t;
    }
    default:
        break;
    }
    const QString t = bezCr(s.text(i));
    pis(l, radek, sloupec, t);
    return t;
}

Pozadavky::Pozadavky(kdb::Database& db)
    : m_s(db.prepare(QStringLiteral(
          "SELECT pozadavek1, pozadavek2, pozadavek3, pozadavek4 FROM pozadavky WHERE pozadavek_id = ?")))
{
}

std::optional<QString> Pozadavky::text(qint64 id, bool nullJakoMezera, bool* prvniNull)
{
    // Resetting first lets the reused statement take a new id; resetting again at the end leaves
    // no read open between calls.
    m_s.reset();
    m_s.bind(1, id);
    if (!m_s.next())
        return std::nullopt;
    QString t;
    // With pieces "a", NULL, "b", NULL the result is "a b " when nullJakoMezera is set, else "ab".
    for (int i = 0; i < 4; ++i)
        t += m_s.isNull(i) ? (nullJakoMezera ? MEZERA : QString()) : bezCr(m_s.text(i));
    if (prvniNull)
        *prvniNull = m_s.isNull(0);
    m_s.reset();
    return t;
}

void navaz(kdb::Statement& s, int i, const KlicRizika& k)
{
    switch (k.druh) {
    case KlicRizika::Druh::Cislo:
        s.bindPresne(i, k.cislo);
        break;
    case KlicRizika::Druh::Cele:
        s.bind(i, k.cele);
        break;
    case KlicRizika::Druh::Text:
        s.bind(i, k.text);
        break;
    // NULL equals nothing in SQL, so the query finds no row for this key.
    case KlicRizika::Druh::Zadny:
        s.bind(i, kdb::null);
        break;
    }
}

KlicePodleRadku::KlicePodleRadku(kdb::Database& db)
    : m_db(db)
{
}

bool KlicePodleRadku::moznaZaokrouhlene(double v)
{
    // Beyond 2^53 a double holds no odd number; beyond 2^63 no integer is stored.
    constexpr double MEZ_PRESNYCH = 9007199254740992.0, MEZ_CELYCH = 9223372036854775808.0;
    // Example: 2^53 + 1 reads as 9007199254740992 = 2^53, which gives true; 1e20 is above 2^63, so
    // it gives false.
    return std::abs(v) >= MEZ_PRESNYCH && std::abs(v) <= MEZ_CELYCH;
}

KlicRizika KlicePodleRadku::klic(const kdb::Statement& s, int i, qint64 rowid)
{
    KlicRizika k;
    switch (s.druh(i)) {
    case kdb::Statement::Druh::Cislo:
        k.cislo = s.real(i);
        k.druh = KlicRizika::Druh::Cislo;
        // The id stays a Cislo unless the index holds a whole number near it for this very row.
        if (moznaZaokrouhlene(k.cislo)) {
            if (const auto c = cele(k.cislo, rowid)) {
                k.cele = *c;
                k.druh = KlicRizika::Druh::Cele;
            }
        }
        break;
    case kdb::Statement::Druh::Text:
        k.text = s.text(i);
        // A text the engine cannot be given finds no row.
        if (!k.text.contains(QChar(0)))
            k.druh = KlicRizika::Druh::Text;
        break;
    default:
        break;
    }
    return k;
}

std::optional<qint64> KlicePodleRadku::cele(double v, qint64 rowid)
{
    if (!m_hledej)
        m_hledej.emplace(m_db.prepare(QStringLiteral("SELECT rowid FROM kalvem WHERE id_riziko = ?")));
    // The whole numbers that round to v lie within half the spacing of doubles there; nearest
    // first. The index of the ids compares each exactly: the row that answers holds it.
    const __int128 stred = static_cast<__int128>(v);
    // Example: at v = 2^53 the next double is 2^53 + 2, so polovina is 1 and the candidates are
    // 2^53, 2^53 + 1 and 2^53 − 1.
    const __int128 polovina = static_cast<__int128>(std::nextafter(std::abs(v), HUGE_VAL) - std::abs(v)) / 2;
    auto drzi = [&](__int128 n) {
        // A candidate must fit in qint64 and convert back to exactly v, or it cannot be what the
        // read rounded.
        if (n < std::numeric_limits<qint64>::min() || n > std::numeric_limits<qint64>::max() ||
            static_cast<double>(static_cast<qint64>(n)) != v)
            return false;
        m_hledej->bind(1, static_cast<qint64>(n));
        bool nalezen = false;
        // Reads every row holding n; the candidate counts only if one of them is this rowid.
        while (m_hledej->next())
            nalezen = nalezen || m_hledej->integer(0) == rowid;
        return nalezen;
    };
    // Tries d = 0 first, then stred + d before stred − d, so the nearest match wins.
    for (__int128 d = 0; d <= polovina; ++d) {
        if (drzi(stred + d))
            return static_cast<qint64>(stred + d);
        if (d > 0 && drzi(stred - d))
            return static_cast<qint64>(stred - d);
    }
    return std::nullopt;
}

void dopust(const Prubeh& p)
{
    if (p.dopust)
        p.dopust();
}
void popis(const Prubeh& p, const QString& t)
{
    if (p.popis)
        p.popis(t);
}
void hodnota(const Prubeh& p, int i)
{
    if (p.hodnota)
        p.hodnota(i);
}
void zapsano(const Prubeh& p, int n, int m)
{
    if (p.zapsano)
        p.zapsano(n, m);
}

void pripravList(sesit::List& l)
{
    using sesit::Svisle;
    using sesit::Vodorovne;
    using sesit::Zmena;
    for (int c = A; c <= D; ++c)
        l.sirkaSloupce(c, SIRKY_FORMATOVANE[c]);
    // E is as wide as C and D together: 9.57 + 51.57 = 61.14.
    l.sirkaSloupce(E, l.sirkaSloupce(C) + l.sirkaSloupce(D));
    Zmena sloupecE;
    sloupecE.vodorovne = Vodorovne::Vlevo;
    sloupecE.svisle = Svisle::Nahore;
    sloupecE.zalomit = true;
    l.stylSloupce(E, sloupecE);
    Zmena e1;
    e1.velikost = 10;
    // The range covers row 0 and column E only, that is cell E1.
    l.zmenStyl({0, E, 0, E}, e1);
    Zmena pas;
    pas.vodorovne = Vodorovne::Vlevo;
    pas.svisle = Svisle::Nahore;
    l.zmenStyl({0, A, 0, D}, pas);
    // When written, the merge takes the style of its first cell, A1.
    l.sluc({0, A, 0, D});
    l.vyber(0, 0);
}

void nevejdeSe(qint64 radku)
{
    // Exactly POCET_RADKU rows still fit; the count goes into the error for its message.
    if (radku > sesit::POCET_RADKU)
        throw sesit::Chyba(sesit::Chyba::Druh::Preteceni, QStringLiteral("%1 rows").arg(radku), radku);
}

} // namespace listyrizik
