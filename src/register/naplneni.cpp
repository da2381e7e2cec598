#include "register/naplneni.h"

#include "core/prevody.h"
#include "db/collation.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/sqlite.h"

#include <QSet>

#include <unicode/ucol.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace prehled {

namespace {

const QString ID = QStringLiteral("id_riziko");

UCollator* kolator()
{
    static const std::unique_ptr<UCollator, void (*)(UCollator*)> k(kdb::otevriKolator(), ucol_close);
    return k.get();
}

// Texts of a column without the Czech collation compare as the engine compares them: by
// their UTF-8 bytes, that is by code point.
int porovnejBajty(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        // Surrogates (code points above U+FFFF) come after U+E000..U+FFFF in code point order.
        if (x >= 0xD800 && y >= 0xD800) {
            x = char16_t(x >= 0xE000 ? x - 0x800 : x + 0x2000);
            y = char16_t(y >= 0xE000 ? y - 0x800 : y + 0x2000);
        }
        return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int porovnejCz(QStringView a, QStringView b)
{
    const UCollationResult r = ucol_strcoll(kolator(), reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

// A key whose bytes order texts as the comparison above orders them.
void pridejKlic(QByteArray& klice, QStringView text, bool cz)
{
    if (!cz) {
        klice += text.toUtf8();
        return;
    }
    const qsizetype od = klice.size();
    int32_t misto = int32_t(text.size()) * 4 + 16;
    for (;;) {
        klice.resize(od + misto);
        const int32_t n = ucol_getSortKey(kolator(), reinterpret_cast<const UChar*>(text.utf16()),
                                          int32_t(text.size()), reinterpret_cast<uint8_t*>(klice.data() + od), misto);
        if (n <= misto) {
            klice.resize(od + n);
            return;
        }
        misto = n;
    }
}

int porovnejKlice(const char* a, qsizetype na, const char* b, qsizetype nb)
{
    const int r = std::memcmp(a, b, size_t(std::min(na, nb)));
    if (r != 0)
        return r < 0 ? -1 : 1;
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

// Texts of the schema's text columns are ordered in Czech order; numbers by value, dates
// (ISO texts) by their bytes. The query names the collation, so that it orders exactly as
// the rows are ordered again in memory.
bool ceskeRazeni(const QString& pole)
{
    for (const kdb::Sloupec& s : kdb::tabulka(QStringLiteral("kalvem")).sloupce) {
        if (s.nazev == pole)
            return s.typ == kdb::Typ::Text;
    }
    return false;
}

QString orderBy(const QString& pole, bool vzestupne)
{
    const QString smer = vzestupne ? QString() : QStringLiteral(" DESC");
    QString sql = QStringLiteral(" ORDER BY ") + pole +
                  (ceskeRazeni(pole) ? QStringLiteral(" COLLATE CZ") : QStringLiteral(" COLLATE BINARY")) + smer;
    if (pole != ID)
        sql += QStringLiteral(", ") + ID + smer; // equal values keep a stable order
    return sql;
}

// What this connection changed in the risk table, as the engine reports it row by row.
// One watch per open connection; a connection opened later at the same address is a new
// one with a new epoch.
struct Sledovani {
    sqlite3* spojeni = nullptr;
    quint64 epocha = 0;         // the connection watched; a new one starts a new epoch
    quint64 zmeny = 0;          // rows changed in any table, as reported
    quint64 zacatek = 0;        // number of the first rowid kept
    std::vector<qint64> rowidy; // rowids of the risk table's changed rows, in order
};

// Changed rows kept at most; more and the rows are read anew with all the others.
constexpr size_t MAX_ZMEN = 100000;

// Re-reading a row by its rowid costs a few times what a row of the whole read costs: above
// this many changed rows the whole read is the cheaper one.
bool malo(size_t zmenenych, qint64 zobrazenych)
{
    return qint64(zmenenych) <= zobrazenych / 4 + 1000;
}

void zmena(void* kontext, int, const char* databaze, const char* tabulka, sqlite3_int64 rowid)
{
    auto* s = static_cast<Sledovani*>(kontext);
    ++s->zmeny;
    if (std::strcmp(databaze, "main") != 0 || sqlite3_stricmp(tabulka, "kalvem") != 0)
        return;
    if (s->rowidy.size() >= MAX_ZMEN) {
        s->zacatek += s->rowidy.size();
        s->rowidy.clear();
    }
    s->rowidy.push_back(rowid);
}

// Never destroyed: a connection may still close while the program ends.
std::unordered_map<sqlite3*, std::unique_ptr<Sledovani>>& vsechnaSledovani()
{
    static auto* vsechna = new std::unordered_map<sqlite3*, std::unique_ptr<Sledovani>>;
    return *vsechna;
}

// The engine drops a connection's functions when the connection closes: the watch goes
// with them, so closed connections leave none behind.
void konecSledovani(void* s)
{
    vsechnaSledovani().erase(static_cast<Sledovani*>(s)->spojeni);
}

void zadnaHodnota(sqlite3_context* c, int, sqlite3_value**)
{
    sqlite3_result_null(c);
}

Sledovani& sledovani(sqlite3* spojeni)
{
    static quint64 epochy = 0;
    auto& vsechna = vsechnaSledovani();
    auto it = vsechna.find(spojeni);
    if (it == vsechna.end()) {
        auto s = std::make_unique<Sledovani>();
        s->spojeni = spojeni;
        // Also called when the function cannot be made; the watch is not listed yet then
        // and simply stays for the connection's address.
        sqlite3_create_function_v2(spojeni, "kalvem_sledovani_zmen", 0, SQLITE_UTF8, s.get(), zadnaHodnota, nullptr,
                                   nullptr, konecSledovani);
        it = vsechna.emplace(spojeni, std::move(s)).first;
    }
    Sledovani& s = *it->second;
    if (sqlite3_update_hook(spojeni, zmena, &s) != &s) {
        // Not watched until now: what it changed before is unknown.
        s.epocha = ++epochy;
        s.zmeny = 0;
        s.zacatek += s.rowidy.size();
        s.rowidy.clear();
    }
    return s;
}

} // namespace

// ------------------------------------------------------------------------------ Data

void Data::pripravBunky(const std::vector<Sloupec>& sloupce)
{
    m_sloupce.clear();
    m_sloupce.push_back({ID, prehled::Druh::Cislo, false});
    for (const Sloupec& s : sloupce) {
        const Titulek* t = najdi(prevody::orizni(s.titulek));
        // A caption without a column reads NULL.
        const QString pole = t ? QString::fromLatin1(t->sloupec) : QString();
        m_sloupce.push_back({pole, t ? t->druh : prehled::Druh::Text, !pole.isEmpty() && ceskeRazeni(pole)});
    }
}

int Data::bunkaPole(const QString& pole) const
{
    for (size_t b = 0; b < m_sloupce.size(); ++b) {
        if (m_sloupce[b].pole == pole)
            return int(b);
    }
    return -1;
}

qsizetype Data::zacatek(size_t u, size_t b) const
{
    return b == 0 ? 0 : m_konce[u * bunek() + b - 1];
}

double Data::cislo(size_t u, size_t b) const
{
    double v = 0;
    std::memcpy(&v, m_hodnoty[u].constData() + zacatek(u, b), sizeof v);
    return v;
}

QStringView Data::hodnota(size_t u, size_t b) const
{
    const qsizetype od = zacatek(u, b);
    return QStringView(m_hodnoty[u]).mid(od, m_konce[u * bunek() + b] - od);
}

void Data::pridej(const kdb::Statement& s)
{
    // Columns: rowid, open, then the cells (the id first).
    m_rowid.push_back(s.integer(0));
    m_uzavreno.push_back(s.integer(1) == 0 ? 1 : 0);
    m_id.push_back(s.real(2));
    QString radek;
    for (size_t b = 0; b < bunek(); ++b) {
        const int c = int(b) + 2;
        quint8 druh = Prazdna;
        if (!m_sloupce[b].pole.isEmpty() && !s.isNull(c)) {
            if (m_sloupce[b].druh == prehled::Druh::Cislo) {
                const double v = s.real(c);
                char16_t bajty[sizeof v / sizeof(char16_t)];
                std::memcpy(bajty, &v, sizeof v);
                radek.append(QStringView(bajty, qsizetype(std::size(bajty))));
                druh = Cislo;
            } else {
                radek += s.text(c);
                druh = Text;
            }
        }
        m_druhy.push_back(druh);
        m_konce.push_back(radek.size());
    }
    m_hodnoty.push_back(std::move(radek));
}

QString Data::text(qint64 radek, int sloupec) const
{
    if (radek < 0 || radek >= pocet() || sloupec < 0 || size_t(sloupec) + 1 >= bunek())
        return {};
    const size_t u = m_poradi[size_t(radek)];
    const size_t b = size_t(sloupec) + 1;
    switch (m_druhy[u * bunek() + b]) {
    case Cislo: {
        const double v = cislo(u, b);
        return m_sloupce[b].pole == ID ? prevody::idNaObrazovku(v) : prevody::singleNaObrazovku(v);
    }
    case Text: {
        const QStringView h = hodnota(u, b);
        switch (m_sloupce[b].druh) {
        case prehled::Druh::Datum: {
            const QDate datum = QDate::fromString(h.toString(), QStringLiteral("yyyy-MM-dd"));
            return datum.isValid() ? prevody::datumNaObrazovku(datum) : QString();
        }
        case prehled::Druh::Legislativa:
            return h == QLatin1String("a") ? QStringLiteral("ano") : QStringLiteral("ne");
        default:
            return prevody::orizni(h.toString());
        }
    }
    default:
        return {};
    }
}

qint64 Data::radekId(double id) const
{
    for (size_t i = 0; i < m_poradi.size(); ++i) {
        if (m_id[m_poradi[i]] == id)
            return qint64(i);
    }
    return -1;
}

int Data::porovnejBunku(size_t a, size_t b, size_t bunka) const
{
    // As the engine orders values: NULL, then numbers, then texts.
    const quint8 da = m_druhy[a * bunek() + bunka], db = m_druhy[b * bunek() + bunka];
    if (da != db)
        return da < db ? -1 : 1;
    if (da == Cislo) {
        const double x = cislo(a, bunka), y = cislo(b, bunka);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (da == Text)
        return m_sloupce[bunka].cz ? porovnejCz(hodnota(a, bunka), hodnota(b, bunka))
                                   : porovnejBajty(hodnota(a, bunka), hodnota(b, bunka));
    return 0;
}

int Data::porovnej(size_t a, size_t b) const
{
    int r = m_razeni.bunka > 0 ? porovnejBunku(a, b, size_t(m_razeni.bunka)) : 0;
    if (r == 0)
        r = porovnejBunku(a, b, 0);
    return m_razeni.vzestupne ? r : -r;
}

bool Data::serad(const QString& razeni, bool vzestupne)
{
    const int bunka = bunkaPole(poleRazeni(razeni));
    if (bunka < 0)
        return false;
    if (bunka == m_razeni.bunka && vzestupne == m_razeni.vzestupne)
        return true;
    m_razeni = {bunka, vzestupne};

    // One key per row: the sort cell's kind, its number or the bytes of its text, the id.
    struct Klic {
        quint8 druh;
        double cislo;
        qsizetype od, delka;
        double id;
        size_t radek;
    };
    std::vector<Klic> klice;
    klice.reserve(m_poradi.size());
    QByteArray texty;
    const auto b = size_t(bunka);
    for (size_t u : m_poradi) {
        Klic k{m_druhy[u * bunek() + b], 0, 0, 0, m_druhy[u * bunek()] == Cislo ? cislo(u, 0) : -HUGE_VAL, u};
        if (k.druh == Cislo) {
            k.cislo = cislo(u, b);
        } else if (k.druh == Text) {
            k.od = texty.size();
            pridejKlic(texty, hodnota(u, b), m_sloupce[b].cz);
            k.delka = texty.size() - k.od;
        }
        klice.push_back(k);
    }
    const char* t = texty.constData();
    const bool podleId = bunka == 0;
    std::sort(klice.begin(), klice.end(), [t, podleId, vzestupne](const Klic& x, const Klic& y) {
        int r = 0;
        if (!podleId) {
            if (x.druh != y.druh)
                r = x.druh < y.druh ? -1 : 1;
            else if (x.druh == Cislo)
                r = x.cislo < y.cislo ? -1 : (x.cislo > y.cislo ? 1 : 0);
            else if (x.druh == Text)
                r = porovnejKlice(t + x.od, x.delka, t + y.od, y.delka);
        }
        if (r == 0)
            r = x.id < y.id ? -1 : (x.id > y.id ? 1 : 0);
        return vzestupne ? r < 0 : r > 0;
    });
    for (size_t i = 0; i < klice.size(); ++i)
        m_poradi[i] = klice[i].radek;
    return true;
}

void Data::vycisti()
{
    // Rows replaced or dropped stay stored until they are many.
    if (m_rowid.size() <= 2 * m_poradi.size() + 1024)
        return;
    Data d;
    d.celkem = celkem;
    d.sloupce = sloupce;
    d.m_sloupce = m_sloupce;
    d.m_razeni = m_razeni;
    for (size_t u : m_poradi) {
        d.m_rowid.push_back(m_rowid[u]);
        d.m_id.push_back(m_id[u]);
        d.m_uzavreno.push_back(m_uzavreno[u]);
        d.m_hodnoty.push_back(m_hodnoty[u]);
        d.m_druhy.insert(d.m_druhy.end(), m_druhy.begin() + qsizetype(u * bunek()),
                         m_druhy.begin() + qsizetype((u + 1) * bunek()));
        d.m_konce.insert(d.m_konce.end(), m_konce.begin() + qsizetype(u * bunek()),
                         m_konce.begin() + qsizetype((u + 1) * bunek()));
    }
    d.m_poradi.resize(d.m_rowid.size());
    std::iota(d.m_poradi.begin(), d.m_poradi.end(), size_t(0));
    *this = std::move(d);
}

namespace {

// The columns the register reads: rowid, open, the id, then the layout's columns.
QString vyber(const std::vector<Sloupec>& sloupce)
{
    QString sql = QStringLiteral("SELECT rowid, (") + filtr::sqlOtevrene() + QStringLiteral("), ") + ID;
    for (const Sloupec& s : sloupce) {
        const Titulek* t = najdi(prevody::orizni(s.titulek));
        // Column names come from the caption table only.
        sql += QStringLiteral(", ") + (t ? QString::fromLatin1(t->sloupec) : QStringLiteral("NULL"));
    }
    return sql;
}

} // namespace

Data nacti(kdb::Database& db, const std::vector<Sloupec>& sloupce, const filtr::Podminka& podminka,
           const QString& razeni, bool vzestupne)
{
    Data d;
    d.sloupce = sloupce;
    d.pripravBunky(sloupce);
    d.celkem = db.count(QStringLiteral("SELECT count(*) FROM kalvem"));

    QString sql = vyber(sloupce) + QStringLiteral(" FROM kalvem");
    if (!prevody::orizni(podminka.sql).isEmpty())
        sql += QStringLiteral(" WHERE ") + podminka.sql;
    const QString pole = poleRazeni(razeni);
    sql += orderBy(pole, vzestupne);

    kdb::Statement s = db.prepare(sql);
    filtr::navaz(s, podminka.hodnoty);
    while (s.next())
        d.pridej(s);
    d.m_poradi.resize(d.m_rowid.size());
    std::iota(d.m_poradi.begin(), d.m_poradi.end(), size_t(0));
    d.m_razeni = {d.bunkaPole(pole), vzestupne};
    return d;
}

// ------------------------------------------------------------------------------ Mezipamet

Mezipamet::Cteni Mezipamet::obnov(kdb::Database& db, const std::vector<Sloupec>& sloupce,
                                 const filtr::Podminka& podminka, const QString& razeni, bool vzestupne)
{
    sqlite3* h = db.handle();
    const Sledovani& sl = sledovani(h);
    // Commits of other connections change the data version; rebuilt tables the schema's.
    const qint64 verzeDat = db.count(QStringLiteral("PRAGMA data_version"));
    const qint64 verzeSchematu = db.count(QStringLiteral("PRAGMA schema_version"));
    const qint64 zmenyCelkem = sqlite3_total_changes(h);
    QStringList titulky;
    for (const Sloupec& s : sloupce)
        titulky << s.titulek;

    // Every change this connection made must have been reported row by row (a table
    // emptied at once, for one, is not).
    const bool znamo = m_platna && m_spojeni == h && m_epocha == sl.epocha && m_verzeDat == verzeDat &&
                       m_verzeSchematu == verzeSchematu && titulky == m_titulky && podminka.sql == m_podminka.sql &&
                       podminka.hodnoty == m_podminka.hodnoty &&
                       quint64(zmenyCelkem - m_zmenyCelkem) == sl.zmeny - m_zmenySledovane && m_hlasenoDo >= sl.zacatek;
    std::vector<qint64> rowidy;
    if (znamo) {
        rowidy.assign(sl.rowidy.begin() + qsizetype(m_hlasenoDo - sl.zacatek), sl.rowidy.end());
        std::sort(rowidy.begin(), rowidy.end());
        rowidy.erase(std::unique(rowidy.begin(), rowidy.end()), rowidy.end());
    }

    m_platna = false;
    Cteni cteni = Cteni::Zadne;
    if (!znamo || !malo(rowidy.size(), m_data.pocet())) {
        m_data = nacti(db, sloupce, podminka, razeni, vzestupne);
        cteni = Cteni::Vse;
    } else {
        m_data.sloupce = sloupce; // the widths may have changed
        if (!m_data.serad(razeni, vzestupne)) {
            m_data = nacti(db, sloupce, podminka, razeni, vzestupne);
            cteni = Cteni::Vse;
        } else if (!rowidy.empty()) {
            dohledej(db, rowidy, podminka);
            m_data.celkem = db.count(QStringLiteral("SELECT count(*) FROM kalvem"));
            cteni = Cteni::Radky;
        }
    }
    // Rows read inside an open transaction may still be rolled back (also to a savepoint),
    // and a rollback leaves no trace in the counts above: they are read anew next time.
    m_platna = sqlite3_get_autocommit(h) != 0;
    m_spojeni = h;
    m_epocha = sl.epocha;
    m_verzeDat = verzeDat;
    m_verzeSchematu = verzeSchematu;
    m_zmenyCelkem = zmenyCelkem;
    m_zmenySledovane = sl.zmeny;
    m_hlasenoDo = sl.zacatek + sl.rowidy.size();
    m_titulky = titulky;
    m_podminka = podminka;
    return cteni;
}

bool Mezipamet::dohledej(kdb::Database& db, const std::vector<qint64>& rowidy, const filtr::Podminka& podminka)
{
    Data& d = m_data;
    // Each changed row as it is now, and whether it passes the condition. A row that no
    // longer exists, or now holds the id of another one, takes that one's place.
    const QString podminkaSql =
        prevody::orizni(podminka.sql).isEmpty() ? QStringLiteral("1") : QStringLiteral("(") + podminka.sql + QStringLiteral(")");
    kdb::Statement s = db.prepare(vyber(d.sloupce) + QStringLiteral(", CASE WHEN ") + podminkaSql +
                                  QStringLiteral(" THEN 1 ELSE 0 END FROM kalvem WHERE rowid = ?"));
    const int posledni = 2 + int(d.bunek());
    QSet<qint64> zmenene;
    QSet<double> idcka;
    std::vector<size_t> nove;
    for (qint64 rowid : rowidy) {
        if (zmenene.contains(rowid))
            continue;
        zmenene.insert(rowid);
        filtr::navaz(s, podminka.hodnoty);
        s.bind(int(podminka.hodnoty.size()) + 1, rowid);
        if (!s.next())
            continue;
        const bool projde = s.integer(posledni) != 0;
        d.pridej(s);
        idcka.insert(d.m_id.back());
        if (projde)
            nove.push_back(d.m_rowid.size() - 1);
        while (s.next()) {
        }
    }

    std::vector<size_t> zustava;
    zustava.reserve(d.m_poradi.size());
    for (size_t u : d.m_poradi) {
        if (!zmenene.contains(d.m_rowid[u]) && !idcka.contains(d.m_id[u]))
            zustava.push_back(u);
    }
    auto pred = [&d](size_t a, size_t b) { return d.porovnej(a, b) < 0; };
    std::sort(nove.begin(), nove.end(), pred);
    std::vector<size_t> poradi;
    poradi.reserve(zustava.size() + nove.size());
    auto od = zustava.begin();
    for (size_t n : nove) {
        const auto kam = std::lower_bound(od, zustava.end(), n, pred);
        poradi.insert(poradi.end(), od, kam);
        poradi.push_back(n);
        od = kam;
    }
    poradi.insert(poradi.end(), od, zustava.end());
    d.m_poradi = std::move(poradi);
    d.vycisti();
    return true;
}

void Mezipamet::prazdna(const std::vector<Sloupec>& sloupce)
{
    m_data = Data();
    m_data.sloupce = sloupce;
    m_data.pripravBunky(sloupce);
    m_platna = false;
}

size_t sledovanaSpojeni()
{
    return vsechnaSledovani().size();
}

QString textPoctu(qint64 celkem, qint64 filtr)
{
    if (celkem == filtr)
        return QStringLiteral("Počet záznamů : %1").arg(celkem);
    return QStringLiteral("Počet záznamů  ( celkem / filtr ) : %1 / %2").arg(celkem).arg(filtr);
}

int vyberRadek(const Data& data, const QString& VybraneId, int& RadekRiziko)
{
    const qint64 pocet = data.pocet();
    if (VybraneId.isEmpty() && pocet != 0)
        return 1; // the row of "Vymazat" waits for a later fill
    int vybrany = 0;
    if (pocet != 0) {
        const std::optional<double> id = prevody::idZObrazovky(prevody::orizni(VybraneId));
        const qint64 r = id ? data.radekId(*id) : -1;
        vybrany = int(r >= 0 ? r + 1 : std::min<qint64>(pocet, INT_MAX));
    }
    if (RadekRiziko != 0) {
        // A row that does not exist cannot become current: the one found stays.
        if (const int r = RadekRiziko > 1 ? RadekRiziko - 1 : 1; r <= pocet)
            vybrany = r;
        RadekRiziko = 0;
    }
    return vybrany;
}

} // namespace prehled
