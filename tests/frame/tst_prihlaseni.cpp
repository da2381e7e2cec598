#include "tst_prihlaseni.h"

#include "ramec.h"
#include "support/bezprav.h"
#include "support/havarie.h"
#include "support/klavesnice.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "admin/skupiny.h"
#include "admin/uzivatele.h"
#include "core/heslo.h"
#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/vytvoreni.h"
#include "frame/prihlaseni.h"
#include "frame/relace.h"
#include "frame/sluzby.h"
#include "frame/ui/mdikalvem.h"
#include "ui/okna.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

#include <optional>

namespace {

enum Priprava {
    Bezna, ChybiSoubor, JineHesloDatabaze, NeniDatabaze, Verze2, BezVerze, Apostrof, DenikPoHavarii, ZkracenyDenik,
    DenikNaNic, NecitelnyDenik, OdkazMistoDeniku, DenikJinehoProgramu, RezimWal, DlouheJmeno
};

const QString NEPRISTUPNA = QStringLiteral(
    "Databáze je nepristupná. Kontaktujte administrátora úlohy! V případě prvního přihlášení zvolte databázový "
    "soubor volbou 'Nastavení/Dokumenty'. ");
const QString HESLO = QStringLiteral("Chybně zadané heslo !");
const QString JMENO = QStringLiteral("Chybně zadané jméno !");
const QString POSKOZENA = QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.");
const QString NEUPLNY_DENIK = QStringLiteral(
    "Databáze '%1' je poškozená ! Deník '%1-journal', který u ní zůstal po havárii, je neúplný a rozepsané změny "
    "podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte jinam (nesmí zůstat u obnovené databáze).");
// The journal is this user's own: it gives itself the right.
const QString NECITELNY_DENIK = QStringLiteral(
    "Databázi '%1' nelze otevřít ! Deník '%1-journal', který u ní zůstal, nemůže tento uživatel systému číst a "
    "zapisovat, a proto jej program nemůže použít ani podle něj vrátit rozepsané změny. Deník patří tomuto uživateli "
    "systému: dejte si nejdříve právo jej číst a zapisovat; databázi pak otevřete znovu.");
const QString DLOUHE_JMENO = QStringLiteral(
    "Jméno souboru '%1' je příliš dlouhé: složka připouští jména dlouhá nejvýše 255 bajtů a vedle databáze musí mít "
    "místo i jméno jejího deníku, o 8 bajtů delší. Zvolte jméno dlouhé nejvýše 247 bajtů (písmeno s diakritikou "
    "zabere dva).");
const QString ODKAZ_MISTO_DENIKU = QStringLiteral(
    "Databázi '%1' nelze otevřít ! Na místě jejího deníku '%1-journal' je symbolický odkaz, a ne deník: program nic "
    "takového nepoužije ani neodstraní. Databázi lze otevřít, až jej odtud odstraníte.");
const QString DENIK_JINEHO_PROGRAMU = QStringLiteral(
    "Databázi '%1' nelze otevřít ! Deník zápisu napřed '%1-wal', který tento program nepoužívá, u ní zanechal jiný "
    "program, a mohou v něm být změny uložené tím programem, které v databázi ještě nejsou. Databázi musí nejdříve "
    "otevřít program, který deník zanechal, a ukončit v ní režim deníku zápisu napřed. Deník neodstraňujte: změny v "
    "něm by se ztratily.");
const QString REZIM_WAL = QStringLiteral(
    "Databázi '%1' nelze otevřít ! Jiný program ji převedl do režimu deníku zápisu napřed, který tento program "
    "nepoužívá. Databázi musí nejdříve otevřít program, který ji do tohoto režimu převedl, a režim deníku zápisu "
    "napřed v ní ukončit.");
const QString VERZE_2 = QStringLiteral(
    "Verze aktuální databáze byla vytvořena ve verzi programu x.2.x která používá odlišnou strukturu databáze. "
    "Pro odstranění této nekompability použíjte nejnovější verzi programu, či kontaktujte fy Obrant za účelem "
    "konverze databáze !!!");
const QString BEZ_VERZE = QStringLiteral(
    "Verze aktuální databáze byla vytvořena ve verzi programu, která používá jinou strukturu databáze než aktuální "
    "verze. Pro odstranění této nekompability použíjte nejnovější verzi programu, či kontaktujte fy Obrant za účelem "
    "konverze databáze !!!");

void priprav(Priprava p, const QString& cesta)
{
    switch (p) {
    case Bezna:
    case ChybiSoubor:
    case DlouheJmeno:
        break;
    case JineHesloDatabaze:
        QFile::remove(cesta);
        kdb::vytvorDatabazi(cesta, QStringLiteral("jinyklic42"), QStringLiteral("a"));
        break;
    case NeniDatabaze: {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
        break;
    }
    case Verze2:
        testprostredi::otevri(cesta)->execute(
            QStringLiteral("UPDATE uzivatelske_nastaveni SET hodnota1 = '2' WHERE typ = 'kalvem' AND polozka = 'verze'"));
        break;
    case BezVerze:
        testprostredi::otevri(cesta)->execute(
            QStringLiteral("DELETE FROM uzivatelske_nastaveni WHERE typ = 'kalvem' AND polozka = 'verze'"));
        break;
    case Apostrof:
        testprostredi::otevri(cesta)->execute(
            QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, 'admin')"),
            QStringLiteral("O'Brien"), heslo::zahesuj(QStringLiteral("x1")));
        break;
    case DenikJinehoProgramu:
    case RezimWal:
        // Another program turned the file to WAL mode and was killed after a commit; its log beside
        // the file holds the change, or was removed.
        QVERIFY(havarie::zabijVRezimuWal(cesta, 4096, QStringLiteral("CREATE TABLE zmena (x); INSERT INTO zmena VALUES (1)")));
        if (p == RezimWal)
            QVERIFY(QFile::remove(cesta + QStringLiteral("-wal")));
        break;
    case OdkazMistoDeniku:
        // To a name that the program could make.
        QVERIFY(QFile::link(cesta + QStringLiteral(".jinde"), cesta + QStringLiteral("-journal")));
        break;
    case DenikPoHavarii:
    case ZkracenyDenik:
    case DenikNaNic:
    case NecitelnyDenik: {
        // A crash in the middle of a transaction whose rows grow. A journal that then lost
        // its records, or all of itself, cannot undo what reached the file.
        testprostredi::otevri(cesta)->exec(QStringLiteral(
            "CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO vypln SELECT randomblob(500) FROM n"));
        QVERIFY(havarie::zabijUprostredTransakce(cesta, 4096,
                                                 QStringLiteral("UPDATE vypln SET x = randomblob(1000)")));
        if (p == ZkracenyDenik)
            QVERIFY(QFile::resize(cesta + QStringLiteral("-journal"), 512));
        if (p == DenikNaNic)
            QVERIFY(QFile::resize(cesta + QStringLiteral("-journal"), 0));
        // Made by another program for its user alone.
        if (p == NecitelnyDenik)
            QVERIFY(QFile::setPermissions(cesta + QStringLiteral("-journal"), QFile::WriteOwner));
        break;
    }
    }
}

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Logs in as Administrator and adds the user Novak (password "n") of a group without any
// right, as the administrator would.
MDIKalvem* spustSNovakem(ScriptedPrompts& p)
{
    MDIKalvem* w = ramec::spustAPrihlas(p);
    kdb::Database& db = *ramec::relace().dbHlavni;
    if (skupiny::pridej(db, QStringLiteral("Bez práv")) != skupiny::Pridani::Pridana ||
        uzivatele::pridej(db, QStringLiteral("Novak"), QStringLiteral("n"), QStringLiteral("Bez práv")) !=
            uzivatele::Pridani::Pridan)
        qFatal("test user refused");
    return w;
}

QStringList otevrenaOkna(MDIKalvem* w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList jmena;
    for (QMdiSubWindow* r : w->mdiArea()->subWindowList())
        jmena << r->widget()->objectName();
    jmena.sort();
    return jmena;
}

} // namespace

void TestPrihlaseni::init()
{
    ramec::vycisti();
}

void TestPrihlaseni::cleanup()
{
    ramec::vycisti();
}

void TestPrihlaseni::prihlaseni_data()
{
    QTest::addColumn<int>("priprava");
    QTest::addColumn<QStringList>("pokusy"); // "name|password"; a cancel follows if the dialog comes back
    QTest::addColumn<QStringList>("zpravy"); // %1 = the database path
    QTest::addColumn<QString>("titulek");    // of the first message
    QTest::addColumn<bool>("prihlasen");
    QTest::addColumn<QString>("uzivatel");
    QTest::addColumn<int>("dialogu");

    const QString kalvem = QStringLiteral("Kalvem");
    QTest::newRow("name in other letter case") << int(Bezna) << QStringList{"administrator|a"} << QStringList{}
                                               << "" << true << "administrator" << 1;
    QTest::newRow("blanks around the password") << int(Bezna) << QStringList{"  Administrator |  a  "}
                                                << QStringList{} << "" << true << "Administrator" << 1;
    QTest::newRow("wrong password") << int(Bezna) << QStringList{"Administrator|b"} << QStringList{HESLO}
                                    << "Přihlášení do aplikace Kalvem" << false << "" << 2;
    QTest::newRow("password in other case") << int(Bezna) << QStringList{"Administrator|A"} << QStringList{HESLO}
                                            << "Přihlášení do aplikace Kalvem" << false << "" << 2;
    QTest::newRow("unknown name") << int(Bezna) << QStringList{"Novak|a"} << QStringList{JMENO}
                                  << "Přihlášení do aplikace Kalvem" << false << "" << 2;
    QTest::newRow("name that is SQL") << int(Bezna) << QStringList{"x' or 'a'='a|a"} << QStringList{JMENO}
                                      << "Přihlášení do aplikace Kalvem" << false << "" << 2;
    QTest::newRow("cancel at first showing") << int(Bezna) << QStringList{} << QStringList{} << "" << false << "" << 1;
    QTest::newRow("three wrong, then right")
        << int(Bezna) << QStringList{"Administrator|x", "Administrator|y", "Administrator|z", "Administrator|a"}
        << QStringList{HESLO, HESLO, HESLO} << "Přihlášení do aplikace Kalvem" << true << "Administrator" << 4;
    QTest::newRow("missing file") << int(ChybiSoubor) << QStringList{"Administrator|a"}
                                  << QStringList{"Databáze  '%1'  nenalezena ! Zvolte databázi."} << kalvem << false
                                  << "" << 1;
    QTest::newRow("other database password") << int(JineHesloDatabaze) << QStringList{"Administrator|a"}
                                             << QStringList{NEPRISTUPNA} << "" << false << "" << 1;
    QTest::newRow("no database") << int(NeniDatabaze) << QStringList{"Administrator|a"} << QStringList{NEPRISTUPNA}
                                 << "" << false << "" << 1;
    QTest::newRow("journal of a crash") << int(DenikPoHavarii) << QStringList{"Administrator|a"} << QStringList{}
                                        << "" << true << "Administrator" << 1;
    QTest::newRow("journal cut short after a crash")
        << int(ZkracenyDenik) << QStringList{"Administrator|a"} << QStringList{NEUPLNY_DENIK} << kalvem << false << ""
        << 1;
    QTest::newRow("journal of a crash this user may not read")
        << int(NecitelnyDenik) << QStringList{"Administrator|a"} << QStringList{NECITELNY_DENIK} << kalvem << false
        << "" << 1;
    QTest::newRow("journal cut to nothing after a crash")
        << int(DenikNaNic) << QStringList{"Administrator|a"} << QStringList{POSKOZENA} << kalvem << false << "" << 1;
    QTest::newRow("a symbolic link in the journal's place")
        << int(OdkazMistoDeniku) << QStringList{"Administrator|a"} << QStringList{ODKAZ_MISTO_DENIKU} << kalvem << false
        << "" << 1;
    QTest::newRow("another program's log in the WAL file's place")
        << int(DenikJinehoProgramu) << QStringList{"Administrator|a"} << QStringList{DENIK_JINEHO_PROGRAMU} << kalvem
        << false << "" << 1;
    QTest::newRow("a file in WAL mode without its log")
        << int(RezimWal) << QStringList{"Administrator|a"} << QStringList{REZIM_WAL} << kalvem << false << "" << 1;
    // Put there by another program: no journal of it would fit the folder.
    QTest::newRow("a name too long for its journal")
        << int(DlouheJmeno) << QStringList{"Administrator|a"} << QStringList{DLOUHE_JMENO} << kalvem << false << "" << 1;
    QTest::newRow("version row 2") << int(Verze2) << QStringList{"Administrator|a"} << QStringList{VERZE_2}
                                   << "Nekompatibilita programu a databáze" << true << "Administrator" << 1;
    QTest::newRow("no version row") << int(BezVerze) << QStringList{"Administrator|a"} << QStringList{BEZ_VERZE}
                                    << "Nekompatibilita programu a databáze" << true << "Administrator" << 1;
    QTest::newRow("apostrophe in the name") << int(Apostrof) << QStringList{"o'brien|x1"} << QStringList{} << ""
                                            << true << "o'brien" << 1;
}

void TestPrihlaseni::prihlaseni()
{
    QFETCH(int, priprava);
    QFETCH(QStringList, pokusy);
    QFETCH(QStringList, zpravy);
    QFETCH(QString, titulek);
    QFETCH(bool, prihlasen);
    QFETCH(QString, uzivatel);
    QFETCH(int, dialogu);

    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    QString cesta = ramec::pripravDatabazi(*d);
    priprav(Priprava(priprava), cesta);
    if (priprava == DlouheJmeno) {
        const QString dlouhe = d->filePath(QString(244, QLatin1Char('a')) + QStringLiteral(".mdb"));
        QVERIFY(QFile::rename(cesta, dlouhe));
        cesta = dlouhe;
        nastaveni::zapis(QStringLiteral("databaze"), cesta);
    }
    const QByteArray pred = obsah(cesta);
    MDIKalvem* w = ramec::spust();
    ramec::relace().PrihlaseniNabidnuto = true; // this test logs in through the menu
    if (priprava == ChybiSoubor)
        QVERIFY(QFile::remove(cesta));

    for (const QString& pokus : pokusy)
        ramec::zadejPrihlaseni(p, pokus.section(QLatin1Char('|'), 0, 0), pokus.section(QLatin1Char('|'), 1));
    if (dialogu > pokusy.size())
        ramec::zrusPrihlaseni(p);
    {
        std::optional<BezPrekonaniPrav> bezPrav;
        if (priprava == NecitelnyDenik)
            bezPrav.emplace();
        ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    }

    for (QString& z : zpravy)
        z.replace(QStringLiteral("%1"), cesta);
    QCOMPARE(p.texty(), zpravy);
    if (!zpravy.isEmpty()) {
        QCOMPARE(p.zpravy[0].titulek, titulek);
        QCOMPARE(p.zpravy[0].titulek.isEmpty(), titulek.isEmpty());
        QCOMPARE(p.zpravy[0].ikona, zpravy[0] == NEPRISTUPNA ? Prompts::Ikona::Zadna : Prompts::Ikona::Kriticka);
    }
    QCOMPARE(p.modalniDialogy.size(), dialogu);
    QCOMPARE(p.chyby, QStringList{});
    if (priprava == ZkracenyDenik || priprava == DenikNaNic || priprava == NecitelnyDenik ||
        priprava == OdkazMistoDeniku || priprava == DenikJinehoProgramu || priprava == RezimWal || priprava == DlouheJmeno)
        QVERIFY(!ramec::relace().dbHlavni); // nothing goes on writing into the damaged file
    if (priprava == DlouheJmeno) {
        QVERIFY(obsah(cesta) == pred);
        QCOMPARE(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(cesta).fileName()});
    }
    if (priprava == OdkazMistoDeniku) {
        QVERIFY(!QFileInfo::exists(cesta + QStringLiteral(".jinde")));
        QVERIFY(QFileInfo(cesta + QStringLiteral("-journal")).isSymLink());
        QVERIFY(!QFileInfo::exists(cesta + QStringLiteral("-kontrola")));
    }
    QCOMPARE(ramec::relace().Prihlasen, prihlasen);
    QCOMPARE(ramec::relace().PrihlasenyUzivatel, uzivatel);
    QCOMPARE(nastaveni::cti(QStringLiteral("lastlogin")), uzivatel);
    QCOMPARE(ramec::relace().PrihlaseniZruseno, !prihlasen && dialogu > int(pokusy.size()));
    // A logged-in user sees the work menus at once, through the activation after the login.
    QCOMPARE(ramec::polozka(QStringLiteral("mnuRizi"))->isVisible(), prihlasen);
    if (prihlasen) {
        QCOMPARE(ramec::relace().HesloUzivatele, pokusy.last().section(QLatin1Char('|'), 1).trimmed());
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("stbKalvemPanel1"))->text(),
                 QStringLiteral("Uživatel : ") + uzivatel);
    }
}

// A damaged file stays refused at every login, also after the program quit and once the
// journal is gone, until it is restored from a copy.
void TestPrihlaseni::poskozenaZustaneOdmitnuta()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    const QString zaloha = d->filePath(QStringLiteral("zaloha.mdb"));
    QVERIFY(QFile::copy(cesta, zaloha));
    priprav(DenikNaNic, cesta);
    const auto prihlas = [&] {
        ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
        ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    };

    ramec::spust();
    ramec::relace().PrihlaseniNabidnuto = true;
    prihlas();
    // The program quits, the journal is removed, and the program starts again.
    ramec::vycisti();
    QVERIFY(QFile::remove(cesta + QStringLiteral("-journal")));
    nastaveni::zapis(QStringLiteral("databaze"), cesta);
    ramec::spust();
    ramec::relace().PrihlaseniNabidnuto = true;
    prihlas();
    QCOMPARE(p.texty(), (QStringList{POSKOZENA.arg(cesta), POSKOZENA.arg(cesta)}));
    QVERIFY(!ramec::relace().Prihlasen);

    QVERIFY(QFile::remove(cesta));
    QVERIFY(QFile::copy(zaloha, cesta));
    prihlas();
    QCOMPARE(p.texty().size(), 2);
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(ramec::relace().PrihlasenyUzivatel, QStringLiteral("Administrator"));
}

void TestPrihlaseni::dialogPriKazdemZobrazeni()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    nastaveni::zapis(QStringLiteral("lastlogin"), QStringLiteral("Administrator"));
    MDIKalvem* w = ramec::spust();
    ramec::relace().PrihlaseniNabidnuto = true;

    QStringList videno;
    auto kontrola = [&videno](QDialog& dlg) {
        auto* jmeno = dlg.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
        auto* heslo = dlg.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        videno << jmeno->text() + QLatin1Char('|') + heslo->text() +
                      (dlg.focusWidget() == heslo ? QStringLiteral("|focus") : QString()) +
                      QLatin1Char('|') + dlg.windowTitle();
        // Longer entries than the columns hold are cut at the box.
        jmeno->clear();
        QTest::keyClicks(jmeno, QStringLiteral("Administrator12345"));
        QTest::keyClicks(heslo, QStringLiteral("abcdefghijkl"));
        videno << jmeno->text() + QLatin1Char('|') + heslo->text();
        return int(QDialog::Rejected);
    };
    p.dialogy.push_back([&](QDialog& dlg) {
        kontrola(dlg);
        QTest::mouseClick(dlg.findChild<QWidget*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        return dlg.result();
    });
    p.dialogy.push_back([&](QDialog& dlg) {
        kontrola(dlg);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        return dlg.result();
    });
    w->mnuNastPrih_Click();
    QCOMPARE(videno, (QStringList{"Administrator||focus|Přihlášení", "Administrator12|abcdefghij",
                                  "Administrator||focus|Přihlášení", "Administrator12|abcdefghij"}));
    QCOMPARE(p.texty(), QStringList{JMENO});
    QVERIFY(ramec::relace().PrihlaseniZruseno);
}

void TestPrihlaseni::klavesyDialogu_data()
{
    QTest::addColumn<QString>("heslo");
    QTest::addColumn<QString>("ovladac"); // the control the key is pressed in
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<QStringList>("stisknuta");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<bool>("prihlasen");
    const QStringList ok{QStringLiteral("cmdOk")};
    const QStringList storno{QStringLiteral("cmdCancel")};
    // "OK" is the default button, "Storno" the cancel button; each is pressed once, so a wrong
    // password is refused once (the next login is cancelled).
    QTest::newRow("Enter in the password box") << "a" << "txtPassword" << int(Qt::Key_Return) << ok << QStringList()
                                               << true;
    QTest::newRow("Enter in the password box, wrong password")
        << "b" << "txtPassword" << int(Qt::Key_Return) << ok << QStringList{HESLO} << false;
    QTest::newRow("keypad Enter in the name box") << "a" << "txtUserName" << int(Qt::Key_Enter) << ok << QStringList()
                                                  << true;
    QTest::newRow("keypad Enter in the name box, wrong password")
        << "b" << "txtUserName" << int(Qt::Key_Enter) << ok << QStringList{HESLO} << false;
    // Enter on a focused button presses that one, as Space does.
    QTest::newRow("Enter on Storno") << "a" << "cmdCancel" << int(Qt::Key_Return) << storno << QStringList() << false;
    QTest::newRow("Esc in the password box") << "a" << "txtPassword" << int(Qt::Key_Escape) << storno << QStringList()
                                             << false;
    QTest::newRow("Esc on OK") << "a" << "cmdOk" << int(Qt::Key_Escape) << storno << QStringList() << false;
}

void TestPrihlaseni::klavesyDialogu()
{
    QFETCH(QString, heslo);
    QFETCH(QString, ovladac);
    QFETCH(int, klavesa);
    QFETCH(QStringList, stisknuta);
    QFETCH(QStringList, zpravy);
    QFETCH(bool, prihlasen);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spust();
    ramec::relace().PrihlaseniNabidnuto = true;
    QStringList videno;
    p.dialogy.push_back([&](QDialog& dlg) {
        auto* jmeno = dlg.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
        jmeno->clear();
        QTest::keyClicks(jmeno, QStringLiteral("Administrator"));
        QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("txtPassword")), heslo);
        videno = klavesnice::stiskni(dlg, dlg.findChild<QWidget*>(ovladac), klavesa);
        return dlg.result();
    });
    if (!zpravy.isEmpty())
        ramec::zrusPrihlaseni(p);
    w->mnuNastPrih_Click();
    QCOMPARE(videno, stisknuta);
    QCOMPARE(p.texty(), zpravy);
    QCOMPARE(ramec::relace().Prihlasen, prihlasen);
    QCOMPARE(ramec::relace().PrihlaseniZruseno, !prihlasen);
}

void TestPrihlaseni::neuspesneDruhePrihlaseniPonechaUzivatele()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(p.modalniDialogy, QStringList{QStringLiteral("frmLogin")});

    testprostredi::otevri(ramec::relace().CestaDatabaze)
        ->execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('Novak', ?, 'admin')"),
                  heslo::zahesuj(QStringLiteral("n")));
    ramec::zadejPrihlaseni(p, QStringLiteral("Novak"), QStringLiteral("spatne"));
    ramec::zrusPrihlaseni(p);
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();

    QCOMPARE(p.texty(), QStringList{HESLO});
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(ramec::relace().PrihlasenyUzivatel, QStringLiteral("Administrator"));
    QCOMPARE(ramec::relace().HesloUzivatele, QStringLiteral("a"));
    QCOMPARE(nastaveni::cti(QStringLiteral("lastlogin")), QStringLiteral("Administrator"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("stbKalvemPanel1"))->text(), QStringLiteral("Uživatel : Administrator"));
    QVERIFY(ramec::polozka(QStringLiteral("mnuAdmi"))->isVisible());
    // The refused attempt still reopened the file: the session works on a live handle.
    QCOMPARE(ramec::relace().dbHlavni->count(QStringLiteral("SELECT count(*) FROM uzivatele")), 2);
}

void TestPrihlaseni::nepristupnaDatabazeOdhlasi()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    ramec::relace().dbHlavni.reset();
    priprav(JineHesloDatabaze, cesta);

    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QCOMPARE(p.texty(), QStringList{NEPRISTUPNA});
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!ramec::polozka(QStringLiteral("mnuRizi"))->isVisible());
}

// A login refused as damaged leaves nobody logged in and no connection to the file: the
// old session's connection goes too, and quitting writes nothing into the refused file.
void TestPrihlaseni::odmitnutePrihlaseniNezapisuje()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    // Damaged meanwhile, and marked to be checked.
    QVERIFY(havarie::poskodStrom(cesta, 4096));
    QVERIFY(kdb::denik::oznac(cesta));

    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QCOMPARE(p.texty(), QStringList{POSKOZENA.arg(cesta)});
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!ramec::relace().dbHlavni);
    QVERIFY(ramec::relace().PrihlasenyUzivatel.isEmpty());
    QVERIFY(ramec::relace().HesloUzivatele.isEmpty());
    const QByteArray odmitnuty = obsah(cesta);
    ramec::vycisti(); // the program quits
    QVERIFY(obsah(cesta) == odmitnuty);
}

namespace {

// Another program, working in the file `cesta` of the logged-in session, crashes in the middle
// of a write, and its journal is cut short, or (`necitelny`) kept for that program's user
// alone: the next read of the file meets it.
void uriznoutDenikZaBehu(const QString& cesta, bool necitelny = false)
{
    QVERIFY(havarie::zabijUprostredTransakce(cesta, 4096, QStringLiteral("UPDATE vypln SET x = randomblob(500)")));
    if (necitelny)
        QVERIFY(QFile::setPermissions(cesta + QStringLiteral("-journal"), QFile::WriteOwner));
    else
        QVERIFY(havarie::zkratDenik(cesta, 4096));
}

// A database with rows enough for a crash to leave part of its change in the file.
QString databazeSVyplni(const QTemporaryDir& d)
{
    const QString cesta = ramec::pripravDatabazi(d);
    testprostredi::otevri(cesta)->exec(QStringLiteral(
        "CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO vypln SELECT randomblob(500) FROM n"));
    return cesta;
}

// The user logged in on `cesta` with the register open, while another program crashes in the
// file and its journal is cut short (uriznoutDenikZaBehu()); nullptr when a step failed.
MDIKalvem* prihlasenPriHavarii(ScriptedPrompts& p, const QString& cesta, bool necitelny = false)
{
    MDIKalvem* w = ramec::spustAPrihlas(p);
    ramec::polozka(QStringLiteral("mnuRiziPreh"))->trigger();
    if (!okna::instance(QStringLiteral("frmKalvemGrd")))
        return nullptr;
    uriznoutDenikZaBehu(cesta, necitelny);
    return QTest::currentTestFailed() ? nullptr : w;
}

} // namespace

void TestPrihlaseni::uriznutyDenikZaBehuUkonciRelaci_data()
{
    QTest::addColumn<bool>("odkaz");
    QTest::addColumn<bool>("necitelny"); // the journal is not cut, but this user may not read it
    QTest::newRow("the file itself") << false << false;
    QTest::newRow("a link to the file") << true << false;
    QTest::newRow("the file itself, a journal this user may not read") << false << true;
}

// Another program crashes in the middle of a write and its journal is cut short while the
// user works: the next read of the open connection, the rights refresh on its timer,
// meets it. The session ends as a refused login ends it, with the login's message, and
// the file and its journal stay as the crash left them. A session opened through a link
// meets the journal beside the file the link leads to.
void TestPrihlaseni::uriznutyDenikZaBehuUkonciRelaci()
{
    QFETCH(bool, odkaz);
    QFETCH(bool, necitelny);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = databazeSVyplni(*d);
    auto jinde = testprostredi::novaSlozka();
    const QString zvolena = odkaz ? jinde->filePath(QStringLiteral("odkaz.mdb")) : cesta;
    if (odkaz) {
        QVERIFY(QFile::link(cesta, zvolena));
        nastaveni::zapis(QStringLiteral("databaze"), zvolena);
    }
    MDIKalvem* w = prihlasenPriHavarii(p, cesta, necitelny);
    QVERIFY(w);
    const QString denik = cesta + QStringLiteral("-journal");
    const QByteArray soubor = obsah(cesta);
    std::optional<BezPrekonaniPrav> bezPrav;
    if (necitelny)
        bezPrav.emplace();
    const QByteArray zbytek = necitelny ? QByteArray() : obsah(denik);

    w->tmrPrava_Timer();
    const QString zprava = necitelny ? NECITELNY_DENIK : NEUPLNY_DENIK;
    CEKEJ_ZPRAVY(p, QStringList{zprava.arg(zvolena).replace(zvolena + QStringLiteral("-journal"), denik)}, ramec::poKonciRelace());
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!ramec::relace().dbHlavni);
    QVERIFY(ramec::relace().PrihlasenyUzivatel.isEmpty());
    QVERIFY(!okna::instance(QStringLiteral("frmKalvemGrd")));
    QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
    ramec::vycisti();
    bezPrav.reset();
    QVERIFY(obsah(cesta) == soubor);
    if (necitelny) {
        // Nothing outlasts the journal: its owner's opening replays it.
        QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);
        QVERIFY(QFile::setPermissions(denik, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(testprostredi::otevri(cesta)->count(QStringLiteral("SELECT count(*) FROM vypln")), 2000);
        QVERIFY(!QFile::exists(denik));
        return;
    }
    QVERIFY(obsah(denik) == zbytek);
    QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::NeprehratelnyDenik);
}

void TestPrihlaseni::odmitnutiJinymOtevrenimUkonciRelaci_data()
{
    QTest::addColumn<bool>("denikZustal");
    QTest::newRow("the cut journal moved away") << false;
    QTest::newRow("the cut journal still there") << true;
}

// Another copy crashes while the user works, another opening refuses the file for its cut
// journal, and the journal may be moved away before the session reads again: the rights
// refresh ends the session with the refusal's message, which asks to move the journal only
// while it is there, and nothing is written into the file, not even at quitting.
void TestPrihlaseni::odmitnutiJinymOtevrenimUkonciRelaci()
{
    QFETCH(bool, denikZustal);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = databazeSVyplni(*d);
    MDIKalvem* w = prihlasenPriHavarii(p, cesta);
    QVERIFY(w);
    const QString denik = cesta + QStringLiteral("-journal");
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QFAIL("the file opened beside a journal cut short");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::NeprehratelnyDenik);
    }
    if (!denikZustal)
        QVERIFY(QFile::rename(denik, d->filePath(QStringLiteral("presunuty"))));
    const QByteArray soubor = obsah(cesta);

    w->tmrPrava_Timer();
    // The refresh itself ends it; a cut journal still there stops its read, which ends it
    // once the refresh is over.
    QCOMPARE(!ramec::relace().dbHlavni, !denikZustal);
    CEKEJ_ZPRAVY(p, QStringList{(denikZustal ? NEUPLNY_DENIK : POSKOZENA).arg(cesta)}, ramec::poKonciRelace());
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!ramec::relace().dbHlavni);
    CEKEJ_VERIFY(!okna::instance(QStringLiteral("frmKalvemGrd")), trpelivost::klid()); // deleted once closed
    ramec::vycisti();
    QVERIFY(obsah(cesta) == soubor);
}

void TestPrihlaseni::uriznutyDenikHlasenJednou_data()
{
    QTest::addColumn<QString>("prikaz");
    QTest::addColumn<bool>("necitelny"); // the journal is not cut, but this user may not read it
    QTest::newRow("the copy: its check of the right") << "mnuNastKopi" << false;
    QTest::newRow("a conversion") << "konverze" << false;
    QTest::newRow("the copy, a journal this user may not read") << "mnuNastKopi" << true;
    QTest::newRow("a conversion, a journal this user may not read") << "konverze" << true;
}

// A command that meets a crash's cut journal says nothing of its own (no failed write, no
// engine text): the session ends with the login's message, once.
void TestPrihlaseni::uriznutyDenikHlasenJednou()
{
    QFETCH(QString, prikaz);
    QFETCH(bool, necitelny);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = databazeSVyplni(*d);
    ramec::spustAPrihlas(p);
    uriznoutDenikZaBehu(cesta, necitelny);
    if (QTest::currentTestFailed())
        return;
    std::optional<BezPrekonaniPrav> bezPrav;
    if (necitelny)
        bezPrav.emplace();
    if (prikaz == QLatin1String("konverze")) {
        sluzby::Konverze01();
    } else {
        p.soubory.push_back(d->filePath(QStringLiteral("kopie.mdb")));
        ramec::polozka(prikaz)->trigger();
    }
    CEKEJ_ZPRAVY(p, QStringList{(necitelny ? NECITELNY_DENIK : NEUPLNY_DENIK).arg(cesta)}, ramec::poKonciRelace());
    QVERIFY(!ramec::relace().Prihlasen);
    QVERIFY(!QFile::exists(d->filePath(QStringLiteral("kopie.mdb"))));
}

void TestPrihlaseni::tentyzUzivatel_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("tentyz");
    QTest::newRow("same spelling") << "Novak" << "Novak" << true;
    QTest::newRow("letter case") << "Novak" << "NOVAK" << true;
    QTest::newRow("letter case of diacritics") << "Šárka" << "šÁRKA" << true;
    QTest::newRow("diacritics count") << "Novak" << "Novák" << false;
    QTest::newRow("another name") << "Novak" << "Dvorak" << false;
}

void TestPrihlaseni::tentyzUzivatel()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, tentyz);
    testprostredi::SouborDatabaze soubor;
    QCOMPARE(prihlaseni::tentyzUzivatel(*soubor.db, a, b), tentyz);
    // The key agrees: a second user of the same name is refused.
    kdb::Database& db = *soubor.db;
    QCOMPARE(db.execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, 'x', 'admin')"), a),
             1);
    QCOMPARE(db.execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, 'x', 'admin')"), b),
             tentyz ? 0 : 1);
}

// The windows the administrator left open go when another user logs in; the same user,
// in any letter case, keeps them, and so does a login that is refused.
void TestPrihlaseni::jinyUzivatelZavreOkna_data()
{
    QTest::addColumn<QString>("jmeno");
    QTest::addColumn<QString>("heslo");
    QTest::addColumn<bool>("zustanou");
    QTest::addColumn<QString>("uzivatel"); // logged in afterwards
    QTest::addColumn<QStringList>("zpravy");
    QTest::newRow("a user without rights") << "Novak" << "n" << false << "Novak" << QStringList();
    QTest::newRow("the same user") << "Administrator" << "a" << true << "Administrator" << QStringList();
    QTest::newRow("the same user in other case") << "ADMINISTRATOR" << "a" << true << "ADMINISTRATOR" << QStringList();
    QTest::newRow("another user, wrong password") << "Novak" << "x" << true << "Administrator" << QStringList{HESLO};
    // Nobody is logged in afterwards: nothing of the session before stays usable.
    // Nobody is logged in afterwards, not even by name.
    QTest::newRow("the file can no longer be read") << "Administrator" << "a" << false << ""
                                                    << QStringList{NEPRISTUPNA};
}

void TestPrihlaseni::jinyUzivatelZavreOkna()
{
    QFETCH(QString, jmeno);
    QFETCH(QString, heslo);
    QFETCH(bool, zustanou);
    QFETCH(QString, uzivatel);
    QFETCH(QStringList, zpravy);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = spustSNovakem(p);
    ramec::polozka(QStringLiteral("mnuCiseKate"))->trigger();
    ramec::polozka(QStringLiteral("mnuAdmiUziv"))->trigger();
    const QStringList okna = {QStringLiteral("frmNebezpeciKateGrd"), QStringLiteral("frmUzivatele")};
    QCOMPARE(otevrenaOkna(w), okna);

    const bool necitelna = zpravy == QStringList{NEPRISTUPNA};
    if (necitelna) {
        QFile f(ramec::relace().CestaDatabaze);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    ramec::zadejPrihlaseni(p, jmeno, heslo);
    if (!zpravy.isEmpty() && !necitelna)
        ramec::zrusPrihlaseni(p); // the dialog comes back after a refusal
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QCOMPARE(p.texty(), zpravy);
    QCOMPARE(ramec::relace().PrihlasenyUzivatel, uzivatel);
    QCOMPARE(ramec::relace().Prihlasen, !necitelna);
    QCOMPARE(otevrenaOkna(w), zustanou ? okna : QStringList());
    QCOMPARE(okna::instance(QStringLiteral("frmUzivatele")) != nullptr, zustanou);
    // Nothing is left that shows the user list to the new user, or to nobody.
    QCOMPARE(ramec::polozka(QStringLiteral("mnuAdmiUziv"))->isEnabled() &&
                 ramec::polozka(QStringLiteral("mnuAdmi"))->isVisible(),
             zustanou);
    QCOMPARE(p.chyby, QStringList{});
}

// A window that refuses to close, as its close box would find it, keeps the session of the
// user logged in: nothing of the login happens.
void TestPrihlaseni::ponechaneOknoZastaviPrihlaseni()
{
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*d);
    MDIKalvem* w = spustSNovakem(p);
    ramec::polozka(QStringLiteral("mnuCiseSyst"))->trigger();
    ramec::polozka(QStringLiteral("mnuAdmiUziv"))->trigger();
    // Another copy makes the workplace tree too deep: the workplaces window refuses to close.
    const QString koren = QStringLiteral("Koren") + QString(25, QLatin1Char('x'));
    const QString hala = QStringLiteral("Hala") + QString(26, QLatin1Char('x'));
    auto jina = testprostredi::otevri(ramec::relace().CestaDatabaze);
    jina->execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ''), (?, ?)"), koren, hala,
                  koren);
    // Mended at the end whatever happens: the cleanup closes the windows.
    auto oprav = [&] { jina->execute(QStringLiteral("DELETE FROM systemy WHERE system = ?"), hala); };
    const auto poKonci = qScopeGuard(oprav);

    ramec::zadejPrihlaseni(p, QStringLiteral("Novak"), QStringLiteral("n"));
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Strom systémů se systémem '") + hala +
                                    QStringLiteral("' přesahuje maximální povolenou délku. Upravte systém/strom "
                                                   "systémů.")});
    QCOMPARE(otevrenaOkna(w), (QStringList{QStringLiteral("frmSystemy"), QStringLiteral("frmUzivatele")}));
    const Relace& s = ramec::relace();
    QVERIFY(s.Prihlasen);
    QCOMPARE(s.PrihlasenyUzivatel, QStringLiteral("Administrator"));
    QCOMPARE(s.HesloUzivatele, QStringLiteral("a"));
    QCOMPARE(nastaveni::cti(QStringLiteral("lastlogin")), QStringLiteral("Administrator"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("stbKalvemPanel1"))->text(), QStringLiteral("Uživatel : Administrator"));
    QVERIFY(ramec::polozka(QStringLiteral("mnuAdmiUziv"))->isEnabled());

    // Once the tree is mended, the window lets itself be closed and the login goes through.
    oprav();
    ramec::zadejPrihlaseni(p, QStringLiteral("Novak"), QStringLiteral("n"));
    ramec::polozka(QStringLiteral("mnuNastPrih"))->trigger();
    QCOMPARE(p.texty().size(), 1);
    QCOMPARE(ramec::relace().PrihlasenyUzivatel, QStringLiteral("Novak"));
    QCOMPARE(otevrenaOkna(w), QStringList());
    QCOMPARE(p.chyby, QStringList{});
}
