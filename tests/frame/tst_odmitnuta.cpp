#include "tst_odmitnuta.h"

#include "ramec.h"
#include "support/havarie.h"
#include "support/mezsouboru.h"
#include "support/odpojitelny.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "risk/data.h"
#include "risk/oknorizika.h"

#include "catalogues/stav.h"
#include "core/nastaveni.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "evaluation/stav.h"
#include "db/ochrana/hlidac.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "regulations/stav.h"
#include "ui/okna.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <utility>

namespace {

const QString POSKOZENA = QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.");
const QString NEUPLNY_DENIK = QStringLiteral(
    "Databáze '%1' je poškozená ! Deník '%1-journal', který u ní zůstal po havárii, je neúplný a rozepsané změny "
    "podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte jinam (nesmí zůstat u obnovené databáze).");

// How the file is refused while the session has it open.
enum Odmitnuti {
    Znacka,        // another opening found it damaged and marked it
    ZnackaUDeniku, // the same beside a crash's journal whose header never reached the disk
    UriznutyDenik  // another program crashed in it, and its journal is cut short
};

// Drives a command up to the moment before its write: the file is refused then.
using Priprava = std::function<void(ScriptedPrompts&, const QTemporaryDir&)>;
// Starts the write.
using Zapis = std::function<void()>;

template <typename T = QWidget>
T* prvek(const char* okno, const char* jmeno)
{
    QWidget* w = okna::instance(QString::fromLatin1(okno));
    T* p = w ? w->findChild<T*>(QString::fromLatin1(jmeno)) : nullptr;
    if (!p)
        qWarning("no control %s in %s", jmeno, okno);
    return p;
}

void zobraz(const char* okno)
{
    okna::zobraz(QString::fromLatin1(okno));
    QCoreApplication::processEvents();
}

void klik(const char* okno, const char* tlacitko)
{
    if (auto* b = prvek<QAbstractButton>(okno, tlacitko))
        b->click();
}

void napis(const char* okno, const char* pole, const QString& text)
{
    if (auto* t = prvek<QLineEdit>(okno, pole))
        t->setText(text);
}

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Priprava)
Q_DECLARE_METATYPE(Zapis)

void TestOdmitnutaDatabaze::init()
{
    ramec::vycisti();
}

void TestOdmitnutaDatabaze::cleanup()
{
    ramec::vycisti();
}

void TestOdmitnutaDatabaze::zapisJenOdmitnuti_data()
{
    QTest::addColumn<Priprava>("priprava");
    QTest::addColumn<Zapis>("zapis");
    QTest::addColumn<QStringList>("otazky"); // asked by the command before it writes
    QTest::addColumn<int>("odmitnuti");

    // Every command once for each way the file is refused.
    const auto radek = [](const char* nazev, Priprava priprava, Zapis zapis, const QStringList& otazky = {}) {
        QTest::addRow("%s, marked", nazev) << priprava << zapis << otazky << int(Znacka);
        QTest::addRow("%s, cut journal", nazev) << priprava << zapis << otazky << int(UriznutyDenik);
    };

    const Priprava novyUzivatel = [](ScriptedPrompts&, const QTemporaryDir&) {
        zobraz("frmUzivateleAdd");
        napis("frmUzivateleAdd", "txtLogin", QStringLiteral("eva"));
        auto* cbo = prvek<QComboBox>("frmUzivateleAdd", "cboSkupina");
        cbo->setCurrentIndex(cbo->findText(QStringLiteral("admin")));
    };
    const Zapis ulozUzivatele = [] { klik("frmUzivateleAdd", "cmdUlozit"); };
    radek("new user", novyUzivatel, ulozUzivatele);
    // The journal is no cut one: the refusal is the damaged file's.
    QTest::newRow("new user, marked beside a journal never written")
        << novyUzivatel << ulozUzivatele << QStringList() << int(ZnackaUDeniku);
    radek("own password", [](ScriptedPrompts&, const QTemporaryDir&) {
        zobraz("frmChPassw");
        napis("frmChPassw", "txtOldPassw", QStringLiteral("a"));
        napis("frmChPassw", "txtNewPassw", QStringLiteral("b"));
        napis("frmChPassw", "txtNewPasswC", QStringLiteral("b"));
    }, [] { klik("frmChPassw", "cmdOk"); });
    radek("catalogue entry", [](ScriptedPrompts&, const QTemporaryDir&) {
        stavCiselniku().RezimPracovnik = QStringLiteral("novy");
        zobraz("frmPrac");
        napis("frmPrac", "txtPrac", QStringLiteral("svářeč"));
    }, [] { klik("frmPrac", "cmdUlozit"); });
    radek("scale entry", [](ScriptedPrompts&, const QTemporaryDir&) {
        stavHodnoceni().RezimZavaznost = QStringLiteral("novy");
        zobraz("frmZavaznost");
        napis("frmZavaznost", "txtZavaznostPopis", QStringLiteral("Střední"));
        napis("frmZavaznost", "txtZavaznostHodnota", QStringLiteral("2"));
    }, [] { klik("frmZavaznost", "cmdUlozit"); });
    radek("regulation", [](ScriptedPrompts&, const QTemporaryDir&) {
        ramec::relace().dbHlavni->execute(QStringLiteral("INSERT INTO typ (typ, zkratka) VALUES ('Zákon', 'Z')"));
        stavPredpisu().RezimPredpis = QStringLiteral("novy");
        zobraz("frmPredpis");
        prvek<QComboBox>("frmPredpis", "cmbTyp")->setCurrentIndex(0);
        napis("frmPredpis", "txtCislo", QStringLiteral("CA 1"));
        prvek<QPlainTextEdit>("frmPredpis", "txtNazev")->setPlainText(QStringLiteral("Norma"));
    }, [] { klik("frmPredpis", "cmdUlozit"); });
    radek("formula", [](ScriptedPrompts&, const QTemporaryDir&) {
        zobraz("frmVypocet");
        napis("frmVypocet", "txtVypocet_1", QStringLiteral("Z*P"));
        prvek<QAbstractButton>("frmVypocet", "optVypocet_1")->setChecked(true);
    }, [] { klik("frmVypocet", "cmdUlozit"); });
    // The export remembers the chosen folder before anything is written: a refused file
    // gives no workbook either.
    radek("export folder", [](ScriptedPrompts& p, const QTemporaryDir& d) {
        zobraz("frmExportXls");
        klik("frmExportXls", "cmdExport");
        p.soubory.push_back(d.filePath(QStringLiteral("vystup.xlsx")));
    }, [] { klik("frmExportXls", "cmdExport"); });
    // The layout dialog that met the refusal closes itself, so that nothing of the session
    // is left waiting for the user.
    radek("register layout", [](ScriptedPrompts& p, const QTemporaryDir&) {
        zobraz("frmKalvemGrd");
        p.dialogy.push_back([&p](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"))->setEditText(QStringLiteral("Moje"));
            d.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
            if (d.isVisible())
                p.chyby << QStringLiteral("the layout dialog stayed open after the refusal");
            return d.result();
        });
    }, [] { klik("frmKalvemGrd", "cmdNastaveni"); });
    radek(
        "deleting every risk",
        [](ScriptedPrompts& p, const QTemporaryDir&) { p.odpovedi = {Prompts::Volba::Ano, Prompts::Volba::Ano}; },
        [] { ramec::polozka(QStringLiteral("mnuAdmiVymaz"))->trigger(); },
        {QStringLiteral("Pozor!!! Zvolili jste vymazání všech záznamů přehledu rizik. Chcete pokračovat?"),
         QStringLiteral("Potvrzením této volby dojde k nevratnému vymazání všech záznamů tabulky rizik. Chcete pokračovat?")});
}

// The file is refused while a window of the session is ready to write: another opening found
// it damaged, or another program crashed in it leaving a cut journal. The command says
// nothing of its own (no failed write), and the session ends with the refusal's message,
// once; nothing reaches the file.
void TestOdmitnutaDatabaze::zapisJenOdmitnuti()
{
    QFETCH(Priprava, priprava);
    QFETCH(Zapis, zapis);
    QFETCH(QStringList, otazky);
    QFETCH(int, odmitnuti);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    if (odmitnuti == UriznutyDenik) // rows enough for a crash to leave part of its change
        testprostredi::otevri(cesta)->exec(QStringLiteral(
            "CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO vypln SELECT randomblob(500) FROM n"));
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    priprava(p, *d);
    QCOMPARE(p.texty(), QStringList());
    QVERIFY(ramec::polozka(QStringLiteral("mnuNastKopi"))->isVisible());
    if (odmitnuti == ZnackaUDeniku) {
        QFile denik(cesta + QStringLiteral("-journal"));
        QVERIFY(denik.open(QIODevice::WriteOnly));
        QCOMPARE(denik.write(QByteArray(512, '\0')), 512);
    }
    if (odmitnuti == Znacka || odmitnuti == ZnackaUDeniku) {
        QVERIFY(kdb::denik::oznacOdmitnuty(kdb::hlidac::cestaEnginu(cesta), kdb::denik::Znacka::Poskozeny));
    } else {
        QVERIFY(havarie::zabijUprostredTransakce(cesta, 4096, QStringLiteral("UPDATE vypln SET x = randomblob(500)")));
        QVERIFY(havarie::zkratDenik(cesta, 4096));
    }
    const QByteArray soubor = obsah(cesta);

    zapis();
    CEKEJ_VERIFY(!ramec::relace().Prihlasen,
                 trpelivost::nebo(trpelivost::zprav(p, otazky.size() + 1), ramec::poKonciRelace()));
    QCOMPARE(p.texty(), otazky + QStringList{(odmitnuti == UriznutyDenik ? NEUPLNY_DENIK : POSKOZENA).arg(cesta)});
    QCOMPARE(p.zpravy[otazky.size()].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!ramec::relace().dbHlavni);
    // The menus of nobody logged in: no item that the session's rights showed stays.
    QVERIFY(!ramec::polozka(QStringLiteral("mnuNastKopi"))->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
    QVERIFY(!QFile::exists(d->filePath(QStringLiteral("vystup.xlsx"))));
    // A cut journal stops a command at its first read, which may come before its file dialog.
    if (odmitnuti == UriznutyDenik)
        p.soubory.clear();
    ramec::vycisti();
    QVERIFY(obsah(cesta) == soubor);
}

void TestOdmitnutaDatabaze::zmenaNevracena_data()
{
    QTest::addColumn<bool>("prehled"); // the register is open behind the window that saves
    QTest::newRow("alone") << false;
    QTest::newRow("the register open") << true;
}

// A save whose write, and then the engine's undo of it, fail for the file (here: past the
// largest file size allowed): the session cannot read the file any more. It ends with the one
// sentence that says so, no window reads or shows anything of its own, the menus are those of
// nobody logged in, and the next opening undoes the change.
void TestOdmitnutaDatabaze::zmenaNevracena()
{
    QFETCH(bool, prehled);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    // The workers' pages lie far past the limit, the journal of one more worker below it.
    testprostredi::otevri(cesta)->exec(QStringLiteral(
        "CREATE TABLE vypln (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO vypln SELECT randomblob(500) FROM n; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
        "FROM n WHERE i < 3000) INSERT INTO pracovnici (pracovnik) SELECT 'p' || (10000 + i) FROM n"));
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    QVERIFY(ramec::polozka(QStringLiteral("mnuNastKopi"))->isVisible());
    if (prehled)
        zobraz("frmKalvemGrd");
    stavCiselniku().RezimPracovnik = QStringLiteral("novy");
    zobraz("frmPrac");
    napis("frmPrac", "txtPrac", QStringLiteral("svářeč"));
    QCOMPARE(p.texty(), QStringList());
    {
        MezSouboru mez(64 * 1024);
        QVERIFY(mez.nastaveno());
        klik("frmPrac", "cmdUlozit");
        CEKEJ_VERIFY(!ramec::relace().Prihlasen, trpelivost::nebo(trpelivost::zprav(p, 1), ramec::poKonciRelace()));
        QCOMPARE(p.texty(),
                 QStringList{QStringLiteral("Změna nebyla do databáze '%1' uložena a program z databáze nemůže dále číst "
                                            "(chyba čtení nebo zápisu souboru: soubor by překročil největší dovolenou "
                                            "velikost souboru). Rozepsaná změna bude vrácena při příštím otevření "
                                            "databáze.")
                                 .arg(cesta)});
        QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
        QVERIFY(!ramec::relace().dbHlavni);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
        QVERIFY(!ramec::polozka(QStringLiteral("mnuNastKopi"))->isVisible());
        QVERIFY(!ramec::polozka(QStringLiteral("mnuRizi"))->isVisible());
        QVERIFY(ramec::polozka(QStringLiteral("mnuNastKone"))->isVisible());
        QVERIFY(QFile::exists(cesta + QStringLiteral("-journal")));
    }
    ramec::vycisti();
    auto db = testprostredi::otevri(cesta);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM pracovnici")), 3000);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), 500);
}

namespace {

// Scripted prompts that run `priUlozeni` as the next save dialog shows: the volume goes while the
// user picks the file, after the command has read what it shows.
class PromptyVolby : public ScriptedPrompts {
public:
    std::function<void()> priUlozeni;

protected:
    QString ukazUlozeni(const SouborovyDialog& d) override
    {
        if (const std::function<void()> f = std::exchange(priUlozeni, {}))
            f();
        return ScriptedPrompts::ukazUlozeni(d);
    }
};

// A command run on a database whose volume is gone; `odpoj` pulls the volume out, where the command
// needs it pulled (most of them before they start). It gets the risk that the database holds.
using PrikazNaSvazku = std::function<void(PromptyVolby&, const std::function<void()>& odpoj, qint64 id)>;

// A modal dialog that met the file gone closes itself: nothing waits for the user. Only its own
// calls are run here; the session's end waits for the modal dialog to go.
void dialogOdejde(ScriptedPrompts& p, QDialog& d, const char* co)
{
    QCoreApplication::sendPostedEvents(&d, QEvent::MetaCall);
    if (d.isVisible())
        p.chyby << QStringLiteral("%1 stayed open").arg(QLatin1String(co));
}

// A file that a command on the volume writes in another folder, named `co` for the command; the
// test removes it.
QString jinySoubor(const char* co, const char* pripona)
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("kalvem-svazek-%1-%2.%3")
                      .arg(QLatin1String(co), QString::number(QCoreApplication::applicationPid()),
                           QLatin1String(pripona)));
}

QAction* menu(const char* nazev)
{
    return ramec::polozka(QString::fromLatin1(nazev));
}

// Closes the window `okno`, as its close box does.
void zavriOkno(const char* okno)
{
    if (QWidget* w = okna::instance(QString::fromLatin1(okno)))
        w->close();
}

} // namespace

Q_DECLARE_METATYPE(PrikazNaSvazku)

void TestOdmitnutaDatabaze::svazekPryc_data()
{
    QTest::addColumn<PrikazNaSvazku>("prikaz");
    QTest::addColumn<bool>("zmena"); // a change of the user's was being written
    QTest::addColumn<bool>("zvolit"); // the command cleared the session's path: the file is chosen again

    const auto otevri = [](const char* polozka) {
        return PrikazNaSvazku([polozka](ScriptedPrompts&, const std::function<void()>& odpoj, qint64) {
            odpoj();
            menu(polozka)->trigger();
        });
    };
    // Opened while the volume was there, closed after it went.
    const auto zavri = [](const char* polozka, const char* okno) {
        return PrikazNaSvazku([polozka, okno](ScriptedPrompts&, const std::function<void()>& odpoj, qint64) {
            menu(polozka)->trigger();
            QCoreApplication::processEvents();
            odpoj();
            zavriOkno(okno);
        });
    };
    QTest::newRow("saving a risk") << PrikazNaSvazku([](ScriptedPrompts&, const std::function<void()>& odpoj, qint64 id) {
        QWidget* o = oknorizika::otevri("upravit", id);
        oknorizika::c<QWidget>(o, "txtPoznamky")->setProperty("plainText", QStringLiteral("upraveno"));
        odpoj();
        oknorizika::c<QAbstractButton>(o, "cmdUlozit")->click();
    }) << true << false;
    QTest::newRow("opening the register") << otevri("mnuRiziPreh") << false << false;
    QTest::newRow("opening the formulas") << otevri("mnuHodnVypo") << false << false;
    QTest::newRow("opening the users") << otevri("mnuAdmiUziv") << false << false;
    QTest::newRow("opening a scale") << otevri("mnuHodnZava") << false << false;
    QTest::newRow("opening a catalogue") << otevri("mnuCiseOchr") << false << false;
    QTest::newRow("opening the register's layout dialog")
        << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64) {
               menu("mnuRiziPreh")->trigger();
               QCoreApplication::processEvents();
               odpoj();
               // The dialog that met the file gone closes itself: nothing waits for the user. Only
               // its own calls are run here; the session's end waits for the modal dialog to go.
               p.dialogy.push_back([&p](QDialog& d) {
                   QCoreApplication::sendPostedEvents(&d, QEvent::MetaCall);
                   if (d.isVisible())
                       p.chyby << QStringLiteral("the layout dialog stayed open with no names");
                   return d.result();
               });
               klik("frmKalvemGrd", "cmdNastaveni");
           })
        << false << false;
    QTest::newRow("OK of the register's layout dialog")
        << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64) {
               menu("mnuRiziPreh")->trigger();
               QCoreApplication::processEvents();
               p.dialogy.push_back([odpoj](QDialog& d) {
                   odpoj();
                   d.findChild<QComboBox*>(QStringLiteral("cmbNastaveni"))->setEditText(QStringLiteral("Moje"));
                   d.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
                   return d.result();
               });
               klik("frmKalvemGrd", "cmdNastaveni");
           })
        << true << false;
    // The register's Export hands the wizard the rows it shows, read before: the export's first
    // statement is the wizard's, once its choices are made (the right to export, read again). An
    // export writes nothing of the user's into the file.
    QTest::newRow("exporting the register") << PrikazNaSvazku([](ScriptedPrompts&, const std::function<void()>& odpoj, qint64) {
        menu("mnuRiziPreh")->trigger();
        QCoreApplication::processEvents();
        odpoj();
        klik("frmKalvemGrd", "cmdExport");
        klik("frmExportXls", "cmdExport"); // "Dále"
        klik("frmExportXls", "cmdExport"); // "Export"
    }) << false << false;
    // The register stores its size as it closes: no change of the user's.
    QTest::newRow("closing the register") << zavri("mnuRiziPreh", "frmKalvemGrd") << false << false;
    QTest::newRow("the rights refresh") << PrikazNaSvazku([](ScriptedPrompts&, const std::function<void()>& odpoj, qint64) {
        odpoj();
        MDIKalvem::instance()->tmrPrava_Timer();
    }) << false << false;
    // The file is still there, only its volume is not: the session ends for it, and the login
    // says nothing of its own (that the file is missing, that it cannot be opened).
    QTest::newRow("logging in again as the same user")
        << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64) {
               odpoj();
               ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
               menu("mnuNastPrih")->trigger();
           })
        << false << false;
    // A copy reads the database and writes another file.
    QTest::newRow("copying the database") << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64) {
        p.soubory.push_back(jinySoubor("kopie", "mdb"));
        odpoj();
        menu("mnuNastKopi")->trigger();
    }) << false << false;
    // A new database in another folder is made there without a read of the session's database;
    // the next read (the rights refresh, on its timer or as the main window is active again) ends
    // the session, naming the database gone with its volume, though the creation cleared the
    // session's path of a file it no longer found.
    QTest::newRow("creating a database in another folder")
        << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64) {
               const QString nova = jinySoubor("vytvoreni", "mdb");
               p.soubory.push_back(nova);
               const QString databaze = ramec::relace().CestaDatabaze;
               odpoj();
               // The system answers a look at the file from what it remembers of it for a while (a
               // second for a FUSE folder): the creation finds the file gone once that is over.
               trpelivost::cekej([&] { return !QFileInfo::exists(databaze); }, trpelivost::poCase(30000));
               if (QFileInfo::exists(databaze))
                   p.chyby << QStringLiteral("the database's file is still seen");
               menu("mnuNastVytv")->trigger();
               if (!QFile::exists(nova))
                   p.chyby << QStringLiteral("the new database was not made");
               MDIKalvem::instance()->tmrPrava_Timer();
           })
        << false << true;
    // The choice of a database clears the path of a file it does not find, as the creation does; the
    // user cancels the file dialog, and the next read ends the session.
    QTest::newRow("a choice of a database cancelled")
        << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64) {
               const QString databaze = ramec::relace().CestaDatabaze;
               odpoj();
               trpelivost::cekej([&] { return !QFileInfo::exists(databaze); }, trpelivost::poCase(30000));
               p.soubory.push_back(QString());
               menu("mnuNastVybe")->trigger();
               if (!ramec::relace().CestaDatabaze.isEmpty())
                   p.chyby << QStringLiteral("the choice kept the path of a file it did not find");
               MDIKalvem::instance()->tmrPrava_Timer();
           })
        << false << true;
    // The conversion fails at its first read: the session's end alone says so.
    QTest::newRow("converting the database") << otevri("mnuKonverze03") << false << false;
    // The volume goes while the user picks the workbook: the export's first statement after it
    // stores the folder for the next export, which nobody asked to store.
    QTest::newRow("the protective equipment export, its folder stored first")
        << PrikazNaSvazku([](PromptyVolby& p, const std::function<void()>& odpoj, qint64) {
               zobraz("frmExportOOP");
               klik("frmExportOOP", "cmdTam"); // the workers
               p.priUlozeni = odpoj;
               p.soubory.push_back(jinySoubor("oopp", "xlsx"));
               klik("frmExportOOP", "cmdTam"); // "Export"
           })
        << false << false;
    QTest::newRow("a value list of the register's filter")
        << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64) {
               menu("mnuRiziPreh")->trigger();
               QCoreApplication::processEvents();
               p.dialogy.push_back([&p, odpoj](QDialog& d) {
                   odpoj();
                   auto* pole = d.findChild<QComboBox*>(QStringLiteral("cmbPole1"));
                   pole->setCurrentIndex(1);
                   emit pole->activated(1);
                   dialogOdejde(p, d, "the filter dialog");
                   return d.result();
               });
               klik("frmKalvemGrd", "cmdFiltr");
           })
        << false << false;
    // The picker fills the regulations of each requirement as the user goes to it.
    QTest::newRow("a requirement picker's regulations")
        << PrikazNaSvazku([](ScriptedPrompts& p, const std::function<void()>& odpoj, qint64 id) {
               QWidget* o = oknorizika::otevri("upravit", id);
               p.dialogy.push_back([&p, odpoj](QDialog& d) {
                   odpoj();
                   d.findChild<QScrollBar*>(QStringLiteral("hscPozadavky"))->setValue(2);
                   dialogOdejde(p, d, "the requirement picker");
                   return d.result();
               });
               oknorizika::c<QAbstractButton>(o, "cmdvybratPozadavek")->click();
           })
        << false << false;
}

// The volume under the database is pulled out while the session is idle (a stick pulled out, a
// FUSE folder whose process ended), and then a command meets the file, whatever it is: a save, a
// window's opening or closing, a dialog's OK, an export, the rights refresh. The session ends with
// that command, with one sentence, never with the command's own message: a change not stored where the user's change
// was being written, else that the program can no longer read the file. No window stays open, and
// the file holds what it held. Once the volume is back, the login that the sentence promises works,
// reached as the sentence says: through "Přihlášení", or, where a command cleared the session's path
// of the file it did not find ("Přihlášení" is hidden then), by choosing the file first.
void TestOdmitnutaDatabaze::svazekPryc()
{
    QFETCH(PrikazNaSvazku, prikaz);
    QFETCH(bool, zmena);
    QFETCH(bool, zvolit);
    OdpojitelnySvazek svazek;
    ODPOJITELNY_NEBO_PRESKOC(svazek);
    const auto uklid = qScopeGuard([] {
        QDir tmp(QDir::tempPath());
        for (const QString& f :
             tmp.entryList({QStringLiteral("kalvem-svazek-*-%1.*").arg(QCoreApplication::applicationPid())}))
            tmp.remove(f);
    });
    PromptyVolby p;
    const QString cesta = svazek.cesta(QStringLiteral("kalvem.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    nastaveni::zapis(QStringLiteral("databaze"), cesta);
    qint64 id = 0;
    {
        auto db = testprostredi::otevri(cesta);
        data::katalogy(*db);
        id = data::ulozNove(*db, data::uplne());
        for (const auto& [klic, text] : {std::pair{1, "Chránit ruce"}, std::pair{2, "Zakrýt hrany"}})
            db->execute(QStringLiteral("INSERT INTO pozadavky VALUES (?, ?, '', '', '')"), klic,
                        QString::fromUtf8(text));
    }
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(p.texty(), QStringList());
    const QString zdroj = svazek.zdroj(QStringLiteral("kalvem.mdb"));
    QByteArray pred;
    bool odpojeno = false;
    prikaz(p, [&] {
        pred = obsah(zdroj);
        odpojeno = svazek.odpoj();
    }, id);
    QVERIFY(odpojeno);
    // The command's own first statement meets the volume gone: what it set off in the event loop
    // ends the session, never a later read (a timer's, or one the system's caches no longer answer).
    CEKEJ_VERIFY(!ramec::relace().Prihlasen, trpelivost::klid());
    QCOMPARE(p.chyby, QStringList());
    // Which of the file's calls met the missing volume first is the system's matter: both say it.
    const QString veta =
        zmena ? QStringLiteral("Změna nebyla do databáze '%1' uložena a program z databáze nemůže dále číst (%2: svazek, "
                               "na kterém soubor leží, už není připojen). Rozepsaná změna bude vrácena při příštím "
                               "otevření databáze.")
              : QStringLiteral("Program z databáze '%1' nemůže dále číst (%2: svazek, na kterém soubor leží, už není "
                               "připojen). Až bude soubor databáze opět dostupný, ") +
                    (zvolit ? QStringLiteral("zvolte jej znovu příkazem „Výběr databáze“ v nabídce „Nastavení“ a "
                                             "přihlaste se.")
                            : QStringLiteral("přihlaste se znovu."));
    QVERIFY2(p.texty() == QStringList{veta.arg(cesta, QStringLiteral("soubor databáze nelze otevřít"))} ||
                 p.texty() == QStringList{veta.arg(cesta, QStringLiteral("chyba čtení nebo zápisu souboru"))},
             qPrintable(p.texty().join(QLatin1Char('|'))));
    QCOMPARE(p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    const QStringList konec = p.texty();
    QVERIFY(!ramec::relace().dbHlavni);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
    QVERIFY(!ramec::polozka(QStringLiteral("mnuRizi"))->isVisible());
    QVERIFY(obsah(zdroj) == pred);
    {
        auto db = testprostredi::otevri(zdroj);
        kdb::overSoubor(*db);
        QCOMPARE(db->scalarText(QStringLiteral("SELECT coalesce(poznamky, '') FROM kalvem WHERE id_riziko = ?"), id),
                 std::optional<QString>(QString()));
    }

    // The volume is back: the user does what the sentence says.
    QVERIFY2(svazek.pripojZnovu(), qPrintable(svazek.chyba()));
    CEKEJ_VERIFY(QFileInfo::exists(cesta), trpelivost::poCase(30000));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("stbKalvemPanel2"))->text(),
             QStringLiteral("Aktuální databáze : ") + (zvolit ? QString() : cesta));
    QCOMPARE(menu("mnuNastPrih")->isVisible(), !zvolit);
    ramec::zadejPrihlaseni(p, QStringLiteral("Administrator"), QStringLiteral("a"));
    if (zvolit) {
        // The choice shows a new main window, whose first activation offers the login.
        p.soubory.push_back(cesta);
        menu("mnuNastVybe")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(MDIKalvem::instance());
        MDIKalvem::instance()->MDIForm_Activate();
    } else {
        menu("mnuNastPrih")->trigger();
    }
    QVERIFY(ramec::relace().Prihlasen);
    QCOMPARE(ramec::relace().dbHlavni->path(), cesta);
    // Nothing more is said than the session's end.
    QCOMPARE(p.texty(), konec);
    QCOMPARE(p.chyby, QStringList());
    ramec::vycisti();
}
