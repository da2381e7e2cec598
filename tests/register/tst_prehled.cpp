#include "tst_prehled.h"

#include "data.h"

#include "db/database.h"
#include "register/nastaveni.h"
#include "register/naplneni.h"
#include "support/testprostredi.h"

#include <QTest>

namespace np = nastaveniprehledu;

namespace {

QList<qint64> idcka(const prehled::Data& d)
{
    QList<qint64> v;
    for (qint64 r = 0; r < d.pocet(); ++r)
        v << d.id(r);
    return v;
}

std::vector<prehled::Sloupec> rozlozeni(const QString& s) { return *prehled::rozloz(s); }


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
    QCOMPARE(np::nactiRozmery(t.db(), ja).vyska, 4950);
    QCOMPARE(np::nactiRozmery(t.db(), ja).sirka, 7935);
    np::ulozRozmery(t.db(), ja, {6000, 9000});
    np::ulozRozmery(t.db(), ja, {6100, 9100});
    QCOMPARE(np::nactiRozmery(t.db(), ja).vyska, 6100);
    QCOMPARE(np::nactiRozmery(t.db(), ja).sirka, 9100);
    QCOMPARE(np::nactiRozmery(t.db(), QStringLiteral("Jiný")).vyska, 4950);
}
