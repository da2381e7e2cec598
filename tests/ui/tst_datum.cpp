#include "tst_datum.h"

#include "support/testprostredi.h"
#include "support/trpelivost.h"
#include "support/zadanadata.h"

#include "core/kontroladata.h"
#include "ui/datum.h"
#include "ui/kalendar.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with two date boxes and a button to move the focus to.
struct Okno {
    QWidget w;
    DatovePole* a;
    DatovePole* b;
    QPushButton* tlacitko;
    Okno()
    {
        auto* l = new QVBoxLayout(&w);
        a = new DatovePole(&w);
        b = new DatovePole(&w);
        tlacitko = new QPushButton(QStringLiteral("..."), &w);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(tlacitko);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, TRPELIVOST_MS));
    }
};

const QString ZPRAVA = QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !");

} // namespace

void TestDatum::kontrola_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("projde");
    QTest::addColumn<QString>("tvar"); // the text a passing box is rewritten to
    QTest::newRow("empty") << "__.__.____" << true << "__.__.____";
    QTest::newRow("zeros") << "00.00.0000" << true << "__.__.____";
    QTest::newRow("leap day") << "29.02.2004" << true << "29.02.2004";
    QTest::newRow("year end") << "31.12.2005" << true << "31.12.2005";
    QTest::newRow("digit and prompt") << "1_.05.2005" << true << "01.05.2005";
    QTest::newRow("no leap day") << "29.02.2005" << false << "";
    QTest::newRow("31 April") << "31.04.2005" << false << "";
    QTest::newRow("31 February") << "31.02.2005" << false << "";
    QTest::newRow("day 0") << "00.05.2005" << false << "";
    QTest::newRow("month 13") << "15.13.2005" << false << "";
    QTest::newRow("no month") << "15.__.2005" << false << "";
    QTest::newRow("no year") << "15.05.____" << false << "";
    QTest::newRow("short year") << "15.05.20__" << false << "";
    QTest::newRow("year before 1000") << "01.01.0999" << false << "";
    QTest::newRow("prompt first") << "_5.05.2005" << false << "";
    QTest::newRow("first year") << "01.01.1000" << true << "01.01.1000";
}

void TestDatum::kontrola()
{
    QFETCH(QString, text);
    QFETCH(bool, projde);
    QFETCH(QString, tvar);
    const auto d = datumy::zkontroluj(text);
    QCOMPARE(bool(d), projde);
    if (d)
        QCOMPARE(datumy::kanonicky(*d), tvar);
}

void TestDatum::opusteniBoxu_data()
{
    QTest::addColumn<QString>("napsano");
    QTest::addColumn<QString>("potom");
    QTest::addColumn<bool>("zprava");
    QTest::newRow("valid") << "07032005" << "07.03.2005" << false;
    QTest::newRow("day only partly typed") << "1" << "__.__.____" << true;
    QTest::newRow("zeros") << "00000000" << "__.__.____" << false;
    QTest::newRow("no such day") << "31042005" << "31.04.2005" << true;
    QTest::newRow("nothing") << "" << "__.__.____" << false;
}

void TestDatum::opusteniBoxu()
{
    QFETCH(QString, napsano);
    QFETCH(QString, potom);
    QFETCH(bool, zprava);
    Prostredi t(Prostredi::Databaze::Zadna);
    Okno o;
    o.a->setFocus();
    CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
    QCOMPARE(o.a->datum(), QStringLiteral("__.__.____"));
    QTest::keyClicks(o.a, napsano);
    Kalendar::otevri(o.b, QStringLiteral("x"));
    o.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&o.w, TRPELIVOST_MS));
    o.a->setFocus();
    CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
    QVERIFY(Kalendar::instance());
    o.tlacitko->setFocus(Qt::TabFocusReason);
    if (zprava) {
        QCOMPARE(t.p.texty(), QStringList{ZPRAVA});
        QCOMPARE(t.p.zpravy[0].titulek, QStringLiteral("Datum"));
        QCOMPARE(t.p.zpravy[0].ikona, Prompts::Ikona::Vykricnik);
        CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
        CEKEJ_VERIFY(!Kalendar::instance(), trpelivost::klid());
        CEKEJ_COMPARE(o.a->cursorPosition(), 0, trpelivost::klid());
    } else {
        QVERIFY(o.tlacitko->hasFocus());
        QVERIFY(Kalendar::instance());
        QCOMPARE(t.p.texty(), QStringList());
        Kalendar::zavri();
    }
    // The text stays as typed when it fails; a passing one is rewritten.
    if (napsano == QLatin1String("1"))
        QCOMPARE(o.a->datum(), QStringLiteral("1_.__.____"));
    else
        QCOMPARE(o.a->datum(), potom);
}

void TestDatum::psaniDoBoxu_data()
{
    QTest::addColumn<QString>("napsano");
    QTest::addColumn<QDate>("datum"); // invalid: refused
    for (const zadanadata::Tvar& t : zadanadata::tvary())
        QTest::newRow(t.nazev) << QString::fromLatin1(t.napsano) << t.datum;
}

// Every form of a typed date, typed key by key into a box and left: the day it names in
// full, or the message with the focus back in the box.
void TestDatum::psaniDoBoxu()
{
    QFETCH(QString, napsano);
    QFETCH(QDate, datum);
    Prostredi t(Prostredi::Databaze::Zadna);
    Okno o;
    o.a->setFocus();
    CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
    QTest::keyClicks(o.a, napsano);
    const QString napsane = o.a->datum();
    o.tlacitko->setFocus(Qt::TabFocusReason);
    if (datum.isValid()) {
        QCOMPARE(t.p.texty(), QStringList());
        QVERIFY(o.tlacitko->hasFocus());
        QCOMPARE(o.a->datum(), datum.toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        QCOMPARE(t.p.texty(), QStringList{ZPRAVA});
        CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
        QCOMPARE(o.a->datum(), napsane);
    }
}

void TestDatum::nacteneDatum_data()
{
    QTest::addColumn<QString>("nacteno");
    QTest::newRow("year 100") << "01.05.0100";
    QTest::newRow("year 1") << "01.05.0001";
    QTest::newRow("a date") << "07.03.2005";
    QTest::newRow("empty") << "__.__.____";
}

// A date the program put in passes untouched, whatever its year, and stays as it is; the same
// text typed anew is still the loaded one; any other text is checked.
void TestDatum::nacteneDatum()
{
    QFETCH(QString, nacteno);
    Prostredi t(Prostredi::Databaze::Zadna);
    Okno o;
    o.a->nastavDatum(nacteno);
    QCOMPARE(o.a->datum(), nacteno);
    o.a->setFocus();
    CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
    o.tlacitko->setFocus(Qt::TabFocusReason);
    QCOMPARE(t.p.texty(), QStringList());
    QVERIFY(o.tlacitko->hasFocus());
    QCOMPARE(o.a->datum(), nacteno);
    QVERIFY(o.a->zkontroluj());

    o.a->setFocus();
    CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
    o.a->selectAll();
    QTest::keyClicks(o.a, QStringLiteral("01050200"));
    o.tlacitko->setFocus(Qt::TabFocusReason);
    QCOMPARE(t.p.texty(), QStringList{ZPRAVA});
    CEKEJ_VERIFY(o.a->hasFocus(), trpelivost::klid());
    t.p.vymaz();
    if (nacteno == QLatin1String("__.__.____"))
        return;

    o.a->selectAll();
    QTest::keyClicks(o.a, QString(nacteno).remove(QLatin1Char('.')).replace(QLatin1Char('_'), QLatin1Char(' ')));
    QCOMPARE(o.a->datum(), nacteno);
    o.tlacitko->setFocus(Qt::TabFocusReason);
    QCOMPARE(t.p.texty(), QStringList());
    QVERIFY(o.tlacitko->hasFocus());
    QCOMPARE(o.a->datum(), nacteno);
}

void TestDatum::kalendarOtevreNaDatu_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QDate>("datum");
    const QDate dnes(2026, 12, 13);
    QTest::newRow("empty: today") << "__.__.____" << dnes;
    QTest::newRow("a date") << "07.03.2005" << QDate(2005, 3, 7);
    QTest::newRow("no year: today") << "07.03.____" << dnes;
    QTest::newRow("digit and prompt") << "1_.05.2005" << QDate(2005, 5, 1);
    QTest::newRow("no such day: today") << "31.02.2005" << dnes;
}

void TestDatum::kalendarOtevreNaDatu()
{
    QFETCH(QString, box);
    QFETCH(QDate, datum);
    Prostredi t(Prostredi::Databaze::Zadna);
    DatovePole p;
    p.nastavDatum(box);
    QCOMPARE(p.datum(), box);
    Kalendar* k = Kalendar::otevri(&p, QStringLiteral("programtermin"), QDate(2026, 12, 13));
    QCOMPARE(k->kalendar()->selectedDate(), datum);
    QCOMPARE(k->windowTitle(), QStringLiteral("Kalendář"));
    QCOMPARE(k->kalendar()->objectName(), QStringLiteral("cldDatum"));
    QCOMPARE(Kalendar::cil(), QStringLiteral("programtermin"));
    Kalendar::zavri();
}

void TestDatum::kalendarPiseDoSvehoBoxu()
{
    Prostredi t(Prostredi::Databaze::Zadna);
    Okno o;
    o.a->nastavDatum(QStringLiteral("01.01.2001"));
    Kalendar* k = Kalendar::otevri(o.b, QStringLiteral("programtermin"));
    k->kalendar()->setSelectedDate(QDate(2005, 3, 5));
    k->vyber(QDate(2005, 3, 5));
    QCOMPARE(o.b->datum(), QStringLiteral("05.03.2005"));
    QCOMPARE(o.a->datum(), QStringLiteral("01.01.2001"));
    // It stays open; a second pick overwrites the box.
    QVERIFY(Kalendar::instance());
    k->vyber(QDate(2004, 12, 25));
    QCOMPARE(o.b->datum(), QStringLiteral("25.12.2004"));
    // Opened for the other box, it writes only there.
    Kalendar::otevri(o.a, QStringLiteral("programsplneno"));
    QCOMPARE(Kalendar::instance(), k);
    k->vyber(QDate(2006, 6, 6));
    QCOMPARE(o.a->datum(), QStringLiteral("06.06.2006"));
    QCOMPARE(o.b->datum(), QStringLiteral("25.12.2004"));
    Kalendar::zavri();
    QVERIFY(!Kalendar::instance());

    // The calendar goes with the window that owns it (the main window).
    auto* vlastnik = new QWidget;
    auto* box = new DatovePole(vlastnik);
    QPointer<Kalendar> druhy(Kalendar::otevri(box, QStringLiteral("vydano")));
    QVERIFY(druhy);
    delete vlastnik;
    QVERIFY(!druhy);
    QVERIFY(!Kalendar::instance());
}
