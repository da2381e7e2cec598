#include "tst_velikosti.h"

#include "ramec.h"

#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "frame/relace.h"
#include "frame/ui/mdikalvem.h"
#include "ui/okna.h"

#include <QMdiSubWindow>
#include <QTest>

namespace {

// Drags the frame's bottom right corner by `posun`, as the user's mouse does: it rests on the
// corner (the frame chooses its resize there), presses, moves and lets go.
void tahniRoh(QMdiSubWindow* r, QPoint posun)
{
    const QPoint roh(r->width() - 2, r->height() - 2);
    QTest::mouseMove(r, roh);
    QTest::mousePress(r, Qt::LeftButton, {}, roh);
    QTest::mouseMove(r, roh + posun);
    QTest::mouseRelease(r, Qt::LeftButton, {}, roh + posun);
}

} // namespace

void TestVelikosti::cleanup()
{
    ramec::vycisti();
}

void TestVelikosti::pevnyOkraj_data()
{
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QString>("okno");
    QTest::addColumn<bool>("pevna");
    auto radek = [](const char* okno, QStringList kroky, bool pevna = true) {
        QTest::newRow(okno) << kroky << QString::fromLatin1(okno) << pevna;
    };
    radek("frmPrac", {"menu:mnuCisePrac", "popup:mnuPracGrdNovy"});
    radek("frmNebezpeciDruh", {"menu:mnuCiseDruh", "popup:mnuDruhGrdNovy"});
    radek("frmTyp", {"menu:mnuCiseTyp", "popup:mnuTypGrdNovy"});
    radek("frmOOP", {"menu:mnuCiseOchr", "popup:mnuOopGrdNovy"});
    radek("frmZavaznost", {"menu:mnuHodnZava", "popup:mnuZavaGrdNovy"});
    radek("frmUrovne", {"menu:mnuHodnUrov", "popup:mnuUrovGrdNovy"});
    radek("frmSystemPracovnici", {"menu:mnuCiseSyst", "popup:mnuSystTrvNovy", "klik:frmSystemy/cmdPracovnici"});
    radek("frmRiziko", {"menu:mnuRiziPreh", "popup:mnuKalvemGrdNovy"});
    radek("frmDilciUkol", {"menu:mnuRiziPreh", "popup:mnuKalvemGrdNovy", "popup:mnuUkolyGrdNovy"});
    radek("frmExportOOP", {"menu:mnuCiseOchr", "popup:mnuOopGrdExport"});
    radek("frmExportXls", {"menu:mnuRiziPreh", "klik:frmKalvemGrd/cmdExport"});
    // Sizable borders stay sizable.
    radek("frmPoskozeni", {"menu:mnuCisePosk", "popup:mnuPoskGrdNovy"}, false);
    radek("frmKalvemGrd", {"menu:mnuRiziPreh"}, false);
}

void TestVelikosti::pevnyOkraj()
{
    QFETCH(QStringList, kroky);
    QFETCH(QString, okno);
    QFETCH(bool, pevna);
    ScriptedPrompts p;
    ramec::vycisti();
    auto slozka = testprostredi::novaSlozka();
    ramec::pripravDatabazi(*slozka);
    MDIKalvem* w = ramec::spustAPrihlas(p);
    QVERIFY(ramec::relace().Prihlasen);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, TRPELIVOST_MS));
    for (const QString& k : kroky) {
        ramec::krok(k);
        if (QTest::currentTestFailed())
            return;
    }
    QWidget* o = okna::instance(okno);
    QVERIFY(o);
    auto* r = qobject_cast<QMdiSubWindow*>(o->parentWidget());
    QVERIFY(r);
    const QSize ramecPred = r->size(), oknoPred = o->size();

    tahniRoh(r, QPoint(-150, -100));
    if (!pevna) {
        QVERIFY2(r->size() != ramecPred, "a sizable window follows the drag");
        return;
    }
    QCOMPARE(r->size(), ramecPred);
    QCOMPARE(o->size(), oknoPred);
    tahniRoh(r, QPoint(150, 100));
    QCOMPARE(r->size(), ramecPred);
    // Nor does the program's own resizing of the frame change it.
    r->resize(ramecPred / 2);
    QCOMPARE(r->size(), ramecPred);
    r->resize(ramecPred * 2);
    QCOMPARE(r->size(), ramecPred);
    QCOMPARE(o->size(), oknoPred);
}
