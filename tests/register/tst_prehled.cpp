#include "tst_prehled.h"

#include "data.h"

#include "core/prevody.h"
#include "db/database.h"
#include "frame/rozmery.h"
#include "register/nastaveni.h"
#include "register/naplneni.h"
#include "register/ui/frmkalvemgrd.h"
#include "support/testprostredi.h"

#include <QTest>

#include <limits>
#include <optional>

namespace np = nastaveniprehledu;

namespace {

QList<qint64> idcka(const prehled::Data& d)
{
    QList<qint64> v;
    for (qint64 r = 0; r < d.pocet(); ++r)
        v << qint64(d.id(r));
    return v;
}

std::vector<prehled::Sloupec> rozlozeni(const QString& s) { return *prehled::rozloz(s); }

// Every row as the grid shows it: the id, the closed flag, the texts of the layout columns.
QStringList obsah(const prehled::Data& d)
{
    QStringList r;
    for (qint64 i = 0; i < d.pocet(); ++i) {
        QStringList bunky{QString::number(d.id(i)), d.uzavreno(i) ? QStringLiteral("a") : QStringLiteral("n")};
        for (int c = 0; c < int(d.sloupce.size()); ++c)
            bunky << d.text(i, c);
        r << bunky.join(QLatin1Char('|'));
    }
    return r;
}

// Texts, numbers and dates that the Czech order, letter case, blanks, NULL and '' make hard.
void neobvykle(kdb::Database& db)
{
    const QStringList texty{"~", "", " ", "  x", "x", "X", "a", "A", "á", "Á", "ch", "Ch", "CH", "h", "H", "c",
                            "č", "Č", "cz", "ž", "z", "Z", "10", "9", "a b", "ab", "a-b", "hala a", "Hala A",
                            "Hala  A", "é", "e", "ě", "ř", "r", "ß", "ss", "\u00e9x", "😀", "\uFFFD", "ň", "󰀀"};
    const QStringList cisla{"~", "0", "-1", "0.5", "100", "1000000", "-0.25", "7", "7", "~"};
    // dates are compared by their bytes: code points above U+FFFF after U+E000
    const QStringList data{"~", "2004-03-05", "1999-12-31", "2004-03-05", "2024-01-01", "~", "\uE000", "😀", "abc", ""};
    QStringList radky;
    for (int i = 0; i < texty.size(); ++i) {
        const QString& t = texty[i];
        const QString n = texty[(i * 7) % texty.size()];
        radky << QStringLiteral("%1|system=%2|nebezpeci_druh=%3|riziko=%4|opatreni_termin=%5|legislativa=%6")
                     .arg(100 - i)
                     .arg(t, n, cisla[i % cisla.size()], data[i % data.size()],
                          QStringList{"a", "n", "~", "A", ""}[i % 5]);
    }
    kdb::Transaction tr(db);
    data::rizika(db, radky);
    tr.commit();
}

} // namespace

Q_DECLARE_METATYPE(QList<qint64>)

void TestPrehled::razeni_data()
{
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<bool>("vzestupne");
    QTest::addColumn<QList<qint64>>("poradi");

    using L = QList<qint64>;
    QTest::newRow("id descending") << "" << false << L{5, 4, 3, 2, 1};
    QTest::newRow("id ascending") << "" << true << L{1, 2, 3, 4, 5};
    QTest::newRow("unknown caption orders by id") << "Nic" << true << L{1, 2, 3, 4, 5};
    // Czech: C < H < Ch < P; equal values keep the id order
    QTest::newRow("text ascending") << "Druh nebezpečí" << true << L{5, 3, 2, 4, 1};
    QTest::newRow("text descending") << "Druh nebezpečí" << false << L{1, 4, 2, 3, 5};
    QTest::newRow("number, NULL first") << "Riziko" << true << L{3, 4, 1, 2, 5};
    QTest::newRow("date") << "Opatření-termín" << false << L{5, 2, 4, 1, 3};
    QTest::newRow("letters") << "Porušení požadavků" << true << L{3, 1, 5, 2, 4};
}

void TestPrehled::razeni()
{
    QFETCH(QString, titulek);
    QFETCH(bool, vzestupne);
    QFETCH(QList<qint64>, poradi);
    Prostredi t;
    data::maly(t.db());
    QCOMPARE(idcka(prehled::nacti(t.db(), rozlozeni(prehled::vychoziRozlozeni()), {}, titulek, vzestupne)), poradi);
}

void TestPrehled::texty()
{
    Prostredi t;
    data::maly(t.db());
    data::rizika(t.db(), {QStringLiteral("70000|system=  Sklad  |riziko=0.5|oopp_poskytnute=ano")});
    const auto d = prehled::nacti(t.db(),
                                  rozlozeni(QStringLiteral("ID#800#Systém#1200#Riziko#900#Porušení požadavků#500#"
                                                           "Opatření-termín#700#OOPP poskytnuto#500##300#")),
                                  {}, QString(), true);
    QCOMPARE(d.pocet(), qint64(6));
    auto radek = [&](qint64 r) {
        QStringList s;
        for (int c = 0; c < 7; ++c)
            s << d.text(r, c);
        return s.join(QLatin1Char('|'));
    };
    QCOMPARE(radek(0), QStringLiteral("1|Hala A|12,5|ano|05.03.2004||"));
    QCOMPARE(radek(2), QStringLiteral("3|Hala C|||||")); // NULL shows nothing
    QCOMPARE(radek(3), QStringLiteral("4|hala a|7|ne|05.03.2004||"));
    QCOMPARE(radek(5), QStringLiteral("70000|Sklad|0,5|||ano|")); // trimmed; ids as whole numbers
    QCOMPARE(d.uzavreno(0), false);
    QCOMPARE(d.uzavreno(2), true);
    QCOMPARE(d.uzavreno(3), true);
    QCOMPARE(d.radekId(4), qint64(3));
    QCOMPARE(d.radekId(99), qint64(-1));
}

void TestPrehled::cislaSingle_data()
{
    QTest::addColumn<double>("hodnota"); // bound, so stored as a Single
    QTest::addColumn<QString>("text");
    QTest::newRow("4 * 3 * 1,7") << 4 * 3 * 1.7 << "20,4";
    QTest::newRow("1,7 / 12") << 1.7 / 12 << "0,1416667";
    QTest::newRow("13,8") << 13.8 << "13,8";
    QTest::newRow("whole") << 24.0 << "24";
    QTest::newRow("negative") << -2.7 << "-2,7";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("large") << 1234567890.0 << "1234568000";
}

// A risk value shows the digits its Single holds, as the risk window shows it; the id beside
// it every digit of its own.
void TestPrehled::cislaSingle()
{
    QFETCH(double, hodnota);
    QFETCH(QString, text);
    Prostredi t;
    t.db().execute(QStringLiteral("INSERT INTO kalvem (id_riziko, riziko) VALUES (?, ?)"), qint64(16777217), hodnota);
    const auto d = prehled::nacti(t.db(), rozlozeni(QStringLiteral("ID#800#Riziko#900#")), {}, QString(), true);
    QCOMPARE(d.pocet(), qint64(1));
    QCOMPARE(d.text(0, 0), QStringLiteral("16777217"));
    QCOMPARE(d.text(0, 1), text);
}

// Ids that a file written elsewhere may hold: no whole number, whole beyond 2^53 or beyond the
// 64-bit range, an infinity. Each is a row of its own, shown with the digits that tell it from
// every other id, found again by that text, and kept apart from the risk 3 that 2.5 would round
// to when its changed row is read again.
void TestPrehled::idMimoCelaCisla()
{
    Prostredi t;
    data::rizika(t.db(), {QStringLiteral("3|system=C"), QStringLiteral("2.5|system=B"), QStringLiteral("-0.5|system=A"),
                          QStringLiteral("1152921504606847232|system=D"), QStringLiteral("1e19|system=E"),
                          QStringLiteral("inf|system=F")});
    const auto sloupce = rozlozeni(QStringLiteral("ID#800#Systém#1200#"));
    prehled::Mezipamet m;
    QCOMPARE(m.obnov(t.db(), sloupce, {}, QString(), true), prehled::Mezipamet::Cteni::Vse);
    const QStringList texty{"-0,5", "2,5", "3", "1152921504606847232", "1e+19", "inf"};
    const std::vector<double> ids{-0.5, 2.5, 3, 1152921504606847232.0, 1e19, std::numeric_limits<double>::infinity()};
    auto over = [&](const QString& systemB) {
        const prehled::Data& d = m.data();
        QCOMPARE(d.pocet(), qint64(6));
        QCOMPARE(d.celkem, qint64(6));
        for (qint64 r = 0; r < 6; ++r) {
            QCOMPARE(d.text(r, 0), texty[r]);
            QCOMPARE(d.text(r, 1), r == 1 ? systemB : QString(QChar(u'A' + int(r))));
            QCOMPARE(d.id(r), ids[size_t(r)]);
            QCOMPARE(d.radekId(*prevody::idZObrazovky(d.text(r, 0))), r);
        }
    };
    over(QStringLiteral("B"));
    t.db().exec(QStringLiteral("UPDATE kalvem SET system = 'Bb' WHERE id_riziko = 2.5"));
    QCOMPARE(m.obnov(t.db(), sloupce, {}, QString(), true), prehled::Mezipamet::Cteni::Radky);
    over(QStringLiteral("Bb"));
}

void TestPrehled::dlouheTexty()
{
    Prostredi t;
    // Another program may have stored texts longer than the columns allow.
    t.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    const QString dlouhy(70000, QLatin1Char('x'));
    data::rizika(t.db(), {QStringLiteral("1|poznamky=") + dlouhy + QStringLiteral("|system=Hala A|cil=") + dlouhy +
                              QStringLiteral("y|zdroje=Z")});
    const auto d = prehled::nacti(t.db(), rozlozeni(QStringLiteral("Poznámky#900#Systém#900#Cíl#900#Zdroje#900#")),
                                  {}, QString(), true);
    QCOMPARE(d.pocet(), qint64(1));
    QCOMPARE(d.text(0, 0), dlouhy);
    QCOMPARE(d.text(0, 1), QStringLiteral("Hala A"));
    QCOMPARE(d.text(0, 2), dlouhy + QLatin1Char('y'));
    QCOMPARE(d.text(0, 3), QStringLiteral("Z"));
}

void TestPrehled::razeniVPameti_data()
{
    QTest::addColumn<QString>("titulek");
    for (const char* t : {"Systém", "Druh nebezpečí", "Riziko", "Opatření-termín", "Porušení požadavků", "ID", ""})
        QTest::newRow(*t ? t : "id") << QString::fromUtf8(t);
}

void TestPrehled::razeniVPameti()
{
    QFETCH(QString, titulek);
    Prostredi t;
    t.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = 1")); // '' and ' ' where no text may be empty
    neobvykle(t.db());
    const auto sloupce = rozlozeni(QStringLiteral("ID#500#Systém#900#Druh nebezpečí#900#Riziko#500#"
                                                  "Opatření-termín#500#Porušení požadavků#500#"));
    // The rows read in one order and put in another in memory come out as the query orders them.
    for (bool vzestupne : {true, false}) {
        prehled::Data d = prehled::nacti(t.db(), sloupce, {}, QStringLiteral("Cesta"), !vzestupne);
        QVERIFY(!d.serad(QStringLiteral("Cesta"), vzestupne)); // not read: the query has to order it
        QVERIFY(d.serad(titulek, vzestupne));
        QCOMPARE(obsah(d), obsah(prehled::nacti(t.db(), sloupce, {}, titulek, vzestupne)));
    }
}

void TestPrehled::mezipamet_data()
{
    using C = prehled::Mezipamet::Cteni;
    QTest::addColumn<QString>("zmena");
    QTest::addColumn<int>("cteni");

    QTest::newRow("nothing") << "" << int(C::Zadne);
    QTest::newRow("another order") << "order" << int(C::Zadne);
    QTest::newRow("other widths") << "widths" << int(C::Zadne);
    QTest::newRow("row changed") << "update" << int(C::Radky);
    QTest::newRow("row changed, then another order") << "update+order" << int(C::Radky);
    QTest::newRow("row moves in the order") << "move" << int(C::Radky);
    QTest::newRow("row closed: filtered out") << "close" << int(C::Radky);
    QTest::newRow("row inserted") << "insert" << int(C::Radky);
    QTest::newRow("row deleted") << "delete" << int(C::Radky);
    QTest::newRow("id changed") << "id" << int(C::Radky);
    QTest::newRow("row replaced under its id") << "replace" << int(C::Radky);
    QTest::newRow("rolled back") << "rollback" << int(C::Radky);
    // Rows read while a transaction is open may be undone without a trace in the counts.
    QTest::newRow("refilled in a transaction, rolled back") << "refill, rollback" << int(C::Vse);
    QTest::newRow("refilled in a savepoint, rolled back") << "refill, savepoint" << int(C::Vse);
    QTest::newRow("another table") << "other" << int(C::Zadne);
    QTest::newRow("table emptied at once") << "truncate" << int(C::Vse);
    QTest::newRow("one row changed many times") << "same" << int(C::Radky);
    QTest::newRow("many rows changed") << "many" << int(C::Vse);
    QTest::newRow("more changes than are kept") << "overflow" << int(C::Vse);
    QTest::newRow("another connection wrote") << "connection" << int(C::Vse);
    QTest::newRow("another condition") << "condition" << int(C::Vse);
    QTest::newRow("other columns") << "columns" << int(C::Vse);
    QTest::newRow("order by a column not read") << "order not read" << int(C::Vse);
}

void TestPrehled::mezipamet()
{
    QFETCH(QString, zmena);
    QFETCH(int, cteni);
    Prostredi t;
    kdb::Database& db = t.db();
    {
        kdb::Transaction tr(db);
        data::maly(db);
        for (int i = 10; i < 40; ++i)
            data::rizika(db, {QStringLiteral("%1|system=Hala %2|riziko=%3|nebezpeci_druh=%4")
                                  .arg(i)
                                  .arg(QChar(u'A' + i % 5))
                                  .arg(i % 4)
                                  .arg(i % 3 ? QStringLiteral("Chemie") : QStringLiteral("Hluk"))});
        tr.commit();
    }
    auto sloupce = rozlozeni(QStringLiteral("Systém#900#Riziko#500#Druh nebezpečí#700#"));
    filtr::Podminka podminka{filtr::sqlOtevrene(), {}};
    QString razeni = QStringLiteral("Systém");
    bool vzestupne = true;

    prehled::Mezipamet m;
    QCOMPARE(m.obnov(db, sloupce, podminka, razeni, vzestupne), prehled::Mezipamet::Cteni::Vse);
    QCOMPARE(m.obnov(db, sloupce, podminka, razeni, vzestupne), prehled::Mezipamet::Cteni::Zadne);

    auto sql = [&db](const char* s) { db.exec(QString::fromUtf8(s)); };
    const bool poradi = zmena.endsWith(QLatin1String("order"));
    if (zmena.startsWith(QLatin1String("update")))
        sql("UPDATE kalvem SET nebezpeci_druh = 'Pád', riziko = 99 WHERE id_riziko = 20");
    else if (zmena == QLatin1String("move"))
        sql("UPDATE kalvem SET system = 'Aaa' WHERE id_riziko = 33");
    else if (zmena == QLatin1String("close"))
        sql("UPDATE kalvem SET opatreni_splneno = '2020-01-01' WHERE id_riziko = 12");
    else if (zmena == QLatin1String("insert"))
        data::rizika(db, {QStringLiteral("7|system=Hala B|riziko=1|nebezpeci_druh=Cín"),
                          QStringLiteral("8|system=Hala B|opatreni_splneno=2001-01-01")});
    else if (zmena == QLatin1String("delete"))
        sql("DELETE FROM kalvem WHERE id_riziko IN (1, 15, 39)");
    else if (zmena == QLatin1String("id"))
        sql("UPDATE kalvem SET id_riziko = 400 WHERE id_riziko = 21");
    else if (zmena == QLatin1String("replace"))
        sql("INSERT OR REPLACE INTO kalvem (id_riziko, system, riziko) VALUES (22, 'Hala Z', 5)");
    else if (zmena == QLatin1String("rollback")) {
        kdb::Transaction tr(db);
        sql("UPDATE kalvem SET system = 'Zzz' WHERE id_riziko = 25");
        sql("DELETE FROM kalvem WHERE id_riziko = 26");
    } else if (zmena.startsWith(QLatin1String("refill, "))) {
        kdb::Transaction tr(db);
        sql("UPDATE kalvem SET riziko = 7 WHERE id_riziko = 20"); // kept past the savepoint
        {
            std::optional<kdb::Transaction> bod;
            if (zmena.endsWith(QLatin1String("savepoint")))
                bod.emplace(db);
            sql("UPDATE kalvem SET system = 'Zzz' WHERE id_riziko = 25");
            sql("DELETE FROM kalvem WHERE id_riziko = 26");
            data::rizika(db, {QStringLiteral("9|system=Hala B|riziko=1")});
            QCOMPARE(m.obnov(db, sloupce, podminka, razeni, vzestupne), prehled::Mezipamet::Cteni::Radky);
            QCOMPARE(m.data().radekId(26), qint64(-1));
        }
        if (!zmena.endsWith(QLatin1String("rollback")))
            tr.commit();
    } else if (zmena == QLatin1String("other"))
        data::systemy(db, {QStringLiteral("Hala Q")});
    else if (zmena == QLatin1String("truncate"))
        sql("DELETE FROM kalvem");
    else if (zmena == QLatin1String("same")) {
        kdb::Transaction tr(db);
        for (int i = 0; i < 1100; ++i)
            db.execute(QStringLiteral("UPDATE kalvem SET riziko = ? WHERE id_riziko = 30"), i);
        tr.commit();
    } else if (zmena == QLatin1String("many")) {
        // more changed rows than a quarter of those shown and a thousand
        kdb::Transaction tr(db);
        for (int i = 1000; i < 2100; ++i)
            data::rizika(db, {QStringLiteral("%1|system=Hala A|riziko=%2").arg(i).arg(i % 9)});
        tr.commit();
    } else if (zmena == QLatin1String("overflow")) {
        kdb::Transaction tr(db);
        for (int i = 0; i < 3500; ++i)
            sql("UPDATE kalvem SET riziko = riziko WHERE id_riziko >= 10");
        tr.commit();
    } else if (zmena == QLatin1String("connection")) {
        auto jine = testprostredi::otevri(t.cesta());
        jine->exec(QStringLiteral("UPDATE kalvem SET system = 'Jinde' WHERE id_riziko = 2"));
    } else if (zmena == QLatin1String("condition"))
        podminka = {QStringLiteral("riziko >= ?"), {2.0}};
    else if (zmena == QLatin1String("columns"))
        sloupce = rozlozeni(QStringLiteral("Systém#900#Cesta#500#"));
    else if (zmena == QLatin1String("widths"))
        sloupce = rozlozeni(QStringLiteral("Systém#100#Riziko#200#Druh nebezpečí#300#"));
    else if (zmena == QLatin1String("order not read"))
        razeni = QStringLiteral("Cesta");
    if (poradi) {
        razeni = QStringLiteral("Druh nebezpečí");
        vzestupne = false;
    }

    QCOMPARE(int(m.obnov(db, sloupce, podminka, razeni, vzestupne)), cteni);
    const prehled::Data cele = prehled::nacti(db, sloupce, podminka, razeni, vzestupne);
    QCOMPARE(obsah(m.data()), obsah(cele));
    QCOMPARE(m.data().celkem, cele.celkem);
    QCOMPARE(m.data().sloupce, sloupce);
    // and once more nothing to read, unless the order is by a column the rows do not hold
    QCOMPARE(m.obnov(db, sloupce, podminka, razeni, vzestupne),
             zmena == QLatin1String("order not read") ? prehled::Mezipamet::Cteni::Vse
                                                      : prehled::Mezipamet::Cteni::Zadne);
    QCOMPARE(obsah(m.data()), obsah(cele));
}

void TestPrehled::sledovaniZavrenychSpojeni()
{
    Prostredi t;
    data::maly(t.db());
    const auto sloupce = rozlozeni(QStringLiteral("Systém#900#"));
    prehled::Mezipamet m;
    m.obnov(t.db(), sloupce, {}, QStringLiteral("Systém"), true);
    const size_t otevrena = prehled::sledovanaSpojeni();
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<kdb::Database> jine = testprostredi::otevri(t.cesta());
        QCOMPARE(m.obnov(*jine, sloupce, {}, QStringLiteral("Systém"), true), prehled::Mezipamet::Cteni::Vse);
        QCOMPARE(prehled::sledovanaSpojeni(), otevrena + 1);
    }
    // The closed connections leave no watch behind; the open one keeps its own.
    QCOMPARE(prehled::sledovanaSpojeni(), otevrena);
    QCOMPARE(m.obnov(t.db(), sloupce, {}, QStringLiteral("Systém"), true), prehled::Mezipamet::Cteni::Vse);
    QCOMPARE(m.obnov(t.db(), sloupce, {}, QStringLiteral("Systém"), true), prehled::Mezipamet::Cteni::Zadne);
    t.db().exec(QStringLiteral("UPDATE kalvem SET system = 'Zzz' WHERE id_riziko = 2"));
    QCOMPARE(m.obnov(t.db(), sloupce, {}, QStringLiteral("Systém"), true), prehled::Mezipamet::Cteni::Radky);
    QCOMPARE(obsah(m.data()), obsah(prehled::nacti(t.db(), sloupce, {}, QStringLiteral("Systém"), true)));
}

void TestPrehled::pocty()
{
    Prostredi t;
    auto prazdny = prehled::nacti(t.db(), {}, {}, QString(), false);
    QCOMPARE(prehled::textPoctu(prazdny.celkem, prazdny.pocet()), QStringLiteral("Počet záznamů : 0"));
    data::maly(t.db());
    const filtr::Podminka zadne{QStringLiteral("system = ?"), {QStringLiteral("Nikde")}};
    const auto d = prehled::nacti(t.db(), {}, zadne, QString(), false);
    QCOMPARE(prehled::textPoctu(d.celkem, d.pocet()), QStringLiteral("Počet záznamů  ( celkem / filtr ) : 5 / 0"));
    const filtr::Podminka mezery{QStringLiteral("   "), {}};
    QCOMPARE(prehled::nacti(t.db(), {}, mezery, QString(), false).pocet(), qint64(5));
}

void TestPrehled::vyberRadku_data()
{
    // The register shows the open risks 5, 2, 1 in this order, or none of them.
    QTest::addColumn<bool>("prazdny");
    QTest::addColumn<QString>("vybraneId");
    QTest::addColumn<int>("radekRiziko"); // the row "Vymazat" was chosen at; 0: none
    QTest::addColumn<int>("radek");       // the row made current
    QTest::addColumn<int>("potom");       // RadekRiziko afterwards

    QTest::newRow("none named: row 1") << false << "" << 0 << 1 << 0;
    QTest::newRow("none named: the row of a deletion waits") << false << "" << 3 << 1 << 3;
    QTest::newRow("named: its row") << false << " 2 " << 0 << 2 << 0;
    QTest::newRow("named, not shown: the last row") << false << "3" << 0 << 3 << 0;
    QTest::newRow("not a number: the last row") << false << "x" << 0 << 3 << 0;
    QTest::newRow("deletion at row 3: row 2") << false << "1" << 3 << 2 << 0;
    QTest::newRow("deletion at row 1: row 1") << false << "1" << 1 << 1 << 0;
    QTest::newRow("deletion at row 2: row 1") << false << "5" << 2 << 1 << 0;
    QTest::newRow("deletion below the rows: the named risk's row") << false << "2" << 6 << 2 << 0;
    QTest::newRow("deletion just below the rows: its row above") << false << "5" << 4 << 3 << 0;
    QTest::newRow("empty, none named") << true << "" << 0 << 0 << 0;
    QTest::newRow("empty: the row of a deletion is used up") << true << "1" << 1 << 0 << 0;
    QTest::newRow("empty, none named: used up too") << true << "" << 2 << 0 << 0;
}

void TestPrehled::vyberRadku()
{
    QFETCH(bool, prazdny);
    QFETCH(QString, vybraneId);
    QFETCH(int, radekRiziko);
    QFETCH(int, radek);
    QFETCH(int, potom);
    Prostredi t;
    data::maly(t.db());
    const filtr::Podminka podminka{prazdny ? QStringLiteral("system = ?") : filtr::sqlOtevrene(),
                                   prazdny ? QVariantList{QStringLiteral("Nikde")} : QVariantList{}};
    const prehled::Data d = prehled::nacti(t.db(), {}, podminka, QString(), false);
    QCOMPARE(idcka(d), prazdny ? QList<qint64>{} : (QList<qint64>{5, 2, 1}));
    int r = radekRiziko;
    QCOMPARE(prehled::vyberRadek(d, vybraneId, r), radek);
    QCOMPARE(r, potom);
}

void TestPrehled::odmitnutaPodminka()
{
    Prostredi t;
    data::maly(t.db());
    const filtr::Podminka spatna{QStringLiteral("neni_sloupec = ?"), {QStringLiteral("x")}};
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, prehled::nacti(t.db(), {}, spatna, QString(), false));
}

void TestPrehled::pojmenovana()
{
    Prostredi t;
    kdb::Database& db = t.db();
    const QString ja = QStringLiteral("Novák");
    // every new database offers the shared layout
    auto s = np::seznam(db, ja);
    QCOMPARE(s.size(), size_t(1));
    QCOMPARE(s[0].nazev, np::SDILENE);
    QVERIFY(s[0].rozlozeni.contains(QStringLiteral("Pracovník/činnost#1365#")));

    QVERIFY(!np::existuje(db, ja, QStringLiteral("moje")));
    QVERIFY(np::uloz(db, ja, QStringLiteral("moje"), QStringLiteral("Systém#1200#")));
    QVERIFY(np::existuje(db, ja, QStringLiteral("moje")));
    QVERIFY(np::uloz(db, ja, QStringLiteral("moje"), QStringLiteral("Cesta#900#")));
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE polozka = 'moje'")), 1);
    // a name that would be SQL stays a name
    const QString zly = QStringLiteral("x' or 'a'='a");
    QVERIFY(!np::existuje(db, ja, zly));
    QVERIFY(np::uloz(db, ja, zly, QStringLiteral("Cíl#1#")));
    QVERIFY(np::smaz(db, ja, zly));
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'kalvemgrd'")), 2);
    // another user's layouts stay invisible and untouched
    QVERIFY(np::uloz(db, QStringLiteral("Jiný"), QStringLiteral("moje"), QStringLiteral("Zdroje#1#")));
    s = np::seznam(db, ja);
    QCOMPARE(s.size(), size_t(2));
    QCOMPARE(s[1].nazev, QStringLiteral("moje"));
    QCOMPARE(s[1].rozlozeni, QStringLiteral("Cesta#900#"));
    QVERIFY(np::smaz(db, ja, QStringLiteral("moje")));
    QVERIFY(!np::smaz(db, ja, QStringLiteral("moje")));
    QCOMPARE(np::seznam(db, QStringLiteral("Jiný")).size(), size_t(2));
}

void TestPrehled::pojmenovanaVelikostPismen()
{
    Prostredi t;
    kdb::Database& db = t.db();
    // Another user's "Default" is theirs alone and does not join everyone's list.
    QVERIFY(np::uloz(db, QStringLiteral("Jiný"), QStringLiteral("Default"), QStringLiteral("Cíl#1#")));
    QCOMPARE(np::seznam(db, QStringLiteral("Novák")).size(), size_t(1));
    // The administrator's "DEFAULT" cannot reach the shared row: not found, not deleted, not
    // overwritten.
    const QString admin = QStringLiteral("administrator");
    QVERIFY(!np::existuje(db, admin, QStringLiteral("DEFAULT")));
    QVERIFY(!np::smaz(db, admin, QStringLiteral("Default")));
    QVERIFY(!np::uloz(db, admin, QStringLiteral("DEFAULT"), QStringLiteral("Cíl#1#")));
    const auto s = np::seznam(db, admin);
    QCOMPARE(s.size(), size_t(1));
    QCOMPARE(s[0].nazev, np::SDILENE);
    QVERIFY(s[0].rozlozeni.startsWith(QStringLiteral("Systém#1200#")));

    // Only the administrator's exact "default" is the shared layout: another user's own
    // "default" (written by hand), or the administrator's own "Default" in a database without
    // the shared row, is that user's layout to overwrite.
    QCOMPARE(db.execute(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka, hodnota1, "
                                       "hodnota2, hodnota3) VALUES ('Třetí', 'kalvemgrd', 'default', 'Cíl#1#', '', '')")),
             1);
    QVERIFY(!np::jeKlicemSdileneho(db, QStringLiteral("Třetí"), QStringLiteral("DEFAULT")));
    db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE uzivatel = 'administrator' AND "
                              "polozka = 'default' COLLATE BINARY"));
    QVERIFY(np::uloz(db, admin, QStringLiteral("Default"), QStringLiteral("Cíl#1#")));
    QVERIFY(!np::jeKlicemSdileneho(db, admin, QStringLiteral("DEFAULT")));
    QVERIFY(np::existuje(db, admin, QStringLiteral("DEFAULT")));
}

void TestPrehled::klicSdilenehoRozlozeni_data()
{
    QTest::addColumn<QString>("uzivatel");
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<bool>("sdileny");
    // The key ignores letter case, of the user's name too.
    QTest::newRow("Administrator's Default") << "Administrator" << "Default" << true;
    QTest::newRow("administrator's DEFAULT") << "administrator" << "DEFAULT" << true;
    QTest::newRow("ADMINISTRATOR's default") << "ADMINISTRATOR" << "default" << true;
    QTest::newRow("jana's Default") << "jana" << "Default" << false;
    // Accents count in the key.
    QTest::newRow("Administrator's Défault") << "Administrator" << "Défault" << false;
    QTest::newRow("Administrator's default2") << "Administrator" << "default2" << false;
}

// Which names would take the key of the shared layout: those are refused before they are
// written, and every other name is stored.
void TestPrehled::klicSdilenehoRozlozeni()
{
    QFETCH(QString, uzivatel);
    QFETCH(QString, nazev);
    QFETCH(bool, sdileny);
    Prostredi t;
    kdb::Database& db = t.db();
    QCOMPARE(np::jeKlicemSdileneho(db, uzivatel, nazev), sdileny);
    QCOMPARE(np::uloz(db, uzivatel, nazev, QStringLiteral("Cíl#1#")), !sdileny);
    // Without the shared row the name is free.
    db.execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE typ = 'kalvemgrd' AND "
                              "polozka = 'default' COLLATE BINARY"));
    QVERIFY(!np::jeKlicemSdileneho(db, uzivatel, nazev));
}

void TestPrehled::kusy()
{
    Prostredi t;
    QStringList vse;
    for (const prehled::Titulek& ti : prehled::titulky())
        vse << QString::fromUtf8(ti.titulek);
    const QString dlouhe = prehled::sestavVychoziSirky(vse);
    const auto k = np::kusy(dlouhe);
    QCOMPARE(k[0].size(), 250);
    QCOMPARE(k[1].size(), 250);
    QCOMPARE(k[2].size(), 59);
    // a cut inside a caption keeps its blank
    const QString mezera = QString(245, QLatin1Char('x')) + QStringLiteral("#1#A B#2#");
    QCOMPARE(np::kusy(mezera)[0].right(1), QStringLiteral(" "));
    for (const QString& r : {dlouhe, mezera}) {
        QVERIFY(np::uloz(t.db(), QStringLiteral("Novák"), QStringLiteral("n"), r));
        QCOMPARE(np::seznam(t.db(), QStringLiteral("Novák"))[1].rozlozeni, r);
    }
    QVERIFY(!np::uloz(t.db(), QStringLiteral("Novák"), QStringLiteral("n"), QString(751, QLatin1Char('x'))));
    QCOMPARE(np::seznam(t.db(), QStringLiteral("Novák"))[1].rozlozeni, mezera);
}

void TestPrehled::rozmery()
{
    Prostredi t;
    const QString ja = QStringLiteral("Novák");
    const rozmery::Okno& okno = frmKalvemGrd::ROZMERY;
    QCOMPARE(rozmery::nacti(t.db(), ja, okno).vyska, 4950);
    QCOMPARE(rozmery::nacti(t.db(), ja, okno).sirka, 7935);
    QVERIFY(rozmery::uloz(t.db(), ja, okno, {6000, 9000}));
    QVERIFY(rozmery::uloz(t.db(), ja, okno, {6100, 9100}));
    QCOMPARE(rozmery::nacti(t.db(), ja, okno).vyska, 6100);
    QCOMPARE(rozmery::nacti(t.db(), ja, okno).sirka, 9100);
    QCOMPARE(rozmery::nacti(t.db(), QStringLiteral("Jiný"), okno).vyska, 4950);
    // the main window's row is another one
    QCOMPARE(rozmery::nacti(t.db(), ja, rozmery::HLAVNI_OKNO).vyska, rozmery::VYCHOZI_VYSKA);
}
