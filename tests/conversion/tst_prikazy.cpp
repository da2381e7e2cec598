/*
 * Tests the three conversion commands held in sluzby::Konverze01 to Konverze03, each run on a
 * fresh Prostredi test environment. A successful run must report nothing and leave kalvem with the
 * expected column and row counts. A refused or failed run must report exactly one message, and the
 * database snapshot must stay unchanged. The menu action in MDIKalvem is checked as a way of
 * starting the third conversion.
 */
#include "tst_prikazy.h"

#include "data.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "frame/sluzby.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"

#include <QAction>
#include <QTest>

#include <functional>

namespace {

// Values 1 and 2 pick their own command and any other value falls to Konverze03. A reference is
// returned, so the caller sees the function as currently assigned, and an empty one fails the
// QVERIFY before the call.
std::function<void()>& prikaz(int i)
{
    return i == 1 ? sluzby::Konverze01 : i == 2 ? sluzby::Konverze02 : sluzby::Konverze03;
}

} // namespace

// Each menu command converts the session's database from its own version, silently.
void TestPrikazyKonverze::prevod()
{
    for (int i = 1; i <= 3; ++i) {
        Prostredi e;
        // Command i is given the old structure i - 1, with version string "0", "1" or "2".
        data::staraStruktura(e.db(), i - 1, QString::number(i - 1));
        data::vzorek(e.db(), i - 1);
        QVERIFY(prikaz(i));
        prikaz(i)();
        // An empty zpravy means the conversion was silent; on failure the collected texts are
        // printed joined by newlines.
        QVERIFY2(e.p.zpravy.isEmpty(), qPrintable(e.p.texty().join('\n')));
        qint64 sloupcu = 0;
        // table_info yields one row per column, so counting rows gives the column count: 25 after
        // command 1, 30 after 2 and 31 after 3.
        kdb::Statement s = e.db().prepare(QStringLiteral("PRAGMA table_info(kalvem)"));
        while (s.next())
            ++sloupcu;
        QCOMPARE(sloupcu, qint64(i == 1 ? 25 : i == 2 ? 30 : 31));
        // The four rows written by data::vzorek must survive every conversion.
        QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(4));
    }
}

void TestPrikazyKonverze::zpravy_data()
{
    QTest::addColumn<int>("prikaz");
    QTest::addColumn<bool>("prihlasen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ikona");
    // Command 3 on the database Prostredi gives by default, not set up with staraStruktura, so it
    // is refused with the exclamation icon.
    QTest::newRow("current file") << 3 << true
                                  << "Databáze nemá strukturu verze x.2.x, ze které tato konverze převádí. Konverze "
                                     "nebyla provedena, databáze zůstala beze změny."
                                  << int(Prompts::Ikona::Vykricnik);
    QTest::newRow("logged out") << 3 << false
                                << "Konverzi databáze může provést jen přihlášený uživatel s právem administrátora."
                                << int(Prompts::Ikona::Vykricnik);
    // Command 1 on structure 0 with uzivatelske_nastaveni dropped in zpravy, so the engine's error
    // text is shown with the critical icon.
    QTest::newRow("engine failure") << 1 << true
                                    << "Konverze databáze se nezdařila, databáze zůstala beze změny. Chyba 1: tabulka "
                                       "'uzivatelske_nastaveni' neexistuje"
                                    << int(Prompts::Ikona::Kriticka);
}

void TestPrikazyKonverze::zpravy()
{
    QFETCH(int, prikaz);
    QFETCH(bool, prihlasen);
    QFETCH(QString, text);
    QFETCH(int, ikona);
    Prostredi e;
    // Only the engine failure row builds an old structure; the other rows use the default
    // database.
    if (prikaz == 1) {
        data::staraStruktura(e.db(), 0, QString());
        e.db().exec(QStringLiteral("DROP TABLE uzivatelske_nastaveni"));
    }
    e.relace.Prihlasen = prihlasen;
    // Taken before the command so the final comparison proves nothing was written.
    const QStringList pred = data::snimek(e.db());
    ::prikaz(prikaz)();
    QCOMPARE(e.p.zpravy.size(), 1);
    QCOMPARE(e.p.zpravy.text(0), text);
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Konverze databáze"));
    QCOMPARE(int(e.p.zpravy[0].ikona), ikona);
    QCOMPARE(data::snimek(e.db()), pred);
}

void TestPrikazyKonverze::bezDatabaze()
{
    // With no database at all, the command gives the same message as for a logged-out user.
    Prostredi e(Prostredi::Databaze::Zadna);
    sluzby::Konverze03();
    QCOMPARE(e.p.texty(),
             QStringList{"Konverzi databáze může provést jen přihlášený uživatel s právem administrátora."});
}

// The hidden menu's third item, the one its design leaves visible, runs the conversion.
void TestPrikazyKonverze::polozkaNabidky()
{
    Prostredi e;
    data::staraStruktura(e.db(), 2, QStringLiteral("2"));
    data::vzorek(e.db(), 2);
    auto* okno = new MDIKalvem(e.relace);
    // The menu is built first; findChild looks the action up by its object name.
    okno->NastavMenu();
    QAction* polozka = okno->findChild<QAction*>(QStringLiteral("mnuKonverze03"));
    QVERIFY(polozka && polozka->isEnabled());
    polozka->trigger();
    // Every one of the four rows having legislativa 'n' shows the triggered action really ran the
    // conversion.
    QCOMPARE(e.db().count(QStringLiteral("SELECT count(*) FROM kalvem WHERE legislativa = 'n'")), qint64(4));
    delete okno;
}
