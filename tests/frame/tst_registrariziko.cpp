#include "tst_registrariziko.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "export/stav.h"
#include "frame/relace.h"
#include "register/stav.h"
#include "risk/stav.h"
#include "ui/okna.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

void klikRadek(QTableView* g, int radek, Qt::MouseButton tlacitko = Qt::LeftButton)
{
    const QPoint kde = g->visualRect(g->model()->index(radek - 1, 2)).center();
    QTest::mousePress(g->viewport(), tlacitko, {}, kde);
    QTest::mouseRelease(g->viewport(), tlacitko, {}, kde);
}

} // namespace

void TestRegistrARiziko::popupOtevreRiziko_data()
{
    QTest::addColumn<QString>("polozka");
    QTest::addColumn<QString>("rezim");
    QTest::newRow("edit") << "mnuKalvemGrdUpravit" << "upravit";
    QTest::newRow("view") << "mnuKalvemGrdZobrazit" << "zobrazit";
}

void TestRegistrARiziko::popupOtevreRiziko()
{
    QFETCH(QString, polozka);
    QFETCH(QString, rezim);
    Prostredi e;
    stavPrehledu().PouzeNeuzavrena = true;
    stavPrehledu().FiltrSql = StavPrehledu::vychoziFiltr();
    for (const auto& [id, system] : {std::pair{1, "Dílna"}, std::pair{2, "Sklad"}, std::pair{3, "Lakovna"}})
        e.db().execute(QStringLiteral("INSERT INTO kalvem (id_riziko, system) VALUES (?, ?)"), id,
                       QString::fromUtf8(system));

    QWidget* registr = okna::zobraz(QStringLiteral("frmKalvemGrd"));
    QVERIFY(registr);
    auto* g = registr->findChild<QTableView*>(QStringLiteral("grdKalvem"));
    QVERIFY(g);
    QCOMPARE(g->model()->rowCount(), 3);
    klikRadek(g, 2);
    const QString vybrane = stavPrehledu().VybraneId;
    QVERIFY(!vybrane.isEmpty());
    const QString system = e.db().scalarText(QStringLiteral("SELECT system FROM kalvem WHERE id_riziko = ?"),
                                             vybrane.toLongLong()).value_or(QString());

    e.p.popupVolby.push_back(polozka);
    klikRadek(g, 2, Qt::RightButton);
    QWidget* riziko = okna::instance(QStringLiteral("frmRiziko"));
    QVERIFY(riziko);
    QCOMPARE(stavRizika().RezimRiziko, rezim);
    QCOMPARE(riziko->findChild<QLineEdit*>(QStringLiteral("txtSystem"))->text(), system);
}

void TestRegistrARiziko::exportDostaneRizikaVPoradi()
{
    Prostredi e;
    stavPrehledu().PouzeNeuzavrena = true;
    stavPrehledu().FiltrSql = StavPrehledu::vychoziFiltr();
    for (const auto& [id, system] : {std::pair{1, "Sklad"}, std::pair{2, "Dílna"}, std::pair{3, "Lakovna"}})
        e.db().execute(QStringLiteral("INSERT INTO kalvem (id_riziko, system) VALUES (?, ?)"), id,
                       QString::fromUtf8(system));
    e.db().execute(QStringLiteral("UPDATE kalvem SET opatreni_splneno = '2024-01-01' WHERE id_riziko = 3"));

    e.relace.PravoTisk = true; // the export button needs the print right
    QWidget* registr = okna::zobraz(QStringLiteral("frmKalvemGrd"));
    QVERIFY(registr);
    auto* g = registr->findChild<QTableView*>(QStringLiteral("grdKalvem"));
    QCOMPARE(g->model()->rowCount(), 2); // the closed risk is filtered out
    // The rows of the risks, in the order shown.
    std::vector<qint64> poradi;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        poradi.push_back(e.db().scalarText(QStringLiteral("SELECT rowid FROM kalvem WHERE id_riziko = ?"),
                                           g->model()->index(r, 0).data().toDouble())
                             .value_or(QString())
                             .toLongLong());
    registr->findChild<QPushButton*>(QStringLiteral("cmdExport"))->click();
    QVERIFY(okna::instance(QStringLiteral("frmExportXls")));
    QCOMPARE(stavExportu().ExportId, poradi);
}
