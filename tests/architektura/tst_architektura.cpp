/*
 * Tests the include checker by feeding small in-memory source trees and compact table lines to
 * `posud` and `posudTabulku`, then comparing the returned error and tolerated lists exactly, order
 * included. `tabulkaZ` and `hranyZ` turn the short text rows into a `Tabulka` and a list of
 * `Hrana`. `graf` then runs the same checks on the program's real table and its real source tree
 * under `KALVEM_ZDROJE`. The set of Qt Widgets class headers is read once from `KALVEM_QTWIDGETS`
 * and shared by both the data-driven rows and the real tree.
 */
#include "tst_architektura.h"
#include "zavislosti.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// Class headers of Qt Widgets (QWidget, QMdiArea, ...), read from the installed module.
const QSet<QString>& hlavickyWidgets()
{
    // Built once on first call. Each file name in the module's include folder counts as a header
    // name, so "QWidget" is in the set.
    static const QSet<QString> h = [] {
        QSet<QString> s;
        const QDir d(QStringLiteral(KALVEM_QTWIDGETS));
        for (const QString& f : d.entryList(QDir::Files))
            s.insert(f);
        return s;
    }();
    return h;
}

} // namespace

namespace {

using zavislosti::Hrana;
using zavislosti::Soubory;
using zavislosti::Tabulka;

// "risk: core db" -> risk may include core and db.
Tabulka tabulkaZ(const QStringList& radky)
{
    // Splits at the first colon: the key is the text before it, and the rest is split on spaces
    // with empty parts dropped. For example "risk/ui: risk ui frame" becomes risk/ui -> {risk, ui,
    // frame}. A repeated key replaces the earlier entry.
    Tabulka t;
    for (const QString& r : radky) {
        const int dvojtecka = r.indexOf(QLatin1Char(':'));
        t.insert(r.left(dvojtecka), r.mid(dvojtecka + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return t;
}

// "ui -> frame"
QList<Hrana> hranyZ(const QStringList& radky)
{
    // Each row must contain " -> " with both spaces, because `c.at(1)` reads the second part.
    QList<Hrana> h;
    for (const QString& r : radky) {
        const QStringList c = r.split(QStringLiteral(" -> "));
        h << Hrana{c.at(0), c.at(1)};
    }
    return h;
}

} // namespace

// Row columns: the files, the table rows, the edges still to remove, the expected errors in order,
// and the expected tolerated reports.
void TestArchitektura::zavislosti_data()
{
    QTest::addColumn<Soubory>("soubory");
    QTest::addColumn<QStringList>("tabulka");
    QTest::addColumn<QStringList>("kOdstraneni");
    QTest::addColumn<QStringList>("chyby");
    QTest::addColumn<QStringList>("tolerovane");

    const QStringList riziko = {QStringLiteral("risk: core db evaluation")};
    // The include of the file's own node is skipped, `<QString>` is a system header that is not
    // judged, and evaluation and db are allowed, so nothing is reported.
    QTest::newRow("allowed edges, own headers, system headers")
        << Soubory{{"risk/riziko.cpp", "#include \"risk/riziko.h\"\n#include <QString>\n#include \"evaluation/vypocet.h\""},
                   {"risk/riziko.h", "#pragma once\n#include \"db/database.h\""}}
        << riziko << QStringList() << QStringList() << QStringList();
    QTest::newRow("new edge names file, line and edge")
        << Soubory{{"risk/riziko.cpp", "#include \"risk/riziko.h\"\n\n  #  include \"register/filtr.h\""}}
        << riziko << QStringList()
        << QStringList{"risk/riziko.cpp:3: risk -> register (register/filtr.h) is not an allowed dependency"}
        << QStringList();
    // The table only has a "risk" key, so risk/ui has no allowed edges at all, not even to its own
    // store.
    QTest::newRow("window to its own store is an edge of its own")
        << Soubory{{"risk/ui/frmriziko.cpp", "#include \"risk/ui/frmriziko.h\"\n#include \"risk/riziko.h\""}}
        << riziko << QStringList()
        << QStringList{"risk/ui/frmriziko.cpp:2: risk/ui -> risk (risk/riziko.h) is not an allowed dependency"}
        << QStringList();
    // The locations are listed in the files' map order, which sorts by path. That is why
    // kontrolaprav.cpp:2 comes before seznam.cpp:1. The ui -> core include is allowed and adds
    // nothing.
    QTest::newRow("edge still to remove is tolerated and reported")
        << Soubory{{"ui/seznam.cpp", "#include \"frame/stav.h\""}, {"ui/kontrolaprav.cpp", "#include \"core/prevody.h\"\n#include \"frame/prava.h\""}}
        << QStringList{"ui: core"} << QStringList{"ui -> frame"} << QStringList()
        << QStringList{"ui -> frame (ui/kontrolaprav.cpp:2, ui/seznam.cpp:1)"};
    // An entry to remove that no file produces is an error, so the list cannot keep stale lines.
    QTest::newRow("edge to remove that is gone fails")
        << Soubory{{"ui/seznam.cpp", "#include \"core/prevody.h\""}}
        << QStringList{"ui: core"} << QStringList{"ui -> frame"}
        << QStringList{"ui -> frame no longer occurs: delete it from the edges still to remove"} << QStringList();
    // Both edges are allowed, yet the circle fails. It is written from its least node, "admin".
    QTest::newRow("circle of allowed edges")
        << Soubory{{"frame/a.cpp", "#include \"admin/b.h\""}, {"admin/b.h", "#include \"frame/c.h\""}}
        << QStringList{"frame: admin", "admin: frame"} << QStringList()
        << QStringList{"circle: admin -> frame -> admin"} << QStringList();
    // Per-include errors come first because they are added during the scan, and the circle
    // follows. The files are scanned as core/a.h, db/a.cpp, ui/b.h.
    QTest::newRow("circle of three with a new edge")
        << Soubory{{"db/a.cpp", "#include \"core/a.h\""}, {"core/a.h", "#include \"ui/b.h\""}, {"ui/b.h", "#include \"db/c.h\""}}
        << QStringList{"db: core", "ui: db"} << QStringList()
        << QStringList{"core/a.h:1: core -> ui (ui/b.h) is not an allowed dependency", "circle: core -> ui -> db -> core"}
        << QStringList();
    // The tolerated ui -> frame is taken out of the graph before circles are searched, so frame ->
    // ui -> frame is not reported.
    QTest::newRow("no circle through an edge still to remove")
        << Soubory{{"ui/seznam.cpp", "#include \"frame/relace.h\""}, {"frame/relace.h", "#include \"ui/okna.h\""}}
        << QStringList{"frame: ui"} << QStringList{"ui -> frame"} << QStringList()
        << QStringList{"ui -> frame (ui/seznam.cpp:1)"};
    // slozeni.cpp and main.cpp belong to the root, whose includes are added to the graph but never
    // checked against the table. frame/ui has no "slozeni" entry in the table, so including the
    // root fails.
    QTest::newRow("the root includes anything, nobody includes the root")
        << Soubory{{"slozeni.cpp", "#include \"slozeni.h\"\n#include \"risk/ui/registrace.h\"\n#include \"frame/relace.h\""},
                   {"main.cpp", "#include \"slozeni.h\""},
                   {"frame/ui/start.cpp", "#include \"slozeni.h\""}}
        << QStringList{"frame/ui: frame"} << QStringList()
        << QStringList{"frame/ui/start.cpp:1: frame/ui -> slozeni (slozeni.h) is not an allowed dependency"}
        << QStringList();
    // "schema.h" is found beside the file as db/schema.h, the file's own node. "verze.h" and
    // "*.moc" are generated, so an empty table is enough here.
    QTest::newRow("sibling and generated headers")
        << Soubory{{"db/schema.cpp", "#include \"schema.h\"\n#include \"verze.h\"\n#include \"schema.moc\""},
                   {"db/schema.h", ""}}
        << QStringList() << QStringList() << QStringList() << QStringList();
    const QStringList okna = {QStringLiteral("risk: core db"), QStringLiteral("risk/ui: core db risk ui")};
    // The real widget set is used here. The "QtWidgets/" prefix matches without a set lookup.
    // risk/ui and ui are window nodes, and main.cpp is exempt even though it includes
    // <QApplication>.
    QTest::newRow("widgets only in windows and main")
        << Soubory{{"catalogues/ulozeni.cpp", "#include <QString>\n#include <QWidget>"},
                   {"risk/riziko.cpp", "#  include <QtWidgets/QLabel>"},
                   {"risk/ui/frmriziko.cpp", "#include <QDialog>\n#include \"ui/okna.h\""},
                   {"ui/detskeokno.cpp", "#include <QMdiSubWindow>"},
                   {"main.cpp", "#include <QApplication>"}}
        << okna << QStringList()
        << QStringList{"catalogues/ulozeni.cpp:2: catalogues includes <QWidget>, a header of Qt Widgets: a store side never "
                       "includes widgets",
                       "risk/riziko.cpp:1: risk includes <QtWidgets/QLabel>, a header of Qt Widgets: a store side never "
                       "includes widgets"}
        << QStringList();
    // A store side reaching its own windows or the window kit is only caught as an edge the table
    // lacks.
    QTest::newRow("store side includes windows, its own or the kit")
        << Soubory{{"risk/riziko.cpp", "#include \"risk/ui/frmriziko.h\"\n#include \"ui/prompts.h\""}}
        << okna << QStringList()
        << QStringList{"risk/riziko.cpp:1: risk -> risk/ui (risk/ui/frmriziko.h) is not an allowed dependency",
                       "risk/riziko.cpp:2: risk -> ui (ui/prompts.h) is not an allowed dependency"}
        << QStringList();
    // The include of another area's store is allowed. Only the include of that area's window
    // fails.
    QTest::newRow("another area's window, its store")
        << Soubory{{"risk/ui/frmriziko.cpp", "#include \"workplaces/ui/frmsystemy.h\"\n#include \"workplaces/cesta.h\""}}
        << QStringList{"risk/ui: workplaces"} << QStringList()
        << QStringList{"risk/ui/frmriziko.cpp:1: risk/ui -> workplaces/ui (workplaces/ui/frmsystemy.h) is not an allowed "
                       "dependency"}
        << QStringList();
    // From register/filtr.cpp, "ui/modelprehledu.h" exists beside the file as
    // register/ui/modelprehledu.h. The compiler would take that file, so the error names it and
    // its node instead of ui.
    QTest::newRow("path found beside the file names the node reached")
        << Soubory{{"register/filtr.cpp", "#include \"register/filtr.h\"\n#include \"ui/modelprehledu.h\""},
                   {"register/filtr.h", ""},
                   {"register/ui/modelprehledu.h", ""},
                   {"ui/modelprehledu.h", ""}}
        << QStringList() << QStringList()
        << QStringList{"register/filtr.cpp:2: \"ui/modelprehledu.h\" resolves beside the file to "
                       "register/ui/modelprehledu.h (node register/ui): include it from the library roots"}
        << QStringList();
    // Any ".." segment fails before lookup, even one that leads back to the same file.
    QTest::newRow("relative paths")
        << Soubory{{"risk/ui/frmriziko.cpp", "#include \"../riziko.h\"\n#include \"risk/../risk/riziko.h\""},
                   {"risk/riziko.h", ""}}
        << okna << QStringList()
        << QStringList{"risk/ui/frmriziko.cpp:1: includes \"../riziko.h\" by a relative path: include it from the "
                       "library roots",
                       "risk/ui/frmriziko.cpp:2: includes \"risk/../risk/riziko.h\" by a relative path: include it "
                       "from the library roots"}
        << QStringList();
    // An angle include is resolved from its path alone. `<risk/riziko.h>` is the file's own node,
    // and `<ui/prompts.h>` reaches ui, which the risk row does not allow.
    QTest::newRow("angle brackets reach the library roots too")
        << Soubory{{"risk/riziko.cpp", "#include <risk/riziko.h>\n#include <ui/prompts.h>"}, {"risk/riziko.h", ""}}
        << okna << QStringList()
        << QStringList{"risk/riziko.cpp:2: risk -> ui (ui/prompts.h) is not an allowed dependency"} << QStringList();
    // slozeni.cpp lies at the top, so a path with folders found beside it counts as a library-root
    // path and not as a beside match.
    QTest::newRow("the root finds the roots' paths beside it")
        << Soubory{{"slozeni.cpp", "#include \"slozeni.h\"\n#include \"risk/ui/registrace.h\""},
                   {"slozeni.h", ""},
                   {"risk/ui/registrace.h", ""}}
        << QStringList() << QStringList() << QStringList() << QStringList();
    // nastroje is no area, so its file is reported and its includes are not read. "pomoc.h" is a
    // bare name that is neither main.cpp nor slozeni.*, so it maps to no node.
    QTest::newRow("file or header of no node")
        << Soubory{{"nastroje/x.cpp", "#include \"risk/riziko.h\""}, {"risk/riziko.cpp", "#include \"pomoc.h\"\n#include \"nastroje/x.h\""}}
        << riziko << QStringList()
        << QStringList{"nastroje/x.cpp belongs to no node", "risk/riziko.cpp:1: includes \"pomoc.h\", a header of no node",
                       "risk/riziko.cpp:2: includes \"nastroje/x.h\", a header of no node"}
        << QStringList();
}

// Whole lists are compared, so the order of the messages is part of the expected result.
void TestArchitektura::zavislosti()
{
    QFETCH(Soubory, soubory);
    QFETCH(QStringList, tabulka);
    QFETCH(QStringList, kOdstraneni);
    QFETCH(QStringList, chyby);
    QFETCH(QStringList, tolerovane);
    const auto p = zavislosti::posud(soubory, tabulkaZ(tabulka), hranyZ(kOdstraneni), hlavickyWidgets());
    QCOMPARE(p.chyby, chyby);
    QCOMPARE(p.tolerovane, tolerovane);
}

void TestArchitektura::tabulka_data()
{
    QTest::addColumn<QStringList>("tabulka");
    QTest::addColumn<QStringList>("kOdstraneni");
    QTest::addColumn<QStringList>("chyby");

    // A consistent layering passes. ui -> frame is only listed for removal, and frame is not a
    // window node.
    QTest::newRow("layered")
        << QStringList{"db: core", "ui: core db", "risk: db", "risk/ui: risk ui frame", "frame: db"} << QStringList{"ui -> frame"}
        << QStringList();
    // Table edges are judged in key order (export before risk), and after them the edges still to
    // remove.
    QTest::newRow("store side allowed windows")
        << QStringList{"risk: ui", "export: workplaces/ui"} << QStringList{"db -> frame/ui"}
        << QStringList{"export -> workplaces/ui: a store side never includes windows",
                       "risk -> ui: a store side never includes windows",
                       "db -> frame/ui: a store side never includes windows"};
    // The target ui is exempt from the cross-window rule, and risk is a store, so only register/ui
    // fails.
    QTest::newRow("window allowed another area's window")
        << QStringList{"risk/ui: register/ui risk ui"} << QStringList()
        << QStringList{"risk/ui -> register/ui: windows never include another area's windows"};
    // Each unknown end is reported. db comes before riziko because the keys are sorted.
    QTest::newRow("unknown node")
        << QStringList{"riziko: db", "db: sqlite"} << QStringList()
        << QStringList{"db -> sqlite: sqlite is no node", "riziko -> db: riziko is no node"};
    QTest::newRow("allowed and still to remove")
        << QStringList{"ui: frame"} << QStringList{"ui -> frame"}
        << QStringList{"ui -> frame is both allowed and still to remove"};
    // The circle is rotated to start at its least name, core.
    QTest::newRow("circle")
        << QStringList{"frame: db", "db: core", "core: frame"} << QStringList()
        << QStringList{"circle in the table: core -> frame -> db -> core"};
}

void TestArchitektura::tabulka()
{
    QFETCH(QStringList, tabulka);
    QFETCH(QStringList, kOdstraneni);
    QFETCH(QStringList, chyby);
    QCOMPARE(zavislosti::posudTabulku(tabulkaZ(tabulka), hranyZ(kOdstraneni)), chyby);
}

// The program's own tree against the program's own table.
void TestArchitektura::graf()
{
    // The table is checked before the tree is scanned, so a broken table fails on its own
    // messages.
    const QStringList tabulka = zavislosti::posudTabulku(zavislosti::povolene(), zavislosti::kOdstraneni());
    QVERIFY2(tabulka.isEmpty(), qPrintable(tabulka.join(QLatin1Char('\n'))));

    // Paths are stored relative to the source root so that `uzel` can read their first folders as
    // nodes.
    const QDir koren(QStringLiteral(KALVEM_ZDROJE));
    Soubory soubory;
    for (QDirIterator it(koren.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString cesta = it.next();
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        soubory.insert(koren.relativeFilePath(cesta), QString::fromUtf8(f.readAll()));
    }
    // Guards against a wrong or empty source path, which would otherwise pass with no findings.
    QVERIFY(soubory.size() > 50);
    // Guards against a wrong widgets path, which would leave every widgets include undetected.
    QVERIFY(hlavickyWidgets().contains(QStringLiteral("QWidget")));
    const auto p = zavislosti::posud(soubory, zavislosti::povolene(), zavislosti::kOdstraneni(), hlavickyWidgets());
    // Tolerated edges are only logged. Only the errors fail the test.
    for (const QString& t : p.tolerovane)
        qInfo().noquote() << "edge still to remove:" << t;
    QVERIFY2(p.chyby.isEmpty(), qPrintable(p.chyby.join(QLatin1Char('\n'))));
}
