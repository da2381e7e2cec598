#include "tst_ukoly.h"

#include "risk/dilciukol.h"
#include "risk/ukoly.h"

#include <QTest>

using namespace riziko;

namespace {

// "A" is the sub-task {"A", "01.01.2026", "Novák"}.
std::vector<Ukol> ukoly(const QStringList& nazvy)
{
    std::vector<Ukol> v;
    for (const QString& n : nazvy)
        v.push_back({n, QStringLiteral("01.01.2026"), QStringLiteral("Novák")});
    return v;
}

} // namespace

void TestUkoly::prevzetiMrizky()
{
    std::vector<Ukol> mrizka = ukoly({" A ", "B", "C", "D", "E", "F", "G", "H", "I"});
    mrizka[1] = {}; // emptied by a deletion
    mrizka[2].zodpovida = QStringLiteral("  "); // stored without a responsible person
    mrizka[3].ukol.clear();                     // stored without a task
    mrizka[4].termin = QStringLiteral("__.__.____"); // stored without a deadline
    mrizka[5] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("  ")}; // blank after trimming
    mrizka[7].ukol.clear(); // stored with its deadline alone
    mrizka[7].zodpovida.clear();
    mrizka[8].ukol = QStringLiteral(" "); // with its responsible person alone
    mrizka[8].termin.clear();
    const std::vector<Ukol> v = ManageUkoly(mrizka);
    QCOMPARE(v.size(), size_t(7));
    QCOMPARE(v[0].ukol, QStringLiteral(" A ")); // kept as typed
    QCOMPARE(v[1], mrizka[2]);
    QCOMPARE(v[2], mrizka[3]);
    QCOMPARE(v[3], mrizka[4]);
    QCOMPARE(v[4].ukol, QStringLiteral("G"));
    QCOMPARE(v[5], mrizka[7]);
    QCOMPARE(v[6], mrizka[8]);
    QVERIFY(ManageUkoly({}).empty());
    QVERIFY(ManageUkoly(std::vector<Ukol>{Ukol{}}).empty());
}

void TestUkoly::znovuvyber_data()
{
    QTest::addColumn<QStringList>("nazvy");
    QTest::addColumn<QString>("klic");
    QTest::addColumn<int>("radekUkol");
    QTest::addColumn<int>("vybrany");
    QTest::addColumn<int>("radekUkolPo");

    const QString klicB = QStringLiteral("B01.01.2026Novák");
    QTest::newRow("bez klice prvni") << QStringList{"A", "B"} << QString() << 0 << 1 << 0;
    QTest::newRow("bez klice smazani ceka") << QStringList{"A", "B"} << QString() << 2 << 1 << 2;
    QTest::newRow("prazdna mrizka") << QStringList{} << QString() << 0 << 0 << 0;
    QTest::newRow("klic nalezen") << QStringList{"A", "B", "C"} << klicB << 0 << 2 << 0;
    QTest::newRow("klic porovnan oriznuty") << QStringList{"A", "B", "C"} << QStringLiteral("  B01.01.2026Novák ")
                                            << 0 << 2 << 0;
    // The key of a row with blanks at the edges of its texts, as the grid stores it.
    const QString klicBMezera = klicUkolu(Ukol{QStringLiteral("B "), QStringLiteral("01.01.2026"), QStringLiteral("Novák")});
    QTest::newRow("mezera na konci ukolu") << QStringList{"A", "B ", "C"} << klicBMezera << 0 << 2 << 0;
    QTest::newRow("mezera jen v klici") << QStringList{"A", "B", "C"} << klicBMezera << 0 << 3 << 0;
    QTest::newRow("klic nenalezen posledni") << QStringList{"A", "C"} << klicB << 0 << 2 << 0;
    QTest::newRow("smazan radek 3") << QStringList{"A", "B", "D"} << klicB << 3 << 2 << 0;
    QTest::newRow("smazan radek 1") << QStringList{"C"} << klicB << 1 << 1 << 0;
    QTest::newRow("smazan posledni ukol") << QStringList{} << klicB << 1 << 0 << 0;
    QTest::newRow("smazany radek za koncem") << QStringList{"A", "B"} << klicB << 9 << 2 << 0;
}

void TestUkoly::znovuvyber()
{
    QFETCH(QStringList, nazvy);
    QFETCH(QString, klic);
    QFETCH(int, radekUkol);
    QFETCH(int, vybrany);
    QFETCH(int, radekUkolPo);
    int r = radekUkol;
    QCOMPARE(vyberRadekUkolu(ukoly(nazvy), klic, r), vybrany);
    QCOMPARE(r, radekUkolPo);
    QCOMPARE(klicUkolu(ukoly({"B"})[0]), QStringLiteral("B01.01.2026Novák"));
    QCOMPARE(klicUkolu(ukoly({" B "})[0]), QStringLiteral(" B 01.01.2026Novák"));
}

Q_DECLARE_METATYPE(riziko::RezimUkolu)

void TestUkoly::dialog_data()
{
    QTest::addColumn<RezimUkolu>("rezim");
    QTest::addColumn<int>("radek");
    QTest::addColumn<QStringList>("zadani"); // task, deadline, responsible
    QTest::addColumn<int>("konec");
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<QStringList>("po"); // the tasks of the rows afterwards

    const QStringList puvodni{"A", "B", "C"};
    const auto Odm = int(ZmenaUkolu::Odmitnuto);
    const auto Nez = int(ZmenaUkolu::Nezmeneno);
    const auto Zm = int(ZmenaUkolu::Zmeneno);
    QTest::newRow("novy") << RezimUkolu::Novy << -1 << QStringList{" D ", "02.02.2026", "Malá"} << Zm << QString()
                          << QStringList{"A", "B", "C", " D "};
    QTest::newRow("chybi ukol") << RezimUkolu::Novy << -1 << QStringList{"  ", "__.__.____", ""} << Odm
                                << "Nutno zadat úkol|Úkol|ukol" << puvodni;
    QTest::newRow("chybi zodpovida") << RezimUkolu::Novy << -1 << QStringList{"D", "__.__.____", " "} << Odm
                                     << "Nutno zadat pole Zodpovídá|Zodpovídá|zodpovida" << puvodni;
    QTest::newRow("chybi termin") << RezimUkolu::Upravit << 0 << QStringList{"D", "__.__.____", "Malá"} << Odm
                                  << "Nutno zadat Termín|Termín|termin" << puvodni;
    QTest::newRow("duplicita noveho") << RezimUkolu::Novy << -1 << QStringList{" B", "01.01.2026 ", "Novák"} << Odm
                                      << "Duplicitní dílčí úkol|Duplicita|" << puvodni;
    QTest::newRow("duplicita jineho radku") << RezimUkolu::Upravit << 0 << QStringList{"C", "01.01.2026", "Novák"}
                                            << Odm << "Duplicitní dílčí úkol|Duplicita|" << puvodni;
    QTest::newRow("velikost pismen neni duplicita") << RezimUkolu::Novy << -1 << QStringList{"b", "01.01.2026", "Novák"}
                                                    << Zm << QString() << QStringList{"A", "B", "C", "b"};
    QTest::newRow("uprava beze zmeny") << RezimUkolu::Upravit << 1 << QStringList{"B ", "01.01.2026", "Novák"} << Nez
                                       << QString() << puvodni;
    QTest::newRow("uprava") << RezimUkolu::Upravit << 1 << QStringList{"X", "01.01.2026", "Novák"} << Zm << QString()
                            << QStringList{"A", "X", "C"};
    QTest::newRow("vymazani bez kontrol") << RezimUkolu::Vymazat << 1 << QStringList{"", "__.__.____", ""} << Zm
                                          << QString() << QStringList{"A", "C"};
    QTest::newRow("zobrazeni nic nezmeni") << RezimUkolu::Zobrazit << 1 << QStringList{"X", "01.01.2026", "Y"} << Nez
                                           << QString() << puvodni;
    QTest::newRow("radek mezitim zmizel") << RezimUkolu::Upravit << 3 << QStringList{"X", "01.01.2026", "Y"} << Nez
                                          << QString() << puvodni;
}

void TestUkoly::dialog()
{
    QFETCH(RezimUkolu, rezim);
    QFETCH(int, radek);
    QFETCH(QStringList, zadani);
    QFETCH(int, konec);
    QFETCH(QString, zprava);
    QFETCH(QStringList, po);
    std::vector<Ukol> radky = ukoly({"A", "B", "C"});
    const ZmenaUkolu z = ulozUkol(radky, rezim, radek, Ukol{zadani[0], zadani[1], zadani[2]});
    QCOMPARE(int(z.konec), konec);
    if (z.konec == ZmenaUkolu::Odmitnuto) {
        const char* pole = !z.pole                              ? ""
                           : *z.pole == PoleUkolu::Ukol      ? "ukol"
                           : *z.pole == PoleUkolu::Zodpovida ? "zodpovida"
                                                             : "termin";
        QCOMPARE(z.text + QLatin1Char('|') + z.titulek + QLatin1Char('|') + QLatin1String(pole), zprava);
        QCOMPARE(z.ikona, zprava.startsWith(QStringLiteral("Duplicitní")) ? Ikona::Kriticka : Ikona::Vykricnik);
    }
    QStringList ulozene;
    for (const Ukol& u : radky)
        ulozene << u.ukol;
    QCOMPARE(ulozene, po);
}

void TestUkoly::upravaZustaneNaSvemRadku()
{
    // The rows as the grid shows them after it was re-sorted: the dialog opened for "B"
    // changes "B", wherever it now stands, and a deletion removes that row alone.
    std::vector<Ukol> radky = ukoly({"C", "B", "A"});
    QCOMPARE(ulozUkol(radky, RezimUkolu::Upravit, 1, Ukol{"B2", "03.03.2026", "Nová"}).konec, ZmenaUkolu::Zmeneno);
    QCOMPARE(radky[1], (Ukol{"B2", "03.03.2026", "Nová"}));
    QCOMPARE(radky[0].ukol, QStringLiteral("C"));
    QCOMPARE(radky[2].ukol, QStringLiteral("A"));
    QCOMPARE(ulozUkol(radky, RezimUkolu::Vymazat, 2, Ukol{}).konec, ZmenaUkolu::Zmeneno);
    QCOMPARE(radky.size(), size_t(2));
    QCOMPARE(radky[1].ukol, QStringLiteral("B2"));
}

void TestUkoly::neuplneRadkyZustanou()
{
    // Rows stored without a task or a responsible person stay through every change of
    // another row, and the dialog changes or deletes them as any other row.
    std::vector<Ukol> radky = ukoly({"A", "B", "C", "D"});
    radky[1].ukol.clear();
    radky[2].zodpovida.clear();
    const Ukol bezUkolu = radky[1];
    const Ukol bezZodpovedne = radky[2];
    QCOMPARE(ulozUkol(radky, RezimUkolu::Novy, -1, Ukol{"E", "03.03.2026", "Nová"}).konec, ZmenaUkolu::Zmeneno);
    QCOMPARE(ulozUkol(radky, RezimUkolu::Upravit, 0, Ukol{"A2", "03.03.2026", "Nová"}).konec, ZmenaUkolu::Zmeneno);
    QCOMPARE(ulozUkol(radky, RezimUkolu::Vymazat, 3, Ukol{}).konec, ZmenaUkolu::Zmeneno);
    QCOMPARE(radky, (std::vector<Ukol>{{"A2", "03.03.2026", "Nová"}, bezUkolu, bezZodpovedne, {"E", "03.03.2026", "Nová"}}));

    // An edit must fill what the row lacks.
    const ZmenaUkolu z = ulozUkol(radky, RezimUkolu::Upravit, 1, bezUkolu);
    QCOMPARE(z.konec, ZmenaUkolu::Odmitnuto);
    QCOMPARE(z.text, QStringLiteral("Nutno zadat úkol"));
    QCOMPARE(ulozUkol(radky, RezimUkolu::Upravit, 1, Ukol{"B", "01.01.2026", "Novák"}).konec, ZmenaUkolu::Zmeneno);
    QCOMPARE(radky[1], (Ukol{"B", "01.01.2026", "Novák"}));
    QCOMPARE(ulozUkol(radky, RezimUkolu::Vymazat, 2, Ukol{}).konec, ZmenaUkolu::Zmeneno);
    QCOMPARE(radky.size(), size_t(3));
    QCOMPARE(radky[2].ukol, QStringLiteral("E"));
}
