#include "tst_strom.h"

#include "data.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "workplaces/strom.h"

#include <QTest>

using namespace pracoviste;

namespace {

// Placed nodes as "parent>name" ("name" for a root), in placing order.
QStringList umistene(const Strom& s)
{
    QStringList u;
    for (const UzelStromu& n : s.umistene)
        u << (n.rodic < 0 ? n.system : s.umistene[size_t(n.rodic)].system + QLatin1Char('>') + n.system);
    return u;
}

} // namespace

void TestStrom::sestaveni_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<QStringList>("umistene");
    QTest::addColumn<QStringList>("nadrazene");
    QTest::addColumn<QStringList>("nezarazene");

    QTest::newRow("empty table") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("roots in table order, children pass by pass")
        << QStringList{"A:", "B:A", "C:B", "D:A", "E:"} << QStringList{"A", "E", "A>B", "A>D", "B>C"}
        << QStringList{"A", "E", "B", "D", "C"} << QStringList{};
    QTest::newRow("a child listed before its parent waits for the next pass")
        << QStringList{"A:", "C:B", "B:A"} << QStringList{"A", "A>B", "B>C"} << QStringList{"A", "B", "C"}
        << QStringList{};
    QTest::newRow("missing parent") << QStringList{"A:", "X:Q"} << QStringList{"A"} << QStringList{"A"}
                                    << QStringList{"X"};
    QTest::newRow("own parent") << QStringList{"A:", "S:S"} << QStringList{"A"} << QStringList{"A"}
                                << QStringList{"S"};
    QTest::newRow("two-node cycle with a child")
        << QStringList{"P:Q", "Q:P", "R:P"} << QStringList{} << QStringList{} << QStringList{"P", "Q", "R"};
    QTest::newRow("parent in another letter case")
        << QStringList{"Dílna:", "Stůl:dílna"} << QStringList{"Dílna"} << QStringList{"Dílna"}
        << QStringList{"Stůl"};
    QTest::newRow("a system named like the node of the unattached")
        << QStringList{"nezařazené:", "Y:nezařazené", "Z:W"} << QStringList{"nezařazené", "nezařazené>Y"}
        << QStringList{"nezařazené", "Y"} << QStringList{"Z"};
}

void TestStrom::sestaveni()
{
    QFETCH(QStringList, radky);
    QFETCH(QStringList, umistene);
    QFETCH(QStringList, nadrazene);
    QFETCH(QStringList, nezarazene);
    const Strom s = sestavStrom(data::radky(radky));
    QCOMPARE(::umistene(s), umistene);
    QCOMPARE(s.nadrazene(), nadrazene);
    QCOMPARE(s.nezarazene, nezarazene);
}

void TestStrom::potomciAPredci_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("potomci");
    QTest::addColumn<QStringList>("predci");

    const QStringList strom{"A:", "B:A", "C:B", "D:A", "E:", "F:E"};
    QTest::newRow("root") << strom << "A" << QStringList{"A", "B", "D", "C"} << QStringList{};
    QTest::newRow("middle") << strom << "B" << QStringList{"B", "C"} << QStringList{"A"};
    QTest::newRow("leaf three deep") << strom << "C" << QStringList{"C"} << QStringList{"B", "A"};
    QTest::newRow("parent without a row ends the ancestors") << QStringList{"C:X"} << "C" << QStringList{"C"}
                                                              << QStringList{};
    QTest::newRow("cycle ends") << QStringList{"P:Q", "Q:P"} << "P" << QStringList{"P", "Q"} << QStringList{"Q"};
    QTest::newRow("own parent") << QStringList{"S:S"} << "S" << QStringList{"S"} << QStringList{};
}

void TestStrom::potomciAPredci()
{
    QFETCH(QStringList, radky);
    QFETCH(QString, system);
    QFETCH(QStringList, potomci);
    QFETCH(QStringList, predci);
    const auto r = data::radky(radky);
    QCOMPARE(systemSPotomky(r, system), potomci);
    QCOMPARE(pracoviste::predci(r, system), predci);
}

void TestStrom::nullJakoKoren()
{
    // A parent the program never writes as NULL still reads as a root.
    Prostredi e;
    e.db().execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), QStringLiteral("B"),
                   kdb::null);
    data::vlozSystemy(e.db(), {"A:"});
    const Strom s = sestavStrom(nactiSystemy(e.db()));
    QCOMPARE(s.nadrazene(), (QStringList{"A", "B"}));
}
