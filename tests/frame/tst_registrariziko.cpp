#include "tst_registrariziko.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "kalvem1.h"
#include "ui/okna.h"

#include <QLineEdit>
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
