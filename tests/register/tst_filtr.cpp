#include "tst_filtr.h"

#include "data.h"

#include "db/database.h"
#include "register/filtr.h"
#include "register/naplneni.h"
#include "support/testprostredi.h"
#include "support/zadanadata.h"

#include <QTest>

#include <cmath>

using filtr::Tokeny;

namespace {

// Rows "left|field|comparison|value|right|connector" separated by ";".
Tokeny tokeny(const QString& s)
{
    Tokeny t;
    const QStringList radky = s.isEmpty() ? QStringList() : s.split(QLatin1Char(';'));
    for (int k = 0; k < radky.size(); ++k) {
        const QStringList c = radky[k].split(QLatin1Char('|'));
        for (int i = 0; i < 6 && 6 * k + i < filtr::POCET_TOKENU; ++i)
            t[size_t(6 * k + i)] = c.value(i);
    }
    return t;
}

QList<qint64> idcka(kdb::Database& db, const filtr::Podminka& p)
{
    const prehled::Data d = prehled::nacti(db, {}, p, QString(), true);
    QList<qint64> v;
    for (qint64 r = 0; r < d.pocet(); ++r)
        v << qint64(d.id(r));
    return v;
}

enum Box { Zadny, Otevrene, Uzavrene };

} // namespace

Q_DECLARE_METATYPE(QList<qint64>)

void TestFiltr::vyber_data()
{
    QTest::addColumn<QString>("radky");
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("prijat");
    QTest::addColumn<QList<qint64>>("ocekavane");

    using L = QList<qint64>;
    QTest::newRow("nothing") << "" << int(Zadny) << true << L{1, 2, 3, 4, 5};
    QTest::newRow("nothing, open") << "" << int(Otevrene) << true << L{1, 2, 5};
    QTest::newRow("nothing, closed") << "" << int(Uzavrene) << true << L{3, 4};
    // text: = ignores letter case (Czech collation), not diacritics
    QTest::newRow("text =") << "|Systém|=|Hala A||" << int(Zadny) << true << L{1, 4, 5};
    QTest::newRow("text <>") << "|Systém|<>|Hala A||" << int(Zadny) << true << L{2, 3};
    QTest::newRow("text < Czech order") << "|Druh nebezpečí|<|Hluk||" << int(Zadny) << true << L{5};
    QTest::newRow("text >= Czech order") << "|Druh nebezpečí|>=|Hluk||" << int(Zadny) << true << L{1, 2, 3, 4};
    QTest::newRow("text = open") << "|Systém|=|Hala A||" << int(Otevrene) << true << L{1, 5};
    QTest::newRow("text = closed") << "|Systém|=|Hala A||" << int(Uzavrene) << true << L{4};
    QTest::newRow("workplace marker removed") << "|Systém|=|Hala C (zrušený)||" << int(Zadny) << true << L{3};
    QTest::newRow("apostrophe is a value") << "|Nápravná opatření|=|O'Brien||" << int(Zadny) << true << L{1};
    QTest::newRow("%, _, -- and # are values") << "|Nápravná opatření|=|50%_--#x||" << int(Zadny) << true
                                               << L{2};
    QTest::newRow("injection stays a value") << "|Systém|=|x' OR 'a'='a||" << int(Zadny) << true << L{};
    QTest::newRow("nevyplněno = matches NULL and ''") << "|Nápravná opatření|=|nevyplněno||" << int(Zadny)
                                                       << true << L{3, 4};
    QTest::newRow("nevyplněno <> matches the rest") << "|Nápravná opatření|<>|nevyplněno||" << int(Zadny) << true
                                                    << L{1, 2, 5};
    QTest::newRow("empty workplace as listed") << "|Systém|=|nevyplněno (zrušený)||" << int(Zadny) << true << L{6};
    QTest::newRow("text blanks kept inside") << "|Systém|=| Hala A||" << int(Zadny) << true << L{};
    // numbers
    QTest::newRow("number =") << "|Riziko|=|100||" << int(Zadny) << true << L{2, 5};
    QTest::newRow("number decimal comma") << "|Riziko|=|12,5||" << int(Zadny) << true << L{1};
    QTest::newRow("number <") << "|Riziko|<|12,5||" << int(Zadny) << true << L{4};
    QTest::newRow("number >=") << "|Riziko|>=|12,5||" << int(Zadny) << true << L{1, 2, 5};
    QTest::newRow("number null") << "|Riziko|=|null||" << int(Zadny) << true << L{3};
    QTest::newRow("number <> null") << "|Riziko|<>|null||" << int(Zadny) << true << L{1, 2, 4, 5};
    QTest::newRow("number no number") << "|Riziko|=|abc||" << int(Zadny) << false << L{};
    QTest::newRow("number SQL") << "|Riziko|=|1 OR 1=1||" << int(Zadny) << false << L{};
    // The value is compared as a Single: the largest one is a value, a greater one none.
    QTest::newRow("number largest single") << "|Riziko|<|340282346638528859811704183484516925440||" << int(Zadny)
                                           << true << L{1, 2, 4, 5};
    QTest::newRow("number beyond single") << "|Riziko|<|1" + QString(39, QLatin1Char('0')) + "||" << int(Zadny)
                                          << false << L{};
    // dates
    QTest::newRow("date =") << "|Opatření-termín|=|05.03.2004||" << int(Zadny) << true << L{1, 4};
    QTest::newRow("date >") << "|Opatření-termín|>|05.03.2004||" << int(Zadny) << true << L{2, 5};
    QTest::newRow("date <=") << "|Opatření-termín|<=|6.3.2004||" << int(Zadny) << true << L{1, 2, 4};
    QTest::newRow("date nevyplněno") << "|Opatření-termín|=|nevyplněno||" << int(Zadny) << true << L{3};
    QTest::newRow("date <> nevyplněno") << "|Opatření-splněno|<>|nevyplněno||" << int(Zadny) << true << L{3};
    QTest::newRow("date no date") << "|Opatření-termín|=|31.02.2004||" << int(Zadny) << false << L{};
    // letters and yes/no
    QTest::newRow("legislativa") << "|Porušení požadavků|=|a||" << int(Zadny) << true << L{1, 5};
    // brackets and connectors
    QTest::newRow("or") << "|Systém|=|Hala B||Or;|Riziko|=|7||" << int(Zadny) << true << L{2, 4};
    QTest::newRow("and") << "|Systém|=|Hala A||And;|Riziko|=|100||" << int(Zadny) << true << L{5};
    QTest::newRow("brackets") << "(|Systém|=|Hala A||Or;|Systém|=|Hala B|)|And;|Riziko|>=|100||" << int(Zadny)
                              << true << L{2, 5};
    QTest::newRow("brackets inside the box condition")
        << "|Systém|=|Hala B||Or;|Riziko|=|7||" << int(Otevrene) << true << L{2};
    QTest::newRow("closing bracket first") << "|Systém|=|Hala A|)|Or;(|Systém|=|Hala B||" << int(Zadny) << false
                                           << L{};
    QTest::newRow("unbalanced") << "( (|Systém|=|Hala A||Or;|Systém|=|Hala B|)|" << int(Zadny) << false << L{};
    QTest::newRow("missing connector") << "|Systém|=|Hala A||;|Systém|=|Hala B||" << int(Zadny) << false << L{};
    QTest::newRow("trailing connector") << "|Systém|=|Hala A||And" << int(Zadny) << false << L{};
    QTest::newRow("unknown connector") << "|Systém|=|Hala A||Xor;|Systém|=|Hala B||" << int(Zadny) << false
                                       << L{};
    // refusals of the order check and of the rows
    QTest::newRow("row 2 empty, row 3 filled") << "|Systém|=|A||Or;|||||Or;|Systém|=|B||" << int(Zadny) << false
                                               << L{};
    QTest::newRow("field without value") << "|Systém|=|||" << int(Zadny) << false << L{};
    QTest::newRow("value without field") << "|Systém|=|Hala A||Or;|||x||" << int(Zadny) << false << L{};
    QTest::newRow("no comparison") << "|Systém||Hala A||" << int(Zadny) << false << L{};
    QTest::newRow("field no caption") << "|system|=|Hala A||" << int(Zadny) << false << L{};
    QTest::newRow("field ID") << "|ID|=|1||" << int(Zadny) << false << L{};
    QTest::newRow("comparison not offered") << "|Systém|LIKE|Hala A||" << int(Zadny) << false << L{};
}

void TestFiltr::vyber()
{
    QFETCH(QString, radky);
    QFETCH(int, box);
    QFETCH(bool, prijat);
    QFETCH(QList<qint64>, ocekavane);

    Prostredi t;
    data::maly(t.db());
    if (QByteArray(QTest::currentDataTag()).startsWith("empty workplace"))
        data::rizika(t.db(), {QStringLiteral("6|system=|program_splneno=2001-01-01")});
    const auto v = filtr::pouzij(t.db(), tokeny(radky), box == Otevrene, box == Uzavrene);
    QCOMPARE(v.has_value(), prijat);
    if (!v)
        return;
    QCOMPARE(idcka(t.db(), v->podminka), ocekavane);
    QVERIFY(!v->podminka.sql.contains(QLatin1String("Hala")));
    QVERIFY(!v->podminka.sql.contains(QLatin1Char('\'')) || v->podminka.sql.contains(QLatin1String("''")));
}

void TestFiltr::popis_data()
{
    QTest::addColumn<QString>("radky");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("popis");
    QTest::addColumn<QString>("sql");

    const QString otevrene = QStringLiteral("opatreni_splneno IS NULL AND program_splneno IS NULL");
    QTest::newRow("nothing") << "" << int(Zadny) << "" << "";
    QTest::newRow("nothing, open") << "" << int(Otevrene) << "Pouze neuzavřená kalvem" << otevrene;
    QTest::newRow("nothing, closed") << "" << int(Uzavrene) << "Pouze uzavřená kalvem"
                                     << "opatreni_splneno IS NOT NULL OR program_splneno IS NOT NULL";
    QTest::newRow("the example")
        << "(|Systém|=|Hala A||Or;|Systém|=|Hala B|)|And;|Riziko|>=|100||" << int(Zadny)
        << "( system = 'Hala A'  Or  system = 'Hala B' ) And  riziko >= 100"
        << "( system = ? OR system = ? ) AND sedm_cifer(riziko) >= ?";
    QTest::newRow("closed with a condition")
        << "|Opatření-splněno|=|nevyplněno||" << int(Uzavrene)
        << "Pouze uzavřená kalvem a zároveň ...\r\nopatreni_splneno = null"
        << "(opatreni_splneno IS NULL) AND (opatreni_splneno IS NOT NULL OR program_splneno IS NOT NULL)";
    QTest::newRow("open with a condition") << "|Nápravná opatření|=|nevyplněno||" << int(Otevrene)
                                           << "Pouze neuzavřená kalvem a zároveň ...\r\nnapravna_opatreni = ''"
                                           << "((napravna_opatreni IS NULL OR napravna_opatreni = '')) AND (" +
                                                  otevrene + ")";
    QTest::newRow("date and marker") << "|Opatření-termín|=|05.03.2004||Or;|Systém|=|Hala C (zrušený)||"
                                     << int(Zadny) << "opatreni_termin = #05/03/2004#  Or  system = 'Hala C'"
                                     << "opatreni_termin = ? OR system = ?";
    QTest::newRow("a value holding a caption") << "|Cíl|=|Cíl 2||" << int(Zadny) << "cil = 'Cíl 2'"
                                               << "cil = ?";
}

void TestFiltr::popis()
{
    QFETCH(QString, radky);
    QFETCH(int, box);
    QFETCH(QString, popis);
    QFETCH(QString, sql);
    Prostredi t;
    const auto v = filtr::pouzij(t.db(), tokeny(radky), box == Otevrene, box == Uzavrene);
    QVERIFY(v);
    QCOMPARE(v->popis, popis);
    QCOMPARE(v->podminka.sql, sql);
}

void TestFiltr::stav_data()
{
    QTest::addColumn<QString>("stav");
    QTest::addColumn<int>("chybi");
    QTest::addColumn<QString>("prvni");  // tokens 1 to 6 joined by "|"
    QTest::addColumn<QString>("posledni"); // token 29

    QTest::newRow("blank") << "  " << 0 << "|||||" << "";
    QTest::newRow("one row") << "#Systém#=#Hala A#" + QString(25, QLatin1Char('#')) << 0 << "|Systém|=|Hala A||"
                             << "";
    QTest::newRow("last token") << QString(28, QLatin1Char('#')) + "x#" << 0 << "|||||" << "x";
    QTest::newRow("a # in a value shifts") << "#Systém#=#A#B#" + QString(25, QLatin1Char('#')) << 0
                                           << "|Systém|=|A|B|" << "";
    QTest::newRow("three missing") << "(#Systém#" + QString(24, QLatin1Char('#')) << 3 << "(|Systém||||"
                                   << "keep";
}

void TestFiltr::stav()
{
    QFETCH(QString, stav);
    QFETCH(int, chybi);
    QFETCH(QString, prvni);
    QFETCH(QString, posledni);
    Tokeny t;
    t[28] = QStringLiteral("keep");
    QCOMPARE(filtr::nactiStav(stav, t), chybi);
    QStringList p;
    for (int i = 0; i < 6; ++i)
        p << t[size_t(i)];
    QCOMPARE(p.join(QLatin1Char('|')), prvni);
    QCOMPARE(t[28], posledni);

    // the string written back trims every token and reads back the same
    Tokeny u = tokeny(QStringLiteral(" ( | Systém |=| Hala A |)|Or"));
    const QString s = filtr::stavovyRetezec(u);
    QVERIFY(s.startsWith(QStringLiteral("(#Systém#=#Hala A#)#Or#")));
    QCOMPARE(s.count(QLatin1Char('#')), 29);
    Tokeny w;
    QCOMPARE(filtr::nactiStav(s, w), 0);
    QCOMPARE(w[3], QStringLiteral("Hala A"));
}

void TestFiltr::hodnoty_data()
{
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QStringList>("hodnoty");

    QTest::newRow("workplaces") << "Systém" << QStringList{"Hala A", "Hala B", "Hala C (zrušený)"};
    QTest::newRow("numbers") << "Riziko" << QStringList{"null", "7", "12,5", "100"};
    QTest::newRow("dates") << "Opatření-termín" << QStringList{"nevyplněno", "05.03.2004", "06.03.2004", "07.03.2004"};
    // NULL and '' read alike and are offered once: either matches both.
    QTest::newRow("texts, null and empty") << "Nápravná opatření"
                                           << QStringList{"nevyplněno", "50%_--#x", "50ab--#x", "O'Brien"};
    QTest::newRow("Czech order") << "Druh nebezpečí" << QStringList{"Cín", "Hluk", "Chemie", "Pád"};
    QTest::newRow("letters") << "Porušení požadavků" << QStringList{"nevyplněno", "a", "n"};
    QTest::newRow("no field") << "Nic" << QStringList{};
}

void TestFiltr::hodnoty()
{
    QFETCH(QString, pole);
    QFETCH(QStringList, hodnoty);
    Prostredi t;
    data::maly(t.db());
    QCOMPARE(filtr::hodnotyPole(t.db(), pole), hodnoty);
}

namespace {

// Risk values whose Singles are no short decimal numbers: 1 and 2 are what 4 * 3 * 1,7 and
// 1,7 / 12 store, 3 the Single nearest to 0,1416667 (another Single of the same 7 digits).
void singly(kdb::Database& db)
{
    const auto c = [](double v) { return QString::number(v, 'g', 17); };
    data::rizika(db, {QStringLiteral("1|riziko=") + c(4 * 3 * 1.7), QStringLiteral("2|riziko=") + c(1.7 / 12),
                      QStringLiteral("3|riziko=0.1416667"), QStringLiteral("4|riziko=13.8"),
                      QStringLiteral("5|riziko=20.41"), QStringLiteral("6|riziko=~")});
}

} // namespace

void TestFiltr::cislaJakoVPrehledu_data()
{
    QTest::addColumn<QString>("radky");
    QTest::addColumn<QList<qint64>>("ocekavane");
    using L = QList<qint64>;
    QTest::newRow("= 20,4") << "|Riziko|=|20,4||" << L{1};
    QTest::newRow("= 20.4") << "|Riziko|=|20.4||" << L{1};
    QTest::newRow("<= 20,4") << "|Riziko|<=|20,4||" << L{1, 2, 3, 4};
    QTest::newRow("< 20,4") << "|Riziko|<|20,4||" << L{2, 3, 4};
    QTest::newRow(">= 20,4") << "|Riziko|>=|20,4||" << L{1, 5};
    QTest::newRow("> 20,4") << "|Riziko|>|20,4||" << L{5};
    QTest::newRow("<> 20,4") << "|Riziko|<>|20,4||" << L{2, 3, 4, 5};
    // Both Singles show 0,1416667; the one of 1,7 / 12 lies below the number 0,1416667.
    QTest::newRow("= 0,1416667") << "|Riziko|=|0,1416667||" << L{2, 3};
    QTest::newRow(">= 0,1416667") << "|Riziko|>=|0,1416667||" << L{1, 2, 3, 4, 5};
    QTest::newRow("< 0,1416667") << "|Riziko|<|0,1416667||" << L{};
    QTest::newRow("> 0,1416667") << "|Riziko|>|0,1416667||" << L{1, 4, 5};
    QTest::newRow("<> 0,1416667") << "|Riziko|<>|0,1416667||" << L{1, 4, 5};
    QTest::newRow("= 13,8") << "|Riziko|=|13,8||" << L{4};
    // A typed number compares as typed, also with more digits than the register shows: the
    // row showing 20,4 is below 20,40000001 and above 20,39999999, and equal to neither.
    QTest::newRow("< 20,40000001") << "|Riziko|<|20,40000001||" << L{1, 2, 3, 4};
    QTest::newRow("= 20,40000001") << "|Riziko|=|20,40000001||" << L{};
    QTest::newRow("> 20,39999999") << "|Riziko|>|20,39999999||" << L{1, 5};
    QTest::newRow("= 20,39999999") << "|Riziko|=|20,39999999||" << L{};
    QTest::newRow("= 20,3999996185303") << "|Riziko|=|20,3999996185303||" << L{};
    QTest::newRow("= 0,141666665673256") << "|Riziko|=|0,141666665673256||" << L{};
}

// A stored number compares as the register shows it, a typed one as typed.
void TestFiltr::cislaJakoVPrehledu()
{
    QFETCH(QString, radky);
    QFETCH(QList<qint64>, ocekavane);
    Prostredi t;
    singly(t.db());
    const auto v = filtr::pouzij(t.db(), tokeny(radky), false, false);
    QVERIFY(v);
    QCOMPARE(idcka(t.db(), v->podminka), ocekavane);
    QCOMPARE(v->popis, QStringLiteral("riziko ") + tokeny(radky)[filtr::token(1, filtr::Porovnani)] +
                           QLatin1Char(' ') + tokeny(radky)[filtr::token(1, filtr::Hodnota)]);
}

void TestFiltr::vybranaCisla_data()
{
    QTest::addColumn<QList<double>>("ulozene"); // the risk values of ids 1, 2, ...
    QTest::addColumn<QStringList>("seznam");
    const auto f = [](double v) { return double(float(v)); };
    QTest::newRow("computed") << QList<double>{f(4 * 3 * 1.7), f(1.7 / 12), f(0.1416667), f(13.8), f(20.41)}
                              << QStringList{"0,1416667", "13,8", "20,4", "20,41"};
    // 4,9E-21 twice: the Single nearest to it and the next one above.
    QTest::newRow("very small and very large")
        << QList<double>{f(1.234567e-15), f(4.9e-21), double(std::nextafter(float(4.9e-21), 1.0f)), f(0.00001234567),
                         f(1234567890.0), f(1.2345678e25)}
        << QStringList{"4,9E-21", "1,234567E-15", "1,234567E-05", "1234568000", "12345680000000000000000000"};
}

// The list offers each value as the register shows it, and picking an item with "=" filters
// exactly the rows that show that text.
void TestFiltr::vybranaCisla()
{
    QFETCH(QList<double>, ulozene);
    QFETCH(QStringList, seznam);
    Prostredi t;
    QStringList radky{QStringLiteral("%1|riziko=~").arg(ulozene.size() + 1)};
    for (qsizetype i = 0; i < ulozene.size(); ++i)
        radky << QStringLiteral("%1|riziko=%2").arg(i + 1).arg(QString::number(ulozene[i], 'g', 17));
    data::rizika(t.db(), radky);
    const QStringList hodnoty = filtr::hodnotyPole(t.db(), QStringLiteral("Riziko"));
    QCOMPARE(hodnoty, QStringList{"null"} + seznam);
    const prehled::Data vse = prehled::nacti(t.db(), *prehled::rozloz(QStringLiteral("Riziko#900#")), {}, QString(), true);
    for (const QString& h : seznam) {
        QList<qint64> ukazuji;
        for (qint64 r = 0; r < vse.pocet(); ++r) {
            if (vse.text(r, 0) == h)
                ukazuji << qint64(vse.id(r));
        }
        QVERIFY2(!ukazuji.isEmpty(), qPrintable(h));
        const auto v = filtr::pouzij(t.db(), tokeny(QStringLiteral("|Riziko|=|") + h + QStringLiteral("||")), false, false);
        QVERIFY(v);
        QCOMPARE(idcka(t.db(), v->podminka), ukazuji);
    }
}

void TestFiltr::velikostPismen_data()
{
    QTest::addColumn<QString>("radky");
    QTest::addColumn<QList<qint64>>("ocekavane");

    using L = QList<qint64>;
    // "=" and "<>" on a text ignore letter case, also of letters with diacritics, as the keys do
    QTest::newRow("= lower finds upper") << "|Druh nebezpečí|=|Zluťoučký kůň||" << L{7};
    QTest::newRow("= upper finds lower") << "|Poznámky|=|ŽLUŤOUČKÝ KŮŇ||" << L{8};
    QTest::newRow("= mixed") << "|Cíl|=|kůň ÚPĚL||" << L{7, 8};
    QTest::newRow("<> leaves out every case") << "|Druh nebezpečí|<>|zluťoučký KŮŇ||" << L{8};
    // Ž is not Z: diacritics count
    QTest::newRow("diacritics still count") << "|Druh nebezpečí|=|Žluťoučký kůň||" << L{};
    QTest::newRow("<> diacritics") << "|Druh nebezpečí|<>|Žluťoučký kůň||" << L{7, 8};
    QTest::newRow("< in Czech order") << "|Cíl|<|KŮŇ ÚPĚL||" << L{};
    QTest::newRow("<= in Czech order") << "|Cíl|<=|KŮŇ ÚPĚL||" << L{7, 8};
}

void TestFiltr::velikostPismen()
{
    QFETCH(QString, radky);
    QFETCH(QList<qint64>, ocekavane);
    Prostredi t;
    data::rizika(t.db(), {QStringLiteral("7|nebezpeci_druh=ZLUŤOUČKÝ KŮŇ|cil=Kůň úpěl|poznamky=nic"),
                          QStringLiteral("8|nebezpeci_druh=Pád|cil=KŮŇ ÚPĚL|poznamky=žluťoučký kůň")});
    const auto v = filtr::pouzij(t.db(), tokeny(radky), false, false);
    QVERIFY(v);
    QCOMPARE(idcka(t.db(), v->podminka), ocekavane);
}

void TestFiltr::zadanaData_data()
{
    QTest::addColumn<QString>("napsano");
    QTest::addColumn<QDate>("datum"); // invalid: refused
    for (const zadanadata::Tvar& t : zadanadata::tvary())
        QTest::newRow(t.nazev) << QString::fromLatin1(t.napsano) << t.datum;
    // Beyond what a date box lets through: the filter's value is free text.
    QTest::newRow("letter after the year") << "1.2.2026x" << QDate();
    QTest::newRow("blanks around") << " 1.2.2026 " << QDate(2026, 2, 1);
    // What a date box takes for no date is no value to compare with.
    QTest::newRow("zeros") << "00.00.0000" << QDate();
    QTest::newRow("empty mask") << "__.__.____" << QDate();
}

// A date typed into the filter in every form a date box takes, with the same meaning: the
// condition finds the risk of that day, or the filter is refused.
void TestFiltr::zadanaData()
{
    QFETCH(QString, napsano);
    QFETCH(QDate, datum);
    Prostredi t;
    data::rizika(t.db(), {QStringLiteral("7|opatreni_termin=2026-02-01"), QStringLiteral("8|opatreni_termin=2024-02-29"),
                          QStringLiteral("9|opatreni_termin=1000-01-01"), QStringLiteral("10|opatreni_termin=2026-02-02")});
    const auto v = filtr::pouzij(t.db(), tokeny(QStringLiteral("|Opatření-termín|=|") + napsano + QStringLiteral("||")),
                                 false, false);
    QCOMPARE(v.has_value(), datum.isValid());
    if (!v)
        return;
    const qint64 id = datum == QDate(2026, 2, 1) ? 7 : datum == QDate(2024, 2, 29) ? 8 : 9;
    QCOMPARE(idcka(t.db(), v->podminka), QList<qint64>{id});
    QCOMPARE(v->popis, QStringLiteral("opatreni_termin = ") + datum.toString(QStringLiteral("#dd/MM/yyyy#")));
}

// A stored date of a year nobody types is listed as it is, and the value picked from the list
// works, also when the dialog reopens with it from the state string.
void TestFiltr::ulozenyRokPredTisicem()
{
    Prostredi t;
    data::rizika(t.db(), {QStringLiteral("7|opatreni_termin=0100-05-01"), QStringLiteral("8|opatreni_termin=0001-05-01"),
                          QStringLiteral("9|opatreni_termin=2026-02-01")});
    const QStringList hodnoty = filtr::hodnotyPole(t.db(), QStringLiteral("Opatření-termín"));
    QCOMPARE(hodnoty, (QStringList{QStringLiteral("01.05.0001"), QStringLiteral("01.05.0100"),
                                   QStringLiteral("01.02.2026")}));
    for (const QString& h : {QStringLiteral("01.05.0100"), QStringLiteral("01.05.0001")}) {
        Tokeny tk = tokeny(QStringLiteral("|Opatření-termín|=|") + h + QStringLiteral("||"));
        const auto v = filtr::pouzij(t.db(), tk, false, false);
        QVERIFY(v);
        QCOMPARE(idcka(t.db(), v->podminka), QList<qint64>{h.endsWith(QLatin1String("0100")) ? 7 : 8});
        QCOMPARE(v->popis, QStringLiteral("opatreni_termin = #") + h.left(2) + QLatin1Char('/') + h.mid(3, 2)
                               + QLatin1Char('/') + h.right(4) + QLatin1Char('#'));
        Tokeny znovu;
        QCOMPARE(filtr::nactiStav(v->stav, znovu), 0);
        const auto w = filtr::pouzij(t.db(), znovu, false, false);
        QVERIFY(w);
        QCOMPARE(idcka(t.db(), w->podminka), idcka(t.db(), v->podminka));
        // A comparison with it works as well.
        const auto mensi =
            filtr::pouzij(t.db(), tokeny(QStringLiteral("|Opatření-termín|<=|") + h + QStringLiteral("||")), false, false);
        QVERIFY(mensi);
        QCOMPARE(idcka(t.db(), mensi->podminka), (h.endsWith(QLatin1String("0100")) ? QList<qint64>{7, 8} : QList<qint64>{8}));
    }
    // A year before 1000 that no risk holds is what a user typed: refused as a date box refuses it.
    QVERIFY(!filtr::pouzij(t.db(), tokeny(QStringLiteral("|Opatření-termín|=|01.05.0200||")), false, false));
}
