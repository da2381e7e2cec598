#include "tst_pozadavky.h"

#include "data.h"

#include "db/database.h"
#include "regulations/pozadavky.h"

#include <QTest>

using pozadavky::Casti;

namespace {

const QString UZAVRENE =
    QStringLiteral("Tento požadavek nelze upravovat (je zavedena v uzavřených položkách rizik) !!! ");
const QString OTEVRENE = QStringLiteral("Pozor, tento požadavek je používán v neuzavřených rizikách !!! Pokud budete se "
                                        "změnou souhlasit, bude provedena ve všech neuzavřených položkách rizik.)");
const QString EXISTUJE = QStringLiteral("Tento požadavek již existuje");
const QString PRAZDNY = QStringLiteral("Požadavek musí být vyplněn!!!");
const QString SMAZAT = QStringLiteral("Opravdu chcete vymazat tento požadavek? ");
const QString NELZE_SMAZAT =
    QStringLiteral("Tento požadavek nelze smazat (je zavedena v odpovídajících položkách rizik) !!! ");

QList<int> delky(const Casti& c)
{
    QList<int> d;
    for (const QString& s : c)
        d << pozadavky::delka(s);
    return d;
}

// A text of n characters that shows where each one came from: its position in base 10
// cycled through a Czech alphabet.
QString text(int n)
{
    static const QString abeceda = QStringLiteral("aábcčdďeéěfghchiíjklmnňoópqrřsštťuúůvwxyýzž");
    QString t;
    for (int i = 0; i < n; ++i)
        t += abeceda.at(i % abeceda.size());
    return t;
}

} // namespace

void TestPozadavky::casti_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("delky");

    QTest::newRow("empty") << QString() << QList<int>{0, 0, 0, 0};
    QTest::newRow("one character") << QStringLiteral("ř") << QList<int>{1, 0, 0, 0};
    QTest::newRow("exactly 250") << text(250) << QList<int>{250, 0, 0, 0};
    QTest::newRow("251") << text(251) << QList<int>{250, 1, 0, 0};
    QTest::newRow("600") << text(600) << QList<int>{250, 250, 100, 0};
    QTest::newRow("exactly 1000") << text(1000) << QList<int>{250, 250, 250, 250};
    QTest::newRow("Czech letters count as one") << QString(251, u'ž') << QList<int>{250, 1, 0, 0};
    // A character outside the basic plane is one character of the database, two of UTF-16.
    QTest::newRow("outside the basic plane at the cut")
        << QString(249, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b")
        << QList<int>{250, 1, 0, 0};
}

void TestPozadavky::casti()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, delky);
    const Casti c = pozadavky::rozdel(text);
    QCOMPARE(::delky(c), delky);
    QCOMPARE(c[0] + c[1] + c[2] + c[3], text);
    QCOMPARE(pozadavky::spoj(c), text);
}

void TestPozadavky::spojeni()
{
    // The shown text is the pieces joined, then trimmed as a whole only.
    QCOMPARE(pozadavky::spoj({QStringLiteral("  a "), QStringLiteral(" b"), QString(), QStringLiteral("  ")}),
             QStringLiteral("a  b"));
    // Line breaks: the database keeps CR LF, two characters of the thousand.
    const QString ulozeny = pozadavky::naUlozeni(QStringLiteral("a\nb"));
    QCOMPARE(ulozeny, QStringLiteral("a\r\nb"));
    QCOMPARE(pozadavky::delka(ulozeny), 4);
    QCOMPARE(pozadavky::naObrazovku(ulozeny), QStringLiteral("a\nb"));
    // A letter typed as a base letter and a combining caron is stored as the one letter.
    QCOMPARE(pozadavky::delka(pozadavky::naUlozeni(QStringLiteral("r\u030C"))), 1);
}

void TestPozadavky::novy_data()
{
    QTest::addColumn<QStringList>("pred");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("odkazy");
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<qint64>("zobrazit"); // -1: the editor stays
    QTest::addColumn<QStringList>("po");

    const QString a = QStringLiteral("Q 1|Alfa|||");
    QTest::newRow("first requirement")
        << QStringList{} << "Alfa" << QStringList{} << "" << qint64(1) << QStringList{"Q 1|Alfa|||"};
    QTest::newRow("lowest free id, with links")
        << QStringList{a, "Q 2|Beta|||", "Q 4|Delta|||", "L 3|9"} << "Gama" << QStringList{"7", "5"} << ""
        << qint64(3) << QStringList{a, "Q 2|Beta|||", "Q 3|Gama|||", "Q 4|Delta|||", "L 3|7", "L 3|5"};
    QTest::newRow("an id a closed risk still names is skipped")
        << QStringList{a, "R 7|2|2001-01-01"} << "Gama" << QStringList{} << "" << qint64(3)
        << QStringList{a, "Q 3|Gama|||", "R 7|2|2001-01-01"};
    QTest::newRow("pieces trimmed at the cut")
        << QStringList{} << QString(249, u'x') + QStringLiteral("  y") << QStringList{} << "" << qint64(1)
        << QStringList{"Q 1|" + QString(249, u'x') + "|y||"};
    QTest::newRow("blanks only") << QStringList{a} << "     " << QStringList{"5"} << PRAZDNY << qint64(-1)
                                 << QStringList{a};
    QTest::newRow("same text") << QStringList{a} << "Alfa" << QStringList{} << EXISTUJE << qint64(-1)
                               << QStringList{a};
    QTest::newRow("same text in other letter case")
        << QStringList{a} << "ALFA" << QStringList{} << EXISTUJE << qint64(-1) << QStringList{a};
    QTest::newRow("apostrophes stored as typed")
        << QStringList{} << "It's -- '; x" << QStringList{} << "" << qint64(1) << QStringList{"Q 1|It's -- '; x|||"};
    // The editor hands its text over with CR LF; a stored text is the same whatever its
    // line breaks, also where they move the cut between the pieces.
    const QString lf = QStringLiteral("Q 1|") + QString(249, u'x') + QStringLiteral("\n|Beta||");
    QTest::newRow("same text stored with LF")
        << QStringList{lf} << QString(249, u'x') + QStringLiteral("\r\nBeta") << QStringList{} << EXISTUJE
        << qint64(-1) << QStringList{lf};
    QTest::newRow("same text stored with CR")
        << QStringList{"Q 1|Alfa\rBeta|||"} << "alfa\r\nbeta" << QStringList{} << EXISTUJE << qint64(-1)
        << QStringList{"Q 1|Alfa\rBeta|||"};
    QTest::newRow("line break where a blank was")
        << QStringList{"Q 1|Alfa Beta|||"} << "Alfa\r\nBeta" << QStringList{} << "" << qint64(2)
        << QStringList{"Q 1|Alfa Beta|||", "Q 2|Alfa\r\nBeta|||"};
}

void TestPozadavky::novy()
{
    QFETCH(QStringList, pred);
    QFETCH(QString, text);
    QFETCH(QStringList, odkazy);
    QFETCH(QString, zprava);
    QFETCH(qint64, zobrazit);
    QFETCH(QStringList, po);

    DatabazeTestu t;
    data::obnov(t.db(), pred);
    SkriptKomunikace k(mimoTransakci(t.db()));
    const pozadavky::Vysledek v = pozadavky::ulozNovy(t.db(), text, odkazy, 42, k);
    QCOMPARE(k.texty(), zprava.isEmpty() ? QStringList{} : QStringList{zprava});
    QCOMPARE(k.chyby, QStringList{});
    QCOMPARE(v.prohlizeni ? v.zobrazit : -1, zobrazit);
    QCOMPARE(data::snimek(t.db()), data::serad(po));
}

void TestPozadavky::novyPlnyRozsah()
{
    DatabazeTestu t;
    data::naplnRozsah(t.db(), "pozadavky");
    const QStringList pred = data::snimek(t.db());
    SkriptKomunikace k(mimoTransakci(t.db()));
    const pozadavky::Vysledek v = pozadavky::ulozNovy(t.db(), QStringLiteral("Nový"), {}, 1, k);
    QCOMPARE(k.texty(), QStringList{pozadavky::ZADNE_VOLNE_ID});
    QCOMPARE(k.chyby, QStringList{});
    QVERIFY(!v.prohlizeni);
    QCOMPARE(data::snimek(t.db()), pred);
}

void TestPozadavky::novyChybaStroje()
{
    DatabazeTestu t;
    data::obnov(t.db(), {"Q 1|Alfa|||"});
    t.db().exec(QStringLiteral("PRAGMA query_only = 1"));
    SkriptKomunikace k(mimoTransakci(t.db()));
    const pozadavky::Vysledek v = pozadavky::ulozNovy(t.db(), QStringLiteral("Beta"), {"3"}, 1, k);
    t.db().exec(QStringLiteral("PRAGMA query_only = 0"));
    QCOMPARE(k.texty(),
             QStringList{QStringLiteral("Řádek nebyl vložen z důvodu chyby: 8. Kontaktujte administrátora úlohy !")});
    QCOMPARE(k.chyby, QStringList{});
    QVERIFY(v.prohlizeni);
    QCOMPARE(v.zobrazit, qint64(1)); // the requirement shown before "Nový"
    QCOMPARE(data::snimek(t.db()), QStringList{"Q 1|Alfa|||"});
}

void TestPozadavky::zamcenaDatabaze()
{
    DatabazeTestu t;
    data::obnov(t.db(), {"Q 1|Alfa|||", "L 1|5"});
    // Another copy of the program is writing the file for longer than this one waits.
    std::unique_ptr<kdb::Database> jina = testprostredi::otevri(t.cesta());
    jina->exec(QStringLiteral("BEGIN IMMEDIATE"));
    SkriptKomunikace k(mimoTransakci(t.db()));
    const pozadavky::Vysledek v =
        pozadavky::ulozUpravu(t.db(), 1, QStringLiteral("Alfa"), pozadavky::rozdel(QStringLiteral("Alfa")), {"6"}, k);
    jina->exec(QStringLiteral("ROLLBACK"));
    QCOMPARE(k.texty(),
             QStringList{QStringLiteral("Požadavek nebyl upraven z důvodu chyby: 5. Kontaktujte administrátora úlohy !")});
    QCOMPARE(k.chyby, QStringList{});
    QVERIFY(v.prohlizeni);
    QVERIFY(!v.zapsano);
    QCOMPARE(data::snimek(t.db()), (QStringList{"Q 1|Alfa|||", "L 1|5"}));
}

void TestPozadavky::uprava_data()
{
    QTest::addColumn<QStringList>("pred");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("odkazy");
    QTest::addColumn<QList<bool>>("odpovedi");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<bool>("prohlizeni");
    QTest::addColumn<QStringList>("po");

    const QString a = QStringLiteral("Q 1|Alfa|||");
    const QString b = QStringLiteral("Q 2|Beta|||");
    const QString la = QStringLiteral("L 1|5");
    const QString otevrene = QStringLiteral("R 10|1|");
    const QString uzavrene = QStringLiteral("R 11|1|2024-05-01");

    QTest::newRow("text changed") << QStringList{a, b, la} << "Alfa 2" << QStringList{"6", "5"} << QList<bool>{}
                                  << QStringList{} << true << QStringList{"Q 1|Alfa 2|||", b, "L 1|6", "L 1|5"};
    QTest::newRow("closed risk: changed text refused")
        << QStringList{a, la, uzavrene} << "Alfa 2" << QStringList{"6"} << QList<bool>{} << QStringList{UZAVRENE}
        << false << QStringList{a, la, uzavrene};
    QTest::newRow("closed risk: links alone saved")
        << QStringList{a, la, uzavrene} << "Alfa" << QStringList{"6"} << QList<bool>{} << QStringList{} << true
        << QStringList{a, "L 1|6", uzavrene};
    QTest::newRow("open risk: asked, yes")
        << QStringList{a, la, otevrene} << "Alfa 2" << QStringList{"5"} << QList<bool>{true} << QStringList{OTEVRENE}
        << true << QStringList{"Q 1|Alfa 2|||", la, otevrene};
    QTest::newRow("open risk: asked, no")
        << QStringList{a, la, otevrene} << "Alfa 2" << QStringList{} << QList<bool>{false} << QStringList{OTEVRENE}
        << false << QStringList{a, la, otevrene};
    QTest::newRow("open risk, unchanged text: no question")
        << QStringList{a, la, otevrene} << "Alfa" << QStringList{} << QList<bool>{} << QStringList{} << true
        << QStringList{a, otevrene};
    QTest::newRow("same text as another") << QStringList{a, b} << "BETA" << QStringList{} << QList<bool>{}
                                          << QStringList{EXISTUJE} << false << QStringList{a, b};
    QTest::newRow("letter case of its own text") << QStringList{a, b} << "ALFA" << QStringList{} << QList<bool>{}
                                                 << QStringList{} << true << QStringList{"Q 1|ALFA|||", b};
    QTest::newRow("emptied text") << QStringList{a, la} << "   " << QStringList{} << QList<bool>{}
                                  << QStringList{PRAZDNY} << false << QStringList{a, la};
    QTest::newRow("rows without a regulation and doubles are skipped")
        << QStringList{a, la} << "Alfa" << QStringList{"", "7", " 7 ", "x", "5"} << QList<bool>{} << QStringList{}
        << true << QStringList{a, "L 1|7", "L 1|5"};
    QTest::newRow("blank at the cut kept")
        << QStringList{a} << QString(249, u'x') + QStringLiteral("  y") << QStringList{} << QList<bool>{}
        << QStringList{} << true << QStringList{"Q 1|" + QString(249, u'x') + " | y||"};
    // A text the user left as it was keeps the line breaks and the pieces it is stored with.
    const QString lf = QStringLiteral("Q 1|") + QString(249, u'x') + QStringLiteral("\n|Beta||");
    QTest::newRow("stored line breaks kept")
        << QStringList{lf, la} << QString(249, u'x') + QStringLiteral("\r\nBeta") << QStringList{"5"} << QList<bool>{}
        << QStringList{} << true << QStringList{lf, la};
    QTest::newRow("same text as another stored with LF")
        << QStringList{a, "Q 2|Beta\nGama|||"} << "Beta\r\nGama" << QStringList{} << QList<bool>{}
        << QStringList{EXISTUJE} << false << QStringList{a, "Q 2|Beta\nGama|||"};
    QTest::newRow("requirement deleted meanwhile")
        << QStringList{b} << "Alfa 2" << QStringList{"5"} << QList<bool>{} 
        << QStringList{"Požadavek nebyl upraven z důvodu chyby: 0. Kontaktujte administrátora úlohy !"} << true
        << QStringList{b};
}

void TestPozadavky::uprava()
{
    QFETCH(QStringList, pred);
    QFETCH(QString, text);
    QFETCH(QStringList, odkazy);
    QFETCH(QList<bool>, odpovedi);
    QFETCH(QStringList, zpravy);
    QFETCH(bool, prohlizeni);
    QFETCH(QStringList, po);

    DatabazeTestu t;
    data::obnov(t.db(), pred);
    SkriptKomunikace k(mimoTransakci(t.db()));
    k.odpovedi.assign(odpovedi.begin(), odpovedi.end());
    const Casti puvodni = pozadavky::rozdel(QStringLiteral("Alfa"));
    const pozadavky::Vysledek v = pozadavky::ulozUpravu(t.db(), 1, text, puvodni, odkazy, k);
    QCOMPARE(k.texty(), zpravy);
    QCOMPARE(k.chyby, QStringList{});
    QVERIFY(k.odpovedi.empty());
    QCOMPARE(v.prohlizeni, prohlizeni);
    if (prohlizeni)
        QCOMPARE(v.zobrazit, qint64(1));
    QCOMPARE(data::snimek(t.db()), data::serad(po));
}

void TestPozadavky::vymazani_data()
{
    QTest::addColumn<QStringList>("pred");
    QTest::addColumn<int>("pozice");
    QTest::addColumn<QList<bool>>("odpovedi");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<qint64>("zobrazit"); // -1: stays
    QTest::addColumn<QStringList>("po");

    const QString a = QStringLiteral("Q 1|Alfa|||");
    const QString b = QStringLiteral("Q 2|Beta|||");
    const QString c = QStringLiteral("Q 3|Gama|||");
    QTest::newRow("middle shows the next")
        << QStringList{a, b, c, "L 2|5", "L 1|5"} << 2 << QList<bool>{true} << QStringList{SMAZAT} << qint64(3)
        << QStringList{a, c, "L 1|5"};
    QTest::newRow("last shows the one before")
        << QStringList{a, b, c} << 3 << QList<bool>{true} << QStringList{SMAZAT} << qint64(2) << QStringList{a, b};
    QTest::newRow("only one shows none") << QStringList{b} << 1 << QList<bool>{true} << QStringList{SMAZAT}
                                         << qint64(0) << QStringList{};
    QTest::newRow("answer no") << QStringList{a, b} << 1 << QList<bool>{false} << QStringList{SMAZAT} << qint64(-1)
                               << QStringList{a, b};
    QTest::newRow("open risk refuses")
        << QStringList{a, b, "R 10|1|"} << 1 << QList<bool>{} << QStringList{NELZE_SMAZAT} << qint64(-1)
        << QStringList{a, b, "R 10|1|"};
    QTest::newRow("closed risk keeps the deleted id")
        << QStringList{a, b, "R 10|1|2024-01-01"} << 1 << QList<bool>{true} << QStringList{SMAZAT} << qint64(2)
        << QStringList{b, "R 10|1|2024-01-01"};
}

void TestPozadavky::vymazani()
{
    QFETCH(QStringList, pred);
    QFETCH(int, pozice);
    QFETCH(QList<bool>, odpovedi);
    QFETCH(QStringList, zpravy);
    QFETCH(qint64, zobrazit);
    QFETCH(QStringList, po);

    DatabazeTestu t;
    data::obnov(t.db(), pred);
    const std::vector<qint64> seznam = pozadavky::seznam(t.db());
    SkriptKomunikace k(mimoTransakci(t.db()));
    k.odpovedi.assign(odpovedi.begin(), odpovedi.end());
    const pozadavky::Vysledek v = pozadavky::vymaz(t.db(), seznam, pozice, k);
    QCOMPARE(k.texty(), zpravy);
    QCOMPARE(k.chyby, QStringList{});
    QCOMPARE(v.prohlizeni ? v.zobrazit : -1, zobrazit);
    QCOMPARE(data::snimek(t.db()), data::serad(po));
}

void TestPozadavky::cteni()
{
    DatabazeTestu t;
    data::obnov(t.db(), {"Q 1|Cé|||", "Q 2|ch|||", "Q 3|h|||", "Q 4|" + QString(250, u'a') + "|" + QString(250, u'b') +
                                                                 "|" + QString(100, u'c') + "|",
                         "P 5|Zákon|12|Název|2001-03-05|", "L 2|9", "L 2|5"});
    // Czech order of the first piece: c, h, ch.
    QCOMPARE(pozadavky::seznam(t.db()), (std::vector<qint64>{4, 1, 3, 2}));
    QCOMPARE(pozadavky::text(t.db(), 4).value_or(QString()),
             QString(250, u'a') + QString(250, u'b') + QString(100, u'c'));
    QVERIFY(!pozadavky::text(t.db(), 9));
    // Links in the order of their key, by regulation id, whatever order they were saved in;
    // one to a regulation that is gone stays, empty.
    const auto p = predpisy::predpisyPozadavku(t.db(), 2);
    QCOMPARE(int(p.size()), 2);
    QVERIFY(p[0]);
    QCOMPARE(p[0]->id, qint64(5));
    QCOMPARE(p[0]->cislo, QStringLiteral("12"));
    QCOMPARE(p[0]->vydano, QDate(2001, 3, 5));
    QVERIFY(!p[1]);
    QVERIFY(predpisy::predpisyPozadavku(t.db(), 1).empty());
    QVERIFY(predpisy::predpisyPozadavku(t.db(), 0).empty());
}
