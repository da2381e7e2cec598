/*
 * Writes the risk register to a workbook, either as one formatted sheet with a framed block per
 * risk or as up to four plain sheets with one row per risk, sub-task, item of equipment or
 * regulation. Before any sheet is made, pocitejRadky counts the rows in batches with the same
 * matches the writing queries use, and nevejdeSe throws if a sheet could not hold them. While
 * writing, the Prubeh callbacks get yields, texts and progress values, and formatovany also asks
 * them whether to stop. Each risk's rows are sent to the sheet with odesli once they are final.
 * The file also loads and saves a user's export folder and checks whether a folder can be written.
 */
#include "export/exportrizik.h"

#include "core/prevody.h"
#include "db/database.h"
#include "export/sesit.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <unistd.h>

namespace exportrizik {

namespace {

using sesit::Oblast;
using sesit::Svisle;
using sesit::Vodorovne;
using sesit::Zmena;

// Columns of the formatted sheet.
enum { A, B, C, D, E };

// The widths of the formatted sheet's columns A to D (character units).
constexpr double SIRKY_FORMATOVANE[] = {9.57, 10.57, 9.57, 51.57};

// How a value is written: Text with carriage returns removed, Cislo as a number rounded to Single
// digits, Datum as a date when valid and as text otherwise, Legislativa as "ano"/"ne", and
// Pozadavek as the joined requirement text, which the callers look up themselves.
enum class Druh { Text, Cislo, Datum, Legislativa, Pozadavek };

// The label and the kalvem column of one field row of the formatted sheet.
struct PopisPole {
    const char* popis;
    const char* sloupec; // in kalvem
    Druh druh;
};

// Indexed by the value of Pole (popisPole) and by the bits of VolbyFormatovane::pole, so an
// entry's place is its field's number and also the order of the rows in a block.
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

// One column of the plain risk sheet.
struct SloupecRizik {
    const char* hlavicka;
    const char* sloupec;
    double sirka;
    Druh druh;
};

// Entry c is sheet column c of the plain risk sheet, so "Porušení požadavků" comes last here
// although it sits in the middle of POLE.
const SloupecRizik SLOUPCE_RIZIK[] = {
    {"Riziko ID", "id_riziko", 9, Druh::Cislo},
    {"Systém", "system", 17, Druh::Text},
    {"Pracovník/činnost", "pracovnik", 17, Druh::Text},
    {"Kategorie nebezpečí", "nebezpeci_kategorie", 19.14, Druh::Text},
    {"Druh nebezpečí", "nebezpeci_druh", 19.14, Druh::Text},
    {"Zdroj nebezpečí", "nebezpeci_zdroj", 19.14, Druh::Text},
    {"Předmět poškození", "poskozeni_cast_tela", 19.14, Druh::Text},
    {"Charakter poškození", "poskozeni_charakter", 19.14, Druh::Text},
    {"Opatření", "bezpecnostni_opatreni", 19.14, Druh::Text},
    {"Závažnost", "zavaznost_popis", 19.14, Druh::Text},
    {"Pravděpodobnost", "pravdepodobnost_popis", 19.14, Druh::Text},
    {"Frekvence", "frekvence_popis", 19.14, Druh::Text},
    {"Riziko", "riziko", 7, Druh::Cislo},
    {"Nápravná opatření", "napravna_opatreni", 19.14, Druh::Text},
    {"Opatření - zodpovídá", "opatreni_zodpovida", 19.14, Druh::Text},
    {"Opatření - termín", "opatreni_termin", 16, Druh::Datum},
    {"Opatření - splněno", "opatreni_splneno", 16, Druh::Datum},
    {"Požadavek", "pozadavek_id", 19.14, Druh::Pozadavek},
    {"Cíl", "cil", 19.14, Druh::Text},
    {"Cílová hodnota", "cilova_hodnota", 19.14, Druh::Text},
    {"Zdroje", "zdroje", 19.14, Druh::Text},
    {"Program_zodpovídá", "program_zodpovida", 19.14, Druh::Text},
    {"Program termín", "program_termin", 16, Druh::Datum},
    {"Program splněno", "program_splneno", 16, Druh::Datum},
    {"Poznámky", "poznamky", 19.14, Druh::Text},
    {"Porušení požadavků", "legislativa", 19.14, Druh::Legislativa},
};

// The header and width of a column of the other plain sheets.
struct Hlavicka {
    const char* text;
    double sirka;
};

// Written wherever a value is NULL, in place of leaving the cell unwritten.
const QString MEZERA = QStringLiteral(" ");

// "a\r\nb" becomes "a\nb".
QString bezCr(QString t) { return t.remove(QLatin1Char('\r')); }

// Numbers of the register are Singles: shown with the digits a Single holds.
double jakoSingle(double v) { return QString::number(v, 'g', 7).toDouble(); }

// "a" (exactly) is "ano", anything else "ne".
QString anoNe(const QString& v) { return v == QLatin1String("a") ? QStringLiteral("ano") : QStringLiteral("ne"); }

// The callers count rows from 1 and the sheet from 0, so the row is shifted here; columns pass
// through unchanged, counted from 0.
void pis(sesit::List& l, int radek, int sloupec, const QString& t) { l.text(radek - 1, sloupec, t); }

// A typed value of a stored column: numbers and dates with their types, texts as texts.
// Returns the text the value shows (for the row height); NULL gives std::nullopt.
std::optional<QString> pisHodnotu(sesit::List& l, int radek, int sloupec, const kdb::Statement& s, int i,
                                  Druh druh)
{
    // NULL gives a blank and no text, so the caller neither copies the cell to the helper column
    // nor sets a height.
    if (s.isNull(i)) {
        pis(l, radek, sloupec, MEZERA);
        return std::nullopt;
    }
    switch (druh) {
    case Druh::Cislo: {
        const double v = jakoSingle(s.real(i));
        l.cislo(radek - 1, sloupec, v);
        return QString::number(v);
    }
    case Druh::Datum: {
        // An invalid date is not written as a date; the break sends it to the text tail below.
        const QDate d = s.date(i);
        if (d.isValid()) {
            l.datum(radek - 1, sloupec, d);
            return prevody::datumNaObrazovku(d);
        }
        break;
    }
    case Druh::Legislativa: {
        const QString t = anoNe(s.text(i));
        pis(l, radek, sloupec, t);
        return t;
    }
    // Text ends here, and so does Pozadavek, whose callers handle it before reaching this
    // function.
    default:
        break;
    }
    const QString t = bezCr(s.text(i));
    pis(l, radek, sloupec, t);
    return t;
}

// The frame of a finished block A{f}:D{l}.
void oramujBlok(sesit::List& l, int f, int posl)
{
    // Rows f and posl are counted from 1; the area spans columns A to D.
    const Oblast o{f - 1, A, posl - 1, D};
    Zmena velikost;
    velikost.velikost = 10;
    // Only the first cell of the block gets size 10; the alignment and the frame cover the whole
    // area.
    l.zmenStyl({f - 1, A, f - 1, A}, velikost);
    Zmena zarovnani;
    zarovnani.vodorovne = Vodorovne::Vlevo;
    zarovnani.svisle = Svisle::Nahore;
    zarovnani.zalomit = true;
    l.zmenStyl(o, zarovnani);
    l.oramuj(o);
}

// Bold on the pale blue fill: the label columns of a block and the header rows of the sub-tables.
Zmena stylPopisku()
{
    Zmena z;
    z.tucne = true;
    z.vypln = sesit::SVETLE_MODRA;
    return z;
}

// The requirement text of a requirement id: the four pieces joined; nullopt without a row.
class Pozadavky {
public:
    // The statement is prepared once and reused for every id through reset and bind.
    explicit Pozadavky(kdb::Database& db)
        : m_s(db.prepare(QStringLiteral(
              "SELECT pozadavek1, pozadavek2, pozadavek3, pozadavek4 FROM pozadavky WHERE pozadavek_id = ?")))
    {
    }
    // `nullJakoMezera`: a missing piece counts as one blank (the plain sheet), else as "".
    std::optional<QString> text(qint64 id, bool nullJakoMezera, bool* prvniNull = nullptr)
    {
        // A previous call or a failed step may have left the statement inside a result, so it is
        // reset before the new id is bound.
        m_s.reset();
        m_s.bind(1, id);
        if (!m_s.next())
            return std::nullopt;
        QString t;
        // Pieces "A", NULL, "B", NULL give "A B " with nullJakoMezera and "AB" without it.
        for (int i = 0; i < 4; ++i)
            t += m_s.isNull(i) ? (nullJakoMezera ? MEZERA : QString()) : bezCr(m_s.text(i));
        // The formatted sheet writes only a blank when the first piece is NULL, whatever the
        // others hold.
        if (prvniNull)
            *prvniNull = m_s.isNull(0);
        // No read stays open after the text is returned.
        m_s.reset();
        return t;
    }

private:
    kdb::Statement m_s;
};

// Each callback may be unset; an unset one is skipped, here and in popis and hodnota.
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

// The header band of a plain sheet: framed cells on the pale blue fill, not bold.
void hlavickaListu(sesit::List& l, const Hlavicka* h, int pocet)
{
    // Row 0 gets the header texts; the widths are set on the same pass.
    for (int c = 0; c < pocet; ++c) {
        l.sirkaSloupce(c, h[c].sirka);
        l.text(0, c, QString::fromUtf8(h[c].text));
    }
    // The band is the first row, from column 0 to the last header column.
    const Oblast pas{0, 0, 0, pocet - 1};
    l.oramuj(pas);
    Zmena vypln;
    vypln.vypln = sesit::SVETLE_MODRA;
    l.zmenStyl(pas, vypln);
}

// The alignment of every cell of a plain sheet, once after the last row.
void zarovnejList(sesit::List& l, int pocetSloupcu)
{
    Zmena z;
    z.vodorovne = Vodorovne::Vlevo;
    z.svisle = Svisle::Nahore;
    z.zalomit = true;
    // Left, top and wrapping on each column 0 to pocetSloupcu-1, then the first cell is selected.
    for (int c = 0; c < pocetSloupcu; ++c)
        l.stylSloupce(c, z);
    l.vyber(0, 0);
}

// Writes one block per risk onto the formatted sheet. The prepared statements are reused for each
// risk, and m_radek carries the last row used from block to block, so blocks follow each other in
// the order of the ids.
class Formatovany {
public:
    Formatovany(kdb::Database& db, const VolbyFormatovane& v, sesit::List& l)
        : m_v(v)
        , m_l(l)
        , m_riziko(db.prepare(QStringLiteral("SELECT * FROM kalvem WHERE id_riziko = ?")))
        , m_pozadavky(db)
        , m_predpisy(db.prepare(QStringLiteral(
              "SELECT p.cislo, p.vydano, p.nazev FROM pozadavky_predpisy l JOIN predpisy p "
              "ON p.predpis_id = l.predpis_id WHERE l.pozadavek_id = ? ORDER BY l.predpis_id")))
        , m_oopp(db.prepare(QStringLiteral(
              "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop, rowid")))
        , m_ukoly(db.prepare(QStringLiteral(
              "SELECT termin, zodpovida, ukol FROM dilci_ukoly WHERE id_riziko = ? ORDER BY termin, rowid")))
    {
        // Columns of "SELECT *" are resolved by name once, so the table's column order does not
        // matter.
        for (int i = 0; i < POCET_POLI; ++i)
            m_sloupce[i] = m_riziko.columnIndex(QString::fromLatin1(POLE[i].sloupec));
        m_sloupecId = m_riziko.columnIndex(QStringLiteral("id_riziko"));
        m_sloupecPozadavku = m_riziko.columnIndex(QStringLiteral("pozadavek_id"));
    }

    // With 3 ids the text reads "… (1/3)" to "… (3/3)" and hodnota gets 1 to 3. Stopping is
    // checked before each risk; blocks already sent stay and the result is Zruseno. An id with no
    // row in kalvem writes nothing, but odesli still runs.
    Konec spust(const std::vector<qint64>& ids, const Prubeh& p)
    {
        const int pocet = int(ids.size());
        for (int i = 1; i <= pocet; ++i) {
            dopust(p);
            popis(p, QStringLiteral("%1 (%2/%3)").arg(TEXT_PRIPRAVY).arg(i).arg(pocet));
            hodnota(p, i);
            dopust(p);
            if (p.zruseno && p.zruseno())
                return Konec::Zruseno;
            dopust(p);
            // The risk is read and written between two yields: no read stays open while
            // the window system runs, so other copies of the program can write meanwhile.
            m_riziko.reset();
            m_riziko.bind(1, ids[std::size_t(i - 1)]);
            if (m_riziko.next())
                blok();
            m_riziko.reset();
            // The block is final: it goes to the file.
            m_l.odesli(m_radek);
        }
        // Closing: the helper column goes out of sight.
        m_l.skryjSloupec(E);
        m_l.vyber(0, 0);
        return Konec::Hotovo;
    }

private:
    // The rows here are the ones formatovany counts: two title rows when a title is set, the field
    // rows, each sub-table, and two blank rows.
    void blok()
    {
        // A title made only of blanks trims to empty and gives no title rows.
        const QString nadpis = prevody::orizni(m_v.nadpis);
        if (!nadpis.isEmpty()) {
            const int t = ++m_radek;
            Zmena z;
            z.vodorovne = Vodorovne::NaStred;
            z.svisle = Svisle::Nahore;
            // The title row is styled and merged A:D, then the row after it is merged as an empty
            // spacer.
            m_l.zmenStyl({t - 1, A, t - 1, D}, z);
            m_l.sluc({t - 1, A, t - 1, D});
            pis(m_l, t, A, nadpis);
            Zmena pismo;
            pismo.pismo = QStringLiteral("Arial CE");
            pismo.tucne = true;
            pismo.velikost = 12;
            m_l.zmenStyl({t - 1, A, t - 1, A}, pismo);
            ++m_radek;
            m_l.sluc({m_radek - 1, A, m_radek - 1, D});
        }
        const int f = m_radek + 1;
        for (int i = 0; i < POCET_POLI; ++i)
            if (m_v.pole.test(std::size_t(i)))
                radekPole(i);
        const int posl = m_radek;
        // Holds only when at least one field row was written; with none, nothing is merged or
        // framed.
        if (posl >= f) {
            for (int k = f; k <= posl; ++k) {
                // Each field row becomes a label merged A:B and a value merged C:D.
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
        // The break is set at the second blank row, counted from 0.
        m_l.zalomStranku(m_radek - 1);
    }

    // A requirement row is written only when the id is not NULL and a requirement row exists,
    // which is the case pocitejRadky counts through EXISTS; every other field always gets a row, a
    // NULL one with a blank.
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
            // With a NULL first piece only a blank goes to C, with no copy to E and no height set.
            if (prvniNull) {
                pis(m_l, r, C, MEZERA);
                return;
            }
            pis(m_l, r, C, *text);
            pis(m_l, r, E, *text);
            prizpusob(r, *text);
            return;
        }
        const int r = ++m_radek;
        pis(m_l, r, A, QString::fromUtf8(pp.popis));
        const auto text = pisHodnotu(m_l, r, C, m_riziko, sloupec, pp.druh);
        if (!text)
            return;
        // Copies the value cell to E, which is as wide as C and D together and wraps, so prizpusob
        // can measure it there.
        m_l.kopiruj(r - 1, C, E);
        prizpusob(r, *text);
    }

    // The height the value needs, wrapped in the helper column that is as wide as C and D.
    void prizpusob(int r, const QString& text)
    {
        // The height is taken from the text wrapped at the width of column E.
        m_l.vyskaRadku(r - 1, sesit::Sesit::vyskaTextu(text, m_l.sirkaSloupce(E)));
    }

    // Writes nothing when the query has no rows; otherwise a merged blank row, a header row and
    // one row per result, 2 + n rows in all, as formatovany counts them. Only c1 and c2 of each
    // merge area are used, on every row from the header down.
    template <typename Radek>
    void podtabulka(kdb::Statement& s, const QString (&hlavicky)[4], const std::vector<Oblast>& slouceni, Radek radek)
    {
        // This first step both tests for rows and leaves the statement on the first one, which the
        // do-while writes.
        if (!s.next()) {
            s.reset();
            return;
        }
        ++m_radek;
        m_l.sluc({m_radek - 1, A, m_radek - 1, D});
        const int f = ++m_radek;
        for (int c = A; c <= D; ++c)
            if (!hlavicky[c].isEmpty())
                pis(m_l, f, c, hlavicky[c]);
        m_l.zmenStyl({f - 1, A, f - 1, D}, stylPopisku());
        do {
            ++m_radek;
            radek(m_radek);
        } while (s.next());
        s.reset();
        const int posl = m_radek;
        for (int k = f; k <= posl; ++k)
            for (const Oblast& o : slouceni)
                m_l.sluc({k - 1, o.c1, k - 1, o.c2});
        oramujBlok(m_l, f, posl);
    }

    // A NULL cell stays unwritten; a text is trimmed, with carriage returns removed.
    void hodnotaPodtabulky(int r, int c, const kdb::Statement& s, int i)
    {
        if (!s.isNull(i))
            pis(m_l, r, c, prevody::orizni(bezCr(s.text(i))));
    }

    // A value that is not a valid date is written as trimmed text.
    void datumPodtabulky(int r, int c, const kdb::Statement& s, int i)
    {
        if (s.isNull(i))
            return;
        const QDate d = s.date(i);
        if (d.isValid())
            m_l.datum(r - 1, c, d);
        else
            pis(m_l, r, c, prevody::orizni(s.text(i)));
    }

    void podtabulky()
    {
        // Without a requirement id there is no regulations table, as the CASE in pocitejRadky
        // counts.
        if (m_v.predpisy && !m_riziko.isNull(m_sloupecPozadavku)) {
            m_predpisy.reset();
            m_predpisy.bind(1, m_riziko.integer(m_sloupecPozadavku));
            // An empty header leaves that cell unwritten; here B is merged into A.
            static const QString hlavicky[4] = {QStringLiteral("Číslo předpisu"), {}, QStringLiteral("Vydáno"),
                                                QStringLiteral("Název předpisu")};
            podtabulka(m_predpisy, hlavicky, {{0, A, 0, B}}, [this](int r) {
                hodnotaPodtabulky(r, A, m_predpisy, 0);
                datumPodtabulky(r, C, m_predpisy, 1);
                hodnotaPodtabulky(r, D, m_predpisy, 2);
            });
        }
        const qint64 id = m_riziko.integer(m_sloupecId);
        if (m_v.oopp) {
            m_oopp.reset();
            m_oopp.bind(1, id);
            static const QString hlavicky[4] = {QStringLiteral("OOPP"), {}, QStringLiteral("Poskytnuto"), {}};
            podtabulka(m_oopp, hlavicky, {{0, A, 0, B}, {0, C, 0, D}}, [this](int r) {
                hodnotaPodtabulky(r, A, m_oopp, 0);
                // "a" shows "ano" and "n" shows "ne"; any other value leaves the cell empty,
                // unlike anoNe, which turns every value but "a" into "ne".
                const QString p = m_oopp.isNull(1) ? QString() : prevody::orizni(m_oopp.text(1));
                if (p == QLatin1String("a"))
                    pis(m_l, r, C, QStringLiteral("ano"));
                else if (p == QLatin1String("n"))
                    pis(m_l, r, C, QStringLiteral("ne"));
            });
        }
        if (m_v.dilciUkoly) {
            m_ukoly.reset();
            m_ukoly.bind(1, id);
            static const QString hlavicky[4] = {QStringLiteral("Termín"), QStringLiteral("Odpovědnost"), {},
                                                QStringLiteral("Dílčí úkol")};
            podtabulka(m_ukoly, hlavicky, {{0, B, 0, C}}, [this](int r) {
                datumPodtabulky(r, A, m_ukoly, 0);
                hodnotaPodtabulky(r, B, m_ukoly, 1);
                hodnotaPodtabulky(r, D, m_ukoly, 2);
            });
        }
    }

    // Held by reference: the options and the sheet must outlive the object.
    const VolbyFormatovane& m_v;
    sesit::List& m_l;
    kdb::Statement m_riziko;
    Pozadavky m_pozadavky;
    kdb::Statement m_predpisy, m_oopp, m_ukoly;
    int m_sloupce[POCET_POLI] = {};
    int m_sloupecId = 0, m_sloupecPozadavku = 0;
    int m_radek = 1; // the last sheet row used (counted from 1); row 1 is the band
};

// A header row, then one row per id found in kalvem; an id that is not found gets no row and no
// odesli. A NULL requirement id gives a blank; an id with no requirement row leaves the cell
// unwritten.
void listRizik(kdb::Database& db, const std::vector<qint64>& ids, sesit::List& l, const Prubeh& p)
{
    popis(p, QStringLiteral("Probíhá export neformátovaných dat (kalvem)"));
    constexpr int POCET = int(std::size(SLOUPCE_RIZIK));
    Hlavicka hlavicky[POCET];
    for (int c = 0; c < POCET; ++c)
        hlavicky[c] = {SLOUPCE_RIZIK[c].hlavicka, SLOUPCE_RIZIK[c].sirka};
    dopust(p);
    // The progress shows 0 while the header is made.
    hodnota(p, 0);
    hlavickaListu(l, hlavicky, POCET);
    zarovnejList(l, POCET);

    kdb::Statement riziko = db.prepare(QStringLiteral("SELECT * FROM kalvem WHERE id_riziko = ?"));
    int indexy[POCET];
    for (int c = 0; c < POCET; ++c)
        indexy[c] = riziko.columnIndex(QString::fromLatin1(SLOUPCE_RIZIK[c].sloupec));
    Pozadavky pozadavky(db);
    // Row 1, counted from 1, is the header.
    int radek = 1;
    for (int i = 1; i <= int(ids.size()); ++i) {
        dopust(p);
        hodnota(p, i);
        riziko.reset();
        riziko.bind(1, ids[std::size_t(i - 1)]);
        if (!riziko.next())
            continue;
        ++radek;
        for (int c = 0; c < POCET; ++c) {
            if (SLOUPCE_RIZIK[c].druh != Druh::Pozadavek) {
                pisHodnotu(l, radek, c, riziko, indexy[c], SLOUPCE_RIZIK[c].druh);
                continue;
            }
            if (riziko.isNull(indexy[c])) {
                pis(l, radek, c, MEZERA);
                continue;
            }
            if (const auto t = pozadavky.text(riziko.integer(indexy[c]), true))
                pis(l, radek, c, *t);
        }
        riziko.reset();
        l.odesli(radek);
    }
}

// A plain sheet whose rows come from one query per risk.
void listPodrizenych(kdb::Database& db, const std::vector<qint64>& ids, sesit::List& l, const Prubeh& p,
                     const QString& text, const Hlavicka* hlavicky, const std::vector<Druh>& druhy, const QString& sql)
{
    popis(p, text);
    const int pocet = int(druhy.size());
    hlavickaListu(l, hlavicky, pocet);
    zarovnejList(l, pocet);
    kdb::Statement dotaz = db.prepare(sql);
    int radek = 1;
    for (int i = 1; i <= int(ids.size()); ++i) {
        hodnota(p, i);
        dotaz.reset();
        dotaz.bind(1, ids[std::size_t(i - 1)]);
        while (dotaz.next()) {
            ++radek;
            for (int c = 0; c < pocet; ++c)
                pisHodnotu(l, radek, c, dotaz, c, druhy[std::size_t(c)]);
        }
        // Sent after each risk, even when it gave no rows.
        l.odesli(radek);
    }
}

// One row per regulation of a risk's requirement, with the risk id in column 0; a risk that is
// missing or has a NULL requirement id gives no rows.
void listPredpisu(kdb::Database& db, const std::vector<qint64>& ids, sesit::List& l, const Prubeh& p)
{
    popis(p, QStringLiteral("Probíhá export neformátovaných dat (Předpisy)"));
    static const Hlavicka hlavicky[] = {{"Riziko ID", 10}, {"Typ", 12},    {"Číslo", 30},
                                        {"Název", 30},     {"Vydáno", 11}, {"Poznámka", 45}};
    static const Druh druhy[] = {Druh::Cislo, Druh::Text, Druh::Text, Druh::Text, Druh::Datum, Druh::Text};
    hlavickaListu(l, hlavicky, 6);
    zarovnejList(l, 6);
    kdb::Statement riziko =
        db.prepare(QStringLiteral("SELECT id_riziko, pozadavek_id FROM kalvem WHERE id_riziko = ?"));
    kdb::Statement predpisy = db.prepare(QStringLiteral(
        "SELECT p.typ, p.cislo, p.nazev, p.vydano, p.poznamka FROM pozadavky_predpisy l JOIN predpisy p "
        "ON p.predpis_id = l.predpis_id WHERE l.pozadavek_id = ? ORDER BY l.predpis_id"));
    int radek = 1;
    for (int i = 1; i <= int(ids.size()); ++i) {
        dopust(p);
        hodnota(p, i);
        riziko.reset();
        riziko.bind(1, ids[std::size_t(i - 1)]);
        // Reset before skipping, so no read is left open.
        if (!riziko.next() || riziko.isNull(1)) {
            riziko.reset();
            continue;
        }
        predpisy.reset();
        predpisy.bind(1, riziko.integer(1));
        while (predpisy.next()) {
            ++radek;
            pisHodnotu(l, radek, 0, riziko, 0, Druh::Cislo);
            // Query columns 0 to 4 become sheet columns 1 to 5 with the types druhy[1] to
            // druhy[5].
            for (int c = 0; c < 5; ++c)
                pisHodnotu(l, radek, c + 1, predpisy, c, druhy[c + 1]);
        }
        riziko.reset();
        l.odesli(radek);
    }
}

// The first sheet "Kalvem" with its column widths, the wrapped helper column E and the
// merged band A1:D1.
void pripravList(sesit::List& l)
{
    for (int c = A; c <= D; ++c)
        l.sirkaSloupce(c, SIRKY_FORMATOVANE[c]);
    // 9.57 + 51.57 = 61.14, so a text wrapped in E breaks where it would in the merged C:D.
    l.sirkaSloupce(E, l.sirkaSloupce(C) + l.sirkaSloupce(D));
    Zmena sloupecE;
    sloupecE.vodorovne = Vodorovne::Vlevo;
    sloupecE.svisle = Svisle::Nahore;
    sloupecE.zalomit = true;
    l.stylSloupce(E, sloupecE);
    Zmena e1;
    e1.velikost = 10;
    l.zmenStyl({0, E, 0, E}, e1);
    Zmena pas;
    pas.vodorovne = Vodorovne::Vlevo;
    pas.svisle = Svisle::Nahore;
    l.zmenStyl({0, A, 0, D}, pas);
    l.sluc({0, A, 0, D});
    l.vyber(0, 0);
}

// What one risk brings to the sheets: whether its requirement exists and how many
// regulations, items of equipment and sub-tasks the export will list for it.
struct PoctyRizika {
    // The count of each kind for one risk, as pocitejRadky reads it.
    bool pozadavek = false;
    qint64 predpisy = 0, oopp = 0, ukoly = 0;
};

// Counts the rows of an export before anything is made, with the same matches as the
// queries that write them. `pridej` gets every listed risk that exists, once for each time
// it is listed. The risks are counted in batches: one read per batch, not per risk.
template <typename Pridej>
void pocitejRadky(kdb::Database& db, const std::vector<qint64>& ids, const Prubeh& p, Pridej pridej)
{
    // Each batch binds 64 placeholders. With 70 ids the second batch binds ids 64 to 69 and then
    // repeats id 69 for the rest; IN ignores the repeats, so each id is still counted once.
    constexpr int DAVKA = 64;
    QString sql = QStringLiteral(
        "SELECT k.id_riziko, EXISTS (SELECT 1 FROM pozadavky WHERE pozadavek_id = round(k.pozadavek_id)), "
        "CASE WHEN k.pozadavek_id IS NULL THEN 0 ELSE (SELECT count(*) FROM pozadavky_predpisy l JOIN predpisy p "
        "ON p.predpis_id = l.predpis_id WHERE l.pozadavek_id = round(k.pozadavek_id)) END, "
        "(SELECT count(*) FROM oop_kalvem o WHERE o.id_riziko = k.id_riziko), "
        "(SELECT count(*) FROM dilci_ukoly u WHERE u.id_riziko = k.id_riziko) "
        "FROM kalvem k WHERE k.id_riziko IN (?");
    for (int i = 1; i < DAVKA; ++i)
        sql += QStringLiteral(", ?");
    sql += QLatin1Char(')');
    kdb::Statement s = db.prepare(sql);
    QHash<qint64, PoctyRizika> davka;
    for (std::size_t od = 0; od < ids.size(); od += DAVKA) {
        // The window system runs now and then; no read is open meanwhile.
        if (od > 0 && od % (4 * DAVKA) == 0)
            dopust(p);
        const std::size_t do_ = std::min(ids.size(), od + DAVKA);
        for (int i = 0; i < DAVKA; ++i)
            s.bind(i + 1, ids[std::min(od + std::size_t(i), do_ - 1)]);
        davka.clear();
        while (s.next()) {
            // One row per distinct id, keyed by id_riziko.
            PoctyRizika& n = davka[s.integer(0)];
            n.pozadavek = s.integer(1) != 0;
            n.predpisy = s.integer(2);
            n.oopp = s.integer(3);
            n.ukoly = s.integer(4);
        }
        // pridej runs in the order of ids, once per place in the list, so an id listed twice is
        // counted twice; ids not found are skipped.
        for (std::size_t i = od; i < do_; ++i) {
            const auto it = davka.constFind(ids[i]);
            if (it != davka.constEnd())
                pridej(*it);
        }
    }
}

// Throws only above the limit; a count exactly equal to sesit::POCET_RADKU passes.
void nevejdeSe(qint64 radku)
{
    if (radku > sesit::POCET_RADKU)
        throw sesit::Chyba(sesit::Chyba::Druh::Preteceni, QStringLiteral("%1 rows").arg(radku), radku);
}

} // namespace

QString popisPole(Pole p) { return QString::fromUtf8(POLE[int(p)].popis); }

// Counts the rows, throws before the workbook is started if they do not fit, then starts the
// single sheet, prepares it and writes the blocks.
Konec formatovany(kdb::Database& db, const std::vector<qint64>& ids, const VolbyFormatovane& volby,
                  sesit::Sesit& s, const Prubeh& prubeh)
{
    // One band row, then per risk its title, field rows, sub-tables and two blank rows.
    const int poli = int(volby.pole.count()) - (volby.pole.test(std::size_t(Pole::Pozadavek)) ? 1 : 0);
    const int nadpis = prevody::orizni(volby.nadpis).isEmpty() ? 0 : 2;
    // A chosen sub-table with n rows counts 2 + n; an empty or unchosen one counts 0.
    auto podtabulka = [](bool zvolena, qint64 radku) { return zvolena && radku > 0 ? 2 + radku : 0; };
    qint64 radku = 1;
    pocitejRadky(db, ids, prubeh, [&](const PoctyRizika& n) {
        radku += nadpis + poli + (volby.pole.test(std::size_t(Pole::Pozadavek)) && n.pozadavek ? 1 : 0) +
                 podtabulka(volby.predpisy, n.predpisy) + podtabulka(volby.oopp, n.oopp) +
                 podtabulka(volby.dilciUkoly, n.ukoly) + 2;
    });
    nevejdeSe(radku);

    s.zacni({LIST_FORMATOVANY});
    sesit::List& l = *s.list(LIST_FORMATOVANY);
    pripravList(l);
    Formatovany f(db, volby, l);
    return f.spust(ids, prubeh);
}

// Writes each chosen plain sheet. It does not ask whether to stop and returns nothing.
void neformatovany(kdb::Database& db, const std::vector<qint64>& ids, const VolbyNeformatovane& volby,
                   sesit::Sesit& s, const Prubeh& prubeh)
{
    // The sheets in the order of their making; each new one goes in front of the others.
    QStringList listy;
    // With all four chosen, the list ends as Předpisy, OOPP, dílčí úkoly, Rizik.
    if (volby.kalvem)
        listy.prepend(LIST_RIZIK);
    if (volby.dilciUkoly)
        listy.prepend(LIST_DILCICH_UKOLU);
    if (volby.oopp)
        listy.prepend(LIST_OOPP);
    if (volby.predpisy)
        listy.prepend(LIST_PREDPISU);
    if (listy.isEmpty()) {
        // Nothing else was made: the first sheet stays, as prepared.
        s.zacni({LIST_FORMATOVANY});
        pripravList(*s.list(LIST_FORMATOVANY));
        return;
    }

    // The header row and one row per risk, sub-task, item of equipment or regulation.
    qint64 rizik = 1, ukolu = 1, oopp = 1, predpisu = 1;
    pocitejRadky(db, ids, prubeh, [&](const PoctyRizika& n) {
        ++rizik;
        ukolu += n.ukoly;
        oopp += n.oopp;
        predpisu += n.predpisy;
    });
    // Only the chosen sheets' counts take part; the largest one must fit.
    nevejdeSe(std::max({volby.kalvem ? rizik : 0, volby.dilciUkoly ? ukolu : 0, volby.oopp ? oopp : 0,
                        volby.predpisy ? predpisu : 0}));

    s.zacni(listy);
    if (volby.kalvem)
        listRizik(db, ids, *s.list(LIST_RIZIK), prubeh);
    // Rows of a risk that is no longer in the register are not exported.
    const QString jenRiziko = QStringLiteral(" AND id_riziko IN (SELECT id_riziko FROM kalvem WHERE id_riziko = ?1)");
    if (volby.dilciUkoly) {
        static const Hlavicka h[] = {{"Riziko ID", 10}, {"Termín", 10.29}, {"Zodpovídá", 18.43}, {"Úkol", 69.71}};
        listPodrizenych(db, ids, *s.list(LIST_DILCICH_UKOLU), prubeh,
                        QStringLiteral("Probíhá export neformátovaných dat (dílčí úkoly)"), h,
                        {Druh::Cislo, Druh::Datum, Druh::Text, Druh::Text},
                        QStringLiteral("SELECT id_riziko, termin, zodpovida, ukol FROM dilci_ukoly WHERE id_riziko = ?1") +
                            jenRiziko + QStringLiteral(" ORDER BY termin, rowid"));
    }
    if (volby.oopp) {
        static const Hlavicka h[] = {{"Riziko ID", 10}, {"OOP", 17}, {"OOPP poskytnuto", 15}};
        listPodrizenych(db, ids, *s.list(LIST_OOPP), prubeh, QStringLiteral("Probíhá export neformátovaných dat (OOPP)"),
                        h, {Druh::Cislo, Druh::Text, Druh::Text},
                        QStringLiteral("SELECT id_riziko, oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ?1") +
                            jenRiziko + QStringLiteral(" ORDER BY oop, rowid"));
    }
    if (volby.predpisy)
        listPredpisu(db, ids, *s.list(LIST_PREDPISU), prubeh);
}

// The saved folder of the trimmed user name, or an empty string when there is none, when it trims
// to empty, or when it is not an existing folder.
QString posledniSlozka(kdb::Database& db, const QString& uzivatel)
{
    const auto slozka = db.scalarText(QStringLiteral("SELECT hodnota1 FROM uzivatelske_nastaveni "
                                                     "WHERE uzivatel = ? AND typ = 'cesta' AND polozka = 'export'"),
                                      prevody::orizni(uzivatel));
    if (!slozka)
        return {};
    const QString s = prevody::orizni(*slozka);
    if (s.isEmpty() || !QFileInfo(s).isDir())
        return {};
    return s;
}

// Deletes and inserts in one transaction; when the insert does not change exactly one row, it
// returns false without committing.
bool ulozSlozku(kdb::Database& db, const QString& uzivatel, const QString& slozka)
{
    const QString u = prevody::orizni(uzivatel);
    kdb::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = ? AND typ = 'cesta' "
                              "AND polozka = 'export'"),
               u);
    if (db.execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1) "
                                  "VALUES (?, 'cesta', 'export', ?)"),
                   u, prevody::orizni(slozka)) != 1)
        return false;
    t.commit();
    return true;
}

// True only when POSIX access grants write and search on the file's folder; the file itself is not
// checked.
bool lzeNahradit(const QString& cesta)
{
    const QFileInfo f(cesta);
    // Replacing a file means writing its folder.
    return ::access(QFile::encodeName(f.absolutePath()).constData(), W_OK | X_OK) == 0;
}

} // namespace exportrizik
