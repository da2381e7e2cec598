/*
 * Tests the export wizard for protective equipment by driving it as a user would, on both of its
 * paths: a ticked list of workers, and a tree of workplaces followed by their workers. Each test
 * builds a fresh Prostredi, seeds database rows and opens the wizard with pruvodce. It queues the
 * file paths in t.p.soubory and the answers in t.p.odpovedi before clicking, because the dialogs
 * and questions take them in order. After the click it checks the recorded messages, the wizard's
 * step and buttons, and the workbook, read back with xlsx::Sesit, where an empty string from nacti
 * means the file loaded.
 */
#include "tst_oknooopp.h"

#include "data.h"
#include "plnydisk.h"
#include "xlsx.h"

#include "db/database.h"
#include "export/exportoopp.h"
#include "export/sesit.h"
#include "export/slozkaexportu.h"
#include "export/stav.h"
#include "export/ui/behexportu.h"
#include "export/ui/frmanimcopy.h"
#include "export/ui/frmexportoop.h"
#include "export/ui/frmexportxls.h"
#include "support/nemenny.h"
#include "support/nahradniotvirac.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"
#include "ui/okna.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// okna::zobraz opens the window by its class name, and the dynamic_cast gives null if that window
// is not the wizard. Processing events lets the window's pending show and layout work finish
// before a test clicks into it.
frmExportOOP* pruvodce()
{
    auto* w = dynamic_cast<frmExportOOP*>(okna::zobraz(QStringLiteral("frmExportOOP")));
    QCoreApplication::processEvents();
    return w;
}

// A real press and release go through the button's own event handling, as a user's click would,
// instead of calling its slot directly.
void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Keeps the list's display order, so comparisons with it also check how the wizard sorted the
// names.
QStringList polozky(const QListWidget* l)
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v << l->item(i)->text();
    return v;
}

// MatchRecursive also searches children, so nested workplaces are found. Returns null when no node
// has exactly this text, and the callers that dereference the result rely on the node existing.
QTreeWidgetItem* uzel(QTreeWidget* t, const QString& text)
{
    const auto nalez = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return nalez.isEmpty() ? nullptr : nalez.first();
}

// In the tests, an empty parent makes a top-level node, while a parent name that has no row of its
// own ("Nikde") puts the node under "nezařazené".
void system(kdb::Database& db, const QString& s, const QString& nadrazeny)
{
    db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), s, nadrazeny);
}

void pracovnik(kdb::Database& db, const QString& p)
{
    db.execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES (?)"), p);
}

// A risk of a worker at a workplace with one item of equipment.
void rizikoSOop(kdb::Database& db, qint64 id, const QString& sys, const QString& prac, const QString& oop,
                const QString& poskytnuto)
{
    data::riziko(db, id, {{QStringLiteral("system"), sys}, {QStringLiteral("pracovnik"), prac}});
    // The equipment row shares its id with the risk row. As the workbook checks show, "a" puts the
    // item in the provided column and "n" puts it in the missing column.
    data::oop(db, id, oop, poskytnuto);
}

// The iterator visits items depth first in tree order, parents before their children, so the
// result keeps that order.
QStringList vybraneUzly(QTreeWidget* t)
{
    QStringList v;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if (frmExportOOP::vybrany(*it))
            v << (*it)->text(0);
    return v;
}

// Both sides are converted to one pixel format, so that a different storage format cannot make
// identical pictures compare unequal. A resource that fails to load counts as no match.
bool obrazekJe(const QTreeWidgetItem* u, const QString& soubor)
{
    const QImage obrazek(soubor);
    if (obrazek.isNull())
        return false;
    return u->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           QImage(soubor).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon a chosen leaf shows; SLOZKA is the icon of an unchosen node and of a node with
// children.
const QString KOLO = QStringLiteral(":/obrazky/kolo.png");
const QString SLOZKA = QStringLiteral(":/obrazky/slozka.png");

// If QVERIFY fails here, it returns only from this helper. The failure is recorded, but the
// calling test goes on past the call.
void zaskrtni(QListWidget* l, const QString& jmeno)
{
    const auto nalez = l->findItems(jmeno, Qt::MatchExactly);
    QVERIFY(!nalez.isEmpty());
    nalez.first()->setCheckState(Qt::Checked);
}

// A folder that refuses new and removed entries, also to a process with every right (the
// file system's immutable flag then); undone when it goes out of scope.
class ZamcenaSlozka {
public:
    // A non-root owner loses write permission on the folder, which stops entries from being added
    // or removed. Root ignores permission bits, so for root the immutable flag through Nemenny is
    // used instead.
    explicit ZamcenaSlozka(const QString& cesta)
        : m_cesta(QFile::encodeName(cesta))
    {
        if (::geteuid() != 0) {
            m_prava = QFile::setPermissions(cesta, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        m_nemenna = m_nemenny.nastav(cesta);
    }
    // Restores only what the constructor changed through permissions, and it sets owner read,
    // write and execute, not whatever mode the folder had before.
    ~ZamcenaSlozka()
    {
        if (m_prava)
            QFile::setPermissions(QFile::decodeName(m_cesta), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // False when neither way took hold; the caller then skips its check, because the folder could
    // not be locked.
    bool zamcena() const { return m_prava || m_nemenna; }

private:
    // Kept in encoded form and decoded again in the destructor, because the QString is not stored.
    QByteArray m_cesta;
    Nemenny m_nemenny;
    bool m_prava = false, m_nemenna = false;
};

} // namespace

void TestOknoOopp::cestaPracovniku()
{
    // A fresh environment per test, so rows seeded by an earlier test do not show up in this one's
    // lists.
    Prostredi t;
    // The names are given unsorted and mix Czech letters with a lowercase initial, so the order
    // checked below comes from the wizard's collation and not from the order of insertion.
    for (const char* p : {"Žák", "Chalupa", "Adam", "Hora", "cyril", "Čech"})
        pracovnik(t.db(), QString::fromUtf8(p));
    // The QPointer turns null once the wizard is deleted, and that is how the closing is checked
    // at the end.
    QPointer<frmExportOOP> w = pruvodce();
    QVERIFY(w);
    QVERIFY(w->Frame1->isVisible());
    // Neither option is checked at first, yet the workers path is the one taken.
    QVERIFY(!w->optPracovnici->isChecked() && !w->optSystem->isChecked());
    QCOMPARE(w->cmdTam->text(), QStringLiteral(">>"));
    QCOMPARE(w->cmdZpet->text(), QStringLiteral("Storno"));
    QVERIFY(w->cmdVyber->isHidden());

    klik(w->cmdTam); // the workers path is the default
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
    QVERIFY(w->Frame3->isVisible());
    QCOMPARE(w->cmdTam->text(), QStringLiteral("Export"));
    QCOMPARE(w->cmdZpet->text(), QStringLiteral("<<"));
    // Czech order: ch after h, č after c, letter case second.
    QCOMPARE(polozky(w->lstPracovnici), (QStringList{"Adam", "cyril", "Čech", "Hora", "Chalupa", "Žák"}));
    // The same button toggles: ticking everything turns its caption into "Zruš vše".
    klik(w->cmdVyber);
    QCOMPARE(w->cmdVyber->text(), QStringLiteral("Zruš vše"));
    for (int i = 0; i < w->lstPracovnici->count(); ++i)
        QCOMPARE(w->lstPracovnici->item(i)->checkState(), Qt::Checked);

    // Going back restores the choice page with the workers option now checked.
    klik(w->cmdZpet);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici"));
    QVERIFY(w->optPracovnici->isChecked());
    // On the first page the back button is "Storno" and closes the wizard. Its deletion is waited
    // for rather than checked at once.
    klik(w->cmdZpet);
    CEKEJ_VERIFY(!w, trpelivost::klid());
}

void TestOknoOopp::pracovniciKlavesami()
{
    // The worker list from the keyboard: Space ticks the worker the focus marked, Down goes on
    // to the next, Space ticks it; End goes to the last worker.
    Prostredi t;
    for (const char* p : {"Adam", "Bára", "Cyril", "Dana"})
        pracovnik(t.db(), QString::fromUtf8(p));
    QPointer<frmExportOOP> w = pruvodce();
    QVERIFY(w);
    klik(w->cmdTam);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
    QListWidget* l = w->lstPracovnici;
    // The event is sent straight to the list, so it gets its focus-in whether or not the window is
    // active.
    QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(l, &fokus);
    QTest::keyClick(l, Qt::Key_Space);
    QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Space);
    // End moves the current item without ticking it, so Dana ends up current and selected but
    // unticked.
    QTest::keyClick(l, Qt::Key_End);
    QStringList zaskrtnute;
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->checkState() == Qt::Checked)
            zaskrtnute << l->item(i)->text();
    }
    QCOMPARE(zaskrtnute, (QStringList{QStringLiteral("Adam"), QString::fromUtf8("Bára")}));
    QCOMPARE(l->currentItem()->text(), QStringLiteral("Dana"));
    QVERIFY(l->currentItem()->isSelected());
    // Two presses: back to the choice page, then Storno closes the wizard.
    klik(w->cmdZpet);
    klik(w->cmdZpet);
    CEKEJ_VERIFY(!w, trpelivost::klid());
}

void TestOknoOopp::cestaSystemu()
{
    Prostredi t;
    system(t.db(), QStringLiteral("Dílna"), QString());
    system(t.db(), QStringLiteral("Sklad"), QStringLiteral("Dílna"));
    // Sirotek's parent has no row, so it lands under the collapsed "nezařazené" node rather than
    // at the top level.
    system(t.db(), QStringLiteral("Sirotek"), QStringLiteral("Nikde"));
    QVariantMap r{{QStringLiteral("system"), QStringLiteral("Sklad")}, {QStringLiteral("pracovnik"), QStringLiteral("O'Neil")}};
    data::riziko(t.db(), 1, r);
    data::oop(t.db(), 1, QStringLiteral("Brýle"), QStringLiteral("a"));
    r[QStringLiteral("system")] = QStringLiteral("Sirotek");
    r[QStringLiteral("pracovnik")] = QStringLiteral("Baťa");
    data::riziko(t.db(), 2, r);
    data::oop(t.db(), 2, QStringLiteral("Štít"), QStringLiteral("n"));
    r[QStringLiteral("system")] = QStringLiteral("Dílna");
    // Dílenský works at Dílna, which has children and cannot be chosen, so this worker never
    // reaches the list.
    r[QStringLiteral("pracovnik")] = QStringLiteral("Dílenský");
    data::riziko(t.db(), 3, r);
    stavExportu().ExportZrusen = true; // left over from an earlier run

    QPointer<frmExportOOP> w = pruvodce();
    QVERIFY(w);
    klik(w->optSystem);
    klik(w->cmdTam);
    QCOMPARE(w->krok(), QStringLiteral("System1"));
    QVERIFY(w->Frame2->isVisible());
    QVERIFY(w->cmdVyber->isVisible());
    // Dílna and "nezařazené", the latter last.
    QCOMPARE(w->trvSystemy->topLevelItemCount(), 2);
    QTreeWidgetItem* nezarazene = w->trvSystemy->topLevelItem(1);
    QCOMPARE(nezarazene->text(0), QStringLiteral("nezařazené"));
    QVERIFY(!nezarazene->isExpanded());
    QCOMPARE(nezarazene->child(0)->text(0), QStringLiteral("Sirotek"));
    QTreeWidgetItem* dilna = uzel(w->trvSystemy, QStringLiteral("Dílna"));
    QVERIFY(dilna->isExpanded());
    // Only leaves are chosen.
    w->prepni(dilna);
    QVERIFY(!frmExportOOP::vybrany(dilna));
    w->prepni(uzel(w->trvSystemy, QStringLiteral("Sklad")));
    w->prepni(uzel(w->trvSystemy, QStringLiteral("Sirotek")));
    QVERIFY(frmExportOOP::vybrany(uzel(w->trvSystemy, QStringLiteral("Sklad"))));

    klik(w->cmdTam);
    QCOMPARE(w->krok(), QStringLiteral("System2"));
    // Only workers of the chosen workplaces appear, in Czech order.
    QCOMPARE(polozky(w->lstPracovnici), (QStringList{"Baťa", "O'Neil"}));
    klik(w->cmdVyber);

    const QString soubor = t.slozka().filePath(QStringLiteral("vystup.xlsx"));
    t.p.soubory.push_back(soubor);
    // The only answer needed is "Ne" to the question about viewing the workbook. With the file
    // new, no overwrite question comes.
    t.p.odpovedi.push_back(Prompts::Volba::Ne);
    klik(w->cmdTam);
    QCOMPARE(t.p.souboroveDialogy.size(), 1);
    // The path the dialog proposes ends with the default name OOPP.xlsx.
    QVERIFY(t.p.souboroveDialogy[0].slozka.endsWith(QStringLiteral("/OOPP.xlsx")));
    QCOMPARE(t.p.texty(), QStringList{"Přejete si prohlédnout vytvořený export nyní?"});
    CEKEJ_VERIFY(!w, trpelivost::klid());

    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    QCOMPARE(x.hodnota(QStringLiteral("OOPP"), "A2"), QStringLiteral("Pro systémy: Sklad, Sirotek"));
    // On the workplace path the first worker's row is 5, and each row holds the worker, the
    // provided items and the missing items.
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 5, 3), (QStringList{"Baťa", "", "Štít"}));
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 6, 3), (QStringList{"O'Neil", "Brýle", ""}));
    // The next export remembers the folder.
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'cesta' "
                                         "AND polozka = 'export' AND hodnota1 = ?"),
                          t.slozka().path()),
             1);
}

// More workplaces than their cell holds: the workbook is written with the list cut, and the
// user is told where, before the question whether to view it.
void TestOknoOopp::dlouhySeznamSystemu()
{
    Prostredi t;
    // The 34-character base is padded with x to 44 characters. Four base-26 letters follow, least
    // significant first. For example, i = 27 gives "bbaa". That makes 700 distinct names of 48
    // characters each.
    const QString zaklad = QStringLiteral("Pracovištěvýrobníhalyseverníkřídlo").leftJustified(44, QLatin1Char('x'));
    for (int i = 0; i < 700; ++i) {
        QString nazev = zaklad;
        for (int n = i, k = 0; k < 4; ++k, n /= 26)
            nazev += QChar(u'a' + n % 26);
        system(t.db(), nazev, QString());
    }
    // Only the first name, from i = 0, carries a risk, so a single worker follows.
    rizikoSOop(t.db(), 1, zaklad + QStringLiteral("aaaa"), QStringLiteral("Adam"), QStringLiteral("Brýle"),
               QStringLiteral("a"));

    QPointer<frmExportOOP> w = pruvodce();
    klik(w->optSystem);
    klik(w->cmdTam);
    QCOMPARE(w->trvSystemy->topLevelItemCount(), 700);
    klik(w->cmdVyber);
    // The expected cell text is built from the node texts as the tree shows them.
    QStringList systemy;
    for (int i = 0; i < w->trvSystemy->topLevelItemCount(); ++i)
        systemy << w->trvSystemy->topLevelItem(i)->text(0);
    klik(w->cmdTam);
    QCOMPARE(polozky(w->lstPracovnici), QStringList{"Adam"});
    klik(w->cmdVyber);

    const QString soubor = t.slozka().filePath(QStringLiteral("vystup.xlsx"));
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ne);
    klik(w->cmdTam);
    // The truncation notice comes first and names the file, the sheet and the cell, and the usual
    // question follows it.
    QCOMPARE(t.p.texty(),
             (QStringList{QStringLiteral("Sešit %1 je uložen, ale některé texty byly delší, než buňka pojme (32 767 "
                                         "znaků), a jsou zkráceny; zkrácený text končí znakem „…“. Zkrácená buňka "
                                         "je na listu 'OOPP' v buňce A2.")
                              .arg(soubor),
                          QStringLiteral("Přejete si prohlédnout vytvořený export nyní?")}));
    QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Export do MS Excel"));
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Informace);
    CEKEJ_VERIFY(!w, trpelivost::klid());

    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    const QString cely = QStringLiteral("Pro systémy: ") + systemy.join(QStringLiteral(", "));
    // "Pro systémy: " has 13 characters, 700 names add 33,600 and 699 separators add 1,398, giving
    // 35,011 characters, which exceeds the limit.
    QVERIFY(cely.size() > sesit::ZNAKU_BUNKY);
    // The limit minus one characters plus the ellipsis leaves the cell exactly at the limit:
    // 32,766 + 1 = 32,767.
    QCOMPARE(x.hodnota(QStringLiteral("OOPP"), "A2"), cely.left(sesit::ZNAKU_BUNKY - 1) + QStringLiteral("…"));
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 5, 3), (QStringList{"Adam", "Brýle", ""}));
}

void TestOknoOopp::zrusenyDialogAChybaDatabaze()
{
    Prostredi t;
    pracovnik(t.db(), QStringLiteral("Adam"));
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->cmdTam);
    klik(w->cmdVyber);

    // A cancelled dialog stores nothing and leaves the wizard on its page.
    t.p.soubory.push_back(QString());
    klik(w->cmdTam);
    QCOMPARE(t.p.souboroveDialogy.size(), 1);
    // No folder was remembered, because the user cancelled the dialog.
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'cesta'")), 0);
    QVERIFY(w);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));

    // An unreadable equipment table is reported before any dialog, and the buttons stay usable.
    t.db().execute(QStringLiteral("DROP TABLE oop_kalvem"));
    klik(w->cmdTam);
    QCOMPARE(t.p.souboroveDialogy.size(), 1);
    QCOMPARE(t.p.zpravy.size(), 1);
    QVERIFY(t.p.zpravy.text(0).startsWith(QStringLiteral("Data se nepodařilo načíst z databáze: ")));
    t.p.vymaz();
    QVERIFY(w);
    QVERIFY(w->cmdTam->isEnabled());
}

void TestOknoOopp::zruseniBehemExportu()
{
    Prostredi t;
    rizikoSOop(t.db(), 1, QStringLiteral("Dílna"), QStringLiteral("Adam"), QStringLiteral("Brýle"), QStringLiteral("a"));
    rizikoSOop(t.db(), 2, QStringLiteral("Dílna"), QStringLiteral("Bára"), QStringLiteral("Štít"), QStringLiteral("n"));
    rizikoSOop(t.db(), 3, QStringLiteral("Dílna"), QStringLiteral("Cyril"), QStringLiteral("Obuv"), QStringLiteral("a"));
    for (const char* p : {"Adam", "Bára", "Cyril"})
        pracovnik(t.db(), QString::fromUtf8(p));
    // The spreadsheet wizard, open meanwhile, cannot start its export during this one.
    auto* xls = dynamic_cast<frmExportXls*>(okna::zobraz(QStringLiteral("frmExportXls")));
    QVERIFY(xls);
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->cmdTam);
    klik(w->cmdVyber);
    // A folder of its own, so the final listing can prove that no temporary file is left beside
    // the workbook.
    const QString slozka = t.slozka().filePath(QStringLiteral("vystup"));
    QVERIFY(QDir().mkpath(slozka));
    const QString soubor = slozka + QStringLiteral("/oopp.xlsx");
    t.p.soubory.push_back(soubor);

    // Presses "Storno" once the first worker's block is written.
    QTimer hlidac;
    // Each flag starts at the opposite of the value expected at the end, so the checks fail if the
    // timer never reached its press.
    bool stisknuto = false, tlacitkaBehem = true, druheSpusteni = true, aktivni = false;
    QStringList dokonceni; // the texts of the workbook's finishing while it yields
    // With an interval of zero, the timer fires each time the event loop runs, which happens while
    // the export yields inside the click below, and the click returns only when the export ends.
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
        frmAnimCopy* a = frmAnimCopy::instance();
        // Gathers each distinct finishing text ("Probíhá …" other than the export's own) once, in
        // the order they appear.
        if (a) {
            const QString text = a->lblAdmi->text();
            if (text.startsWith(QStringLiteral("Probíhá")) && !text.startsWith(QStringLiteral("Probíhá export")) &&
                !dokonceni.contains(text))
                dokonceni << text;
        }
        // Presses only once, and only when the label shows the second of the three workers.
        if (stisknuto || !a || !a->lblAdmi->text().endsWith(QLatin1String("(2/3)")))
            return;
        stisknuto = true;
        // True if any wizard button can be pressed while the export is running.
        tlacitkaBehem = w->cmdTam->isEnabled() || w->cmdZpet->isEnabled() || w->cmdVyber->isEnabled();
        // Another export could start if the spreadsheet wizard's button were enabled or if
        // BehExportu reported nothing running.
        druheSpusteni = xls->cmdExport->isEnabled() || !BehExportu::bezi();
        aktivni = t.mdi.activeSubWindow() == a->parentWidget();
        QCOMPARE(a->windowTitle(), QStringLiteral("Export dat do sešitu MS Excel ..."));
        // At the second worker the progress bar stands at 2 of 4.
        QCOMPARE(a->prbAnim->value(), 2);
        QCOMPARE(a->prbAnim->maximum(), 4);
        // The wizard cannot be closed under its running export.
        w->close();
        klik(a->cmdStorno);
    });
    hlidac.start(0);
    klik(w->cmdTam);
    // Stopped only after the click returns, so the timer covers the whole export.
    hlidac.stop();

    QVERIFY(stisknuto);
    QVERIFY(!tlacitkaBehem);
    QVERIFY(!druheSpusteni);
    QVERIFY(aktivni);
    // The count is the first worker's place in the list: the last one written.
    QCOMPARE(dokonceni, (QStringList{QStringLiteral("Probíhá zápis sešitu. (1/3)"),
                                     QStringLiteral("Probíhá kontrola zapsaného sešitu. (1/3)")}));
    QCOMPARE(t.p.texty(), QStringList()); // no offer to view a cancelled export
    // The cancel flag is cleared afterwards, so the next export does not start out cancelled.
    QVERIFY(!stavExportu().ExportZrusen);
    // Runs the pending deleteLater calls now, so the progress window is really gone when
    // instance() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    // The workbook holds the head and the first worker's block; nothing else is left in the folder.
    QCOMPARE(QDir(slozka).entryList(QDir::Files | QDir::Hidden), QStringList{"oopp.xlsx"});
    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    // Row 3 is the header and row 4 is the first worker. A5 holds no value because the later
    // blocks were not written.
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 3, 3), (QStringList{"Pracovník/činnost", "Přidělené OOPP", "Chybějící OOPP"}));
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 4, 3), (QStringList{"Adam", "Brýle", ""}));
    QCOMPARE(x.hodnota(QStringLiteral("OOPP"), QStringLiteral("A5")), QStringLiteral("<none>"));

    // The wizard is usable again, on its page with its ticks, and so is the other one.
    QVERIFY(w);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
    QVERIFY(w->cmdTam->isEnabled() && w->cmdZpet->isEnabled() && w->cmdVyber->isEnabled());
    QVERIFY(xls->cmdExport->isEnabled());
    for (int i = 0; i < w->lstPracovnici->count(); ++i)
        QCOMPARE(w->lstPracovnici->item(i)->checkState(), Qt::Checked);
    // A second export to the same path: "Ano" to overwrite the partial file, "Ne" to viewing it.
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ano); // replace the cancelled one
    t.p.odpovedi.push_back(Prompts::Volba::Ne);  // do not view it
    klik(w->cmdTam);
    QCOMPARE(t.p.texty(), (QStringList{QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor),
                                       QStringLiteral("Přejete si prohlédnout vytvořený export nyní?")}));
    CEKEJ_VERIFY(!w, trpelivost::klid());
    xlsx::Sesit cely;
    QCOMPARE(cely.nacti(soubor), QString());
    // Rows 4 to 6 now hold all three workers, so the new file fully replaced the partial one.
    QCOMPARE(cely.radek(QStringLiteral("OOPP"), 6, 3), (QStringList{"Cyril", "Obuv", ""}));
    QCOMPARE(QDir(slozka).entryList(QDir::Files | QDir::Hidden), QStringList{"oopp.xlsx"});
}

// A disk that runs full while the rows go to the library's temporary or while the file is put
// together at its end: the sentence of a full disk, and the older workbook kept.
void TestOknoOopp::plnyDisk()
{
    Prostredi t;
    rizikoSOop(t.db(), 1, QStringLiteral("Dílna"), QStringLiteral("Adam"), QStringLiteral("Brýle"), QStringLiteral("a"));
    // Names at random, which do not compress into one another.
    QRandomGenerator g(11);
    for (int i = 0; i < 1200; ++i) {
        QString nazev;
        for (int z = 0; z < 50; ++z)
            nazev += QChar(u'a' + char16_t(g.bounded(26)));
        // Odd and even items alternate, giving 600 provided and 600 missing items.
        data::oop(t.db(), 1, nazev, i % 2 ? QStringLiteral("a") : QStringLiteral("n"));
    }
    pracovnik(t.db(), QStringLiteral("Adam"));
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->cmdTam);
    klik(w->cmdVyber);
    // Clears the answers left over, so an unused "Ne" cannot answer a later question. It drops the
    // overwrite question, which appears only once an earlier attempt has left a file.
    auto exportuj = [&](const QString& soubor) {
        t.p.soubory.push_back(soubor);
        t.p.odpovedi = {Prompts::Volba::Ano, Prompts::Volba::Ne};
        klik(w->cmdTam);
        t.p.odpovedi.clear();
        QStringList texty = t.p.texty();
        t.p.vymaz();
        if (texty.value(0) == QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor))
            texty.removeFirst();
        return texty;
    };
    // The block holds the provided and the missing items side by side.
    auto obsah = [](const xlsx::Sesit& x) {
        // A missing sheet, or any other last row, is returned as a text naming what was found.
        const xlsx::List* l = x.list(exportoopp::LIST);
        return l && l->posledniRadek == 604 ? QString()
                                            : QStringLiteral("rows: the last is %1").arg(l ? l->posledniRadek : -1);
    };
    bool ulozeno = false;
    int odmitnuto = 0;
    // Disk sizes run 16, 144, 272 KiB and so on, 128 KiB larger each time, until one holds the
    // workbook.
    for (int kib = 16; !ulozeno; kib += 128) {
        QString preskoc;
        const QString chyba = exportNaMalyDisk(kib, exportuj, obsah, ulozeno, preskoc);
        // A reason given by the helper in preskoc means the small disk cannot be set up here, so
        // the test is skipped.
        if (!preskoc.isEmpty())
            QSKIP(qPrintable(preskoc));
        QVERIFY2(chyba.isEmpty(), qPrintable(chyba));
        QVERIFY2(kib < 4096, "no disk held the workbook");
        odmitnuto += ulozeno ? 0 : 1;
    }
    // At least two sizes must have been refused, so the full-disk handling ran before the workbook
    // fit.
    QVERIFY(odmitnuto >= 2);
}

// The open database is never replaced by the workbook.
void TestOknoOopp::otevrenaDatabazeNeniCilem()
{
    Prostredi t;
    rizikoSOop(t.db(), 1, QStringLiteral("Dílna"), QStringLiteral("Adam"), QStringLiteral("Brýle"), QStringLiteral("a"));
    pracovnik(t.db(), QStringLiteral("Adam"));
    // The target is the database's own file, and its bytes are saved so the first 16 can be
    // compared afterwards.
    const QString soubor = t.cesta();
    QFile f(soubor);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray predtim = f.readAll();
    f.close();
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->cmdTam);
    klik(w->cmdVyber);
    t.p.soubory.push_back(soubor);
    // "Ano" to the overwrite question. No viewing answer is queued, because the export is refused.
    t.p.odpovedi.push_back(Prompts::Volba::Ano);
    klik(w->cmdTam);
    QCOMPARE(t.p.texty(), (QStringList{QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor),
                                       QStringLiteral("Soubor %1 je používán jiným programem").arg(soubor)}));
    QCOMPARE(t.p.zpravy[1].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The database took the last export folder; its salt shows it is the same file.
    QCOMPARE(f.read(16), predtim.left(16));
    // The database still takes writes, and a second connection to the same file still reads the
    // equipment row.
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    QCOMPARE(testprostredi::otevri(soubor)->count(QStringLiteral("SELECT count(*) FROM oop_kalvem")), 1);
    QVERIFY(w);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
}

// The mark's name of the open database is no target: the message says why, and nothing
// is written.
void TestOknoOopp::cilPridruzeny()
{
    Prostredi t;
    rizikoSOop(t.db(), 1, QStringLiteral("Dílna"), QStringLiteral("Adam"), QStringLiteral("Brýle"), QStringLiteral("a"));
    pracovnik(t.db(), QStringLiteral("Adam"));
    // A name formed from the database path plus "-kontrola". It is refused before any overwrite
    // question, since no such file exists yet.
    const QString soubor = t.cesta() + QStringLiteral("-kontrola");
    // Hidden entries are listed too, so the comparison afterwards shows that not even a temporary
    // file was created.
    const QStringList predtim = QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->cmdTam);
    klik(w->cmdVyber);
    t.p.soubory.push_back(soubor);
    klik(w->cmdTam);
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("'%1' je jméno pomocného souboru databáze, který program sám maže "
                                                     "a přepisuje. Zvolte jiné jméno.")
                                          .arg(soubor)});
    QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(QDir(t.slozka().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtim);
    QCOMPARE(t.db().execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    QVERIFY(w);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
}

void TestOknoOopp::existujiciSoubor_data()
{
    QTest::addColumn<bool>("prepsat");
    QTest::addColumn<bool>("zamcena");
    QTest::newRow("kept") << false << false;
    QTest::newRow("replaced") << true << false;
    // The folder refuses new entries, so the replacement cannot be written and the in-use message
    // follows.
    QTest::newRow("in use") << true << true;
}

void TestOknoOopp::existujiciSoubor()
{
    QFETCH(bool, prepsat);
    QFETCH(bool, zamcena);
    Prostredi t;
    rizikoSOop(t.db(), 1, QStringLiteral("Dílna"), QStringLiteral("Adam"), QStringLiteral("Brýle"), QStringLiteral("a"));
    pracovnik(t.db(), QStringLiteral("Adam"));
    const QString slozka = t.slozka().filePath(QStringLiteral("vystup"));
    QVERIFY(QDir().mkpath(slozka));
    const QString soubor = slozka + QStringLiteral("/OOPP.xlsx");
    {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->cmdTam);
    klik(w->cmdVyber);

    // Built only for the locked row. It is released when the test returns, on a skip or failure as
    // well.
    std::optional<ZamcenaSlozka> zamek;
    if (zamcena)
        zamek.emplace(slozka);
    if (zamcena && !zamek->zamcena())
        QSKIP("this file system cannot protect a folder from its owner");
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(prepsat ? Prompts::Volba::Ano : Prompts::Volba::Ne);
    // The viewing question follows only a write that succeeded.
    if (prepsat && !zamcena)
        t.p.odpovedi.push_back(Prompts::Volba::Ne); // do not view it
    klik(w->cmdTam);

    const Prompts::Zprava otazka = t.p.zpravy[0];
    QCOMPARE(otazka.text, QStringLiteral("Soubor %1 již existuje! Chcete jej přepsat?").arg(soubor));
    QCOMPARE(otazka.titulek, QStringLiteral("Existující soubor"));
    QCOMPARE(otazka.ikona, Prompts::Ikona::Otaznik);
    QCOMPARE(otazka.tlacitka, Prompts::Tlacitka::AnoNe);
    // The folder is remembered whatever the answer.
    QCOMPARE(exportrizik::posledniSlozka(t.db(), QStringLiteral("Administrator")), slozka);
    QFile f(soubor);
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (prepsat && !zamcena) {
        QCOMPARE(t.p.texty(), (QStringList{otazka.text, QStringLiteral("Přejete si prohlédnout vytvořený export nyní?")}));
        // An xlsx workbook is a zip archive, and zip files start with "PK".
        QVERIFY(f.readAll().startsWith("PK"));
        CEKEJ_VERIFY(!w, trpelivost::klid());
        return;
    }
    QCOMPARE(f.readAll(), QByteArray("old"));
    if (zamcena) {
        QCOMPARE(t.p.texty(), (QStringList{otazka.text, QStringLiteral("Soubor %1 je používán jiným programem").arg(soubor)}));
        QCOMPARE(t.p.zpravy[1].titulek, QStringLiteral("Kalvem"));
        QCOMPARE(t.p.zpravy[1].ikona, Prompts::Ikona::Kriticka);
    } else {
        QCOMPARE(t.p.texty(), QStringList{otazka.text});
    }
    // No workbook was started: the wizard stays on its page, ready for another try.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmAnimCopy::instance());
    QVERIFY(w);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
    QVERIFY(w->cmdTam->isEnabled());
    QCOMPARE(w->lstPracovnici->item(0)->checkState(), Qt::Checked);
}

void TestOknoOopp::vyberVseANavrat()
{
    Prostredi t;
    system(t.db(), QStringLiteral("A"), QString());
    system(t.db(), QStringLiteral("A1"), QStringLiteral("A"));
    system(t.db(), QStringLiteral("B"), QString());
    // X's parent has no row, so X sits under "nezařazené".
    system(t.db(), QStringLiteral("X"), QStringLiteral("Nikde"));
    rizikoSOop(t.db(), 1, QStringLiteral("A1"), QStringLiteral("Petr"), QStringLiteral("Brýle"), QStringLiteral("a"));
    rizikoSOop(t.db(), 2, QStringLiteral("B"), QStringLiteral("Petr"), QStringLiteral("Štít"), QStringLiteral("n"));
    rizikoSOop(t.db(), 3, QStringLiteral("X"), QStringLiteral("Jana"), QStringLiteral("Obuv"), QStringLiteral("a"));

    QPointer<frmExportOOP> w = pruvodce();
    klik(w->optSystem);
    klik(w->cmdTam);
    QTreeWidget* strom = w->trvSystemy;
    QCOMPARE(w->cmdVyber->text(), QStringLiteral("Vyber vše"));
    klik(w->cmdVyber);
    // Every node without children, "nezařazené" and the nodes with children excepted.
    QCOMPARE(vybraneUzly(strom), (QStringList{"A1", "B", "X"}));
    QCOMPARE(w->cmdVyber->text(), QStringLiteral("Zruš vše"));
    // Ticking everything makes the first top-level node the current one.
    QCOMPARE(strom->currentItem(), strom->topLevelItem(0));
    QVERIFY(obrazekJe(uzel(strom, QStringLiteral("B")), KOLO));
    QVERIFY(obrazekJe(uzel(strom, QStringLiteral("A")), SLOZKA));
    klik(w->cmdVyber);
    QCOMPARE(vybraneUzly(strom), QStringList());
    QCOMPARE(w->cmdVyber->text(), QStringLiteral("Vyber vše"));
    QVERIFY(obrazekJe(uzel(strom, QStringLiteral("B")), SLOZKA));

    // Back to the choice page and forward again: a new tree, nothing chosen.
    w->prepni(uzel(strom, QStringLiteral("B")));
    klik(w->cmdZpet);
    QCOMPARE(w->krok(), QStringLiteral("System"));
    QVERIFY(w->optSystem->isChecked());
    QVERIFY(w->cmdVyber->isHidden());
    klik(w->cmdTam);
    QCOMPARE(vybraneUzly(w->trvSystemy), QStringList());

    klik(w->cmdVyber);
    klik(w->cmdTam);
    QCOMPARE(w->krok(), QStringLiteral("System2"));
    // With A1, B and X chosen, both their workers are listed, Jana before Petr.
    QCOMPARE(polozky(w->lstPracovnici), (QStringList{"Jana", "Petr"}));
    zaskrtni(w->lstPracovnici, QStringLiteral("Petr"));
    // Back to the tree: it is not rebuilt and keeps its choices; the button offers all again.
    klik(w->cmdZpet);
    QCOMPARE(w->krok(), QStringLiteral("System1"));
    QVERIFY(w->Frame2->isVisible() && !w->Frame3->isVisible());
    QCOMPARE(vybraneUzly(w->trvSystemy), (QStringList{"A1", "B", "X"}));
    // The caption goes back to "Vyber vše" although every leaf is still chosen, and pressing it
    // keeps them chosen and flips the caption.
    QCOMPARE(w->cmdVyber->text(), QStringLiteral("Vyber vše"));
    QCOMPARE(w->cmdTam->text(), QStringLiteral(">>"));
    klik(w->cmdVyber);
    QCOMPARE(vybraneUzly(w->trvSystemy), (QStringList{"A1", "B", "X"}));
    QCOMPARE(w->cmdVyber->text(), QStringLiteral("Zruš vše"));
    // Forward again: the list is filled anew, its ticks gone.
    klik(w->cmdTam);
    QCOMPARE(polozky(w->lstPracovnici), (QStringList{"Jana", "Petr"}));
    // Index 1 is Petr, since the list is sorted.
    QCOMPARE(w->lstPracovnici->item(1)->checkState(), Qt::Unchecked);
    zaskrtni(w->lstPracovnici, QStringLiteral("Petr"));

    const QString soubor = t.slozka().filePath(QStringLiteral("systemy.xlsx"));
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ne);
    klik(w->cmdTam);
    QCOMPARE(t.p.texty(), QStringList{"Přejete si prohlédnout vytvořený export nyní?"});
    CEKEJ_VERIFY(!w, trpelivost::klid());
    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    // The workplaces in the order their nodes were added, not as the tree shows them.
    QCOMPARE(x.hodnota(QStringLiteral("OOPP"), QStringLiteral("A2")), QStringLiteral("Pro systémy: B, A1, X"));
    // Petr's provided item from A1 and missing item from B share one row. Jana was not ticked, so
    // A6 is empty.
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 5, 3), (QStringList{"Petr", "Brýle", "Štít"}));
    QCOMPARE(x.hodnota(QStringLiteral("OOPP"), QStringLiteral("A6")), QStringLiteral("<none>"));
}

void TestOknoOopp::prepinaniMysi()
{
    Prostredi t;
    system(t.db(), QStringLiteral("A"), QString());
    system(t.db(), QStringLiteral("A1"), QStringLiteral("A"));
    system(t.db(), QStringLiteral("B"), QString());
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->optSystem);
    klik(w->cmdTam);
    QTreeWidget* strom = w->trvSystemy;
    // Node rectangles are real only once the tree is shown, so the clicks below would miss before
    // it is visible.
    CEKEJ_VERIFY(strom->isVisible(), trpelivost::klid());
    QWidget* plocha = strom->viewport();
    auto stred = [&](const QString& text) { return strom->visualItemRect(uzel(strom, text)).center(); };
    QTreeWidgetItem* b = uzel(strom, QStringLiteral("B"));

    // A click on a leaf both makes it current and toggles its choice.
    QTest::mouseClick(plocha, Qt::LeftButton, {}, stred(QStringLiteral("B")));
    QCOMPARE(strom->currentItem(), b);
    QCOMPARE(vybraneUzly(strom), QStringList{"B"});
    QVERIFY(obrazekJe(b, KOLO));
    // A release over blank space toggles the node selected at that moment.
    QTest::mouseClick(plocha, Qt::LeftButton, {}, QPoint(plocha->width() / 2, plocha->height() - 5));
    QCOMPARE(vybraneUzly(strom), QStringList());
    QVERIFY(obrazekJe(b, SLOZKA));
    // The right button toggles a leaf as well.
    QTest::mouseClick(plocha, Qt::RightButton, {}, stred(QStringLiteral("B")));
    QCOMPARE(vybraneUzly(strom), QStringList{"B"});
    // A node with children is never chosen.
    QTest::mouseClick(plocha, Qt::LeftButton, {}, stred(QStringLiteral("A")));
    QCOMPARE(strom->currentItem(), uzel(strom, QStringLiteral("A")));
    QCOMPARE(vybraneUzly(strom), QStringList{"B"});
    // A1 can be clicked because A is expanded.
    QTest::mouseClick(plocha, Qt::LeftButton, {}, stred(QStringLiteral("A1")));
    QCOMPARE(vybraneUzly(strom), (QStringList{"A1", "B"}));
}

void TestOknoOopp::prohlizeni_data()
{
    QTest::addColumn<bool>("prohlednout");
    // Zero means the file opened. Any other value means no program could show it.
    QTest::addColumn<int>("kodOtvirace"); // the desktop opener's exit status
    QTest::newRow("not wanted") << false << 0;
    QTest::newRow("opened") << true << 0;
    QTest::newRow("no program for workbooks") << true << 3;
}

// The finished workbook is handed to the desktop; the wizard closes unless nothing could show it.
void TestOknoOopp::prohlizeni()
{
    QFETCH(bool, prohlednout);
    QFETCH(int, kodOtvirace);
    Prostredi t;
    // Stands in for the desktop's opener: it returns the given exit status and records each call's
    // arguments.
    NahradniOtvirac desktop(kodOtvirace);
    rizikoSOop(t.db(), 1, QStringLiteral("Dílna"), QStringLiteral("Adam"), QStringLiteral("Brýle"), QStringLiteral("a"));
    pracovnik(t.db(), QStringLiteral("Adam"));
    QPointer<frmExportOOP> w = pruvodce();
    klik(w->cmdTam);
    klik(w->cmdVyber);
    // Spaces, quotes, an ampersand and a dollar sign in the name must reach the opener unchanged,
    // as one argument.
    const QString soubor = t.slozka().filePath(QStringLiteral("OOPP pro 'Dílnu' & $sklad.xlsx"));
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(prohlednout ? Prompts::Volba::Ano : Prompts::Volba::Ne);
    klik(w->cmdTam);

    QStringList zpravy{QStringLiteral("Přejete si prohlédnout vytvořený export nyní?")};
    if (kodOtvirace != 0)
        zpravy << QStringLiteral("Nelze najít program Excel.exe");
    QCOMPARE(t.p.texty(), zpravy);
    if (kodOtvirace != 0) {
        QCOMPARE(t.p.zpravy.last().titulek, QStringLiteral("Kalvem"));
        QCOMPARE(t.p.zpravy.last().ikona, Prompts::Ikona::Zadna);
    }
    QCOMPARE(desktop.volani(), prohlednout ? QList<QStringList>{{soubor}} : QList<QStringList>{});
    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    // After a successful view, or none wanted, the wizard closes. When the opener fails, it stays
    // on its page for another try.
    if (kodOtvirace == 0) {
        CEKEJ_VERIFY(!w, trpelivost::klid());
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
}
