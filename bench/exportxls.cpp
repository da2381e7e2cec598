// The formatted workbook export of every risk (title, all fields and sub-tables), with the
// progress callbacks of the export window, against libxlsxwriter writing the same workbook
// (the same rows, cells, merges, types and formats, in the same constant-memory mode) from
// the same queries. Then the peak memory of each, measured in a process of its own, for
// 1 000 and 10 000 risks. Usage: bench_exportxls [number of risks]
#include "generator.h"
#include "velikost.h"

#include "db/database.h"
#include "db/sqlite.h"
#include "export/exportformatovany.h"
#include "export/sesit.h"
#include "export/ui/behexportu.h"
#include "export/ui/frmanimcopy.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Title text written at the head of every risk block; volby() passes the same text, so both
// writers produce the same heading.
const char* const NADPIS = "Hodnocení rizik";

// The 25 field labels. Index i here, DRUHY[i] and column i + 1 of the raw writer's risk query all
// refer to the same field, because SLOUPCE lists the columns in this order after id_riziko.
const char* const POPISY[] = {"Systém :", "Pracovník/činnost :", "Kategorie nebezpečí :", "Druh nebezpečí :",
                              "Zdroj nebezpečí :", "Předmět poškození :", "Poškození(charakter) :",
                              "Přijatá opatření :", "Závažnost :", "Pravděpodobnost :", "Frekvence :", "Riziko :",
                              "Porušení požadavků :", "Nápravná opatření :", "Opatření - zodpovídá :",
                              "Opatření - termín :", "Opatření - splněno :", "Požadavek :", "Cíl :",
                              "Cílová hodnota :", "Zdroje :", "Program - zodpovídá :", "Program - termín :",
                              "Program - splněno :", "Poznámky :"};
// How each field is shown: T text, N number, D date, L "ano"/"ne", P the requirement.
const char DRUHY[] = "TTTTTTTTTTTNLTTDDPTTTTDDT";
// Appended after id_riziko in the risk query, so field i is result column i + 1. pozadavek_id is
// the 18th name, so it becomes result column 18, which blok() also reads for the regulations
// table.
const char* const SLOUPCE = "system, pracovnik, nebezpeci_kategorie, nebezpeci_druh, nebezpeci_zdroj, "
                            "poskozeni_cast_tela, poskozeni_charakter, bezpecnostni_opatreni, zavaznost_popis, "
                            "pravdepodobnost_popis, frekvence_popis, riziko, legislativa, napravna_opatreni, "
                            "opatreni_zodpovida, opatreni_termin, opatreni_splneno, pozadavek_id, cil, "
                            "cilova_hodnota, zdroje, program_zodpovida, program_termin, program_splneno, poznamky";

// Turns every field on with pole.set() and enables all three sub-tables, so the export writes what
// Surovy writes.
exportrizik::VolbyFormatovane volby()
{
    exportrizik::VolbyFormatovane v;
    v.pole.set();
    v.nadpis = QString::fromUtf8(NADPIS);
    v.predpisy = v.oopp = v.dilciUkoly = true;
    return v;
}

// Returns the column as UTF-8 with every carriage return removed, so "a\r\nb" becomes "a\nb". A
// NULL column gives an empty string.
std::string text(sqlite3_stmt* s, int i)
{
    const auto* t = sqlite3_column_text(s, i);
    std::string v = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    v.erase(std::remove(v.begin(), v.end(), '\r'), v.end());
    return v;
}

// Trims spaces only, not tabs or newlines. Example: "  ab " gives z = 2 and last = 3, so substr(2,
// 2) is "ab". Empty or all-space text gives "".
std::string orizni(std::string t)
{
    const auto z = t.find_first_not_of(' ');
    if (z == std::string::npos)
        return {};
    return t.substr(z, t.find_last_not_of(' ') - z + 1);
}

// Parses ISO text such as "2020-03-15" into {2020, 3, 15, 0, 0, 0.0}. An unparsable value or a
// year before 1900 returns false and leaves d untouched, so the caller writes the value as text
// instead.
bool datum(sqlite3_stmt* s, int i, lxw_datetime& d)
{
    const QDate q = QDate::fromString(QString::fromStdString(text(s, i)), Qt::ISODate);
    if (!q.isValid() || q.year() < 1900)
        return false;
    d = {q.year(), q.month(), q.day(), 0, 0, 0.0};
    return true;
}

// Length -1 lets SQLite read the SQL up to its terminating NUL; the caller gets the statement
// handle as SQLite set it.
sqlite3_stmt* priprav(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    return s;
}

// The same workbook written straight through libxlsxwriter.
class Surovy {
public:
    // Opens the workbook in constant-memory mode, in which libxlsxwriter flushes each row once a
    // later row is started. Every write must therefore go top-down, which is why m_r only ever
    // grows. The five statements prepared here are rebound and reset for every risk rather than
    // prepared per risk.
    Surovy(sqlite3* db, const char* cesta)
    {
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        m_wb = workbook_new_opt(cesta, &o);
        m_ws = workbook_add_worksheet(m_wb, "Kalvem");
        // Each format below is built from these three switches, then given its own font size,
        // number format or fill.
        auto novy = [&](bool zarovnat, bool zalomit, bool ramec) {
            lxw_format* f = workbook_add_format(m_wb);
            if (zalomit)
                format_set_text_wrap(f);
            if (zarovnat) {
                format_set_align(f, LXW_ALIGN_LEFT);
                format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
            }
            if (ramec)
                format_set_border(f, LXW_BORDER_THIN);
            return f;
        };
        // m_pas is for row 0. The m_e family formats the unframed copy in column E. m_hodnota and
        // m_hodnotaDatum are the framed values. m_popis is the bold label on the fill;
        // m_popisPrvni adds size 10 for the first label and the first header cell.
        m_pas = novy(true, false, false);
        m_e = novy(true, true, false);
        m_e10 = novy(true, true, false);
        format_set_font_size(m_e10, 10);
        m_eDatum = novy(true, true, false);
        // Gives datetime cells a day.month.year display.
        format_set_num_format(m_eDatum, "dd.mm.yyyy");
        m_hodnota = novy(true, true, true);
        m_hodnotaDatum = novy(true, true, true);
        format_set_num_format(m_hodnotaDatum, "dd.mm.yyyy");
        m_popis = novy(true, true, true);
        format_set_bold(m_popis);
        format_set_pattern(m_popis, LXW_PATTERN_SOLID);
        format_set_bg_color(m_popis, 0x99CCFF);
        m_popisPrvni = novy(true, true, true);
        format_set_bold(m_popisPrvni);
        format_set_pattern(m_popisPrvni, LXW_PATTERN_SOLID);
        format_set_bg_color(m_popisPrvni, 0x99CCFF);
        format_set_font_size(m_popisPrvni, 10);
        // m_nadpis formats the blank B–D cells of the title row, and m_nadpisA the bold title text
        // in A.
        m_nadpis = workbook_add_format(m_wb);
        format_set_align(m_nadpis, LXW_ALIGN_CENTER);
        format_set_align(m_nadpis, LXW_ALIGN_VERTICAL_TOP);
        m_nadpisA = workbook_add_format(m_wb);
        format_set_align(m_nadpisA, LXW_ALIGN_CENTER);
        format_set_align(m_nadpisA, LXW_ALIGN_VERTICAL_TOP);
        format_set_bold(m_nadpisA);
        format_set_font_size(m_nadpisA, 12);
        format_set_font_name(m_nadpisA, "Arial CE");

        // Column 0 is id_riziko and columns 1 to 25 are the fields; the query is bound to one id
        // at a time from zapis().
        m_riziko = priprav(db, std::string("SELECT id_riziko, ") + SLOUPCE + " FROM kalvem WHERE id_riziko = ?");
        // The four parts of a requirement, which blok() concatenates into one value.
        m_pozadavek = priprav(db, "SELECT pozadavek1, pozadavek2, pozadavek3, pozadavek4 FROM pozadavky "
                                  "WHERE pozadavek_id = ?");
        m_predpisy = priprav(db, "SELECT p.cislo, p.vydano, p.nazev FROM pozadavky_predpisy l JOIN predpisy p "
                                 "ON p.predpis_id = l.predpis_id WHERE l.pozadavek_id = ? ORDER BY l.predpis_id");
        // rowid breaks ties between equal oop values, so the row order is fixed.
        m_oopp = priprav(db, "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop, rowid");
        m_ukoly = priprav(db, "SELECT termin, zodpovida, ukol FROM dilci_ukoly WHERE id_riziko = ? "
                              "ORDER BY termin, rowid");
    }

    ~Surovy()
    {
        // A statement that failed to prepare is null, and sqlite3_finalize on null does nothing.
        for (sqlite3_stmt* s : {m_riziko, m_pozadavek, m_predpisy, m_oopp, m_ukoly})
            sqlite3_finalize(s);
    }

    // Writes the whole sheet and closes the workbook, so it can run only once per object. It sets
    // the column widths, writes the merged top row, then one block per id in the given order; an
    // id with no row is skipped. Finally it sets the page breaks, hides column E and selects A1.
    void zapis(const std::vector<double>& ids)
    {
        for (lxw_col_t c = 0; c < 4; ++c)
            worksheet_set_column(m_ws, c, c, SIRKY[c], nullptr);
        // Column E is as wide as C and D together (9.57 + 51.57 = 61.14), the width the merged
        // value cell wraps in.
        worksheet_set_column(m_ws, 4, 4, SIRKY[2] + SIRKY[3], m_e);
        worksheet_merge_range(m_ws, 0, 0, 0, 3, "", m_pas);
        for (lxw_col_t c = 1; c < 4; ++c)
            worksheet_write_blank(m_ws, 0, c, m_pas);
        worksheet_write_blank(m_ws, 0, 4, m_e10);
        for (double id : ids) {
            sqlite3_bind_double(m_riziko, 1, id);
            if (sqlite3_step(m_riziko) == SQLITE_ROW)
                blok();
            // Resetting lets the next id be bound and the query run again.
            sqlite3_reset(m_riziko);
        }
        // libxlsxwriter reads the break list up to a 0 entry, so this terminator must come last.
        m_zlomy.push_back(0);
        worksheet_set_h_pagebreaks(m_ws, m_zlomy.data());
        lxw_row_col_options skryty{};
        skryty.hidden = 1;
        // This later setting of column E hides it. The copies stay in the file but out of view.
        worksheet_set_column_opt(m_ws, 4, 4, SIRKY[2] + SIRKY[3], m_e, &skryty);
        worksheet_set_selection(m_ws, 0, 0, 0, 0);
        workbook_close(m_wb);
    }

private:
    // Widths of columns A to D. C + D is the width used for the row-height estimate.
    static constexpr double SIRKY[] = {9.57, 10.57, 9.57, 51.57};

    // Advances one row and merges A:D without a format, leaving an empty spacer row.
    void prazdny()
    {
        ++m_r;
        worksheet_merge_range(m_ws, m_r, 0, m_r, 3, "", nullptr);
    }

    // Lays out one risk: title row, spacer, a row per field, then the regulations, OOPP and
    // subtask tables, then two spacers. The block's last row is recorded as a page break.
    void blok()
    {
        ++m_r;
        worksheet_merge_range(m_ws, m_r, 0, m_r, 3, "", m_nadpisA);
        worksheet_write_string(m_ws, m_r, 0, NADPIS, m_nadpisA);
        for (lxw_col_t c = 1; c < 4; ++c)
            worksheet_write_blank(m_ws, m_r, c, m_nadpis);
        prazdny();
        bool prvni = true;
        for (int i = 0; i < 25; ++i) {
            const int sloupec = i + 1;
            // Column i + 1, because column 0 of the risk query is id_riziko.
            const bool null = sqlite3_column_type(m_riziko, sloupec) == SQLITE_NULL;
            std::string hodnota;
            // kopie decides whether the value is also copied into column E and sizes the row; a
            // NULL field gets neither and shows " ".
            bool jeDatum = false, jeCislo = false, kopie = !null;
            lxw_datetime d{};
            double cislo = 0;
            // The requirement field. A NULL pozadavek_id, or one with no row in pozadavky, writes
            // no row at all. A NULL first part is shown as " " without a copy.
            if (DRUHY[i] == 'P') {
                if (null)
                    continue;
                sqlite3_bind_int64(m_pozadavek, 1, sqlite3_column_int64(m_riziko, sloupec));
                if (sqlite3_step(m_pozadavek) != SQLITE_ROW) {
                    sqlite3_reset(m_pozadavek);
                    continue;
                }
                for (int k = 0; k < 4; ++k)
                    hodnota += text(m_pozadavek, k);
                kopie = sqlite3_column_type(m_pozadavek, 0) != SQLITE_NULL;
                if (!kopie)
                    hodnota = " ";
                sqlite3_reset(m_pozadavek);
            } else if (null) {
                hodnota = " ";
            } else if (DRUHY[i] == 'N') {
                // The value is rounded to 7 significant digits through text, so 12.3456789 becomes
                // 12.34568. The cell receives that number; hodnota (default 6 digits, so
                // "12.3457", or "0" for 0.0) only feeds the height estimate.
                cislo = QString::number(sqlite3_column_double(m_riziko, sloupec), 'g', 7).toDouble();
                hodnota = QString::number(cislo).toStdString();
                jeCislo = true;
            } else if (DRUHY[i] == 'D' && datum(m_riziko, sloupec, d)) {
                hodnota = QDate(d.year, d.month, d.day).toString(QStringLiteral("dd.MM.yyyy")).toStdString();
                jeDatum = true;
            } else if (DRUHY[i] == 'L') {
                // Only "a" becomes "ano"; every other value, "n" included, becomes "ne".
                hodnota = text(m_riziko, sloupec) == "a" ? "ano" : "ne";
            } else {
                hodnota = text(m_riziko, sloupec);
            }
            // The height is set before the row's cells are written. It comes from the value's text
            // wrapped at the C + D width, so a long value gets a taller row.
            ++m_r;
            if (kopie)
                worksheet_set_row(m_ws, m_r,
                                  sesit::Sesit::vyskaTextu(QString::fromStdString(hodnota), SIRKY[2] + SIRKY[3]),
                                  nullptr);
            lxw_format* a = prvni ? m_popisPrvni : m_popis;
            lxw_format* c = jeDatum ? m_hodnotaDatum : m_hodnota;
            worksheet_merge_range(m_ws, m_r, 0, m_r, 1, "", a);
            worksheet_merge_range(m_ws, m_r, 2, m_r, 3, "", c);
            // The blanks in B and D carry the label and value formats, so the whole merged range
            // gets its frame and fill.
            worksheet_write_string(m_ws, m_r, 0, POPISY[i], a);
            worksheet_write_blank(m_ws, m_r, 1, m_popis);
            hodnotaBunky(2, jeDatum, jeCislo, d, cislo, hodnota, m_hodnotaDatum, m_hodnota);
            worksheet_write_blank(m_ws, m_r, 3, m_hodnota);
            if (kopie)
                hodnotaBunky(4, jeDatum, jeCislo, d, cislo, hodnota, m_eDatum, m_e);
            prvni = false;
        }
        // Column 18 is pozadavek_id. A non-NULL id with no linked regulations yields no rows, and
        // podtabulka() then writes nothing.
        const bool maPozadavek = sqlite3_column_type(m_riziko, 18) != SQLITE_NULL;
        if (maPozadavek) {
            sqlite3_bind_int64(m_predpisy, 1, sqlite3_column_int64(m_riziko, 18));
            // nullptr writes a blank header cell. Number spans A:B because c1 = 0 and c2 = 1.
            const char* h[4] = {"Číslo předpisu", nullptr, "Vydáno", "Název předpisu"};
            podtabulka(m_predpisy, h, 0, 1, [&] {
                bunka(0, m_predpisy, 0);
                datumBunka(2, m_predpisy, 1);
                bunka(3, m_predpisy, 2);
            });
        }
        // The id is read and bound as a double, as zapis() binds it for the risk lookup.
        const double id = sqlite3_column_double(m_riziko, 0);
        sqlite3_bind_double(m_oopp, 1, id);
        const char* ho[4] = {"OOPP", nullptr, "Poskytnuto", nullptr};
        // With cd set, "Poskytnuto" and its values span C:D. A trimmed "a" or "n" becomes "ano" or
        // "ne"; anything else keeps the framed blank written before the callback.
        podtabulka(m_oopp, ho, 0, 1, [&] {
            bunka(0, m_oopp, 0);
            const std::string p = orizni(text(m_oopp, 1));
            if (sqlite3_column_type(m_oopp, 1) != SQLITE_NULL && (p == "a" || p == "n"))
                worksheet_write_string(m_ws, m_r, 2, p == "a" ? "ano" : "ne", m_hodnota);
        }, true);
        sqlite3_bind_double(m_ukoly, 1, id);
        const char* hu[4] = {"Termín", "Odpovědnost", nullptr, "Dílčí úkol"};
        // B:C is merged for the responsible person, while A holds the term and D the task.
        podtabulka(m_ukoly, hu, 1, 2, [&] {
            datumBunka(0, m_ukoly, 0);
            bunka(1, m_ukoly, 1);
            bunka(3, m_ukoly, 2);
        });
        prazdny();
        prazdny();
        // Caps the list at 1023 breaks, so with the terminating 0 it never exceeds 1024 entries.
        if (m_zlomy.size() < 1023)
            m_zlomy.push_back(m_r);
    }

    void hodnotaBunky(lxw_col_t c, bool jeDatum, bool jeCislo, const lxw_datetime& d, double cislo,
                      const std::string& t, lxw_format* fDatum, lxw_format* f)
    {
        if (jeDatum) {
            // The copy is needed because worksheet_write_datetime takes a non-const pointer.
            lxw_datetime kopie = d;
            worksheet_write_datetime(m_ws, m_r, c, &kopie, fDatum);
        } else if (jeCislo) {
            worksheet_write_number(m_ws, m_r, c, cislo, f);
        } else {
            worksheet_write_string(m_ws, m_r, c, t.c_str(), f);
        }
    }

    // A trimmed text of a sub-table, else the framed blank.
    void bunka(lxw_col_t c, sqlite3_stmt* s, int i)
    {
        if (sqlite3_column_type(s, i) != SQLITE_NULL) {
            const std::string t = orizni(text(s, i));
            // Text of spaces only trims to empty, so that cell also gets the framed blank.
            if (!t.empty()) {
                worksheet_write_string(m_ws, m_r, c, t.c_str(), m_hodnota);
                return;
            }
        }
        worksheet_write_blank(m_ws, m_r, c, m_hodnota);
    }

    // A valid date such as "2006-05-21" becomes a date cell. A NULL or unparsable value goes
    // through bunka() as trimmed text or a blank.
    void datumBunka(lxw_col_t c, sqlite3_stmt* s, int i)
    {
        lxw_datetime d{};
        if (sqlite3_column_type(s, i) != SQLITE_NULL && datum(s, i, d))
            worksheet_write_datetime(m_ws, m_r, c, &d, m_hodnotaDatum);
        else
            bunka(c, s, i);
    }

    // The framed table of a risk: a blank row, the header on the pale blue, its rows; the
    // merged columns c1..c2 (and C:D with `cd`) in every row of it.
    template <typename Radek>
    void podtabulka(sqlite3_stmt* s, const char* (&h)[4], lxw_col_t c1, lxw_col_t c2, Radek radek, bool cd = false)
    {
        // With no rows, not even the spacer is written. The reset lets the statement be rebound
        // for the next risk.
        if (sqlite3_step(s) != SQLITE_ROW) {
            sqlite3_reset(s);
            return;
        }
        prazdny();
        ++m_r;
        auto sluc = [&](lxw_format* f1, lxw_format* f2) {
            worksheet_merge_range(m_ws, m_r, c1, m_r, c2, "", f1);
            if (cd)
                worksheet_merge_range(m_ws, m_r, 2, m_r, 3, "", f2);
        };
        // The header uses the size-10 format only when its merge starts in column A.
        sluc(c1 == 0 ? m_popisPrvni : m_popis, m_popis);
        for (lxw_col_t c = 0; c < 4; ++c) {
            lxw_format* f = c == 0 ? m_popisPrvni : m_popis;
            if (h[c])
                worksheet_write_string(m_ws, m_r, c, h[c], f);
            else
                worksheet_write_blank(m_ws, m_r, c, f);
        }
        // do-while, because the first row was already stepped into above.
        do {
            ++m_r;
            // Every data row first gets framed blanks, then radek() overwrites the cells that have
            // values.
            sluc(m_hodnota, m_hodnota);
            for (lxw_col_t c = 0; c < 4; ++c)
                worksheet_write_blank(m_ws, m_r, c, m_hodnota);
            radek();
        } while (sqlite3_step(s) == SQLITE_ROW);
        sqlite3_reset(s);
    }

    lxw_workbook* m_wb;
    lxw_worksheet* m_ws;
    lxw_format *m_pas, *m_e, *m_e10, *m_eDatum, *m_hodnota, *m_hodnotaDatum, *m_popis, *m_popisPrvni, *m_nadpis,
        *m_nadpisA;
    sqlite3_stmt *m_riziko, *m_pozadavek, *m_predpisy, *m_oopp, *m_ukoly;
    // Current sheet row. It starts at 0, the merged top row, and only increases, as
    // constant-memory mode requires.
    lxw_row_t m_r = 0;
    // Page-break rows, one per risk block.
    std::vector<lxw_row_t> m_zlomy;
};

// Every risk in the order of its id: the ids for the raw writer's lookups, the rows (rowid) for
// the export, as the register hands them over.
struct Rizika {
    // Read with s.real(), and bound the same way by the raw writer.
    std::vector<double> ids;
    // rowids in the same order as ids, for the export.
    std::vector<qint64> radky;
};

// Both vectors are filled in step, so index i refers to the same risk in each.
Rizika vsechnaId(kdb::Database& db)
{
    Rizika r;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT id_riziko, rowid FROM kalvem ORDER BY id_riziko"));
    while (s.next()) {
        r.ids.push_back(s.real(0));
        r.radky.push_back(s.integer(1));
    }
    return r;
}

// Our export as the window runs it, with the window's own progress callbacks, and finished
// as the window finishes it.
void nas(kdb::Database& db, const std::vector<qint64>& rizika, const QString& cesta)
{
    // The window is really shown; main() makes the platform offscreen when none is set.
    frmAnimCopy okno;
    okno.show();
    // QPointer becomes null if the window is destroyed, which lets the callbacks detect a closed
    // window.
    const QPointer<frmAnimCopy> p(&okno);
    sesit::Sesit s(cesta);
    exportrizik::formatovany(db, rizika, volby(), s, prubehOkna(p));
    dokonciVOkne(s, p);
}

// A file of `pocet` risks whose requirements list regulations.
std::unique_ptr<kdb::Database> databaze(const QString& cesta, qint64 pocet)
{
    // A new file filled by the generator with pocet risks; the extra tables below are added in one
    // transaction.
    std::unique_ptr<kdb::Database> db = bench::novaDatabaze(cesta, {pocet, 0.2, 1});
    kdb::Transaction t(*db);
    // 50 requirements with one text part, 50 regulations and two links each. Requirement p links
    // to regulations (p % 50) + 1 and ((p + 7) % 50) + 1, always two different ones. Examples: p =
    // 1 gives 2 and 9; p = 50 gives 1 and 8.
    for (int p = 1; p <= 50; ++p) {
        db->execute(QStringLiteral("INSERT INTO pozadavky (pozadavek_id, pozadavek1, pozadavek2, pozadavek3, "
                                   "pozadavek4) VALUES (?, ?, '', '', '')"),
                    p, QStringLiteral("Požadavek číslo %1 na bezpečnost práce").arg(p));
        db->execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, vydano, poznamka) "
                                   "VALUES (?, 'Zákon', ?, ?, '2006-05-21', '')"),
                    p, QStringLiteral("%1/2006 Sb.").arg(p), QStringLiteral("Předpis %1").arg(p));
        for (int k = 0; k < 2; ++k)
            db->execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (?, ?)"), p,
                        (p + k * 7) % 50 + 1);
    }
    // Remainders 1 to 50 hit a requirement. Remainders 0 and 51 to 59 do not: ids 60 and 55, say,
    // get no requirement row and an empty regulations table.
    db->execute(QStringLiteral("UPDATE kalvem SET pozadavek_id = id_riziko % 60"));
    // The lookups of a risk's rows go through indexes, as in the program's files.
    db->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_dilci_ukoly ON dilci_ukoly (id_riziko)"));
    db->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_oop_kalvem ON oop_kalvem (id_riziko)"));
    // Commits the requirements, links, pozadavek_id update and indexes together.
    t.commit();
    return db;
}

// One export in this process: `--pamet nas|surovy <database> <workbook>`.
int jedenBeh(char** argv)
{
    // argv[2] is the side, argv[3] the database and argv[4] the workbook.
    auto db = kdb::Database::open(QString::fromLocal8Bit(argv[3]), QString::fromLatin1(bench::KLIC));
    const Rizika r = vsechnaId(*db);
    if (std::strcmp(argv[2], "nas") == 0)
        nas(*db, r.radky, QString::fromLocal8Bit(argv[4]));
    else
        Surovy(db->handle(), argv[4]).zapis(r.ids);
    // The peak of this program's own memory: the rusage of a child counts the memory of the
    // process it was forked from as well, so it would report the parent's peak at least.
    QFile stav(QStringLiteral("/proc/self/status"));
    if (!stav.open(QIODevice::ReadOnly))
        return 1;
    // VmHWM is the peak resident set in kB. "VmHWM:\t  123456 kB" gives mid(6) "\t  123456 kB";
    // trimming and splitting then leave "123456" as the only line printed.
    for (const QByteArray& radek : stav.readAll().split('\n'))
        if (radek.startsWith("VmHWM:"))
            std::printf("%s\n", radek.mid(6).trimmed().split(' ').constFirst().constData());
    return 0;
}

// The peak resident memory, in MB, of one export in a process of its own.
double pamet(const char* program, const char* strana, const QString& databaze, const QString& sesit)
{
    // Runs this same executable through /proc/self/exe with --pamet. The child's stdout is
    // redirected into the pipe, so the parent reads just its kB figure. If execv fails, the child
    // exits with 127.
    const QByteArray d = QFile::encodeName(databaze), s = QFile::encodeName(sesit);
    int roura[2];
    if (::pipe(roura) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(roura[1], STDOUT_FILENO);
        ::close(roura[0]);
        ::close(roura[1]);
        const char* argv[] = {program, "--pamet", strana, d.constData(), s.constData(), nullptr};
        ::execv("/proc/self/exe", const_cast<char**>(argv));
        ::_exit(127);
    }
    ::close(roura[1]);
    QByteArray vystup;
    char kus[256];
    for (ssize_t n; (n = ::read(roura[0], kus, sizeof kus)) > 0;)
        vystup.append(kus, n);
    ::close(roura[0]);
    int stav = 0;
    bool cislo = false;
    const double kib = vystup.trimmed().toDouble(&cislo);
    // A failed fork shows up as pid < 0 once the empty read ends. Any abnormal exit or unparsable
    // output stops the whole bench.
    if (pid < 0 || ::waitpid(pid, &stav, 0) != pid || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0 || !cislo) {
        std::fprintf(stderr, "the %s run failed\n", strana);
        std::exit(1);
    }
    // kB to MB, so 123456 gives about 120.6.
    return kib / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    // An offscreen platform lets the export window open without a display; a platform the caller
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The child mode started by pamet(), which needs exactly five arguments.
    if (argc == 5 && std::strcmp(argv[1], "--pamet") == 0)
        return jedenBeh(argv);
    const qint64 pocet = bench::velikost(argc, argv, 10000);
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("bench.mdb"));
    // The lambda closes the connection that built the file before it is reopened below.
    const Rizika r = [&] {
        auto db = databaze(cesta, pocet);
        return vsechnaId(*db);
    }();
    auto db = kdb::Database::open(cesta, QString::fromLatin1(bench::KLIC));

    // Alternating runs; the fastest of each counts.
    qint64 nase = -1, syrove = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer cas;
        cas.start();
        nas(*db, r.radky, slozka.filePath(QStringLiteral("nas.xlsx")));
        const qint64 n = cas.nsecsElapsed();
        nase = nase < 0 ? n : std::min(nase, n);
        cas.restart();
        // The temporary's destructor runs inside the timed span, so finalizing the statements is
        // counted too.
        Surovy(db->handle(), QFile::encodeName(slozka.filePath(QStringLiteral("surovy.xlsx"))).constData()).zapis(r.ids);
        const qint64 s = cas.nsecsElapsed();
        syrove = syrove < 0 ? s : std::min(syrove, s);
    }
    // Closes the connection before the memory runs start.
    db.reset();

    std::printf("risks: %lld\n", static_cast<long long>(r.ids.size()));
    std::printf("formatted export: %.1f ms\n", double(nase) / 1e6);
    std::printf("raw libxlsxwriter: %.1f ms\n", double(syrove) / 1e6);

    double nasePameti[2] = {}, syrovePameti[2] = {};
    const qint64 velikosti[2] = {1000, 10000};
    for (int i = 0; i < 2; ++i) {
        const QString soubor = slozka.filePath(QStringLiteral("pamet%1.mdb").arg(velikosti[i]));
        // The returned connection is dropped at once, which closes the file before the child opens
        // it.
        databaze(soubor, velikosti[i]);
        nasePameti[i] = pamet(argv[0], "nas", soubor, slozka.filePath(QStringLiteral("pamet-nas.xlsx")));
        syrovePameti[i] = pamet(argv[0], "surovy", soubor, slozka.filePath(QStringLiteral("pamet-surovy.xlsx")));
        std::printf("peak memory, %lld risks: formatted export %.1f MB, raw libxlsxwriter %.1f MB\n",
                    static_cast<long long>(velikosti[i]), nasePameti[i], syrovePameti[i]);
    }
    // Example: 60 MB at 1 000 risks and 80 MB at 10 000 print 1.33x.
    std::printf("memory growth from 1000 to 10000 risks: %.2fx (raw libxlsxwriter %.2fx)\n",
                nasePameti[1] / nasePameti[0], syrovePameti[1] / syrovePameti[0]);
    // Above 1 means the formatted export took longer than the raw writer.
    std::printf("ratio: %.2f\n", double(nase) / double(syrove));
    return 0;
}
