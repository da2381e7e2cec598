#include "tst_odmitnuta.h"

#include "ramec.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "catalogues/stav.h"
#include "db/denik.h"
#include "db/hlidac.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "ui/okna.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <functional>

namespace {

const QString POSKOZENA = QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.");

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

    QTest::newRow("new user") << Priprava([](ScriptedPrompts&, const QTemporaryDir&) {
        zobraz("frmUzivateleAdd");
        napis("frmUzivateleAdd", "txtLogin", QStringLiteral("eva"));
        auto* cbo = prvek<QComboBox>("frmUzivateleAdd", "cboSkupina");
        cbo->setCurrentIndex(cbo->findText(QStringLiteral("admin")));
    }) << Zapis([] { klik("frmUzivateleAdd", "cmdUlozit"); }) << QStringList();
    QTest::newRow("own password") << Priprava([](ScriptedPrompts&, const QTemporaryDir&) {
        zobraz("frmChPassw");
        napis("frmChPassw", "txtOldPassw", QStringLiteral("a"));
        napis("frmChPassw", "txtNewPassw", QStringLiteral("b"));
        napis("frmChPassw", "txtNewPasswC", QStringLiteral("b"));
    }) << Zapis([] { klik("frmChPassw", "cmdOk"); }) << QStringList();
    QTest::newRow("catalogue entry") << Priprava([](ScriptedPrompts&, const QTemporaryDir&) {
        stavCiselniku().RezimPracovnik = QStringLiteral("novy");
        zobraz("frmPrac");
        napis("frmPrac", "txtPrac", QStringLiteral("svářeč"));
    }) << Zapis([] { klik("frmPrac", "cmdUlozit"); }) << QStringList();
    QTest::newRow("formula") << Priprava([](ScriptedPrompts&, const QTemporaryDir&) {
        zobraz("frmVypocet");
        napis("frmVypocet", "txtVypocet_1", QStringLiteral("Z*P"));
        prvek<QAbstractButton>("frmVypocet", "optVypocet_1")->setChecked(true);
    }) << Zapis([] { klik("frmVypocet", "cmdUlozit"); }) << QStringList();
    // The export remembers the chosen folder before anything is written: a refused file
    // gives no workbook either.
    QTest::newRow("export folder") << Priprava([](ScriptedPrompts& p, const QTemporaryDir& d) {
        zobraz("frmExportXls");
        klik("frmExportXls", "cmdExport");
        p.soubory.push_back(d.filePath(QStringLiteral("vystup.xlsx")));
    }) << Zapis([] { klik("frmExportXls", "cmdExport"); }) << QStringList();
    QTest::newRow("deleting every risk") << Priprava([](ScriptedPrompts& p, const QTemporaryDir&) {
        p.odpovedi = {Prompts::Volba::Ano, Prompts::Volba::Ano};
    }) << Zapis([] { ramec::polozka(QStringLiteral("mnuAdmiVymaz"))->trigger(); })
       << QStringList{QStringLiteral("Pozor!!! Zvolili jste vymazání všech záznamů přehledu rizik. Chcete pokračovat?"),
                      QStringLiteral("Potvrzením této volby dojde k nevratnému vymazání všech záznamů tabulky rizik. "
                                     "Chcete pokračovat?")};
}

// Another opening refuses the file (it found the file damaged) while a window of the
// session is ready to write: the write says nothing of its own (no failed write), and the
// session ends with the refusal's message, once; nothing reaches the file.
void TestOdmitnutaDatabaze::zapisJenOdmitnuti()
{
    QFETCH(Priprava, priprava);
    QFETCH(Zapis, zapis);
    QFETCH(QStringList, otazky);
    ScriptedPrompts p;
    auto d = testprostredi::novaSlozka();
    const QString cesta = ramec::pripravDatabazi(*d);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    priprava(p, *d);
    QCOMPARE(p.texty(), QStringList());
    QVERIFY(kdb::denik::oznacOdmitnuty(kdb::hlidac::cestaEnginu(cesta), kdb::denik::Znacka::Poskozeny));
    const QByteArray soubor = obsah(cesta);

    zapis();
    QTRY_VERIFY_WITH_TIMEOUT(!ramec::relace().Prihlasen, TRPELIVOST_MS);
    QCOMPARE(p.texty(), otazky + QStringList{POSKOZENA.arg(cesta)});
    QCOMPARE(p.zpravy[otazky.size()].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!ramec::relace().dbHlavni);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
    QVERIFY(!QFile::exists(d->filePath(QStringLiteral("vystup.xlsx"))));
    ramec::vycisti();
    QVERIFY(obsah(cesta) == soubor);
}
