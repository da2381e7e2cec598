#include "tst_zmenahesla.h"

#include "tst_spravaprostredi.h"

#include "support/scriptedprompts.h"

#include "admin/ui/frmchpassw.h"
#include "admin/zmenahesla.h"
#include "core/heslo.h"
#include "db/database.h"
#include "frame/relace.h"
#include "ui/okna.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(zmenahesla::Vysledek)

namespace {

QString ulozeneHeslo(Prihlaseni& p)
{
    return p.db()
        .scalarText(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = 'administrator'"))
        .value_or(QString());
}

} // namespace

void TestZmenaHesla::cleanup()
{
    zavriOkna();
    testprostredi::vycistiStav();
}

void TestZmenaHesla::zmena_data()
{
    QTest::addColumn<QString>("prihlasen"); // the name as typed at login
    QTest::addColumn<QString>("stare");
    QTest::addColumn<QString>("nove");
    QTest::addColumn<QString>("potvrzeni");
    QTest::addColumn<zmenahesla::Vysledek>("vysledek");
    QTest::addColumn<QString>("heslo"); // what the stored hash verifies afterwards

    QTest::newRow("all three the same") << "Administrator" << "a" << "a" << "a" << zmenahesla::Vysledek::BezZmeny << "a";
    QTest::newRow("all three empty") << "Administrator" << "" << "" << "" << zmenahesla::Vysledek::BezZmeny << "a";
    QTest::newRow("wrong old password") << "Administrator" << "b" << "c" << "c" << zmenahesla::Vysledek::ChybneStare << "a";
    QTest::newRow("old password in capitals") << "Administrator" << "A" << "c" << "c" << zmenahesla::Vysledek::ChybneStare
                                              << "a";
    QTest::newRow("confirmation differs in letter case")
        << "Administrator" << "a" << "Heslo" << "heslo" << zmenahesla::Vysledek::Nesoulad << "a";
    QTest::newRow("success") << "Administrator" << "a" << "Nove1" << "Nove1" << zmenahesla::Vysledek::Zmeneno << "Nove1";
    QTest::newRow("blanks around the entries") << "Administrator" << " a " << "  nove" << "nove  "
                                               << zmenahesla::Vysledek::Zmeneno << "nove";
    QTest::newRow("empty new password") << "Administrator" << "a" << "" << " " << zmenahesla::Vysledek::Zmeneno << "";
    QTest::newRow("login typed in capitals") << "ADMINISTRATOR" << "a" << "x'y" << "x'y" << zmenahesla::Vysledek::Zmeneno
                                             << "x'y";
}

void TestZmenaHesla::zmena()
{
    QFETCH(QString, prihlasen);
    QFETCH(QString, stare);
    QFETCH(QString, nove);
    QFETCH(QString, potvrzeni);
    QFETCH(zmenahesla::Vysledek, vysledek);
    QFETCH(QString, heslo);

    Prihlaseni p(prihlasen, QStringLiteral("a"));
    const QString predtim = ulozeneHeslo(p);
    const zmenahesla::Odpoved o = zmenahesla::zmen(p.relace.dbHlavni.get(), p.relace.PrihlasenyUzivatel,
                                                   p.relace.HesloUzivatele, stare, nove, potvrzeni);
    QCOMPARE(o.vysledek, vysledek);
    QVERIFY(heslo::overHeslo(heslo, ulozeneHeslo(p)));
    QCOMPARE(p.relace.HesloUzivatele, heslo);
    if (vysledek != zmenahesla::Vysledek::Zmeneno)
        QCOMPARE(ulozeneHeslo(p), predtim);
}

void TestZmenaHesla::radekZmizel()
{
    Prihlaseni p(QStringLiteral("jan"), QStringLiteral("x")); // no such row any more
    const zmenahesla::Odpoved o =
        zmenahesla::zmen(p.relace.dbHlavni.get(), p.relace.PrihlasenyUzivatel, p.relace.HesloUzivatele,
                         QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("y"));
    QCOMPARE(o.vysledek, zmenahesla::Vysledek::Nezapsano);
    QVERIFY(!o.chyba);
    QCOMPARE(p.relace.HesloUzivatele, QStringLiteral("x"));
}

void TestZmenaHesla::okno_data()
{
    QTest::addColumn<QString>("stare");
    QTest::addColumn<QString>("nove");
    QTest::addColumn<QString>("potvrzeni");
    QTest::addColumn<QString>("zprava"); // "" = none
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<int>("ikona");
    QTest::addColumn<bool>("zavreno");

    const int kriticka = int(Prompts::Ikona::Kriticka);
    const int vykricnik = int(Prompts::Ikona::Vykricnik);
    QTest::newRow("unchanged") << "a" << "a" << "a" << "" << "" << 0 << true;
    QTest::newRow("wrong old") << "b" << "c" << "c" << "Chybně zadané staré heslo !" << "Změna hesla" << kriticka << false;
    QTest::newRow("confirmation") << "a" << "c" << "C" << "Neloulad nového hesla a potvrzení !" << "Změna hesla" << kriticka
                                  << false;
    QTest::newRow("changed") << "a" << "c" << "c" << "Heslo bylo úspěšně změněno !" << "Změna hesla" << vykricnik << true;
}

void TestZmenaHesla::okno()
{
    QFETCH(QString, stare);
    QFETCH(QString, nove);
    QFETCH(QString, potvrzeni);
    QFETCH(QString, zprava);
    QFETCH(QString, titulek);
    QFETCH(int, ikona);
    QFETCH(bool, zavreno);

    Prihlaseni p;
    ScriptedPrompts sp;
    auto* w = static_cast<frmChPassw*>(okna::zobraz(QStringLiteral("frmChPassw")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Změna hesla"));
    QCOMPARE(w->txtOldPassw->echoMode(), QLineEdit::Password);
    QCOMPARE(w->txtNewPasswC->maxLength(), 10);
    w->txtOldPassw->setText(stare);
    w->txtNewPassw->setText(nove);
    w->txtNewPasswC->setText(potvrzeni);
    QTest::keyClick(w->txtNewPasswC, Qt::Key_Return); // Enter presses OK
    if (zprava.isEmpty()) {
        QCOMPARE(sp.texty(), QStringList());
    } else {
        QCOMPARE(sp.texty(), QStringList{zprava});
        QCOMPARE(sp.zpravy[0].titulek, titulek);
        QCOMPARE(int(sp.zpravy[0].ikona), ikona);
    }
    QCOMPARE(w->isVisible(), !zavreno);
    if (!zavreno)
        QCOMPARE(w->txtNewPassw->text(), nove); // the entries stay for correcting
}

void TestZmenaHesla::druhaZmenaChceNoveHeslo()
{
    Prihlaseni p;
    ScriptedPrompts sp;
    auto* w = static_cast<frmChPassw*>(okna::zobraz(QStringLiteral("frmChPassw")));
    w->txtOldPassw->setText(QStringLiteral("a"));
    w->txtNewPassw->setText(QStringLiteral("b"));
    w->txtNewPasswC->setText(QStringLiteral("b"));
    w->cmdOk->click();
    zavriOkna();

    w = static_cast<frmChPassw*>(okna::zobraz(QStringLiteral("frmChPassw")));
    QCOMPARE(w->txtOldPassw->text(), QString());
    w->txtOldPassw->setText(QStringLiteral("a"));
    w->txtNewPassw->setText(QStringLiteral("c"));
    w->txtNewPasswC->setText(QStringLiteral("c"));
    w->cmdOk->click();
    QCOMPARE(sp.texty(), (QStringList{QStringLiteral("Heslo bylo úspěšně změněno !"),
                                      QStringLiteral("Chybně zadané staré heslo !")}));

    // A row the engine refuses to change shows the failed-write message and closes.
    p.db().execute(QStringLiteral("DELETE FROM uzivatele WHERE uzivatel = 'administrator'"));
    w->txtOldPassw->setText(QStringLiteral("b"));
    w->cmdOk->click();
    QCOMPARE(sp.texty(), (QStringList{QStringLiteral("Heslo bylo úspěšně změněno !"),
                                      QStringLiteral("Chybně zadané staré heslo !"),
                                      QStringLiteral("Řádek nebyl vložen z důvodu chyby: 0. Kontaktujte administrátora úlohy !")}));
    QCOMPARE(sp.zpravy[2].titulek, QStringLiteral("Nepředpokládaná chyba"));
    QVERIFY(!w->isVisible());
    QCOMPARE(p.relace.HesloUzivatele, QStringLiteral("b"));
}
