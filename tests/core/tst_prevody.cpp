#include "tst_prevody.h"

#include "core/kontroladata.h"
#include "core/nezdarzapisu.h"
#include "core/prevody.h"

#include "support/zadanadata.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

void TestPrevody::zadaneDatum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("platne");
    QTest::addColumn<QDate>("datum"); // invalid: no date
    for (const zadanadata::Tvar& t : zadanadata::tvary())
        QTest::newRow(t.nazev) << QString::fromLatin1(t.napsano) << t.datum.isValid() << t.datum;
    // The texts a date box holds.
    QTest::newRow("box: date") << "31.01.2024" << true << QDate(2024, 1, 31);
    QTest::newRow("box: digit and prompt") << "1_.2_.2026" << true << QDate(2026, 2, 1);
    QTest::newRow("box: empty mask") << "__.__.____" << true << QDate();
    QTest::newRow("box: zeros") << "00.00.0000" << true << QDate();
    QTest::newRow("box: half typed") << "12.0_.____" << false << QDate();
    QTest::newRow("box: short year") << "15.05.20__" << false << QDate();
    QTest::newRow("box: prompt first") << "_5.05.2005" << false << QDate();
    QTest::newRow("blank") << "  " << true << QDate();
    QTest::newRow("blanks before the points") << "1 .2 .2026 " << true << QDate(2026, 2, 1);
    QTest::newRow("letter after the year") << "1.2.2026x" << false << QDate();
    QTest::newRow("blank inside a piece") << "1 5.2.2026" << false << QDate();
    QTest::newRow("three-digit day") << "001.2.2026" << false << QDate();
    QTest::newRow("five-digit year") << "1.2.02026" << false << QDate();
    QTest::newRow("a fourth piece") << "1.2.2026.5" << false << QDate();
    QTest::newRow("slashes") << "1/2/2026" << false << QDate();
}

void TestPrevody::zadaneDatum()
{
    QFETCH(QString, text);
    QFETCH(bool, platne);
    QFETCH(QDate, datum);
    const auto d = datumy::zkontroluj(text);
    QCOMPARE(d.has_value(), platne);
    if (platne)
        QCOMPARE(*d, datum);
}

// A text the program showed for a stored date names that date, of any year; a typed one of
// a year before 1000 is refused all the same.
void TestPrevody::zobrazeneDatum()
{
    for (const QDate d : {QDate(100, 5, 1), QDate(1, 5, 1), QDate(999, 12, 31), QDate(2026, 2, 1)}) {
        const QString shown = prevody::datumNaObrazovku(d);
        QCOMPARE(datumy::zobrazene(shown), std::optional<QDate>(d));
        QCOMPARE(datumy::zkontroluj(shown).has_value(), d.year() >= datumy::PRVNI_ROK);
        QCOMPARE(QDate::fromString(prevody::datumNaIso(d), Qt::ISODate), d);
    }
    QVERIFY(!datumy::zobrazene(QStringLiteral("01.05.0000")));
    QVERIFY(datumy::zobrazenoZUlozeni(QStringLiteral(" 01.05.0100 "), QStringLiteral("01.05.0100")));
    QVERIFY(!datumy::zobrazenoZUlozeni(QStringLiteral("01.05.0100"), std::nullopt));
    QVERIFY(!datumy::zobrazenoZUlozeni(QStringLiteral("01.05.0100"), QStringLiteral("01.05.1100")));
}

void TestPrevody::cisla_data()
{
    QTest::addColumn<double>("cislo");
    QTest::addColumn<QString>("kratky");
    QTest::addColumn<QString>("carka");
    QTest::newRow("half") << 0.5 << ".5" << "0,5";
    QTest::newRow("negative quarter") << -0.25 << "-.25" << "-0,25";
    QTest::newRow("whole") << 12.0 << "12" << "12";
    QTest::newRow("zero") << 0.0 << "0" << "0";
    QTest::newRow("decimal") << 999.9 << "999.9" << "999,9";
    QTest::newRow("large") << 1234567.0 << "1234567" << "1234567";
    // At most 15 significant digits at every magnitude: the whole and decimal digits up to
    // the last number with 15 whole digits, the exponent form beyond.
    QTest::newRow("15 whole digits") << 999999999999999.0 << "999999999999999" << "999999999999999";
    QTest::newRow("1E15") << 1e15 << "1E+15" << "1E+15";
    QTest::newRow("16 digits round up to 1E15") << 999999999999999.9 << "1E+15" << "1E+15";
    QTest::newRow("1E16 and a bit") << 12345678901234567.0 << "1.23456789012346E+16" << "1,23456789012346E+16";
    QTest::newRow("near 3E19") << 29996999400060002304.0 << "2.999699940006E+19" << "2,999699940006E+19";
    QTest::newRow("3E19") << 3e19 << "3E+19" << "3E+19";
    QTest::newRow("negative, large") << -3e19 << "-3E+19" << "-3E+19";
    QTest::newRow("three exponent digits") << 1.5e300 << "1.5E+300" << "1,5E+300";
    QTest::newRow("15 digits after the point") << 0.123456789012345678 << ".123456789012346" << "0,123456789012346";
    QTest::newRow("a third") << 1.0 / 3 << ".333333333333333" << "0,333333333333333";
    QTest::newRow("rounds up to 0.0001") << 0.00009999999999999999 << ".0001" << "0,0001";
    QTest::newRow("negative, small") << -0.00005 << "-.00005" << "-0,00005";
    QTest::newRow("1E-20") << 1e-20 << ".00000000000000000001" << "0,00000000000000000001";
    QTest::newRow("near 1E-20") << 1.23456789012345678e-20 << ".0000000000000000000123456789012346"
                                << "0,0000000000000000000123456789012346";
}

void TestPrevody::cisla()
{
    QFETCH(double, cislo);
    QFETCH(QString, kratky);
    QFETCH(QString, carka);
    QCOMPARE(prevody::kratkyTvar(cislo), kratky);
    QCOMPARE(prevody::sCarkou(cislo), carka);
}

void TestPrevody::single_data()
{
    QTest::addColumn<float>("ulozeno"); // what a Single column holds
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("sedmCifer");
    QTest::newRow("4 * 3 * 1,7") << float(4 * 3 * 1.7) << "20,4" << 20.4;
    QTest::newRow("1,7 / 12") << float(1.7 / 12) << "0,1416667" << 0.1416667;
    QTest::newRow("13,8") << 13.8f << "13,8" << 13.8;
    QTest::newRow("whole") << 12.0f << "12" << 12.0;
    QTest::newRow("negative") << -2.7f << "-2,7" << -2.7;
    QTest::newRow("zero") << 0.0f << "0" << 0.0;
    QTest::newRow("negative zero") << -0.0f << "0" << 0.0;
    QTest::newRow("small") << 0.000123456789f << "0,0001234568" << 0.0001234568;
    QTest::newRow("seven digits") << 9999999.0f << "9999999" << 9999999.0;
    QTest::newRow("large") << 1234567890.0f << "1234568000" << 1234568000.0;
    // Seven digits at every magnitude: the fixed form down to 0,0001, the exponent form below.
    QTest::newRow("rounds up to 0,0001") << 0.000099999999f << "0,0001" << 0.0001;
    QTest::newRow("below 0,0001") << 0.00001234567f << "1,234567E-05" << 1.234567e-05;
    QTest::newRow("one digit below 0,0001") << 0.00001f << "1E-05" << 1e-05;
    QTest::newRow("very small") << 1.234567e-15f << "1,234567E-15" << 1.234567e-15;
    QTest::newRow("beyond twenty decimals") << 4.9e-21f << "4,9E-21" << 4.9e-21;
    QTest::newRow("negative very small") << -2.5e-10f << "-2,5E-10" << -2.5e-10;
    QTest::newRow("smallest") << std::numeric_limits<float>::denorm_min() << "1,401298E-45" << 1.401298e-45;
    QTest::newRow("beyond 17 digits") << 1.2345678e25f << "12345680000000000000000000" << 1.234568e25;
    QTest::newRow("largest") << std::numeric_limits<float>::max() << "340282300000000000000000000000000000000"
                             << 3.402823e38;
}

// A Single shows the 7 significant digits it holds, not the noise of its double, and its
// text reads back as those digits.
void TestPrevody::single()
{
    QFETCH(float, ulozeno);
    QFETCH(QString, text);
    QFETCH(double, sedmCifer);
    QCOMPARE(prevody::naSedmCifer(double(ulozeno)), sedmCifer);
    QCOMPARE(prevody::singleNaObrazovku(double(ulozeno)), text);
    QCOMPARE(prevody::cisloZObrazovky(text), std::optional<double>(sedmCifer));
}

void TestPrevody::cisloZObrazovky_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cislo");
    QTest::addColumn<double>("hodnota");
    QTest::newRow("decimal comma") << "20,4" << true << 20.4;
    QTest::newRow("decimal point, blanks") << "  20.4 " << true << 20.4;
    QTest::newRow("short form") << "-.25" << true << -0.25;
    QTest::newRow("comma last") << "5," << true << 5.0;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("exponent") << "1,234567E-15" << true << 1.234567e-15;
    QTest::newRow("exponent with plus, small e") << "2e+3" << true << 2000.0;
    QTest::newRow("large exponent form") << "1E+15" << true << 1e15;
    QTest::newRow("exponent with a point, blanks") << " 5.5E-05 " << true << 5.5e-05;
    QTest::newRow("negative exponent form") << "-5E-05" << true << -5e-05;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("trailing text") << "12abc" << false << 0.0;
    QTest::newRow("blank inside") << "1 5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,5" << false << 0.0;
    QTest::newRow("comma alone") << "," << false << 0.0;
    QTest::newRow("exponent alone") << "E5" << false << 0.0;
    QTest::newRow("exponent without digits") << "1E" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("beyond the double range") << "1E400" << false << 0.0;
}

void TestPrevody::cisloZObrazovky()
{
    QFETCH(QString, text);
    QFETCH(bool, cislo);
    QFETCH(double, hodnota);
    QCOMPARE(prevody::cisloZObrazovky(text), cislo ? std::optional<double>(hodnota) : std::nullopt);
}

void TestPrevody::idNaObrazovku_data()
{
    QTest::addColumn<double>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("2^53 + 2") << 9007199254740994.0 << "9007199254740994";
    // Every digit, as a 64-bit id shows it (not the 16 digits of its shortest form).
    QTest::newRow("whole beyond 2^53") << 1152921504606846976.0 << "1152921504606846976";
    QTest::newRow("largest below 2^63") << 9223372036854774784.0 << "9223372036854774784";
    QTest::newRow("2^63") << 9223372036854775808.0 << "9,223372036854776e+18";
    QTest::newRow("-2^63") << -9223372036854775808.0 << "-9223372036854775808";
    QTest::newRow("1e19") << 1e19 << "1e+19";
    QTest::newRow("half") << 2.5 << "2,5";
    QTest::newRow("17 digits") << 0.1 + 0.2 << "0,30000000000000004";
    QTest::newRow("tiny") << 1e-300 << "1e-300";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-inf";
    QTest::newRow("below 0,0001") << 5e-05 << "5e-05";
}

// A risk's id shows as a text that reads back as the same number, and no other.
void TestPrevody::idNaObrazovku()
{
    QFETCH(double, id);
    QFETCH(QString, text);
    QCOMPARE(prevody::idNaObrazovku(id), text);
    const std::optional<double> zpet = prevody::idZObrazovky(text);
    QVERIFY(zpet);
    QCOMPARE(*zpet, id);
    QVERIFY(!prevody::idZObrazovky(QStringLiteral("abc")));
    // An id that is no number at all shows as "nan" and reads back as one.
    const std::optional<double> nan = prevody::idZObrazovky(prevody::idNaObrazovku(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(nan && std::isnan(*nan));
    // The id's reader is the one reader of shown numbers: its exponent form, a decimal comma,
    // and nothing after the number.
    QCOMPARE(prevody::idZObrazovky(QStringLiteral("1,5E+19")), std::optional<double>(1.5e19));
    QVERIFY(!prevody::idZObrazovky(QStringLiteral("7abc")));
    QVERIFY(!prevody::idZObrazovky(QStringLiteral("infinity")));
}

void TestPrevody::zobrazeneCisloZpet_data()
{
    QTest::addColumn<double>("cislo");
    // Every power of ten a Single holds, with a few mantissas each.
    for (int rad = -45; rad <= 38; ++rad) {
        for (double mantisa : {1.0, 1.5, 2.5, 5.0, 9.999999}) {
            const float f = float(mantisa * std::pow(10.0, rad));
            if (f != 0 && std::isfinite(f))
                QTest::addRow("%gE%d", mantisa, rad) << double(f);
        }
    }
}

// What a window shows of a number reads back, by the one reader, as the number shown: a
// Single's text as its 7 digits, an id's as the id itself, also in the exponent form.
void TestPrevody::zobrazeneCisloZpet()
{
    QFETCH(double, cislo);
    for (double c : {cislo, -cislo}) {
        const QString text = prevody::singleNaObrazovku(c);
        QCOMPARE(prevody::cisloZObrazovky(text), std::optional<double>(prevody::naSedmCifer(c)));
        QCOMPARE(prevody::idZObrazovky(prevody::idNaObrazovku(c)), std::optional<double>(c));
        // The short form and the comma form: 15 significant digits at every magnitude.
        const double patnactCifer = QString::number(c, 'g', 15).toDouble();
        QCOMPARE(prevody::cisloZObrazovky(prevody::kratkyTvar(c)), std::optional<double>(patnactCifer));
        QCOMPARE(prevody::cisloZObrazovky(prevody::sCarkou(c)), std::optional<double>(patnactCifer));
    }
}

void TestPrevody::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("cislo");
    QTest::newRow("number") << "12.5" << 12.5;
    QTest::newRow("leading blanks and tail") << "  7abc" << 7.0;
    QTest::newRow("comma ends the number") << "2,5" << 2.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("sign") << "-.5" << -0.5;
}

void TestPrevody::val()
{
    QFETCH(QString, text);
    QFETCH(double, cislo);
    QCOMPARE(prevody::val(text), cislo);
}

void TestPrevody::orizni()
{
    QCOMPARE(prevody::orizni(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Only blanks: a tab or a no-break space stays.
    QCOMPARE(prevody::orizni(QStringLiteral("\ta\u00a0 ")), QStringLiteral("\ta\u00a0"));
    QCOMPARE(prevody::orizni(QStringLiteral("   ")), QString());
}

void TestPrevody::textyPoli_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("vPoli");    // as a multi-line box hands it back
    QTest::addColumn<QString>("ulozeny");  // as the program stores it
    QTest::newRow("CR LF") << "a\r\nb" << "a\nb" << "a\r\nb";
    QTest::newRow("LF") << "a\nb" << "a\nb" << "a\r\nb";
    QTest::newRow("CR") << "a\rb" << "a\nb" << "a\r\nb";
    QTest::newRow("LF CR is two") << "a\n\rb" << "a\n\nb" << "a\r\n\r\nb";
    QTest::newRow("CR CR LF is two") << "a\r\r\nb" << "a\n\nb" << "a\r\n\r\nb";
    QTest::newRow("separators") << QStringLiteral("a\u2028b\u2029c") << "a\nb\nc" << "a\r\nb\r\nc";
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b\r\n") << "a b\n" << QStringLiteral("a\u00a0b\r\n");
    QTest::newRow("tab stays") << "a\tb" << "a\tb" << "a\tb";
}

// Every "unchanged" and duplicate check takes a stored text and the one its box hands back
// for the same text.
void TestPrevody::textyPoli()
{
    QFETCH(QString, text);
    QFETCH(QString, vPoli);
    QFETCH(QString, ulozeny);
    QCOMPARE(prevody::jakoVPoli(text), vPoli);
    QCOMPARE(prevody::ulozenyText(text), ulozeny);
    QCOMPARE(prevody::delkaUlozeneho(text), int(ulozeny.size()));
    QVERIFY(prevody::stejnyText(text, vPoli));
    QVERIFY(prevody::stejnyText(QStringLiteral("  ") + prevody::ulozenyText(vPoli) + QStringLiteral(" "), text));
    // Letter case, a line break where there was none, and an added line break differ.
    QVERIFY(!prevody::stejnyText(text, text.toUpper()));
    if (vPoli.contains(QLatin1Char('\n')))
        QVERIFY(!prevody::stejnyText(text, QString(vPoli).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    QVERIFY(!prevody::stejnyText(text, text + QStringLiteral("\r\n")));
}

void TestPrevody::nezdarZapisu_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("prosty");      // the catalogues' and most windows' form
    QTest::addColumn<QString>("seZnamenkem"); // the scale and level dialogs' form
    QTest::newRow("no engine error") << 0 << ": 0." << ":  0.";
    QTest::newRow("busy") << 5 << ": 5." << ":  5.";
    QTest::newRow("two digits") << 19 << ": 19." << ":  19.";
    QTest::newRow("negative") << -5 << ": -5." << ": -5.";
}

void TestPrevody::nezdarZapisu()
{
    QFETCH(int, kod);
    QFETCH(QString, prosty);
    QFETCH(QString, seZnamenkem);
    const QString zacatek = QString::fromUtf8("Řádek nebyl vložen z důvodu chyby");
    const QString konec = QString::fromUtf8(" Kontaktujte administrátora úlohy !");
    QCOMPARE(textNezdaruZapisu(kod), zacatek + prosty + konec);
    QCOMPARE(textNezdaruZapisuSeZnamenkem(kod), zacatek + seZnamenkem + konec);
}
