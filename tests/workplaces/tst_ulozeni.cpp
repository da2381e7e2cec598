#include "tst_ulozeni.h"

#include "data.h"

#include "support/testprostredi.h"

#include "core/nezdarzapisu.h"
#include "db/database.h"
#include "workplaces/cesta.h"
#include "workplaces/pracovnici.h"
#include "workplaces/ulozeni.h"

#include <QTest>

using namespace pracoviste;

Q_DECLARE_METATYPE(pracoviste::Rezim)
Q_DECLARE_METATYPE(pracoviste::Odebrani)

namespace {

const QDate DNES(2026, 3, 14);

Pozadavek novy(const QString& nazev, const QString& rodic, const QStringList& pracovnici = {"ostatní"})
{
    Pozadavek p;
    p.rezim = Rezim::Novy;
    p.nazev = nazev;
    p.nadrazeny = rodic;
    p.pracovnici = pracovnici;
    p.dnes = DNES;
    return p;
}

Pozadavek uprava(const QString& puvodni, const QString& nazev, const QString& rodic, const QStringList& pracovnici)
{
    Pozadavek p = novy(nazev, rodic, pracovnici);
    p.rezim = Rezim::Upravit;
    p.puvodni = puvodni;
    return p;
}

Pozadavek smazani(const QString& nazev)
{
    Pozadavek p;
    p.rezim = Rezim::Vymazat;
    p.nazev = nazev;
    p.nadrazeny = QString();
    p.dnes = DNES;
    return p;
}

} // namespace

void TestUlozeni::odmitnutiNazvu_data()
{
    QTest::addColumn<Rezim>("rezim");
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("zprava");

    const QString numericky = QString::fromUtf8(ZPRAVA_NUMERICKY);
    QTest::newRow("new: same name") << Rezim::Novy << "Dílna" << "Systém 'Dílna' již existuje!!!";
    QTest::newRow("new: other letter case") << Rezim::Novy << "DÍLNA" << "Systém 'DÍLNA' již existuje!!!";
    QTest::newRow("new: blanks around") << Rezim::Novy << "  Dílna " << "Systém 'Dílna' již existuje!!!";
    QTest::newRow("rename to another system") << Rezim::Upravit << "sklad" << "Systém 'sklad' již existuje!!!";
    QTest::newRow("new: whole number") << Rezim::Novy << "12" << numericky;
    QTest::newRow("new: decimal comma") << Rezim::Novy << "1,5" << numericky;
    QTest::newRow("new: sign and blanks") << Rezim::Novy << " -3 " << numericky;
    QTest::newRow("rename: number") << Rezim::Upravit << "123" << numericky;
    // Dílna/<50>/Lis: the child's path would reach 60; measured before the question.
    QTest::newRow("rename: path below would reach 60")
        << Rezim::Upravit << data::nazevDelky(QStringLiteral("Hala"), 50)
        << "Strom systémů se systémem 'Lis' přesahuje maximální povolenou délku. Upravte systém/strom systémů.";
}

void TestUlozeni::odmitnutiNazvu()
{
    QFETCH(Rezim, rezim);
    QFETCH(QString, nazev);
    QFETCH(QString, zprava);
    Prostredi e;
    data::vlozSystemy(e.db(), {"Dílna:", "Sklad:", "Hala:Dílna", "Lis:Hala"});
    data::vlozPracovniky(e.db(), "Hala", {"ostatní"});
    data::vlozRiziko(e.db(), "Hala", true);
    const QStringList pred = data::snimek(e.db());

    SkriptKomunikace k;
    const Pozadavek p = rezim == Rezim::Novy ? novy(nazev, "Dílna") : uprava("Hala", nazev, "Dílna", {"ostatní"});
    const Vysledek v = uloz(e.db(), p, k);

    QCOMPARE(v.stav, Vysledek::Odmitnuto);
    QCOMPARE(k.texty(), QStringList{zprava});
    QCOMPARE(k.zpravy[0].titulek, QStringLiteral("Systém"));
    QCOMPARE(k.zpravy[0].ikona, Ikona::Kriticka);
    QCOMPARE(data::snimek(e.db()), pred);
}

void TestUlozeni::novySPracovniky()
{
    Prostredi e;
    data::vlozSystemy(e.db(), {"Závod:"});
    SkriptKomunikace k;
    // A name with a number inside is no number; blanks around it are dropped.
    Vysledek v = uloz(e.db(), novy(" Hala 12a ", "Závod", {"ostatní", "zámečník"}), k);
    QCOMPARE(v.stav, Vysledek::Ulozeno);
    QCOMPARE(v.nazev, QStringLiteral("Hala 12a"));
    v = uloz(e.db(), novy("Dvůr", "", {}), k);
    QCOMPARE(v.stav, Vysledek::Ulozeno);
    QCOMPARE(k.texty(), QStringList());
    QCOMPARE(data::systemy(e.db()), (QStringList{"Dvůr:", "Hala 12a:Závod", "Závod:"}));
    QCOMPARE(data::pracovnici(e.db(), "Hala 12a"), (QStringList{"ostatní", "zámečník"}));
    QCOMPARE(data::pracovnici(e.db(), "Dvůr"), QStringList{});
    // The workers reach the parent.
    QCOMPARE(data::pracovnici(e.db(), "Závod"), (QStringList{"ostatní", "zámečník"}));
}

void TestUlozeni::doplneniPredku()
{
    Prostredi e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod", "Lis:Hala", "Sirotek:Nikdo"});
    data::vlozPracovniky(e.db(), "Závod", {"svářeč", "Zámečník"});
    data::vlozPracovniky(e.db(), "Hala", {"ostatní"});
    SkriptKomunikace k;
    const Vysledek v = uloz(e.db(), uprava("Lis", "Lis", "Hala", {"ostatní", "svářeč", "zámečník", "lakýrník"}), k);
    QCOMPARE(v.stav, Vysledek::Ulozeno);
    // Each missing pair once; a worker the ancestor holds in another letter case is no
    // second row.
    QCOMPARE(data::pracovnici(e.db(), "Hala"), (QStringList{"lakýrník", "ostatní", "svářeč", "zámečník"}));
    QCOMPARE(data::pracovnici(e.db(), "Závod"), (QStringList{"lakýrník", "ostatní", "svářeč", "Zámečník"}));
    // Saving again adds nothing.
    const QStringList pred = data::snimek(e.db());
    DoplnPracovnikyNadrazenym(e.db(), "Lis");
    QCOMPARE(data::snimek(e.db()), pred);

    // Below a parent that has no row the workers go nowhere.
    QCOMPARE(uloz(e.db(), uprava("Sirotek", "Sirotek", "Nikdo", {"ostatní"}), k).stav, Vysledek::Ulozeno);
    QCOMPARE(data::pracovnici(e.db(), "Nikdo"), QStringList{});
    QCOMPARE(data::pracovnici(e.db(), QStringLiteral("nezařazené")), QStringList{});
    // Rows are only added: a worker taken out of Lis stays with its ancestors.
    QCOMPARE(uloz(e.db(), uprava("Lis", "Lis", "Hala", {"ostatní"}), k).stav, Vysledek::Ulozeno);
    QCOMPARE(data::pracovnici(e.db(), "Lis"), QStringList{"ostatní"});
    QVERIFY(data::pracovnici(e.db(), "Hala").contains("lakýrník"));
}

void TestUlozeni::prejmenovaniStredu_data()
{
    QTest::addColumn<bool>("ano");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestUlozeni::prejmenovaniStredu()
{
    QFETCH(bool, ano);
    Prostredi e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod", "Lis:Hala", "Nůž:Lis", "Sklad:"});
    data::vlozPracovniky(e.db(), "Hala", {"ostatní", "svářeč"});
    const qint64 hala = data::vlozRiziko(e.db(), "Hala", true, "Závod/Hala");
    const qint64 halaUzavrena = data::vlozRiziko(e.db(), "Hala", false, "Závod/Hala");
    const qint64 lis = data::vlozRiziko(e.db(), "Lis", true, "Závod/Hala/Lis");
    const qint64 nuz = data::vlozRiziko(e.db(), "Nůž", true, "Závod/Hala/Lis/Nůž");
    const qint64 nuzUzavreny = data::vlozRiziko(e.db(), "Nůž", false, "Závod/Hala/Lis/Nůž");
    const QStringList pred = data::snimek(e.db());

    SkriptKomunikace k;
    k.odpovedi = {ano};
    // Renamed and moved under another root at once.
    const Vysledek v = uloz(e.db(), uprava("Hala", "Dílna", "Sklad", {"ostatní", "svářeč"}), k);
    QCOMPARE(k.texty(), QStringList{QString::fromUtf8(OTAZKA_PREJMENOVANI)});
    QCOMPARE(k.zpravy[0].ikona, Ikona::Vykricnik);
    if (!ano) {
        QCOMPARE(v.stav, Vysledek::Zruseno);
        QCOMPARE(data::snimek(e.db()), pred);
        return;
    }
    QCOMPARE(v.stav, Vysledek::Ulozeno);
    QCOMPARE(data::systemy(e.db()), (QStringList{"Dílna:Sklad", "Lis:Dílna", "Nůž:Lis", "Sklad:", "Závod:"}));
    QCOMPARE(data::pracovnici(e.db(), "Dílna"), (QStringList{"ostatní", "svářeč"}));
    QCOMPARE(data::pracovnici(e.db(), "Hala"), QStringList{});
    QCOMPARE(data::pracovnici(e.db(), "Sklad"), (QStringList{"ostatní", "svářeč"}));
    QCOMPARE(data::systemRizika(e.db(), hala), QStringLiteral("Dílna"));
    QCOMPARE(data::systemRizika(e.db(), halaUzavrena), QStringLiteral("Hala"));
    // The open risks of the whole subtree carry the new path; closed risks keep theirs.
    QCOMPARE(data::cestaRizika(e.db(), hala), QStringLiteral("Sklad/Dílna"));
    QCOMPARE(data::cestaRizika(e.db(), halaUzavrena), QStringLiteral("Závod/Hala"));
    QCOMPARE(data::cestaRizika(e.db(), lis), QStringLiteral("Sklad/Dílna/Lis"));
    QCOMPARE(data::cestaRizika(e.db(), nuz), QStringLiteral("Sklad/Dílna/Lis/Nůž"));
    QCOMPARE(data::cestaRizika(e.db(), nuzUzavreny), QStringLiteral("Závod/Hala/Lis/Nůž"));
}

void TestUlozeni::prejmenovaniJenUzavrenych()
{
    Prostredi e;
    data::vlozSystemy(e.db(), {"Hala:"});
    const qint64 r = data::vlozRiziko(e.db(), "Hala", false, "Hala");
    SkriptKomunikace k;
    k.odpovedi = {true};
    QCOMPARE(uloz(e.db(), uprava("Hala", "Dílna", "", {}), k).stav, Vysledek::Ulozeno);
    QCOMPARE(k.texty(), QStringList{QString::fromUtf8(OTAZKA_PREJMENOVANI)});
    QCOMPARE(data::systemRizika(e.db(), r), QStringLiteral("Hala"));

    // No risk at all: no question.
    k.zpravy.clear();
    QCOMPARE(uloz(e.db(), uprava("Dílna", "Dvůr", "", {}), k).stav, Vysledek::Ulozeno);
    QCOMPARE(k.texty(), QStringList());
}

void TestUlozeni::zmenaVelikostiPismen()
{
    Prostredi e;
    data::vlozSystemy(e.db(), {"dílna:", "lis:dílna"});
    const qint64 r = data::vlozRiziko(e.db(), "dílna", true, "dílna");
    SkriptKomunikace k;
    k.odpovedi = {true};
    QCOMPARE(uloz(e.db(), uprava("dílna", "Dílna", "", {"ostatní"}), k).stav, Vysledek::Ulozeno);
    QCOMPARE(k.texty(), QStringList{QString::fromUtf8(OTAZKA_PREJMENOVANI)});
    QCOMPARE(data::systemy(e.db()), (QStringList{"Dílna:", "lis:Dílna"}));
    QCOMPARE(data::systemRizika(e.db(), r), QStringLiteral("Dílna"));
    QCOMPARE(data::cestaRizika(e.db(), r), QStringLiteral("Dílna"));
}

void TestUlozeni::delkaCesty_data()
{
    QTest::addColumn<Rezim>("rezim");
    QTest::addColumn<int>("delka");
    QTest::addColumn<bool>("ulozeno");
    // Root (20) / Hala (20) / the saved system: 20 + 1 + 20 + 1 + n characters.
    QTest::newRow("new, 59") << Rezim::Novy << 17 << true;
    QTest::newRow("new, 60") << Rezim::Novy << 18 << false;
    // Moving Hala (with its child of 10) below Sklad (20): 20 + 1 + 20 + 1 + 7 + 1 + 10 = 60.
    QTest::newRow("move, descendant 60") << Rezim::Upravit << 10 << false;
    QTest::newRow("move, descendant 59") << Rezim::Upravit << 9 << true;
}

void TestUlozeni::delkaCesty()
{
    QFETCH(Rezim, rezim);
    QFETCH(int, delka);
    QFETCH(bool, ulozeno);
    Prostredi e;
    const QString koren = data::nazevDelky(QStringLiteral("Závod"), 20);
    const QString hala = data::nazevDelky(QStringLiteral("Hala"), 20);
    const QString sklad = data::nazevDelky(QStringLiteral("Sklad"), 20);
    const QString dilna = data::nazevDelky(QStringLiteral("Dílna"), 7);
    const QString list = data::nazevDelky(QStringLiteral("List"), delka);
    data::vlozSystemy(e.db(), {koren + ":", hala + ":" + koren, sklad + ":" + koren, dilna + ":"});
    if (rezim == Rezim::Upravit)
        data::vlozSystemy(e.db(), {list + ":" + dilna});
    const qint64 r = data::vlozRiziko(e.db(), rezim == Rezim::Novy ? hala : list, true, "stará");
    const QStringList pred = data::snimek(e.db());

    SkriptKomunikace k;
    const Pozadavek p = rezim == Rezim::Novy ? novy(list, hala) : uprava(dilna, dilna, sklad, {});
    // In a move the paths below the moved system are measured too.
    const QString nazvany = list;
    const Vysledek v = uloz(e.db(), p, k);
    if (!ulozeno) {
        QCOMPARE(v.stav, Vysledek::Odmitnuto);
        QCOMPARE(k.texty(), QStringList{QStringLiteral("Strom systémů se systémem '") + nazvany +
                                        QStringLiteral("' přesahuje maximální povolenou délku. Upravte systém/strom systémů.")});
        QCOMPARE(data::snimek(e.db()), pred);
        return;
    }
    QCOMPARE(v.stav, Vysledek::Ulozeno);
    QCOMPARE(k.texty(), QStringList());
    if (rezim == Rezim::Upravit)
        QCOMPARE(data::cestaRizika(e.db(), r), koren + "/" + sklad + "/" + dilna + "/" + list);
}

void TestUlozeni::dlouhaCestaJinde()
{
    // A path that was too long before the save (written by another copy of the program)
    // does not stop a save elsewhere; it is reported after it.
    Prostredi e;
    const QString a = data::nazevDelky(QStringLiteral("A"), 40);
    const QString b = data::nazevDelky(QStringLiteral("B"), 30);
    data::vlozSystemy(e.db(), {a + ":", b + ":" + a, "Sklad:"});
    SkriptKomunikace k;
    const Vysledek v = uloz(e.db(), novy("Regál", "Sklad"), k);
    QCOMPARE(v.stav, Vysledek::Ulozeno);
    QCOMPARE(v.prilisDlouha, std::optional<QString>(b));
    QCOMPARE(k.texty(), QStringList{zpravaDelkyCesty(b)});
    QVERIFY(data::systemy(e.db()).contains("Regál:Sklad"));
    // A deletion measures nothing.
    k.zpravy.clear();
    QCOMPARE(uloz(e.db(), smazani("Regál"), k).stav, Vysledek::Ulozeno);
    QCOMPARE(k.texty(), QStringList());
}

void TestUlozeni::vymazani_data()
{
    QTest::addColumn<bool>("otevrene");
    QTest::addColumn<bool>("ano");
    QTest::newRow("open risks, yes") << true << true;
    QTest::newRow("open risks, no") << true << false;
    QTest::newRow("closed risks only: no question") << false << false;
}

void TestUlozeni::vymazani()
{
    QFETCH(bool, otevrene);
    QFETCH(bool, ano);
    Prostredi e;
    data::vlozSystemy(e.db(), {"Závod:", "Lis:Závod"});
    data::vlozPracovniky(e.db(), "Lis", {"ostatní", "svářeč"});
    data::vlozPracovniky(e.db(), "Závod", {"svářeč"});
    const qint64 uzavrene = data::vlozRiziko(e.db(), "Lis", false, "Závod/Lis");
    const qint64 otevrene1 = otevrene ? data::vlozRiziko(e.db(), "Lis", true, "Závod/Lis") : 0;
    const qint64 jine = data::vlozRiziko(e.db(), "Závod", true, "Závod");
    const QStringList pred = data::snimek(e.db());
    const QString uzavreneRadek = data::snimek(e.db()).filter(QStringLiteral("k %1|").arg(uzavrene)).value(0);

    SkriptKomunikace k;
    if (otevrene)
        k.odpovedi = {ano};
    const Vysledek v = uloz(e.db(), smazani("Lis"), k);
    QCOMPARE(k.texty(), otevrene ? QStringList{QString::fromUtf8(OTAZKA_OTEVRENA_RIZIKA)} : QStringList{});
    if (otevrene && !ano) {
        QCOMPARE(v.stav, Vysledek::Zruseno);
        QCOMPARE(data::snimek(e.db()), pred);
        return;
    }
    QCOMPARE(v.stav, Vysledek::Ulozeno);
    QCOMPARE(data::systemy(e.db()), QStringList{"Závod:"});
    QCOMPARE(data::pracovnici(e.db(), "Lis"), QStringList{});
    QCOMPARE(data::pracovnici(e.db(), "Závod"), QStringList{"svářeč"});
    QCOMPARE(data::snimek(e.db()).filter(QStringLiteral("k %1|").arg(uzavrene)).value(0), uzavreneRadek);
    QVERIFY(data::snimek(e.db()).contains(QStringLiteral("k %1|Závod|ostatní|Závod|||opatření").arg(jine)));
    if (otevrene) {
        kdb::Statement s = e.db().prepare(QStringLiteral(
            "SELECT opatreni_splneno, program_splneno IS NULL, napravna_opatreni FROM kalvem WHERE id_riziko = ?"));
        s.bind(1, otevrene1);
        QVERIFY(s.next());
        QCOMPARE(s.date(0), DNES);
        QCOMPARE(s.integer(1), 1);
        QCOMPARE(s.text(2), QStringLiteral("zrušení systému"));
    }
}

void TestUlozeni::nezdarZapisu_data()
{
    QTest::addColumn<int>("pripad");
    QTest::addColumn<int>("kod");
    QTest::newRow("the system vanished meanwhile") << 0 << 0;
    QTest::newRow("read-only database") << 1 << 8;
    QTest::newRow("name too long for the column") << 2 << 0;
}

void TestUlozeni::nezdarZapisu()
{
    QFETCH(int, pripad);
    QFETCH(int, kod);
    Prostredi e;
    data::vlozSystemy(e.db(), {"Hala:", "Lis:Hala"});
    data::vlozRiziko(e.db(), "Hala", true, "Hala");
    data::vlozRiziko(e.db(), "Duch", true, "Duch");
    const QStringList pred = data::snimek(e.db());
    SkriptKomunikace k;
    // Only the rename of "Duch" asks: the read-only file fails already in the path check.
    if (pripad == 0)
        k.odpovedi = {true};
    Pozadavek p;
    switch (pripad) {
    case 0:
        // Another copy of the program deleted the system: the risks that the user agreed
        // to rename stay as they were.
        p = uprava("Duch", "Dvůr", "", {"ostatní"});
        break;
    case 1:
        e.db().exec(QStringLiteral("PRAGMA query_only = 1"));
        p = uprava("Hala", "Dílna", "", {"ostatní"});
        break;
    default:
        p = novy(QString(51, QLatin1Char('x')), "Hala");
        break;
    }
    const Vysledek v = uloz(e.db(), p, k);
    QCOMPARE(v.stav, Vysledek::Nezdar);
    QCOMPARE(k.otazky(), pripad == 0 ? QStringList{QString::fromUtf8(OTAZKA_PREJMENOVANI)} : QStringList());
    QCOMPARE(k.hlaseni(), QStringList{textNezdaruZapisu(kod)});
    QCOMPARE(k.zpravy.last().titulek, TITULEK_NEZDARU_ZAPISU);
    if (pripad == 1)
        e.db().exec(QStringLiteral("PRAGMA query_only = 0"));
    QCOMPARE(data::snimek(e.db()), pred);
}

void TestUlozeni::nezarazenyKeepsParent()
{
    Prostredi e;
    data::vlozSystemy(e.db(), {"Lis:Zbořená hala"});
    SkriptKomunikace k;
    Pozadavek p = uprava("Lis", "Lis", "", {"ostatní", "svářeč"});
    p.nadrazeny.reset();
    QCOMPARE(uloz(e.db(), p, k).stav, Vysledek::Ulozeno);
    QCOMPARE(data::systemy(e.db()), QStringList{"Lis:Zbořená hala"});
    QCOMPARE(data::pracovnici(e.db(), "Lis"), (QStringList{"ostatní", "svářeč"}));
}

void TestUlozeni::odebraniPracovnika_data()
{
    QTest::addColumn<bool>("novySystem");
    QTest::addColumn<QString>("pracovnik");
    QTest::addColumn<Odebrani>("vysledek");
    QTest::newRow("others never leave") << false << "ostatní" << Odebrani::Preskocit;
    QTest::newRow("others never leave a new system") << true << "ostatní" << Odebrani::Preskocit;
    QTest::newRow("open risk in the system") << false << "svářeč" << Odebrani::Odmitnout;
    QTest::newRow("open risk, blanks around") << false << " svářeč " << Odebrani::Odmitnout;
    QTest::newRow("closed risks only") << false << "lakýrník" << Odebrani::Presunout;
    QTest::newRow("open risk in another system") << false << "zámečník" << Odebrani::Presunout;
    QTest::newRow("a new system has no risks") << true << "svářeč" << Odebrani::Presunout;
}

void TestUlozeni::odebraniPracovnika()
{
    QFETCH(bool, novySystem);
    QFETCH(QString, pracovnik);
    QFETCH(Odebrani, vysledek);
    Prostredi e;
    data::vlozSystemy(e.db(), {"Hala:", "Sklad:"});
    data::vlozRiziko(e.db(), "Hala", true, "Hala", "svářeč");
    data::vlozRiziko(e.db(), "Hala", false, "Hala", "lakýrník");
    data::vlozRiziko(e.db(), "Sklad", true, "Sklad", "zámečník");
    QCOMPARE(odebrani(e.db(), novySystem, QStringLiteral(" Hala"), pracovnik), vysledek);
    QCOMPARE(zpravaNelzeOdebrat(pracovnik),
             QStringLiteral("Pracovníka/činnost ") + pracovnik.trimmed() +
                 QStringLiteral(" z tohoto systému nelze odebrat (je zavedena v neuzavřených položkách rizik) !!! "));
}
