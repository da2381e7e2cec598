#include "tst_oknooopp.h"

#include "data.h"
#include "xlsx.h"

#include "db/database.h"
#include "export/stav.h"
#include "export/ui/frmexportoop.h"
#include "support/testprostredi.h"
#include "ui/okna.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

frmExportOOP* pruvodce()
{
    auto* w = dynamic_cast<frmExportOOP*>(okna::zobraz(QStringLiteral("frmExportOOP")));
    QCoreApplication::processEvents();
    return w;
}

void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

QStringList polozky(const QListWidget* l)
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v << l->item(i)->text();
    return v;
}

QTreeWidgetItem* uzel(QTreeWidget* t, const QString& text)
{
    const auto nalez = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return nalez.isEmpty() ? nullptr : nalez.first();
}

void system(kdb::Database& db, const QString& s, const QString& nadrazeny)
{
    db.execute(QStringLiteral("INSERT INTO systemy (system, system_nadrazeny) VALUES (?, ?)"), s, nadrazeny);
}

void pracovnik(kdb::Database& db, const QString& p)
{
    db.execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES (?)"), p);
}

} // namespace

void TestOknoOopp::cestaPracovniku()
{
    Prostredi t;
    for (const char* p : {"Žák", "Adam", "Čech"})
        pracovnik(t.db(), QString::fromUtf8(p));
    QPointer<frmExportOOP> w = pruvodce();
    QVERIFY(w);
    QVERIFY(w->Frame1->isVisible());
    QVERIFY(!w->optPracovnici->isChecked() && !w->optSystem->isChecked());
    QCOMPARE(w->cmdTam->text(), QStringLiteral(">>"));
    QCOMPARE(w->cmdZpet->text(), QStringLiteral("Storno"));
    QVERIFY(w->cmdVyber->isHidden());

    klik(w->cmdTam); // the workers path is the default
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));
    QVERIFY(w->Frame3->isVisible());
    QCOMPARE(w->cmdTam->text(), QStringLiteral("Export"));
    QCOMPARE(w->cmdZpet->text(), QStringLiteral("<<"));
    QCOMPARE(polozky(w->lstPracovnici), (QStringList{"Adam", "Čech", "Žák"}));
    klik(w->cmdVyber);
    QCOMPARE(w->cmdVyber->text(), QStringLiteral("Zruš vše"));
    for (int i = 0; i < w->lstPracovnici->count(); ++i)
        QCOMPARE(w->lstPracovnici->item(i)->checkState(), Qt::Checked);

    klik(w->cmdZpet);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici"));
    QVERIFY(w->optPracovnici->isChecked());
    klik(w->cmdZpet);
    QTRY_VERIFY(!w);
}

void TestOknoOopp::cestaSystemu()
{
    Prostredi t;
    system(t.db(), QStringLiteral("Dílna"), QString());
    system(t.db(), QStringLiteral("Sklad"), QStringLiteral("Dílna"));
    system(t.db(), QStringLiteral("Sirotek"), QStringLiteral("Nikde"));
    QVariantMap r{{QStringLiteral("system"), QStringLiteral("Sklad")}, {QStringLiteral("pracovnik"), QStringLiteral("O'Neil")}};
    data::riziko(t.db(), 1, r);
    data::oop(t.db(), 1, QStringLiteral("Brýle"), QStringLiteral("a"));
    r[QStringLiteral("system")] = QStringLiteral("Sirotek");
    r[QStringLiteral("pracovnik")] = QStringLiteral("Baťa");
    data::riziko(t.db(), 2, r);
    data::oop(t.db(), 2, QStringLiteral("Štít"), QStringLiteral("n"));
    r[QStringLiteral("system")] = QStringLiteral("Dílna");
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
    QCOMPARE(polozky(w->lstPracovnici), (QStringList{"Baťa", "O'Neil"}));
    klik(w->cmdVyber);

    const QString soubor = t.slozka().filePath(QStringLiteral("vystup.xlsx"));
    t.p.soubory.push_back(soubor);
    t.p.odpovedi.push_back(Prompts::Volba::Ne);
    klik(w->cmdTam);
    QCOMPARE(t.p.souboroveDialogy.size(), 1);
    QVERIFY(t.p.souboroveDialogy[0].slozka.endsWith(QStringLiteral("/OOPP.xlsx")));
    QCOMPARE(t.p.texty(), QStringList{"Přejete si prohlédnout vytvořený export nyní?"});
    QTRY_VERIFY(!w);

    xlsx::Sesit x;
    QCOMPARE(x.nacti(soubor), QString());
    QCOMPARE(x.hodnota(QStringLiteral("OOPP"), "A2"), QStringLiteral("Pro systémy: Sklad, Sirotek"));
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 5, 3), (QStringList{"Baťa", "", "Štít"}));
    QCOMPARE(x.radek(QStringLiteral("OOPP"), 6, 3), (QStringList{"O'Neil", "Brýle", ""}));
    // The next export remembers the folder.
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'cesta' "
                                         "AND polozka = 'export' AND hodnota1 = ?"),
                          t.slozka().path()),
             1);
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
    QCOMPARE(t.db().count(QStringLiteral("SELECT count(*) FROM uzivatelske_nastaveni WHERE typ = 'cesta'")), 0);
    QVERIFY(w);
    QCOMPARE(w->krok(), QStringLiteral("Pracovnici1"));

    // An unreadable equipment table is reported before any dialog, and the buttons stay usable.
    t.db().execute(QStringLiteral("DROP TABLE oop_kalvem"));
    klik(w->cmdTam);
    QCOMPARE(t.p.souboroveDialogy.size(), 1);
    QCOMPARE(t.p.zpravy.size(), 1);
    QVERIFY(t.p.zpravy[0].text.startsWith(QStringLiteral("Data se nepodařilo načíst z databáze: ")));
    t.p.vymaz();
    QVERIFY(w);
    QVERIFY(w->cmdTam->isEnabled());
}
