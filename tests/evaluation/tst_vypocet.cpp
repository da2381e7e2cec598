#include "tst_vypocet.h"

#include "data.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "evaluation/algoritmy.h"
#include "evaluation/stav.h"
#include "evaluation/vypocet.h"

#include <QTest>

using hodnoceni::VypocetRizika;
using hodnoceni::Zprava;

namespace {

const QString NEZVOLEN = QStringLiteral("Nezvolen algoritmus výpočtu");
const QString NESOULAD_Z = QStringLiteral("Nesoulad mezi rizikem a číselníkem závažnosti");
const QString NESOULAD_P = QStringLiteral("Nesoulad mezi rizikem a číselníkem pravděpodobnosti");
const QString NESOULAD_F = QStringLiteral("Nesoulad mezi rizikem a číselníkem frekvence");

// Formulas as "text" or "text|1" for the active one.
void vzorce(kdb::Database& db, const QStringList& radky)
{
    for (const QString& r : radky) {
        const QStringList c = r.split(QLatin1Char('|'));
        data::algoritmus(db, c[0], c.value(1) == QLatin1String("1"));
    }
}

// Severity 3 and 0.5, probability 2.5 and 1, frequency 2 and 0.
void stupnice(kdb::Database& db)
{
    data::stupen(db, "zavaznost", QStringLiteral("Vysoká"), 30);
    data::stupen(db, "zavaznost", QStringLiteral("Nízká"), 5);
    data::stupen(db, "pravdepodobnost", QStringLiteral("Častá"), 25);
    data::stupen(db, "pravdepodobnost", QStringLiteral("Řídká"), 10);
    data::stupen(db, "frekvence", QStringLiteral("Denně"), 20);
    data::stupen(db, "frekvence", QStringLiteral("Nikdy"), 0);
}

QStringList texty(const std::vector<Zprava>& z)
{
    QStringList t;
    for (const Zprava& m : z)
        t << m.text;
    return t;
}

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

void TestVypocet::nactiAlgoritmus_data()
{
    QTest::addColumn<QStringList>("vzorce");
    QTest::addColumn<QString>("aktivni");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one active") << QStringList{"Z*P", "Z*P*F|1"} << QStringLiteral("Z*P*F");
    QTest::newRow("none marked") << QStringList{"Z*P", "Z+P"} << QString();
    QTest::newRow("two marked") << QStringList{"Z*P|1", "Z+P|1"} << QString();
}

void TestVypocet::nactiAlgoritmus()
{
    QFETCH(QStringList, vzorce);
    QFETCH(QString, aktivni);
    Prostredi t;
    ::vzorce(t.db(), vzorce);
    stavHodnoceni().AktivniAlgoritmus = QStringLiteral("stale");
    hodnoceni::NactiAlgoritmus(&t.db(), stavHodnoceni().AktivniAlgoritmus);
    QCOMPARE(stavHodnoceni().AktivniAlgoritmus, aktivni);
}

void TestVypocet::vypocitejRiziko_data()
{
    QTest::addColumn<QStringList>("vzorce");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("f");
    QTest::addColumn<int>("stav");
    QTest::addColumn<QString>("hodnota");
    QTest::addColumn<QStringList>("zpravy");

    const int OK = VypocetRizika::Spocteno;
    const QStringList zp{"Z*P|1"};
    QTest::newRow("product of three") << QStringList{"Z+P", "Z*P*F|1"} << text("Vysoká") << text("Častá")
                                      << text("Denně") << OK << "15" << QStringList();
    QTest::newRow("values below one") << zp << text("Nízká") << text("Řídká") << "" << OK << ".5" << QStringList();
    QTest::newRow("letter case of a description") << zp << text("VYSOKÁ") << text("častá") << "" << OK << "7.5"
                                                  << QStringList();
    QTest::newRow("no frequency, no lookup") << QStringList{"Z*P*F|1"} << text("Vysoká") << text("Častá") << "  "
                                             << OK << "0" << QStringList();
    QTest::newRow("frequency counts 0 in a sum") << QStringList{"Z+P+F|1"} << text("Vysoká") << text("Častá") << ""
                                                 << OK << "5.5" << QStringList();
    QTest::newRow("division by a missing frequency") << QStringList{"Z/F|1"} << text("Vysoká") << text("Častá") << ""
                                                     << OK << "0" << QStringList();
    QTest::newRow("division by a zero value") << QStringList{"Z/F|1"} << text("Vysoká") << text("Častá")
                                              << text("Nikdy") << OK << "0" << QStringList();
    // At most 15 significant digits: a result past 15 whole digits in the exponent form.
    QTest::newRow("result near 3E+19") << QStringList{"Z*P*3999599920008000000|1"} << text("Vysoká") << text("Častá")
                                       << "" << OK << "2.999699940006E+19" << QStringList();
    QTest::newRow("digit next to a letter") << QStringList{"2Z+P|1"} << text("Vysoká") << text("Řídká") << "" << OK
                                            << "24" << QStringList();
    QTest::newRow("unknown severity counts 0") << QStringList{"Z+P|1"} << text("Neznámá") << text("Častá") << ""
                                               << OK << "2.5" << QStringList{NESOULAD_Z};
    QTest::newRow("blanks belong to the description") << QStringList{"Z+P|1"} << text(" Vysoká") << text("Častá")
                                                      << "" << OK << "2.5" << QStringList{NESOULAD_Z};
    QTest::newRow("unknown probability and frequency")
        << QStringList{"Z+P+F|1"} << text("Vysoká") << text("Občas") << text("Týdně") << OK << "3"
        << QStringList{NESOULAD_P, NESOULAD_F};
    QTest::newRow("severity not chosen") << zp << "  " << text("Častá") << "" << int(VypocetRizika::ChybiZavaznost)
                                         << "" << QStringList{text("Závažnost musí být zvolena")};
    QTest::newRow("probability not chosen") << zp << text("Vysoká") << "" << ""
                                            << int(VypocetRizika::ChybiPravdepodobnost) << ""
                                            << QStringList{text("Pravděpodobnost musí být zvolena")};
    QTest::newRow("no formula") << QStringList() << text("Vysoká") << text("Častá") << ""
                                << int(VypocetRizika::BezAlgoritmu) << "" << QStringList{NEZVOLEN};
    QTest::newRow("two active formulas") << QStringList{"Z|1", "P|1"} << text("Vysoká") << text("Častá") << ""
                                         << int(VypocetRizika::BezAlgoritmu) << "" << QStringList{NEZVOLEN};
    QTest::newRow("mismatch before the missing formula")
        << QStringList() << text("Neznámá") << text("Častá") << "" << int(VypocetRizika::BezAlgoritmu) << ""
        << QStringList{NESOULAD_Z, NEZVOLEN};
    QTest::newRow("stored formula outside the language") << QStringList{"Z^2|1"} << text("Vysoká") << text("Častá")
                                                         << "" << OK << "0" << QStringList();
}

void TestVypocet::vypocitejRiziko()
{
    QFETCH(QStringList, vzorce);
    QFETCH(QString, z);
    QFETCH(QString, p);
    QFETCH(QString, f);
    QFETCH(int, stav);
    QFETCH(QString, hodnota);
    QFETCH(QStringList, zpravy);

    Prostredi t;
    stupnice(t.db());
    ::vzorce(t.db(), vzorce);
    const VypocetRizika v = hodnoceni::vypocitejRiziko(t.db(), z, p, f);
    QCOMPARE(int(v.stav), stav);
    QCOMPARE(v.hodnota, hodnota);
    QCOMPARE(texty(v.zpravy), zpravy);
    for (const Zprava& m : v.zpravy) {
        QCOMPARE(m.ikona, Ikona::Kriticka);
        if (m.text.startsWith(QLatin1String("Nesoulad")))
            QCOMPARE(m.titulek, QStringLiteral("Nesoulad"));
        else if (m.text == NEZVOLEN)
            QVERIFY(m.titulek.isEmpty()); // the application's title
    }
}

void TestVypocet::prepocetOtevrenychAUzavrenych()
{
    Prostredi t;
    kdb::Database& db = t.db();
    stupnice(db);
    data::algoritmus(db, QStringLiteral("(Z+P)*F+1"), true);
    const qint64 otevrene = data::riziko(db, text("Vysoká"), text("Častá"), text("Denně"));
    const qint64 uzavrene = data::riziko(db, text("Vysoká"), text("Častá"), text("Denně"), false, 42);
    const qint64 bezFrekvence = data::riziko(db, text("Nízká"), text("Řídká"), QString());
    const qint64 neznama = data::riziko(db, text("Neznámá"), text("Častá"), text("Denně"));
    const qint64 stejne = data::riziko(db, text("Vysoká"), text("Častá"), text("Denně"));
    // A risk whose severity and frequency are NULL: no severity found, no frequency chosen.
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, pravdepodobnost_popis) VALUES (99, ?)"), text("Častá"));

    const hodnoceni::Prepocet p = hodnoceni::PrepocetRizik(db);
    QCOMPARE(p.zapsano, 5);
    QVERIFY(!p.bezAlgoritmu);
    QCOMPARE(texty(p.zpravy), (QStringList{NESOULAD_Z, NESOULAD_Z}));
    QCOMPARE(data::hodnotaRizika(db, 99), 1.0);
    QCOMPARE(data::hodnotaRizika(db, otevrene), 12.0);
    QCOMPARE(data::hodnotaRizika(db, uzavrene), 42.0);
    QCOMPARE(data::hodnotaRizika(db, bezFrekvence), 1.0);
    QCOMPARE(data::hodnotaRizika(db, neznama), 6.0);
    QCOMPARE(data::hodnotaRizika(db, stejne), 12.0);

    // A value that is not whole is stored at single precision.
    db.execute(QStringLiteral("UPDATE algoritmy SET algoritmus = 'Z/F+P/3'"));
    hodnoceni::PrepocetRizik(db);
    QCOMPARE(data::hodnotaRizika(db, otevrene), double(float(1.5 + 2.5 / 3)));
    QCOMPARE(data::hodnotaRizika(db, uzavrene), 42.0);
}

void TestVypocet::prepocetBezAlgoritmu_data()
{
    QTest::addColumn<QStringList>("vzorce");
    QTest::addColumn<bool>("otevrene");
    QTest::addColumn<QStringList>("zpravy");
    QTest::newRow("no formula") << QStringList() << true << QStringList{NESOULAD_Z, NEZVOLEN};
    QTest::newRow("none marked") << QStringList{"Z*P"} << true << QStringList{NESOULAD_Z, NEZVOLEN};
    QTest::newRow("two marked") << QStringList{"Z*P|1", "Z+P|1"} << true << QStringList{NESOULAD_Z, NEZVOLEN};
    QTest::newRow("no open risk, no message") << QStringList() << false << QStringList();
}

void TestVypocet::prepocetBezAlgoritmu()
{
    QFETCH(QStringList, vzorce);
    QFETCH(bool, otevrene);
    QFETCH(QStringList, zpravy);

    Prostredi t;
    kdb::Database& db = t.db();
    stupnice(db);
    ::vzorce(db, vzorce);
    // The first open risk names a missing entry: its message comes before the stop.
    const qint64 a = data::riziko(db, text("Neznámá"), text("Častá"), QString(), otevrene, 7);
    const qint64 b = data::riziko(db, text("Chybí"), text("Častá"), QString(), otevrene, 8);

    const hodnoceni::Prepocet p = hodnoceni::PrepocetRizik(db);
    QCOMPARE(texty(p.zpravy), zpravy);
    QCOMPARE(p.bezAlgoritmu, otevrene);
    QCOMPARE(p.zapsano, 0);
    QCOMPARE(data::hodnotaRizika(db, a), 7.0);
    QCOMPARE(data::hodnotaRizika(db, b), 8.0);
}

void TestVypocet::prepocetPokracujePoDeleniNulou()
{
    Prostredi t;
    kdb::Database& db = t.db();
    stupnice(db);
    data::algoritmus(db, QStringLiteral("Z/F"), true);
    const qint64 nula = data::riziko(db, text("Vysoká"), text("Častá"), text("Nikdy"), true, 5);
    const qint64 bez = data::riziko(db, text("Vysoká"), text("Častá"), QString(), true, 5);
    const qint64 dalsi = data::riziko(db, text("Vysoká"), text("Častá"), text("Denně"), true, 5);

    const hodnoceni::Prepocet p = hodnoceni::PrepocetRizik(db);
    QVERIFY(p.zpravy.empty());
    QCOMPARE(p.zapsano, 3);
    QCOMPARE(data::hodnotaRizika(db, nula), 0.0);
    QCOMPARE(data::hodnotaRizika(db, bez), 0.0);
    QCOMPARE(data::hodnotaRizika(db, dalsi), 1.5);
}

void TestVypocet::hlubokyUlozenyVzorec_data()
{
    QTest::addColumn<QString>("vzorec");
    const int hluboko = 50000;
    QTest::newRow("parentheses") << QString(hluboko, QLatin1Char('(')) + QStringLiteral("Z") +
                                        QString(hluboko, QLatin1Char(')'));
    QTest::newRow("minus signs") << QString(hluboko, QLatin1Char('-')) + QStringLiteral("Z");
}

// The active formula of a damaged or foreign file, nested 50000 deep: "Vypočítat" and the
// recomputation take it for a failed evaluation and give 0.
void TestVypocet::hlubokyUlozenyVzorec()
{
    QFETCH(QString, vzorec);
    Prostredi t;
    kdb::Database& db = t.db();
    stupnice(db);
    // A file of another program is not held to the length of the column.
    db.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    data::algoritmus(db, vzorec, true);
    db.exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    const qint64 id = data::riziko(db, text("Vysoká"), text("Častá"), text("Denně"), true, 5);

    const VypocetRizika v = hodnoceni::vypocitejRiziko(t.db(), text("Vysoká"), text("Častá"), text("Denně"));
    QCOMPARE(int(v.stav), int(VypocetRizika::Spocteno));
    QCOMPARE(v.hodnota, QStringLiteral("0"));
    QVERIFY(v.zpravy.empty());

    const hodnoceni::Prepocet p = hodnoceni::PrepocetRizik(db);
    QVERIFY(p.zpravy.empty());
    QCOMPARE(p.zapsano, 1);
    QCOMPARE(data::hodnotaRizika(db, id), 0.0);
}

void TestVypocet::ulozeniSlotu_data()
{
    QTest::addColumn<QStringList>("sloty");   // five texts
    QTest::addColumn<int>("oznaceny");         // 1 to 5, 0 for none
    QTest::addColumn<QStringList>("nactene");  // the slots when the window opens again
    QTest::addColumn<int>("aktivniPoNacteni"); // 0 for none
    QTest::addColumn<double>("riziko");        // the open risk's value afterwards

    QTest::newRow("empty slot leaves no gap") << QStringList{"Z*P", "", "Z+P", "", "Z*P*F"} << 3
                                              << QStringList{"Z*P", "Z+P", "Z*P*F", "", ""} << 2 << 5.5;
    QTest::newRow("repeated text keeps the first")
        << QStringList{"Z*P", "Z+P", "Z*P", "", ""} << 1 << QStringList{"Z*P", "Z+P", "", "", ""} << 1 << 7.5;
    QTest::newRow("marked repeat leaves none active")
        << QStringList{"Z*P", "Z+P", "Z*P", "", ""} << 3 << QStringList{"Z*P", "Z+P", "", "", ""} << 0 << -1.0;
    QTest::newRow("none marked") << QStringList{"Z*P", "", "", "", ""} << 0 << QStringList{"Z*P", "", "", "", ""} << 0
                                 << -1.0;
    QTest::newRow("blanks kept as typed") << QStringList{" Z * P ", "", "", "", ""} << 1
                                          << QStringList{" Z * P ", "", "", "", ""} << 1 << 7.5;
}

void TestVypocet::ulozeniSlotu()
{
    QFETCH(QStringList, sloty);
    QFETCH(int, oznaceny);
    QFETCH(QStringList, nactene);
    QFETCH(int, aktivniPoNacteni);
    QFETCH(double, riziko);

    Prostredi t;
    kdb::Database& db = t.db();
    stupnice(db);
    data::algoritmus(db, QStringLiteral("F"), true);
    const qint64 id = data::riziko(db, text("Vysoká"), text("Častá"), QString(), true, -1);
    hodnoceni::Sloty s;
    for (int i = 0; i < hodnoceni::POCET_SLOTU; ++i)
        s[size_t(i)] = {sloty[i], oznaceny == i + 1};

    const hodnoceni::UlozeniSlotu u = hodnoceni::ulozSloty(db, s);
    QCOMPARE(int(u.stav), int(hodnoceni::UlozeniSlotu::Ulozeno));
    QCOMPARE(data::hodnotaRizika(db, id), riziko);
    QCOMPARE(u.prepocet.bezAlgoritmu, aktivniPoNacteni == 0);
    QCOMPARE(texty(u.prepocet.zpravy), aktivniPoNacteni == 0 ? QStringList{NEZVOLEN} : QStringList());

    const hodnoceni::Sloty n = hodnoceni::nactiSloty(db);
    for (int i = 0; i < hodnoceni::POCET_SLOTU; ++i) {
        QCOMPARE(n[size_t(i)].text, nactene[i]);
        QCOMPARE(n[size_t(i)].aktivni, aktivniPoNacteni == i + 1);
    }
}

void TestVypocet::odmitnuteUlozeniSlotu_data()
{
    QTest::addColumn<QStringList>("sloty");
    QTest::addColumn<int>("oznaceny");
    QTest::addColumn<int>("stav");
    QTest::addColumn<int>("slot");

    const int CHYBA = hodnoceni::UlozeniSlotu::ChybnyVzorec;
    QTest::newRow("first failing slot stops") << QStringList{"Z*P", "ZP", "(Z", "", ""} << 1 << CHYBA << 2;
    QTest::newRow("check before the mark") << QStringList{"", "Z", "", "", "z"} << 1 << CHYBA << 5;
    QTest::newRow("marked slot empty") << QStringList{"Z*P", "", "", "", ""} << 2
                                       << int(hodnoceni::UlozeniSlotu::OznacenPrazdny) << 2;
    QTest::newRow("marked slot blanks") << QStringList{"Z*P", "   ", "", "", ""} << 2
                                        << int(hodnoceni::UlozeniSlotu::OznacenPrazdny) << 2;
}

void TestVypocet::odmitnuteUlozeniSlotu()
{
    QFETCH(QStringList, sloty);
    QFETCH(int, oznaceny);
    QFETCH(int, stav);
    QFETCH(int, slot);

    Prostredi t;
    kdb::Database& db = t.db();
    data::algoritmus(db, QStringLiteral("Z+P+F"), true);
    hodnoceni::Sloty s;
    for (int i = 0; i < hodnoceni::POCET_SLOTU; ++i)
        s[size_t(i)] = {sloty[i], oznaceny == i + 1};
    const hodnoceni::UlozeniSlotu u = hodnoceni::ulozSloty(db, s);
    QCOMPARE(int(u.stav), stav);
    QCOMPARE(u.slot, slot);
    QCOMPARE(hodnoceni::nactiSloty(db)[0].text, QStringLiteral("Z+P+F"));
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM algoritmy")), 1);
}

void TestVypocet::ulozeniSlotuVseNeboNic()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::algoritmus(db, QStringLiteral("Z+P+F"), true);
    // The recomputation cannot read the risks: the new formulas are not stored either.
    db.exec(QStringLiteral("ALTER TABLE kalvem RENAME TO kalvem_jinde"));
    hodnoceni::Sloty s;
    s[0] = {QStringLiteral("Z*P"), true};
    QVERIFY_THROWS_EXCEPTION(kdb::DbError, hodnoceni::ulozSloty(db, s));
    const hodnoceni::Sloty n = hodnoceni::nactiSloty(db);
    QCOMPARE(n[0].text, QStringLiteral("Z+P+F"));
    QVERIFY(n[0].aktivni);
    QCOMPARE(n[1].text, QString());
}
