#include "tst_poskozena.h"

#include "support/testprostredi.h"

#include "catalogues/stav.h"
#include "ui/okna.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Overwrites the file in place, as another program or a broken disk would.
void poskod(const QString& cesta)
{
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray nuly(int(f.size()), '\0');
    QVERIFY(f.write(nuly) == nuly.size());
}

template <typename T>
T* prvek(QWidget* w, const char* jmeno)
{
    auto* p = w->findChild<T*>(QString::fromLatin1(jmeno));
    if (!p)
        qWarning("no control %s", jmeno);
    return p;
}

using Vyplneni = std::function<void(QWidget*)>;

} // namespace

Q_DECLARE_METATYPE(Vyplneni)

void TestPoskozenaDatabaze::ulozeni_data()
{
    QTest::addColumn<QString>("okno");
    QTest::addColumn<Vyplneni>("vypln");
    QTest::addColumn<QString>("tlacitko");
    QTest::addColumn<QString>("pole");   // a box whose text must survive
    QTest::addColumn<QString>("text");

    QTest::newRow("new user") << "frmUzivateleAdd"
                              << Vyplneni([](QWidget* w) {
                                     prvek<QLineEdit>(w, "txtLogin")->setText(QStringLiteral("eva"));
                                     auto* cbo = prvek<QComboBox>(w, "cboSkupina");
                                     cbo->setCurrentIndex(cbo->findText(QStringLiteral("admin")));
                                 })
                              << "cmdUlozit" << "txtLogin" << "eva";
    QTest::newRow("new group") << "frmSkupinaAdd"
                               << Vyplneni([](QWidget* w) { prvek<QLineEdit>(w, "txtSkupina")->setText(QStringLiteral("sklad")); })
                               << "cmdUlozit" << "txtSkupina" << "sklad";
    QTest::newRow("catalogue entry") << "frmPrac"
                                     << Vyplneni([](QWidget* w) { prvek<QLineEdit>(w, "txtPrac")->setText(QStringLiteral("svářeč")); })
                                     << "cmdUlozit" << "txtPrac" << "svářeč";
}

void TestPoskozenaDatabaze::ulozeni()
{
    QFETCH(QString, okno);
    QFETCH(Vyplneni, vypln);
    QFETCH(QString, tlacitko);
    QFETCH(QString, pole);
    QFETCH(QString, text);

    Prostredi e;
    stavCiselniku().RezimPracovnik = QStringLiteral("novy");
    QWidget* w = okna::zobraz(okno);
    QVERIFY(w);
    vypln(w);
    poskod(e.cesta());
    w->findChild<QPushButton*>(tlacitko)->click();

    QCOMPARE(e.p.zpravy.size(), 1);
    QVERIFY2(e.p.zpravy.text(0).startsWith(QStringLiteral("Řádek nebyl vložen z důvodu chyby: ")), qPrintable(e.p.zpravy.text(0)));
    QVERIFY(!e.p.zpravy.text(0).startsWith(QStringLiteral("Řádek nebyl vložen z důvodu chyby: 0.")));
    QCOMPARE(okna::instance(okno), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->findChild<QLineEdit*>(pole)->text(), text);
}

void TestPoskozenaDatabaze::seznamUkazeChybuCteni_data()
{
    QTest::addColumn<QString>("okno");
    QTest::newRow("workers") << "frmPracGrid";
    QTest::newRow("hazard kinds") << "frmNebezpeciDruhGrd";
}

void TestPoskozenaDatabaze::seznamUkazeChybuCteni()
{
    QFETCH(QString, okno);
    Prostredi e;
    poskod(e.cesta());
    QWidget* w = okna::zobraz(okno);
    QVERIFY(w);
    QCOMPARE(e.p.zpravy.size(), 1);
    QVERIFY2(e.p.zpravy.text(0).startsWith(QStringLiteral("Data se nepodařilo načíst z databáze: ")),
             qPrintable(e.p.zpravy.text(0)));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
}
