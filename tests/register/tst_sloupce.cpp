#include "tst_sloupce.h"

#include "register/sloupce.h"

#include <QTest>

using prehled::Sloupec;

namespace {

// "caption:width,caption:width" -> entries
std::vector<Sloupec> sloupce(const QString& s)
{
    std::vector<Sloupec> v;
    if (s.isEmpty())
        return v;
    for (const QString& c : s.split(QLatin1Char(',')))
        v.push_back({c.section(QLatin1Char(':'), 0, 0), c.section(QLatin1Char(':'), 1).toInt()});
    return v;
}

QString popis(const std::vector<Sloupec>& v)
{
    QStringList s;
    for (const Sloupec& c : v)
        s << c.titulek + QLatin1Char(':') + QString::number(c.sirka);
    return s.join(QLatin1Char(','));
}

} // namespace

void TestSloupce::rozloz_data()
{
    QTest::addColumn<QString>("rozlozeni");
    QTest::addColumn<bool>("platne");
    QTest::addColumn<QString>("ocekavane");

    QTest::newRow("two entries") << "Systém#1200#Cesta#900#" << true << "Systém:1200,Cesta:900";
    QTest::newRow("unterminated rest ignored") << "Systém#1200#Cesta" << true << "Systém:1200";
    QTest::newRow("empty layout") << "" << true << "";
    QTest::newRow("empty caption is a column") << "#960#Riziko#1200#" << true << ":960,Riziko:1200";
    QTest::newRow("captions keep their blanks") << " Cíl #500#" << true << " Cíl :500";
    QTest::newRow("same caption twice") << "Cíl#1#Cíl#2#" << true << "Cíl:1,Cíl:2";
    QTest::newRow("width without closing #") << "Systém#1200" << false << "";
    QTest::newRow("width no number") << "Systém#12a#" << false << "";
    QTest::newRow("empty width") << "Systém##" << false << "";
    QTest::newRow("negative width") << "Systém#-5#" << false << "";
    QTest::newRow("100 entries") << QStringLiteral("A#1#").repeated(100) << true
                                 << QStringLiteral("A:1,").repeated(100).chopped(1);
    QTest::newRow("101 entries") << QStringLiteral("A#1#").repeated(101) << false << "";
}

void TestSloupce::rozloz()
{
    QFETCH(QString, rozlozeni);
    QFETCH(bool, platne);
    QFETCH(QString, ocekavane);
    const auto v = prehled::rozloz(rozlozeni);
    QCOMPARE(v.has_value(), platne);
    if (v) {
        QCOMPARE(popis(*v), ocekavane);
        // what the parser reads, the writer gives back
        QCOMPARE(*prehled::rozloz(prehled::sestav(*v)), *v);
        QCOMPARE(prehled::sestav(sloupce(ocekavane)), prehled::sestav(*v));
    }
}

void TestSloupce::degenerovane_data()
{
    QTest::addColumn<QString>("rozlozeni");
    QTest::addColumn<bool>("nahradit");
    QTest::addColumn<bool>("preskocit");

    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("blanks") << "   " << true << false;
    QTest::newRow("#960#") << "#960#" << true << false;
    QTest::newRow("#912# with blanks") << "  #912# " << true << false;
    QTest::newRow("#960##960#") << "#960##960#" << true << false;
    QTest::newRow("three empty captions") << "#960##960##960#" << false << false;
    QTest::newRow("29 times #960#") << QStringLiteral("#960#").repeated(29) << false << true;
    QTest::newRow("28 times #960#") << QStringLiteral("#960#").repeated(28) << false << false;
    QTest::newRow("29 times with a blank") << QStringLiteral("#960#").repeated(29) + QLatin1Char(' ') << false
                                           << false;
    QTest::newRow("a real layout") << "Systém#1200#" << false << false;
}

void TestSloupce::degenerovane()
{
    QFETCH(QString, rozlozeni);
    QFETCH(bool, nahradit);
    QFETCH(bool, preskocit);
    QCOMPARE(prehled::jeNahraditelne(rozlozeni), nahradit);
    QCOMPARE(prehled::jePreskoceni(rozlozeni), preskocit);
}

void TestSloupce::poleRazeni_data()
{
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("pole");

    QTest::newRow("empty") << "" << "id_riziko";
    QTest::newRow("ID") << "ID" << "id_riziko";
    QTest::newRow("Riziko") << "Riziko" << "riziko";
    QTest::newRow("trimmed") << "  Systém " << "system";
    QTest::newRow("Porušení požadavků") << "Porušení požadavků" << "legislativa";
    QTest::newRow("Cíl is not Cílová hodnota") << "Cíl" << "cil";
    QTest::newRow("case counts") << "systém" << "id_riziko";
    QTest::newRow("unknown") << "Nic; DROP TABLE kalvem" << "id_riziko";
}

void TestSloupce::poleRazeni()
{
    QFETCH(QString, titulek);
    QFETCH(QString, pole);
    QCOMPARE(prehled::poleRazeni(titulek), pole);
}

void TestSloupce::sipka_data()
{
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<bool>("sipka");

    QTest::newRow("Porušení požadavků") << "Porušení požadavků" << false;
    QTest::newRow("Riziko") << "Riziko" << true;
    QTest::newRow("ID") << "ID" << true;
    QTest::newRow("Poznámky, the last") << "Poznámky" << true;
    QTest::newRow("empty caption") << "" << true;
    QTest::newRow("no caption of the register") << "Nic" << false;
    QTest::newRow("case counts") << "riziko" << false;
    QTest::newRow("blanks count") << " Riziko" << false;
}

void TestSloupce::sipka()
{
    QFETCH(QString, titulek);
    QFETCH(bool, sipka);
    QCOMPARE(prehled::maSipku(titulek), sipka);
}

void TestSloupce::vychoziSirky()
{
    QStringList vse;
    for (const prehled::Titulek& t : prehled::titulky())
        vse << QString::fromUtf8(t.titulek);
    QCOMPARE(vse.size(), 30);
    const QString s = prehled::sestavVychoziSirky(vse);
    QCOMPARE(s.size(), 559);
    QVERIFY(s.startsWith(QStringLiteral("ID#800#Systém#1200#")));
    QVERIFY(s.endsWith(QStringLiteral("Poznámky#3210#")));
    QCOMPARE(prehled::vychoziRozlozeni().size(), 143);
    QCOMPARE(prehled::rozloz(prehled::vychoziRozlozeni())->size(), size_t(8));
    QCOMPARE(prehled::sestavVychoziSirky({QStringLiteral("Nic"), QStringLiteral("Cíl")}), QStringLiteral("Cíl#1550#"));
}
