/*
 * Tests the plain export of risks into an xlsx workbook. Most tests seed a fresh Prostredi
 * database through the data helpers and run exportrizik::neformatovany into a sesit::Sesit. They
 * then save it and load it back into an xlsx::Sesit reader through ulozANacti, and check sheet
 * names, cell texts, cell kinds, styles and column widths. Other tests cover the row counts of
 * listyrizik::pocitejRadky, the remembered export folder, the text height estimate, the page-break
 * limit, a save that fails and a sheet that overflows.
 */
#include "tst_neformatovany.h"

#include "data.h"
#include "pomoc.h"

#include "db/database.h"
#include "export/exportneformatovany.h"
#include "export/listyrizik.h"
#include "export/slozkaexportu.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

// Writes the workbook to n.xlsx in the test folder, with the rows that data::radky fetches for
// ids. The ids are doubles, as the register holds them. The helper returns ulozANacti's result,
// which every caller requires to be true before it reads ven.
bool exportuj(Prostredi& t, const std::vector<double>& ids, const exportrizik::VolbyNeformatovane& v,
              xlsx::Sesit& ven, const exportrizik::Prubeh& p = {})
{
    sesit::Sesit s(t.slozka().filePath(QStringLiteral("n.xlsx")));
    exportrizik::neformatovany(t.db(), data::radky(t.db(), ids), v, s, p);
    return ulozANacti(s, ven);
}

// The risk sheet's name, used by most of the checks below.
const QString R = exportrizik::LIST_RIZIK;

} // namespace

// The flag columns match the order of the VolbyNeformatovane braces used in poradiListu: kalvem,
// dilci, oopp, predpisy. The "none" row still expects one sheet named "Kalvem", which differs from
// the risk sheet's name "kalvem " in the other rows.
void TestNeformatovany::poradiListu_data()
{
    QTest::addColumn<bool>("kalvem");
    QTest::addColumn<bool>("dilci");
    QTest::addColumn<bool>("oopp");
    QTest::addColumn<bool>("predpisy");
    QTest::addColumn<QStringList>("listy");
    QTest::newRow("all") << true << true << true << true
                         << QStringList{"Predpisy", "OOPP", "dílčí úkoly", "kalvem "};
    QTest::newRow("none") << false << false << false << false << QStringList{"Kalvem"};
    QTest::newRow("equipment") << false << false << true << false << QStringList{"OOPP"};
    QTest::newRow("risks and tasks") << true << true << false << false << QStringList{"dílčí úkoly", "kalvem "};
}

// Exports one stored risk with the fetched flags and compares the full list of sheet names, in the
// order the reader reports them.
void TestNeformatovany::poradiListu()
{
    QFETCH(bool, kalvem);
    QFETCH(bool, dilci);
    QFETCH(bool, oopp);
    QFETCH(bool, predpisy);
    QFETCH(QStringList, listy);
    Prostredi t;
    data::riziko(t.db(), 1);
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1}, {kalvem, dilci, oopp, predpisy}, x));
    QCOMPARE(x.nazvy(), listy);
    // The sheet made last is the active one.
    QVERIFY(x.list(listy.first())->aktivni);
}

// Exports three stored risks and one id (99) that has no risk, with only the risk sheet chosen.
// The test checks the progress callbacks, every one of the 26 columns (A to Z) of the header and
// first data row, the styles and the widths.
void TestNeformatovany::listRizik()
{
    Prostredi t;
    // The two texts of requirement 3 are what the requirement cell of risk 1 is built from, as the
    // expected "Čistotaa řád--" below shows.
    data::pozadavek(t.db(), 3, QStringLiteral("Čistota"), QStringLiteral("a řád"));
    // Each field checks one conversion. The CRLF reads back as "x\ny", the date as "d:31.01.2024",
    // riziko 3.3 as "3.3", and legislativa "a" as "ano". The formula-like note stays text.
    data::riziko(t.db(), 1,
                 {{QStringLiteral("system"), QStringLiteral("Čistírna")},
                  {QStringLiteral("riziko"), 3.3},
                  {QStringLiteral("legislativa"), QStringLiteral("a")},
                  {QStringLiteral("pozadavek_id"), 3},
                  {QStringLiteral("opatreni_termin"), QStringLiteral("2024-01-31")},
                  {QStringLiteral("napravna_opatreni"), QStringLiteral("x\r\ny")},
                  {QStringLiteral("poznamky"), QStringLiteral("=SUM(A1)")}});
    // Only a lowercase "a" gives "ano": "A" gives "ne", and the NULL of risk 4 gives the single
    // blank.
    data::riziko(t.db(), 2,
                 {{QStringLiteral("legislativa"), QStringLiteral("A")},
                  {QStringLiteral("pozadavek_id"), 0}});
    // Requirement 77 does not exist, so risk 4's requirement cell stays empty, as it does for
    // requirement 0.
    data::riziko(t.db(), 4, {{QStringLiteral("pozadavek_id"), 77}});
    QList<int> hodnoty;
    QStringList popisy;
    exportrizik::Prubeh p;
    // Records every progress value and description the export reports.
    p.hodnota = [&](int i) { hodnoty << i; };
    p.popis = [&](const QString& s) { popisy << s; };
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1, 2, 99, 4}, {true, false, false, false}, x, p));
    // The four requested ids give five values, 0 to 4, so the steps count requested ids and not
    // written rows. The id 99 with no risk still takes a step.
    QCOMPARE(hodnoty, (QList<int>{0, 1, 2, 3, 4}));
    // Only one description is reported, because only the risk sheet is chosen.
    QCOMPARE(popisy, QStringList{"Probíhá export neformátovaných dat (kalvem)"});

    QCOMPARE(x.radek(R, 1, 26),
             (QStringList{"Riziko ID", "Systém", "Pracovník/činnost", "Kategorie nebezpečí", "Druh nebezpečí",
                          "Zdroj nebezpečí", "Předmět poškození", "Charakter poškození", "Opatření", "Závažnost",
                          "Pravděpodobnost", "Frekvence", "Riziko", "Nápravná opatření", "Opatření - zodpovídá",
                          "Opatření - termín", "Opatření - splněno", "Požadavek", "Cíl", "Cílová hodnota", "Zdroje",
                          "Program_zodpovídá", "Program termín", "Program splněno", "Poznámky",
                          "Porušení požadavků"}));
    // The single blank that NULL text fields read back as.
    const QString m = QStringLiteral(" ");
    QCOMPARE(x.radek(R, 2, 26),
             (QStringList{"1", "Čistírna", m, m, m, m, m, m, m, m, m, m, "3.3", "x\ny", m, "d:31.01.2024", m,
                          "Čistotaa řád--", m, m, m, m, m, m, "=SUM(A1)", "ano"}));
    // NULL gives one blank; requirement 0 leaves the cell empty.
    const QStringList druhy = x.radek(R, 3, 26);
    QCOMPARE(druhy.at(0), QStringLiteral("2"));
    QCOMPARE(druhy.at(1), m);
    QVERIFY(druhy.at(17).isEmpty() || druhy.at(17) == QLatin1String("<none>"));
    QCOMPARE(druhy.at(25), QStringLiteral("ne"));
    // The missing id leaves no gap: risk 4 follows in row 4.
    const QStringList ctvrty = x.radek(R, 4, 26);
    QCOMPARE(ctvrty.at(0), QStringLiteral("4"));
    QVERIFY(ctvrty.at(17).isEmpty() || ctvrty.at(17) == QLatin1String("<none>"));
    QCOMPARE(ctvrty.at(25), m);
    // The last row is 4: the header plus risks 1, 2 and 4.
    QCOMPARE(x.list(R)->posledniRadek, 4);
    // Y2 holds "=SUM(A1)" as a text cell, so it never becomes a formula.
    QCOMPARE(x.bunka(R, QStringLiteral("Y2"))->druh, xlsx::Bunka::Druh::Text);

    // The header band: framed, pale blue, not bold; every cell left, top, wrapped.
    for (const char* a : {"A1", "L1", "Z1"}) {
        // Checks the first, a middle and the last (Z) header cell.
        const xlsx::Styl* s = x.stylBunky(R, QString::fromLatin1(a));
        QCOMPARE(s->okraje, QStringLiteral("LTBR"));
        QCOMPARE(s->vypln, QStringLiteral("99CCFF"));
        QVERIFY(!s->tucne);
        QCOMPARE(s->vodorovne, QStringLiteral("left"));
    }
    // AA1 lies past the 26th column and has no style, so the header band ends at Z.
    QVERIFY(!x.stylBunky(R, QStringLiteral("AA1")));
    const xlsx::Styl* data = x.stylBunky(R, QStringLiteral("B2"));
    QVERIFY(data->okraje.isEmpty());
    QVERIFY(data->vypln.isEmpty());
    QVERIFY(data->zalomit);
    QCOMPARE(data->svisle, QStringLiteral("top"));
    // The width indexes start at zero: A is 9, D is 19.14, M is 7 and P is 16.
    QCOMPARE(x.list(R)->sirky.value(0), 9.0);
    QCOMPARE(x.list(R)->sirky.value(3), 19.14);
    QCOMPARE(x.list(R)->sirky.value(12), 7.0);
    QCOMPARE(x.list(R)->sirky.value(15), 16.0);
}

// Exports only the sub-task, equipment and regulation sheets. A requested id (99) has no risk, and
// one sub-task belongs to that id.
void TestNeformatovany::podrizeneListy()
{
    Prostredi t;
    data::pozadavek(t.db(), 3, QStringLiteral("P"));
    // Regulation 10 passes no type and reads back as "Zákon", with an empty note. Regulation 11
    // passes "NV", no date (a blank in the sheet) and a note.
    data::predpis(t.db(), 10, QStringLiteral("262/2006 Sb."), QStringLiteral("Zákoník"), QStringLiteral("2006-05-21"),
                  QStringLiteral(""));
    data::predpis(t.db(), 11, QStringLiteral("1/2001"), QStringLiteral("Vyhláška"), QString(),
                  QStringLiteral("pozn."), QStringLiteral("NV"));
    // Saved out of order: the sheet lists them by regulation id.
    data::odkaz(t.db(), 3, 12); // gone
    data::odkaz(t.db(), 3, 11);
    data::odkaz(t.db(), 3, 10);
    data::riziko(t.db(), 1, {{QStringLiteral("pozadavek_id"), 3}});
    // The requirement id 0 names none: a stray link under it lists nothing.
    data::riziko(t.db(), 2, {{QStringLiteral("pozadavek_id"), 0}});
    // A stray link under requirement 0, which risk 2 points to.
    data::odkaz(t.db(), 0, 10);
    data::riziko(t.db(), 3, {{QStringLiteral("pozadavek_id"), 3}});
    // Risk 1 has a dated and an undated sub-task. The expected rows put the undated one (Malá)
    // first.
    data::ukol(t.db(), 1, QStringLiteral("2024-05-01"), QStringLiteral("Novák"), QStringLiteral("a\r\nb"));
    data::ukol(t.db(), 1, QVariant(), QStringLiteral("Malá"), QStringLiteral("c"));
    data::ukol(t.db(), 3, QStringLiteral("2023-01-01"), QStringLiteral("Bílý"), QStringLiteral("d"));
    // A sub-task of 99 is never listed, although 99 is among the requested ids.
    data::ukol(t.db(), 99, QStringLiteral("2023-01-01"), QStringLiteral("Nikdo"), QStringLiteral("sirotek"));
    // Risk 3's equipment reads back sorted by name: Boty before Přilba.
    data::oop(t.db(), 3, QStringLiteral("Přilba"), QStringLiteral("n"));
    data::oop(t.db(), 3, QStringLiteral("Boty"), QStringLiteral("a"));
    xlsx::Sesit x;
    // The rows follow the requested order 1, 2, 99, 3 on every sheet.
    QVERIFY(exportuj(t, {1, 2, 99, 3}, {false, true, true, true}, x));

    const QString D = exportrizik::LIST_DILCICH_UKOLU;
    QCOMPARE(x.radek(D, 1, 4), (QStringList{"Riziko ID", "Termín", "Zodpovídá", "Úkol"}));
    QCOMPARE(x.radek(D, 2, 4), (QStringList{"1", " ", "Malá", "c"}));
    QCOMPARE(x.radek(D, 3, 4), (QStringList{"1", "d:01.05.2024", "Novák", "a\nb"}));
    QCOMPARE(x.radek(D, 4, 4), (QStringList{"3", "d:01.01.2023", "Bílý", "d"}));
    QCOMPARE(x.list(D)->posledniRadek, 4);
    // The task column D is the wide one: 69.71.
    QCOMPARE(x.list(D)->sirky.value(3), 69.71);
    QCOMPARE(x.stylBunky(D, QStringLiteral("D1"))->vypln, QStringLiteral("99CCFF"));
    // The header band of this sheet ends at D.
    QVERIFY(!x.stylBunky(D, QStringLiteral("E1")));

    const QString O = exportrizik::LIST_OOPP;
    QCOMPARE(x.radek(O, 1, 3), (QStringList{"Riziko ID", "OOP", "OOPP poskytnuto"}));
    QCOMPARE(x.radek(O, 2, 3), (QStringList{"3", "Boty", "a"}));
    QCOMPARE(x.radek(O, 3, 3), (QStringList{"3", "Přilba", "n"}));
    QCOMPARE(x.list(O)->posledniRadek, 3);

    const QString P = exportrizik::LIST_PREDPISU;
    QCOMPARE(x.radek(P, 1, 6), (QStringList{"Riziko ID", "Typ", "Číslo", "Název", "Vydáno", "Poznámka"}));
    // Compares only five columns, because the empty note in F2 is checked on its own below.
    QCOMPARE(x.radek(P, 2, 6).mid(0, 5), (QStringList{"1", "Zákon", "262/2006 Sb.", "Zákoník", "d:21.05.2006"}));
    const QString f2 = x.hodnota(P, QStringLiteral("F2"));
    QVERIFY(f2.isEmpty() || f2 == QLatin1String("<none>"));
    QCOMPARE(x.radek(P, 3, 6), (QStringList{"1", "NV", "1/2001", "Vyhláška", " ", "pozn."}));
    // Risk 3 has the same requirement as risk 1, so it lists the same two regulations; only four
    // columns are compared.
    QCOMPARE(x.radek(P, 4, 4), (QStringList{"3", "Zákon", "262/2006 Sb.", "Zákoník"}));
    QCOMPARE(x.radek(P, 5, 4), (QStringList{"3", "NV", "1/2001", "Vyhláška"}));
    // The requirement 0 of risk 2 adds no rows, so the last row is 5.
    QCOMPARE(x.list(P)->posledniRadek, 5);
}

// Ids are whole numbers kept exactly, also those no Single holds: every sheet writes the
// risk's id as the number it is.
void TestNeformatovany::velkaId()
{
    Prostredi t;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. 2^53 − 1 is the largest
    // whole number below which every integer fits a double exactly.
    const qint64 ids[] = {16777217, (qint64(1) << 53) - 1};
    data::pozadavek(t.db(), 3, QStringLiteral("P"));
    data::predpis(t.db(), 10, QStringLiteral("262/2006 Sb."), QStringLiteral("Zákoník"), QStringLiteral("2006-05-21"),
                  QStringLiteral(""));
    // The link gives each risk one row on the regulation sheet, so A2 and A3 exist there too.
    data::odkaz(t.db(), 3, 10);
    for (qint64 id : ids) {
        data::riziko(t.db(), id, {{QStringLiteral("pozadavek_id"), 3}});
        data::ukol(t.db(), id, QStringLiteral("2024-05-01"), QStringLiteral("Novák"), QStringLiteral("u"));
        data::oop(t.db(), id, QStringLiteral("Boty"), QStringLiteral("a"));
    }
    xlsx::Sesit x;
    // Both ids convert to double without loss, so the export receives them exactly.
    QVERIFY(exportuj(t, {double(ids[0]), double(ids[1])}, {true, true, true, true}, x));
    for (const QString& list : {R, exportrizik::LIST_DILCICH_UKOLU, exportrizik::LIST_OOPP,
                                exportrizik::LIST_PREDPISU}) {
        for (int i = 0; i < 2; ++i) {
            // Rows 2 and 3 hold the two risks in id order on every sheet.
            const xlsx::Bunka* b = x.bunka(list, QStringLiteral("A%1").arg(i + 2));
            QVERIFY2(b, qPrintable(list));
            QCOMPARE(b->druh, xlsx::Bunka::Druh::Cislo);
            QCOMPARE(b->text, QString::number(ids[i]));
        }
    }
}

// Ids that a file written elsewhere may hold: no whole number, beyond the 64-bit range, an
// infinity. Every sheet lists each risk once under the id the register reads, with its own
// sub-tasks, equipment and regulations: 2.5 is not the risk 3 beside it.
void TestNeformatovany::idMimoCelaCisla()
{
    Prostredi t;
    data::pozadavek(t.db(), 3, QStringLiteral("P"));
    data::pozadavek(t.db(), 4, QStringLiteral("Q"));
    data::predpis(t.db(), 10, QStringLiteral("262/2006 Sb."), QStringLiteral("Zákoník"), QStringLiteral("2006-05-21"));
    // Even i gets requirement 3 (regulation 10, "Zákon") and odd i gets requirement 4 (regulation
    // 11, "NV"), which matches the check on the regulation sheet below.
    data::predpis(t.db(), 11, QStringLiteral("1/2001"), QStringLiteral("Vyhláška"), QString(), QString(),
                  QStringLiteral("NV"));
    data::odkaz(t.db(), 3, 10);
    data::odkaz(t.db(), 4, 11);
    // No cell holds the last three as themselves: they are written as the register shows them.
    const std::vector<double> ids{2.5, 3, 1e19, 10000000000000002.0, 0.1 + 0.2,
                                  -std::numeric_limits<double>::infinity()};
    // The expected column-A text for each id, at the same index.
    const QStringList texty{"2.5", "3", "1e+19", "10000000000000002", "0,30000000000000004", "-inf"};
    const int pocet = int(ids.size());
    // Each risk is stored under 100 + i and then relabelled by data::preznac to ids[i]. Its system
    // S<i>, sub-task u<i> and equipment o<i> tell the rows apart.
    for (int i = 0; i < pocet; ++i) {
        data::riziko(t.db(), 100 + i,
                     {{QStringLiteral("system"), QStringLiteral("S%1").arg(i)},
                      {QStringLiteral("pozadavek_id"), 3 + i % 2}});
        data::ukol(t.db(), 100 + i, QStringLiteral("2024-05-01"), QStringLiteral("Novák"), QStringLiteral("u%1").arg(i));
        data::oop(t.db(), 100 + i, QStringLiteral("o%1").arg(i), QStringLiteral("a"));
        data::preznac(t.db(), 100 + i, ids[std::size_t(i)]);
    }
    xlsx::Sesit x;
    // The export is asked for the same doubles that label the risks.
    QVERIFY(exportuj(t, ids, {true, true, true, true}, x));
    const QString D = exportrizik::LIST_DILCICH_UKOLU, O = exportrizik::LIST_OOPP, P = exportrizik::LIST_PREDPISU;
    for (int i = 0; i < pocet; ++i) {
        // Each risk has exactly one sub-task, one piece of equipment and one regulation, so row i
        // + 2 belongs to risk i on every sheet.
        const int r = i + 2;
        QCOMPARE(x.radek(R, r, 2), (QStringList{texty[i], QStringLiteral("S%1").arg(i)}));
        QCOMPARE(x.radek(D, r, 4), (QStringList{texty[i], "d:01.05.2024", "Novák", QStringLiteral("u%1").arg(i)}));
        QCOMPARE(x.radek(O, r, 3), (QStringList{texty[i], QStringLiteral("o%1").arg(i), "a"}));
        QCOMPARE(x.radek(P, r, 3), (QStringList{texty[i], i % 2 ? "NV" : "Zákon", i % 2 ? "1/2001" : "262/2006 Sb."}));
        const xlsx::Bunka* b = x.bunka(R, QStringLiteral("A%1").arg(r));
        // Only 2.5, 3 and 1e19 become number cells, each holding the double exactly; the rest are
        // text.
        QCOMPARE(b->druh, i < 3 ? xlsx::Bunka::Druh::Cislo : xlsx::Bunka::Druh::Text);
        if (i < 3)
            QCOMPARE(b->cislo, ids[std::size_t(i)]);
    }
    // Every sheet ends at row pocet + 1 = 7: the header plus six risks.
    for (const QString& list : {R, D, O, P})
        QCOMPARE(x.list(list)->posledniRadek, pocet + 1);
}

// The rows come from the shared helper idyZaMezi; each row supplies a hodnota text.
void TestNeformatovany::idZaMezi_data() { idyZaMezi(); }

// A risk whose id the engine reads as another whole number (2^53 + 1 as 2^53) or as no number
// at all is its own row: every sheet lists it once, with its own sub-task and equipment and
// not those of the risk 2^53 beside it, under the id the register shows; the rows are
// counted the same way.
void TestNeformatovany::idZaMezi()
{
    QFETCH(QString, hodnota);
    Prostredi t;
    // The helper returns the ids of three risks. Their rows are expected in the order of the
    // systems N, R and P.
    const std::vector<qint64> rizika = data::sousedeZaMezi(t.db(), hodnota);
    sesit::Sesit s(t.slozka().filePath(QStringLiteral("n.xlsx")));
    // Called directly instead of through exportuj, because the helper gives qint64 ids. The
    // regulation sheet is off.
    exportrizik::neformatovany(t.db(), rizika, {true, true, true, false}, s, {});
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    const QString D = exportrizik::LIST_DILCICH_UKOLU, O = exportrizik::LIST_OOPP;
    const QStringList systemy{"N", "R", "P"};
    for (int i = 0; i < 3; ++i) {
        const int r = i + 2;
        // The id text is read from the risk sheet and then required in the same row of every
        // sheet.
        const QString id = x.hodnota(R, QStringLiteral("A%1").arg(r));
        QCOMPARE(x.radek(R, r, 2), (QStringList{id, systemy[i]}));
        QCOMPARE(x.radek(D, r, 4), (QStringList{id, "d:01.05.2024", "Novák", "u-" + systemy[i]}));
        QCOMPARE(x.radek(O, r, 3), (QStringList{id, "o-" + systemy[i], "a"}));
    }
    for (const QString& list : {R, D, O})
        QCOMPARE(x.list(list)->posledniRadek, 4);
    // The risk N, and 2^53 + 1 beside it, under the id the register shows: 2^53.
    const bool vedle = hodnota.startsWith(QLatin1String("9007")) || hodnota.startsWith(QLatin1String("'9007"));
    for (int r = 2; r <= (vedle ? 3 : 2); ++r) {
        const xlsx::Bunka* b = x.bunka(R, QStringLiteral("A%1").arg(r));
        QVERIFY(b);
        QCOMPARE(b->druh, xlsx::Bunka::Druh::Cislo);
        // 9007199254740992 is 2^53.
        QCOMPARE(b->cislo, 9007199254740992.0);
    }

    // One more sub-task of R: counted for R alone.
    t.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    // hodnota goes into the SQL unquoted, so the row carries the same id value as risk R.
    t.db().exec(QStringLiteral("INSERT INTO dilci_ukoly (id_riziko, ukol) VALUES (%1, 'u-R2')").arg(hodnota));
    t.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    QList<std::pair<qint64, qint64>> pocty;
    // The callback runs once per risk. The expected pairs show R with two sub-tasks and its
    // neighbours unchanged.
    listyrizik::pocitejRadky(t.db(), rizika, {},
                             [&](const listyrizik::PoctyRizika& n) { pocty << std::pair{n.ukoly, n.oopp}; });
    QCOMPARE(pocty, (QList<std::pair<qint64, qint64>>{{1, 1}, {2, 1}, {1, 1}}));
}

// A risk value that is not finite (a file written elsewhere) is written as its text: every
// reader opens the workbook, and the numbers beside it stay numbers.
void TestNeformatovany::nekonecneRiziko()
{
    Prostredi t;
    for (qint64 id : {1, 2, 3})
        data::riziko(t.db(), id, {{QStringLiteral("riziko"), 2.5}});
    // The literal 9e999 overflows to +infinity in SQLite, and -9e999 to −infinity.
    t.db().exec(QStringLiteral("UPDATE kalvem SET riziko = 9e999 WHERE id_riziko = 1"));
    t.db().exec(QStringLiteral("UPDATE kalvem SET riziko = -9e999 WHERE id_riziko = 2"));
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1, 2, 3}, {true, false, false, false}, x));
    const QStringList texty{"inf", "-inf"};
    // Column M is the risk value. Rows 2 and 3 hold "inf" and "-inf" as text, while their id cells
    // stay numbers.
    for (int r = 2; r <= 3; ++r) {
        const xlsx::Bunka* b = x.bunka(R, QStringLiteral("M%1").arg(r));
        QVERIFY(b);
        QCOMPARE(b->druh, xlsx::Bunka::Druh::Text);
        QCOMPARE(b->text, texty[r - 2]);
        QCOMPARE(x.bunka(R, QStringLiteral("A%1").arg(r))->druh, xlsx::Bunka::Druh::Cislo);
    }
    // Risk 3's finite value stays a number cell.
    QCOMPARE(x.bunka(R, QStringLiteral("M4"))->druh, xlsx::Bunka::Druh::Cislo);
    QCOMPARE(x.hodnota(R, QStringLiteral("M4")), QStringLiteral("2.5"));
}

// The rows are counted with the ids as the export writes them: 2.5 and the risk 3 beside it
// each with their own sub-tasks, 1e19 too, a risk listed twice twice, a missing one not.
void TestNeformatovany::pocetRadkuPodleId()
{
    Prostredi t;
    const std::vector<double> ids{2.5, 3, 1e19};
    // Risk i gets i + 1 sub-tasks: 2.5 has one, 3 has two and 1e19 has three.
    for (int i = 0; i < 3; ++i) {
        data::riziko(t.db(), 100 + i);
        for (int u = 0; u <= i; ++u)
            data::ukol(t.db(), 100 + i, QStringLiteral("2024-05-01"), QStringLiteral("Novák"), QStringLiteral("u%1").arg(u));
        data::preznac(t.db(), 100 + i, ids[std::size_t(i)]);
    }
    QList<qint64> ukoly;
    // Id 7 has no risk and is skipped, and 2.5, asked for twice, is counted twice. This gives
    // 1e19→3, 2.5→1, 3→2, 2.5→1.
    listyrizik::pocitejRadky(t.db(), data::radky(t.db(), {1e19, 2.5, 7, 3, 2.5}), {},
                             [&](const listyrizik::PoctyRizika& n) { ukoly << n.ukoly; });
    QCOMPARE(ukoly, (QList<qint64>{3, 1, 2, 1}));
}

// The scope operator calls the free data helper zvlastniTexty rather than this member of the same
// name.
void TestNeformatovany::zvlastniTexty_data() { ::zvlastniTexty(); }

// Every sheet: the texts, and the cells after them kept.
void TestNeformatovany::zvlastniTexty()
{
    QFETCH(QString, text);
    // The text as it reads back after passing through the database; every sheet must show exactly
    // this.
    const QString u = poDatabazi(text);
    Prostredi t;
    data::pozadavek(t.db(), 3, text);
    data::predpis(t.db(), 10, QStringLiteral("1/2001"), text, QString(), text);
    data::odkaz(t.db(), 3, 10);
    // The same text goes into a text field of every sheet.
    data::riziko(t.db(), 1,
                 {{QStringLiteral("system"), text},
                  {QStringLiteral("riziko"), 3.5},
                  {QStringLiteral("pozadavek_id"), 3},
                  {QStringLiteral("poznamky"), text},
                  {QStringLiteral("legislativa"), QStringLiteral("a")}});
    data::ukol(t.db(), 1, QVariant(), text, text);
    data::oop(t.db(), 1, text, QStringLiteral("a"));
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1}, {true, true, true, true}, x));
    const QStringList rizika = x.radek(R, 2, 26);
    QCOMPARE(rizika.at(1), u);
    // The cells after the text keep their values, such as the risk value 3.5 and "ano".
    QCOMPARE(rizika.at(12), QStringLiteral("3.5"));
    QCOMPARE(rizika.at(17), u + QStringLiteral("---"));
    QCOMPARE(rizika.at(24), u);
    QCOMPARE(rizika.at(25), QStringLiteral("ano"));
    QCOMPARE(x.radek(exportrizik::LIST_DILCICH_UKOLU, 2, 4), (QStringList{"1", " ", u, u}));
    QCOMPARE(x.radek(exportrizik::LIST_OOPP, 2, 3), (QStringList{"1", u, "a"}));
    QCOMPARE(x.radek(exportrizik::LIST_PREDPISU, 2, 6), (QStringList{"1", "Zákon", "1/2001", u, " ", u}));
}

void TestNeformatovany::slozka()
{
    Prostredi t;
    // The blanks around the user name are dropped: the count below finds the row under
    // "Administrator".
    const QString u = QStringLiteral(" Administrator ");
    QCOMPARE(exportrizik::posledniSlozka(t.db(), u), QString());
    // The folder name holds an apostrophe and "--".
    const QString a = t.slozka().filePath(QStringLiteral("it's -- here"));
    QVERIFY(QDir().mkpath(a));
    // After two saves, the first with trailing blanks, exactly one row holds the value a.
    QVERIFY(exportrizik::ulozSlozku(t.db(), u, a + QStringLiteral("  ")));
    QVERIFY(exportrizik::ulozSlozku(t.db(), u, a));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE uzivatel = ? "
                                         "AND typ = 'cesta' AND polozka = 'export' AND hodnota1 = ?"),
                          QStringLiteral("Administrator"), a),
             1);
    QCOMPARE(exportrizik::posledniSlozka(t.db(), u), a);
    // A folder too long for the row leaves the stored one in place. Characters are counted as
    // the row counts them: a letter outside the basic plane is one, and the blanks around go.
    QVERIFY(!exportrizik::ulozSlozku(t.db(), u, QStringLiteral("/") + QString(260, QLatin1Char('x'))));
    // The limit is 250 characters: 250 fits and 251 does not.
    QVERIFY(exportrizik::slozkaSeVejde(QStringLiteral("/") + QString(249, QLatin1Char('x'))));
    QVERIFY(!exportrizik::slozkaSeVejde(QStringLiteral("/") + QString(250, QLatin1Char('x'))));
    // The path is 251 UTF-16 units but 250 characters, since the last letter takes two units; it
    // fits. Trailing blanks are dropped, and one more letter is too many.
    const QString klic = QStringLiteral("/") + QString(248, QLatin1Char('x')) + QStringLiteral("𝄞");
    QCOMPARE(klic.size(), 251);
    QVERIFY(exportrizik::slozkaSeVejde(klic + QStringLiteral("  ")));
    QVERIFY(!exportrizik::slozkaSeVejde(klic + QStringLiteral("y")));
    // The refused save left the stored folder in place.
    QCOMPARE(exportrizik::posledniSlozka(t.db(), u), a);
    // A folder that is gone is not offered.
    QVERIFY(QDir(a).removeRecursively());
    // Once the folder is removed, posledniSlozka returns empty.
    QCOMPARE(exportrizik::posledniSlozka(t.db(), u), QString());
    // What fits by that count, the row takes.
    QVERIFY(exportrizik::ulozSlozku(t.db(), u, klic));
}

// Each line is 15 high. Empty text still takes one line. Ten letters fit width 10 on one line.
// Three words wrap to two lines (30). Twenty-five letters break into three lines (45). "a\nb\n\nc"
// is four lines, counting the empty one (60).
void TestNeformatovany::vyskaTextu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("sirka");
    QTest::addColumn<double>("vyska");
    QTest::newRow("short") << "abc" << 10.0 << 15.0;
    QTest::newRow("empty") << "" << 10.0 << 15.0;
    QTest::newRow("exact") << "aaaaaaaaaa" << 10.0 << 15.0;
    QTest::newRow("words wrap") << "aaaa bbbb cccc" << 10.0 << 30.0;
    QTest::newRow("long word") << QString(25, QLatin1Char('x')) << 10.0 << 45.0;
    QTest::newRow("line feeds") << "a\nb\n\nc" << 10.0 << 60.0;
}

void TestNeformatovany::vyskaTextu()
{
    QFETCH(QString, text);
    QFETCH(double, sirka);
    QFETCH(double, vyska);
    QCOMPARE(sesit::Sesit::vyskaTextu(text, sirka), vyska);
}

void TestNeformatovany::limitZlomu()
{
    auto slozka = testprostredi::novaSlozka();
    sesit::Sesit s(slozka->filePath(QStringLiteral("z.xlsx")));
    s.zacni({QStringLiteral("L")});
    sesit::List& l = *s.list(QStringLiteral("L"));
    // Asks for 1100 breaks, at rows 3, 6, … 3300.
    for (int r = 1; r <= 1100; ++r) {
        l.text(r * 3, 0, QStringLiteral("x"));
        l.zalomStranku(r * 3);
    }
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    // Only the first 1023 breaks are kept, the last at row 3069.
    QCOMPARE(x.list(QStringLiteral("L"))->zlomy.size(), 1023);
    QCOMPARE(x.list(QStringLiteral("L"))->zlomy.last(), 1023 * 3);
}

void TestNeformatovany::nezdarUlozeniNechaStarySoubor()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("stary.xlsx"));
    {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        // Scoped so that the Sesit is destroyed before the old file and the folder are checked.
        sesit::Sesit s(cesta);
        // A name the format refuses.
        QVERIFY_THROWS_EXCEPTION(sesit::Chyba, s.zacni({QStringLiteral("špatný[název]")}));
    }
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    // Nothing temporary is left behind.
    QCOMPARE(QDir(slozka->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"stary.xlsx"});
}

void TestNeformatovany::nevejdeSeNaList()
{
    Prostredi t;
    data::riziko(t.db(), 1);
    data::riziko(t.db(), 2);
    // The header and one row per listed risk that exists: one row more than the risk sheet
    // holds; the other sheet would fit.
    std::vector<qint64> ids(std::size_t(sesit::POCET_RADKU + 1), 1); // the rows of risks 1 and 2
    ids.back() = 99; // no such risk: no row
    ids.front() = 2;
    int kroky = 0;
    exportrizik::Prubeh p;
    p.hodnota = [&](int) { ++kroky; };
    const QString cesta = t.slozka().filePath(QStringLiteral("n.xlsx"));
    qint64 radku = 0;
    try {
        sesit::Sesit s(cesta);
        exportrizik::neformatovany(t.db(), ids, {true, false, true, false}, s, p);
    } catch (const sesit::Chyba& e) {
        // The overflow is reported as Preteceni, carrying the number of rows the sheet would need.
        QCOMPARE(e.druh(), sesit::Chyba::Druh::Preteceni);
        radku = e.radku();
    }
    // The overflow is found before any progress step, and no file is left at the path.
    QCOMPARE(radku, sesit::POCET_RADKU + 1);
    QCOMPARE(kroky, 0);
    QVERIFY(!QFileInfo::exists(cesta));
}
