#include "tst_okna.h"

#include "data.h"
#include "xlsx.h"

#include "db/database.h"
#include "db/ochrana/cekani.h"
#include "db/sqlite.h"
#include "export/exportneformatovany.h"
#include "export/sesit.h"
#include "export/slozkaexportu.h"
#include "export/stav.h"
#include "export/ui/behexportu.h"
#include "export/ui/frmanimcopy.h"
#include "export/ui/frmexportoop.h"
#include "export/ui/frmexportxls.h"
#include "support/malydisk.h"
#include "plnydisk.h"
#include "support/nahradniotvirac.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"
#include "ui/okna.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

frmExportXls* pruvodce()
{
    auto* w = dynamic_cast<frmExportXls*>(okna::zobraz(QStringLiteral("frmExportXls")));
    QCoreApplication::processEvents();
    return w;
}

void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Opens the wizard on page 2 of the formatted export with the given boxes ticked.
frmExportXls* naStrane2(bool formatovany, std::initializer_list<const char*> zaskrtnout)
{
    frmExportXls* w = pruvodce();
    (formatovany ? w->optFormatovany : w->optNeformatovany)->setChecked(true);
    klik(w->cmdExport);
    for (const char* jmeno : zaskrtnout)
        w->findChild<QCheckBox*>(QString::fromLatin1(jmeno))->setChecked(true);
    return w;
}

// Letters at random: texts that do not compress into one another, so that the parts of a
// workbook and its zip take room of their own.
QString nahodnyText(QRandomGenerator& g, int delka)
{
    QString t;
    for (int i = 0; i < delka; ++i)
        t += QChar(u'a' + char16_t(g.bounded(26)));
    return t;
}

qint64 pocetRadkuSlozky(Prostredi& t)
{
    return t.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'cesta' "
                                       "AND polozka = 'export'"));
}

} // namespace

void TestOknaExportu::stranky_data()
{
    QTest::addColumn<bool>("formatovany");
    QTest::addColumn<QString>("ramec");
    QTest::newRow("formatted") << true << "fraFormatovana";
    QTest::newRow("plain") << false << "fraNeformatovana";
}

void TestOknaExportu::stranky()
{
    QFETCH(bool, formatovany);
    QFETCH(QString, ramec);
    Prostredi t;
    frmExportXls* w = pruvodce();
    QVERIFY(w);
    QVERIFY(w->optFormatovany->isChecked());
    QVERIFY(w->fraExport->isVisible());
    QCOMPARE(w->cmdExport->text(), QStringLiteral("Dále >"));
    QCOMPARE(w->cmdStorno->text(), QStringLiteral("< Zpět"));
    (formatovany ? w->optFormatovany : w->optNeformatovany)->setChecked(true);
    klik(w->cmdExport);
    QVERIFY(!w->fraExport->isVisible());
    QCOMPARE(w->fraFormatovana->isVisible(), formatovany);
    QCOMPARE(w->fraNeformatovana->isVisible(), !formatovany);
    QVERIFY(w->findChild<QGroupBox*>(ramec)->isVisible());
    QCOMPARE(w->cmdExport->text(), QStringLiteral("Export"));
    QCOMPARE(w->cmdStorno->text(), QStringLiteral("< Zpět "));
    QCOMPARE(w->txtNadpis->text(), QString());
    QCOMPARE(w->cmdVse->text(), QStringLiteral("Vybrat vše"));
    for (QCheckBox* c : w->findChildren<QCheckBox*>())
        QVERIFY(!c->isChecked());
    QCOMPARE(w->findChildren<QCheckBox*>().size(), 32);
    // Back keeps the chosen option.
    klik(w->cmdStorno);
    QVERIFY(w->fraExport->isVisible());
    QCOMPARE(w->optFormatovany->isChecked(), formatovany);
    QCOMPARE(w->cmdExport->text(), QStringLiteral("Dále >"));
    QCOMPARE(w->cmdStorno->text(), QStringLiteral("< Zpět"));
}

void TestOknaExportu::zpetZavira()
{
    Prostredi t;
    frmExportXls* w = pruvodce();
    klik(w->cmdStorno);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!okna::instance(QStringLiteral("frmExportXls")));
}

void TestOknaExportu::napovedaNaF1()
{
    Prostredi t;
    frmExportXls* w = pruvodce();
    w->optFormatovany->setFocus();
    QTest::keyClick(w->optFormatovany, Qt::Key_F1);
    // No help file lies beside the test program.
    QCOMPARE(t.p.texty(), QStringList{"Nápověda není k dispozici."});
}

void TestOknaExportu::vybratVse()
{
    Prostredi t;
    frmExportXls* w = naStrane2(true, {});
    for (QCheckBox* c : w->polozky)
        c->setChecked(true);
    klik(w->cmdVse);
    QCOMPARE(w->cmdVse->text(), QStringLiteral("Odebrat vše"));
    for (QCheckBox* c : w->polozky)
        QVERIFY(c->isChecked());
    w->chkKalvemN->setChecked(true);
    klik(w->cmdVse);
    QCOMPARE(w->cmdVse->text(), QStringLiteral("Vybrat vše"));
    for (QCheckBox* c : w->polozky)
        QVERIFY(!c->isChecked());
    QVERIFY(w->chkKalvemN->isChecked());
}

void TestOknaExportu::aktivaceVraciStranu1()
{
    Prostredi t;
    frmExportXls* w = naStrane2(false, {"chkOOPPN"});
    auto* jine = new DetskeOkno;
    jine->setObjectName(QStringLiteral("jine"));
    QMdiSubWindow* sub = t.mdi.addSubWindow(jine);
    sub->show();
    t.mdi.setActiveSubWindow(sub);
    t.mdi.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QCoreApplication::processEvents();
    QVERIFY(w->fraExport->isVisible());
    QVERIFY(w->optFormatovany->isChecked());
    QVERIFY(w->chkOOPPN->isChecked());
    sub->close();
}

void TestOknaExportu::exportFormatovany()
{
    Prostredi t;
    data::riziko(t.db(), 1, {{QStringLiteral("system"), QStringLiteral("Sklad")}});
    data::riziko(t.db(), 2, {{QStringLiteral("system"), QStringLiteral("Dílna")}});
    stavExportu().ExportId = {2, 1};
    stavExportu().ExportZrusen = true; // left over from an earlier run
    NahradniOtvirac otvirac(0);
    frmExportXls* w = naStrane2(true, {"chkSystem"});
    const QString slozka = t.slozka().filePath(QStringLiteral("vystup"));
    QVERIFY(QDir().mkpath(slozka));
    t.p.soubory.push_back(slozka + QStringLiteral("/sestava")); // typed without an extension
    t.p.odpovedi.push_back(Prompts::Volba::Ano);
    klik(w->cmdExport);

    QCOMPARE(t.p.souboroveDialogy.size(), 1);
    QCOMPARE(t.p.souboroveDialogy[0].titulek, QStringLiteral("Export dat do MS Excel"));
    QCOMPARE(t.p.souboroveDialogy[0].slozka, QDir::home().filePath(QStringLiteral("Kalvem.xlsx")));
    QCOMPARE(t.p.zpravy.size(), 1);
    QCOMPARE(t.p.zpravy.text(0), QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"));
    QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Export do MS Excel"));
    const QString soubor = slozka + QStringLiteral("/sestava.xlsx");
    QCOMPARE(otvirac.volani(), QList<QStringList>{{soubor}});
    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    QCOMPARE(x.hodnota(QStringLiteral("Kalvem"), QStringLiteral("C2")), QStringLiteral("Dílna"));
    QCOMPARE(x.hodnota(QStringLiteral("Kalvem"), QStringLiteral("C5")), QStringLiteral("Sklad"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(!stavExportu().ExportZrusen);
    QVERIFY(w->cmdExport->isEnabled());
    QVERIFY(!BehExportu::bezi());

    // The next run starts in the remembered folder.
    klik(w->cmdExport);
    t.p.soubory.push_back(QString());
    klik(w->cmdExport);
    QCOMPARE(t.p.souboroveDialogy.last().slozka, QDir(slozka).filePath(QStringLiteral("Kalvem.xlsx")));
    QCOMPARE(pocetRadkuSlozky(t), 1);
}

void TestOknaExportu::prepsaniOdmitnuto()
{
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    const QString soubor = t.slozka().filePath(QStringLiteral("Kalvem.xlsx"));
    {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ne);
    klik(w->cmdExport);
    QCOMPARE(t.p.zpravy.size(), 1);
    QCOMPARE(t.p.zpravy.text(0), QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor));
    QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Existující soubor"));
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Otaznik);
    QFile f(soubor);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    // The folder is remembered all the same; the wizard stays on page 2.
    QCOMPARE(exportrizik::posledniSlozka(t.db(), QStringLiteral("Administrator")), t.slozka().path());
    QCOMPARE(w->cmdExport->text(), QStringLiteral("Export"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
}

void TestOknaExportu::chranenyCil_data()
{
    QTest::addColumn<bool>("slozka");
    QTest::addColumn<QString>("zprava");
    QTest::newRow("write protected") << false << "Soubor '%1' je chráněn proti zápisu.";
    QTest::newRow("folder") << true << "'%1' není soubor.";
}

void TestOknaExportu::chranenyCil()
{
    QFETCH(bool, slozka);
    QFETCH(QString, zprava);
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    const QString soubor = t.slozka().filePath(QStringLiteral("Kalvem.xlsx"));
    if (slozka) {
        QVERIFY(QDir().mkpath(soubor));
    } else {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        // Write protected even for a user whom the system lets write anything.
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ano);
    klik(w->cmdExport);
    QCOMPARE(t.p.texty(), (QStringList{QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor),
                                       zprava.arg(soubor)}));
    QCOMPARE(t.p.zpravy[1].ikona, Prompts::Ikona::Kriticka);
    if (!slozka) {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    } else {
        QVERIFY(QFileInfo(soubor).isDir());
    }
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w->cmdExport->isEnabled());
}

void TestOknaExportu::cilPridruzeny_data()
{
    QTest::addColumn<QString>("pripona");
    QTest::newRow("the open database's mark") << "-kontrola";
    QTest::newRow("the open database's journal") << "-journal";
}

// A name of a file beside a database file is refused as the target, saying why; nothing is
// written, and the database goes on working.
void TestOknaExportu::cilPridruzeny()
{
    QFETCH(QString, pripona);
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    const QString soubor = t.cesta() + pripona;
    const QStringList predtim = QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    t.p.soubory.push_back(soubor);
    klik(w->cmdExport);
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("'%1' je jméno pomocného souboru databáze, který program sám maže "
                                                     "a přepisuje. Zvolte jiné jméno.")
                                          .arg(soubor)});
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtim);
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w->cmdExport->isEnabled());
}

void TestOknaExportu::cilPouzivany_data()
{
    QTest::addColumn<QString>("cil");
    QTest::newRow("the open database") << "databaze";
    QTest::newRow("a database another copy of the program has open") << "jina";
}

// A target in use is refused as creation and copy of a database refuse it: nothing is
// written, and the database goes on working.
void TestOknaExportu::cilPouzivany()
{
    QFETCH(QString, cil);
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    QString soubor = t.cesta();
    std::unique_ptr<kdb::Database> jinaKopie;
    if (cil == QLatin1String("jina")) {
        soubor = t.slozka().filePath(QStringLiteral("jina.mdb"));
        testprostredi::vytvorDatabazi(soubor);
        jinaKopie = testprostredi::otevri(soubor);
    }
    const bool existuje = QFileInfo::exists(soubor);
    QByteArray predtim;
    if (existuje) {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::ReadOnly));
        predtim = f.readAll();
    }
    const QStringList predtimVeSlozce = QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    t.p.soubory.push_back(soubor);
    QStringList zpravy;
    if (existuje) {
        t.p.odpovedi.push_back(Prompts::Volba::Ano);
        zpravy << QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor);
    }
    zpravy << QStringLiteral("Soubor %1 je používán jiným programem").arg(soubor);
    klik(w->cmdExport);
    QCOMPARE(t.p.texty(), zpravy);
    QCOMPARE(t.p.zpravy.last().titulek, QStringLiteral("Kalvem"));
    QCOMPARE(t.p.zpravy.last().ikona, Prompts::Ikona::Kriticka);

    QCOMPARE(QFileInfo::exists(soubor), existuje);
    if (existuje) {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The open database took the last export folder; its salt shows it is the same file.
        if (soubor == t.cesta())
            QCOMPARE(f.read(16), predtim.left(16));
        else
            QCOMPARE(f.readAll(), predtim);
    }
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtimVeSlozce);
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    if (jinaKopie)
        QCOMPARE(jinaKopie->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w->cmdExport->isEnabled());
}

// Another copy of the program opens the target after the export has checked it, while the
// workbook is written: the workbook does not take its place.
void TestOknaExportu::cilOtevrenBehemZapisu()
{
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    const QString soubor = t.slozka().filePath(QStringLiteral("jina.mdb"));
    testprostredi::vytvorDatabazi(soubor);
    QByteArray predtim;
    {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::ReadOnly));
        predtim = f.readAll();
    }
    const QStringList predtimVeSlozce = QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ano);
    // The sheet of risks is written only after the target passed the check at the start.
    std::unique_ptr<kdb::Database> jinaKopie;
    QTimer hlidac;
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
        frmAnimCopy* a = frmAnimCopy::instance();
        if (!jinaKopie && a && a->lblAdmi->text() == QStringLiteral("Probíhá export neformátovaných dat (kalvem)"))
            jinaKopie = testprostredi::otevri(soubor);
    });
    hlidac.start(0);
    klik(w->cmdExport);
    hlidac.stop();

    QVERIFY(jinaKopie);
    QCOMPARE(t.p.texty(), (QStringList{QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor),
                                       QStringLiteral("Soubor %1 je používán jiným programem").arg(soubor)}));
    QCOMPARE(t.p.zpravy[1].titulek, QStringLiteral("Export do MS Excel"));
    QCOMPARE(t.p.zpravy[1].ikona, Prompts::Ikona::Kriticka);
    QFile f(soubor);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), predtim);
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtimVeSlozce);
    QCOMPARE(jinaKopie->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w->cmdExport->isEnabled());
}

void TestOknaExportu::dialogZrusen()
{
    Prostredi t;
    frmExportXls* w = naStrane2(true, {"chkSystem"});
    t.p.soubory.push_back(QString());
    klik(w->cmdExport);
    QCOMPARE(pocetRadkuSlozky(t), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QCOMPARE(w->cmdExport->text(), QStringLiteral("Export"));
}

void TestOknaExportu::zruseniBehemExportu()
{
    Prostredi t;
    for (qint64 id = 1; id <= 5; ++id)
        data::riziko(t.db(), id, {{QStringLiteral("system"), QStringLiteral("S%1").arg(id)}});
    stavExportu().ExportId = {1, 2, 3, 4, 5};
    frmExportXls* w = naStrane2(true, {"chkSystem"});
    const QString soubor = t.slozka().filePath(QStringLiteral("castecny.xlsx"));
    {
        QFile starsi(soubor);
        QVERIFY(starsi.open(QIODevice::WriteOnly));
        starsi.write("starší sešit");
    }
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ano); // replace it

    // Presses "Storno" as soon as the third risk is shown.
    QTimer hlidac;
    bool stisknuto = false, tlacitkaBehem = true, aktivni = false, ooppBehem = true;
    QPointer<frmExportOOP> oopp;
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
        frmAnimCopy* a = frmAnimCopy::instance();
        if (stisknuto || !a || !a->lblAdmi->text().endsWith(QLatin1String("(3/5)")))
            return;
        stisknuto = true;
        tlacitkaBehem = w->cmdExport->isEnabled() || w->cmdStorno->isEnabled();
        aktivni = t.mdi.activeSubWindow() == a->parentWidget();
        QCOMPARE(a->windowTitle(), QStringLiteral("Export dat do sešitu MS Excel ..."));
        QCOMPARE(a->prbAnim->value(), 3);
        QCOMPARE(a->prbAnim->maximum(), 5);
        klik(a->cmdStorno);
        // A second export cannot start meanwhile, also from the other wizard opened now.
        QVERIFY(BehExportu::bezi());
        oopp = dynamic_cast<frmExportOOP*>(okna::zobraz(QStringLiteral("frmExportOOP")));
        ooppBehem = oopp && oopp->cmdTam->isEnabled();
    });
    hlidac.start(0);
    klik(w->cmdExport);
    hlidac.stop();

    QVERIFY(stisknuto);
    QVERIFY(!tlacitkaBehem);
    QVERIFY(aktivni);
    QVERIFY(oopp);
    QVERIFY(!ooppBehem);
    QVERIFY(oopp->cmdTam->isEnabled());
    // No offer to view a cancelled export.
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor)});
    QVERIFY(!stavExportu().ExportZrusen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w->cmdExport->isEnabled());
    // The risks done so far have taken the older workbook's place.
    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    QCOMPARE(x.hodnota(QStringLiteral("Kalvem"), QStringLiteral("C5")), QStringLiteral("S2"));
    QCOMPARE(x.hodnota(QStringLiteral("Kalvem"), QStringLiteral("C8")), QStringLiteral("<none>"));
    QCOMPARE(x.list(QStringLiteral("Kalvem"))->zlomy, (QList<int>{3, 6}));
    QCOMPARE(x.list(QStringLiteral("Kalvem"))->skryte.value(4), true);
}

void TestOknaExportu::navratPoExportu_data()
{
    QTest::addColumn<bool>("storno"); // "Storno" pressed with Enter as the third risk is written
    QTest::newRow("to the end, the view declined") << false;
    QTest::newRow("cancelled with Enter on the progress window's Storno") << true;
}

// A window opened before the wizard stays behind: when the progress window and the question
// after it have closed, the wizard is the active child window again, on page 1, and the
// button that started the export has the keyboard.
void TestOknaExportu::navratPoExportu()
{
    QFETCH(bool, storno);
    Prostredi t;
    t.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.mdi, TRPELIVOST_MS));
    auto* starsi = new DetskeOkno;
    starsi->setObjectName(QStringLiteral("starsi"));
    auto* pole = new QLineEdit(starsi);
    QMdiSubWindow* sub = t.mdi.addSubWindow(starsi);
    sub->show();
    t.mdi.setActiveSubWindow(sub);
    pole->setFocus();
    for (qint64 id = 1; id <= 5; ++id)
        data::riziko(t.db(), id, {{QStringLiteral("system"), QStringLiteral("S%1").arg(id)}});
    stavExportu().ExportId = {1, 2, 3, 4, 5};
    frmExportXls* w = naStrane2(true, {"chkSystem"});
    t.p.soubory.push_back(t.slozka().filePath(QStringLiteral("navrat.xlsx")));
    if (!storno)
        t.p.odpovedi.push_back(Prompts::Volba::Ne);

    QTimer hlidac;
    bool stisknuto = false;
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
        frmAnimCopy* a = frmAnimCopy::instance();
        if (!storno || stisknuto || !a || !a->lblAdmi->text().endsWith(QLatin1String("(3/5)")))
            return;
        stisknuto = true;
        QCOMPARE(QApplication::focusWidget(), a->cmdStorno);
        QTest::keyClick(a->cmdStorno, Qt::Key_Return);
    });
    hlidac.start(0);
    w->cmdExport->setFocus();
    QTest::keyClick(w->cmdExport, Qt::Key_Return);
    hlidac.stop();
    QCOMPARE(stisknuto, storno);
    QCOMPARE(t.p.texty(), storno ? QStringList() : QStringList{"Přejete si prohlédnout vytvořený export nyní?"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());

    QCOMPARE(t.mdi.activeSubWindow(), w->parentWidget());
    QVERIFY(w->fraExport->isVisible());
    QCOMPARE(QApplication::focusWidget(), w->cmdExport);
    QCOMPARE(w->cmdExport->text(), QStringLiteral("Dále >"));
    sub->close();
}

namespace {

// The progress window's label as it is painted while its workbook is finished; each text of
// the finishing also asks, from the event loop, what the label says when the loop next runs.
class Dokonceni : public QObject {
public:
    struct Malba {
        QString text;
        bool storno; // "Storno" enabled
        int pruh;    // the bar's value
    };
    struct Pruchod {
        QString krok; // the text that asked
        QString text; // the label's text then, if the window is still there
        bool bezi;    // the export still runs
    };

    explicit Dokonceni(frmAnimCopy* a, QAbstractButton* jine)
        : m_a(a)
        , m_jine(jine)
    {
        a->lblAdmi->installEventFilter(this);
    }

    QList<Malba> malby;
    QList<Pruchod> pruchody;
    bool zpravaOdpovezena = false; // a message that came up during the first step took its click

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || o != m_a->lblAdmi)
            return false;
        const QString text = m_a->lblAdmi->text();
        if (!malby.isEmpty() && malby.constLast().text == text)
            return false;
        malby.push_back({text, m_a->cmdStorno->isEnabled(), m_a->prbAnim->value()});
        if (text.startsWith(QStringLiteral("Probíhá export")))
            return false;
        QTimer::singleShot(0, this, [this, text] {
            pruchody.push_back({text, m_a ? m_a->lblAdmi->text() : QString(), BehExportu::bezi()});
            // A user clicks another window meanwhile.
            if (m_jine)
                QTest::mouseClick(m_jine, Qt::LeftButton);
            if (pruchody.size() == 1) {
                // A message comes up meanwhile: it takes the user's answer.
                QDialog zprava;
                auto* ok = new QPushButton(QStringLiteral("OK"), &zprava);
                QObject::connect(ok, &QPushButton::clicked, &zprava, &QDialog::accept);
                QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
                // Only where the click never came: an answered message is hidden.
                QTimer::singleShot(2000, &zprava, [&zprava] {
                    if (zprava.isVisible())
                        zprava.reject();
                });
                zpravaOdpovezena = zprava.exec() == QDialog::Accepted;
            }
        });
        return false;
    }

private:
    QPointer<frmAnimCopy> m_a;
    QPointer<QAbstractButton> m_jine;
};

} // namespace

void TestOknaExportu::dokonceniVOkne_data()
{
    QTest::addColumn<bool>("zrusit");
    QTest::newRow("stopped at the third risk") << true;
    QTest::newRow("complete") << false;
}

// While the workbook is written, proved and put in place, the window says so, each text painted
// at once with the count of risks the workbook holds, and paints while the writing and the proof
// run; "Storno" is disabled and a click on another window starts nothing until the run is over.
void TestOknaExportu::dokonceniVOkne()
{
    QFETCH(bool, zrusit);
    Prostredi t;
    for (qint64 id = 1; id <= 5; ++id)
        data::riziko(t.db(), id, {{QStringLiteral("system"), QStringLiteral("S%1").arg(id)}});
    stavExportu().ExportId = {1, 2, 3, 4, 5};
    // Another window, in a corner of its own where nothing covers it, opened before the
    // wizard, which stays the active window.
    auto* jine = new QPushButton(QStringLiteral("Jiné"));
    jine->setObjectName(QStringLiteral("jine"));
    int stisky = 0;
    QObject::connect(jine, &QPushButton::clicked, [&stisky] { ++stisky; });
    t.mdi.resize(2000, 1500);
    QMdiSubWindow* ramec = t.mdi.addSubWindow(jine);
    ramec->setGeometry(1800, 1300, 150, 100);
    ramec->show();
    frmExportXls* w = naStrane2(true, {"chkSystem"});
    const QString soubor = t.slozka().filePath(QStringLiteral("sestava.xlsx"));
    t.p.soubory.push_back(soubor);
    if (!zrusit)
        t.p.odpovedi.push_back(Prompts::Volba::Ne); // not viewed now


    std::unique_ptr<Dokonceni> d;
    QTimer hlidac;
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
        frmAnimCopy* a = frmAnimCopy::instance();
        if (!a)
            return;
        if (!d)
            d = std::make_unique<Dokonceni>(a, jine);
        if (zrusit && a->cmdStorno->isEnabled() && a->lblAdmi->text().endsWith(QLatin1String("(3/5)")))
            klik(a->cmdStorno);
    });
    hlidac.start(0);
    klik(w->cmdExport);
    hlidac.stop();
    QCoreApplication::processEvents();
    QVERIFY(d);

    // The risks the workbook holds.
    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    int bloky = 0;
    for (const xlsx::Bunka& b : x.list(QStringLiteral("Kalvem"))->bunky)
        bloky += b.text == QStringLiteral("Systém :");
    QCOMPARE(bloky, zrusit ? 2 : 5);

    const QString pocet = QStringLiteral(" (%1/5)").arg(bloky);
    const QStringList kroky{QStringLiteral("Probíhá zápis sešitu.") + pocet,
                            QStringLiteral("Probíhá kontrola zapsaného sešitu.") + pocet,
                            QStringLiteral("Probíhá uložení sešitu pod zvoleným názvem.") + pocet};
    QStringList malovane;
    for (const auto& m : d->malby) {
        if (m.text.startsWith(QStringLiteral("Probíhá export")))
            continue;
        malovane << m.text;
        QVERIFY2(!m.storno, qPrintable(m.text));
        QCOMPARE(m.pruh, bloky);
    }
    QCOMPARE(malovane, kroky);
    // The writing and the proof let the event loop run, the placing does not: its text's pass
    // comes once the run is over. Only that click reached its button.
    QCOMPARE(d->pruchody.size(), 3);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(d->pruchody[i].krok, kroky[i]);
        QCOMPARE(d->pruchody[i].text, kroky[i]);
        QVERIFY(d->pruchody[i].bezi);
    }
    QCOMPARE(d->pruchody[2].krok, kroky[2]);
    QVERIFY(!d->pruchody[2].bezi);
    QCOMPARE(stisky, 1);
    QVERIFY(d->zpravaOdpovezena);
    QCOMPARE(t.p.texty(), zrusit ? QStringList() : QStringList{QStringLiteral("Přejete si prohlédnout vytvořený export nyní?")});
}

void TestOknaExportu::dopustBehemKroku_data()
{
    QTest::addColumn<int>("dopustMs");
    QTest::addColumn<bool>("jedenPruchod");
    QTest::newRow("each piece") << 0 << false;
    QTest::newRow("once a minute") << 60000 << true;
}

// The writing and the proof of a workbook let the event loop run as they begin and then again
// as they go on, at most once in the interval given; the rename does not.
void TestOknaExportu::dopustBehemKroku()
{
    QFETCH(int, dopustMs);
    QFETCH(bool, jedenPruchod);
    Prostredi t;
    frmAnimCopy* a = frmAnimCopy::zobraz();
    QVERIFY(a);
    sesit::Sesit s(t.slozka().filePath(QStringLiteral("velky.xlsx")));
    s.zacni({QStringLiteral("L")});
    QRandomGenerator g(5);
    for (int r = 0; r < 2000; ++r)
        s.list(QStringLiteral("L"))->text(r, 0, nahodnyText(g, 200));
    QMap<QString, int> pruchody; // passes of the event loop under each text
    QTimer citac;
    QObject::connect(&citac, &QTimer::timeout, [&] { ++pruchody[a->lblAdmi->text()]; });
    citac.start(0);
    dokonciVOkne(s, a, dopustMs);
    citac.stop();
    a->ukonci();
    for (sesit::Krok k : {sesit::Krok::Zapis, sesit::Krok::Kontrola}) {
        const int n = pruchody.value(textKroku(k));
        QVERIFY2(jedenPruchod ? n == 1 : n > 2, qPrintable(textKroku(k) + QStringLiteral(": %1").arg(n)));
    }
    QCOMPARE(pruchody.value(textKroku(sesit::Krok::Umisteni)), 0);
    xlsx::Sesit x;
    QCOMPARE(x.nacti(s.cesta()), QString());
}

void TestOknaExportu::prubehovyOkno()
{
    Prostredi t;
    frmAnimCopy* a = frmAnimCopy::zobraz();
    QCoreApplication::processEvents();
    QCOMPARE(a->lblAdmi->text(), QStringLiteral("Popis"));
    QCOMPARE(a->prbAnim->maximum(), 100);
    a->NastavScroll(0, 0, QStringLiteral("Text"));
    QCOMPARE(a->prbAnim->maximum(), 1000);
    QCOMPARE(a->lblAdmi->text(), QStringLiteral("Text"));
    a->Scroll(1500);
    QCOMPARE(a->prbAnim->maximum(), 1510);
    QCOMPARE(a->prbAnim->value(), 1500);
    a->Scroll(-5);
    QCOMPARE(a->prbAnim->value(), 1500);
    // Closing it from outside is refused while its export runs.
    a->close();
    QCoreApplication::processEvents();
    QCOMPARE(frmAnimCopy::instance(), a);
    klik(a->cmdStorno);
    QVERIFY(stavExportu().ExportZrusen);
    QCOMPARE(frmAnimCopy::instance(), a);
    a->ukonci();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    // The next export gets a fresh window.
    frmAnimCopy* b = frmAnimCopy::zobraz();
    QCOMPARE(b->lblAdmi->text(), QStringLiteral("Popis"));
    b->ukonci();
}

void TestOknaExportu::chybaDatabaze()
{
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    t.db().exec(QStringLiteral("DROP TABLE oop_kalvem"));
    frmExportXls* w = naStrane2(true, {"chkSystem", "chkOopp"});
    const QString soubor = t.slozka().filePath(QStringLiteral("chyba.xlsx"));
    t.p.soubory.push_back(soubor);
    klik(w->cmdExport);
    QCOMPARE(t.p.zpravy.size(), 1);
    QVERIFY(t.p.zpravy.text(0).startsWith(QStringLiteral("Data se nepodařilo načíst z databáze")));
    QVERIFY(!QFile::exists(soubor));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w->cmdExport->isEnabled());
    QVERIFY(!BehExportu::bezi());
}

void TestOknaExportu::nezdarUlozeni()
{
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    const QString soubor = t.slozka().filePath(QStringLiteral("neni/Kalvem.xlsx"));
    t.p.soubory.push_back(soubor);
    klik(w->cmdExport);
    QCOMPARE(t.p.zpravy.size(), 1);
    // The system's reason in Czech, never its own text.
    QCOMPARE(t.p.zpravy.text(0), QStringLiteral("Sešit %1 nelze uložit: složka neexistuje.").arg(soubor));
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!QFile::exists(soubor));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
}

// A fault of the program itself: the user gets the program's sentence naming the workbook,
// the log keeps what the fault says.
void TestOknaExportu::chybaProgramu()
{
    Prostredi t;
    const QString soubor = t.slozka().filePath(QStringLiteral("chyba.xlsx"));
    sesit::Sesit s(soubor);
    {
        BehExportu beh;
        QTest::ignoreMessage(QtCriticalMsg,
                             qUtf8Printable(QStringLiteral("The workbook %1 was not written: row already written").arg(soubor)));
        const auto konec = beh.zapis(s, QStringLiteral("Export do MS Excel"), [&s] {
            s.zacni({QStringLiteral("L")});
            s.list(QStringLiteral("L"))->odesli(2);
            s.list(QStringLiteral("L"))->text(0, 0, QStringLiteral("pozdě"));
            return exportrizik::Konec::Hotovo;
        });
        QVERIFY(!konec);
        QVERIFY(!BehExportu::bezi());
    }
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Sešit %1 nelze uložit: chyba programu.").arg(soubor)});
    QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Export do MS Excel"));
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!QFile::exists(soubor));
}

// A disk that is full: the user is told so, with the workbook's name, and the export
// leaves nothing on the disk.
void TestOknaExportu::plnyDisk()
{
    MalyDisk disk(256);
    MALY_DISK_NEBO_PRESKOC(disk);
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    const QString soubor = disk.cesta(QStringLiteral("Kalvem.xlsx"));
    QVERIFY(disk.zaplnit());
    t.p.soubory.push_back(soubor);
    klik(w->cmdExport);
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Na disku není dost místa pro soubor '%1'.").arg(soubor)});
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(QDir(disk.cesta(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral(".vypln")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
}

// A disk that runs full at any moment of the export: while the rows go to the library's
// temporary, while the file's parts are put together and zipped at its end. Every disk from a
// few blocks up to the first that holds the workbook.
void TestOknaExportu::plnyDiskBehemExportu()
{
    Prostredi t;
    QRandomGenerator g(7);
    std::vector<qint64> ids; // the rows of the risks, made in the order of their ids
    for (int id = 1; id <= 400; ++id) {
        ids.push_back(id);
        data::riziko(t.db(), id,
                     {{QStringLiteral("nebezpeci_zdroj"), nahodnyText(g, 150)},
                      {QStringLiteral("poskozeni_charakter"), nahodnyText(g, 200)},
                      {QStringLiteral("bezpecnostni_opatreni"), nahodnyText(g, 200)},
                      {QStringLiteral("napravna_opatreni"), nahodnyText(g, 250)},
                      {QStringLiteral("cil"), nahodnyText(g, 250)}});
    }
    stavExportu().ExportId = ids;
    NahradniOtvirac otvirac(0);
    frmExportXls* w = naStrane2(false, {});
    auto exportuj = [&](const QString& soubor) {
        // A message sends the wizard back to its first page.
        QCoreApplication::processEvents();
        if (w->fraExport->isVisible()) {
            w->optNeformatovany->setChecked(true);
            klik(w->cmdExport);
        }
        w->chkKalvemN->setChecked(true);
        t.p.soubory.push_back(soubor);
        t.p.odpovedi = {Prompts::Volba::Ano, Prompts::Volba::Ne};
        klik(w->cmdExport);
        t.p.odpovedi.clear();
        QStringList texty = t.p.texty();
        t.p.vymaz();
        if (texty.value(0) == QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor))
            texty.removeFirst();
        return texty;
    };
    // A part that lost its middle may still parse: all its rows must be there.
    auto obsah = [](const xlsx::Sesit& x) {
        const xlsx::List* l = x.list(exportrizik::LIST_RIZIK);
        if (!l || l->posledniRadek != 401 || x.hodnota(exportrizik::LIST_RIZIK, QStringLiteral("A401")) != "400")
            return QStringLiteral("rows: the last is %1").arg(l ? l->posledniRadek : -1);
        return QString();
    };
    bool ulozeno = false;
    int odmitnuto = 0;
    for (int kib = 16; !ulozeno; kib += 96) {
        QString preskoc;
        const QString chyba = exportNaMalyDisk(kib, exportuj, obsah, ulozeno, preskoc);
        if (!preskoc.isEmpty())
            QSKIP(qPrintable(preskoc));
        QVERIFY2(chyba.isEmpty(), qPrintable(chyba));
        QVERIFY2(kib < 8192, "no disk held the workbook");
        odmitnuto += ulozeno ? 0 : 1;
    }
    QVERIFY(odmitnuto > 20);
}

void TestOknaExportu::nevejdeSeNaList()
{
    Prostredi t;
    data::riziko(t.db(), 1, {{QStringLiteral("system"), QStringLiteral("Sklad")}});
    // 41 000 blocks of 26 rows each: more than a sheet holds.
    stavExportu().ExportId = std::vector<qint64>(41000, 1);
    frmExportXls* w = naStrane2(true, {});
    klik(w->cmdVse);
    const QString soubor = t.slozka().filePath(QStringLiteral("dlouhy.xlsx"));
    t.p.soubory.push_back(soubor);
    bool blokZapsan = false;
    QTimer hlidac;
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
        if (frmAnimCopy* a = frmAnimCopy::instance())
            blokZapsan = blokZapsan || a->lblAdmi->text().endsWith(QLatin1String("(1/41000)"));
    });
    hlidac.start(0);
    klik(w->cmdExport);
    hlidac.stop();
    QCOMPARE(t.p.texty(), QStringList{"Export se nevejde na list sešitu: potřeboval by 1066001 řádků, list jich pojme "
                                      "nejvýše 1048576."});
    QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Export do MS Excel"));
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!blokZapsan);
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(t.cesta()).fileName()});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w->cmdExport->isEnabled());
}

void TestOknaExportu::pravoOdebraneBehemPrace_data()
{
    QTest::addColumn<QString>("vystup");
    QTest::addColumn<int>("pozice");
    QTest::addColumn<bool>("odmitnuto");
    QTest::addColumn<bool>("zamcena"); // the rights cannot be read: another program holds the file
    QTest::newRow("formatted, export right") << "formatovany" << 12 << true << false;
    QTest::newRow("plain, export right") << "neformatovany" << 12 << true << false;
    QTest::newRow("equipment, equipment right") << "oopp" << 48 << true << false;
    // The equipment export is reached through the equipment list, not through the register.
    QTest::newRow("equipment, export right") << "oopp" << 12 << false << false;
    QTest::newRow("formatted, rights locked away") << "formatovany" << 0 << true << true;
    QTest::newRow("equipment, rights locked away") << "oopp" << 0 << true << true;
}

// A right withdrawn while the wizard is on its last page: "Export" refuses, asks for no file
// and writes neither the folder row nor a workbook; the wizard stays on that page, and
// "Export" goes on once the right is given back. Rights that cannot be read are said as a read
// that failed: an export changes nothing of the user's in the file.
void TestOknaExportu::pravoOdebraneBehemPrace()
{
    QFETCH(QString, vystup);
    QFETCH(int, pozice);
    QFETCH(bool, odmitnuto);
    QFETCH(bool, zamcena);
    const QString NEMATE_PRAVO =
        zamcena ? QStringLiteral("Data se nepodařilo načíst z databáze: databázi má zamčenou jiný program (5)")
                : QStringLiteral("Nemáte právo k této operaci. Práva vaší skupiny byla změněna.");
    Prostredi t(Prostredi::Databaze::Prihlasena, QStringLiteral("jana"));
    QString prava(51, QLatin1Char('1'));
    prava[0] = QLatin1Char('0'); // no administrator, whose right covers every other
    t.skupina(QStringLiteral("uzivatele"), prava);
    t.uzivatel(QStringLiteral("jana"), QStringLiteral("uzivatele"));
    data::riziko(t.db(), 1, {{QStringLiteral("system"), QStringLiteral("Sklad")},
                             {QStringLiteral("pracovnik"), QStringLiteral("Adam")}});
    data::oop(t.db(), 1, QStringLiteral("Brýle"), QStringLiteral("a"));
    t.db().execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES ('Adam')"));
    stavExportu().ExportId = {1};

    QAbstractButton* exportovat = nullptr;
    if (vystup == QLatin1String("oopp")) {
        auto* w = dynamic_cast<frmExportOOP*>(okna::zobraz(QStringLiteral("frmExportOOP")));
        QVERIFY(w);
        klik(w->cmdTam);
        klik(w->cmdVyber);
        QCOMPARE(w->cmdTam->text(), QStringLiteral("Export"));
        exportovat = w->cmdTam;
    } else {
        frmExportXls* w = naStrane2(vystup == QLatin1String("formatovany"), {"chkSystem", "chkKalvemN"});
        QCOMPARE(w->cmdExport->text(), QStringLiteral("Export"));
        exportovat = w->cmdExport;
    }

    std::unique_ptr<kdb::Database> jina;
    if (zamcena) {
        jina = testprostredi::otevri(t.cesta());
        QCOMPARE(sqlite3_exec(jina->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
        QString bez = prava;
        bez[pozice - 1] = QLatin1Char('0');
        t.db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'uzivatele'"), bez);
    }
    const QString soubor = t.slozka().filePath(QStringLiteral("vystup.xlsx"));
    if (!odmitnuto) {
        t.p.soubory.push_back(soubor);
        t.p.odpovedi.push_back(Prompts::Volba::Ne);
    }
    {
        kdb::KratkeCekani kratce(50);
        klik(exportovat);
    }
    jina.reset();
    if (!odmitnuto) {
        QCOMPARE(t.p.texty(), QStringList{"Přejete si prohlédnout vytvořený export nyní?"});
        QVERIFY(QFile::exists(soubor));
        return;
    }
    QCOMPARE(t.p.texty(), QStringList{NEMATE_PRAVO});
    QCOMPARE(t.p.zpravy[0].ikona, zamcena ? Prompts::Ikona::Kriticka : Prompts::Ikona::Vykricnik);
    QVERIFY(t.p.souboroveDialogy.isEmpty());
    QCOMPARE(pocetRadkuSlozky(t), 0);
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::Files), QStringList{"test.mdb"});
    QCOMPARE(exportovat->text(), QStringLiteral("Export"));

    t.db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = 'uzivatele'"), prava);
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ne);
    klik(exportovat);
    QCOMPARE(t.p.texty(), (QStringList{NEMATE_PRAVO, "Přejete si prohlédnout vytvořený export nyní?"}));
    QVERIFY(QFile::exists(soubor));
    QCOMPARE(pocetRadkuSlozky(t), 1);
}

void TestOknaExportu::dlouhaSlozka_data()
{
    QTest::addColumn<int>("delka");
    QTest::addColumn<bool>("zapamatovana");
    QTest::newRow("250 characters") << 250 << true;
    QTest::newRow("251 characters") << 251 << false;
    QTest::newRow("261 characters") << 261 << false;
}

// A folder longer than the settings row holds: the user is told it will not be remembered,
// the export goes on there, and the folder remembered before stays for the next export.
void TestOknaExportu::dlouhaSlozka()
{
    QFETCH(int, delka);
    QFETCH(bool, zapamatovana);
    Prostredi t;
    data::riziko(t.db(), 1);
    stavExportu().ExportId = {1};
    const QString drive = t.slozka().filePath(QStringLiteral("drive"));
    QVERIFY(QDir().mkpath(drive));
    QVERIFY(exportrizik::ulozSlozku(t.db(), QStringLiteral("Administrator"), drive));
    QString slozka = t.slozka().path();
    QVERIFY(slozka.size() < delka - 2);
    while (slozka.size() < delka) {
        const int zbyva = int(delka - slozka.size() - 1);
        slozka += QLatin1Char('/') + QString(zbyva > 200 ? 150 : zbyva, QLatin1Char('d'));
    }
    QCOMPARE(slozka.size(), delka);
    QVERIFY(QDir().mkpath(slozka));

    frmExportXls* w = naStrane2(false, {"chkKalvemN"});
    const QString soubor = slozka + QStringLiteral("/Kalvem.xlsx");
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ne);
    klik(w->cmdExport);
    QStringList texty;
    if (!zapamatovana)
        texty << QStringLiteral(
            "Cesta ke složce je delší než 250 znaků, složka nebude zapamatována pro příští export.");
    texty << QStringLiteral("Přejete si prohlédnout vytvořený export nyní?");
    QCOMPARE(t.p.texty(), texty);
    if (!zapamatovana)
        QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Informace);
    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    QCOMPARE(pocetRadkuSlozky(t), 1);
    QCOMPARE(exportrizik::posledniSlozka(t.db(), QStringLiteral("Administrator")), zapamatovana ? slozka : drive);
}
