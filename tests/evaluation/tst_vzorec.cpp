#include "tst_vzorec.h"

#include "evaluation/vzorec.h"

#include <QTest>

#include <limits>

using hodnoceni::Vzorec;

void TestVzorec::vysledek_data()
{
    QTest::addColumn<QString>("vzorec");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("vysledek");

    const struct {
        const char* nazev;
        const char* vzorec;
        const char* z;
        const char* p;
        const char* f;
        const char* vysledek;
    } radky[] = {
        {"product", "Z*P*F", "2", "3", "4", "24"},
        {"short notation of a half", "Z*P", ".5", "3", "", "1.5"},
        {"value below one has no leading zero", "Z*P", ".5", ".5", "", ".25"},
        {"negative result", "Z-P", "1", "2.5", "", "-1.5"},
        {"missing frequency counts 0", "Z+P+F", "1", "2", "", "3"},
        {"missing frequency in a product", "Z*P*F", "2.5", "3", "", "0"},
        {"digit before a letter joins the value", "2Z", "3", "", "", "23"},
        {"digit after a letter joins the value", "Z2", "3", "", "", "32"},
        {"digit before a fractional value", "2Z", ".5", "", "", "2.5"},
        {"fractional value between digits", "1Z5", "2.5", "", "", "12.55"},
        {"two values run together are no number", "Z P", "1", "2", "3", "0"},
        {"division is exact", "7/2", "", "", "", "3.5"},
        {"recurring quotient keeps 15 digits", "Z/3", "1", "", "", ".333333333333333"},
        {"division by a missing frequency", "Z/F", "5", "6", "", "0"},
        {"division by zero in parentheses", "Z/(F-1)", "5", "6", "1", "0"},
        {"precedence", "1+2*3", "", "", "", "7"},
        {"left to right", "8-2-1", "", "", "", "5"},
        {"division left to right", "8/2/2", "", "", "", "2"},
        {"parentheses first", "(Z+P)*F", "1", "2", "3", "9"},
        {"nested parentheses", "((Z+P)*(F-1))/(2*(1+0))", "1", "2", "3", "3"},
        {"unary minus", "-Z", ".5", "", "", "-.5"},
        {"minus before a parenthesis", "-(Z+P)*2", "1", "2", "", "-6"},
        {"sign after an operator", "Z*-P", "2", "3", "", "-6"},
        {"negative value put in as text", "2Z", "-.5", "", "", "1.5"},
        {"negative value after a minus", "P-Z", "-.5", "1", "", "1.5"},
        {"blanks separate nothing else", " Z * P ", "2", "3", "", "6"},
        {"exponent is not in the language", "Z^2", "3", "", "", "0"},
        {"equal letters side by side", "ZZ", "1", "", "", "0"},
        {"lowercase letter", "z*P", "1", "2", "", "0"},
        {"parentheses in the wrong order", ")Z(", "1", "", "", "0"},
        {"empty parentheses", "Z*()", "1", "", "", "0"},
        {"empty formula", "", "1", "2", "3", "0"},
        {"operator at the end", "Z+", "1", "", "", "0"},
        {"large whole result", "Z*100000000", "99999.9", "", "", "9999990000000"},
        // 15 significant digits at most: the exponent form beyond 15 whole digits.
        {"15 whole digits", "Z*100000000000", "9999.9", "", "", "999990000000000"},
        {"result past 15 whole digits", "Z*Z*Z*Z*Z*Z*30", "999.9", "", "", "2.99820044994E+19"},
        {"small result", "Z/300000000", ".5", "", "", ".00000000166666666666667"},
        {"value text in the exponent form", "Z*P", "1.5E+16", "2", "", "3E+16"},
        {"digit before a value in the exponent form joins it", "2Z", "5E+15", "", "", "2.5E+16"},
        {"an exponent with a minus sign", "Z*P", "5E-06", "3", "", ".000015"},
        {"value text with a positive exponent", "Z/P", "3.402823E+37", "1E+30", "", "34028230"},
        {"an exponent without digits is no number", "Z*2", "5E", "", "", "0"},
        // The value goes into a single-precision column: one it cannot hold is no value.
        {"result beyond single precision", "Z*Z*Z*Z*Z*Z*Z*Z*Z*Z*Z*Z*Z", "1000", "", "", "0"},
        {"negative result beyond single precision", "-Z*Z*Z*Z*Z*Z*Z*Z*Z*Z*Z*Z*Z", "1000", "", "", "0"},
    };
    for (const auto& r : radky) {
        QTest::newRow(r.nazev) << QString::fromUtf8(r.vzorec) << QString::fromUtf8(r.z) << QString::fromUtf8(r.p)
                               << QString::fromUtf8(r.f) << QString::fromUtf8(r.vysledek);
    }
}

void TestVzorec::vysledek()
{
    QFETCH(QString, vzorec);
    QFETCH(QString, z);
    QFETCH(QString, p);
    QFETCH(QString, f);
    QFETCH(QString, vysledek);

    const Vzorec v(vzorec);
    QCOMPARE(v.vysledek(z, p, f), vysledek);
    // Parsed once, evaluated again: the same result.
    QCOMPARE(v.vysledek(z, p, f), vysledek);
    // The text with the values put in reads the same, where it reads at all.
    QString text = vzorec;
    text.replace(QLatin1Char('Z'), z.isEmpty() ? QStringLiteral("0") : z)
        .replace(QLatin1Char('P'), p.isEmpty() ? QStringLiteral("0") : p)
        .replace(QLatin1Char('F'), f.isEmpty() ? QStringLiteral("0") : f);
    if (v.platny() && vysledek != QLatin1String("0"))
        QVERIFY(hodnoceni::vyhodnotText(text).has_value());
}

void TestVzorec::hlubokeVzorce_data()
{
    QTest::addColumn<QString>("vzorec");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("vysledek");

    const int hluboko = 50000;
    const QString zavorky = QString(hluboko, QLatin1Char('(')) + QStringLiteral("Z") + QString(hluboko, QLatin1Char(')'));
    const QString minusy = QString(hluboko, QLatin1Char('-')) + QStringLiteral("Z");
    QTest::newRow("50000 parentheses") << zavorky << "2" << "0";
    QTest::newRow("50000 minus signs") << minusy << "2" << "0";
    QTest::newRow("50000 plus signs") << QString(hluboko, QLatin1Char('+')) + QStringLiteral("Z") << "2" << "0";
    // A negative value is put in as text and the whole text is read again.
    QTest::newRow("50000 parentheses, negative value") << zavorky << "-.5" << "0";
    QTest::newRow("50000 minus signs, negative value") << minusy << "-.5" << "0";
    // What 50 characters can nest still evaluates.
    QTest::newRow("24 parentheses") << QString(24, QLatin1Char('(')) + QStringLiteral("Z+1") + QString(24, QLatin1Char(')'))
                                    << "2" << "3";
    QTest::newRow("49 minus signs") << QString(49, QLatin1Char('-')) + QStringLiteral("Z") << "2" << "-2";
    QTest::newRow("49 minus signs, negative value") << QString(49, QLatin1Char('-')) + QStringLiteral("Z") << "-.5"
                                                    << ".5";
    // Long, not deep: a sum of 50000 terms is no nesting at all.
    QStringList scitanci(hluboko, QStringLiteral("Z"));
    QTest::newRow("sum of 50000 terms") << scitanci.join(QLatin1Char('+')) << "2" << "100000";
    QTest::newRow("sum of 50000 terms, negative value") << scitanci.join(QLatin1Char('+')) << "-.5" << "-25000";
}

// A formula from a damaged or foreign file may nest far deeper than any formula the program
// writes: too deep to evaluate is a failed evaluation, never a crash.
void TestVzorec::hlubokeVzorce()
{
    QFETCH(QString, vzorec);
    QFETCH(QString, z);
    QFETCH(QString, vysledek);

    const Vzorec v(vzorec);
    QCOMPARE(v.vysledek(z, QString(), QString()), vysledek);
    QCOMPARE(hodnoceni::zkontroluj(vzorec).prosel(), vysledek != QLatin1String("0"));
}

void TestVzorec::textHodnoty_data()
{
    QTest::addColumn<double>("ulozeno");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 30.0 << "3";
    QTest::newRow("tenths") << 25.0 << "2.5";
    QTest::newRow("below one") << 5.0 << ".5";
    QTest::newRow("one tenth") << 1.0 << ".1";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("largest entry") << 9999.0 << "999.9";
    QTest::newRow("negative") << -5.0 << "-.5";
    QTest::newRow("single precision") << 123456789.0 << "12345680";
    // Values another program left in a file: the exponent form beyond 15 whole digits.
    QTest::newRow("below .0001") << 5e-05 << ".000005";
    QTest::newRow("largest single") << double(std::numeric_limits<float>::max()) << "3.402823E+37";
}

void TestVzorec::textHodnoty()
{
    QFETCH(double, ulozeno);
    QFETCH(QString, text);
    QCOMPARE(hodnoceni::textHodnoty(ulozeno), text);
}

void TestVzorec::kontrola_data()
{
    QTest::addColumn<QString>("vzorec");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<int>("krok");

    using K = hodnoceni::Kontrola;
    auto znak = [](const QString& z, int n) {
        return QStringLiteral("Nepovolený znak '%1' v algoritmu č.%2").arg(z).arg(n);
    };
    QTest::newRow("valid") << "2Z+(P*F)/3" << 1 << QStringList() << int(K::Prosel);
    QTest::newRow("empty") << "" << 1 << QStringList() << int(K::Prosel);
    QTest::newRow("blanks only") << "   " << 2 << QStringList() << int(K::Prosel);
    QTest::newRow("letters ZP") << "ZP" << 1 << QStringList{znak("ZP", 1)} << int(K::DvojicePismen);
    QTest::newRow("first pair named") << "Z*PF+FZ" << 3 << QStringList{znak("PF", 3)} << int(K::DvojicePismen);
    QTest::newRow("equal letters") << "ZZ*P" << 2 << QStringList{znak("ZZ", 2)} << int(K::DvojicePismen);
    QTest::newRow("FF") << "P*FF" << 4 << QStringList{znak("FF", 4)} << int(K::DvojicePismen);
    QTest::newRow("pair before parentheses") << "(ZP" << 1 << QStringList{znak("ZP", 1)} << int(K::DvojicePismen);
    QTest::newRow("parentheses")
        << "(Z*P" << 5 << QStringList{QStringLiteral("Nesouhlasí počet závorek v algoritmu č.5")} << int(K::Zavorky);
    QTest::newRow("parentheses before characters")
        << "(z" << 1 << QStringList{QStringLiteral("Nesouhlasí počet závorek v algoritmu č.1")} << int(K::Zavorky);
    QTest::newRow("every bad character")
        << "z*p.5*z" << 2 << QStringList{znak("z", 2), znak("p", 2), znak(".", 2), znak("z", 2)} << int(K::Znaky);
    QTest::newRow("exponent") << "Z^2" << 1 << QStringList{znak("^", 1)} << int(K::Znaky);
    QTest::newRow("tab") << "Z\t*P" << 1 << QStringList{znak("\t", 1)} << int(K::Znaky);
    QTest::newRow("closing before opening")
        << ")Z(" << 1 << QStringList{QStringLiteral("Chyba v algoritmu č.1")} << int(K::Zkouska);
    QTest::newRow("trial divides by zero")
        << "Z/(F-7)" << 3 << QStringList{QStringLiteral("Chyba v algoritmu č.3")} << int(K::Zkouska);
    QTest::newRow("letters apart")
        << "Z P" << 1 << QStringList{QStringLiteral("Chyba v algoritmu č.1")} << int(K::Zkouska);
    QTest::newRow("dangling operator")
        << "Z*" << 1 << QStringList{QStringLiteral("Chyba v algoritmu č.1")} << int(K::Zkouska);
}

void TestVzorec::kontrola()
{
    QFETCH(QString, vzorec);
    QFETCH(int, slot);
    QFETCH(QStringList, zpravy);
    QFETCH(int, krok);

    const hodnoceni::Kontrola k = hodnoceni::zkontroluj(vzorec);
    QCOMPARE(int(k.krok), krok);
    QCOMPARE(hodnoceni::zpravyKontroly(k, slot), zpravy);
    // A formula that passes the check is one the computation can evaluate.
    if (k.prosel() && !vzorec.trimmed().isEmpty())
        QVERIFY(Vzorec(vzorec).platny());
    else
        QVERIFY(!Vzorec(vzorec).platny());
}
