#include "tst_konverze.h"

#include "data.h"
#include "selhanipameti.h"

#include "support/bezprav.h"
#include "support/drzitelzamku.h"
#include "support/havarie.h"
#include "support/malydisk.h"
#include "support/testprostredi.h"

#include "conversion/konverze.h"
#include "conversion/rozlozeni.h"
#include "core/nastaveni.h"
#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/sqlite.h"
#include "db/ochrana/zamek.h"
#include "register/filtr.h"
#include "risk/ulozeni.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <limits>
#include <new>
#include <optional>

#include <exception>
#include <sys/wait.h>
#include <unistd.h>

using konverze::Druh;
using konverze::Vysledek;
using Stav = Vysledek::Stav;

Q_DECLARE_METATYPE(konverze::Druh)
Q_DECLARE_METATYPE(konverze::Vysledek::Stav)

namespace {

const QString SPRAVCE = QStringLiteral("Administrator");
const QString BEZ_ZMENY = QStringLiteral(" Konverze nebyla provedena, databáze zůstala beze změny.");

QStringList sloupce(kdb::Database& db, const QString& tabulka)
{
    QStringList s;
    kdb::Statement st = db.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabulka));
    while (st.next())
        s << QStringList{st.text("name"), st.text("type"), st.text("notnull"), st.text("pk")}.join(QLatin1Char(' '));
    return s;
}

QString definice(kdb::Database& db, const QString& tabulka)
{
    return db.scalarText(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), tabulka).value_or(QString());
}

bool existuje(kdb::Database& db, const QString& tabulka)
{
    return db.count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"), tabulka) > 0;
}

QString radekVerze(kdb::Database& db)
{
    kdb::Statement s = db.prepare(QStringLiteral(
        "SELECT hodnota1 || '|' || hodnota2 || '|' || hodnota3 FROM uzivatelske_nastaveni "
        "WHERE uzivatel = 'administrator' AND typ = 'kalvem' AND polozka = 'verze'"));
    QStringList r;
    while (s.next())
        r << s.text(0);
    return r.join(QLatin1Char(';'));
}

// The refusal of a number that the converted risk table cannot hold.
QString mimoRozsah(const char* riziko, const char* sloupec)
{
    return QStringLiteral("Riziko %1: číslo ve sloupci %2 je mimo rozsah, který převedená tabulka rizik kalvem v něm "
                          "dovoluje.")
               .arg(QLatin1String(riziko), QLatin1String(sloupec)) +
           BEZ_ZMENY;
}

// A file of the version a command converts from, with the sample risks.
void pripravZdroj(kdb::Database& db, Druh druh)
{
    const int z = konverze::zVerze(druh);
    data::staraStruktura(db, z, QString::number(z));
    data::vzorek(db, z);
}

} // namespace

void TestKonverze::hodnoty_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("sloupec");
    QTest::addColumn<QString>("ocekavano");

    for (const auto& [druh, nazev] : {std::pair{Druh::Z0Na1, "0-1"}, std::pair{Druh::Z1Na2, "1-2"},
                                      std::pair{Druh::Z2Na3, "2-3"}}) {
        auto radek = [&](const char* popis) -> QTestData& { return QTest::addRow("%s %s", nazev, popis); };
        radek("text trimmed, apostrophe kept") << druh << qint64(1) << "pracovnik" << "O'Brien";
        radek("inner blanks kept") << druh << qint64(1) << "poznamky" << "vnitřní  mezery";
        radek("workplace") << druh << qint64(1) << "system" << "Lakovna";
        radek("decimal value") << druh << qint64(1) << "riziko" << "12.5";
        radek("requirement") << druh << qint64(1) << "pozadavek_id" << "17";
        radek("deadline kept") << druh << qint64(1) << "opatreni_termin" << "2004-03-05";
        radek("no completion date stays open") << druh << qint64(1) << "opatreni_splneno" << "NULL";
        radek("empty programme date") << druh << qint64(1) << "program_termin" << "NULL";
        radek("completion in its own column") << druh << qint64(2) << "opatreni_splneno" << "2004-04-01";
        radek("programme deadline in its own column") << druh << qint64(2) << "program_termin" << "2005-01-02";
        radek("programme completion") << druh << qint64(4) << "program_splneno" << "2006-06-06";
        radek("empty value is 0") << druh << qint64(2) << "riziko" << "0";
        radek("empty requirement is 0") << druh << qint64(2) << "pozadavek_id" << "0";
        radek("null text is empty") << druh << qint64(2) << "pracovnik" << "";
        radek("null workplace is empty") << druh << qint64(3) << "system" << "";
        radek("blanks only is empty") << druh << qint64(3) << "cil" << "";
        radek("whole value") << druh << qint64(4) << "riziko" << "3";
    }
}

void TestKonverze::hodnoty()
{
    QFETCH(Druh, druh);
    QFETCH(qint64, id);
    QFETCH(QString, sloupec);
    QFETCH(QString, ocekavano);
    Prostredi e;
    pripravZdroj(e.db(), druh);
    const Vysledek v = konverze::konvertuj(e.db(), druh, SPRAVCE);
    QCOMPARE(v.zprava, QString());
    QCOMPARE(v.stav, Stav::Provedeno);
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(4));
    QCOMPARE(data::hodnota(e.db(), id, sloupec), ocekavano);
}

void TestKonverze::odvozeneACesta_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QStringList>("ocekavano"); // pozadavek, dilci_ukoly, poskytnute, chybejici, cesta

    for (const auto& [druh, nazev] : {std::pair{Druh::Z1Na2, "1-2"}, std::pair{Druh::Z2Na3, "2-3"}}) {
        QTest::addRow("%s open, sub-tasks, provided, apostrophe in an ancestor", nazev)
            << druh << qint64(1) << QStringList{"ano", "ano", "ano", "ne", "Areál/Ha'la/Lakovna"};
        QTest::addRow("%s closed, both marks, stored values ignored", nazev)
            << druh << qint64(2) << QStringList{"ne", "ne", "ano", "ano", "NULL"};
        QTest::addRow("%s requirement 0, another mark counts for neither", nazev)
            << druh << qint64(3) << QStringList{"ne", "ne", "ne", "ne", ""};
        QTest::addRow("%s closed by the programme, no path", nazev)
            << druh << qint64(4) << QStringList{"ne", "ne", "ne", "ne", "NULL"};
    }
}

void TestKonverze::odvozeneACesta()
{
    QFETCH(Druh, druh);
    QFETCH(qint64, id);
    QFETCH(QStringList, ocekavano);
    Prostredi e;
    pripravZdroj(e.db(), druh);
    QCOMPARE(konverze::konvertuj(e.db(), druh, SPRAVCE).stav, Stav::Provedeno);
    QStringList skutecne;
    for (const char* s : {"pozadavek", "dilci_ukoly", "oopp_poskytnute", "oopp_chybejici", "cesta"})
        skutecne << data::hodnota(e.db(), id, QString::fromLatin1(s));
    QCOMPARE(skutecne, ocekavano);
    if (druh == Druh::Z2Na3)
        QCOMPARE(data::hodnota(e.db(), id, QStringLiteral("legislativa")), QStringLiteral("n"));
}

void TestKonverze::cestaPosledniho_data()
{
    QTest::addColumn<QStringList>("systemy"); // workplaces of the open risks 1, 2, ...
    QTest::addColumn<QString>("cesta");       // the path all of them end with
    QTest::newRow("the workplace's own name last")
        << QStringList{"Lakovna", "LAKOVNA", "Lakovna"} << QStringLiteral("Areál/Ha'la/Lakovna");
    QTest::newRow("another letter case last") << QStringList{"Lakovna", "LAKOVNA"} << QStringLiteral("LAKOVNA");
}

// The path update matches workplaces regardless of letter case, so risks whose workplace
// differs only in case end with the path of the last risk's spelling.
void TestKonverze::cestaPosledniho()
{
    QFETCH(QStringList, systemy);
    QFETCH(QString, cesta);
    Prostredi e;
    data::staraStruktura(e.db(), 2, QStringLiteral("2"));
    data::vloz(e.db(), "systemy", {{"system", "Areál"}, {"system_nadrazeny", ""}});
    data::vloz(e.db(), "systemy", {{"system", "Ha'la"}, {"system_nadrazeny", "Areál"}});
    data::vloz(e.db(), "systemy", {{"system", "Lakovna"}, {"system_nadrazeny", "Ha'la"}});
    for (int i = 0; i < systemy.size(); ++i)
        data::vloz(e.db(), "kalvem", {{"id_riziko", i + 1}, {"system", systemy[i]}});
    QCOMPARE(konverze::konvertuj(e.db(), Druh::Z2Na3, SPRAVCE).zprava, QString());
    for (int i = 0; i < systemy.size(); ++i)
        QCOMPARE(data::hodnota(e.db(), i + 1, "cesta"), cesta);
}

void TestKonverze::rozlozeni_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::newRow("0-1") << Druh::Z0Na1;
    QTest::newRow("1-2") << Druh::Z1Na2;
    QTest::newRow("2-3") << Druh::Z2Na3;
}

// The converted file has the next version's tables, no temporary table and the version row
// of this program.
void TestKonverze::rozlozeni()
{
    QFETCH(Druh, druh);
    Prostredi e;
    pripravZdroj(e.db(), druh);
    QCOMPARE(konverze::konvertuj(e.db(), druh, SPRAVCE).stav, Stav::Provedeno);
    const int na = konverze::zVerze(druh) + 1;
    QCOMPARE(definice(e.db(), "kalvem"), kdb::createTableSql(konverze::rizika(na)));
    QCOMPARE(definice(e.db(), "poskozeni"), kdb::createTableSql(konverze::poskozeni(na)));
    QVERIFY(!existuje(e.db(), "kalvem1"));
    QVERIFY(!existuje(e.db(), "poskozeni1"));
    QVERIFY(!existuje(e.db(), "konverze_dilci_ukoly"));
    QVERIFY(!existuje(e.db(), "konverze_system"));
    QCOMPARE(radekVerze(e.db()), QStringLiteral("3||"));
    const QStringList s = sloupce(e.db(), "kalvem");
    QCOMPARE(s.value(0), QStringLiteral("id_riziko REAL 1 1"));
    QCOMPARE(s.value(1), QStringLiteral("nebezpeci_druh TEXT 0 0"));
    QCOMPARE(s.size(), na == 1 ? 25 : na == 2 ? 30 : 31);
}

void TestKonverze::prazdnaTabulka_data()
{
    rozlozeni_data();
}

void TestKonverze::prazdnaTabulka()
{
    QFETCH(Druh, druh);
    Prostredi e;
    const int z = konverze::zVerze(druh);
    data::staraStruktura(e.db(), z, QString());
    QCOMPARE(konverze::konvertuj(e.db(), druh, SPRAVCE).stav, Stav::Provedeno);
    QCOMPARE(definice(e.db(), "kalvem"), kdb::createTableSql(konverze::rizika(z + 1)));
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(0));
    QVERIFY(!existuje(e.db(), "kalvem1"));
    // A file without a version row ends with one.
    QCOMPARE(radekVerze(e.db()), QStringLiteral("3||"));
}

// A file of structure version 0 goes through all three conversions to the tables a new
// file has, every risk kept.
void TestKonverze::celaRada()
{
    Prostredi e;
    QStringList sloupceNove = sloupce(e.db(), "kalvem");
    const QString definiceNova = definice(e.db(), "kalvem");
    auto schema = [&] {
        QStringList s;
        kdb::Statement t = e.db().prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        while (t.next())
            s << t.text(0) + ' ' + t.text(1) + ' ' + t.text(2);
        return s;
    };
    const QStringList schemaNove = schema();
    data::staraStruktura(e.db(), 0, QStringLiteral("0"));
    data::vzorek(e.db(), 0);
    for (Druh d : {Druh::Z0Na1, Druh::Z1Na2, Druh::Z2Na3})
        QCOMPARE(konverze::konvertuj(e.db(), d, SPRAVCE).zprava, QString());
    QCOMPARE(sloupce(e.db(), "kalvem"), sloupceNove);
    QCOMPARE(definice(e.db(), "kalvem"), definiceNova);
    QCOMPARE(schema(), schemaNove);
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(4));
    QCOMPARE(data::hodnota(e.db(), 1, "cesta"), QStringLiteral("Areál/Ha'la/Lakovna"));
    QCOMPARE(data::hodnota(e.db(), 1, "pracovnik"), QStringLiteral("O'Brien"));
    QCOMPARE(data::hodnota(e.db(), 2, "opatreni_splneno"), QStringLiteral("2004-04-01"));
    // Converted once, the file is refused by every conversion.
    for (Druh d : {Druh::Z0Na1, Druh::Z1Na2, Druh::Z2Na3})
        QCOMPARE(konverze::konvertuj(e.db(), d, SPRAVCE).stav, Stav::JinaStruktura);
}

void TestKonverze::poskozeni()
{
    Prostredi e;
    data::staraStruktura(e.db(), 0, QStringLiteral("0"));
    const QString padesat(50, QChar(u'ž'));
    data::vloz(e.db(), "poskozeni", {{"cast_tela", "  Ruka  "}});
    data::vloz(e.db(), "poskozeni", {{"cast_tela", "O'Hlava"}});
    data::vloz(e.db(), "poskozeni", {{"cast_tela", padesat}});
    QCOMPARE(konverze::konvertuj(e.db(), Druh::Z0Na1, SPRAVCE).zprava, QString());
    QStringList nazvy;
    kdb::Statement s = e.db().prepare(QStringLiteral("SELECT cast_tela FROM poskozeni ORDER BY cast_tela"));
    while (s.next())
        nazvy << s.text(0);
    QCOMPARE(nazvy, (QStringList{"O'Hlava", "Ruka", padesat}));
}

void TestKonverze::poskozeniOdmitnuti_data()
{
    QTest::addColumn<QStringList>("nazvy"); // objects of damage in the file of version 0
    QTest::addColumn<QString>("zprava");
    const QString x49(49, QLatin1Char('x'));
    // A name is user data: the placeholders it holds stay as they are in the message.
    QTest::newRow("too long, holding %2") << QStringList{QStringLiteral("%2") + x49}
                                          << QStringLiteral("Poškození '%2%1' má 51 znaků, převedená tabulka "
                                                            "poskozeni1 dovoluje nejvýše 50.")
                                                     .arg(x49) +
                                                 BEZ_ZMENY;
    QTest::newRow("too long, holding %1 and %3") << QStringList{QStringLiteral("%3%1") + x49}
                                                 << QStringLiteral("Poškození '%3%1") + x49 +
                                                        QStringLiteral("' má 53 znaků, převedená tabulka poskozeni1 "
                                                                       "dovoluje nejvýše 50.") +
                                                        BEZ_ZMENY;
    QTest::newRow("holding U+0000 and %1")
        << QStringList{QStringLiteral("a%1") + QChar(0)}
        << QStringLiteral("Poškození 'a%1") + QChar(QChar::ReplacementCharacter) +
               QStringLiteral("' obsahuje nulový znak (U+0000), který převedená tabulka poskozeni1 nedovoluje.") +
               BEZ_ZMENY;
    QTest::newRow("told apart by blanks only, holding %1")
        << QStringList{QStringLiteral("Ruka%1"), QStringLiteral(" Ruka%1")}
        << QStringLiteral("Poškození 'Ruka%1' se nepodařilo přenést do tabulky poskozeni1.") + BEZ_ZMENY;
}

// The objects of damage that the rebuilt table cannot hold stop the conversion, named as
// the file holds them.
void TestKonverze::poskozeniOdmitnuti()
{
    QFETCH(QStringList, nazvy);
    QFETCH(QString, zprava);
    Prostredi e;
    data::staraStruktura(e.db(), 0, QStringLiteral("0"));
    e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    for (const QString& n : nazvy) {
        // Binding refuses U+0000: the engine puts it in.
        const QStringList casti = n.split(QChar(0));
        kdb::Statement s = e.db().prepare(QStringLiteral("INSERT INTO poskozeni (cast_tela) VALUES (%1)")
                                              .arg(QStringList(casti.size(), QStringLiteral("?")).join(" || char(0) || ")));
        for (int i = 0; i < casti.size(); ++i)
            s.bind(i + 1, casti[i]);
        QCOMPARE(s.execute(), 1);
    }
    e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    const QStringList pred = data::snimek(e.db());
    const Vysledek v = konverze::konvertuj(e.db(), Druh::Z0Na1, SPRAVCE);
    QCOMPARE(v.zprava, zprava);
    QCOMPARE(v.stav, Stav::Chyba);
    QCOMPARE(data::snimek(e.db()), pred);
}

void TestKonverze::odmitnuti_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<int>("verze");          // layout of the file
    QTest::addColumn<QString>("radekVerze"); // null: no row
    QTest::addColumn<QString>("uzivatel");
    QTest::addColumn<Stav>("stav");
    QTest::addColumn<QString>("zprava");

    auto struktura = [](int v) {
        return QStringLiteral("Databáze nemá strukturu verze x.%1.x, ze které tato konverze převádí.").arg(v) +
               BEZ_ZMENY;
    };
    const QString pravo = QStringLiteral("Konverzi databáze může provést jen přihlášený uživatel s právem administrátora.");
    QTest::newRow("current layout") << Druh::Z2Na3 << 3 << "3" << SPRAVCE << Stav::JinaStruktura << struktura(2);
    QTest::newRow("current layout, no version row")
        << Druh::Z2Na3 << 3 << QString() << SPRAVCE << Stav::JinaStruktura << struktura(2);
    QTest::newRow("version 1 file to 2-3") << Druh::Z2Na3 << 1 << "1" << SPRAVCE << Stav::JinaStruktura << struktura(2);
    QTest::newRow("version 2 file to 1-2") << Druh::Z1Na2 << 2 << "2" << SPRAVCE << Stav::JinaStruktura << struktura(1);
    QTest::newRow("version 2 file to 0-1") << Druh::Z0Na1 << 2 << "2" << SPRAVCE << Stav::JinaStruktura << struktura(0);
    QTest::newRow("version row 0 to 1-2") << Druh::Z1Na2 << 1 << "0" << SPRAVCE << Stav::JinaStruktura << struktura(1);
    QTest::newRow("version row 1 to 0-1") << Druh::Z0Na1 << 0 << "1" << SPRAVCE << Stav::JinaStruktura << struktura(0);
    QTest::newRow("version row 3 to 0-1") << Druh::Z0Na1 << 0 << "3" << SPRAVCE << Stav::JinaStruktura << struktura(0);
    QTest::newRow("version row 1 to 2-3") << Druh::Z2Na3 << 2 << "1" << SPRAVCE << Stav::JinaStruktura << struktura(2);
    QTest::newRow("user without the right") << Druh::Z2Na3 << 2 << "2" << "Pepa" << Stav::BezPrava << pravo;
    QTest::newRow("nobody logged in") << Druh::Z2Na3 << 2 << "2" << "" << Stav::BezPrava << pravo;
    QTest::newRow("user without a row") << Druh::Z1Na2 << 1 << "1" << "Nikdo" << Stav::BezPrava << pravo;
}

void TestKonverze::odmitnuti()
{
    QFETCH(Druh, druh);
    QFETCH(int, verze);
    QFETCH(QString, radekVerze);
    QFETCH(QString, uzivatel);
    QFETCH(Stav, stav);
    QFETCH(QString, zprava);
    Prostredi e;
    // Everything but the administrator right.
    e.skupina(QStringLiteral("obsluha"), QStringLiteral("0") + QString(50, QLatin1Char('1')));
    e.uzivatel(QStringLiteral("Pepa"), QStringLiteral("obsluha"));
    if (verze < 3)
        data::staraStruktura(e.db(), verze, radekVerze);
    else if (radekVerze.isNull())
        e.db().execute(QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE polozka = 'verze'"));
    data::vzorek(e.db(), verze);
    const QStringList pred = data::snimek(e.db());
    const Vysledek v = konverze::konvertuj(e.db(), druh, uzivatel);
    QCOMPARE(v.zprava, zprava);
    QCOMPARE(v.stav, stav);
    QCOMPARE(data::snimek(e.db()), pred);
}

void TestKonverze::pouzivana_data()
{
    QTest::addColumn<int>("zamek"); // -1: the other copy only has the file open; else DrzitelZamku::Zamek
    QTest::newRow("file open in another copy") << -1;
    QTest::newRow("another copy writing") << int(DrzitelZamku::Zamek::Zapis);
    // Even the check of the rights cannot read the file then.
    QTest::newRow("another copy committing") << int(DrzitelZamku::Zamek::Commit);
}

// Another copy of the program holding the file: the in-use message and no change; the
// connection keeps its shared lock, and converts once the other copy has gone.
void TestKonverze::pouzivana()
{
    QFETCH(int, zamek);
    Prostredi e;
    pripravZdroj(e.db(), Druh::Z2Na3);
    {
        // Opening the file adds the lookup indexes that the rebuilt risk table lacks; what
        // the refused conversion changed shows against the file as it is after that.
        auto jina = testprostredi::otevri(e.cesta());
        const QStringList pred = data::snimek(e.db());
        std::optional<DrzitelZamku> drzitel;
        if (zamek >= 0) {
            drzitel.emplace(e.cesta(), DrzitelZamku::Zamek(zamek));
            QVERIFY(drzitel->zamkni());
        }
        Vysledek v;
        {
            // Not the ten seconds a command of the user waits.
            kdb::KratkeCekani kratce(50);
            v = konverze::konvertuj(e.db(), Druh::Z2Na3, SPRAVCE);
        }
        drzitel.reset();
        QCOMPARE(v.zprava, QStringLiteral("Databáze je používána ještě jiným uživatelem, nebo nemáte potřebná "
                                          "oprávnění pro tuto operaci !"));
        QCOMPARE(v.stav, Stav::Pouzivana);
        QCOMPARE(data::snimek(*jina), pred);
    }
    QVERIFY(!kdb::FileLock(e.cesta(), kdb::FileLock::Druh::Vyhradni).drzi());
    QVERIFY(kdb::FileLock(e.cesta(), kdb::FileLock::Druh::Sdileny).drzi());
    QCOMPARE(konverze::konvertuj(e.db(), Druh::Z2Na3, SPRAVCE).stav, Stav::Provedeno);
    // Done, the connection holds the file shared again, as every open database does.
    QVERIFY(kdb::FileLock(e.cesta(), kdb::FileLock::Druh::Sdileny).drzi());
    QVERIFY(!kdb::FileLock(e.cesta(), kdb::FileLock::Druh::Vyhradni).drzi());
}

void TestKonverze::navrat_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<QString>("sql");      // run on the source file first
    QTest::addColumn<Stav>("stav");
    QTest::addColumn<QString>("zprava");

    const QString poznamka100 = QString(100, QLatin1Char('p'));
    for (const auto& [druh, nazev] : {std::pair{Druh::Z0Na1, "0-1"}, std::pair{Druh::Z1Na2, "1-2"},
                                      std::pair{Druh::Z2Na3, "2-3"}}) {
        QTest::addRow("%s version row refused at the end", nazev)
            << druh
            << "CREATE TRIGGER zadna_verze BEFORE INSERT ON uzivatelske_nastaveni BEGIN SELECT RAISE(ABORT, 'ne'); END"
            << Stav::Chyba << QStringLiteral("Řádek verze databáze se nepodařilo zapsat.") + BEZ_ZMENY;
    }
    for (const auto& [druh, nazev] : {std::pair{Druh::Z1Na2, "1-2"}, std::pair{Druh::Z2Na3, "2-3"}}) {
        QTest::addRow("%s sub-tasks missing after the drop", nazev)
            << druh << "DROP TABLE dilci_ukoly" << Stav::Chyba
            << "Konverze databáze se nezdařila, databáze zůstala beze změny. Chyba 1: tabulka 'main.dilci_ukoly' neexistuje";
    }
    QTest::newRow("1-2 note too long for the new table")
        << Druh::Z1Na2 << QStringLiteral("UPDATE kalvem SET poznamky = '%1' WHERE id_riziko = 3").arg(poznamka100)
        << Stav::Chyba
        << QStringLiteral("Riziko 3: text ve sloupci poznamky má 100 znaků, převedená tabulka kalvem v něm dovoluje "
                          "nejvýše 50.") +
               BEZ_ZMENY;
    QTest::newRow("1-2 note too long for the temporary table")
        << Druh::Z1Na2 << QStringLiteral("UPDATE kalvem SET poznamky = '%1' WHERE id_riziko = 4").arg(QString(151, 'q'))
        << Stav::Chyba
        << QStringLiteral("Riziko 4: text ve sloupci poznamky má 151 znaků, převedená tabulka kalvem1 v něm dovoluje "
                          "nejvýše 150.") +
               BEZ_ZMENY;
    QTest::newRow("0-1 two objects of damage the same once trimmed")
        << Druh::Z0Na1 << "INSERT INTO poskozeni (cast_tela) VALUES ('Ruka'), (' Ruka')" << Stav::Chyba
        << QStringLiteral("Poškození 'Ruka' se nepodařilo přenést do tabulky poskozeni1.") + BEZ_ZMENY;
    QTest::newRow("0-1 object of damage holding U+0000")
        << Druh::Z0Na1 << "INSERT INTO poskozeni (cast_tela) VALUES ('Ru' || char(0) || 'ka')" << Stav::Chyba
        << QStringLiteral("Poškození 'Ru\uFFFDka' obsahuje nulový znak (U+0000), který převedená tabulka poskozeni1 "
                          "nedovoluje.") +
               BEZ_ZMENY;
    QTest::newRow("0-1 object of damage of blanks only")
        << Druh::Z0Na1 << "INSERT INTO poskozeni (cast_tela) VALUES ('  ')" << Stav::Chyba
        << QStringLiteral("Poškození '' se nepodařilo přenést do tabulky poskozeni1.") + BEZ_ZMENY;
}

// A failure anywhere, also after the old risk table was dropped, leaves the file exactly as
// it was.
void TestKonverze::navrat()
{
    QFETCH(Druh, druh);
    QFETCH(QString, sql);
    QFETCH(Stav, stav);
    QFETCH(QString, zprava);
    Prostredi e;
    pripravZdroj(e.db(), druh);
    e.db().exec(sql);
    const QStringList pred = data::snimek(e.db());
    const Vysledek v = konverze::konvertuj(e.db(), druh, SPRAVCE);
    QCOMPARE(v.zprava, zprava);
    QCOMPARE(v.stav, stav);
    QCOMPARE(data::snimek(e.db()), pred);
    // The connection is usable and outside any transaction.
    e.db().exec(QStringLiteral("BEGIN"));
    e.db().exec(QStringLiteral("COMMIT"));
}

// A disk that runs full: the message says so, naming the file, in the program's words, and
// the file stays as it was.
void TestKonverze::plnyDisk()
{
    MalyDisk disk(1024);
    MALY_DISK_NEBO_PRESKOC(disk);
    const QString cesta = disk.cesta(QStringLiteral("stara.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    pripravZdroj(*db, Druh::Z0Na1);
    const QStringList pred = data::snimek(*db);
    QVERIFY(disk.zaplnit());
    const Vysledek v = konverze::konvertuj(*db, Druh::Z0Na1, SPRAVCE);
    QCOMPARE(v.zprava, QStringLiteral("Konverze databáze se nezdařila, databáze zůstala beze změny. Na disku není dost "
                                      "místa pro soubor '%1'.")
                           .arg(cesta));
    QCOMPARE(v.stav, Stav::Chyba);
    QCOMPARE(v.kod, SQLITE_FULL);
    QCOMPARE(data::snimek(*db), pred);
}

void TestKonverze::odmitnutySoubor_data()
{
    QTest::addColumn<QString>("odmitnuti");
    QTest::addColumn<Stav>("stav");
    QTest::newRow("refused since by another opening's check") << "poskozena" << Stav::Chyba;
    QTest::newRow("beside a crash's journal cut short") << "uriznuty" << Stav::OdmitnutyDenik;
    QTest::newRow("beside a crash's journal this user may not read") << "necitelny" << Stav::OdmitnutyDenik;
}

// A file refused while it is open: a failed check is said as the conversion's failure; a
// journal refused stops the conversion silently (the session's end says it), with the words
// the session will show; the file stays as it was.
void TestKonverze::odmitnutySoubor()
{
    QFETCH(QString, odmitnuti);
    QFETCH(Stav, stav);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("stara.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    pripravZdroj(*db, Druh::Z0Na1);
    db->exec(QStringLiteral("CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                            "FROM n WHERE i < 300) INSERT INTO vypln SELECT randomblob(500) FROM n"));
    QString zprava;
    if (odmitnuti == QLatin1String("poskozena")) {
        QVERIFY(kdb::denik::oznacOdmitnuty(cesta, kdb::denik::Znacka::Poskozeny));
        zprava = QStringLiteral("Konverze databáze se nezdařila, databáze zůstala beze změny. Databáze '%1' je "
                                "poškozená ! Obnovte ji ze zálohy.")
                     .arg(cesta);
    } else {
        QVERIFY(havarie::zabijUprostredTransakce(cesta, 4096, QStringLiteral("UPDATE vypln SET x = zeroblob(500)")));
        const QString denik = cesta + QStringLiteral("-journal");
        if (odmitnuti == QLatin1String("uriznuty")) {
            QVERIFY(havarie::zkratDenik(cesta, 4096));
            zprava = QStringLiteral("Databáze '%1' je poškozená ! Deník '%2', který u ní zůstal po havárii, je neúplný a "
                                    "rozepsané změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník "
                                    "přesuňte jinam (nesmí zůstat u obnovené databáze).")
                         .arg(cesta, denik);
        } else {
            QVERIFY(QFile::setPermissions(denik, QFile::WriteOwner));
            zprava = QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal, nemůže tento uživatel "
                                    "systému číst a zapisovat, a proto jej program nemůže použít ani podle něj vrátit "
                                    "rozepsané změny. Deník patří tomuto uživateli systému: dejte si nejdříve právo jej "
                                    "číst a zapisovat; databázi pak otevřete znovu.")
                         .arg(cesta, denik);
        }
    }
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray predtim = f.readAll();
    f.close();
    std::optional<BezPrekonaniPrav> bezPrav;
    if (odmitnuti == QLatin1String("necitelny"))
        bezPrav.emplace();
    const Vysledek v = konverze::konvertuj(*db, Druh::Z0Na1, SPRAVCE);
    bezPrav.reset();
    QCOMPARE(v.stav, stav);
    QCOMPARE(v.zprava, zprava);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == predtim);
}

void TestKonverze::ciziHodnoty_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<QString>("sql"); // run on the source file with its checks off
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("sloupec");
    QTest::addColumn<QString>("ocekavano");

    const QString padesat(50, QChar(u'ř'));
    for (const auto& [druh, nazev] : {std::pair{Druh::Z0Na1, "0-1"}, std::pair{Druh::Z1Na2, "1-2"},
                                      std::pair{Druh::Z2Na3, "2-3"}}) {
        auto radek = [&](const char* popis) -> QTestData& { return QTest::addRow("%s %s", nazev, popis); };
        radek("text holding U+0000") << druh << "UPDATE kalvem SET cil = 'a' || char(0) || 'b' WHERE id_riziko = 2"
                                     << QStringLiteral("Riziko 2: text ve sloupci cil obsahuje nulový znak (U+0000), "
                                                       "který převedená tabulka kalvem1 v něm nedovoluje.") +
                                            BEZ_ZMENY
                                     << qint64(0) << "" << "";
        // Ids are whole numbers, kept exactly: every refusal of one says why.
        radek("id that is no whole number")
            << druh << QStringLiteral("UPDATE kalvem SET id_riziko = 3.5, zdroje = '%1x' WHERE id_riziko = 3").arg(padesat)
            << QStringLiteral("Riziko 3,5: ve sloupci id_riziko není celé číslo.") + BEZ_ZMENY << qint64(0) << ""
            << "";
        radek("id that rounds to the risk before it")
            << druh << "UPDATE kalvem SET id_riziko = 4.25 WHERE id_riziko = 3"
            << QStringLiteral("Riziko 4,25: ve sloupci id_riziko není celé číslo.") + BEZ_ZMENY << qint64(0) << ""
            << "";
        radek("id beyond the whole numbers a double keeps")
            << druh << "UPDATE kalvem SET id_riziko = 9007199254740992 WHERE id_riziko = 3"
            << mimoRozsah("9007199254740992", "id_riziko")
            << qint64(0) << "" << "";
        radek("id of infinity") << druh << "UPDATE kalvem SET id_riziko = -1e999 WHERE id_riziko = 3"
                                << mimoRozsah("-inf", "id_riziko")
                                << qint64(0) << "" << "";
        radek("id as text that another risk has")
            << druh << "UPDATE kalvem SET id_riziko = '2,0' WHERE id_riziko = 3"
            << QStringLiteral("Riziko 2,0: ve sloupci id_riziko je číslo 2, které už má jiné riziko.") + BEZ_ZMENY
            << qint64(0) << "" << "";
        radek("requirement that is no whole number")
            << druh << "UPDATE kalvem SET pozadavek_id = 7.5 WHERE id_riziko = 3"
            << QStringLiteral("Riziko 3: ve sloupci pozadavek_id není celé číslo.") + BEZ_ZMENY << qint64(0) << ""
            << "";
        radek("requirement beyond single precision")
            << druh << "UPDATE kalvem SET pozadavek_id = 1e39 WHERE id_riziko = 2"
            << mimoRozsah("2", "pozadavek_id")
            << qint64(0) << "" << "";
        radek("risk value beyond single precision")
            << druh << "UPDATE kalvem SET riziko = 1e39 WHERE id_riziko = 3"
            << mimoRozsah("3", "riziko") << qint64(0) << "" << "";
        radek("negative risk value beyond single precision")
            << druh << "UPDATE kalvem SET riziko = -1e39 WHERE id_riziko = 3"
            << mimoRozsah("3", "riziko") << qint64(0) << "" << "";
        radek("risk value of infinity") << druh << "UPDATE kalvem SET riziko = 1e999 WHERE id_riziko = 4"
                                        << mimoRozsah("4", "riziko") << qint64(0) << "" << "";
        radek("text beyond doubles as risk value")
            << druh << "UPDATE kalvem SET riziko = '1,5e400' WHERE id_riziko = 3"
            << mimoRozsah("3", "riziko") << qint64(0) << "" << "";
        // A text below the smallest double is a tiny number as any other: 0 as a Single, no
        // whole number as an id.
        radek("text below doubles as risk value")
            << druh << "UPDATE kalvem SET riziko = '1,5e-400' WHERE id_riziko = 3" << "" << qint64(3) << "riziko"
            << "0";
        radek("negative text below doubles as risk value")
            << druh << "UPDATE kalvem SET riziko = '-1,5e-400' WHERE id_riziko = 3" << "" << qint64(3) << "riziko"
            << "0";
        radek("tiny text as risk value") << druh << "UPDATE kalvem SET riziko = '1,5e-50' WHERE id_riziko = 3" << ""
                                         << qint64(3) << "riziko" << "0";
        radek("text below doubles as id")
            << druh << "UPDATE kalvem SET id_riziko = '1,5e-400' WHERE id_riziko = 3"
            << QStringLiteral("Riziko 1,5e-400: ve sloupci id_riziko není celé číslo.") + BEZ_ZMENY << qint64(0) << ""
            << "";
        radek("text of 10 000 digits as risk value")
            << druh << QStringLiteral("UPDATE kalvem SET riziko = '%1' WHERE id_riziko = 3").arg(QString(10000, QLatin1Char('9')))
            << mimoRozsah("3", "riziko") << qint64(0) << "" << "";
        radek("largest single as risk value")
            << druh << "UPDATE kalvem SET riziko = -3.4028234663852886e38 WHERE id_riziko = 3" << "" << qint64(3)
            << "riziko" << "-3.402823e+38";
        radek("date of year 0") << druh << "UPDATE kalvem SET opatreni_termin = '0000-01-01' WHERE id_riziko = 2"
                                << QStringLiteral("Riziko 2: ve sloupci opatreni_termin není datum.") + BEZ_ZMENY
                                << qint64(0) << "" << "";
        radek("no date") << druh << "UPDATE kalvem SET program_termin = '5.3.2004' WHERE id_riziko = 4"
                         << QStringLiteral("Riziko 4: ve sloupci program_termin není datum.") + BEZ_ZMENY << qint64(0)
                         << "" << "";
        radek("two texts too long, the first risk named")
            << druh << QStringLiteral("UPDATE kalvem SET zdroje = '%1x' WHERE id_riziko IN (3, 2)").arg(padesat)
            << QStringLiteral("Riziko 2: text ve sloupci zdroje má 51 znaků, převedená tabulka kalvem1 v něm dovoluje "
                              "nejvýše 50.") +
                   BEZ_ZMENY
            << qint64(0) << "" << "";
        radek("date with a time of day") << druh
                                         << "UPDATE kalvem SET opatreni_termin = '2004-03-05 10:20:30' WHERE id_riziko = 1"
                                         << "" << qint64(1) << "opatreni_termin" << "2004-03-05";
        // A number given as text is read as the older program wrote it into its statements:
        // without its blanks, an empty one as 0, "," as the decimal point.
        radek("number given as text") << druh << "UPDATE kalvem SET riziko = '12,5' WHERE id_riziko = 3" << ""
                                      << qint64(3) << "riziko" << "12.5";
        radek("number given as text with blanks")
            << druh << "UPDATE kalvem SET riziko = ' -7,25 ' WHERE id_riziko = 3" << "" << qint64(3) << "riziko"
            << "-7.25";
        radek("empty text as number") << druh << "UPDATE kalvem SET riziko = '' WHERE id_riziko = 4" << ""
                                      << qint64(4) << "riziko" << "0";
        radek("blanks only as number") << druh << "UPDATE kalvem SET riziko = '   ' WHERE id_riziko = 4" << ""
                                       << qint64(4) << "riziko" << "0";
        radek("requirement given as text") << druh << "UPDATE kalvem SET pozadavek_id = ' 7,0' WHERE id_riziko = 3"
                                           << "" << qint64(3) << "pozadavek_id" << "7";
        radek("requirement given as text above 2^24")
            << druh << "UPDATE kalvem SET pozadavek_id = '16777217' WHERE id_riziko = 3" << "" << qint64(3)
            << "pozadavek_id" << "16777217";
        radek("text that is no number") << druh << "UPDATE kalvem SET riziko = 'abc' WHERE id_riziko = 3"
                                        << QStringLiteral("Riziko 3: ve sloupci riziko není číslo.") + BEZ_ZMENY
                                        << qint64(0) << "" << "";
        radek("text that is no number once its comma is a point")
            << druh << "UPDATE kalvem SET riziko = '1.234,5' WHERE id_riziko = 4"
            << QStringLiteral("Riziko 4: ve sloupci riziko není číslo.") + BEZ_ZMENY << qint64(0) << "" << "";
        radek("blob as number") << druh << "UPDATE kalvem SET riziko = x'3132' WHERE id_riziko = 3"
                                << QStringLiteral("Riziko 3: ve sloupci riziko není číslo.") + BEZ_ZMENY << qint64(0)
                                << "" << "";
        radek("id that is no number") << druh << "UPDATE kalvem SET id_riziko = 'x' WHERE id_riziko = 3"
                                      << QStringLiteral("Riziko x: ve sloupci id_riziko není číslo.") + BEZ_ZMENY
                                      << qint64(0) << "" << "";
        radek("text that fits without its blanks")
            << druh << QStringLiteral("UPDATE kalvem SET zdroje = '  %1  ' WHERE id_riziko = 4").arg(padesat) << ""
            << qint64(4) << "zdroje" << padesat;
    }
}

// Values that no file of the program holds but a foreign or damaged one may: converted as
// the program reads them, or refused with the risk named and the file unchanged.
void TestKonverze::ciziHodnoty()
{
    QFETCH(Druh, druh);
    QFETCH(QString, sql);
    QFETCH(QString, zprava);
    QFETCH(qint64, id);
    QFETCH(QString, sloupec);
    QFETCH(QString, ocekavano);
    Prostredi e;
    pripravZdroj(e.db(), druh);
    e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    e.db().exec(sql);
    e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    const QStringList pred = data::snimek(e.db());
    const Vysledek v = konverze::konvertuj(e.db(), druh, SPRAVCE);
    QCOMPARE(v.zprava, zprava);
    if (!zprava.isEmpty()) {
        QCOMPARE(v.stav, Stav::Chyba);
        QCOMPARE(data::snimek(e.db()), pred);
        return;
    }
    QCOMPARE(v.stav, Stav::Provedeno);
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(4));
    QCOMPARE(data::hodnota(e.db(), id, sloupec), ocekavano);
}

void TestKonverze::zaokrouhleni_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::addColumn<bool>("poRadcich");
    QTest::addColumn<bool>("vedle"); // a risk of id 16777216 beside the one of 16777217
    for (const auto& [druh, nazev] : {std::pair{Druh::Z0Na1, "0-1"}, std::pair{Druh::Z1Na2, "1-2"},
                                      std::pair{Druh::Z2Na3, "2-3"}}) {
        QTest::addRow("%s one statement", nazev) << druh << false << false;
        QTest::addRow("%s one statement, 16777216 beside", nazev) << druh << false << true;
        QTest::addRow("%s row by row", nazev) << druh << true << false;
        QTest::addRow("%s row by row, 16777216 beside", nazev) << druh << true << true;
    }
}

// Numbers that no write of the program leaves unrounded arrive as every write binds them,
// rounded to single precision, whichever copy carries them; so the register's filter finds
// them by the text the register shows for them (16777217 arrives as 16777216 and shows
// "16777220"). Ids arrive exactly, beyond 2^24 too.
void TestKonverze::zaokrouhleni()
{
    QFETCH(Druh, druh);
    QFETCH(bool, poRadcich);
    QFETCH(bool, vedle);
    Prostredi e;
    pripravZdroj(e.db(), druh);
    const qint64 nejvetsi = (qint64(1) << 53) - 1;
    e.db().exec(QStringLiteral("UPDATE kalvem SET riziko = 0.1, id_riziko = %1 WHERE id_riziko = 1").arg(nejvetsi));
    const qint64 treti = vedle ? 16777216 : 3;
    e.db().exec(QStringLiteral("UPDATE kalvem SET id_riziko = %1 WHERE id_riziko = 3").arg(treti));
    e.db().exec(QStringLiteral(
        "UPDATE kalvem SET riziko = 16777217, pozadavek_id = 16777217, id_riziko = 16777217 WHERE id_riziko = 4"));
    if (poRadcich) {
        // A number given as text, which only the row-by-row copy reads.
        e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        e.db().exec(QStringLiteral("UPDATE kalvem SET riziko = '2,5' WHERE id_riziko = 2"));
        e.db().exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    }
    QCOMPARE(konverze::konvertuj(e.db(), druh, SPRAVCE).zprava, QString());

    auto presne = [&](qint64 id, const QString& sloupec) {
        kdb::Statement s = e.db().prepare(QStringLiteral("SELECT \"%1\" FROM kalvem WHERE id_riziko = ?").arg(sloupec));
        s.bind(1, id);
        return s.next() ? QString::number(s.real(0), 'g', 17) : QStringLiteral("no row");
    };
    QList<qint64> ids;
    kdb::Statement s = e.db().prepare(QStringLiteral("SELECT id_riziko FROM kalvem ORDER BY id_riziko"));
    while (s.next())
        ids << s.integer(0);
    QCOMPARE(ids, (QList<qint64>{2, treti, 16777217, nejvetsi}));
    QCOMPARE(presne(nejvetsi, "riziko"), QString::number(double(float(0.1)), 'g', 17));
    QCOMPARE(presne(16777217, "riziko"), QString::number(double(float(16777217.0)), 'g', 17));
    QCOMPARE(presne(16777217, "pozadavek_id"), QStringLiteral("16777217"));
    QCOMPARE(presne(2, "riziko"), poRadcich ? QStringLiteral("2.5") : QStringLiteral("0"));
    // The largest id reads back with every digit, and a new risk takes the one after it.
    QCOMPARE(data::hodnota(e.db(), nejvetsi, "id_riziko"), QString::number(nejvetsi));
    QCOMPARE(riziko::dalsiId(e.db()), nejvetsi + 1);

    for (const auto& [hodnota, id] : {std::pair{"0,1", nejvetsi}, std::pair{"16777220", qint64(16777217)}}) {
        filtr::Tokeny t;
        t[size_t(filtr::token(1, filtr::Pole))] = QStringLiteral("Riziko");
        t[size_t(filtr::token(1, filtr::Porovnani))] = QStringLiteral("=");
        t[size_t(filtr::token(1, filtr::Hodnota))] = QString::fromLatin1(hodnota);
        const std::optional<filtr::Vysledek> v = filtr::pouzij(e.db(), t, false, false);
        QVERIFY(v);
        kdb::Statement s = e.db().prepare(QStringLiteral("SELECT id_riziko FROM kalvem WHERE ") + v->podminka.sql);
        filtr::navaz(s, v->podminka.hodnoty);
        QList<qint64> nalezene;
        while (s.next())
            nalezene << s.integer(0);
        QCOMPARE(nalezene, QList<qint64>{id});
    }
}

void TestKonverze::cacheVracena_data()
{
    QTest::addColumn<QString>("sql"); // run on the source file first
    QTest::addColumn<Stav>("stav");
    QTest::newRow("done") << "SELECT 1" << Stav::Provedeno;
    QTest::newRow("stopped") << "UPDATE kalvem SET zdroje = 'x' || char(0) WHERE id_riziko = 1" << Stav::Chyba;
}

// The conversion works with a page cache for the whole file and gives the connection its
// own back, whether it completes or stops.
void TestKonverze::cacheVracena()
{
    QFETCH(QString, sql);
    QFETCH(Stav, stav);
    Prostredi e;
    pripravZdroj(e.db(), Druh::Z2Na3);
    e.db().exec(sql);
    e.db().exec(QStringLiteral("PRAGMA cache_size = 10"));
    QCOMPARE(konverze::konvertuj(e.db(), Druh::Z2Na3, SPRAVCE).stav, stav);
    QCOMPARE(e.db().count(QStringLiteral("PRAGMA cache_size")), qint64(10));
}

void TestKonverze::nedostatekPameti_data()
{
    QTest::addColumn<Druh>("druh");
    QTest::newRow("0-1") << Druh::Z0Na1;
    QTest::newRow("1-2") << Druh::Z1Na2;
    QTest::newRow("2-3") << Druh::Z2Na3;
}

namespace {

// How a trial with one failing allocation ended.
enum Pokus {
    Uklizeno = 0,         // the failure came out of the conversion and left nothing behind
    UklizenoPoZapisu = 1, // the same, after the conversion had begun to write
    BezSelhani = 2,       // the conversion ran through before that allocation
    OtevrenaTransakce = 10,
    ZmenenySoubor = 11,
    ZamekNevracen = 12,
    JinySoubor = 13,      // a second connection could not write the file
    SelhaniPohlceno = 14, // the allocation failed, yet the conversion returned
    ChybaKontroly = 15,
    QtVzdal = 20,         // out of memory inside Qt, which ends the program there
};

// The allocations made to fail one after another: each of the first ones, then ever
// further apart.
long dalsiAlokace(long n)
{
    return n + std::max(1L, n / 10);
}

// Runs the conversion on a new connection to the file `cesta` (opened with `klic`) with
// allocation n failing, then checks what is left against `pred`, the file as it was.
Pokus pokus(const QString& cesta, const QString& klic, Druh druh, long n, const QStringList& pred)
{
    auto db = kdb::Database::open(cesta, klic);
    bool vyjimka = false;
    selhanipameti::poAlokacich(n);
    try {
        konverze::konvertuj(*db, druh, SPRAVCE);
    } catch (const std::bad_alloc&) {
        vyjimka = true;
    }
    const bool nastalo = selhanipameti::vypni();
    const bool psalo = sqlite3_total_changes(db->handle()) > 0;
    if (!nastalo)
        return BezSelhani;
    if (!vyjimka)
        return SelhaniPohlceno;
    if (sqlite3_get_autocommit(db->handle()) == 0)
        return OtevrenaTransakce;
    if (data::snimek(*db) != pred)
        return ZmenenySoubor;
    if (!kdb::FileLock(cesta, kdb::FileLock::Druh::Sdileny).drzi() ||
        kdb::FileLock(cesta, kdb::FileLock::Druh::Vyhradni).drzi())
        return ZamekNevracen;
    auto jina = kdb::Database::open(cesta, klic);
    sqlite3_busy_timeout(jina->handle(), 0);
    try {
        jina->exec(QStringLiteral("BEGIN IMMEDIATE"));
        jina->exec(QStringLiteral("ROLLBACK"));
    } catch (const kdb::DbError&) {
        return JinySoubor;
    }
    return psalo ? UklizenoPoZapisu : Uklizeno;
}

struct Zaznam {
    long n;
    int pokus; // Pokus; for a trial that gave none, its process's exit code (-1: a signal)
};

// Runs the trials of allocation `od`, dalsiAlokace(od), ... up to `po`, in a process of its
// own: Qt ends the program when some of its containers cannot allocate (they are
// noexcept), and such a trial shows nothing about the conversion. Each trial leaves the
// file as it was, or the trials stop, so one process runs them one after another until
// a trial fails, the conversion runs through, or Qt gives up (the rest then goes on in a
// new process).
std::vector<Zaznam> pokusy(const QString& cesta, const QString& klic, Druh druh, long od, long po)
{
    std::vector<Zaznam> v;
    for (long n = od; n <= po;) {
        int roura[2];
        if (::pipe(roura) != 0)
            return v;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(roura[0]);
            std::set_terminate([] { ::_exit(QtVzdal); });
            try {
                const QStringList pred = data::snimek(*kdb::Database::open(cesta, klic));
                for (long k = n; k <= po; k = dalsiAlokace(k)) {
                    const Zaznam r{k, pokus(cesta, klic, druh, k, pred)};
                    if (::write(roura[1], &r, sizeof r) != sizeof r ||
                        (r.pokus != Uklizeno && r.pokus != UklizenoPoZapisu))
                        break;
                }
            } catch (...) {
                ::_exit(ChybaKontroly);
            }
            ::_exit(0);
        }
        ::close(roura[1]);
        Zaznam r;
        long dalsi = n; // the trial that ran when the process ended, if it gave no result
        bool konecPokusu = false;
        while (::read(roura[0], &r, sizeof r) == sizeof r) {
            v.push_back(r);
            dalsi = dalsiAlokace(r.n);
            konecPokusu = r.pokus != Uklizeno && r.pokus != UklizenoPoZapisu;
        }
        ::close(roura[0]);
        int stav = 0;
        if (pid < 0 || ::waitpid(pid, &stav, 0) != pid)
            return v;
        const int konec = WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
        if (konecPokusu || (konec == 0 && dalsi > po))
            break;
        v.push_back({dalsi, konec == QtVzdal ? int(QtVzdal) : konec == 0 ? int(ChybaKontroly) : konec});
        if (konec != QtVzdal)
            break;
        n = dalsiAlokace(dalsi);
    }
    return v;
}

QString popisPokusu(const Zaznam& r)
{
    const int v = r.pokus;
    const char* konec = v == OtevrenaTransakce ? "a transaction left open"
                        : v == ZmenenySoubor   ? "the file changed"
                        : v == ZamekNevracen   ? "the lock not shared again"
                        : v == JinySoubor      ? "another connection cannot write"
                        : v == SelhaniPohlceno ? "the failure swallowed"
                                               : "a failed check";
    return QStringLiteral("allocation %1: %2 (%3)").arg(r.n).arg(QLatin1String(konec)).arg(v);
}

// An unencrypted copy of the open database in the new file `cesta`, which opens without a
// key.
void obycejnaKopie(kdb::Database& db, const QString& cesta)
{
    // The connection attaches existing files only.
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.close();
    kdb::Statement pripoj = db.prepare(QStringLiteral("ATTACH DATABASE ? AS obycejna KEY ''"));
    pripoj.bind(1, cesta);
    pripoj.execute();
    db.scalarText(QStringLiteral("SELECT sqlcipher_export('obycejna')"));
    db.exec(QStringLiteral("DETACH DATABASE obycejna"));
}

} // namespace

// An exception that is no engine error (here memory running out, at one allocation after
// another through the whole conversion) leaves the file as it was and free for the next
// command: no transaction open, the file held shared again.
void TestKonverze::nedostatekPameti()
{
    QFETCH(Druh, druh);
    Prostredi e;
    pripravZdroj(e.db(), druh);
    // The trials run on an unencrypted copy. The key derivation of every opening (each
    // trial opens the file twice) costs far more than the conversion, and the cipher is not
    // what they try: its memory is the engine's, which no trial makes fail.
    const QString kopie = e.cesta() + QStringLiteral(".pokus");
    obycejnaKopie(e.db(), kopie);
    if (QTest::currentTestFailed())
        return;
    // Opened once, it has the lookup indexes, which no trial's opening then adds.
    kdb::Database::open(kopie, QString());

    long prvniPoZapisu = 0;
    bool probehla = false;
    for (const Zaznam& r : pokusy(kopie, QString(), druh, 1, std::numeric_limits<long>::max())) {
        if (r.pokus == BezSelhani)
            probehla = true;
        if (r.pokus == UklizenoPoZapisu && prvniPoZapisu == 0)
            prvniPoZapisu = r.n;
        QVERIFY2(r.pokus == Uklizeno || r.pokus == UklizenoPoZapisu || r.pokus == BezSelhani || r.pokus == QtVzdal,
                 qPrintable(popisPokusu(r)));
    }
    QVERIFY(probehla);
    // Many of the failures came in the middle of the work.
    QVERIFY(prvniPoZapisu > 0);

    // The encrypted file rolls back a failure in the middle of the work as well.
    QFile::remove(kopie);
    QVERIFY(QFile::copy(e.cesta(), kopie));
    const std::vector<Zaznam> r = pokusy(kopie, nastaveni::hesloDatabaze(), druh, prvniPoZapisu, prvniPoZapisu);
    QCOMPARE(r.size(), size_t(1));
    QVERIFY2(r[0].pokus == UklizenoPoZapisu, qPrintable(popisPokusu(r[0])));

    // Without a failure the file converts.
    QCOMPARE(konverze::konvertuj(e.db(), druh, SPRAVCE).stav, Stav::Provedeno);
    QCOMPARE(radekVerze(e.db()), QStringLiteral("3||"));
}

void TestKonverze::zbylaDocasna_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("odmitnuto");
    QTest::newRow("empty leftover") << "CREATE TABLE kalvem1 (x)" << false;
    QTest::newRow("leftover whose risks are all in kalvem")
        << "CREATE TABLE kalvem1 AS SELECT * FROM kalvem WHERE id_riziko < 3" << false;
    QTest::newRow("leftover with a risk kalvem lacks")
        << "CREATE TABLE kalvem1 AS SELECT id_riziko + 10 AS id_riziko FROM kalvem" << true;
    QTest::newRow("leftover with rows and no key") << "CREATE TABLE kalvem1 AS SELECT 1 AS x" << true;
}

// A temporary table left by an earlier run is dropped only when it cannot be the only copy.
void TestKonverze::zbylaDocasna()
{
    QFETCH(QString, sql);
    QFETCH(bool, odmitnuto);
    Prostredi e;
    pripravZdroj(e.db(), Druh::Z2Na3);
    e.db().exec(sql);
    const QStringList pred = data::snimek(e.db());
    const Vysledek v = konverze::konvertuj(e.db(), Druh::Z2Na3, SPRAVCE);
    if (odmitnuto) {
        QCOMPARE(v.stav, Stav::ZbyleKopie);
        QCOMPARE(v.zprava, QStringLiteral("V databázi zůstala tabulka kalvem1 z dřívější nedokončené konverze a obsahuje "
                                          "záznamy, které tabulka kalvem nemá. Konverze nebyla provedena; tabulku "
                                          "kalvem1 nejprve zkontrolujte."));
        QCOMPARE(data::snimek(e.db()), pred);
    } else {
        QCOMPARE(v.zprava, QString());
        QVERIFY(!existuje(e.db(), "kalvem1"));
        QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(4));
    }
}
