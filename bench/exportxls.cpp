// The formatted workbook export of every risk (all fields and sub-tables) against
// libxlsxwriter writing the same cells with the same formats straight from the same
// queries. Usage: bench_exportxls [number of risks]
#include "generator.h"
#include "velikost.h"

#include "db/database.h"
#include "db/sqlite.h"
#include "export/exportrizik.h"
#include "export/sesit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const POPISY[] = {"Systém :", "Pracovník/činnost :", "Kategorie nebezpečí :", "Druh nebezpečí :",
                              "Zdroj nebezpečí :", "Předmět poškození :", "Poškození(charakter) :",
                              "Přijatá opatření :", "Závažnost :", "Pravděpodobnost :", "Frekvence :", "Riziko :",
                              "Porušení požadavků :", "Nápravná opatření :", "Opatření - zodpovídá :",
                              "Opatření - termín :", "Opatření - splněno :", "Požadavek :", "Cíl :",
                              "Cílová hodnota :", "Zdroje :", "Program - zodpovídá :", "Program - termín :",
                              "Program - splněno :", "Poznámky :"};
const char* const SLOUPCE = "system, pracovnik, nebezpeci_kategorie, nebezpeci_druh, nebezpeci_zdroj, "
                            "poskozeni_cast_tela, poskozeni_charakter, bezpecnostni_opatreni, zavaznost_popis, "
                            "pravdepodobnost_popis, frekvence_popis, riziko, legislativa, napravna_opatreni, "
                            "opatreni_zodpovida, opatreni_termin, opatreni_splneno, pozadavek_id, cil, "
                            "cilova_hodnota, zdroje, program_zodpovida, program_termin, program_splneno, poznamky";

std::string text(sqlite3_stmt* s, int i)
{
    const auto* t = sqlite3_column_text(s, i);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
}

// The same sheet written directly: formats made once, cells written as they are read.
qint64 surovy(sqlite3* db, const std::vector<qint64>& ids, const QString& cesta)
{
    QElapsedTimer cas;
    cas.start();
    lxw_workbook* wb = workbook_new(cesta.toUtf8().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Kalvem");
    auto ramec = [&](bool popisek, int velikost) {
        lxw_format* f = workbook_add_format(wb);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_align(f, LXW_ALIGN_LEFT);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        format_set_text_wrap(f);
        if (velikost)
            format_set_font_size(f, velikost);
        if (popisek) {
            format_set_bold(f);
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, 0x99CCFF);
        }
        return f;
    };
    lxw_format* popisek = ramec(true, 0);
    lxw_format* prvni = ramec(true, 10);
    lxw_format* hodnota = ramec(false, 0);
    lxw_format* sloupecE = workbook_add_format(wb);
    format_set_align(sloupecE, LXW_ALIGN_LEFT);
    format_set_align(sloupecE, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(sloupecE);
    worksheet_set_column(ws, 0, 0, 9.57, nullptr);
    worksheet_set_column(ws, 1, 1, 10.57, nullptr);
    worksheet_set_column(ws, 2, 2, 9.57, nullptr);
    worksheet_set_column(ws, 3, 3, 51.57, nullptr);
    lxw_row_col_options skryty{1, 0, 0};
    worksheet_set_column_opt(ws, 4, 4, 61.14, sloupecE, &skryty);
    worksheet_merge_range(ws, 0, 0, 0, 3, "", nullptr);

    sqlite3_stmt* riziko = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT id_riziko, ") + SLOUPCE + " FROM kalvem WHERE id_riziko = ?").c_str(),
                       -1, &riziko, nullptr);
    sqlite3_stmt* oop = nullptr;
    sqlite3_prepare_v2(db, "SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop, rowid", -1,
                       &oop, nullptr);
    sqlite3_stmt* ukoly = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT termin, zodpovida, ukol FROM dilci_ukoly WHERE id_riziko = ? ORDER BY termin, rowid",
                       -1, &ukoly, nullptr);
    std::vector<lxw_row_t> zlomy;
    lxw_row_t r = 0;
    auto podtabulka = [&](sqlite3_stmt* s, const char* h[4], int sloucit) {
        if (sqlite3_step(s) != SQLITE_ROW)
            return;
        ++r;
        worksheet_merge_range(ws, r, 0, r, 3, "", nullptr);
        ++r;
        for (int c = 0; c < 4; ++c)
            worksheet_write_string(ws, r, lxw_col_t(c), h[c], c == 0 ? prvni : popisek);
        do {
            ++r;
            for (int c = 0; c < 3; ++c)
                worksheet_write_string(ws, r, lxw_col_t(c == 2 ? 3 : c), text(s, c).c_str(), hodnota);
            if (sloucit)
                worksheet_merge_range(ws, r, 1, r, 2, text(s, 1).c_str(), hodnota);
        } while (sqlite3_step(s) == SQLITE_ROW);
    };
    for (qint64 id : ids) {
        sqlite3_reset(riziko);
        sqlite3_bind_int64(riziko, 1, id);
        if (sqlite3_step(riziko) != SQLITE_ROW)
            continue;
        for (int i = 0; i < 25; ++i) {
            ++r;
            worksheet_merge_range(ws, r, 0, r, 1, POPISY[i], i == 0 ? prvni : popisek);
            if (sqlite3_column_type(riziko, i + 1) == SQLITE_NULL) {
                worksheet_merge_range(ws, r, 2, r, 3, " ", hodnota);
                continue;
            }
            const std::string t = text(riziko, i + 1);
            worksheet_merge_range(ws, r, 2, r, 3, t.c_str(), hodnota);
            worksheet_write_string(ws, r, 4, t.c_str(), sloupecE);
            worksheet_set_row(ws, r, sesit::Sesit::vyskaTextu(QString::fromStdString(t), 61.14), nullptr);
        }
        sqlite3_reset(oop);
        sqlite3_bind_int64(oop, 1, id);
        const char* ho[4] = {"OOPP", "", "Poskytnuto", ""};
        podtabulka(oop, ho, 0);
        sqlite3_reset(ukoly);
        sqlite3_bind_int64(ukoly, 1, id);
        const char* hu[4] = {"Termín", "Odpovědnost", "", "Dílčí úkol"};
        podtabulka(ukoly, hu, 1);
        ++r;
        worksheet_merge_range(ws, r, 0, r, 3, "", nullptr);
        ++r;
        worksheet_merge_range(ws, r, 0, r, 3, "", nullptr);
        if (zlomy.size() < 1023)
            zlomy.push_back(r);
    }
    sqlite3_finalize(riziko);
    sqlite3_finalize(oop);
    sqlite3_finalize(ukoly);
    zlomy.push_back(0);
    worksheet_set_h_pagebreaks(ws, zlomy.data());
    workbook_close(wb);
    return cas.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 pocet = bench::velikost(argc, argv, 10000);
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("bench.mdb"));
    std::unique_ptr<kdb::Database> db = bench::novaDatabaze(cesta, {pocet, 0.2, 1});
    std::vector<qint64> ids;
    {
        kdb::Statement s = db->prepare(QStringLiteral("SELECT id_riziko FROM kalvem ORDER BY id_riziko"));
        while (s.next())
            ids.push_back(s.integer(0));
    }
    exportrizik::VolbyFormatovane volby;
    volby.pole.set();
    volby.predpisy = volby.oopp = volby.dilciUkoly = true;

    // Alternating runs; the fastest of each counts.
    qint64 nas = -1, syrovy = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer cas;
        cas.start();
        {
            sesit::Sesit s;
            exportrizik::pripravSesit(s);
            exportrizik::formatovany(*db, ids, volby, s, {});
            const QString chyba = s.uloz(slozka.filePath(QStringLiteral("nas.xlsx")));
            if (!chyba.isEmpty()) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(chyba));
                return 1;
            }
        }
        const qint64 n = cas.nsecsElapsed();
        nas = nas < 0 ? n : std::min(nas, n);
        const qint64 s = surovy(db->handle(), ids, slozka.filePath(QStringLiteral("surovy.xlsx")));
        syrovy = syrovy < 0 ? s : std::min(syrovy, s);
    }
    std::printf("risks: %lld\n", static_cast<long long>(ids.size()));
    std::printf("formatted export: %.1f ms\n", double(nas) / 1e6);
    std::printf("raw libxlsxwriter: %.1f ms\n", double(syrovy) / 1e6);
    std::printf("ratio: %.2f\n", double(nas) / double(syrovy));
    return 0;
}
