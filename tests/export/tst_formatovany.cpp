/*
 * Tests for the formatted export. Each test fills a test database through the data:: helpers
 * inside a Prostredi, runs exportrizik::formatovany into a sesit::Sesit, then saves the workbook
 * and reads it back into an xlsx::Sesit. It then checks values, merges, styles, row heights, page
 * breaks, hidden columns and widths on sheet K. The helpers volby and exportuj build the field
 * selection and run this round trip. Tests that expect an exception, or that read the writer's
 * truncation count, call formatovany themselves. The callbacks in exportrizik::Prubeh record the
 * status text, the bar values, the cancel polls and the count of risks written.
 */
#include "tst_formatovany.h"

#include "data.h"
#include "pomoc.h"

#include "db/database.h"
#include "export/exportformatovany.h"
#include "export/ui/behexportu.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFileInfo>

using exportrizik::Pole;
using xlsx::Bunka;

namespace {

// Every check reads this one sheet.
const QString K = exportrizik::LIST_FORMATOVANY;

// Only the listed fields are switched on in the bitset pole, and each enum value is used as a bit
// index. The other options keep their defaults, so there is no title and no sub-table. For
// example, volby({Pole::System}) sets only bit size_t(Pole::System), and an empty list sets no bit
// at all.
exportrizik::VolbyFormatovane volby(std::initializer_list<Pole> pole)
{
    exportrizik::VolbyFormatovane v;
    for (Pole p : pole)
        v.pole.set(std::size_t(p));
    return v;
}

// Returns false as soon as the export ends other than ocekavany. Only after that check is the
// workbook saved and read back into ven, so a run expected to end Zruseno still has its partial
// workbook read back.
bool exportuj(Prostredi& t, const std::vector<double>& ids, const exportrizik::VolbyFormatovane& v,
              xlsx::Sesit& ven, const exportrizik::Prubeh& p = {},
              exportrizik::Konec ocekavany = exportrizik::Konec::Hotovo)
{
    // Each call writes to the same file name in the Prostredi folder.
    sesit::Sesit s(t.slozka().filePath(QStringLiteral("v.xlsx")));
    if (exportrizik::formatovany(t.db(), data::radky(t.db(), ids), v, s, p) != ocekavany)
        return false;
    return ulozANacti(s, ven);
}

} // namespace

// One risk with three fields and all three sub-tables checks the whole block. The layout is a band
// with the title between blank rows 1 and 3, then the field rows, then the regulation, equipment
// and sub-task tables, each after a separator row, then two blank rows.
void TestFormatovany::blokSPodtabulkami()
{
    Prostredi t;
    data::riziko(t.db(), 7,
                 {{QStringLiteral("system"), QStringLiteral("Dílna – Čáp")},
                  {QStringLiteral("riziko"), 12.5},
                  {QStringLiteral("pozadavek_id"), 3}});
    data::pozadavek(t.db(), 3, QStringLiteral("Požadavek"));
    data::predpis(t.db(), 10, QStringLiteral("262/2006 Sb."), QStringLiteral("Zákoník práce"),
                  QStringLiteral("2006-05-21"));
    // The number has blanks around it and no date. The sheet shows it trimmed, with an empty date
    // cell.
    data::predpis(t.db(), 11, QStringLiteral("  10/2000 Sb. "), QStringLiteral("Vyhláška"), QString());
    // Saved out of order: the sheet lists them by regulation id.
    data::odkaz(t.db(), 3, 99); // the regulation is gone
    data::odkaz(t.db(), 3, 11);
    data::odkaz(t.db(), 3, 10);
    // Only the lowercase "a" reads as "ano" under Poskytnuto; the "A" given here leaves the cell
    // empty.
    data::oop(t.db(), 7, QStringLiteral("Rukavice"), QStringLiteral("A"));
    data::oop(t.db(), 7, QStringLiteral("Brýle"), QStringLiteral("a"));
    // The CRLF in this text comes out as a single line feed in D18. In the expected rows the task
    // with no date is listed before the dated one.
    data::ukol(t.db(), 7, QStringLiteral("2024-03-05"), QStringLiteral("Novák"),
               QStringLiteral("Zkontrolovat\r\nštítky"));
    data::ukol(t.db(), 7, QVariant(), QStringLiteral("Dvořák"), QStringLiteral("Školení"));

    // Poznamky has no value in the database, so its C cell reads a single space and column E holds
    // no cell.
    auto v = volby({Pole::System, Pole::Riziko, Pole::Poznamky});
    // The title is trimmed: A2 reads "Hodnocení".
    v.nadpis = QStringLiteral("  Hodnocení  ");
    v.predpisy = v.oopp = v.dilciUkoly = true;
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {7}, v, x));

    QCOMPARE(x.nazvy(), QStringList{K});
    const QList<QStringList> ocekavane = {
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("Hodnocení"), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("Systém :"), QString(), QStringLiteral("Dílna – Čáp"), QString(), QStringLiteral("Dílna – Čáp")},
        {QStringLiteral("Riziko :"), QString(), QStringLiteral("12.5"), QString(), QStringLiteral("12.5")},
        {QStringLiteral("Poznámky :"), QString(), QStringLiteral(" "), QString(), QStringLiteral("<none>")},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("Číslo předpisu"), QString(), QStringLiteral("Vydáno"), QStringLiteral("Název předpisu")},
        {QStringLiteral("262/2006 Sb."), QString(), QStringLiteral("d:21.05.2006"), QStringLiteral("Zákoník práce")},
        {QStringLiteral("10/2000 Sb."), QString(), QString(), QStringLiteral("Vyhláška")},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("OOPP"), QString(), QStringLiteral("Poskytnuto"), QString()},
        {QStringLiteral("Brýle"), QString(), QStringLiteral("ano"), QString()},
        {QStringLiteral("Rukavice"), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("Termín"), QStringLiteral("Odpovědnost"), QString(), QStringLiteral("Dílčí úkol")},
        {QString(), QStringLiteral("Dvořák"), QString(), QStringLiteral("Školení")},
        {QStringLiteral("d:05.03.2024"), QStringLiteral("Novák"), QString(), QStringLiteral("Zkontrolovat\nštítky")},
        {QString(), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString()},
    };
    // Reads rows 1 to 20, each with as many columns as its expected row has.
    for (int r = 1; r <= ocekavane.size(); ++r) {
        QStringList radek = x.radek(K, r, int(ocekavane[r - 1].size()));
        // Cells the file does not hold read as empty here.
        for (qsizetype i = 0; i < 4; ++i)
            if (radek[i] == QLatin1String("<none>"))
                radek[i].clear();
        QCOMPARE(radek, ocekavane[r - 1]);
    }
    const xlsx::List* l = x.list(K);
    QVERIFY(l);
    // Nothing is written past row 20.
    QVERIFY(l->posledniRadek <= 20);

    // Both lists are sorted, so the order of merges in the file is not checked.
    QStringList slouceni = l->slouceni;
    slouceni.sort();
    // Band, separator and blank rows span A:D. Field rows merge A:B and C:D. Regulation rows merge
    // only A:B. Equipment rows merge both pairs. Sub-task rows merge B:C.
    QStringList ocekavanaSlouceni = {"A1:D1",   "A2:D2",   "A3:D3",   "A4:B4",   "C4:D4",   "A5:B5",  "C5:D5",
                                     "A6:B6",   "C6:D6",   "A7:D7",   "A8:B8",   "A9:B9",   "A10:B10", "A11:D11",
                                     "A12:B12", "C12:D12", "A13:B13", "C13:D13", "A14:B14", "C14:D14", "A15:D15",
                                     "B16:C16", "B17:C17", "B18:C18", "A19:D19", "A20:D20"};
    ocekavanaSlouceni.sort();
    QCOMPARE(slouceni, ocekavanaSlouceni);

    // The title.
    const xlsx::Styl* nadpis = x.stylBunky(K, QStringLiteral("A2"));
    QVERIFY(nadpis);
    QCOMPARE(nadpis->pismo, QStringLiteral("Arial CE"));
    QVERIFY(nadpis->tucne);
    QCOMPARE(nadpis->velikost, 12.0);
    QCOMPARE(nadpis->vodorovne, QStringLiteral("center"));
    QCOMPARE(nadpis->svisle, QStringLiteral("top"));

    // The field block: framed, labels bold on pale blue, size 10 on its first cell only.
    struct Ocekavany {
        const char* adresa;
        bool tucne;
        const char* vypln;
        double velikost;
    };
    // Size 10 appears only on the first cell of the block (A4) and on the first cell of each table
    // header (A8, A16); every other cell is 11. Value cells have no fill.
    const Ocekavany styly[] = {
        {"A4", true, "99CCFF", 10}, {"B4", true, "99CCFF", 11}, {"C4", false, "", 11}, {"D6", false, "", 11},
        {"A6", true, "99CCFF", 11}, {"A8", true, "99CCFF", 10}, {"D8", true, "99CCFF", 11},
        {"D10", false, "", 11},     {"C14", false, "", 11},     {"A16", true, "99CCFF", 10}, {"D18", false, "", 11},
    };
    for (const Ocekavany& o : styly) {
        const xlsx::Styl* s = x.stylBunky(K, QString::fromLatin1(o.adresa));
        QVERIFY2(s, o.adresa);
        QVERIFY2(s->tucne == o.tucne, o.adresa);
        QCOMPARE(s->vypln, QString::fromLatin1(o.vypln));
        QCOMPARE(s->velikost, o.velikost);
        QCOMPARE(s->okraje, QStringLiteral("LTBR"));
        QCOMPARE(s->vodorovne, QStringLiteral("left"));
        QCOMPARE(s->svisle, QStringLiteral("top"));
        QVERIFY2(s->zalomit, o.adresa);
    }
    // Separator and blank rows carry no frame.
    for (const char* a : {"A7", "A11", "A19", "A20"}) {
        const xlsx::Styl* s = x.stylBunky(K, QString::fromLatin1(a));
        QVERIFY2(!s || s->okraje.isEmpty(), a);
    }
    // Rows with a value get their height; the empty one keeps the default.
    QCOMPARE(l->vysky.value(4, 15.0), 15.0);
    QCOMPARE(l->vysky.value(5, 15.0), 15.0);
    QVERIFY(!l->vysky.contains(6));
    // One break: the second blank row starts the next page.
    QCOMPARE(l->zlomy, QList<int>{19});
    // Column index 4, column E with the copies, is hidden.
    QCOMPARE(l->skryte.value(4), true);
    // These are the widths of columns A, D and E.
    QCOMPARE(l->sirky.value(0), 9.57);
    QCOMPARE(l->sirky.value(3), 51.57);
    QCOMPARE(l->sirky.value(4), 61.14);
    // The selection is left on A1.
    QCOMPARE(l->vyber, QStringLiteral("A1"));
    // C5 holds 12.5 as a number, not as text.
    QCOMPARE(x.bunka(K, QStringLiteral("C5"))->druh, Bunka::Druh::Cislo);
}

// Each row puts one column value into risk 1 and selects the matching field. With no title, that
// gives a block with a single field row at row 2. Heights are 15 points per line. "crlf" has two
// lines, so 30. The 150-character text wraps to three lines, so 45, while its first 50 characters
// stay on one line. 27 lines give 27 × 15 = 405. 40 lines would give 600 but stop at 409.
void TestFormatovany::pole_data()
{
    QTest::addColumn<int>("pole");
    QTest::addColumn<QVariantMap>("hodnoty");
    QTest::addColumn<QString>("popis");
    QTest::addColumn<QString>("hodnota");   // C2; "<none>" = no row
    QTest::addColumn<QString>("kopie");     // E2
    QTest::addColumn<int>("druh");          // of C2
    QTest::addColumn<double>("vyska");      // of row 2, points

    // The cell kinds are stored as int so that they fit the test column.
    const int T = int(Bunka::Druh::Text), N = int(Bunka::Druh::Cislo);
    auto r = [](const char* sloupec, const QVariant& v) { return QVariantMap{{QString::fromLatin1(sloupec), v}}; };
    // Text that looks like a formula, a quote, a date or a number stays a text cell, unchanged.
    QTest::newRow("formula text") << int(Pole::System) << r("system", "=1+1") << "Systém :"
                                  << "=1+1" << "=1+1" << T << 15.0;
    QTest::newRow("apostrophe") << int(Pole::Pracovnik) << r("pracovnik", "'Novák") << "Pracovník/činnost :"
                                << "'Novák" << "'Novák" << T << 15.0;
    QTest::newRow("date-like text") << int(Pole::NebezpeciZdroj) << r("nebezpeci_zdroj", "05.03.2005")
                                    << "Zdroj nebezpečí :" << "05.03.2005" << "05.03.2005" << T << 15.0;
    QTest::newRow("number-like text") << int(Pole::NebezpeciDruh) << r("nebezpeci_druh", "1.2")
                                      << "Druh nebezpečí :" << "1.2" << "1.2" << T << 15.0;
    QTest::newRow("crlf") << int(Pole::PoskozeniCharakter) << r("poskozeni_charakter", "a\r\nb")
                          << "Poškození(charakter) :" << "a\nb" << "a\nb" << T << 30.0;
    // "slovo " repeated 25 times is 150 characters.
    const QString dlouhy = QStringLiteral("slovo ").repeated(25);
    QTest::newRow("long text") << int(Pole::Poznamky) << r("poznamky", dlouhy.left(50)) << "Poznámky :"
                               << dlouhy.left(50) << dlouhy.left(50) << T << 15.0;
    QTest::newRow("long wrapped") << int(Pole::NapravnaOpatreni) << r("napravna_opatreni", dlouhy)
                                  << "Nápravná opatření :" << dlouhy << dlouhy << T << 45.0;
    // Builds "1\n2\n…\n40"; chop drops the last line feed. section(…, 0, 26) keeps the first 27
    // lines.
    QString radky;
    for (int i = 1; i <= 40; ++i)
        radky += QString::number(i) + QLatin1Char('\n');
    radky.chop(1);
    const QString radky27 = radky.section(QLatin1Char('\n'), 0, 26);
    QTest::newRow("27 lines") << int(Pole::NapravnaOpatreni) << r("napravna_opatreni", radky27)
                              << "Nápravná opatření :" << radky27 << radky27 << T << 405.0;
    // The highest row the format holds.
    QTest::newRow("40 lines") << int(Pole::NapravnaOpatreni) << r("napravna_opatreni", radky)
                              << "Nápravná opatření :" << radky << radky << T << 409.0;
    // Blanks around a value are kept, unlike those around the title.
    QTest::newRow("blanks kept") << int(Pole::Cil) << r("cil", "  cíl ") << "Cíl :" << "  cíl " << "  cíl " << T << 15.0;
    // A null value shows a single space in C, and the copy cell is absent.
    QTest::newRow("null") << int(Pole::Zdroje) << r("zdroje", QVariant()) << "Zdroje :" << " " << "<none>" << T << 15.0;
    // Lowercase "a" becomes "ano" and "A" becomes "ne". A null value gives a single space, as the
    // next rows show.
    QTest::newRow("law a") << int(Pole::PoruseniLegislativy) << r("legislativa", "a") << "Porušení požadavků :"
                           << "ano" << "ano" << T << 15.0;
    QTest::newRow("law A") << int(Pole::PoruseniLegislativy) << r("legislativa", "A") << "Porušení požadavků :"
                           << "ne" << "ne" << T << 15.0;
    QTest::newRow("law null") << int(Pole::PoruseniLegislativy) << r("legislativa", QVariant())
                              << "Porušení požadavků :" << " " << "<none>" << T << 15.0;
    QTest::newRow("risk number") << int(Pole::Riziko) << r("riziko", 0.1) << "Riziko :" << "0.1" << "0.1" << N << 15.0;
    // A stored date string comes out as a number cell (kind N). Here it is a leap day.
    QTest::newRow("date") << int(Pole::OpatreniTermin) << r("opatreni_termin", "2024-02-29")
                          << "Opatření - termín :" << "d:29.02.2024" << "d:29.02.2024" << N << 15.0;
    // Requirement 3 shows the two texts given to it in pole(), run together and followed by "--".
    QTest::newRow("requirement") << int(Pole::Pozadavek) << r("pozadavek_id", 3) << "Požadavek :"
                                 << "Prvá částDruhá--" << "Prvá částDruhá--" << T << 15.0;
    // Id 0, an id with no requirement (8) and null all give no field row at all.
    QTest::newRow("requirement 0") << int(Pole::Pozadavek) << r("pozadavek_id", 0) << "" << "<none>" << "" << T << 15.0;
    QTest::newRow("requirement missing") << int(Pole::Pozadavek) << r("pozadavek_id", 8) << "" << "<none>" << ""
                                         << T << 15.0;
    QTest::newRow("requirement null") << int(Pole::Pozadavek) << r("pozadavek_id", QVariant()) << "" << "<none>"
                                      << "" << T << 15.0;
}

void TestFormatovany::pole()
{
    QFETCH(int, pole);
    QFETCH(QVariantMap, hodnoty);
    QFETCH(QString, popis);
    QFETCH(QString, hodnota);
    QFETCH(QString, kopie);
    QFETCH(int, druh);
    QFETCH(double, vyska);

    Prostredi t;
    // Requirement 3 exists in every run, whichever field the row selects.
    data::pozadavek(t.db(), 3, QStringLiteral("Prvá část"), QStringLiteral("Druhá"));
    data::riziko(t.db(), 1, hodnoty);
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1}, volby({Pole(pole)}), x));
    // With no field row, row 2 is the first blank row. It spans A2:D2, and the page break is at 2.
    if (hodnota == QLatin1String("<none>")) {
        // No field row: the two blank rows follow the band at once.
        QVERIFY(!x.list(K)->slouceni.contains(QStringLiteral("A2:B2")));
        QVERIFY(x.list(K)->slouceni.contains(QStringLiteral("A2:D2")));
        QCOMPARE(x.list(K)->zlomy, QList<int>{2});
        return;
    }
    QCOMPARE(x.hodnota(K, QStringLiteral("A2")), popis);
    QCOMPARE(x.hodnota(K, QStringLiteral("C2")), hodnota);
    QCOMPARE(x.hodnota(K, QStringLiteral("E2")), kopie);
    QCOMPARE(int(x.bunka(K, QStringLiteral("C2"))->druh), druh);
    QCOMPARE(x.list(K)->vysky.value(2, 15.0), vyska);
    // One field row: the block is row 2, then the two blank rows.
    QCOMPARE(x.list(K)->zlomy, QList<int>{3});
    QCOMPARE(x.stylBunky(K, QStringLiteral("A2"))->okraje, QStringLiteral("LTBR"));
}

// The rows come from the shared zvlastniTexty data function, each holding one text.
void TestFormatovany::zvlastniTexty_data() { ::zvlastniTexty(); }

// The title, field values and sub-table texts; the number after the text and the OOPP table
// show that the rest of the sheet is kept.
void TestFormatovany::zvlastniTexty()
{
    QFETCH(QString, text);
    // The database may change the text it stores, so every check compares against the value it
    // reads back.
    const QString ulozeny = poDatabazi(text);
    Prostredi t;
    data::riziko(t.db(), 1,
                 {{QStringLiteral("system"), text},
                  {QStringLiteral("riziko"), 12.5},
                  {QStringLiteral("poznamky"), text}});
    data::oop(t.db(), 1, text, QStringLiteral("a"));
    data::oop(t.db(), 1, QStringLiteral("Rukavice"), QStringLiteral("n"));
    auto v = volby({Pole::System, Pole::Riziko, Pole::Poznamky});
    v.nadpis = text;
    v.oopp = true;
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1}, v, x));
    QCOMPARE(x.hodnota(K, QStringLiteral("A2")), ulozeny);
    // Reads columns A to E and keeps only A, C and E.
    auto radek = [&x](int r) {
        // The merged cells B and D hold no value.
        const QStringList v = x.radek(K, r, 5);
        return QStringList{v[0], v[2], v[4]};
    };
    QCOMPARE(radek(4), (QStringList{"Systém :", ulozeny, ulozeny}));
    QCOMPARE(radek(5), (QStringList{"Riziko :", "12.5", "12.5"}));
    QCOMPARE(radek(6), (QStringList{"Poznámky :", ulozeny, ulozeny}));
    // The items come in the order the database sorts their names.
    QStringList oopp{x.hodnota(K, QStringLiteral("A9")), x.hodnota(K, QStringLiteral("A10"))};
    oopp.sort();
    QStringList ocekavane{ulozeny, QStringLiteral("Rukavice")};
    ocekavane.sort();
    QCOMPARE(oopp, ocekavane);
}

// A title of control characters, each escaped in the file, longer than its cell holds: cut
// in the title row of every block, the rest of the sheet written.
void TestFormatovany::dlouhyNadpis()
{
    Prostredi t;
    for (qint64 id : {1, 2})
        data::riziko(t.db(), id, {{QStringLiteral("system"), QStringLiteral("S%1").arg(id)}});
    auto v = volby({Pole::System});
    // The text is 5000 copies of U+0001, each written in the file as the seven-character escape
    // _x0001_. The cut keeps 4680 copies, because 4680 × 7 + 1 for the "…" is 32 761, within 32
    // 767; 4681 copies would give 32 768.
    v.nadpis = QString(5000, QChar(1));
    sesit::Sesit s(t.slozka().filePath(QStringLiteral("v.xlsx")));
    // formatovany is called directly so the truncation count can be read from s after saving.
    QCOMPARE(exportrizik::formatovany(t.db(), {1, 2}, v, s, {}), exportrizik::Konec::Hotovo);
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    const QString zkraceny = QString(4680, QChar(1)) + QStringLiteral("…");
    QStringList nadpisy, systemy;
    const xlsx::List* l = x.list(K);
    // Collects the addresses of cells holding the cut title, and the values of C cells that start
    // with "S".
    for (auto it = l->bunky.cbegin(); it != l->bunky.cend(); ++it) {
        if (it->text == zkraceny)
            nadpisy << it.key();
        else if (it->text.startsWith(QLatin1Char('S')) && it.key().startsWith(QLatin1Char('C')))
            systemy << it->text;
    }
    // The second title is at A7 = 2 + 5: a block of title row, blank row, one field row and two
    // blank rows.
    QCOMPARE(nadpisy, (QStringList{"A2", "A7"}));
    QCOMPARE(systemy, (QStringList{"S1", "S2"}));
    // Both cut titles are counted, and the message names the first one, A2.
    QCOMPARE(s.zkraceni().pocet, 2);
    QCOMPARE(textZkraceni(s.zkraceni(), s.cesta()),
             QStringLiteral("Sešit %1 je uložen, ale některé texty byly delší, než buňka pojme (32 767 znaků), a jsou "
                            "zkráceny; zkrácený text končí znakem „…“. Zkrácených buněk: 2, první je na listu "
                            "'Kalvem' v buňce A2.")
                 .arg(s.cesta()));
}

// Three risks of one field each, with the third cancel poll returning true. Each block is three
// rows: its field row and two blank rows. So the first risk's value is at C2, the second's at C5,
// and the breaks are at 3 and 6.
void TestFormatovany::zruseniPoDruhemRiziku()
{
    Prostredi t;
    for (qint64 id : {1, 2, 3})
        data::riziko(t.db(), id, {{QStringLiteral("system"), QStringLiteral("S%1").arg(id)}});
    QStringList popisy;
    QList<int> hodnoty;
    int dotazy = 0;
    exportrizik::Prubeh p;
    p.popis = [&](const QString& s) { popisy << s; };
    p.hodnota = [&](int i) { hodnoty << i; };
    // Each risk is announced, and its bar value set, before the poll. So the third poll stops
    // before risk 3 is written, although "(3/3)" and 3 were already shown.
    p.zruseno = [&] { return ++dotazy == 3; };
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1, 2, 3}, volby({Pole::System}), x, p, exportrizik::Konec::Zruseno));
    QCOMPARE(popisy, (QStringList{"Probíhá export a formátování rizik. (1/3)", "Probíhá export a formátování rizik. (2/3)",
                                  "Probíhá export a formátování rizik. (3/3)"}));
    // The bar goes back to the risks written.
    QCOMPARE(hodnoty, (QList<int>{1, 2, 3, 2}));
    const xlsx::List* l = x.list(K);
    QCOMPARE(x.hodnota(K, QStringLiteral("C2")), QStringLiteral("S1"));
    QCOMPARE(x.hodnota(K, QStringLiteral("C5")), QStringLiteral("S2"));
    QStringList slouceni = l->slouceni;
    slouceni.sort();
    // These are the band plus the merges of two blocks; there is none for a third.
    QCOMPARE(slouceni, (QStringList{"A1:D1", "A2:B2", "A3:D3", "A4:D4", "A5:B5", "A6:D6", "A7:D7", "C2:D2", "C5:D5"}));
    QVERIFY(l->posledniRadek <= 7);
    QCOMPARE(l->zlomy, (QList<int>{3, 6}));
    // The partial workbook is closed as a complete one: the helper column out of sight.
    QCOMPARE(l->skryte.value(4), true);
    QCOMPARE(l->vyber, QStringLiteral("A1"));
}

// If the cancel comes at poll 1, the bar goes 1 then 0 and nothing is written. At poll 3 it goes
// 1, 2, 3, 2 and two risks are written. With 0, ++dotazy is never 0, so all three risks are
// written.
void TestFormatovany::zapsanoNaKonci_data()
{
    QTest::addColumn<int>("zrusitPri"); // the poll that finds the cancel; 0: none does
    QTest::addColumn<QList<int>>("hodnoty");
    QTest::addColumn<int>("zapsano");
    QTest::newRow("stopped before the first risk") << 1 << QList<int>{1, 0} << 0;
    QTest::newRow("stopped before the last risk") << 3 << QList<int>{1, 2, 3, 2} << 2;
    QTest::newRow("complete") << 0 << QList<int>{1, 2, 3} << 3;
}

// Once the loop is over the export tells how many risks the workbook holds, and the bar goes
// back to them from the risk it did not write.
void TestFormatovany::zapsanoNaKonci()
{
    QFETCH(int, zrusitPri);
    QFETCH(QList<int>, hodnoty);
    QFETCH(int, zapsano);
    Prostredi t;
    for (qint64 id : {1, 2, 3})
        data::riziko(t.db(), id, {{QStringLiteral("system"), QStringLiteral("S%1").arg(id)}});
    QList<int> bar;
    QList<std::pair<int, int>> pocty;
    int dotazy = 0;
    exportrizik::Prubeh p;
    p.hodnota = [&](int i) { bar << i; };
    p.zruseno = [&] { return ++dotazy == zrusitPri; };
    // Gets the number written and the total. The one-pair check below shows it is called once.
    p.zapsano = [&](int n, int m) {
        // Told once the bar has its last value.
        QCOMPARE(bar, hodnoty);
        pocty << std::pair{n, m};
    };
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1, 2, 3}, volby({Pole::System}), x, p,
                     zrusitPri ? exportrizik::Konec::Zruseno : exportrizik::Konec::Hotovo));
    QCOMPARE(pocty, (QList<std::pair<int, int>>{{zapsano, 3}}));
    // The workbook holds as many blocks.
    int bloky = 0;
    // Each block has one "Systém :" label, so counting labels counts blocks.
    for (const xlsx::Bunka& b : x.list(K)->bunky)
        bloky += b.text == QStringLiteral("Systém :");
    QCOMPARE(bloky, zapsano);
}

// Ids that a file written elsewhere may hold: each risk gets its own block with its own
// value, equipment and sub-tasks, also 2.5 beside the risk 3 and an id beyond the 64-bit range.
// A value that no cell holds as a number is written as its text, in the helper column too.
void TestFormatovany::idMimoCelaCisla()
{
    // The three risks are saved under ids 100 to 102 and then given ids 2.5, 3 and 1e19 by
    // data::preznac. The sub-tables are still matched to each risk by the new id.
    Prostredi t;
    const std::vector<double> ids{2.5, 3, 1e19};
    for (int i = 0; i < 3; ++i) {
        data::riziko(t.db(), 100 + i, {{QStringLiteral("system"), QStringLiteral("S%1").arg(i)}});
        data::ukol(t.db(), 100 + i, QStringLiteral("2024-05-01"), QStringLiteral("Novák"), QStringLiteral("u%1").arg(i));
        data::oop(t.db(), 100 + i, QStringLiteral("o%1").arg(i), QStringLiteral("a"));
        data::preznac(t.db(), 100 + i, ids[std::size_t(i)]);
    }
    // -9e999 is beyond the double range. The checks below expect it back as the text "-inf" in C3
    // and its copy E3.
    t.db().exec(QStringLiteral("UPDATE kalvem SET riziko = -9e999 WHERE id_riziko = 2.5"));
    auto v = volby({Pole::System, Pole::Riziko});
    v.oopp = true;
    v.dilciUkoly = true;
    xlsx::Sesit x;
    QVERIFY(exportuj(t, ids, v, x));
    // Per risk: two field rows, the equipment and the sub-task tables (separator, header, one
    // row each), two blank rows.
    for (int i = 0; i < 3; ++i) {
        // Each block is 10 rows: two field rows, three equipment rows, three sub-task rows and two
        // blank rows. From r: the field rows are r and r+1, the equipment item is at r+4 and the
        // task at r+7.
        const int r = 2 + 10 * i;
        QCOMPARE(x.hodnota(K, QStringLiteral("C%1").arg(r)), QStringLiteral("S%1").arg(i));
        QCOMPARE(x.hodnota(K, QStringLiteral("A%1").arg(r + 4)), QStringLiteral("o%1").arg(i));
        QCOMPARE(x.hodnota(K, QStringLiteral("D%1").arg(r + 7)), QStringLiteral("u%1").arg(i));
    }
    // Each break is on the first blank row of its block: 10, 20, 30.
    QCOMPARE(x.list(K)->zlomy, (QList<int>{10, 20, 30}));
    for (const char* a : {"C3", "E3"}) {
        const Bunka* b = x.bunka(K, QString::fromLatin1(a));
        QVERIFY(b);
        QCOMPARE(b->druh, Bunka::Druh::Text);
        QCOMPARE(b->text, QStringLiteral("-inf"));
    }
}

void TestFormatovany::idZaMezi_data() { idyZaMezi(); }

// A risk whose id the engine reads as another whole number (2^53 + 1 as 2^53) or as no number
// at all gets its own block, once, with its own equipment and sub-task, not those of the risk
// 2^53 beside it.
void TestFormatovany::idZaMezi()
{
    QFETCH(QString, hodnota);
    Prostredi t;
    // Gives the three risk ids for this row's value, in the order their systems N, R and P are
    // checked.
    const std::vector<qint64> rizika = data::sousedeZaMezi(t.db(), hodnota);
    auto v = volby({Pole::System});
    v.oopp = true;
    v.dilciUkoly = true;
    sesit::Sesit s(t.slozka().filePath(QStringLiteral("v.xlsx")));
    QCOMPARE(exportrizik::formatovany(t.db(), rizika, v, s, {}), exportrizik::Konec::Hotovo);
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    // Per risk: its field row, the equipment and the sub-task tables (separator, header, one
    // row each), two blank rows.
    const QStringList systemy{"N", "R", "P"};
    for (int i = 0; i < 3; ++i) {
        // Each block is 9 rows: one field row, then 3 + 3 sub-table rows, then 2 blank rows. The
        // equipment item is at r+3 and the task at r+6.
        const int r = 2 + 9 * i;
        QCOMPARE(x.hodnota(K, QStringLiteral("C%1").arg(r)), systemy[i]);
        QCOMPARE(x.hodnota(K, QStringLiteral("A%1").arg(r + 3)), "o-" + systemy[i]);
        QCOMPARE(x.hodnota(K, QStringLiteral("D%1").arg(r + 6)), "u-" + systemy[i]);
    }
    QCOMPARE(x.list(K)->zlomy, (QList<int>{9, 18, 27}));
    QCOMPARE(x.list(K)->posledniRadek, 26); // the last risk's sub-task: nothing after it
}

void TestFormatovany::chybejiciAPrazdne()
{
    Prostredi t;
    // Id 99 has no risk and is skipped without a block, so B starts at row 5 right after A's
    // block.
    data::riziko(t.db(), 5, {{QStringLiteral("system"), QStringLiteral("A")}});
    data::riziko(t.db(), 6, {{QStringLiteral("system"), QStringLiteral("B")}});
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {5, 99, 6}, volby({Pole::System}), x));
    QCOMPARE(x.hodnota(K, QStringLiteral("C2")), QStringLiteral("A"));
    QCOMPARE(x.hodnota(K, QStringLiteral("C5")), QStringLiteral("B"));
    QCOMPARE(x.list(K)->zlomy, (QList<int>{3, 6}));

    xlsx::Sesit prazdny;
    // With no ids, only the band merge is written, there are no breaks, and column E is still
    // hidden.
    QVERIFY(exportuj(t, {}, volby({Pole::System}), prazdny));
    QCOMPARE(prazdny.list(K)->slouceni, QStringList{QStringLiteral("A1:D1")});
    QVERIFY(prazdny.list(K)->zlomy.isEmpty());
    QCOMPARE(prazdny.list(K)->skryte.value(4), true);
}

void TestFormatovany::nevejdeSeNaList()
{
    Prostredi t;
    QVariantMap pole;
    for (const char* s : {"system", "pracovnik", "poznamky"})
        pole.insert(QString::fromLatin1(s), QStringLiteral("x"));
    data::riziko(t.db(), 1, pole);
    data::ukol(t.db(), 1, QVariant(), QStringLiteral("Novák"), QStringLiteral("Úkol"));
    // 40 000 blocks of 31 rows each: more than a sheet holds.
    const std::vector<qint64> ids(40000, 1); // the row of risk 1
    // volby({}) gives an empty set, and set() then turns every field on.
    auto v = volby({});
    v.pole.set();
    v.dilciUkoly = true;
    int kroky = 0;
    exportrizik::Prubeh p;
    p.popis = [&](const QString&) { ++kroky; };
    const QString cesta = t.slozka().filePath(QStringLiteral("dlouhy.xlsx"));
    qint64 radku = 0;
    // The writer is built inside try, so it is gone before the file checks below.
    try {
        sesit::Sesit s(cesta);
        exportrizik::formatovany(t.db(), ids, v, s, p);
    } catch (const sesit::Chyba& e) {
        QCOMPARE(e.druh(), sesit::Chyba::Druh::Preteceni);
        radku = e.radku();
    }
    // The band, then per risk 24 field rows (no requirement), the sub-task table of three
    // rows and two blank rows.
    QCOMPARE(radku, 1 + 40000 * 29);
    // Refused before a single block was built.
    QCOMPARE(kroky, 0);
    // No file is left at cesta, and the folder holds only the file t.cesta() names.
    QVERIFY(!QFileInfo::exists(cesta));
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(t.cesta()).fileName()});
}

void TestFormatovany::blokyJsouStejne()
{
    // Every block is written on its own: the later ones must come out as the first.
    Prostredi t;
    data::pozadavek(t.db(), 3, QStringLiteral("Požadavek"));
    data::predpis(t.db(), 10, QStringLiteral("262/2006 Sb."), QStringLiteral("Zákoník práce"),
                  QStringLiteral("2006-05-21"));
    data::odkaz(t.db(), 3, 10);
    const QString dlouhy = QStringLiteral("slovo ").repeated(25);
    for (qint64 id : {1, 2, 3}) {
        data::riziko(t.db(), id,
                     {{QStringLiteral("system"), QStringLiteral("Dílna")},
                      {QStringLiteral("riziko"), 12.5},
                      {QStringLiteral("opatreni_termin"), QStringLiteral("2024-02-29")},
                      {QStringLiteral("napravna_opatreni"), dlouhy},
                      {QStringLiteral("pozadavek_id"), 3}});
        data::oop(t.db(), id, QStringLiteral("Brýle"), QStringLiteral("a"));
        data::ukol(t.db(), id, QStringLiteral("2024-03-05"), QStringLiteral("Novák"), QStringLiteral("Školení"));
    }
    auto v = volby({Pole::System, Pole::Riziko, Pole::NapravnaOpatreni, Pole::OpatreniTermin, Pole::Pozadavek,
                    Pole::Poznamky});
    v.nadpis = QStringLiteral("Hodnocení");
    v.predpisy = v.oopp = v.dilciUkoly = true;
    xlsx::Sesit x;
    QVERIFY(exportuj(t, {1, 2, 3}, v, x));
    const xlsx::List* l = x.list(K);
    QVERIFY(l);
    // The band, then blocks of 2 title rows, 6 field rows, 3 sub-tables of 3 rows and 2
    // blank rows.
    constexpr int BLOK = 2 + 6 + 9 + 2;
    // The last two rows hold merges alone.
    QCOMPARE(l->posledniRadek, 3 * BLOK - 1);
    QCOMPARE(l->zlomy, (QList<int>{BLOK, 2 * BLOK, 3 * BLOK}));
    // Row 6 is the third field row, after two title rows and the System and Riziko rows.
    QCOMPARE(l->vysky.value(2 + 2 + 2), 45.0); // the long measure wraps to three lines
    // Each row of blocks 2 and 3 is compared with the same row of block 1: the five values, the
    // height (-1 meaning no entry) and every style attribute.
    for (int b = 1; b < 3; ++b) {
        for (int r = 2; r <= 1 + BLOK; ++r) {
            const int r2 = r + b * BLOK;
            QCOMPARE(x.radek(K, r2, 5), x.radek(K, r, 5));
            QCOMPARE(l->vysky.value(r2, -1), l->vysky.value(r, -1));
            for (int c = 0; c < 5; ++c) {
                const xlsx::Styl* s1 = x.stylBunky(K, xlsx::adresa(c, r));
                const xlsx::Styl* s2 = x.stylBunky(K, xlsx::adresa(c, r2));
                QCOMPARE(bool(s2), bool(s1));
                if (!s1)
                    continue;
                const QString kde = xlsx::adresa(c, r2);
                QVERIFY2(s2->tucne == s1->tucne && s2->velikost == s1->velikost && s2->pismo == s1->pismo &&
                             s2->vypln == s1->vypln && s2->okraje == s1->okraje && s2->vodorovne == s1->vodorovne &&
                             s2->svisle == s1->svisle && s2->zalomit == s1->zalomit &&
                             s2->formatCisla == s1->formatCisla,
                         qPrintable(kde));
            }
        }
    }
    // The merges of every block, shifted by its place.
    QStringList prvni, vsechny = l->slouceni;
    // Keeps the merges whose first cell lies in block 1, rows 2 to 20.
    for (const QString& m : l->slouceni) {
        const QStringList casti = m.split(QLatin1Char(':'));
        const int r = QStringView(casti[0]).mid(1).toInt();
        if (r >= 2 && r <= 1 + BLOK)
            prvni << m;
    }
    // There are 2 title merges, 6 field rows × 2, 3 regulation merges (separator, header, row), 5
    // equipment merges, 3 sub-task merges and 2 blank rows: 27 in all.
    QCOMPARE(prvni.size(), 2 + 12 + 3 + 5 + 3 + 2);
    // The band merge plus 3 × 27, so 82.
    QCOMPARE(vsechny.size(), 1 + 3 * prvni.size());
    for (int b = 1; b < 3; ++b)
        for (const QString& m : prvni) {
            const QStringList casti = m.split(QLatin1Char(':'));
            // Adds b × BLOK to the row after the one-letter column: in block 2, A8 becomes A27.
            auto posun = [&](const QString& a) {
                return a.left(1) + QString::number(QStringView(a).mid(1).toInt() + b * BLOK);
            };
            QVERIFY2(vsechny.contains(posun(casti[0]) + QLatin1Char(':') + posun(casti[1])), qPrintable(m));
        }
    // The date keeps its format in every block, in the value and in its copy.
    QCOMPARE(x.hodnota(K, xlsx::adresa(2, 2 + 2 + 3 + 2 * BLOK)), QStringLiteral("d:29.02.2024"));
    QCOMPARE(x.hodnota(K, xlsx::adresa(4, 2 + 2 + 3 + 2 * BLOK)), QStringLiteral("d:29.02.2024"));
}
