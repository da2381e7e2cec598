/*
 * Tests the protective-equipment export, from a seeded database to a workbook that is read back.
 * radkyRizik picks the risks of chosen workplaces and feeds them to podleSystemu, while
 * podlePracovniku gathers each worker's items over every risk. zapis takes either list with the
 * same items and writes the sheet into a sesit::Sesit. ulozANacti saves that workbook and parses
 * it into an xlsx::Sesit, whose cells, styles, merges and row heights the tests compare. Progress
 * and cancel are watched through the Prubeh callbacks, and an overflowing list through the error
 * zapis throws.
 */
#include "tst_oopp.h"

#include "data.h"
#include "pomoc.h"

#include "db/database.h"
#include "export/exportoopp.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFileInfo>

namespace {

using exportoopp::Polozka;

// The only sheet the export writes, as podleSystemu checks through x.nazvy().
const QString L = exportoopp::LIST;
const QString NOVAK = QStringLiteral("Novák");
const QString OBRIEN = QStringLiteral("O'Brien Šťastný");
const QString PRAZDNY = QStringLiteral("Prázdný");
const QString DVOJI = QStringLiteral("Dvojí");
const QString JINY = QStringLiteral("Jiný");

// A closed risk gets a date in opatreni_splneno. Neither gathering drops it: O'Brien's Přilba from
// closed risk 3 appears in both listings.
void riziko(kdb::Database& db, qint64 id, const QString& system, const QString& pracovnik, bool uzavrene = false)
{
    QVariantMap pole{{QStringLiteral("system"), system}, {QStringLiteral("pracovnik"), pracovnik}};
    if (uzavrene)
        pole.insert(QStringLiteral("opatreni_splneno"), QStringLiteral("2024-01-01"));
    data::riziko(db, id, pole);
}

// Two chosen workplaces and one more; workers with provided and missing items, only
// missing ones, none, and one standing at both chosen workplaces.
void naplnit(kdb::Database& db)
{
    const QString dilna = QStringLiteral("Dílna"), sklad = QStringLiteral("Sklad"), kancl = QStringLiteral("Kancelář");
    riziko(db, 1, dilna, NOVAK);
    data::oop(db, 1, QStringLiteral("Brýle"), QStringLiteral("a"));
    data::oop(db, 1, QStringLiteral("Rukavice"), QStringLiteral("a"));
    data::oop(db, 1, QStringLiteral("Respirátor"), QStringLiteral("n"));
    data::oop(db, 1, QStringLiteral("Zástěra"), QStringLiteral("x")); // neither provided nor missing
    riziko(db, 2, dilna, NOVAK);
    data::oop(db, 2, QStringLiteral("Brýle"), QStringLiteral("a")); // the same item again: once
    data::oop(db, 2, QStringLiteral("Obuv"), QStringLiteral("a"));
    data::oop(db, 2, QStringLiteral("Rukavice"), QStringLiteral("n")); // provided elsewhere: both columns
    riziko(db, 3, sklad, OBRIEN, true);
    data::oop(db, 3, QStringLiteral("Přilba"), QStringLiteral("n"));
    riziko(db, 4, dilna, PRAZDNY);
    riziko(db, 5, dilna, DVOJI);
    data::oop(db, 5, QStringLiteral("Štít"), QStringLiteral("a"));
    riziko(db, 6, sklad, DVOJI);
    data::oop(db, 6, QStringLiteral("Štít"), QStringLiteral("a"));
    riziko(db, 7, kancl, NOVAK); // not a chosen workplace
    data::oop(db, 7, QStringLiteral("Helma"), QStringLiteral("a"));
    riziko(db, 8, kancl, JINY);
    data::oop(db, 8, QStringLiteral("Plášť"), QStringLiteral("n"));
}

// Every name becomes a chosen item, and zapis keeps their order in the sheet.
std::vector<Polozka> vsechny(const QStringList& jmena)
{
    std::vector<Polozka> v;
    for (const QString& j : jmena)
        v.push_back({j, true});
    return v;
}

// The texts of A..C; a cell without a text reads as "".
QStringList radek(const xlsx::Sesit& x, int r)
{
    QStringList v = x.radek(L, r, 3);
    for (QString& h : v)
        if (h == QLatin1String("<none>"))
            h.clear();
    return v;
}

} // namespace

void TestOopp::podleSystemu()
{
    Prostredi t;
    naplnit(t.db());
    const QStringList systemy{QStringLiteral("Dílna"), QStringLiteral("Sklad")};
    // Risks 1 to 6 stand at Dílna or Sklad. Risks 7 and 8 at Kancelář are left out.
    const auto radky = exportoopp::radkyRizik(t.db(), systemy);
    QCOMPARE(radky.size(), std::size_t(6));
    // The list order, not the order of the risks.
    auto polozky = vsechny({DVOJI, NOVAK, OBRIEN, PRAZDNY});
    // Jiný is unchosen, so it is not among the 4 counted and gets no block.
    polozky.insert(polozky.begin() + 1, Polozka{JINY, false});
    const auto seznamy = exportoopp::podleSystemu(t.db(), polozky, radky);
    QCOMPARE(seznamy.pocetVybranych, 4);

    sesit::Sesit s(t.slozka().filePath(exportoopp::NAZEV_SOUBORU));
    QCOMPARE(exportoopp::zapis(s, polozky, seznamy, true, systemy.join(QStringLiteral(", ")), {}),
             exportrizik::Konec::Hotovo);
    // tituly() spans zero-based rows 0 to 3, from the title down to the column head on sheet row
    // 4. Without a system line, podlePracovniku's sheet ends it at 2.
    QCOMPARE(s.list(L)->tituly(), std::make_pair(0, 3));
    // Uses the spreadsheet header codes: "Stránka P z N" centred and the date on the right.
    QCOMPARE(s.list(L)->zahlavi(), QStringLiteral("&CStránka &P z &N&R&D"));
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    QCOMPARE(x.nazvy(), QStringList{L});

    QCOMPARE(x.hodnota(L, "A1"), QStringLiteral("Seznam osobních ochranných pracovních prostředků (OOPP)"));
    QCOMPARE(x.hodnota(L, "A2"), QStringLiteral("Pro systémy: Dílna, Sklad"));
    QCOMPARE(radek(x, 4), (QStringList{"Pracovník/činnost", "Přidělené OOPP", "Chybějící OOPP"}));
    QVERIFY(x.list(L)->slouceni.contains(QStringLiteral("A2:C2")));
    QCOMPARE(x.stylBunky(L, "B4")->vypln, QStringLiteral("99CCFF"));
    QCOMPARE(x.stylBunky(L, "B4")->okraje, QStringLiteral("LTBR"));

    // Dvojí's Štít comes from both workplaces but shows once, and so does Novák's Brýle from risks
    // 1 and 2. Rukavice fills both columns because risk 1 provides it and risk 2 lacks it.
    // Zástěra, marked "x", appears nowhere. Prázdný has no items and still gets one empty row.
    const QList<QStringList> ocekavane{
        {DVOJI, "Štít", ""},
        {NOVAK, "Brýle", "Respirátor"},
        {"", "Rukavice", "Rukavice"},
        {"", "Obuv", ""},
        {OBRIEN, "", "Přilba"},
        {PRAZDNY, "", ""},
    };
    for (int i = 0; i < ocekavane.size(); ++i)
        QCOMPARE(radek(x, 5 + i), ocekavane[i]);
    // Six rows starting at row 5 end at row 10.
    QCOMPARE(x.list(L)->posledniRadek, 10);
    // Each block is framed, with lines between the columns and none between its rows.
    QCOMPARE(x.stylBunky(L, "A5")->okraje, QStringLiteral("LTBR"));
    QCOMPARE(x.stylBunky(L, "A6")->okraje, QStringLiteral("LTR"));
    QCOMPARE(x.stylBunky(L, "B7")->okraje, QStringLiteral("LR"));
    QCOMPARE(x.stylBunky(L, "C8")->okraje, QStringLiteral("LBR"));
    QCOMPARE(x.stylBunky(L, "C10")->okraje, QStringLiteral("LTBR"));
    QCOMPARE(x.stylBunky(L, "B6")->pismo, QStringLiteral("Arial CE"));
    QCOMPARE(x.stylBunky(L, "B6")->svisle, QStringLiteral("center"));
}

void TestOopp::podlePracovniku()
{
    Prostredi t;
    naplnit(t.db());
    // Nikdo has no risk and is still written, as a name with empty columns.
    const auto polozky = vsechny({NOVAK, OBRIEN, QStringLiteral("Nikdo")});
    const auto seznamy = exportoopp::podlePracovniku(t.db(), polozky);
    sesit::Sesit s(t.slozka().filePath(exportoopp::NAZEV_SOUBORU));
    QCOMPARE(exportoopp::zapis(s, polozky, seznamy, false, QString(), {}), exportrizik::Konec::Hotovo);
    QCOMPARE(s.list(L)->tituly(), std::make_pair(0, 2));
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    // With no systems, the second row holds a single space and the column head moves up to row 3.
    QCOMPARE(x.hodnota(L, "A2"), QStringLiteral(" "));
    QCOMPARE(radek(x, 3), (QStringList{"Pracovník/činnost", "Přidělené OOPP", "Chybějící OOPP"}));
    // Every workplace counts, closed risks too.
    QCOMPARE(radek(x, 4), (QStringList{NOVAK, "Brýle", "Respirátor"}));
    QCOMPARE(radek(x, 5), (QStringList{"", "Rukavice", "Rukavice"}));
    QCOMPARE(radek(x, 6).mid(1, 1), QStringList{"Obuv"});
    // Helma comes from risk 7 at Kancelář, which is no chosen workplace.
    QCOMPARE(radek(x, 7).mid(1, 1), QStringList{"Helma"});
    QCOMPARE(radek(x, 8), (QStringList{OBRIEN, "", "Přilba"}));
    QCOMPARE(x.hodnota(L, "A9"), QStringLiteral("Nikdo"));
    QCOMPARE(x.list(L)->posledniRadek, 9);
}

void TestOopp::radekSystemu_data()
{
    QTest::addColumn<int>("delka");
    QTest::addColumn<int>("nasobek");
    QTest::addColumn<double>("vyska");
    // The lengths sit where the multiple changes: 45 keeps one line, 46 and 134 take two, and 135
    // takes three. 225 also takes three, a tie settled to the even side. The height is 15 points
    // per line, so 27 lines give 405, while 28 lines would give 420 and are held at 409.
    QTest::newRow("45 keeps") << 45 << 1 << 15.0;
    QTest::newRow("46 doubles") << 46 << 2 << 30.0;
    QTest::newRow("134 doubles") << 134 << 2 << 30.0;
    QTest::newRow("135 triples") << 135 << 3 << 45.0;
    QTest::newRow("225 half to even") << 225 << 3 << 45.0;
    QTest::newRow("27 lines") << 2385 << 27 << 405.0;
    // The highest row the format holds.
    QTest::newRow("28 lines") << 2430 << 28 << 409.0;
}

void TestOopp::radekSystemu()
{
    QFETCH(int, delka);
    QFETCH(int, nasobek);
    QFETCH(double, vyska);
    // Repeats one non-Latin letter, so the length in characters equals the length in UTF-16 codes.
    const QString seznam(delka, QChar(u'ž'));
    QCOMPARE(exportoopp::nasobekVysky(seznam), nasobek);
    Prostredi t;
    sesit::Sesit s(t.slozka().filePath(exportoopp::NAZEV_SOUBORU));
    // With no items the sheet holds only its head (title, system line, blank row, column head), so
    // its last row is 4.
    exportoopp::zapis(s, {}, {}, true, seznam, {});
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    // The default height is not written.
    QCOMPARE(x.list(L)->vysky.value(2, 15.0), vyska);
    QCOMPARE(x.hodnota(L, "A2"), QStringLiteral("Pro systémy: ") + seznam);
    QCOMPARE(x.list(L)->posledniRadek, 4);
}

// A risk whose id a file written elsewhere holds as 2.5 or 1e19 brings its own equipment to
// its worker, not that of the risk 3 that 2.5 would round to.
void TestOopp::idMimoCelaCisla()
{
    Prostredi t;
    const QString dilna = QStringLiteral("Dílna");
    riziko(t.db(), 100, dilna, NOVAK);
    data::oop(t.db(), 100, QStringLiteral("Brýle"), QStringLiteral("a"));
    // The id changes only after the item is added, so the item has to follow its risk under the
    // new id.
    data::preznac(t.db(), 100, 2.5);
    riziko(t.db(), 3, dilna, OBRIEN);
    data::oop(t.db(), 3, QStringLiteral("Přilba"), QStringLiteral("n"));
    riziko(t.db(), 101, dilna, JINY);
    data::oop(t.db(), 101, QStringLiteral("Obuv"), QStringLiteral("a"));
    // 1e19 lies beyond the range of a 64-bit integer, so it cannot be carried as one.
    data::preznac(t.db(), 101, 1e19);
    const auto radky = exportoopp::radkyRizik(t.db(), {dilna});
    QCOMPARE(radky.size(), std::size_t(3));
    // The rows come in id order: 2.5, then 3, then 1e19.
    QCOMPARE(radky[0].id, 2.5);
    QCOMPARE(radky[2].id, 1e19);
    const auto seznamy = exportoopp::podleSystemu(t.db(), vsechny({NOVAK, OBRIEN, JINY}), radky);
    QCOMPARE(seznamy.poskytnute, (std::vector<exportoopp::Dvojice>{{NOVAK, QStringLiteral("Brýle")},
                                                                   {JINY, QStringLiteral("Obuv")}}));
    QCOMPARE(seznamy.chybejici, (std::vector<exportoopp::Dvojice>{{OBRIEN, QStringLiteral("Přilba")}}));
}

void TestOopp::zvlastniTexty_data() { ::zvlastniTexty(); }

// The workplace, the worker and the item, gathered both ways; the item after the text kept.
void TestOopp::zvlastniTexty()
{
    QFETCH(QString, text);
    // u is the text as the database keeps it. Both the lookup by workplace and the expected cells
    // use u, not the raw text.
    const QString u = poDatabazi(text);
    Prostredi t;
    riziko(t.db(), 1, text, text);
    data::oop(t.db(), 1, text, QStringLiteral("a"));
    data::oop(t.db(), 1, QStringLiteral("Brýle"), QStringLiteral("n"));
    const auto polozky = vsechny({u});
    {
        // The block lands on row 5, below the system line. In the worker listing further down it
        // lands on row 4.
        const auto seznamy = exportoopp::podleSystemu(t.db(), polozky, exportoopp::radkyRizik(t.db(), {u}));
        sesit::Sesit s(t.slozka().filePath(exportoopp::NAZEV_SOUBORU));
        QCOMPARE(exportoopp::zapis(s, polozky, seznamy, true, u, {}), exportrizik::Konec::Hotovo);
        xlsx::Sesit x;
        QVERIFY(ulozANacti(s, x));
        QCOMPARE(x.hodnota(L, "A2"), QStringLiteral("Pro systémy: ") + u);
        QCOMPARE(radek(x, 5), (QStringList{u, u, "Brýle"}));
        QCOMPARE(x.list(L)->posledniRadek, 5);
    }
    const auto seznamy = exportoopp::podlePracovniku(t.db(), polozky);
    sesit::Sesit s(t.slozka().filePath(exportoopp::NAZEV_SOUBORU));
    QCOMPARE(exportoopp::zapis(s, polozky, seznamy, false, QString(), {}), exportrizik::Konec::Hotovo);
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    QCOMPARE(radek(x, 4), (QStringList{u, u, "Brýle"}));
    QCOMPARE(x.list(L)->posledniRadek, 4);
}

void TestOopp::zruseniPoPrvnim()
{
    Prostredi t;
    naplnit(t.db());
    std::vector<Polozka> polozky = vsechny({NOVAK, OBRIEN, PRAZDNY});
    // The unchosen Dvojí takes the first place, so the chosen workers are counted as places 2 to 4
    // of 4.
    polozky.insert(polozky.begin(), Polozka{DVOJI, false});
    const auto seznamy = exportoopp::podlePracovniku(t.db(), polozky);
    QStringList popisy;
    QList<int> hodnoty;
    int dotazu = 0;
    exportrizik::Prubeh p;
    p.popis = [&](const QString& s) { popisy << s; };
    p.hodnota = [&](int i) { hodnoty << i; };
    // The first poll lets Novák through. The second stops the loop after the text for place 3 is
    // shown, before O'Brien's block is written.
    p.zruseno = [&] { return ++dotazu == 2; };
    sesit::Sesit s(t.slozka().filePath(exportoopp::NAZEV_SOUBORU));
    QCOMPARE(exportoopp::zapis(s, polozky, seznamy, false, QString(), p), exportrizik::Konec::Zruseno);
    QCOMPARE(popisy, (QStringList{"Probíhá export a formátování OOPP.", "Probíhá export a formátování rizik. (2/4)",
                                  "Probíhá export a formátování rizik. (3/4)"}));
    QCOMPARE(hodnoty, (QList<int>{0, 1, 2, 1})); // back to the workers written
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    // Novák's four rows fill rows 4 to 7. Row 8, where O'Brien would start, stays empty.
    QCOMPARE(x.hodnota(L, "A4"), NOVAK);
    QCOMPARE(x.list(L)->posledniRadek, 7);
    QCOMPARE(radek(x, 8), (QStringList{"", "", ""}));
}

void TestOopp::zapsanoNaKonci_data()
{
    QTest::addColumn<int>("zrusitPri"); // the poll that finds the cancel; 0: none does
    QTest::addColumn<QList<int>>("hodnoty");
    QTest::addColumn<int>("zapsano");
    QTest::addColumn<int>("bloku");
    // Stopping at the first poll writes nobody: the bar goes 0, 1 and back to 0, and the reported
    // place is 0.
    QTest::newRow("stopped before the first worker") << 1 << QList<int>{0, 1, 0} << 0 << 0;
    QTest::newRow("stopped before the second worker") << 2 << QList<int>{0, 1, 2, 1} << 2 << 1;
    // Prázdný is the last one written, at place 4 of 5. The unchosen Dvojí at the end does not
    // move that place.
    QTest::newRow("complete") << 0 << QList<int>{0, 1, 2, 3} << 4 << 3;
}

// Once the loop is over the export tells the place in the list of the last worker written,
// counted as its running text counts, and the bar goes back to the workers written.
void TestOopp::zapsanoNaKonci()
{
    QFETCH(int, zrusitPri);
    QFETCH(QList<int>, hodnoty);
    QFETCH(int, zapsano);
    QFETCH(int, bloku);
    Prostredi t;
    naplnit(t.db());
    std::vector<Polozka> polozky = vsechny({NOVAK, OBRIEN, PRAZDNY});
    polozky.insert(polozky.begin(), Polozka{DVOJI, false});
    // With an unchosen item at each end, the place written differs from the number of chosen
    // workers.
    polozky.push_back(Polozka{DVOJI, false});
    const auto seznamy = exportoopp::podlePracovniku(t.db(), polozky);
    QList<int> bar;
    QList<std::pair<int, int>> pocty;
    int dotazu = 0;
    exportrizik::Prubeh p;
    p.hodnota = [&](int i) { bar << i; };
    p.zruseno = [&] { return ++dotazu == zrusitPri; };
    p.zapsano = [&](int n, int m) {
        // By the time zapsano is called, the bar already has its final values.
        QCOMPARE(bar, hodnoty);
        pocty << std::pair{n, m};
    };
    sesit::Sesit s(t.slozka().filePath(exportoopp::NAZEV_SOUBORU));
    QCOMPARE(exportoopp::zapis(s, polozky, seznamy, false, QString(), p),
             zrusitPri ? exportrizik::Konec::Zruseno : exportrizik::Konec::Hotovo);
    // zapsano is called exactly once, always with the full list length of 5, whether the loop was
    // stopped or finished.
    QCOMPARE(pocty, (QList<std::pair<int, int>>{{zapsano, 5}}));
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    QStringList pracovnici;
    // Worker names are the non-empty column-A cells below the head, which takes rows 1 to 3.
    for (auto it = x.list(L)->bunky.cbegin(); it != x.list(L)->bunky.cend(); ++it)
        if (it.key().startsWith(QLatin1Char('A')) && it.key() != QStringLiteral("A1") &&
            it.key() != QStringLiteral("A2") && it.key() != QStringLiteral("A3") && !it->text.isEmpty())
            pracovnici << it->text;
    QCOMPARE(pracovnici.size(), bloku);
}

void TestOopp::nevejdeSeNaList()
{
    Prostredi t;
    // The three head rows and one row for each worker: one row more than a sheet holds.
    const std::vector<Polozka> polozky(std::size_t(sesit::POCET_RADKU - 2), Polozka{NOVAK, true});
    // With empty lists each worker takes exactly one row. pocetVybranych is set by hand because
    // nothing gathered it.
    exportoopp::Seznamy seznamy;
    seznamy.pocetVybranych = int(polozky.size());
    int kroky = 0;
    exportrizik::Prubeh p;
    p.popis = [&](const QString&) { ++kroky; };
    p.hodnota = [&](int) { ++kroky; };
    const QString cesta = t.slozka().filePath(exportoopp::NAZEV_SOUBORU);
    qint64 radku = 0;
    try {
        sesit::Sesit s(cesta);
        exportoopp::zapis(s, polozky, seznamy, false, QString(), p);
    } catch (const sesit::Chyba& e) {
        QCOMPARE(e.druh(), sesit::Chyba::Druh::Preteceni);
        radku = e.radku();
    }
    // The error carries the number of rows the sheet would need.
    QCOMPARE(radku, sesit::POCET_RADKU + 1);
    // Refused before anything was made.
    QCOMPARE(kroky, 0);
    // The folder holds only the database's own file, so neither the workbook nor any temporary
    // file was made.
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(t.cesta()).fileName()});
}
