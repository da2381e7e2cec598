/*
 * Writes the plain risk export as up to four sheets of flat rows: one for the risks and one each
 * for their sub-tasks, protective equipment and regulations. Each sheet has a framed header band
 * in the first row and one data row per record below. neformatovany counts the rows each chosen
 * sheet will need and refuses the export when the largest does not fit. It then starts the
 * workbook with the sheet names and fills the sheets one after another. Each filler walks the
 * given risk rows in order, skips those that no longer exist, and sends its rows to the file after
 * every risk.
 */
#include "export/exportneformatovany.h"

#include "db/database.h"
#include "export/listyrizik.h"
#include "export/pametcteni.h"
#include "export/sesit.h"
#include "regulations/predpisy.h"

#include <QStringList>

#include <algorithm>

namespace exportrizik {

namespace {

using namespace listyrizik;
using sesit::Oblast;
using sesit::Svisle;
using sesit::Vodorovne;
using sesit::Zmena;

// One column of the plain risk sheet.
struct SloupecRizik {
    const char* hlavicka;
    const char* sloupec;
    double sirka;
    Druh druh;
};

// Columns of the risk sheet in sheet order: header, kalvem column, width and kind. Here the id
// comes first and the violated requirements last.
const SloupecRizik SLOUPCE_RIZIK[] = {
    {"Riziko ID", "id_riziko", 9, Druh::Id},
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

// The header band of a plain sheet: framed cells on the pale blue fill, not bold.
void hlavickaListu(sesit::List& l, const Hlavicka* h, int pocet)
{
    // The header goes in row 0 (0-based), each column's width set with it.
    for (int c = 0; c < pocet; ++c) {
        l.sirkaSloupce(c, h[c].sirka);
        l.text(0, c, QString::fromUtf8(h[c].text));
    }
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
    for (int c = 0; c < pocetSloupcu; ++c)
        l.stylSloupce(c, z);
    // Leaves the cursor on the top-left cell.
    l.vyber(0, 0);
}

// One row per listed risk that still exists, repeats included, in the given order; the bar shows
// the risk reached.
void listRizik(kdb::Database& db, const std::vector<qint64>& rizika, sesit::List& l, const Prubeh& p)
{
    popis(p, QStringLiteral("Probíhá export neformátovaných dat (kalvem)"));
    constexpr int POCET = int(std::size(SLOUPCE_RIZIK));
    Hlavicka hlavicky[POCET];
    for (int c = 0; c < POCET; ++c)
        hlavicky[c] = {SLOUPCE_RIZIK[c].hlavicka, SLOUPCE_RIZIK[c].sirka};
    dopust(p);
    hodnota(p, 0);
    hlavickaListu(l, hlavicky, POCET);
    zarovnejList(l, POCET);

    // The same SELECT * is re-bound for every risk; column positions are looked up once below.
    kdb::Statement riziko = db.prepare(QStringLiteral("SELECT * FROM kalvem WHERE rowid = ?"));
    int indexy[POCET];
    for (int c = 0; c < POCET; ++c)
        indexy[c] = riziko.columnIndex(QString::fromLatin1(SLOUPCE_RIZIK[c].sloupec));
    Pozadavky pozadavky(db);
    // Last row used, 1-based; row 1 is the header band.
    int radek = 1;
    for (int i = 1; i <= int(rizika.size()); ++i) {
        dopust(p);
        hodnota(p, i);
        riziko.reset();
        riziko.bind(1, rizika[std::size_t(i - 1)]);
        // A risk that is gone takes no row and sends nothing.
        if (!riziko.next())
            continue;
        ++radek;
        for (int c = 0; c < POCET; ++c) {
            // Every kind but the requirement goes through pisHodnotu; the requirement needs a
            // lookup.
            if (SLOUPCE_RIZIK[c].druh != Druh::Pozadavek) {
                pisHodnotu(l, radek, c, riziko, indexy[c], SLOUPCE_RIZIK[c].druh);
                continue;
            }
            // A risk without a requirement still gets a space in that cell.
            if (riziko.isNull(indexy[c])) {
                pis(l, radek, c, MEZERA);
                continue;
            }
            // No text from the lookup leaves the cell empty.
            if (const auto t = pozadavky.text(riziko.integer(indexy[c]), true))
                pis(l, radek, c, *t);
        }
        riziko.reset();
        // radek is the 1-based last row, i.e. the rows ready to send.
        l.odesli(radek);
    }
}

// A plain sheet whose rows come from one query per risk, given the risk's id as its rows hold
// it. Rows of a risk that is no longer there are not exported.
void listPodrizenych(kdb::Database& db, const std::vector<qint64>& rizika, sesit::List& l, const Prubeh& p,
                     const QString& text, const Hlavicka* hlavicky, const std::vector<Druh>& druhy, const QString& sql)
{
    popis(p, text);
    // The number of kinds sets the number of columns. Query column c goes to sheet column c with
    // kind druhy[c], so sql, hlavicky and druhy must list the same columns in the same order.
    const int pocet = int(druhy.size());
    hlavickaListu(l, hlavicky, pocet);
    zarovnejList(l, pocet);
    kdb::Statement riziko = db.prepare(QStringLiteral("SELECT id_riziko FROM kalvem WHERE rowid = ?"));
    KlicePodleRadku klice(db);
    kdb::Statement dotaz = db.prepare(sql);
    int radek = 1;
    for (int i = 1; i <= int(rizika.size()); ++i) {
        hodnota(p, i);
        const qint64 rowid = rizika[std::size_t(i - 1)];
        riziko.bind(1, rowid);
        if (!riziko.next())
            continue;
        // The key is taken while the risk row is current, before the reset.
        const KlicRizika k = klice.klic(riziko, 0, rowid);
        riziko.reset();
        // Rows of one risk come in the query's order; a risk with none adds no row but still
        // sends.
        dotaz.reset();
        navaz(dotaz, 1, k);
        while (dotaz.next()) {
            ++radek;
            for (int c = 0; c < pocet; ++c)
                pisHodnotu(l, radek, c, dotaz, c, druhy[std::size_t(c)]);
        }
        l.odesli(radek);
    }
}

void listPredpisu(kdb::Database& db, const std::vector<qint64>& rizika, sesit::List& l, const Prubeh& p)
{
    popis(p, QStringLiteral("Probíhá export neformátovaných dat (Předpisy)"));
    // Six columns: risk id, type, number, name, issued date and note.
    static const Hlavicka hlavicky[] = {{"Riziko ID", 10}, {"Typ", 12},    {"Číslo", 30},
                                        {"Název", 30},     {"Vydáno", 11}, {"Poznámka", 45}};
    hlavickaListu(l, hlavicky, 6);
    zarovnejList(l, 6);
    kdb::Statement riziko =
        db.prepare(QStringLiteral("SELECT id_riziko, pozadavek_id FROM kalvem WHERE rowid = ?"));
    int radek = 1;
    for (int i = 1; i <= int(rizika.size()); ++i) {
        dopust(p);
        hodnota(p, i);
        riziko.reset();
        riziko.bind(1, rizika[std::size_t(i - 1)]);
        // No risk row, or a null requirement, gives no regulation rows.
        if (!riziko.next() || riziko.isNull(1)) {
            riziko.reset();
            continue;
        }
        // Inside this loop p is the regulation and hides the progress argument.
        for (const auto& p : predpisy::predpisyPozadavku(db, riziko.integer(1))) {
            if (!p)
                continue; // the regulation is gone: no row
            ++radek;
            // Every regulation row repeats the risk id, taken from column 0 of the risk query with
            // the id kind.
            pisHodnotu(l, radek, 0, riziko, 0, Druh::Id);
            pis(l, radek, 1, bezCr(p->typ));
            pis(l, radek, 2, bezCr(p->cislo));
            pis(l, radek, 3, bezCr(p->nazev));
            // A missing date still gets a space, so the cell is not left empty.
            if (p->vydano.isValid())
                l.datum(radek - 1, 4, p->vydano);
            else
                pis(l, radek, 4, MEZERA);
            pis(l, radek, 5, bezCr(p->poznamka));
        }
        riziko.reset();
        l.odesli(radek);
    }
}

} // namespace

void neformatovany(kdb::Database& db, const std::vector<qint64>& rizika, const VolbyNeformatovane& volby,
                   sesit::Sesit& s, const Prubeh& prubeh)
{
    // pamet lives through the whole export, counting and writing alike.
    const PametCteni pamet(db);
    // The sheets in the order of their making; each new one goes in front of the others.
    QStringList listy;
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
    pocitejRadky(db, rizika, prubeh, [&](const PoctyRizika& n) {
        ++rizik;
        ukolu += n.ukoly;
        oopp += n.oopp;
        predpisu += n.predpisy;
    });
    // Each sheet must fit on its own, so only the largest chosen count is tested; an unchosen
    // sheet counts 0.
    nevejdeSe(std::max({volby.kalvem ? rizik : 0, volby.dilciUkoly ? ukolu : 0, volby.oopp ? oopp : 0,
                        volby.predpisy ? predpisu : 0}));

    // Started with all the chosen names; each filler below looks its sheet up by name.
    s.zacni(listy);
    if (volby.kalvem)
        listRizik(db, rizika, *s.list(LIST_RIZIK), prubeh);
    if (volby.dilciUkoly) {
        // The query's columns match these headers one for one.
        static const Hlavicka h[] = {{"Riziko ID", 10}, {"Termín", 10.29}, {"Zodpovídá", 18.43}, {"Úkol", 69.71}};
        listPodrizenych(db, rizika, *s.list(LIST_DILCICH_UKOLU), prubeh,
                        QStringLiteral("Probíhá export neformátovaných dat (dílčí úkoly)"), h,
                        {Druh::Id, Druh::Datum, Druh::Text, Druh::Text},
                        QStringLiteral("SELECT id_riziko, termin, zodpovida, ukol FROM dilci_ukoly WHERE id_riziko = ? "
                                       "ORDER BY termin, rowid"));
    }
    if (volby.oopp) {
        static const Hlavicka h[] = {{"Riziko ID", 10}, {"OOP", 17}, {"OOPP poskytnuto", 15}};
        listPodrizenych(db, rizika, *s.list(LIST_OOPP), prubeh, QStringLiteral("Probíhá export neformátovaných dat (OOPP)"),
                        h, {Druh::Id, Druh::Text, Druh::Text},
                        QStringLiteral("SELECT id_riziko, oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? "
                                       "ORDER BY oop, rowid"));
    }
    if (volby.predpisy)
        listPredpisu(db, rizika, *s.list(LIST_PREDPISU), prubeh);
}

} // namespace exportrizik
