/*
 * Writes the formatted risk export: for each listed risk row, a framed and printable block on one
 * sheet. Each block has an optional two-row title, one row per chosen field, optional sub-tables
 * of regulations, equipment and sub-tasks, and two blank rows ending in a page break. formatovany
 * first counts every block's rows and refuses a sheet that cannot hold them. It then starts the
 * workbook and lets Formatovany::spust read one risk at a time and flush each finished block. All
 * writers share m_radek, the last 1-based row used: pis helpers take 1-based rows and sheet
 * methods 0-based ones, hence the recurring r - 1.
 */
#include "export/exportformatovany.h"

#include "core/prevody.h"
#include "db/database.h"
#include "export/listyrizik.h"
#include "export/pametcteni.h"
#include "export/sesit.h"
#include "regulations/predpisy.h"

namespace exportrizik {

namespace {

using namespace listyrizik;
using sesit::Oblast;
using sesit::Svisle;
using sesit::Vodorovne;
using sesit::Zmena;

// One field row of a block: the label for column A, the kalvem column its value comes from, and
// the kind that decides how the value is written.
struct PopisPole {
    const char* popis;
    const char* sloupec; // in kalvem
    Druh druh;
};

// Indexed like the enum Pole, so bit i of VolbyFormatovane::pole selects POLE[i]; the entry at
// Pole::Pozadavek must stay the requirement kind, because formatovany counts that row apart from
// the others.
const PopisPole POLE[POCET_POLI] = {
    {"Systém :", "system", Druh::Text},
    {"Pracovník/činnost :", "pracovnik", Druh::Text},
    {"Kategorie nebezpečí :", "nebezpeci_kategorie", Druh::Text},
    {"Druh nebezpečí :", "nebezpeci_druh", Druh::Text},
    {"Zdroj nebezpečí :", "nebezpeci_zdroj", Druh::Text},
    {"Předmět poškození :", "poskozeni_cast_tela", Druh::Text},
    {"Poškození(charakter) :", "poskozeni_charakter", Druh::Text},
    {"Přijatá opatření :", "bezpecnostni_opatreni", Druh::Text},
    {"Závažnost :", "zavaznost_popis", Druh::Text},
    {"Pravděpodobnost :", "pravdepodobnost_popis", Druh::Text},
    {"Frekvence :", "frekvence_popis", Druh::Text},
    {"Riziko :", "riziko", Druh::Cislo},
    {"Porušení požadavků :", "legislativa", Druh::Legislativa},
    {"Nápravná opatření :", "napravna_opatreni", Druh::Text},
    {"Opatření - zodpovídá :", "opatreni_zodpovida", Druh::Text},
    {"Opatření - termín :", "opatreni_termin", Druh::Datum},
    {"Opatření - splněno :", "opatreni_splneno", Druh::Datum},
    {"Požadavek :", "pozadavek_id", Druh::Pozadavek},
    {"Cíl :", "cil", Druh::Text},
    {"Cílová hodnota :", "cilova_hodnota", Druh::Text},
    {"Zdroje :", "zdroje", Druh::Text},
    {"Program - zodpovídá :", "program_zodpovida", Druh::Text},
    {"Program - termín :", "program_termin", Druh::Datum},
    {"Program - splněno :", "program_splneno", Druh::Datum},
    {"Poznámky :", "poznamky", Druh::Text},
};

// The frame of a finished block A{f}:D{l}.
void oramujBlok(sesit::List& l, int f, int posl)
{
    // f and posl are 1-based sheet rows; the area is turned 0-based and spans columns A to D,
    // leaving the helper column E outside.
    const Oblast o{f - 1, A, posl - 1, D};
    Zmena velikost;
    velikost.velikost = 10;
    // Only the first cell of column A gets size 10; the other cells keep the size they had.
    l.zmenStyl({f - 1, A, f - 1, A}, velikost);
    Zmena zarovnani;
    zarovnani.vodorovne = Vodorovne::Vlevo;
    zarovnani.svisle = Svisle::Nahore;
    zarovnani.zalomit = true;
    // Left, top and wrapping over the whole block, so long values wrap inside their cells.
    l.zmenStyl(o, zarovnani);
    l.oramuj(o);
}

// The label look, bold on the pale blue fill, shared by the field labels in A:B and by the header
// row of every sub-table.
Zmena stylPopisku()
{
    Zmena z;
    z.tucne = true;
    z.vypln = sesit::SVETLE_MODRA;
    return z;
}

// Holds the prepared statements of one export and the row cursor; the statements are prepared once
// and re-bound for each risk.
class Formatovany {
public:
    Formatovany(kdb::Database& db, const VolbyFormatovane& v, sesit::List& l)
        : m_db(db)
        , m_v(v)
        , m_l(l)
        , m_riziko(db.prepare(QStringLiteral("SELECT * FROM kalvem WHERE rowid = ?")))
        , m_klice(db)
        , m_pozadavky(db)
        , m_oopp(db.prepare(QStringLiteral(
              "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop, rowid")))
        , m_ukoly(db.prepare(QStringLiteral(
              "SELECT termin, zodpovida, ukol FROM dilci_ukoly WHERE id_riziko = ? ORDER BY termin, rowid")))
    {
        // Positions are taken from the prepared SELECT * before any row is read and reused for
        // every risk.
        for (int i = 0; i < POCET_POLI; ++i)
            m_sloupce[i] = m_riziko.columnIndex(QString::fromLatin1(POLE[i].sloupec));
        m_sloupecId = m_riziko.columnIndex(QStringLiteral("id_riziko"));
        m_sloupecPozadavku = m_riziko.columnIndex(QStringLiteral("pozadavek_id"));
    }

    // For risk i of n the bar shows i while that risk is written, so a stop before it puts the bar
    // back to i - 1. A listed row that no longer exists writes nothing but still counts as done.
    Konec spust(const std::vector<qint64>& rizika, const Prubeh& p)
    {
        const int pocet = int(rizika.size());
        Konec konec = Konec::Hotovo;
        int hotovo = 0; // risks written
        for (int i = 1; i <= pocet; ++i) {
            dopust(p);
            popis(p, QStringLiteral("%1 (%2/%3)").arg(TEXT_PRIPRAVY).arg(i).arg(pocet));
            hodnota(p, i);
            dopust(p);
            // Checked only between risks, never inside one, so the sheet never holds half a block.
            if (p.zruseno && p.zruseno()) {
                konec = Konec::Zruseno;
                // The bar goes back to the risks written.
                hodnota(p, hotovo);
                break;
            }
            dopust(p);
            // The risk is read and written between two yields: no read stays open while
            // the window system runs, so other copies of the program can write meanwhile.
            m_riziko.reset();
            // Risks go in the given order, repeats included; i is 1-based, so the vector index is
            // i - 1.
            m_rowid = rizika[std::size_t(i - 1)];
            m_riziko.bind(1, m_rowid);
            if (m_riziko.next())
                blok();
            m_riziko.reset();
            // The block is final: it goes to the file.
            m_l.odesli(m_radek);
            hotovo = i;
        }
        // Reports the risks reached, e.g. 3 of 5 when a stop comes before the fourth.
        zapsano(p, hotovo, pocet);
        // Closing, also of a stopped export, whose workbook takes an older one's place like a
        // complete one: the helper column goes out of sight.
        m_l.skryjSloupec(E);
        m_l.vyber(0, 0);
        return konec;
    }

private:
    // Writes one risk's block from the row after m_radek and leaves m_radek on its last row. The
    // rows used must match the count in formatovany: 2 for a title, one per written field, 2 plus
    // one per row for each non-empty sub-table, and 2 blank rows.
    void blok()
    {
        // A title of only spaces counts as none, the same test formatovany uses when it counts two
        // rows for a title.
        const QString nadpis = prevody::orizni(m_v.nadpis);
        if (!nadpis.isEmpty()) {
            const int t = ++m_radek;
            Zmena z;
            z.vodorovne = Vodorovne::NaStred;
            z.svisle = Svisle::Nahore;
            // The alignment is set over the whole row and then merged; the font below goes only on
            // A, where the text stands.
            m_l.zmenStyl({t - 1, A, t - 1, D}, z);
            m_l.sluc({t - 1, A, t - 1, D});
            pis(m_l, t, A, nadpis);
            Zmena pismo;
            pismo.pismo = QStringLiteral("Arial CE");
            pismo.tucne = true;
            pismo.velikost = 12;
            m_l.zmenStyl({t - 1, A, t - 1, A}, pismo);
            // The row under the title stays empty, merged across A to D.
            ++m_radek;
            m_l.sluc({m_radek - 1, A, m_radek - 1, D});
        }
        // f is the first field row; if no field writes a row, posl ends below f and the block gets
        // no frame or label style.
        const int f = m_radek + 1;
        for (int i = 0; i < POCET_POLI; ++i)
            if (m_v.pole.test(std::size_t(i)))
                radekPole(i);
        const int posl = m_radek;
        if (posl >= f) {
            for (int k = f; k <= posl; ++k) {
                // Label in A:B and value in C:D on each row; column E stays outside the merges.
                m_l.sluc({k - 1, A, k - 1, B});
                m_l.sluc({k - 1, C, k - 1, D});
            }
            oramujBlok(m_l, f, posl);
            m_l.zmenStyl({f - 1, A, posl - 1, B}, stylPopisku());
        }
        podtabulky();
        // Two blank rows; the second starts the next printed page.
        ++m_radek;
        m_l.sluc({m_radek - 1, A, m_radek - 1, D});
        ++m_radek;
        m_l.sluc({m_radek - 1, A, m_radek - 1, D});
        m_l.zalomStranku(m_radek - 1);
    }

    // Writes field i as one row, label in A and value in C. A requirement writes no row when the
    // risk has none or the lookup gives no text; with its first part null the value is just a
    // space and the height is not fitted. Every other kind always writes its row, even with an
    // empty value.
    void radekPole(int i)
    {
        const PopisPole& pp = POLE[i];
        const int sloupec = m_sloupce[i];
        if (pp.druh == Druh::Pozadavek) {
            if (m_riziko.isNull(sloupec))
                return;
            bool prvniNull = false;
            const auto text = m_pozadavky.text(m_riziko.integer(sloupec), false, &prvniNull);
            if (!text)
                return;
            const int r = ++m_radek;
            pis(m_l, r, A, QString::fromUtf8(pp.popis));
            if (prvniNull) {
                pis(m_l, r, C, MEZERA);
                return;
            }
            pis(m_l, r, C, *text);
            // The copy in E only serves the height measure; E is hidden when the export closes.
            pis(m_l, r, E, *text);
            prizpusob(r, *text);
            return;
        }
        const int r = ++m_radek;
        pis(m_l, r, A, QString::fromUtf8(pp.popis));
        const auto text = pisHodnotu(m_l, r, C, m_riziko, sloupec, pp.druh);
        if (!text)
            return;
        // A value that was written also goes into helper column E, for the height measure in
        // prizpusob.
        m_l.kopiruj(r - 1, C, E);
        prizpusob(r, *text);
    }

    // The height the value needs, wrapped in the helper column that is as wide as C and D.
    void prizpusob(int r, const QString& text)
    {
        m_l.vyskaRadku(r - 1, sesit::Sesit::vyskaTextu(text, m_l.sirkaSloupce(E)));
    }

    // Runs a sub-table straight from a bound statement and resets it afterwards, so no read stays
    // open once the block is done.
    template <typename Radek>
    void podtabulka(kdb::Statement& s, const QString (&hlavicky)[4], const std::vector<Oblast>& slouceni, Radek radek)
    {
        podtabulkaRadku([&s] { return s.next(); }, hlavicky, slouceni, [&radek](int r, int) { radek(r); });
        s.reset();
    }

    // `dalsi` moves to the next source row and tells whether there is one; `radek` writes
    // the source row of the given number (from 0) into a sheet row.
    template <typename Dalsi, typename Radek>
    void podtabulkaRadku(Dalsi dalsi, const QString (&hlavicky)[4], const std::vector<Oblast>& slouceni, Radek radek)
    {
        // The first row is fetched before anything is written, so an empty source takes no sheet
        // row at all, matching the 0 counted for it.
        if (!dalsi())
            return;
        // A blank merged row separates the sub-table from what stands above it.
        ++m_radek;
        m_l.sluc({m_radek - 1, A, m_radek - 1, D});
        const int f = ++m_radek;
        // Empty header entries leave their cell blank; the label style still covers A to D.
        for (int c = A; c <= D; ++c)
            if (!hlavicky[c].isEmpty())
                pis(m_l, f, c, hlavicky[c]);
        m_l.zmenStyl({f - 1, A, f - 1, D}, stylPopisku());
        int i = 0;
        // Do-while, because the check above already fetched the first source row. Two source rows
        // give the blank row, the header and rows 0 and 1: 2 plus 2 rows.
        do {
            ++m_radek;
            radek(m_radek, i++);
        } while (dalsi());
        const int posl = m_radek;
        // Only the columns of each Oblast in slouceni are used; its rows are ignored, and every
        // row from the header down gets the same merges.
        for (int k = f; k <= posl; ++k)
            for (const Oblast& o : slouceni)
                m_l.sluc({k - 1, o.c1, k - 1, o.c2});
        // The frame runs from the header row to the last data row; the blank row above stays
        // outside it.
        oramujBlok(m_l, f, posl);
    }

    void hodnotaPodtabulky(int r, int c, const kdb::Statement& s, int i)
    {
        // Null writes nothing; any other value loses its carriage returns and is trimmed.
        if (!s.isNull(i))
            pis(m_l, r, c, prevody::orizni(bezCr(s.text(i))));
    }

    void datumPodtabulky(int r, int c, const kdb::Statement& s, int i)
    {
        if (s.isNull(i))
            return;
        const QDate d = s.date(i);
        // A value that does not read as a date is kept as trimmed text.
        if (d.isValid())
            m_l.datum(r - 1, c, d);
        else
            pis(m_l, r, c, prevody::orizni(s.text(i)));
    }

    // Writes the chosen sub-tables in a fixed order: regulations, equipment, then sub-tasks.
    void podtabulky()
    {
        // Regulations hang on the risk's requirement, so a risk without one gets no regulation
        // table even when it is chosen.
        if (m_v.predpisy && !m_riziko.isNull(m_sloupecPozadavku)) {
            // A link whose regulation is gone gives no row.
            std::vector<predpisy::Predpis> radky;
            // All regulations still present are gathered into memory first and written from that
            // vector.
            for (auto& p : predpisy::predpisyPozadavku(m_db, m_riziko.integer(m_sloupecPozadavku)))
                if (p)
                    radky.push_back(std::move(*p));
            static const QString hlavicky[4] = {QStringLiteral("Číslo předpisu"), {}, QStringLiteral("Vydáno"),
                                                QStringLiteral("Název předpisu")};
            size_t n = 0;
            // n is the next index: three regulations make the calls return true, true, true,
            // false, and the rows get numbers 0, 1 and 2 to match.
            podtabulkaRadku([&] { return n++ < radky.size(); }, hlavicky, {{0, A, 0, B}}, [&](int r, int i) {
                const predpisy::Predpis& p = radky[size_t(i)];
                pis(m_l, r, A, prevody::orizni(bezCr(p.cislo)));
                // Without a valid date, C stays empty.
                if (p.vydano.isValid())
                    m_l.datum(r - 1, C, p.vydano);
                pis(m_l, r, D, prevody::orizni(bezCr(p.nazev)));
            });
        }
        // The id as the risk's row holds it, so that its rows are found and no other risk's.
        const KlicRizika id = m_klice.klic(m_riziko, m_sloupecId, m_rowid);
        if (m_v.oopp) {
            m_oopp.reset();
            navaz(m_oopp, 1, id);
            static const QString hlavicky[4] = {QStringLiteral("OOPP"), {}, QStringLiteral("Poskytnuto"), {}};
            // Equipment in A:B, the provided state in C:D.
            podtabulka(m_oopp, hlavicky, {{0, A, 0, B}, {0, C, 0, D}}, [this](int r) {
                hodnotaPodtabulky(r, A, m_oopp, 0);
                const QString p = m_oopp.isNull(1) ? QString() : prevody::orizni(m_oopp.text(1));
                // Only the stored a and n are shown, as ano and ne; any other value leaves C
                // empty.
                if (p == QLatin1String("a"))
                    pis(m_l, r, C, QStringLiteral("ano"));
                else if (p == QLatin1String("n"))
                    pis(m_l, r, C, QStringLiteral("ne"));
            });
        }
        if (m_v.dilciUkoly) {
            m_ukoly.reset();
            navaz(m_ukoly, 1, id);
            static const QString hlavicky[4] = {QStringLiteral("Termín"), QStringLiteral("Odpovědnost"), {},
                                                QStringLiteral("Dílčí úkol")};
            // Date in A, responsible in B:C, task in D.
            podtabulka(m_ukoly, hlavicky, {{0, B, 0, C}}, [this](int r) {
                datumPodtabulky(r, A, m_ukoly, 0);
                hodnotaPodtabulky(r, B, m_ukoly, 1);
                hodnotaPodtabulky(r, D, m_ukoly, 2);
            });
        }
    }

    kdb::Database& m_db;
    // Options and sheet are held by reference and must outlive this object.
    const VolbyFormatovane& m_v;
    sesit::List& m_l;
    // SELECT * on one rowid; it holds the current risk row while blok runs.
    kdb::Statement m_riziko;
    KlicePodleRadku m_klice;
    qint64 m_rowid = 0; // of the risk being written
    Pozadavky m_pozadavky;
    kdb::Statement m_oopp, m_ukoly;
    // Position of each POLE column in the result of m_riziko, by POLE index.
    int m_sloupce[POCET_POLI] = {};
    int m_sloupecId = 0, m_sloupecPozadavku = 0;
    int m_radek = 1; // the last sheet row used (counted from 1); row 1 is the band
};

} // namespace

Konec formatovany(kdb::Database& db, const std::vector<qint64>& rizika, const VolbyFormatovane& volby,
                  sesit::Sesit& s, const Prubeh& prubeh)
{
    // pamet lives through the whole export, counting and writing alike.
    const PametCteni pamet(db);
    // One band row, then per risk its title, field rows, sub-tables and two blank rows.
    const int poli = int(volby.pole.count()) - (volby.pole.test(std::size_t(Pole::Pozadavek)) ? 1 : 0);
    const int nadpis = prevody::orizni(volby.nadpis).isEmpty() ? 0 : 2;
    // A chosen sub-table with rows costs its blank and header rows plus one per row; an empty or
    // unchosen one costs nothing.
    auto podtabulka = [](bool zvolena, qint64 radku) { return zvolena && radku > 0 ? 2 + radku : 0; };
    // Starts at 1 for the band row.
    qint64 radku = 1;
    pocitejRadky(db, rizika, prubeh, [&](const PoctyRizika& n) {
        radku += nadpis + poli + (volby.pole.test(std::size_t(Pole::Pozadavek)) && n.pozadavek ? 1 : 0) +
                 podtabulka(volby.predpisy, n.predpisy) + podtabulka(volby.oopp, n.oopp) +
                 podtabulka(volby.dilciUkoly, n.ukoly) + 2;
    });
    // Throws before the workbook is started, so a refused export writes nothing.
    nevejdeSe(radku);

    s.zacni({LIST_FORMATOVANY});
    sesit::List& l = *s.list(LIST_FORMATOVANY);
    pripravList(l);
    Formatovany f(db, volby, l);
    return f.spust(rizika, prubeh);
}

} // namespace exportrizik
