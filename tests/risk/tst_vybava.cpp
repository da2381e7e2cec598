#include "tst_vybava.h"

#include "data.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "risk/riziko.h"
#include "risk/ulozeni.h"
#include "risk/vybava.h"

#include <QTest>

using namespace riziko;

namespace {

// Rows written as "name:mark" texts, "" for a freed row.
std::vector<Oopp> radky(const QStringList& popis)
{
    std::vector<Oopp> v;
    for (const QString& s : popis) {
        const QStringList c = s.split(QLatin1Char(':'));
        v.push_back(c.size() == 2 ? Oopp{c[0], c[1]} : Oopp{});
    }
    return v;
}

// One step of the window: "+a:X,Y" enters the whole provided list (X, Y) after the
// chooser, "+n:..." the missing list, "-X" frees the row of X.
void krok(std::vector<Oopp>& v, const QString& k)
{
    if (k.startsWith(QLatin1Char('-'))) {
        uvolni(v, k.mid(1));
        return;
    }
    const QString priznak = k.mid(1, 1);
    zapisSeznam(v, k.mid(3).split(QLatin1Char(','), Qt::SkipEmptyParts), priznak);
}

void vlozPredpis(kdb::Database& db, qint64 id, const QString& cislo, const std::optional<QString>& vydano)
{
    db.execute(QStringLiteral("INSERT INTO predpisy (predpis_id, typ, cislo, nazev, vydano, poznamka) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               id, QStringLiteral(" Zákon "), cislo, QStringLiteral("Název ") + cislo, vydano, QStringLiteral("pozn. "));
}

} // namespace

void TestVybava::zmeny_data()
{
    QTest::addColumn<QStringList>("pred");
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QStringList>("po");

    QTest::newRow("pridat k poskytnutym") << QStringList{"Brýle:a"} << QStringList{"+a:Brýle,Rukavice"}
                                         << QStringList{"Brýle:a", "Rukavice:a"};
    QTest::newRow("pridat k chybejicim") << QStringList{"Brýle:a"} << QStringList{"+n:Rukavice"}
                                        << QStringList{"Brýle:a", "Rukavice:n"};
    QTest::newRow("chybejici se presune k poskytnutym")
        << QStringList{"Brýle:a", "Rukavice:n"} << QStringList{"+a:Brýle,Rukavice"}
        << QStringList{"Brýle:a", "Rukavice:a"};
    QTest::newRow("poskytnuta po odebrani k chybejicim")
        << QStringList{"Brýle:a", "Rukavice:n"} << QStringList{"-Brýle", "+n:Rukavice,Brýle"}
        << QStringList{"Brýle:n", "Rukavice:n"};
    QTest::newRow("odebrat a znovu pridat je jeden radek")
        << QStringList{"Brýle:a", "Rukavice:a"} << QStringList{"-Brýle", "+a:Rukavice,Brýle"}
        << QStringList{"Brýle:a", "Rukavice:a"};
    QTest::newRow("nova polozka dostane uvolneny radek")
        << QStringList{"Brýle:a", "Rukavice:a", "Štít:n"} << QStringList{"-Brýle", "+a:Rukavice,Helma"}
        << QStringList{"Helma:a", "Rukavice:a", "Štít:n"};
    QTest::newRow("odebrat neuvedenou nic nezmeni") << QStringList{"Brýle:a"} << QStringList{"-Helma", "-"}
                                                   << QStringList{"Brýle:a"};
    QTest::newRow("storno zapise jen co uz je") << QStringList{"Brýle:a", "Rukavice:n"} << QStringList{"+a:Brýle"}
                                               << QStringList{"Brýle:a", "Rukavice:n"};
    QTest::newRow("odebrana zustane volnym radkem") << QStringList{"Brýle:a", "Rukavice:n"} << QStringList{"-Rukavice"}
                                                   << QStringList{"Brýle:a", ""};
}

void TestVybava::zmeny()
{
    QFETCH(QStringList, pred);
    QFETCH(QStringList, kroky);
    QFETCH(QStringList, po);
    std::vector<Oopp> v = radky(pred);
    for (const QString& k : kroky)
        krok(v, k);
    QCOMPARE(v, radky(po));
}

void TestVybava::bezPevnehoLimitu()
{
    // The 1001st item of a risk is kept like the first.
    std::vector<Oopp> v;
    QStringList mnoho;
    for (int i = 0; i < 1001; ++i)
        mnoho << QStringLiteral("P%1").arg(i);
    zapisSeznam(v, mnoho, QStringLiteral("a"));
    QCOMPARE(v.size(), size_t(1001));
    QCOMPARE(v.back(), (Oopp{QStringLiteral("P1000"), QStringLiteral("a")}));
}

void TestVybava::nabidka_data()
{
    QTest::addColumn<QString>("cil");
    QTest::addColumn<QStringList>("poskytnute");
    QTest::addColumn<QStringList>("chybejici");
    QTest::addColumn<QStringList>("nabidka");

    QTest::newRow("poskytnute bez vybavy") << "poskytnute" << QStringList{} << QStringList{}
                                           << QStringList{"Brýle", "Helma", "Rukavice"};
    QTest::newRow("poskytnute nabidne chybejici") << "poskytnute" << QStringList{"Brýle"} << QStringList{"Helma"}
                                                  << QStringList{"Helma", "Rukavice"};
    QTest::newRow("chybejici skryje obe") << "chybejici" << QStringList{"Brýle"} << QStringList{"Helma"}
                                          << QStringList{"Rukavice"};
    QTest::newRow("porovnani oriznutych textu") << "chybejici" << QStringList{" Brýle "} << QStringList{"Helma "}
                                                << QStringList{"Rukavice"};
    QTest::newRow("vse uvedeno") << "poskytnute" << QStringList{"Brýle", "Helma", "Rukavice"} << QStringList{}
                                 << QStringList{};
}

void TestVybava::nabidka()
{
    QFETCH(QString, cil);
    QFETCH(QStringList, poskytnute);
    QFETCH(QStringList, chybejici);
    QFETCH(QStringList, nabidka);
    Prostredi t;
    for (const char* o : {"Rukavice", "Helma", "Brýle"})
        t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), QString::fromUtf8(o));
    QCOMPARE(nabidkaOopp(t.db(), cil, poskytnute, chybejici), nabidka);
}

void TestVybava::predpisy()
{
    Prostredi t;
    kdb::Database& db = t.db();
    vlozPredpis(db, 1, QStringLiteral("1/2000"), std::optional<QString>(QStringLiteral("2000-01-31")));
    vlozPredpis(db, 2, QStringLiteral("2/2001"), std::nullopt);
    vlozPredpis(db, 3, QStringLiteral("3/2002"), std::optional<QString>(QStringLiteral("2002-12-01")));
    for (qint64 p : {3, 9, 1, 2})
        db.execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (?, ?)"), qint64(5),
                   p);
    db.execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (?, ?)"), qint64(6),
               qint64(1));

    // By regulation id, whatever order the links were saved in.
    const auto v = predpisyPozadavku(db, 5);
    QCOMPARE(v.size(), size_t(4));
    QVERIFY(v[0] && v[1] && v[2]);
    QVERIFY(!v[3]); // the link to a regulation that is gone leaves its row empty
    QCOMPARE(*v[2], (Predpis{"3", "3/2002", "Zákon", "Název 3/2002", "01.12.2002", "pozn."}));
    QCOMPARE(v[0]->vydano, QStringLiteral("31.01.2000"));
    QCOMPARE(v[1]->vydano, QString());
    QCOMPARE(predpisyPozadavku(db, 6).size(), size_t(1));
    QVERIFY(predpisyPozadavku(db, 7).empty());
    QVERIFY(predpisyPozadavku(db, 0).empty());
}

void TestVybava::predpisyVelkehoId()
{
    Prostredi t;
    vlozPredpis(t.db(), 70000, QStringLiteral("7/2020"), std::nullopt);
    t.db().execute(QStringLiteral("INSERT INTO pozadavky_predpisy (pozadavek_id, predpis_id) VALUES (?, ?)"),
                   qint64(40000), qint64(70000));
    const auto v = predpisyPozadavku(t.db(), 40000);
    QCOMPARE(v.size(), size_t(1));
    QVERIFY(v[0]);
    QCOMPARE(v[0]->id, QStringLiteral("70000"));
    QVERIFY(predpisyPozadavku(t.db(), 40000 - 65536).empty());
}

void TestVybava::ulozeniJakZobrazeno()
{
    // A missing item moved to provided, one removed and another added are saved as the
    // lists show them: each item once, with its list's mark.
    Prostredi t;
    data::katalogy(t.db());
    t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES (?)"), QStringLiteral("Helma"));
    Riziko r = data::uplne();
    r.oopp = {{QStringLiteral("Rukavice"), QStringLiteral("a")}, {QStringLiteral("Brýle"), QStringLiteral("n")}};
    const qint64 id = data::ulozNove(t.db(), r);
    Riziko n = *nacti(t.db(), id);
    uvolni(n.oopp, QStringLiteral("Rukavice"));
    zapisSeznam(n.oopp, {QStringLiteral("Brýle")}, QStringLiteral("a"));
    zapisSeznam(n.oopp, {QStringLiteral("Helma")}, QStringLiteral("n"));

    Ulozeni u;
    u.rezim = Rezim::Upravit;
    u.id = id;
    u.puvodni = *nacti(t.db(), id);
    u.aktualni = n;
    u.aktivniAlgoritmus = QStringLiteral("Z*F");
    SkriptKomunikace s;
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Ulozeno);
    kdb::Statement q = t.db().prepare(
        QStringLiteral("SELECT oop, oop_poskytnuto FROM oop_kalvem WHERE id_riziko = ? ORDER BY oop COLLATE CZ"));
    q.bind(1, id);
    QStringList ulozeno;
    while (q.next())
        ulozeno << q.text(0) + QLatin1Char(':') + q.text(1);
    QCOMPARE(ulozeno, (QStringList{"Brýle:a", "Helma:n"}));
    QCOMPARE(t.db().scalarText(QStringLiteral("SELECT oopp_chybejici FROM kalvem WHERE id_riziko = ?"), id),
             std::optional<QString>(QStringLiteral("ano")));
}
