#include "tst_predpisy.h"

#include "data.h"

#include "db/database.h"
#include "regulations/dokumenty.h"
#include "regulations/predpisy.h"
#include "regulations/zaznam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using predpisy::Hodnoty;
using predpisy::Pole;
using predpisy::Rezim;

Q_DECLARE_METATYPE(predpisy::Rezim)
Q_DECLARE_METATYPE(predpisy::Pole)
Q_DECLARE_METATYPE(dokumenty::Stav)

namespace {

const QString NEZAPSANO = QStringLiteral("Řádek nebyl vložen z důvodu chyby: 0. Kontaktujte administrátora úlohy !");
const QString DUPLICITA = QStringLiteral("Tento predpis (číslo) již existuje !");

// "typ|cislo|nazev|datum|poznamka|soubor,soubor"
Hodnoty hodnoty(const QString& s)
{
    const QStringList p = s.split(QLatin1Char('|'));
    Hodnoty h{p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), {}};
    if (!p.value(5).isEmpty())
        h.dokumenty = p.value(5).split(QLatin1Char(','));
    return h;
}

} // namespace

void TestPredpisy::volneId_data()
{
    QTest::addColumn<QList<qint64>>("ulozena");
    QTest::addColumn<qint64>("ocekavane"); // 0: none

    QTest::newRow("empty table") << QList<qint64>{} << qint64(1);
    QTest::newRow("gap") << QList<qint64>{1, 2, 4} << qint64(3);
    QTest::newRow("first free") << QList<qint64>{2, 3} << qint64(1);
    QTest::newRow("after the last") << QList<qint64>{1, 2, 3} << qint64(4);
    QTest::newRow("ids beyond the range do not count") << QList<qint64>{1, 60000} << qint64(2);
}

void TestPredpisy::volneId()
{
    QFETCH(QList<qint64>, ulozena);
    QFETCH(qint64, ocekavane);
    DatabazeTestu t;
    for (qint64 id : ulozena)
        data::obnov(t.db(), {QStringLiteral("P %1|Zákon|C%1|N||").arg(id), QStringLiteral("Q %1|P%1|||").arg(id)});
    QCOMPARE(predpisy::najdiVolneId(t.db(), predpisy::Ciselna::Predpisy).value_or(0), ocekavane);
    QCOMPARE(predpisy::najdiVolneId(t.db(), predpisy::Ciselna::Pozadavky).value_or(0), ocekavane);
}

void TestPredpisy::volneIdPlnyRozsah()
{
    DatabazeTestu t;
    data::naplnRozsah(t.db(), "predpisy");
    QVERIFY(!predpisy::najdiVolneId(t.db(), predpisy::Ciselna::Predpisy));
    t.db().execute(QStringLiteral("DELETE FROM predpisy WHERE predpis_id = ?"), qint64(49999));
    QCOMPARE(predpisy::najdiVolneId(t.db(), predpisy::Ciselna::Predpisy).value_or(0), qint64(49999));
}

void TestPredpisy::volneIdPojmenovane_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<qint64>("predpis");
    QTest::addColumn<qint64>("pozadavek");

    QTest::newRow("a closed risk keeps the id of its deleted requirement")
        << QStringList{"Q 1|A|||", "R 5|2|2001-01-01"} << qint64(1) << qint64(3);
    QTest::newRow("so does an open risk") << QStringList{"R 5|1|"} << qint64(1) << qint64(2);
    QTest::newRow("a risk without a requirement keeps nothing") << QStringList{"R 5|0|"} << qint64(1) << qint64(1);
    QTest::newRow("a requirement's link keeps the id of a deleted regulation")
        << QStringList{"P 1|Zákon|1|N||", "L 4|2"} << qint64(3) << qint64(1);
    QTest::newRow("documents of a deleted regulation keep nothing") << QStringList{"D 1|a.pdf"} << qint64(1)
                                                                    << qint64(1);
    QTest::newRow("links of a deleted requirement keep nothing") << QStringList{"L 1|7"} << qint64(1) << qint64(1);
}

void TestPredpisy::volneIdPojmenovane()
{
    QFETCH(QStringList, radky);
    QFETCH(qint64, predpis);
    QFETCH(qint64, pozadavek);
    DatabazeTestu t;
    data::obnov(t.db(), radky);
    QCOMPARE(predpisy::najdiVolneId(t.db(), predpisy::Ciselna::Predpisy).value_or(0), predpis);
    QCOMPARE(predpisy::najdiVolneId(t.db(), predpisy::Ciselna::Pozadavky).value_or(0), pozadavek);
}

void TestPredpisy::ulozeni_data()
{
    QTest::addColumn<QStringList>("pred");     // the rows before (data::snimek form)
    QTest::addColumn<Rezim>("rezim");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("zadano");       // the window's inputs
    QTest::addColumn<bool>("jenCteni");        // every write fails: a check must not write
    QTest::addColumn<QString>("zprava");       // "" = none
    QTest::addColumn<Pole>("fokus");
    QTest::addColumn<QString>("aktivni");      // "" = not set
    QTest::addColumn<QStringList>("po");

    const QString a = QStringLiteral("P 1|Zákon|12/2001|Zákon o všem|2001-03-05|pozn");
    const QString b = QStringLiteral("P 2|Vyhláška|ABC|Vyhláška o něčem||");
    const QString d1 = QStringLiteral("D 1|a.pdf");
    const QString d2 = QStringLiteral("D 2|b.doc");

    QTest::newRow("new into an empty table")
        << QStringList{} << Rezim::Novy << qint64(0) << "Zákon|12/2001|Název|05.03.2001|pozn|x.pdf,y.doc" << false
        << "" << Pole::Zadne << "1"
        << QStringList{"P 1|Zákon|12/2001|Název|2001-03-05|pozn", "D 1|x.pdf", "D 1|y.doc"};
    QTest::newRow("new takes the lowest free id")
        << QStringList{a, b, "P 4|Zákon|Z4|N4||"} << Rezim::Novy << qint64(0) << "Zákon|9| Nové |__.__.____|  |"
        << false << "" << Pole::Zadne << "3"
        << QStringList{a, b, "P 3|Zákon|9|Nové||", "P 4|Zákon|Z4|N4||"};
    QTest::newRow("new over the documents a deleted regulation of its id left")
        << QStringList{a, "D 2|stare.pdf"} << Rezim::Novy << qint64(0) << "Zákon|9|N|__.__.____||n.xls" << false << ""
        << Pole::Zadne << "2" << QStringList{a, "P 2|Zákon|9|N||", "D 2|n.xls"};
    QTest::newRow("new skips the id a requirement still links to")
        << QStringList{a, "L 7|2", "L 7|1"} << Rezim::Novy << qint64(0) << "Zákon|9|N|__.__.____||n.xls" << false
        << "" << Pole::Zadne << "3" << QStringList{a, "P 3|Zákon|9|N||", "D 3|n.xls", "L 7|2", "L 7|1"};
    QTest::newRow("text with an apostrophe is stored as typed")
        << QStringList{} << Rezim::Novy << qint64(0) << "Zákon|O'1|Ná'zev -- x|__.__.____|'; DROP TABLE predpisy|"
        << false << "" << Pole::Zadne << "1" << QStringList{"P 1|Zákon|O'1|Ná'zev -- x||'; DROP TABLE predpisy"};
    QTest::newRow("edit of the name keeps the date and the documents")
        << QStringList{a, d1} << Rezim::Upravit << qint64(1) << "Zákon|12/2001|Jiný název|05.03.2001|pozn|a.pdf"
        << false << "" << Pole::Zadne << "1" << QStringList{"P 1|Zákon|12/2001|Jiný název|2001-03-05|pozn", d1};
    QTest::newRow("edit clearing the date and the documents")
        << QStringList{a, d1} << Rezim::Upravit << qint64(1) << "Zákon|12/2001|Zákon o všem|__.__.____|pozn|"
        << false << "" << Pole::Zadne << "1" << QStringList{"P 1|Zákon|12/2001|Zákon o všem||pozn"};
    QTest::newRow("edit unchanged closes without writing")
        << QStringList{a, d1} << Rezim::Upravit << qint64(1) << "Zákon| 12/2001 |Zákon o všem|05.03.2001|pozn|a.pdf"
        << true << "" << Pole::Zadne << "" << QStringList{a, d1};
    // The window hands its texts over with CR LF; texts stored with LF or CR LF are the
    // same, and those the user left keep their stored form.
    const QString zl = QStringLiteral("P 1|Zákon|12/2001|Zákon\no všem|2001-03-05|pozn\r\nDruhá");
    QTest::newRow("edit unchanged whatever the line breaks closes without writing")
        << QStringList{zl} << Rezim::Upravit << qint64(1)
        << "Zákon|12/2001|Zákon\r\no všem|05.03.2001|pozn\r\nDruhá|"
        << true << "" << Pole::Zadne << "" << QStringList{zl};
    QTest::newRow("edit of the note keeps the name's line breaks")
        << QStringList{zl} << Rezim::Upravit << qint64(1)
        << "Zákon|12/2001|Zákon\r\no všem|05.03.2001|jiná\r\nDruhá|"
        << false << "" << Pole::Zadne << "1"
        << QStringList{"P 1|Zákon|12/2001|Zákon\no všem|2001-03-05|jiná\r\nDruhá"};
    QTest::newRow("edit changing only the letter case of its number")
        << QStringList{a, b} << Rezim::Upravit << qint64(2) << "Vyhláška|abc|Vyhláška o něčem|__.__.____||" << false
        << "" << Pole::Zadne << "2" << QStringList{a, "P 2|Vyhláška|abc|Vyhláška o něčem||"};
    QTest::newRow("edit to the number of another")
        << QStringList{a, b} << Rezim::Upravit << qint64(2) << "Vyhláška|12/2001|Vyhláška o něčem|__.__.____||"
        << true << DUPLICITA << Pole::Cislo << "" << QStringList{a, b};
    QTest::newRow("delete takes its documents and requirement links")
        << QStringList{a, b, d1, d2, "L 5|1", "L 5|2", "L 6|1"} << Rezim::Vymazat << qint64(1)
        << "Zákon|12/2001|Zákon o všem|05.03.2001|pozn|a.pdf" << false << "" << Pole::Zadne << ""
        << QStringList{b, d2, "L 5|2"};
    QTest::newRow("duplicate number")
        << QStringList{b} << Rezim::Novy << qint64(0) << "Zákon|ABC|N|__.__.____||" << true << DUPLICITA << Pole::Cislo
        << "" << QStringList{b};
    QTest::newRow("duplicate number between blanks")
        << QStringList{b} << Rezim::Novy << qint64(0) << "Zákon|  ABC |N|__.__.____||" << true << DUPLICITA
        << Pole::Cislo << "" << QStringList{b};
    QTest::newRow("number differing in letter case only")
        << QStringList{b} << Rezim::Novy << qint64(0) << "Zákon|abc|N|__.__.____||" << false << "" << Pole::Zadne
        << "1" << QStringList{"P 1|Zákon|abc|N||", b};
    QTest::newRow("duplicate number behind a letter-case twin")
        << QStringList{"P 1|Zákon|abc|N||", b} << Rezim::Novy << qint64(0) << "Zákon|ABC|N|__.__.____||" << true
        << DUPLICITA << Pole::Cislo << "" << QStringList{"P 1|Zákon|abc|N||", b};
    QTest::newRow("untouched new record")
        << QStringList{} << Rezim::Novy << qint64(0) << "||||__.__.____||" << true
        << "Číslo musí být vyplněno !!!" << Pole::Cislo << "" << QStringList{};
    QTest::newRow("no type") << QStringList{} << Rezim::Novy << qint64(0) << "|5|N|__.__.____||" << true
                             << "Položka typ musí být zvolena !!!" << Pole::Typ << "" << QStringList{};
    QTest::newRow("empty name") << QStringList{a} << Rezim::Upravit << qint64(1) << "Zákon|12/2001|   |05.03.2001|pozn|"
                                << true << predpisy::NAZEV_PRAZDNY << Pole::Nazev << "" << QStringList{a};
    QTest::newRow("date that does not exist")
        << QStringList{} << Rezim::Novy << qint64(0) << "Zákon|5|N|31.02.2004||" << true
        << "Zadejte datum ve tvaru DD.MM.RRRR !" << Pole::Vydano << "" << QStringList{};
    // A stored date "Vydáno" of a year nobody types stays as stored while the box is left as loaded.
    for (const char* rok : {"0100", "0001"}) {
        const QString r = QString::fromLatin1(rok);
        QTest::newRow(qPrintable(QStringLiteral("edit keeps the stored year ") + r))
            << QStringList{"P 1|Zákon|12/2001|Zákon o všem|" + r + "-05-01|pozn"} << Rezim::Upravit << qint64(1)
            << "Zákon|12/2001|Jiný název|01.05." + r + "|pozn|" << false << "" << Pole::Zadne << "1"
            << QStringList{"P 1|Zákon|12/2001|Jiný název|" + r + "-05-01|pozn"};
        QTest::newRow(qPrintable(QStringLiteral("edit typing the year ") + r))
            << QStringList{a} << Rezim::Upravit << qint64(1) << "Zákon|12/2001|Zákon o všem|01.05." + r + "|pozn|"
            << true << "Zadejte datum ve tvaru DD.MM.RRRR !" << Pole::Vydano << "" << QStringList{a};
    }
    QTest::newRow("document name the table cannot hold: nothing is written")
        << QStringList{} << Rezim::Novy << qint64(0) << "Zákon|5|N|__.__.____||ok.pdf," + QString(251, u'ř') << false
        << NEZAPSANO << Pole::Zadne << "1" << QStringList{};
    QTest::newRow("engine refuses every write")
        << QStringList{a} << Rezim::Upravit << qint64(1) << "Zákon|12/2001|Nový|05.03.2001|pozn|" << true
        << "Řádek nebyl vložen z důvodu chyby: 8. Kontaktujte administrátora úlohy !" << Pole::Zadne << "1"
        << QStringList{a};
    QTest::newRow("edit of a regulation deleted meanwhile")
        << QStringList{b} << Rezim::Upravit << qint64(1) << "Zákon|12/2001|Nový|05.03.2001|pozn|" << false
        << NEZAPSANO << Pole::Zadne << "1" << QStringList{b};
}

void TestPredpisy::ulozeni()
{
    QFETCH(QStringList, pred);
    QFETCH(Rezim, rezim);
    QFETCH(qint64, id);
    QFETCH(QString, zadano);
    QFETCH(bool, jenCteni);
    QFETCH(QString, zprava);
    QFETCH(Pole, fokus);
    QFETCH(QString, aktivni);
    QFETCH(QStringList, po);

    DatabazeTestu t;
    data::obnov(t.db(), pred);
    Hodnoty nacteno;
    if (rezim != Rezim::Novy) {
        if (const auto p = predpisy::nacti(t.db(), id))
            nacteno = predpisy::hodnotyZaznamu(*p, dokumenty::nacti(t.db(), id));
        else
            nacteno = hodnoty(QStringLiteral("Zákon|12/2001|Zákon o všem|05.03.2001|pozn|"));
    }
    if (jenCteni)
        t.db().exec(QStringLiteral("PRAGMA query_only = 1"));

    SkriptKomunikace k(mimoTransakci(t.db()));
    const predpisy::Vysledek v = predpisy::uloz(t.db(), rezim, id, nacteno, hodnoty(zadano), k);
    t.db().exec(QStringLiteral("PRAGMA query_only = 0"));

    QCOMPARE(k.texty(), zprava.isEmpty() ? QStringList{} : QStringList{zprava});
    QCOMPARE(k.chyby, QStringList{});
    QCOMPARE(v.fokus, fokus);
    QCOMPARE(v.zavrit, fokus == Pole::Zadne);
    QCOMPARE(v.aktivni.value_or(QString()), aktivni);
    QCOMPARE(v.zapsano, zprava.isEmpty() && !jenCteni);
    QCOMPARE(data::snimek(t.db()), data::serad(po));
}

void TestPredpisy::plnyRozsah()
{
    DatabazeTestu t;
    data::naplnRozsah(t.db(), "predpisy");
    const QStringList pred = data::snimek(t.db());
    SkriptKomunikace k(mimoTransakci(t.db()));
    const predpisy::Vysledek v =
        predpisy::uloz(t.db(), Rezim::Novy, 0, {}, hodnoty(QStringLiteral("Zákon|nové|N|__.__.____||")), k);
    QCOMPARE(k.texty(), QStringList{predpisy::ZADNE_VOLNE_ID});
    QCOMPARE(k.chyby, QStringList{});
    QVERIFY(!v.zavrit);
    QVERIFY(!v.zapsano);
    QCOMPARE(data::snimek(t.db()), pred);
}

void TestPredpisy::seznam_data()
{
    QTest::addColumn<QString>("pole");
    QTest::addColumn<bool>("vzestupne");
    QTest::addColumn<QList<qint64>>("poradi");

    // 1: "Č 2", Zákon, "ch", no date; 2: "C 10", Vyhláška, "h", 2001; 3: "D", Nařízení, "c", 1999
    QTest::newRow("number ascending, Czech order") << "cislo" << true << QList<qint64>{2, 1, 3};
    QTest::newRow("number descending") << "cislo" << false << QList<qint64>{3, 1, 2};
    QTest::newRow("name: ch after h") << "nazev" << true << QList<qint64>{3, 2, 1};
    QTest::newRow("date: none first") << "vydano" << true << QList<qint64>{1, 3, 2};
    QTest::newRow("type descending") << "typ" << false << QList<qint64>{1, 2, 3};
    QTest::newRow("unknown field orders by number") << "cislo; DROP TABLE predpisy" << true << QList<qint64>{2, 1, 3};
}

void TestPredpisy::seznam()
{
    QFETCH(QString, pole);
    QFETCH(bool, vzestupne);
    QFETCH(QList<qint64>, poradi);
    DatabazeTestu t;
    data::obnov(t.db(), {"P 1|Zákon|Č 2|ch||", "P 2|Vyhláška|C 10|h|2001-01-01|", "P 3|Nařízení|D|c|1999-12-31|x"});
    QList<qint64> ids;
    for (const predpisy::Predpis& p : predpisy::nactiSeznam(t.db(), pole, vzestupne))
        ids << p.id;
    QCOMPARE(ids, poradi);
}

void TestPredpisy::dokument_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<dokumenty::Stav>("stav");
    QTest::addColumn<QString>("cil"); // the file it resolves to, relative to the test folder

    using dokumenty::Stav;
    QTest::newRow("bare name") << "a.pdf" << Stav::Nalezen << "dok/a.pdf";
    QTest::newRow("Czech name with blanks") << "Zákon č. 1.doc" << Stav::Nalezen << "dok/Zákon č. 1.doc";
    QTest::newRow("missing") << "b.pdf" << Stav::Nenalezen << "";
    QTest::newRow("with a slash") << "pod/c.pdf" << Stav::Odmitnut << "";
    QTest::newRow("with a backslash") << "pod\\c.pdf" << Stav::Odmitnut << "";
    QTest::newRow("parent folder") << "../venku.pdf" << Stav::Odmitnut << "";
    QTest::newRow("two dots") << ".." << Stav::Odmitnut << "";
    QTest::newRow("absolute") << "/etc/passwd" << Stav::Odmitnut << "";
    QTest::newRow("empty") << "" << Stav::Odmitnut << "";
    QTest::newRow("link leading outside") << "odkaz.pdf" << Stav::Odmitnut << "";
    QTest::newRow("link inside the folder") << "vnitrni.pdf" << Stav::Nalezen << "dok/a.pdf";
    QTest::newRow("a folder") << "slozka.pdf" << Stav::Nenalezen << "";
}

void TestPredpisy::dokument()
{
    QFETCH(QString, nazev);
    QFETCH(dokumenty::Stav, stav);
    QFETCH(QString, cil);
    QTemporaryDir d;
    QDir koren(d.path());
    QVERIFY(koren.mkpath(QStringLiteral("dok/pod")));
    QVERIFY(koren.mkpath(QStringLiteral("dok/slozka.pdf")));
    for (const char* f : {"dok/a.pdf", "dok/Zákon č. 1.doc", "dok/pod/c.pdf", "venku.pdf"}) {
        QFile soubor(koren.filePath(QString::fromUtf8(f)));
        QVERIFY(soubor.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(koren.filePath(QStringLiteral("venku.pdf")), koren.filePath(QStringLiteral("dok/odkaz.pdf"))));
    QVERIFY(QFile::link(QStringLiteral("a.pdf"), koren.filePath(QStringLiteral("dok/vnitrni.pdf"))));

    const dokumenty::Umisteni u = dokumenty::najdi(koren.filePath(QStringLiteral("dok")), nazev);
    QCOMPARE(u.stav, stav);
    QCOMPARE(u.cesta, cil.isEmpty() ? QString() : QFileInfo(koren.filePath(cil)).canonicalFilePath());
}

void TestPredpisy::souboryVeSlozce()
{
    QTemporaryDir d;
    QDir koren(d.path());
    QVERIFY(koren.mkpath(QStringLiteral("pod.pdf")));
    for (const char* f : {"č.pdf", "b.DOC", "a.rtf", "x.xls", "y.txt", "z.pdfx", "h.pdf", "ch.pdf"}) {
        QFile soubor(koren.filePath(QString::fromUtf8(f)));
        QVERIFY(soubor.open(QIODevice::WriteOnly));
    }
    // Files only, endings in any letter case, Czech order (c, č, h, ch).
    QCOMPARE(dokumenty::souboryVeSlozce(d.path()), (QStringList{"a.rtf", "b.DOC", "č.pdf", "h.pdf", "ch.pdf", "x.xls"}));
    QCOMPARE(dokumenty::souboryVeSlozce(koren.filePath(QStringLiteral("chybi"))), QStringList{});
    QCOMPARE(dokumenty::souboryVeSlozce(QString()), QStringList{});
    // The viewer is chosen by the ending as typed: capitals have none.
    QVERIFY(dokumenty::maProhlizec(QStringLiteral("a.pdf")));
    QVERIFY(dokumenty::maProhlizec(QStringLiteral("a.doc")));
    QVERIFY(!dokumenty::maProhlizec(QStringLiteral("a.PDF")));
    QVERIFY(!dokumenty::maProhlizec(QStringLiteral("a.docx")));
}
