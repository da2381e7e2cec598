/*
 * Builds the protective-equipment sheet, showing which items each chosen worker has been given and
 * which they lack. radkyRizik collects the risk rows of the chosen systems. podleSystemu or
 * podlePracovniku turns the checked workers into two lists of worker and item pairs, each pair
 * once. zapis groups the pairs per worker and writes a title head, repeated on every printed page,
 * plus one framed block per checked worker. Rows here are 0-based, and the sheet is refused before
 * it is started when its rows do not fit.
 */
#include "export/exportoopp.h"

#include "db/database.h"
#include "export/sesit.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace exportoopp {

namespace {

using sesit::Oblast;
using sesit::Svisle;
using sesit::Vodorovne;
using sesit::Zmena;

// Indexes of the three sheet columns.
enum { A, B, C };

constexpr double SIRKA_SLOUPCE = 27;
// The height of a row in the default font; the workplace row is a multiple of it.
constexpr double VYSKA_RADKU = 15.0;
// The workplace list wraps at about this many characters per line of the merged row.
constexpr int ZNAKU_NA_RADEK = 90;
const QString PISMO = QStringLiteral("Arial CE");

// Gathers pairs once each, keeping the order in which they were first found.
class Sber {
public:
    // cil is held by reference and must outlive the Sber.
    explicit Sber(std::vector<Dvojice>& cil) : m_cil(cil) {}
    void pridej(const QString& pracovnik, const QString& oop)
    {
        // A pair seen before is dropped, so each list holds every pair once; the same pair may
        // still stand in both lists.
        if (m_videne.contains({pracovnik, oop}))
            return;
        m_videne.insert({pracovnik, oop});
        m_cil.push_back({pracovnik, oop});
    }

private:
    std::vector<Dvojice>& m_cil;
    QSet<std::pair<QString, QString>> m_videne;
};

// Sorts the equipment rows of the open statement (oop, oop_poskytnuto) into the two lists.
void roztrid(kdb::Statement& s, const QString& pracovnik, Sber& poskytnute, Sber& chybejici)
{
    while (s.next()) {
        // Rows with no item or no state are ignored.
        if (s.isNull(0) || s.isNull(1))
            continue;
        const QString stav = s.text(1);
        // a means given and n missing; any other state is ignored.
        if (stav == QLatin1String("a"))
            poskytnute.pridej(pracovnik, s.text(0));
        else if (stav == QLatin1String("n"))
            chybejici.pridej(pracovnik, s.text(0));
    }
}

// Sets font, size and alignment on one cell, then writes the text. Bold is only ever added,
// vertical alignment is left alone when Vychozi, and empty text leaves the content as it is.
void bunka(sesit::List& l, int r, int c, const QString& text, Vodorovne v, Svisle sv, bool tucne, int velikost)
{
    Zmena z;
    z.vodorovne = v;
    if (sv != Svisle::Vychozi)
        z.svisle = sv;
    z.pismo = PISMO;
    z.velikost = std::uint8_t(velikost);
    if (tucne)
        z.tucne = true;
    l.zmenStyl({r, c, r, c}, z);
    if (!text.isEmpty())
        l.text(r, c, text);
}

// Frames rows r1..r2 of A..C: the outline and the lines between the columns, none between
// the rows.
void oramuj(sesit::List& l, int r1, int r2)
{
    // No lines between rows, so a worker's block reads as one box.
    for (int r = r1; r <= r2; ++r) {
        Zmena z;
        z.pridatOkraje = sesit::Vlevo | sesit::Vpravo;
        if (r == r1)
            z.pridatOkraje |= sesit::Nahore;
        if (r == r2)
            z.pridatOkraje |= sesit::Dole;
        l.zmenStyl({r, A, r, C}, z);
    }
}

} // namespace

// Risk rows of the given systems, system by system and by id within each. A row with the same
// worker, system and id as one already seen is dropped, so a system named twice adds nothing.
std::vector<RadekRizika> radkyRizik(kdb::Database& db, const QStringList& systemy)
{
    std::vector<RadekRizika> radky;
    QSet<std::pair<QString, double>> videne;
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT pracovnik, system, id_riziko FROM kalvem WHERE system = ? ORDER BY id_riziko"));
    for (const QString& system : systemy) {
        s.reset();
        s.bind(1, system);
        while (s.next()) {
            // A null worker or system becomes an empty string; the id is read as a real number.
            RadekRizika r{s.isNull(0) ? QString() : s.text(0), s.isNull(1) ? QString() : s.text(1), s.real(2)};
            // The NUL keeps worker and system apart, so ab with c and a with bc give different
            // keys.
            if (videne.contains({r.pracovnik + QChar(0) + r.system, r.id}))
                continue;
            videne.insert({r.pracovnik + QChar(0) + r.system, r.id});
            radky.push_back(std::move(r));
        }
    }
    return radky;
}

// Only checked items count. For each one, every risk row with that worker name is asked for its
// equipment, so pairs come in item order, then risk-row order, then item name.
Seznamy podleSystemu(kdb::Database& db, const std::vector<Polozka>& polozky, const std::vector<RadekRizika>& radky)
{
    Seznamy v;
    Sber poskytnute(v.poskytnute), chybejici(v.chybejici);
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop"));
    for (const Polozka& p : polozky) {
        if (!p.zaskrtnuta)
            continue;
        ++v.pocetVybranych;
        for (const RadekRizika& r : radky) {
            if (r.pracovnik != p.jmeno)
                continue;
            s.reset();
            s.bindPresne(1, r.id);
            roztrid(s, p.jmeno, poskytnute, chybejici);
        }
    }
    return v;
}

// One query per checked worker covers the equipment of all risks of that worker name, by risk id,
// then item.
Seznamy podlePracovniku(kdb::Database& db, const std::vector<Polozka>& polozky)
{
    Seznamy v;
    Sber poskytnute(v.poskytnute), chybejici(v.chybejici);
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko IN "
        "(SELECT id_riziko FROM kalvem WHERE pracovnik = ?) ORDER BY id_riziko, oop"));
    for (const Polozka& p : polozky) {
        if (!p.zaskrtnuta)
            continue;
        ++v.pocetVybranych;
        s.reset();
        s.bind(1, p.jmeno);
        roztrid(s, p.jmeno, poskytnute, chybejici);
    }
    return v;
}

// Height multiple for the systems row: characters over 90, rounded, plus one. 45 characters give
// 0.5, which rounds to 0, so 1; 135 give 1.5, which rounds to 2, so 3.
int nasobekVysky(const QString& seznamSystemu)
{
    // Halves go to the even neighbour (the default rounding mode).
    return int(std::nearbyint(double(seznamSystemu.size()) / ZNAKU_NA_RADEK)) + 1;
}

// Writes the sheet from the gathered lists. Blocks follow the order of polozky, checked items
// only, and the stop check comes before each worker, so written blocks stay whole.
exportrizik::Konec zapis(sesit::Sesit& s, const std::vector<Polozka>& polozky, const Seznamy& seznamy,
                         bool sSystemy, const QString& seznamSystemu, const exportrizik::Prubeh& prubeh)
{
    // Each worker's items, gathered once, in the order found.
    struct Polozky {
        QStringList mam, chybi;
    };
    QHash<QString, Polozky> podlePracovnika;
    for (const Dvojice& d : seznamy.poskytnute)
        podlePracovnika[d.pracovnik].mam << d.oop;
    for (const Dvojice& d : seznamy.chybejici)
        podlePracovnika[d.pracovnik].chybi << d.oop;
    const Polozky zadne;
    // A worker with no pairs gets the shared empty entry.
    auto polozkyPracovnika = [&](const QString& jmeno) -> const Polozky& {
        const auto it = podlePracovnika.constFind(jmeno);
        return it == podlePracovnika.constEnd() ? zadne : *it;
    };
    // A worker with nothing recorded still gets a row of his own.
    auto vyskaBloku = [](const Polozky& p) { return std::max<qsizetype>({1, p.mam.size(), p.chybi.size()}); };

    // Title, the systems row when shown, a blank row and the column headers.
    const int hlava = sSystemy ? 4 : 3; // rows of the head, repeated on every page
    // The rows are counted before anything is made: a sheet that cannot hold them is refused.
    qint64 radku = hlava;
    for (const Polozka& p : polozky)
        if (p.zaskrtnuta)
            radku += vyskaBloku(polozkyPracovnika(p.jmeno));
    // Compared with the sheet's row limit before the workbook is started.
    if (radku > sesit::POCET_RADKU)
        throw sesit::Chyba(sesit::Chyba::Druh::Preteceni, QStringLiteral("%1 rows").arg(radku), radku);

    s.zacni({LIST});
    sesit::List& l = *s.list(LIST);
    for (int c = A; c <= C; ++c)
        l.sirkaSloupce(c, SIRKA_SLOUPCE);
    // Rows 0 to hlava - 1 repeat at the top of every printed page.
    l.tiskoveTituly(0, hlava - 1);
    // Spreadsheet header codes: page P of N in the centre and the date on the right; no footer.
    l.zahlaviZapati(QStringLiteral("&CStránka &P z &N&R&D"), QString());

    if (prubeh.popis)
        prubeh.popis(TEXT_PRIPRAVY);

    int r = 0;
    l.sluc({r, A, r, C});
    bunka(l, r, A, QStringLiteral("Seznam osobních ochranných pracovních prostředků (OOPP)"), Vodorovne::NaStred,
          Svisle::Nahore, true, 12);
    ++r;
    if (sSystemy) {
        l.sluc({r, A, r, C});
        Zmena z;
        z.zalomit = true;
        l.zmenStyl({r, A, r, C}, z);
        bunka(l, r, A, QStringLiteral("Pro systémy: ") + seznamSystemu, Vodorovne::Vlevo, Svisle::Nahore, false, 10);
        l.vyskaRadku(r, VYSKA_RADKU * nasobekVysky(seznamSystemu));
        ++r;
    }
    l.sluc({r, A, r, C});
    l.text(r, A, QStringLiteral(" "));
    ++r;
    const QString hlavicky[] = {QStringLiteral("Pracovník/činnost"), QStringLiteral("Přidělené OOPP"),
                                QStringLiteral("Chybějící OOPP")};
    for (int c = A; c <= C; ++c) {
        Zmena z;
        z.vypln = sesit::SVETLE_MODRA;
        l.zmenStyl({r, c, r, c}, z);
        bunka(l, r, c, hlavicky[c], Vodorovne::NaStred, Svisle::Nahore, true, 12);
    }
    oramuj(l, r, r);
    // r is 0-based, so r + 1 rows are complete and can be sent.
    l.odesli(r + 1);
    if (prubeh.hodnota)
        prubeh.hodnota(0);

    // krok counts the checked workers reached and drives the bar. posledni is a position in the
    // whole list, unchecked included, so zapsano can get 5 of 8 even when only 3 blocks were
    // written.
    int krok = 0;
    const int pocet = int(polozky.size());
    int posledni = 0; // the place in the list of the last worker written (from 1)
    auto zapsano = [&] {
        if (prubeh.zapsano)
            prubeh.zapsano(posledni, pocet);
    };
    for (int i = 0; i < pocet; ++i) {
        const Polozka& p = polozky[std::size_t(i)];
        if (!p.zaskrtnuta)
            continue;
        if (prubeh.popis)
            prubeh.popis(QStringLiteral("Probíhá export a formátování rizik. (%1/%2)").arg(i + 1).arg(pocet));
        if (prubeh.hodnota)
            prubeh.hodnota(++krok);
        if (prubeh.dopust)
            prubeh.dopust();
        if (prubeh.zruseno && prubeh.zruseno()) {
            // The bar goes back to the workers written.
            if (prubeh.hodnota)
                prubeh.hodnota(krok - 1);
            zapsano();
            l.vyber(0, A);
            return exportrizik::Konec::Zruseno;
        }
        if (prubeh.dopust)
            prubeh.dopust();

        const Polozky& pp = polozkyPracovnika(p.jmeno);
        const QStringList& mam = pp.mam;
        const QStringList& chybi = pp.chybi;
        const int vyska = int(vyskaBloku(pp));
        const int prvni = ++r;
        // The name goes only into the first row of column A; the rows below stay empty in A, and
        // the frame holds the block together.
        bunka(l, prvni, A, p.jmeno, Vodorovne::Vlevo, Svisle::NaStred, false, 10);
        for (int j = 0; j < vyska; ++j) {
            const int radek = prvni + j;
            // Row j shows the j-th given and j-th missing item; the shorter list leaves its cells
            // empty but styled.
            bunka(l, radek, B, j < mam.size() ? mam[j] : QString(), Vodorovne::Vlevo, Svisle::NaStred, false, 10);
            bunka(l, radek, C, j < chybi.size() ? chybi[j] : QString(), Vodorovne::Vlevo, Svisle::NaStred, false,
                  10);
        }
        // r ends on the block's last row.
        r = prvni + vyska - 1;
        oramuj(l, prvni, r);
        l.odesli(r + 1);
        // The 1-based position of this worker in the whole list, which zapsano reports.
        posledni = i + 1;
    }
    zapsano();
    l.vyber(0, A);
    return exportrizik::Konec::Hotovo;
}

} // namespace exportoopp
