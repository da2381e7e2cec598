#include "tst_stupnice.h"

#include "data.h"

#include "support/skriptkomunikace.h"
#include "support/testprostredi.h"

#include "db/database.h"
#include "core/prevody.h"
#include "evaluation/stupnice.h"

#include <QTest>

using hodnoceni::Druh;
using hodnoceni::Rezim;
using hodnoceni::Vysledek;

Q_DECLARE_METATYPE(Druh)
Q_DECLARE_METATYPE(Rezim)

namespace {

// The scale and level dialogs write the code with a blank for its plus sign: two blanks after the colon.
const QString NEZAPSANO = QStringLiteral("Řádek nebyl vložen z důvodu chyby:  0. Kontaktujte administrátora úlohy !");

// What the store side showed, each as "title: text", a question as "title? text".
QStringList sTitulky(const SkriptKomunikace& k)
{
    QStringList z;
    for (qsizetype i = 0; i < k.zpravy.size(); ++i)
        z << k.zpravy[i].titulek + (k.zpravy[i].otazka ? QStringLiteral("? ") : QStringLiteral(": ")) + k.zpravy.text(i);
    return z;
}

const char* tabulka(Druh d)
{
    return hodnoceni::popis(d).tabulka;
}

// "popis=value" of every entry as stored, exactly.
QStringList presneUlozene(kdb::Database& db, Druh d)
{
    const hodnoceni::PopisStupnice& p = hodnoceni::popis(d);
    QStringList r;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" ORDER BY rowid")
                                      .arg(QLatin1String(p.sloupecPopisu), QLatin1String(p.sloupecHodnoty),
                                           QLatin1String(p.tabulka)));
    while (s.next())
        r << s.text(0) + QLatin1Char('=') + (s.isNull(1) ? QStringLiteral("NULL") : QString::number(s.real(1), 'g', 17));
    return r;
}

// The scale's entries in the order they were written ("popis=ulozeno"), then the scale's
// column of the open and of the closed risks.
QStringList snimek(kdb::Database& db, Druh d)
{
    const hodnoceni::PopisStupnice& p = hodnoceni::popis(d);
    QStringList r = presneUlozene(db, d);
    if (d == Druh::Uroven)
        return r;
    kdb::Statement k = db.prepare(
        QStringLiteral("SELECT \"%1\", program_splneno IS NULL FROM kalvem ORDER BY id_riziko").arg(QLatin1String(p.sloupecPopisu)));
    while (k.next())
        r << (k.integer(1) ? QStringLiteral("open:") : QStringLiteral("closed:")) + k.text(0);
    return r;
}

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

void TestStupnice::ulozenaHodnota_data()
{
    QTest::addColumn<QString>("zadano");
    QTest::addColumn<qint64>("ulozeno"); // -1: no number
    const struct {
        const char* zadano;
        qint64 ulozeno;
    } radky[] = {
        {"12.5", 125}, {"12,5", 125}, {"1,25", 12}, {"0,5", 5}, {",5", 5},     {"0,7", 7},
        {"999,9", 9999}, {"999,99", 9999}, {"1000", 10000}, {"0", 0}, {"12,50", 125}, {" 7 ", 70},
        {"5,", 50}, {"", -1}, {"abc", -1}, {"1,2,3", -1}, {"1.2.3", -1}, {"-1", -1}, {",", -1},
        // The exponent form the lists and the value box show below 0,0001, and any other.
        {"5E-05", 0}, {"1,25E1", 125}, {"2.5e+2", 2500}, {"1e3", 10000}, {"9,9999E2", 9999}, {"-5E-05", -1},
        {"5E", -1}, {"1E400", -1}, {"0E999999999999", 0}, {"1E999", -1}, {"1E300", 1'000'000'000'000},
    };
    for (const auto& r : radky)
        QTest::newRow(r.zadano[0] ? r.zadano : "empty") << t(r.zadano) << r.ulozeno;
}

void TestStupnice::ulozenaHodnota()
{
    QFETCH(QString, zadano);
    QFETCH(qint64, ulozeno);
    QCOMPARE(hodnoceni::ulozenaHodnota(zadano).value_or(-1), ulozeno);
}

void TestStupnice::zobrazenaHodnota_data()
{
    QTest::addColumn<double>("ulozeno");
    QTest::addColumn<QString>("text");
    QTest::newRow("tenths") << 125.0 << "12,5";
    QTest::newRow("whole") << 10.0 << "1";
    QTest::newRow("below one") << 5.0 << "0,5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("largest") << 9999.0 << "999,9";
    QTest::newRow("rounded down entry") << 12.0 << "1,2";
}

void TestStupnice::zobrazenaHodnota()
{
    QFETCH(double, ulozeno);
    QFETCH(QString, text);
    QCOMPARE(hodnoceni::zobrazenaHodnota(ulozeno), text);
}

void TestStupnice::seznam_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<bool>("vzestupne");
    QTest::addColumn<QStringList>("radky");
    QTest::newRow("severity by value") << Druh::Zavaznost << 0 << true
                                       << QStringList{"0,5 Čtvrtá", "1 Ábel", "12,5 Cesta", "100 chata"};
    QTest::newRow("severity by value, descending")
        << Druh::Zavaznost << 0 << false << QStringList{"100 chata", "12,5 Cesta", "1 Ábel", "0,5 Čtvrtá"};
    QTest::newRow("frequency in Czech order") << Druh::Frekvence << 1 << true
                                              << QStringList{"1 Ábel", "12,5 Cesta", "0,5 Čtvrtá", "100 chata"};
    QTest::newRow("levels by bound, as numbers") << Druh::Uroven << 0 << true
                                                 << QStringList{"5 Ábel", "40 Cesta", "100 Čtvrtá", "1000 chata"};
}

void TestStupnice::seznam()
{
    QFETCH(Druh, druh);
    QFETCH(int, sloupec);
    QFETCH(bool, vzestupne);
    QFETCH(QStringList, radky);

    Prostredi p;
    kdb::Database& db = p.db();
    if (druh == Druh::Uroven) {
        const char* sql = "INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES (?, ?)";
        db.execute(t(sql), t("chata"), 1000);
        db.execute(t(sql), t(" Ábel "), 5);
        db.execute(t(sql), t("Čtvrtá"), 100);
        db.execute(t(sql), t("Cesta"), 40);
    } else {
        data::stupen(db, tabulka(druh), t("chata"), 1000);
        data::stupen(db, tabulka(druh), t(" Ábel "), 10);
        data::stupen(db, tabulka(druh), t("Čtvrtá"), 5);
        data::stupen(db, tabulka(druh), t("Cesta"), 125);
    }
    QStringList r;
    for (const hodnoceni::Radek& x : hodnoceni::nactiSeznam(db, druh, sloupec, vzestupne))
        r << x.hodnota + QLatin1Char(' ') + x.popis;
    QCOMPARE(r, radky);
}

void TestStupnice::ulozeniStupnice_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<Rezim>("rezim");
    QTest::addColumn<QString>("otevreno"); // "description|value as listed"
    QTest::addColumn<QString>("popis");
    QTest::addColumn<QString>("hodnota");
    QTest::addColumn<QList<bool>>("odpovedi");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<int>("fokus");
    QTest::addColumn<bool>("zavrit");
    QTest::addColumn<QStringList>("potom"); // empty: as before

    const Druh Z = Druh::Zavaznost, P = Druh::Pravdepodobnost, F = Druh::Frekvence;
    const int NIC = Vysledek::Zadne, POPIS = Vysledek::Popis, HODNOTA = Vysledek::Hodnota;
    const QStringList nic;
    const QList<bool> bez;
    // Each scale starts with Vysoká = 3 (an open risk names it) and Stará = 1 (a closed risk).
    auto stav = [](const QStringList& zaznamy, const QString& otevrene, const QString& uzavrene) {
        return zaznamy + QStringList{QStringLiteral("open:") + otevrene, QStringLiteral("closed:") + uzavrene};
    };
    const QStringList puvodni{t("Vysoká=30"), t("Stará=10")};
    const QString V = t("Vysoká"), S = t("Stará");
    const QString pozorZ = t("Závažnost? Pozor, tato závažnost je používána !!! Pokud budete se změnou souhlasit, "
                             "bude provedena ve všech neuzavřených položkách rizik.)");

    QTest::newRow("new with a point") << Z << Rezim::Novy << "" << t("Střední") << "12.5" << bez << nic << NIC << true
                                      << stav(puvodni + QStringList{t("Střední=125")}, V, S);
    QTest::newRow("new, apostrophe and dashes as typed")
        << F << Rezim::Novy << "" << t("O'Neil -- ') x") << "1" << bez << nic << NIC << true
        << stav(puvodni + QStringList{t("O'Neil -- ') x=10")}, V, S);
    QTest::newRow("largest value") << Z << Rezim::Novy << "" << t("Max") << "999,9" << bez << nic << NIC << true
                                   << stav(puvodni + QStringList{t("Max=9999")}, V, S);
    QTest::newRow("empty value") << P << Rezim::Novy << "" << t("X") << "" << bez
                                 << QStringList{t("Pravděpodobnost: Hodnota pravděpodobnosti musí být číslo (0-999.9) !!!")}
                                 << HODNOTA << false << nic;
    QTest::newRow("letters") << Z << Rezim::Novy << "" << t("X") << "abc" << bez
                             << QStringList{t("Závažnost: Hodnota závažnosti musí být číslo (0-999,9) !!!")} << HODNOTA
                             << false << nic;
    QTest::newRow("1000, severity") << Z << Rezim::Novy << "" << t("X") << "1000" << bez
                                    << QStringList{t("Závažnost: Hodnota závažnosti nesmí být větší než 999.9 !!!")}
                                    << HODNOTA << false << nic;
    QTest::newRow("1000, frequency") << F << Rezim::Novy << "" << t("X") << "1000" << bez
                                     << QStringList{t("Frekvence: Hodnota frekvence nesmí být větší než 999,9 !!!")}
                                     << HODNOTA << false << nic;
    QTest::newRow("existing description") << Z << Rezim::Novy << "" << t(" Vysoká ") << "1" << bez
                                          << QStringList{t("Závažnost: Tento popis závažnosti již existuje !")} << POPIS
                                          << false << nic;
    QTest::newRow("existing description, probability title")
        << P << Rezim::Novy << "" << V << "1" << bez
        << QStringList{t("pravděpodobnost: Tento popis pravděpodobnosti již existuje !")} << POPIS << false << nic;
    QTest::newRow("other letter case refused by the key")
        << P << Rezim::Novy << "" << t("vysoká") << "1" << bez << QStringList{t("Nepředpokládaná chyba: ") + NEZAPSANO}
        << NIC << true << nic;
    QTest::newRow("unchanged") << Z << Rezim::Upravit << t("Vysoká|3") << V << "3,0" << bez << nic << NIC << true
                               << nic;
    QTest::newRow("value only") << F << Rezim::Upravit << t("Vysoká|3") << V << "4.5" << bez << nic << NIC << true
                                << stav({t("Vysoká=45"), t("Stará=10")}, V, S);
    QTest::newRow("rename used, yes") << Z << Rezim::Upravit << t("Vysoká|3") << t("Velmi vysoká") << "3"
                                      << QList<bool>{true} << QStringList{pozorZ} << NIC << true
                                      << stav({t("Velmi vysoká=30"), t("Stará=10")}, t("Velmi vysoká"), S);
    QTest::newRow("rename used, no") << Z << Rezim::Upravit << t("Vysoká|3") << t("Velmi vysoká") << "3"
                                     << QList<bool>{false} << QStringList{pozorZ} << NIC << false << nic;
    QTest::newRow("letter case only") << Z << Rezim::Upravit << t("Vysoká|3") << t("VYSOKÁ") << "3"
                                      << QList<bool>{true} << QStringList{pozorZ} << NIC << true
                                      << stav({t("VYSOKÁ=30"), t("Stará=10")}, t("VYSOKÁ"), S);
    QTest::newRow("rename used by a closed risk only")
        << Z << Rezim::Upravit << t("Stará|1") << t("Starší") << "1" << QList<bool>{true} << QStringList{pozorZ}
        << NIC << true << stav({t("Vysoká=30"), t("Starší=10")}, V, S);
    QTest::newRow("rename rolled back with a refused entry")
        << Z << Rezim::Upravit << t("Vysoká|3") << t("stará") << "3" << QList<bool>{true}
        << QStringList{pozorZ, t("Nepředpokládaná chyba: ") + NEZAPSANO} << NIC << true << nic;
    QTest::newRow("delete used by an open risk")
        << P << Rezim::Vymazat << t("Vysoká|3") << V << "3" << bez
        << QStringList{t("Pravděpodobnost: Tato pravděpodobnost nelze smazat (je zavedena v neuzavřených položkách "
                         "rizik) !!! ")}
        << NIC << false << nic;
    QTest::newRow("delete used by a closed risk")
        << Z << Rezim::Vymazat << t("Stará|1") << S << "1" << bez << nic << NIC << true
        << stav({t("Vysoká=30")}, V, S);
    QTest::newRow("entry gone meanwhile") << F << Rezim::Upravit << t("Zmizelá|2") << t("Zmizelá") << "5" << bez
                                          << QStringList{t("Nepředpokládaná chyba: ") + NEZAPSANO} << NIC << true
                                          << nic;
    QTest::newRow("shown entry saves nothing") << Z << Rezim::Zobrazit << t("Vysoká|3") << t("Jiná") << "7" << bez
                                               << nic << NIC << true << nic;
}

void TestStupnice::ulozeniStupnice()
{
    QFETCH(Druh, druh);
    QFETCH(Rezim, rezim);
    QFETCH(QString, otevreno);
    QFETCH(QString, popis);
    QFETCH(QString, hodnota);
    QFETCH(QList<bool>, odpovedi);
    QFETCH(QStringList, zpravy);
    QFETCH(int, fokus);
    QFETCH(bool, zavrit);
    QFETCH(QStringList, potom);

    Prostredi pr;
    kdb::Database& db = pr.db();
    data::stupen(db, tabulka(druh), t("Vysoká"), 30);
    data::stupen(db, tabulka(druh), t("Stará"), 10);
    const QString sloupec = QString::fromLatin1(hodnoceni::popis(druh).sloupecPopisu);
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, %1) VALUES (1, ?)").arg(sloupec), t("Vysoká"));
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, %1, program_splneno) VALUES (2, ?, '2024-01-31')").arg(sloupec),
               t("Stará"));
    const QStringList pred = snimek(db, druh);

    SkriptKomunikace k;
    k.odpovedi.assign(odpovedi.begin(), odpovedi.end());
    const QStringList o = otevreno.split(QLatin1Char('|'));
    const Vysledek v =
        hodnoceni::uloz(db, druh, {rezim, {o.value(1), o.value(0)}, popis, hodnota}, k);
    QCOMPARE(sTitulky(k), zpravy);
    QVERIFY(k.odpovedi.empty());
    QCOMPARE(int(v.fokus), fokus);
    QCOMPARE(v.zavrit, zavrit);
    QCOMPARE(snimek(db, druh), potom.isEmpty() ? pred : potom);
    QCOMPARE(v.zapsano, !potom.isEmpty());
    if (v.zapsano)
        QCOMPARE(v.aktivni.value_or(QStringLiteral("-")), popis);
    if (rezim != Rezim::Zobrazit)
        QCOMPARE(v.hodnota.value_or(QString()), QString(hodnota).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void TestStupnice::ulozeniUrovne_data()
{
    QTest::addColumn<Rezim>("rezim");
    QTest::addColumn<QString>("otevreno"); // "bound|name" as listed
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("hodnota");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<bool>("zavrit");
    QTest::addColumn<QString>("aktivni"); // "-" when the save sets none
    QTest::addColumn<QStringList>("potom");

    const QStringList nic;
    const QStringList puvodni{t("Nízké=0"), t("Střední=50"), t("Vysoké=100")};
    const QString celeCislo = t("Úroveň kalvem: Hodnota úrovně musí být celé číslo (0-999999) !!!");
    const QString desetinne = t("Úroveň kalvem: Hodnota úrovně musí být celé číslo !!!");
    const QString nezapsano = t("Nepředpokládaná chyba: ") + NEZAPSANO;

    QTest::newRow("new") << Rezim::Novy << "" << t("Extrémní") << "200" << nic << true << "200"
                         << puvodni + QStringList{t("Extrémní=200")};
    QTest::newRow("new, same name as another") << Rezim::Novy << "" << t("Střední") << "75" << nic << true << "75"
                                               << puvodni + QStringList{t("Střední=75")};
    QTest::newRow("new, apostrophe") << Rezim::Novy << "" << t("'; DROP TABLE x; --") << "7" << nic << true << "7"
                                     << puvodni + QStringList{t("'; DROP TABLE x; --=7")};
    QTest::newRow("new, negative pasted") << Rezim::Novy << "" << t("Pod nulou") << "-5" << nic << true << "-5"
                                          << puvodni + QStringList{t("Pod nulou=-5")};
    QTest::newRow("existing bound") << Rezim::Novy << "" << t("X") << "50" << QStringList{t("Úroveň kalvem: Tato úroveň kalvem již existuje !")}
                                    << false << "-" << nic;
    QTest::newRow("existing bound with a leading zero")
        << Rezim::Novy << "" << t("X") << "050" << QStringList{nezapsano} << true << "-" << nic;
    QTest::newRow("empty") << Rezim::Novy << "" << t("X") << "" << QStringList{celeCislo} << false << "-" << nic;
    QTest::newRow("letters") << Rezim::Novy << "" << t("X") << "1a" << QStringList{celeCislo} << false << "-" << nic;
    QTest::newRow("comma") << Rezim::Novy << "" << t("X") << "1,5" << QStringList{desetinne} << false << "-" << nic;
    QTest::newRow("point") << Rezim::Novy << "" << t("X") << "1.5" << QStringList{desetinne} << false << "-" << nic;
    QTest::newRow("empty name refused by the table")
        << Rezim::Novy << "" << "  " << "300" << QStringList{nezapsano} << true << "-" << nic;
    QTest::newRow("unchanged") << Rezim::Upravit << t("50|Střední") << t("Střední ") << " 50" << nic << true << "-"
                               << nic;
    QTest::newRow("name only") << Rezim::Upravit << t("50|Střední") << t("Mírné") << "50" << nic << true << "50"
                               << QStringList{t("Nízké=0"), t("Mírné=50"), t("Vysoké=100")};
    QTest::newRow("bound to a taken one") << Rezim::Upravit << t("50|Střední") << t("Střední") << "100"
                                          << QStringList{t("Úroveň kalvem: Tato úroveň kalvem již existuje !")} << false
                                          << "-" << nic;
    QTest::newRow("bound to a free one") << Rezim::Upravit << t("50|Střední") << t("Střední") << "60" << nic << true
                                         << "60" << QStringList{t("Nízké=0"), t("Střední=60"), t("Vysoké=100")};
    QTest::newRow("level gone meanwhile") << Rezim::Upravit << t("75|Zmizelé") << t("Zmizelé") << "80"
                                          << QStringList{nezapsano} << true << "80" << nic;
    QTest::newRow("delete") << Rezim::Vymazat << t("100|Vysoké") << t("Vysoké") << "100" << nic << true << "100"
                            << QStringList{t("Nízké=0"), t("Střední=50")};
}

void TestStupnice::ulozeniUrovne()
{
    QFETCH(Rezim, rezim);
    QFETCH(QString, otevreno);
    QFETCH(QString, nazev);
    QFETCH(QString, hodnota);
    QFETCH(QStringList, zpravy);
    QFETCH(bool, zavrit);
    QFETCH(QString, aktivni);
    QFETCH(QStringList, potom);

    Prostredi pr;
    kdb::Database& db = pr.db();
    const QString sql = QStringLiteral("INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES (?, ?)");
    db.execute(sql, t("Nízké"), 0);
    db.execute(sql, t("Střední"), 50);
    db.execute(sql, t("Vysoké"), 100);
    const QStringList pred = snimek(db, Druh::Uroven);

    SkriptKomunikace k;
    const QStringList o = otevreno.split(QLatin1Char('|'));
    const Vysledek v = hodnoceni::uloz(db, Druh::Uroven, {rezim, {o.value(0), o.value(1)}, nazev, hodnota}, k);
    QCOMPARE(sTitulky(k), zpravy);
    QCOMPARE(v.zavrit, zavrit);
    if (!zavrit)
        QCOMPARE(int(v.fokus), int(Vysledek::Hodnota));
    QCOMPARE(v.aktivni.value_or(QStringLiteral("-")), aktivni);
    QCOMPARE(snimek(db, Druh::Uroven), potom.isEmpty() ? pred : potom);
}

namespace {

// The levels as the list shows them, in the order they were written.
QStringList urovne(kdb::Database& db)
{
    QStringList r;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT limitni_uroven_kalvem, riziko_od FROM urovne_kalvem ORDER BY rowid"));
    while (s.next())
        r << s.text(0) + QLatin1Char('=') + hodnoceni::textUrovne(s.real(1));
    return r;
}

} // namespace

void TestStupnice::urovenPodleZobrazeneMeze_data()
{
    QTest::addColumn<QString>("otevreno"); // "bound|name" as the list shows the row
    QTest::addColumn<QString>("nacteno");  // "bound|name|key" the dialog opens, "-" for none
    QTest::addColumn<QString>("hodnota");  // the bound typed before the save
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<QStringList>("potom");

    const QStringList nic;
    const QString nezapsano = t("Nepředpokládaná chyba: ") + NEZAPSANO;
    const QStringList puvodni{t("Nula=0"), t("Pět=5"), t("Malá=5E-05"), t("Velká=1234568000")};
    QTest::newRow("exponent form") << t("5E-05|Malá") << t(".00005|Malá|5E-05") << "7" << nic
                                   << QStringList{t("Nula=0"), t("Pět=5"), t("Malá=7"), t("Velká=1234568000")};
    QTest::newRow("the whole number before the exponent")
        << t("5|Pět") << t("5|Pět|5") << "6" << nic
        << QStringList{t("Nula=0"), t("Pět=6"), t("Malá=5E-05"), t("Velká=1234568000")};
    QTest::newRow("seven digits of a larger bound")
        << t("1234568000|Velká") << t("1234568000|Velká|1234568000") << "8" << nic
        << QStringList{t("Nula=0"), t("Pět=5"), t("Malá=5E-05"), t("Velká=8")};
    QTest::newRow("no bound shown") << t("|Nula") << "-" << "9" << QStringList{nezapsano} << puvodni;
    QTest::newRow("a bound no level has") << t("5E-06|Malá") << "-" << "9" << QStringList{nezapsano} << puvodni;
}

// The dialog opens, and its save changes, the level whose bound the list shows as the row's
// text, the exponent form included; never a level whose bound is the text's leading digits.
void TestStupnice::urovenPodleZobrazeneMeze()
{
    QFETCH(QString, otevreno);
    QFETCH(QString, nacteno);
    QFETCH(QString, hodnota);
    QFETCH(QStringList, zpravy);
    QFETCH(QStringList, potom);

    Prostredi pr;
    kdb::Database& db = pr.db();
    const QString sql = QStringLiteral("INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES (?, ?)");
    db.execute(sql, t("Nula"), 0);
    db.execute(sql, t("Pět"), 5);
    // As files from elsewhere hold them: a number no Single holds, and a Single.
    db.exec(t("INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES ('Malá', 0.00005)"));
    db.execute(sql, t("Velká"), 1234567890.0);

    const QStringList o = otevreno.split(QLatin1Char('|'));
    const hodnoceni::Radek radek{o.value(0), o.value(1)};
    const std::optional<hodnoceni::Zaznam> z = hodnoceni::nactiZaznam(db, Druh::Uroven, radek);
    const QString otevrene = z ? QStringList{z->radek.hodnota, z->radek.popis, z->klic}.join(QLatin1Char('|')) : QStringLiteral("-");
    QCOMPARE(otevrene, nacteno);

    SkriptKomunikace k;
    hodnoceni::uloz(db, Druh::Uroven, {Rezim::Upravit, radek, radek.popis, hodnota}, k);
    QCOMPARE(sTitulky(k), zpravy);
    QCOMPARE(urovne(db), potom);
}

namespace {

// Entries as another program leaves them: numbers no Single holds, not whole, negative,
// beyond the box's range, none, and a description with blanks at its ends. "popis",
// the value as the list shows it, the value as stored.
struct Cizi {
    const char* popis;
    const char* seznam;
    const char* ulozeno;
};

const Cizi CIZI_STUPNE[] = {
    {"Drobná", "5E-05", "0.0005"},        {"Půl", "0,05", "0.5"},         {"Celá", "3", "30"},
    {"Jeden a půl", "1,55", "15.5"},      {"Záporná", "-0,5", "-5"},      {"Jemná", "0,1234568", "1.23456749"},
    {"Obrovská", "1000", "10000"},        {"Bez hodnoty", "", "NULL"},    {" Mezery ", "2", "20"},
};

const Cizi CIZI_UROVNE[] = {
    {"Malá", "5E-05", "0.00005"},  {"Celá", "3", "3"},            {"Dva a půl", "2,5", "2.5"},
    {"Záporná", "-0,5", "-0.5"},   {"Extrémní", "1000000", "1000000"}, {"Velká", "12345680", "12345678"},
    {" Mezery ", "7", "7"},
};

std::vector<Cizi> cizi(Druh d)
{
    if (d == Druh::Uroven)
        return {std::begin(CIZI_UROVNE), std::end(CIZI_UROVNE)};
    return {std::begin(CIZI_STUPNE), std::end(CIZI_STUPNE)};
}

// A stored number as presneUlozene() writes it.
QString presne(const QString& ulozeno)
{
    return ulozeno == QLatin1String("NULL") ? ulozeno : QString::number(ulozeno.toDouble(), 'g', 17);
}

// The entries of cizi(d) as stored, the one named `popis` replaced by "jmeno=ulozeno"
// (left out when jmeno is empty).
QStringList cizichPo(Druh d, const QString& popis, const QString& jmeno, const QString& ulozeno = QString())
{
    QStringList r;
    for (const Cizi& z : cizi(d)) {
        const QString u = QString::fromLatin1(z.ulozeno);
        if (t(z.popis) != popis)
            r << t(z.popis) + QLatin1Char('=') + presne(u);
        else if (!jmeno.isEmpty())
            r << jmeno + QLatin1Char('=') + presne(ulozeno.isEmpty() ? u : ulozeno);
    }
    return r;
}

} // namespace

void TestStupnice::stupenPodleZobrazeneHodnoty_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<Rezim>("rezim");
    QTest::addColumn<QString>("otevreno"); // "description|value" as the list shows the row
    QTest::addColumn<QString>("popis");
    QTest::addColumn<QString>("hodnota");  // "*": as the dialog opened it
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<QStringList>("potom"); // the entries as stored, exactly; empty: nothing written

    const QStringList nic;
    const Rezim U = Rezim::Upravit, D = Rezim::Vymazat;
    const QString nezapsano = t("Nepředpokládaná chyba: ") + NEZAPSANO;
    const QString nova = t("Nová");
    for (Druh d : {Druh::Zavaznost, Druh::Uroven}) {
        const char* druh = d == Druh::Uroven ? "level" : "severity";
        // Each entry saved unchanged, renamed and deleted.
        for (const Cizi& z : cizi(d)) {
            const QString jmeno = t(z.popis).trimmed();
            const QString radek = jmeno + QLatin1Char('|') + t(z.seznam);
            QTest::addRow("%s %s, unchanged", druh, qPrintable(jmeno)) << d << U << radek << t(z.popis) << "*" << nic << nic;
            QTest::addRow("%s %s, renamed", druh, qPrintable(jmeno))
                << d << U << radek << nova << "*" << nic << cizichPo(d, t(z.popis), nova);
            QTest::addRow("%s %s, deleted", druh, qPrintable(jmeno))
                << d << D << radek << t(z.popis) << "*" << nic << cizichPo(d, t(z.popis), QString());
            // The list's own text in the box names the same number.
            QTest::addRow("%s %s, renamed with the list's text", druh, qPrintable(jmeno))
                << d << U << radek << nova << t(z.seznam) << nic << cizichPo(d, t(z.popis), nova);
        }
        QTest::addRow("%s, changed meanwhile", druh) << d << U << t("Celá|3,1") << t("Plná") << "4"
                                                     << QStringList{nezapsano} << nic;
        QTest::addRow("%s, changed meanwhile, delete", druh) << d << D << t("Celá|3,1") << t("Celá") << "3,1"
                                                             << QStringList{nezapsano} << nic;
    }
    const Druh Z = Druh::Zavaznost, L = Druh::Uroven;
    QTest::newRow("exponent written otherwise, renamed")
        << Z << U << t("Drobná|5E-05") << t("Drobnější") << "0,00005" << nic
        << cizichPo(Z, t("Drobná"), t("Drobnější"));
    QTest::newRow("unchanged, written otherwise") << Z << U << t("Celá|3") << t("Celá") << "3,00" << nic << nic;
    // A value typed that is stored as the entry's own: nothing is written.
    QTest::newRow("typed value stored alike") << Z << U << t("Celá|3") << t("Celá") << "3,01" << nic << nic;
    QTest::newRow("value below a tenth, changed")
        << Z << U << t("Půl|0,05") << t("Půl") << "1" << nic << cizichPo(Z, t("Půl"), t("Půl"), QStringLiteral("10"));
    QTest::newRow("value given to an entry without one")
        << Z << U << t("Bez hodnoty|") << t("Bez hodnoty") << "4" << nic
        << cizichPo(Z, t("Bez hodnoty"), t("Bez hodnoty"), QStringLiteral("40"));
    QTest::newRow("negative value typed") << Z << U << t("Celá|3") << t("Celá") << "-3"
                                          << QStringList{t("Závažnost: Hodnota závažnosti musí být číslo (0-999,9) !!!")}
                                          << nic;
    QTest::newRow("the seven digits a tenth in double would show")
        << Z << D << t("Jemná|0,1234567") << t("Jemná") << "0,1234567" << QStringList{nezapsano} << nic;
    QTest::newRow("level, bound not whole changed to a whole one")
        << L << U << t("Dva a půl|2,5") << t("Dva a půl") << "2" << nic
        << cizichPo(L, t("Dva a půl"), t("Dva a půl"), QStringLiteral("2"));
    QTest::newRow("level, bound typed not whole")
        << L << U << t("Celá|3") << t("Celá") << "3,5"
        << QStringList{t("Úroveň kalvem: Hodnota úrovně musí být celé číslo !!!")} << nic;
}

// Every entry a list shows is found by what the list shows (its value as the number its
// text names, the exponent form included; its description trimmed): saved unchanged it is
// not written, renamed it keeps its value exactly, and it can be deleted.
void TestStupnice::stupenPodleZobrazeneHodnoty()
{
    QFETCH(Druh, druh);
    QFETCH(Rezim, rezim);
    QFETCH(QString, otevreno);
    QFETCH(QString, popis);
    QFETCH(QString, hodnota);
    QFETCH(QStringList, zpravy);
    QFETCH(QStringList, potom);

    Prostredi pr;
    kdb::Database& db = pr.db();
    const hodnoceni::PopisStupnice& p = hodnoceni::popis(druh);
    QStringList hodnoty;
    for (const Cizi& z : cizi(druh))
        hodnoty << QStringLiteral("('%1', %2)").arg(t(z.popis), QLatin1String(z.ulozeno));
    db.exec(QStringLiteral("INSERT INTO \"%1\" (\"%2\", \"%3\") VALUES ")
                .arg(QLatin1String(p.tabulka), QLatin1String(p.sloupecPopisu), QLatin1String(p.sloupecHodnoty)) +
            hodnoty.join(QLatin1String(", ")));
    const QStringList pred = presneUlozene(db, druh);

    const QStringList o = otevreno.split(QLatin1Char('|'));
    const hodnoceni::Radek radek{o.value(1), o.value(0)};
    if (zpravy.isEmpty()) {
        // The list shows the row so, and the dialog opens it.
        QStringList seznam;
        for (const hodnoceni::Radek& r : hodnoceni::nactiSeznam(db, druh, 1, true))
            seznam << r.popis + QLatin1Char('|') + r.hodnota;
        QVERIFY2(seznam.contains(otevreno), qPrintable(seznam.join(QLatin1String(", "))));
        const std::optional<hodnoceni::Zaznam> z = hodnoceni::nactiZaznam(db, druh, radek);
        QVERIFY(z);
        QCOMPARE(prevody::orizni(z->radek.popis), radek.popis);
        QCOMPARE(prevody::orizni(z->klic), hodnoceni::klic(druh, radek));
        if (hodnota == QLatin1String("*"))
            hodnota = z->radek.hodnota;
    }

    SkriptKomunikace k;
    const Vysledek v = hodnoceni::uloz(db, druh, {rezim, radek, popis, hodnota}, k);
    QCOMPARE(sTitulky(k), zpravy);
    QCOMPARE(v.zavrit, zpravy.isEmpty() || !zpravy.first().startsWith(t(p.titulek) + QLatin1Char(':')));
    QCOMPARE(v.zapsano, !potom.isEmpty());
    QCOMPARE(presneUlozene(db, druh), potom.isEmpty() ? pred : potom);
}

// Risks name an entry by its description as stored: one with blanks at its ends, listed
// without them, is refused a deletion while an open risk names it, and a rename carries into
// the risks that name it so.
void TestStupnice::popisSMezerami()
{
    Prostredi pr;
    kdb::Database& db = pr.db();
    db.exec(t("INSERT INTO zavaznost (zavaznost_popis, zavaznost) VALUES (' Mezery ', 20), ('Mezery bez', 30)"));
    data::riziko(db, t(" Mezery "), t("P"), QString());
    const QStringList pred = snimek(db, Druh::Zavaznost);
    const hodnoceni::Radek radek{QStringLiteral("2"), QStringLiteral("Mezery")};

    SkriptKomunikace k;
    Vysledek v = hodnoceni::uloz(db, Druh::Zavaznost, {Rezim::Vymazat, radek, t(" Mezery "), QStringLiteral("2")}, k);
    QCOMPARE(sTitulky(k), QStringList{t("Závažnost: Tato závažnost nelze smazat (je zavedena v neuzavřených položkách "
                                        "rizik) !!! ")});
    QVERIFY(!v.zavrit);
    QCOMPARE(snimek(db, Druh::Zavaznost), pred);

    SkriptKomunikace k2;
    k2.odpovedi.assign({true});
    v = hodnoceni::uloz(db, Druh::Zavaznost, {Rezim::Upravit, radek, t("Nová"), QStringLiteral("2")}, k2);
    QCOMPARE(sTitulky(k2), QStringList{t("Závažnost? Pozor, tato závažnost je používána !!! Pokud budete se změnou "
                                         "souhlasit, bude provedena ve všech neuzavřených položkách rizik.)")});
    QVERIFY(v.zapsano);
    QCOMPARE(snimek(db, Druh::Zavaznost), (QStringList{t("Nová=20"), t("Mezery bez=30"), t("open:Nová")}));
}

void TestStupnice::chybaStrojeVeZprave_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<Rezim>("rezim");
    QTest::addColumn<QString>("otevreno"); // "value|description" as listed
    QTest::addColumn<QString>("hodnota");
    QTest::newRow("severity, new") << Druh::Zavaznost << Rezim::Novy << "" << "2";
    QTest::newRow("probability, edit") << Druh::Pravdepodobnost << Rezim::Upravit << t("3|Vysoká") << "4";
    QTest::newRow("frequency, delete") << Druh::Frekvence << Rezim::Vymazat << t("3|Vysoká") << "3";
    QTest::newRow("level, new") << Druh::Uroven << Rezim::Novy << "" << "20";
    QTest::newRow("level, edit") << Druh::Uroven << Rezim::Upravit << t("30|Vysoká") << "40";
}

// An engine error (here a table that has gone) shows its code after the colon and two blanks.
void TestStupnice::chybaStrojeVeZprave()
{
    QFETCH(Druh, druh);
    QFETCH(Rezim, rezim);
    QFETCH(QString, otevreno);
    QFETCH(QString, hodnota);

    Prostredi pr;
    kdb::Database& db = pr.db();
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO jinde").arg(QLatin1String(tabulka(druh))));
    SkriptKomunikace k;
    const QStringList o = otevreno.split(QLatin1Char('|'));
    const Vysledek v = hodnoceni::uloz(db, druh, {rezim, {o.value(0), o.value(1)}, t("Vysoká"), hodnota}, k);
    QCOMPARE(sTitulky(k), QStringList{t("Nepředpokládaná chyba: Řádek nebyl vložen z důvodu chyby:  1. Kontaktujte "
                                        "administrátora úlohy !")});
    QVERIFY(v.zavrit);
    QVERIFY(!v.zapsano);
}
