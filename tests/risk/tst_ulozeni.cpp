#include "tst_ulozeni.h"

#include "data.h"

#include "support/testprostredi.h"

#include "core/nezdarzapisu.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/hlidac.h"
#include "risk/riziko.h"
#include "risk/ulozeni.h"

#include <QTest>

#include <atomic>
#include <cmath>
#include <thread>

using namespace riziko;

namespace {

Ulozeni upravit(kdb::Database& db, qint64 id)
{
    Ulozeni u;
    u.rezim = Rezim::Upravit;
    u.id = id;
    u.puvodni = *nacti(db, id);
    u.aktualni = u.puvodni;
    u.aktivniAlgoritmus = QStringLiteral("Z*F");
    return u;
}

QString sloupecRizika(kdb::Database& db, const char* sloupec, qint64 id)
{
    return db.scalarText(QStringLiteral("SELECT %1 FROM kalvem WHERE id_riziko = ?").arg(QString::fromLatin1(sloupec)), id)
        .value_or(QStringLiteral("<null>"));
}

// The questions asked, as "text | title".
QStringList otazky(const SkriptKomunikace& s)
{
    QStringList t;
    for (qsizetype i = 0; i < s.zpravy.size(); ++i)
        if (s.zpravy[i].otazka)
            t << s.zpravy.text(i) + QStringLiteral(" | ") + s.zpravy[i].titulek;
    return t;
}

const QString ZAVRIT =
    QStringLiteral("Vyplněním položky Splněno dojde k uzavření kalvem! Chcete pokračovat? | Uzavření kalvem");
const QString NABIDKA =
    QStringLiteral("Riziko bylo uzavřeno! Chcete vytvořit neuzavřenou kopii kalvem? | Kopie uzavřeného kalvem");
const QString DUPLICITA = QStringLiteral("Toto riziko již existuje ! Změňte některou položku záložky Riziko.");

} // namespace

void TestUlozeni::nacteni()
{
    Prostredi t;
    data::katalogy(t.db());
    t.db().execute(QStringLiteral("INSERT INTO pozadavky VALUES (?, ?, ?, ?, ?)"), qint64(7), QStringLiteral(" Chránit "),
                   QStringLiteral("ruce"), QStringLiteral(""), QStringLiteral(" "));
    Riziko r = data::uplne();
    r[PozadavekId] = QStringLiteral("7");
    r[Legislativa] = QStringLiteral("1");
    const qint64 id = data::ulozNove(t.db(), r);
    t.db().execute(QStringLiteral("UPDATE kalvem SET riziko = 7.5, nebezpeci_zdroj = '  hrana  ' WHERE id_riziko = ?"), id);

    const auto n = nacti(t.db(), id);
    QVERIFY(n);
    QCOMPARE((*n)[Hodnota], QStringLiteral("7,5"));
    QCOMPARE((*n)[NebezpeciZdroj], QStringLiteral("hrana"));
    QCOMPARE((*n)[OpatreniTermin], QStringLiteral("15.06.2025"));
    QCOMPARE((*n)[OpatreniSplneno], QStringLiteral("__.__.____"));
    QCOMPARE((*n)[PozadavekId], QStringLiteral("7"));
    QCOMPARE((*n)[Legislativa], QStringLiteral("1"));
    QCOMPARE(n->oopp.size(), size_t(2));
    QCOMPARE(n->ukoly, r.ukoly);
    QCOMPARE(textPozadavku(t.db(), 7), QStringLiteral("Chránit ruce"));
    QCOMPARE(textPozadavku(t.db(), 8), QString());
    QVERIFY(!nacti(t.db(), id + 1));

    // An empty legislation mark loads as an unticked box.
    t.db().execute(QStringLiteral("UPDATE kalvem SET legislativa = NULL, pozadavek_id = NULL WHERE id_riziko = ?"), id);
    QCOMPARE((*nacti(t.db(), id))[Legislativa], QStringLiteral("0"));
    QCOMPARE((*nacti(t.db(), id))[PozadavekId], QStringLiteral("0"));
}

void TestUlozeni::odmitnuti_data()
{
    QTest::addColumn<QString>("rezim");
    QTest::addColumn<QList<int>>("prazdna");
    QTest::addColumn<int>("datum");     // a field given a text that is no date; -1 none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<int>("oprava"); // what the user is sent to correct
    QTest::addColumn<int>("pole");

    struct R {
        Pole p;
        const char* text;
        const char* titulek;
        const char* jmeno;
    };
    const R povinne[] = {
        {System, "Pole Systém musí být zvoleno !", "Systém", "system"},
        {Pracovnik, "Pole Pracovník/činnost musí být zvoleno !", "Pracovník/činnost", "pracovnik"},
        {NebezpeciKategorie, "Pole Kategorie musí být zvoleno !", "Kategorie", "kategorie"},
        {NebezpeciDruh, "Pole Druh musí být zvoleno !", "Druh", "druh"},
        {NebezpeciZdroj, "Pole Zdroj musí být vyplněno !", "Zdroj", "zdroj"},
        {PoskozeniCastTela, "Pole Předmět poškození musí být zvoleno !", "Předmět poškození", "poskozeni"},
        {ZavaznostPopis, "Pole Závažnost musí být zvoleno !", "Závažnost", "zavaznost"},
        {PravdepodobnostPopis, "Pole Pravděpodobnost musí být zvoleno !", "Pravděpodobnost", "pravdepodobnost"},
    };
    const int vyplnit = int(Oprava::Vyplnit);
    for (const char* rezim : {"novy", "upravit", "vymazat"})
        for (const R& r : povinne)
            QTest::addRow("%s %s", rezim, r.jmeno)
                << QString::fromLatin1(rezim) << QList<int>{r.p} << -1 << QString::fromUtf8(r.text)
                << QString::fromUtf8(r.titulek) << vyplnit << int(r.p);
    // Several empty: the first in order is reported.
    QTest::newRow("first of several") << "novy" << QList<int>{PravdepodobnostPopis, NebezpeciDruh, ZavaznostPopis} << -1
                                      << "Pole Druh musí být zvoleno !" << "Druh" << vyplnit << int(NebezpeciDruh);
    QTest::newRow("blanks only") << "upravit" << QList<int>{-NebezpeciZdroj} << -1 << "Pole Zdroj musí být vyplněno !"
                                 << "Zdroj" << vyplnit << int(NebezpeciZdroj);
    for (Pole p : {OpatreniTermin, OpatreniSplneno, ProgramTermin, ProgramSplneno})
        QTest::addRow("bad date %s", sloupec(p)) << "novy" << QList<int>{} << int(p)
                                                 << "Zadejte datum ve tvaru DD.MM.RRRR !" << "Datum"
                                                 << int(Oprava::Opravit) << int(p);
    // The mandatory fields come before the dates.
    QTest::newRow("empty field before bad date") << "upravit" << QList<int>{PoskozeniCastTela} << int(ProgramTermin)
                                                 << "Pole Předmět poškození musí být zvoleno !" << "Předmět poškození"
                                                 << vyplnit << int(PoskozeniCastTela);
}

void TestUlozeni::odmitnuti()
{
    QFETCH(QString, rezim);
    QFETCH(QList<int>, prazdna);
    QFETCH(int, datum);
    QFETCH(QString, text);
    QFETCH(QString, titulek);
    QFETCH(int, oprava);
    QFETCH(int, pole);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    const QString pred = data::otisk(t.db());

    Ulozeni u = upravit(t.db(), id);
    u.rezim = *rezimZeSlova(rezim);
    for (int p : prazdna)
        u.aktualni.pole[size_t(std::abs(p))] = p < 0 ? QStringLiteral("   ") : QString();
    if (datum >= 0)
        u.aktualni.pole[size_t(datum)] = QStringLiteral("31.04.2005");
    SkriptKomunikace s;
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Odmitnuto);
    QCOMPARE(s.texty(), QStringList{text});
    QCOMPARE(s.zpravy[0].titulek, titulek);
    QCOMPARE(s.zpravy[0].ikona, Ikona::Vykricnik);
    QCOMPARE(int(v.oprava), oprava);
    QCOMPARE(int(v.pole), pole);
    QCOMPARE(otazky(s), QStringList());
    QCOMPARE(data::otisk(t.db()), pred);
}

void TestUlozeni::duplicita_data()
{
    QTest::addColumn<bool>("upravitPrvni"); // edit the first risk (else: a new one)
    QTest::addColumn<int>("pole");
    QTest::addColumn<QString>("hodnota");
    QTest::addColumn<bool>("duplicita");

    QTest::newRow("new, same fields other case") << false << int(NebezpeciZdroj) << "OSTRÁ HRANA" << true;
    QTest::newRow("new, padded with blanks") << false << int(PoskozeniCharakter) << "  Řezná rána " << true;
    QTest::newRow("new, different source") << false << int(NebezpeciZdroj) << "Jiná hrana" << false;
    QTest::newRow("new, with a completion date") << false << int(ProgramSplneno) << "01.02.2025" << false;
    QTest::newRow("edit, own row in other case") << true << int(NebezpeciZdroj) << "ostrá HRANA" << false;
    QTest::newRow("edit into the second risk") << true << int(NebezpeciZdroj) << "Tupá hrana" << true;
}

void TestUlozeni::duplicita()
{
    QFETCH(bool, upravitPrvni);
    QFETCH(int, pole);
    QFETCH(QString, hodnota);
    QFETCH(bool, duplicita);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 prvni = data::ulozNove(t.db(), data::uplne());
    Riziko druhe = data::uplne();
    druhe[NebezpeciZdroj] = QStringLiteral("Tupá hrana");
    druhe[PoskozeniCharakter] = QStringLiteral("Řezná rána");
    data::ulozNove(t.db(), druhe);

    Ulozeni u;
    if (upravitPrvni) {
        u = upravit(t.db(), prvni);
    } else {
        u.rezim = Rezim::Novy;
        u.puvodni = novy();
        u.aktualni = data::uplne();
    }
    u.aktualni.pole[size_t(pole)] = hodnota;
    SkriptKomunikace s;
    const bool uzavira = pole == ProgramSplneno;
    if (uzavira)
        s.odpovedi = {true, false};
    const Vysledek v = uloz(t.db(), u, s);
    if (duplicita) {
        QCOMPARE(v.konec, Vysledek::Odmitnuto);
        QCOMPARE(s.texty(), QStringList{DUPLICITA});
        QCOMPARE(s.zpravy[0].titulek, QStringLiteral("Riziko"));
        QCOMPARE(s.zpravy[0].ikona, Ikona::Kriticka);
        QCOMPARE(v.oprava, Oprava::Zmenit);
        QCOMPARE(v.pole, System);
        QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(2));
    } else {
        QCOMPARE(v.konec, Vysledek::Ulozeno);
        QCOMPARE(s.hlaseni(), QStringList());
        QCOMPARE(otazky(s), uzavira ? (QStringList{ZAVRIT, NABIDKA}) : QStringList());
        QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(upravitPrvni ? 2 : 3));
    }
}

void TestUlozeni::nezmeneneNicNezapise()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    // Marks a save would overwrite: the derived columns and the path.
    t.db().execute(QStringLiteral("UPDATE kalvem SET oopp_poskytnute = 'x', cesta = 'x' WHERE id_riziko = ?"), id);
    Ulozeni u = upravit(t.db(), id);
    // Blanks around a text and around list cells are no change.
    u.aktualni[Cil] = QStringLiteral("  ");
    u.aktualni.oopp[0].oop += QStringLiteral(" ");
    SkriptKomunikace s;
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Nezmeneno);
    QCOMPARE(s.texty(), QStringList());
    QCOMPARE(sloupecRizika(t.db(), "oopp_poskytnute", id), QStringLiteral("x"));
    QCOMPARE(sloupecRizika(t.db(), "cesta", id), QStringLiteral("x"));

    // A changed sub-task is a change.
    u.aktualni.ukoly.push_back({QStringLiteral("Školení"), QStringLiteral("02.02.2026"), QStringLiteral("Dvořák")});
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Ulozeno);
    QCOMPARE(sloupecRizika(t.db(), "oopp_poskytnute", id), QStringLiteral("ano"));
    QCOMPARE(sloupecRizika(t.db(), "cesta", id), QStringLiteral("Dílna/Lis"));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM dilci_ukoly WHERE id_riziko = ?"), id), qint64(2));
}

void TestUlozeni::zmenaMimoIdentifikaci()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    Ulozeni u = upravit(t.db(), id);
    u.aktualni[Poznamky] = QStringLiteral("nová poznámka");
    u.aktualni[OpatreniTermin] = QStringLiteral("1_.05.2025"); // read by its leading digits
    u.aktualni.oopp = {{QStringLiteral("Brýle"), QStringLiteral("a")}, {}};
    SkriptKomunikace s;
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    QCOMPARE(v.hodnota, std::optional<QString>(QStringLiteral("6")));
    QVERIFY(!v.noveId);
    QCOMPARE(sloupecRizika(t.db(), "poznamky", id), QStringLiteral("nová poznámka"));
    QCOMPARE(sloupecRizika(t.db(), "opatreni_termin", id), QStringLiteral("2025-05-01"));
    QCOMPARE(sloupecRizika(t.db(), "riziko", id), QStringLiteral("6"));
    QCOMPARE(sloupecRizika(t.db(), "oopp_chybejici", id), QStringLiteral("ne"));
    QCOMPARE(t.db().scalarText(QStringLiteral("SELECT group_concat(oop || oop_poskytnuto) FROM oop_kalvem")),
             std::optional<QString>(QStringLiteral("Brýlea")));
}

void TestUlozeni::uzavreni_data()
{
    QTest::addColumn<bool>("pokracovat");
    QTest::addColumn<bool>("kopie");
    QTest::newRow("declined") << false << false;
    QTest::newRow("closed, no open copy") << true << false;
    QTest::newRow("closed, open copy") << true << true;
}

void TestUlozeni::uzavreni()
{
    QFETCH(bool, pokracovat);
    QFETCH(bool, kopie);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    const QString pred = data::otisk(t.db());
    Ulozeni u = upravit(t.db(), id);
    u.aktualni[OpatreniSplneno] = QStringLiteral("03.03.2025");
    SkriptKomunikace s;
    s.odpovedi = {pokracovat};
    if (pokracovat)
        s.odpovedi.push_back(kopie); // the copy is offered only once the risk is closed
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(s.hlaseni(), QStringList());
    if (!pokracovat) {
        QCOMPARE(v.konec, Vysledek::Odmitnuto);
        QCOMPARE(v.oprava, Oprava::Zadna); // the window stays as the user left it
        QCOMPARE(otazky(s), QStringList{ZAVRIT});
        QCOMPARE(data::otisk(t.db()), pred);
        return;
    }
    QCOMPARE(otazky(s), (QStringList{ZAVRIT, NABIDKA}));
    QCOMPARE(v.konec, kopie ? Vysledek::OtevrenaKopie : Vysledek::Ulozeno);
    QCOMPARE(v.rezim, kopie ? Rezim::Novy : Rezim::Upravit);
    QCOMPARE(sloupecRizika(t.db(), "opatreni_splneno", id), QStringLiteral("2025-03-03"));
    QCOMPARE(*algoritmusUzavreni(t.db(), id), QStringLiteral("Z*F"));
}

void TestUlozeni::otevrenaKopieSeUlozi()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    Ulozeni u = upravit(t.db(), id);
    u.aktualni[ProgramSplneno] = QStringLiteral("03.03.2025");
    SkriptKomunikace s;
    s.odpovedi = {true, true};
    Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::OtevrenaKopie);
    // The window empties both completion dates and saves again in its new mode.
    u.rezim = v.rezim;
    u.aktualni[ProgramSplneno] = QStringLiteral("__.__.____");
    v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    QCOMPARE(otazky(s), (QStringList{ZAVRIT, NABIDKA}));
    QCOMPARE(s.hlaseni(), QStringList());
    QCOMPARE(v.noveId, std::optional<qint64>(id + 1));
    const Riziko n = *nacti(t.db(), id + 1);
    QCOMPARE(n[ProgramSplneno], QStringLiteral("__.__.____"));
    QCOMPARE(n[NebezpeciZdroj], QStringLiteral("Ostrá hrana"));
    QCOMPARE(n.oopp.size(), size_t(2));
    QCOMPARE(n.ukoly.size(), size_t(1));
    QCOMPARE((*nacti(t.db(), id))[ProgramSplneno], QStringLiteral("03.03.2025"));
    QVERIFY(!algoritmusUzavreni(t.db(), id + 1));
}

void TestUlozeni::kopieJeNoveRiziko()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    Ulozeni u = upravit(t.db(), id);
    u.kopie = true;
    SkriptKomunikace s;
    // Unchanged, the copy is a duplicate of its source.
    Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Odmitnuto);
    QCOMPARE(v.rezim, Rezim::Novy);
    QCOMPARE(s.texty(), QStringList{DUPLICITA});
    u.rezim = v.rezim;
    u.aktualni[NebezpeciZdroj] = QStringLiteral("Jiná hrana");
    v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    QCOMPARE(v.noveId, std::optional<qint64>(id + 1));
    const Riziko n = *nacti(t.db(), id + 1);
    QCOMPARE(n.oopp, u.puvodni.oopp);
    QCOMPARE(n.ukoly, u.puvodni.ukoly);
    QCOMPARE((*nacti(t.db(), id))[NebezpeciZdroj], QStringLiteral("Ostrá hrana"));
    QCOMPARE(nacti(t.db(), id)->oopp.size(), size_t(2));
}

void TestUlozeni::vymazani()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    const qint64 jine = data::ulozNove(t.db(), [] {
        Riziko r = data::uplne();
        r[NebezpeciZdroj] = QStringLiteral("Jiná");
        return r;
    }());
    Ulozeni u = upravit(t.db(), id);
    u.rezim = Rezim::Vymazat;
    SkriptKomunikace s;
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Ulozeno);
    QCOMPARE(s.texty(), QStringList());
    QVERIFY(!nacti(t.db(), id));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM oop_kalvem WHERE id_riziko = ?"), id), qint64(0));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM dilci_ukoly WHERE id_riziko = ?"), id), qint64(0));
    QCOMPARE(nacti(t.db(), jine)->oopp.size(), size_t(2));

    // A risk another copy of the program deleted meanwhile: the delete changes no row.
    s.zpravy.clear();
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Nezdar);
    QCOMPARE(s.texty(), QStringList{textNezdaruZapisu(0)});
    QCOMPARE(s.zpravy[0].titulek, TITULEK_NEZDARU_ZAPISU);
}

void TestUlozeni::noveIdNeniIdUzavreni()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    // The closing row stays when its risk is deleted.
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO kalvem_uzavrene (id_riziko, algoritmus) VALUES (?, ?)"), id,
                            QStringLiteral("Z*P")),
             1);
    Ulozeni u = upravit(t.db(), id);
    u.rezim = Rezim::Vymazat;
    SkriptKomunikace s;
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Ulozeno);
    const qint64 nove = data::ulozNove(t.db(), data::uplne());
    QCOMPARE(nove, id + 1);
    QVERIFY(!algoritmusUzavreni(t.db(), nove));
}

namespace {

// A row with the id `id` in `tabulka`: a risk row ("kalvem") or the closing row a deleted
// risk leaves ("kalvem_uzavrene").
int vlozId(kdb::Database& db, const QString& tabulka, qint64 id)
{
    return db.execute(tabulka == QLatin1String("kalvem")
                          ? QStringLiteral("INSERT INTO kalvem (id_riziko) VALUES (?)")
                          : QStringLiteral("INSERT INTO kalvem_uzavrene (id_riziko, algoritmus) VALUES (?, 'Z*P')"),
                      id);
}

// A row whose id is the number `cislo` as an SQL literal, stored past binding (which
// rounds to single precision), as another program may have written it.
int vlozCislo(kdb::Database& db, const QString& tabulka, const QString& cislo)
{
    return db.execute(tabulka == QLatin1String("kalvem")
                          ? QStringLiteral("INSERT INTO kalvem (id_riziko) VALUES (%1)").arg(cislo)
                          : QStringLiteral("INSERT INTO kalvem_uzavrene (id_riziko, algoritmus) VALUES (%1, 'Z*P')")
                                .arg(cislo));
}

} // namespace

void TestUlozeni::noveIdPodJednickou_data()
{
    QTest::addColumn<QString>("nejvetsi");
    QTest::newRow("0.5") << "0.5";
    QTest::newRow("-5") << "-5";
    QTest::newRow("-1e300") << "-1e300";
}

// Ids that are all below 1: the first id is free, whatever the largest one is.
void TestUlozeni::noveIdPodJednickou()
{
    QFETCH(QString, nejvetsi);
    Prostredi t;
    QCOMPARE(vlozCislo(t.db(), QStringLiteral("kalvem"), nejvetsi), 1);
    QCOMPARE(dalsiId(t.db()), 1);
}

void TestUlozeni::noveIdVedleTextu_data()
{
    QTest::addColumn<QString>("tabulka"); // where the id that is no number is
    QTest::addColumn<QString>("hodnota"); // as another program stored it, an SQL literal
    QTest::addColumn<qint64>("ocekavane");
    // Beside a risk of id 7.
    QTest::newRow("text") << "kalvem" << "'abc'" << qint64(8);
    QTest::newRow("text, closing row") << "kalvem_uzavrene" << "'abc'" << qint64(8);
    QTest::newRow("text that begins with a larger number") << "kalvem" << "'99x'" << qint64(8);
    QTest::newRow("blob") << "kalvem" << "x'01ff'" << qint64(8);
    QTest::newRow("blob, closing row") << "kalvem_uzavrene" << "x'01ff'" << qint64(8);
    // The column keeps such a text as the number it names.
    QTest::newRow("numeric text") << "kalvem" << "'40'" << qint64(41);
    QTest::newRow("numeric text with spaces, closing row") << "kalvem_uzavrene" << "' 40 '" << qint64(41);
}

// An id that another program stored as a text or a blob, which sorts above every number: a
// new risk still gets the id above every number stored, and saves.
void TestUlozeni::noveIdVedleTextu()
{
    QFETCH(QString, tabulka);
    QFETCH(QString, hodnota);
    QFETCH(qint64, ocekavane);
    Prostredi t;
    data::katalogy(t.db());
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO kalvem (id_riziko) VALUES (7)")), 1);
    t.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    QCOMPARE(vlozCislo(t.db(), tabulka, hodnota), 1);
    t.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    QCOMPARE(dalsiId(t.db()), ocekavane);
    QCOMPARE(data::ulozNove(t.db(), data::uplne()), ocekavane);
    QCOMPARE(nacti(t.db(), ocekavane)->pole[Pracovnik], data::uplne()[Pracovnik]);
}

void TestUlozeni::noveIdZaVelkym_data()
{
    QTest::addColumn<QString>("tabulka"); // where the largest id is
    QTest::addColumn<qint64>("nejvetsi");
    const qint64 mez = qint64(1) << 53;
    QTest::newRow("10^15 + 1") << "kalvem" << qint64(1000000000000001);
    QTest::newRow("largest id a file may hold") << "kalvem" << mez - 1;
    QTest::newRow("largest id a file may hold, closing row") << "kalvem_uzavrene" << mez - 1;
}

// Ids beyond the digits a number's short text holds: a new risk takes the next one, and
// the id reads back with every digit.
void TestUlozeni::noveIdZaVelkym()
{
    QFETCH(QString, tabulka);
    QFETCH(qint64, nejvetsi);
    Prostredi t;
    data::katalogy(t.db());
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO kalvem (id_riziko) VALUES (7)")), 1);
    QCOMPARE(vlozId(t.db(), tabulka, nejvetsi), 1);
    const qint64 nove = data::ulozNove(t.db(), data::uplne());
    QCOMPARE(nove, nejvetsi + 1);
    QCOMPARE(t.db().scalarText(QStringLiteral("SELECT max(id_riziko) FROM kalvem")).value_or(QString()),
             QString::number(nejvetsi + 1));
    QCOMPARE(nacti(t.db(), nove)->pole[Pracovnik], data::uplne()[Pracovnik]);
}

void TestUlozeni::noveIdVycerpano_data()
{
    QTest::addColumn<QString>("tabulka"); // where the largest id is
    QTest::addColumn<QString>("nejvetsi"); // as another program stored it
    QTest::newRow("2^53") << "kalvem" << QString::number(NEJVYSSI_ID);
    QTest::newRow("2^53, closing row") << "kalvem_uzavrene" << QString::number(NEJVYSSI_ID);
    QTest::newRow("far beyond") << "kalvem" << QString::number(qint64(1) << 60);
    // Beyond every qint64: no conversion of the stored number may skip the refusal.
    QTest::newRow("just above 2^63") << "kalvem" << "9.3e18";
    QTest::newRow("1e19") << "kalvem" << "1e19";
    QTest::newRow("1e19, closing row") << "kalvem_uzavrene" << "1e19";
    QTest::newRow("1e300") << "kalvem" << "1e300";
}

// Once the next id is no longer exact, a new risk is refused saying why, and nothing is
// written; an edit of a stored risk still saves.
void TestUlozeni::noveIdVycerpano()
{
    QFETCH(QString, tabulka);
    QFETCH(QString, nejvetsi);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    QCOMPARE(vlozCislo(t.db(), tabulka, nejvetsi), 1);
    QCOMPARE(dalsiId(t.db()), NEJVYSSI_ID + 1);
    const QString pred = data::otisk(t.db());
    SkriptKomunikace s;
    Ulozeni u;
    u.rezim = Rezim::Novy;
    u.puvodni = novy();
    u.aktualni = data::uplne();
    u.aktualni[Pracovnik] = QStringLiteral("Jiný");
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Odmitnuto);
    QCOMPARE(s.hlaseni(),
             QStringList{QStringLiteral(
                 "Nové riziko nelze uložit, čísla rizik jsou vyčerpána. Kontaktujte administrátora úlohy !")});
    QCOMPARE(s.zpravy[0].titulek, QStringLiteral("Riziko"));
    QVERIFY(!v.noveId);
    QCOMPARE(data::otisk(t.db()), pred);

    Ulozeni uprava = upravit(t.db(), id);
    uprava.aktualni[Poznamky] = QStringLiteral("dál");
    SkriptKomunikace s2;
    QCOMPARE(uloz(t.db(), uprava, s2).konec, Vysledek::Ulozeno);
    QCOMPARE(sloupecRizika(t.db(), "poznamky", id), QStringLiteral("dál"));
}

void TestUlozeni::ulozeniNadMezi_data()
{
    QTest::addColumn<qint64>("id");
    QTest::newRow("2^53 + 2") << NEJVYSSI_ID + 2;
    QTest::newRow("2^60 + 2^8") << (qint64(1) << 60) + 256;
}

// A stored risk whose id is beyond the ids a new risk may take is still edited and saved,
// under exactly its own id, its lists with it.
void TestUlozeni::ulozeniNadMezi()
{
    QFETCH(qint64, id);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 male = data::ulozNove(t.db(), data::uplne());
    for (const char* tabulka : {"kalvem", "oop_kalvem", "dilci_ukoly"})
        t.db().execute(QStringLiteral("UPDATE %1 SET id_riziko = ? WHERE id_riziko = ?").arg(QString::fromLatin1(tabulka)),
                       id, male);
    const auto radku = [&](const char* tabulka, qint64 kde) {
        return t.db().count(
            QStringLiteral("SELECT count(*) FROM %1 WHERE id_riziko = ?").arg(QString::fromLatin1(tabulka)), kde);
    };
    const qint64 oopp = radku("oop_kalvem", id);
    QVERIFY(oopp > 0);

    Ulozeni u = upravit(t.db(), id);
    u.aktualni[Poznamky] = QStringLiteral("dál");
    SkriptKomunikace s;
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Ulozeno);
    QCOMPARE(s.texty(), QStringList());
    QCOMPARE(sloupecRizika(t.db(), "poznamky", id), QStringLiteral("dál"));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), 1); // no row added or lost
    QCOMPARE(radku("kalvem", id), 1);
    QCOMPARE(radku("oop_kalvem", id), oopp);
    QCOMPARE(radku("dilci_ukoly", id), 1);
    // The next exact doubles below and above it hold nothing.
    QCOMPARE(radku("kalvem", qint64(std::nextafter(double(id), 0.0))), 0);
    QCOMPARE(radku("kalvem", qint64(std::nextafter(double(id), 1e300))), 0);
}

void TestUlozeni::odmitnutyHlavniPrikazNicNezmeni_data()
{
    QTest::addColumn<bool>("smazano"); // the row was deleted by another copy (else: a text too long)
    QTest::newRow("text over the column width") << false;
    QTest::newRow("row deleted meanwhile") << true;
}

void TestUlozeni::odmitnutyHlavniPrikazNicNezmeni()
{
    QFETCH(bool, smazano);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    Ulozeni u = upravit(t.db(), id);
    if (smazano)
        t.db().execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko = ?"), id);
    else
        u.aktualni[Poznamky] = QString(51, QLatin1Char('x'));
    const QString pred = data::otisk(t.db());
    u.aktualni[ProgramSplneno] = QStringLiteral("03.03.2025");
    u.aktualni.oopp.clear();
    u.aktualni.ukoly.push_back({QStringLiteral("Další"), QStringLiteral("01.01.2026"), QStringLiteral("Kdo")});
    SkriptKomunikace s;
    s.odpovedi = {true};
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Nezdar);
    QCOMPARE(s.hlaseni(), QStringList{textNezdaruZapisu(0)});
    QCOMPARE(otazky(s), QStringList{ZAVRIT}); // no open copy offered
    QCOMPARE(data::otisk(t.db()), pred);
}

void TestUlozeni::zamcenaDatabaze()
{
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    const QString pred = data::otisk(t.db());
    auto jina = testprostredi::otevri(t.cesta());
    kdb::Transaction drzi(*jina); // another copy of the program holds the write lock
    Ulozeni u = upravit(t.db(), id);
    u.aktualni[Poznamky] = QStringLiteral("změna");
    SkriptKomunikace s;
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Nezdar);
    QCOMPARE(s.texty(), QStringList{textNezdaruZapisu(5)});
    QCOMPARE(data::otisk(t.db()), pred);
}

void TestUlozeni::odmitnutySoubor_data()
{
    QTest::addColumn<bool>("nove");
    QTest::newRow("new risk") << true;
    QTest::newRow("edited risk") << false;
}

// Another opening has refused the file since it was opened: the save writes nothing and
// says nothing, since the session's end tells the user of the refusal.
void TestUlozeni::odmitnutySoubor()
{
    QFETCH(bool, nove);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    Ulozeni u = upravit(t.db(), id);
    if (nove) {
        u.rezim = Rezim::Novy;
        u.puvodni = novy();
        u.aktualni[NebezpeciZdroj] = QStringLiteral("jiný zdroj"); // no duplicate
    }
    u.aktualni[Poznamky] = QStringLiteral("změna");
    const QString pred = data::otisk(t.db());
    const QString poznamky = sloupecRizika(t.db(), "poznamky", id);
    QVERIFY(kdb::denik::oznacOdmitnuty(kdb::hlidac::cestaEnginu(t.cesta()), kdb::denik::Znacka::Poskozeny));
    SkriptKomunikace s;
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Nezdar);
    QCOMPARE(s.texty(), QStringList());
    QVERIFY(!v.noveId);
    QCOMPARE(data::otisk(t.db()), pred);
    QCOMPARE(sloupecRizika(t.db(), "poznamky", id), poznamky);
}

void TestUlozeni::soubezneUkladaniBezKolize()
{
    Prostredi t;
    data::katalogy(t.db());
    constexpr int KAZDY = 8;
    std::atomic<int> chyby{0};
    auto ukladej = [&](int kdo) {
        auto db = testprostredi::otevri(t.cesta());
        for (int i = 0; i < KAZDY; ++i) {
            Riziko r = data::uplne();
            r[NebezpeciZdroj] = QStringLiteral("zdroj %1-%2").arg(kdo).arg(i);
            Ulozeni u;
            u.rezim = Rezim::Novy;
            u.puvodni = novy();
            u.aktualni = r;
            SkriptKomunikace s;
            const bool ulozeno = uloz(*db, u, s).konec == Vysledek::Ulozeno;
            if (!s.dodrzeno() || !ulozeno)
                ++chyby;
        }
    };
    std::thread a(ukladej, 1), b(ukladej, 2);
    a.join();
    b.join();
    QCOMPARE(chyby.load(), 0);
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(DISTINCT id_riziko) FROM kalvem")), qint64(2 * KAZDY));
    QCOMPARE(t.db().count(QStringLiteral("SELECT max(id_riziko) FROM kalvem")), qint64(2 * KAZDY));
    // Each risk has exactly its own equipment and sub-task rows.
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM oop_kalvem")), qint64(4 * KAZDY));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM dilci_ukoly")), qint64(2 * KAZDY));
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM (SELECT id_riziko FROM oop_kalvem GROUP BY id_riziko "
                                         "HAVING count(*) <> 2)")),
             qint64(0));
}

void TestUlozeni::textyJakNapsane()
{
    Prostredi t;
    data::katalogy(t.db());
    Riziko r = data::uplne();
    const QString zly = QStringLiteral("O'Brien -- ' OR 'a'='a; žluťoučký kůň");
    for (Pole p : {NebezpeciZdroj, PoskozeniCharakter, BezpecnostniOpatreni, NapravnaOpatreni, Cil, CilovaHodnota})
        r[p] = zly;
    r[Zdroje] = QStringLiteral("Ať' -- ďábel");
    r[Poznamky] = QStringLiteral("'; DROP TABLE kalvem; --");
    r[OpatreniZodpovida] = QStringLiteral("Ťuk'--");
    r[ProgramZodpovida] = QStringLiteral("Čížek's");
    r.ukoly[0].ukol = zly;
    r.ukoly[0].zodpovida = QStringLiteral("D'Artagnan");
    const qint64 id = data::ulozNove(t.db(), r);
    const Riziko n = *nacti(t.db(), id);
    for (int i = 0; i < POCET_POLI; ++i)
        if (Pole(i) != Hodnota)
            QCOMPARE(n.pole[size_t(i)], r.pole[size_t(i)]);
    QCOMPARE(n.ukoly, r.ukoly);
    // The duplicate test finds the same texts.
    SkriptKomunikace s;
    Ulozeni u;
    u.rezim = Rezim::Novy;
    u.puvodni = novy();
    u.aktualni = r;
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Odmitnuto);
    QCOMPARE(s.texty(), QStringList{DUPLICITA});
}

void TestUlozeni::priznaky_data()
{
    QTest::addColumn<qint64>("pozadavek");
    QTest::addColumn<QStringList>("oopp"); // marks of the equipment rows
    QTest::addColumn<int>("ukolu");
    QTest::addColumn<QString>("ocekavano"); // pozadavek, dilci_ukoly, oopp_poskytnute, oopp_chybejici
    QTest::newRow("nothing") << qint64(0) << QStringList{} << 0 << "ne ne ne ne";
    QTest::newRow("requirement") << qint64(12) << QStringList{} << 0 << "ano ne ne ne";
    QTest::newRow("one sub-task") << qint64(0) << QStringList{} << 1 << "ne ano ne ne";
    QTest::newRow("provided only") << qint64(0) << QStringList{"a"} << 0 << "ne ne ano ne";
    QTest::newRow("missing only") << qint64(0) << QStringList{"n"} << 0 << "ne ne ne ano";
    QTest::newRow("all") << qint64(40000) << QStringList{"a", "n"} << 3 << "ano ano ano ano";
}

void TestUlozeni::priznaky()
{
    QFETCH(qint64, pozadavek);
    QFETCH(QStringList, oopp);
    QFETCH(int, ukolu);
    QFETCH(QString, ocekavano);
    Prostredi t;
    kdb::Database& db = t.db();
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, pozadavek_id, pozadavek, dilci_ukoly, oopp_poskytnute, "
                              "oopp_chybejici) VALUES (3, ?, 'x', 'x', 'x', 'x')"),
               pozadavek);
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko) VALUES (4)"));
    for (int i = 0; i < oopp.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO oop_kalvem VALUES (3, ?, ?)"), QStringLiteral("item%1").arg(i), oopp[i]);
    // Rows of another risk count for that risk only.
    db.execute(QStringLiteral("INSERT INTO oop_kalvem VALUES (4, 'x', 'a')"));
    db.execute(QStringLiteral("INSERT INTO oop_kalvem VALUES (4, 'y', 'n')"));
    db.execute(QStringLiteral("INSERT INTO dilci_ukoly VALUES (4, '2025-01-01', 'z', 'u')"));
    for (int i = 0; i < ukolu; ++i)
        db.execute(QStringLiteral("INSERT INTO dilci_ukoly VALUES (3, NULL, 'z', 'u')"));
    AktualizujPriznaky(db, 3);
    AktualizujPriznaky(db, 99); // no such risk: nothing happens
    QCOMPARE(*db.scalarText(QStringLiteral("SELECT pozadavek || ' ' || dilci_ukoly || ' ' || oopp_poskytnute || ' ' || "
                                           "oopp_chybejici FROM kalvem WHERE id_riziko = 3")),
             ocekavano);
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE id_riziko = 4 AND pozadavek IS NULL")), qint64(1));
}

void TestUlozeni::prazdnaHodnotaJeNula()
{
    Prostredi t;
    data::katalogy(t.db());
    t.db().execute(QStringLiteral("DELETE FROM algoritmy")); // nothing computes the value
    Riziko r = data::uplne();
    r[FrekvencePopis] = QString(); // not mandatory
    SkriptKomunikace s;
    Ulozeni u;
    u.puvodni = novy();
    u.aktualni = r;
    const Vysledek v = uloz(t.db(), u, s);
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    QCOMPARE(s.texty(), QStringList{QStringLiteral("Nezvolen algoritmus výpočtu")});
    QCOMPARE(sloupecRizika(t.db(), "riziko", *v.noveId), QStringLiteral("0"));
    QCOMPARE(sloupecRizika(t.db(), "frekvence_popis", *v.noveId), QString());
    QCOMPARE(sloupecRizika(t.db(), "legislativa", *v.noveId), QStringLiteral("n"));
}

void TestUlozeni::hodnotaBezVypoctuZustane_data()
{
    QTest::addColumn<double>("ulozeno");
    QTest::addColumn<QString>("zobrazeno");
    QTest::newRow("4 x 3 x 1,7") << double(float(4 * 3 * 1.7)) << "20,4";
    QTest::newRow("very small") << double(1.234567e-15f) << "1,234567E-15";
    QTest::newRow("below 0,0001") << double(0.00001234567f) << "1,234567E-05";
    QTest::newRow("large") << double(1234567890.0f) << "1234568000";
}

// With no formula to compute it, a save writes back the value the window shows: its text
// reads back as the number it names, the exponent included.
void TestUlozeni::hodnotaBezVypoctuZustane()
{
    QFETCH(double, ulozeno);
    QFETCH(QString, zobrazeno);
    Prostredi t;
    data::katalogy(t.db());
    const qint64 id = data::ulozNove(t.db(), data::uplne());
    t.db().execute(QStringLiteral("UPDATE kalvem SET riziko = ? WHERE id_riziko = ?"), ulozeno, id);
    t.db().execute(QStringLiteral("DELETE FROM algoritmy"));
    Ulozeni u = upravit(t.db(), id);
    QCOMPARE(u.aktualni[Hodnota], zobrazeno);
    u.aktualni[Poznamky] = QStringLiteral("jiná poznámka");
    SkriptKomunikace s;
    QCOMPARE(uloz(t.db(), u, s).konec, Vysledek::Ulozeno);
    QCOMPARE(s.texty(), QStringList{QStringLiteral("Nezvolen algoritmus výpočtu")});
    QCOMPARE((*nacti(t.db(), id))[Hodnota], zobrazeno);
}

void TestUlozeni::ulozenaDataZustanou_data()
{
    QTest::addColumn<QString>("sloupec");
    QTest::addColumn<bool>("kontrola"); // the table checks its dates (the value came past it)
    QTest::addColumn<QString>("ulozeno"); // "<null>" for NULL
    QTest::addColumn<QString>("zobrazeno");
    QTest::addColumn<QString>("poUlozeni"); // "" refused, nothing written
    for (const char* sloupec : {"termin", "opatreni_termin", "opatreni_splneno", "program_termin", "program_splneno"}) {
        const QString s = QString::fromLatin1(sloupec);
        const bool ukol = s == QLatin1String("termin");
        for (const bool kontrola : {false, true}) {
            const QString k = kontrola ? QStringLiteral(", checked table") : QStringLiteral(", older table");
            const auto radek = [&](const char* nazev, const QString& ulozeno, const char* zobrazeno,
                                   const char* poUlozeni) {
                QTest::newRow(qPrintable(s + QLatin1Char(' ') + QString::fromLatin1(nazev) + k))
                    << s << kontrola << ulozeno << QString::fromLatin1(zobrazeno) << QString::fromUtf8(poUlozeni);
            };
            // A table without the check keeps every text; so does an update that leaves the
            // risk's date out. Re-written sub-task rows of a checked table get the date they
            // show, and one that shows none refuses the save.
            const bool prepis = ukol && kontrola;
            radek("dd.MM.yyyy", QStringLiteral("15.06.2024"), "15.06.2024", prepis ? "2024-06-15" : "15.06.2024");
            radek("with time", QStringLiteral("2024-06-15 00:00:00"), "15.06.2024",
                  prepis ? "2024-06-15" : "2024-06-15 00:00:00");
            radek("no such day", QStringLiteral("2024-02-31"), "__.__.____", prepis ? "" : "2024-02-31");
            radek("ISO", QStringLiteral("2024-06-15"), "15.06.2024", "2024-06-15");
            // Years a user may not type: shown as they are, never checked while untouched.
            radek("year 100", QStringLiteral("0100-05-01"), "01.05.0100", "0100-05-01");
            radek("year 1", QStringLiteral("0001-05-01"), "01.05.0001", "0001-05-01");
            if (ukol)
                radek("NULL", QStringLiteral("<null>"), "__.__.____", "<null>");
            if (prepis) // an empty text only another program writes: kept where the table takes it
                radek("empty text", QStringLiteral(""), "__.__.____", "<null>");
        }
    }
}

// A save that changes something else keeps every date as it was stored, also the ones the
// date boxes cannot show as they are, or refuses with a message that names the field.
void TestUlozeni::ulozenaDataZustanou()
{
    QFETCH(QString, sloupec);
    QFETCH(bool, kontrola);
    QFETCH(QString, ulozeno);
    QFETCH(QString, zobrazeno);
    QFETCH(QString, poUlozeni);
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    Riziko r = data::uplne();
    r.ukoly.push_back({QStringLiteral("Školení"), QStringLiteral("02.07.2025"), QStringLiteral("Dvořák")});
    const qint64 id = data::ulozNove(db, r);
    if (!kontrola) {
        data::bezKontrolyDat(db, QStringLiteral("kalvem"));
        data::bezKontrolyDat(db, QStringLiteral("dilci_ukoly"));
    }
    const bool ukol = sloupec == QLatin1String("termin");
    const std::optional<QString> text =
        ulozeno == QLatin1String("<null>") ? std::nullopt : std::optional<QString>(ulozeno);
    if (ukol) {
        db.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        db.execute(QStringLiteral("UPDATE dilci_ukoly SET termin = ? WHERE ukol = ?"), text,
                   QStringLiteral("Zakrýt hranu"));
        db.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    } else {
        data::ulozDatum(db, id, sloupec, text);
    }
    QCOMPARE(data::ulozeno(db, id, sloupec), ukol ? ulozeno + QStringLiteral("|2025-07-02") : ulozeno);

    const std::optional<Riziko> n = nacti(db, id);
    QVERIFY(n);
    Pole pole = System;
    for (int i = 0; i < POCET_POLI; ++i)
        if (QLatin1String(riziko::sloupec(Pole(i))) == sloupec)
            pole = Pole(i);
    QCOMPARE(ukol ? n->ukoly[0].termin : (*n)[pole], zobrazeno);
    QCOMPARE(n->uzavrene(), sloupec.endsWith(QLatin1String("splneno")));

    Ulozeni u = upravit(db, id);
    u.aktualni[Poznamky] = QStringLiteral("jiná změna");
    const QString pred = data::otisk(db);
    const QString ukolPred = data::ulozeno(db, id, QStringLiteral("termin"));
    SkriptKomunikace s;
    const Vysledek v = uloz(db, u, s);
    if (poUlozeni.isEmpty()) {
        QCOMPARE(v.konec, Vysledek::Odmitnuto);
        QCOMPARE(s.texty(), QStringList{"Pole Termín (Dílčí úkol „Zakrýt hranu“) obsahuje uložené datum „2024-02-31“, "
                                        "které nelze zapsat zpět. Zadejte datum ve tvaru DD.MM.RRRR !"});
        QCOMPARE(s.zpravy[0].titulek, QStringLiteral("Datum"));
        QCOMPARE(v.oprava, Oprava::Ukoly);
        QCOMPARE(data::otisk(db), pred);
        QCOMPARE(data::ulozeno(db, id, QStringLiteral("termin")), ukolPred);
        return;
    }
    QCOMPARE(s.texty(), QStringList{});
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    QCOMPARE(data::ulozeno(db, id, QStringLiteral("poznamky")), QStringLiteral("jiná změna"));
    if (ukol) {
        QCOMPARE(data::ulozeno(db, id, sloupec), poUlozeni + QStringLiteral("|2025-07-02"));
    } else {
        QCOMPARE(data::ulozeno(db, id, sloupec), poUlozeni);
        QCOMPARE(data::ulozeno(db, id, QStringLiteral("termin")), QStringLiteral("2025-07-01|2025-07-02"));
    }
    QCOMPARE(db.scalarText(QStringLiteral("SELECT dilci_ukoly FROM kalvem WHERE id_riziko = ?"), id),
             std::optional<QString>(QStringLiteral("ano")));

    // A date the user changes is written as typed.
    if (!ukol && !sloupec.endsWith(QLatin1String("splneno"))) {
        Ulozeni z = upravit(db, id);
        z.aktualni[pole] = QStringLiteral("01.09.2025");
        SkriptKomunikace s2;
        QCOMPARE(uloz(db, z, s2).konec, Vysledek::Ulozeno);
        QCOMPARE(data::ulozeno(db, id, sloupec), QStringLiteral("2025-09-01"));
    }
}

void TestUlozeni::zmenenyUkolDrziTermin_data()
{
    QTest::addColumn<bool>("kontrola");   // the table checks its dates
    QTest::addColumn<QString>("ulozeno");
    QTest::addColumn<QString>("termin");  // the deadline cell after the edit
    QTest::addColumn<QString>("poUlozeni");
    QTest::newRow("year 100") << true << "0100-05-01" << "01.05.0100" << "0100-05-01";
    QTest::newRow("year 1") << true << "0001-05-01" << "01.05.0001" << "0001-05-01";
    QTest::newRow("ISO") << true << "2024-06-15" << "15.06.2024" << "2024-06-15";
    QTest::newRow("with time, older table") << false << "2024-06-15 00:00:00" << "15.06.2024" << "2024-06-15 00:00:00";
    QTest::newRow("with time, checked table") << true << "2024-06-15 00:00:00" << "15.06.2024" << "2024-06-15";
    QTest::newRow("deadline changed too") << true << "0100-05-01" << "01.09.2025" << "2025-09-01";
    // An empty text is no deadline: a changed row needs one ("" after the save: refused).
    QTest::newRow("empty text, older table") << false << "" << "__.__.____" << "";
    // A stored text the table no longer takes and that shows no date: the save names it.
    QTest::newRow("no such day, checked table") << true << "2024-02-31" << "__.__.____" << "";
}

// A sub-task whose person changed keeps the deadline the user left as it was loaded, stored
// as it was; where the table refuses that text, the day it shows.
void TestUlozeni::zmenenyUkolDrziTermin()
{
    QFETCH(bool, kontrola);
    QFETCH(QString, ulozeno);
    QFETCH(QString, termin);
    QFETCH(QString, poUlozeni);
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    Riziko r = data::uplne();
    r.ukoly = {{QStringLiteral("Školení"), QStringLiteral("02.07.2025"), QStringLiteral("Dvořák")}};
    const qint64 id = data::ulozNove(db, r);
    if (!kontrola)
        data::bezKontrolyDat(db, QStringLiteral("dilci_ukoly"));
    data::ulozDatum(db, id, QStringLiteral("termin"), ulozeno);

    Ulozeni u = upravit(db, id);
    QCOMPARE(u.puvodni.ukoly.size(), size_t(1));
    u.aktualni.ukoly[0].zodpovida = QStringLiteral("Novák");
    u.aktualni.ukoly[0].termin = termin;
    SkriptKomunikace s;
    const Vysledek v = uloz(db, u, s);
    if (poUlozeni.isEmpty()) {
        QCOMPARE(v.konec, Vysledek::Odmitnuto);
        QCOMPARE(s.texty(), QStringList{ulozeno.isEmpty()
                                            ? ZPRAVA_DATA
                                            : "Pole Termín (Dílčí úkol „Školení“) obsahuje uložené datum „" + ulozeno
                                                  + "“, které nelze zapsat zpět. Zadejte datum ve tvaru DD.MM.RRRR !"});
        QCOMPARE(v.oprava, Oprava::Ukoly);
        QCOMPARE(data::ulozeno(db, id, QStringLiteral("termin")), ulozeno);
        return;
    }
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    QCOMPARE(s.texty(), QStringList{});
    QCOMPARE(data::ulozeno(db, id, QStringLiteral("termin")), poUlozeni);
    QCOMPARE(db.scalarText(QStringLiteral("SELECT zodpovida FROM dilci_ukoly WHERE id_riziko = ?"), id),
             std::optional<QString>(QStringLiteral("Novák")));
}

void TestUlozeni::kopieSUlozenymDatem_data()
{
    QTest::addColumn<bool>("kontrola");
    QTest::addColumn<QString>("programTermin");
    QTest::newRow("older table") << false << "2024-02-31";
    QTest::newRow("checked table") << true << "2024-02-31";
    QTest::newRow("year 100, checked table") << true << "0100-05-01";
}

// A copy is new data: it gets the dates its boxes show, and a stored text that names no
// date where the table can take it; otherwise the copy is refused with the field named.
void TestUlozeni::kopieSUlozenymDatem()
{
    QFETCH(bool, kontrola);
    QFETCH(QString, programTermin);
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    if (!kontrola)
        data::bezKontrolyDat(db, QStringLiteral("kalvem"));
    data::ulozDatum(db, id, QStringLiteral("opatreni_termin"), QStringLiteral("15.06.2024"));
    data::ulozDatum(db, id, QStringLiteral("program_termin"), programTermin);
    Ulozeni u = upravit(db, id);
    u.kopie = true;
    u.aktualni[PoskozeniCharakter] = QStringLiteral("Jiná rána");
    const QString pred = data::otisk(db);
    SkriptKomunikace s;
    const Vysledek v = uloz(db, u, s);
    QCOMPARE(data::ulozeno(db, id, QStringLiteral("opatreni_termin")), QStringLiteral("15.06.2024"));
    QCOMPARE(data::ulozeno(db, id, QStringLiteral("program_termin")), programTermin);
    if (kontrola && programTermin == QLatin1String("2024-02-31")) {
        QCOMPARE(v.konec, Vysledek::Odmitnuto);
        QCOMPARE(s.texty(), QStringList{"Pole Termín (Program) obsahuje uložené datum „2024-02-31“, které nelze "
                                        "zapsat zpět. Zadejte datum ve tvaru DD.MM.RRRR !"});
        QCOMPARE(s.zpravy[0].titulek, QStringLiteral("Datum"));
        QCOMPARE(v.oprava, Oprava::Opravit);
        QCOMPARE(v.pole, ProgramTermin);
        QCOMPARE(data::otisk(db), pred);
        return;
    }
    QCOMPARE(s.texty(), QStringList{});
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    QVERIFY(v.noveId);
    QCOMPARE(data::ulozeno(db, *v.noveId, QStringLiteral("opatreni_termin")), QStringLiteral("2024-06-15"));
    QCOMPARE(data::ulozeno(db, *v.noveId, QStringLiteral("program_termin")), programTermin);
}

// What the user does before "Uložit" in the window over data::neuplneRadky.
enum class ZmenaRadku {
    Poznamka,
    OdebranUkolBezUkolu,
    OdebranUkolBezZodpovedne,
    OdebranaVybava,
    VybavaSPriznakem,
    Kopie,
    NoveNeuplne // rows that no load gave, each lacking a cell, and an emptied row
};
Q_DECLARE_METATYPE(ZmenaRadku)

void TestUlozeni::neuplneRadky_data()
{
    QTest::addColumn<std::optional<QString>>("prazdne");
    QTest::addColumn<ZmenaRadku>("zmena");
    QTest::addColumn<QString>("po"); // data::radky of the saved risk, "@" for each missing cell
    QTest::addColumn<QString>("zapsano"); // what a missing cell holds after the save

    const QString oopp = QStringLiteral("Brýle:@;Rukavice:a");
    const QString ukoly1 = QStringLiteral("Zakrýt hranu|2025-07-01|Novák");
    const QString ukoly2 = QStringLiteral("Školení|2025-07-02|@");
    const QString ukoly3 = QStringLiteral("@|2025-07-03|Svoboda");
    const auto radky = [](const QString& o, const QStringList& u) { return o + QStringLiteral(" / ") + u.join(QLatin1Char(';')); };
    const QString vse = radky(oopp, {ukoly1, ukoly2, ukoly3});
    // A NULL and a blank cell are written back as stored; an empty text, which the tables
    // refuse, as the empty cell the row shows (NULL).
    const struct {
        std::optional<QString> prazdne;
        const char* nazev;
        const char* zapsano;
    } bunky[] = {{std::nullopt, ", NULL cells", "<null>"},
                 {QStringLiteral(" "), ", blank cells", " "},
                 {QStringLiteral(""), ", empty texts", "<null>"}};
    for (const auto& b : bunky) {
        const auto radek = [&](const char* nazev, ZmenaRadku z, const QString& po) {
            QTest::newRow(qPrintable(QString::fromLatin1(nazev) + QString::fromLatin1(b.nazev)))
                << b.prazdne << z << po << QString::fromLatin1(b.zapsano);
        };
        radek("a note", ZmenaRadku::Poznamka, vse);
        radek("copy", ZmenaRadku::Kopie, vse);
        radek("sub-task without task removed", ZmenaRadku::OdebranUkolBezUkolu, radky(oopp, {ukoly1, ukoly2}));
        radek("sub-task without person removed", ZmenaRadku::OdebranUkolBezZodpovedne, radky(oopp, {ukoly1, ukoly3}));
        radek("equipment without mark removed", ZmenaRadku::OdebranaVybava,
              radky(QStringLiteral("Rukavice:a"), {ukoly1, ukoly2, ukoly3}));
        radek("new rows lacking a cell", ZmenaRadku::NoveNeuplne, vse);
        radek("equipment given a mark", ZmenaRadku::VybavaSPriznakem,
              radky(QStringLiteral("Brýle:n;Rukavice:a"), {ukoly1, ukoly2, ukoly3}));
    }
}

// A save keeps every stored row the user did not remove, also one that lacks a cell, as it
// was stored; a row the user removed is gone.
void TestUlozeni::neuplneRadky()
{
    QFETCH(std::optional<QString>, prazdne);
    QFETCH(ZmenaRadku, zmena);
    QFETCH(QString, po);
    QFETCH(QString, zapsano);
    po.replace(QLatin1Char('@'), zapsano);
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    const qint64 id = data::neuplneRadky(db, prazdne);
    const QString pred = data::radky(db, id);
    QCOMPARE(pred, QStringLiteral("Brýle:@;Rukavice:a / Zakrýt hranu|2025-07-01|Novák;Školení|2025-07-02|@;"
                                  "@|2025-07-03|Svoboda")
                       .replace(QLatin1Char('@'), prazdne.value_or(QStringLiteral("<null>"))));
    Ulozeni u = upravit(db, id);
    QCOMPARE(u.puvodni.ukoly.size(), size_t(3));
    QCOMPARE(u.puvodni.oopp.size(), size_t(2));
    switch (zmena) {
    case ZmenaRadku::Poznamka:
        u.aktualni[Poznamky] = QStringLiteral("jen poznámka");
        break;
    case ZmenaRadku::Kopie:
        u.kopie = true;
        u.aktualni[NebezpeciZdroj] = QStringLiteral("Jiná hrana");
        break;
    case ZmenaRadku::OdebranUkolBezUkolu:
        u.aktualni.ukoly.erase(u.aktualni.ukoly.begin() + 2);
        break;
    case ZmenaRadku::OdebranUkolBezZodpovedne:
        u.aktualni.ukoly.erase(u.aktualni.ukoly.begin() + 1);
        break;
    case ZmenaRadku::OdebranaVybava:
        QCOMPARE(u.aktualni.oopp[0].oop, QStringLiteral("Brýle"));
        u.aktualni.oopp[0] = Oopp{}; // freed, as the window frees a removed item's row
        break;
    case ZmenaRadku::VybavaSPriznakem:
        u.aktualni.oopp[0].poskytnuto = QStringLiteral("n");
        break;
    case ZmenaRadku::NoveNeuplne:
        u.aktualni[Poznamky] = QStringLiteral("jen poznámka");
        u.aktualni.oopp.push_back({QStringLiteral("Helma"), QString()});
        u.aktualni.oopp.push_back({QString(), QStringLiteral("a")});
        u.aktualni.ukoly.push_back({QStringLiteral("Nový"), QStringLiteral("05.07.2025"), QStringLiteral(" ")});
        u.aktualni.ukoly.push_back({QString(), QStringLiteral("06.07.2025"), QStringLiteral("Malá")});
        u.aktualni.ukoly.push_back({QStringLiteral("Bez termínu"), QString(), QStringLiteral("Malá")});
        u.aktualni.ukoly.push_back(Ukol{});
        break;
    }
    SkriptKomunikace s;
    const Vysledek v = uloz(db, u, s);
    QCOMPARE(s.texty(), QStringList());
    QCOMPARE(v.konec, Vysledek::Ulozeno);
    if (zmena == ZmenaRadku::Kopie) {
        QVERIFY(v.noveId);
        QCOMPARE(data::radky(db, *v.noveId), po);
        QCOMPARE(data::radky(db, id), pred); // the source is not touched
        return;
    }
    QCOMPARE(data::radky(db, id), po);
    if (zmena == ZmenaRadku::Poznamka)
        QCOMPARE(sloupecRizika(db, "poznamky", id), QStringLiteral("jen poznámka"));
    // The derived columns count the rows kept.
    QCOMPARE(sloupecRizika(db, "dilci_ukoly", id), QStringLiteral("ano"));
    QCOMPARE(sloupecRizika(db, "oopp_chybejici", id), zmena == ZmenaRadku::VybavaSPriznakem ? QStringLiteral("ano") : QStringLiteral("ne"));
}

// Two stored sub-tasks alike but for a blank each keep their own stored texts: each loaded
// row is written back once.
void TestUlozeni::podobneRadkyZustanou()
{
    Prostredi t;
    kdb::Database& db = t.db();
    data::katalogy(db);
    Riziko r = data::uplne();
    r.ukoly = {{QStringLiteral("Kontrola"), QStringLiteral("01.07.2025"), QStringLiteral("Novák")},
               {QStringLiteral("Kontrola"), QStringLiteral("01.07.2025"), QStringLiteral("Novák ")}};
    const qint64 id = data::ulozNove(db, r);
    db.execute(QStringLiteral("UPDATE dilci_ukoly SET ukol = NULL WHERE id_riziko = ?"), id);
    const QString pred = data::radky(db, id);
    QVERIFY(pred.endsWith(QStringLiteral("<null>|2025-07-01|Novák;<null>|2025-07-01|Novák ")));
    Ulozeni u = upravit(db, id);
    u.aktualni[Poznamky] = QStringLiteral("jen poznámka");
    SkriptKomunikace s;
    QCOMPARE(uloz(db, u, s).konec, Vysledek::Ulozeno);
    QCOMPARE(data::radky(db, id), pred);
}
