#include "tst_dilci.h"

#include "support/mysmrizky.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "db/schema.h"
#include "risk/prehledukolu.h"
#include "risk/stav.h"
#include "risk/ui/frmdilci.h"
#include "risk/ui/frmdilciukol.h"
#include "risk/ui/frmriziko.h"
#include "ui/datum.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/popupy.h"
#include "ui/seznam.h"
#include "ui/twipy.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Sub-tasks as "id|termin|zodpovida|ukol", the deadline as ISO text, "-" for NULL.
void ukoly(kdb::Database& db, const QStringList& radky)
{
    for (const QString& r : radky) {
        const QStringList p = r.split(QLatin1Char('|'));
        auto hodnota = [](const QString& t) -> std::optional<QString> {
            if (t == QLatin1String("-"))
                return std::nullopt;
            return t;
        };
        db.execute(QStringLiteral("INSERT INTO dilci_ukoly (id_riziko, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"),
                   hodnota(p[0]), hodnota(p[1]), hodnota(p[2]), hodnota(p[3]));
    }
}

// A risk with the seven fields the overview shows, from "id|system|pracovnik|...".
void vlozRiziko(kdb::Database& db, const QString& radek)
{
    const QStringList p = radek.split(QLatin1Char('|'));
    db.execute(QStringLiteral("INSERT INTO kalvem (id_riziko, system, pracovnik, nebezpeci_kategorie, nebezpeci_druh, "
                              "nebezpeci_zdroj, poskozeni_cast_tela, poskozeni_charakter) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               p[0].toLongLong(), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6), p.value(7));
}

QStringList sloupec(const std::vector<QStringList>& radky, int c)
{
    QStringList r;
    for (const QStringList& radek : radky)
        r << radek.value(c);
    return r;
}

QStringList sloupec(Mrizka* g, int c)
{
    QStringList r;
    for (int i = 1; i <= g->model()->pocetRadku(); ++i)
        r << g->model()->text(i, c);
    return r;
}

frmDilci* prehled()
{
    return dynamic_cast<frmDilci*>(okna::zobraz(QStringLiteral("frmDilci")));
}

void klikRadek(Mrizka* g, int radek, Qt::MouseButton tlacitko = Qt::LeftButton)
{
    mys::klikRadek(g, radek, 1, tlacitko);
}

using mys::klikHlavicka;
using mys::stred;

QStringList boxy(frmDilci* w)
{
    QStringList r;
    for (QLineEdit* t : {w->txtSystem, w->txtPracovnik, w->txtKategorie, w->txtDruh, w->txtZdroj, w->txtCastTela,
                         w->txtCharakter})
        r << t->text();
    return r;
}

// The sort arrow as drawn, "<column>a" pointing up (ascending), "<column>d" pointing down;
// "" while hidden.
QString sipka(Mrizka* g)
{
    QString s = mys::sipka(g);
    return s.replace(QStringLiteral(" nahoru"), QStringLiteral("a")).replace(QStringLiteral(" dolu"), QStringLiteral("d"));
}

QAction* detailPolozka()
{
    QMenu* m = popupy::menu(QStringLiteral("mnuDUgrd"));
    return m ? m->findChild<QAction*>(QStringLiteral("mnuDUGrdZobrazit")) : nullptr;
}

// Two risks and four sub-tasks; by deadline: B (2020), A (2021), D (2021, later), C (none
// first).
const QStringList RIZIKA{"7|Lis|Lisař|Mechanické|Pořezání|Nůž|Ruka|Řezná rána",
                         "40000|Sklad|Skladník|Fyzikální|Pád|Regál|Noha|Zlomenina"};
const QStringList UKOLY{"7|2021-06-10|Novák|A", "40000|2020-01-20|Černý|B", "7|-|Adam|C", "40000|2021-06-11|Horák|D"};

// The risks RIZIKA and the sub-tasks `radky`.
void rizikaAUkoly(kdb::Database& db, const QStringList& radky)
{
    for (const QString& r : RIZIKA)
        vlozRiziko(db, r);
    ukoly(db, radky);
}

} // namespace

void TestDilci::poradi_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<QString>("pole");
    QTest::addColumn<bool>("vzestupne");
    QTest::addColumn<QStringList>("ukoly");

    // Deadlines whose screen texts would sort the other way round; no deadline comes first.
    const QStringList terminy{"1|2021-06-10|x|A", "1|2020-01-20|x|B", "1|-|x|C", "1|2021-06-11|x|D"};
    QTest::newRow("termin vzestupne") << terminy << "termin" << true << QStringList{"C", "B", "A", "D"};
    QTest::newRow("termin sestupne") << terminy << "termin" << false << QStringList{"D", "A", "B", "C"};
    QTest::newRow("nezname pole je termin") << terminy << "ukol desc; DROP TABLE dilci_ukoly" << true
                                            << QStringList{"C", "B", "A", "D"};
    // Czech order: "Č" after "C", "ch" after "h", letter case does not count.
    const QStringList jmena{"1|-|Čermák|1", "1|-|chalupa|2", "1|-|Cihla|3", "1|-|Hrubý|4", "1|-|dvořák|5"};
    QTest::newRow("zodpovida cesky") << jmena << "zodpovida" << true << QStringList{"3", "1", "5", "4", "2"};
    QTest::newRow("zodpovida sestupne") << jmena << "zodpovida" << false << QStringList{"2", "4", "5", "1", "3"};
    QTest::newRow("ukol cesky") << QStringList{"1|-|x|Šití", "1|-|x|Chůze", "1|-|x|Hledání", "1|-|x|Sváření",
                                               "1|-|x|izolace"}
                                << "ukol" << true << QStringList{"Hledání", "Chůze", "izolace", "Sváření", "Šití"};
    // Equal values keep the stored order, reversed as a whole for descending order.
    const QStringList stejne{"1|2020-01-01|x|1", "2|2020-01-01|x|2", "3|2019-01-01|x|3"};
    QTest::newRow("shodne vzestupne") << stejne << "termin" << true << QStringList{"3", "1", "2"};
    QTest::newRow("shodne sestupne") << stejne << "termin" << false << QStringList{"2", "1", "3"};
}

void TestDilci::poradi()
{
    QFETCH(QStringList, radky);
    QFETCH(QString, pole);
    QFETCH(bool, vzestupne);
    QFETCH(QStringList, ukoly);
    Prostredi e;
    ::ukoly(e.db(), radky);
    const std::vector<QStringList> v = prehledukolu::nacti(e.db(), pole, vzestupne);
    QCOMPARE(sloupec(v, 3), ukoly);
    kdb::Statement n = e.db().prepare(QStringLiteral("SELECT COUNT(*) FROM dilci_ukoly"));
    QVERIFY(n.next());
    QCOMPARE(n.integer(0), qint64(radky.size()));
}

void TestDilci::rizikoUkolu_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("pole"); // empty: no risk

    QTest::newRow("riziko") << "7" << QStringList{"Lis", "Lisař", "Mechanické", "Pořezání", "Nůž", "Ruka", "Řezná rána"};
    QTest::newRow("id nad 32767") << "40000"
                                  << QStringList{"Sklad", "Skladník", "Fyzikální", "Pád", "Regál", "Noha", "Zlomenina"};
    QTest::newRow("prazdna pole") << "8" << QStringList{"", "", "", "", "", "", ""};
    QTest::newRow("chybi riziko") << "9" << QStringList{};
    QTest::newRow("bez id") << "" << QStringList{};
    QTest::newRow("id neni cislo") << "7 OR 1=1" << QStringList{};
}

void TestDilci::rizikoUkolu()
{
    QFETCH(QString, id);
    QFETCH(QStringList, pole);
    Prostredi e;
    for (const QString& r : RIZIKA)
        vlozRiziko(e.db(), r);
    e.db().execute(QStringLiteral("INSERT INTO kalvem (id_riziko, system) VALUES (8, '  ')"));
    const std::optional<prehledukolu::PoleRizika> r = prehledukolu::nactiRiziko(e.db(), id);
    QCOMPARE(r.has_value(), !pole.isEmpty());
    if (r)
        QCOMPARE(QStringList(r->begin(), r->end()), pole);
}

// The overview shows the owning risk's id as the register does, and its text reads back as
// that id: a risk id from a file written elsewhere (2.5) shows that risk, not risk 2.
void TestDilci::idRizikaZpet()
{
    Prostredi e;
    e.db().exec(QStringLiteral("INSERT INTO kalvem (id_riziko, system) VALUES (2, 'Dva'), (2.5, 'Půl'), (1e19, 'Mnoho')"));
    e.db().exec(QStringLiteral("INSERT INTO dilci_ukoly (id_riziko, termin, zodpovida, ukol) "
                               "VALUES (2, NULL, 'A', 'a'), (2.5, NULL, 'B', 'b'), (1e19, NULL, 'C', 'c')"));
    QStringList r;
    for (const QStringList& radek : prehledukolu::nacti(e.db(), QStringLiteral("ukol"), true)) {
        const std::optional<prehledukolu::PoleRizika> riziko = prehledukolu::nactiRiziko(e.db(), radek.value(0));
        r << radek.value(0) + QLatin1Char('|') + (riziko ? (*riziko)[0] : QStringLiteral("-"));
    }
    QCOMPARE(r, (QStringList{QStringLiteral("2|Dva"), QStringLiteral("2,5|Půl"), QStringLiteral("1e+19|Mnoho")}));
}

void TestDilci::prazdnaTabulka()
{
    Prostredi e;
    frmDilci* w = prehled();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Dílčí úkoly - přehled"));
    Mrizka* g = w->grdUkoly();
    QCOMPARE(g->model()->pocetRadku(), 0);
    QCOMPARE(w->seznam()->pocetZaznamu(), 0);
    QCOMPARE(sipka(g), QString());
    QCOMPARE(boxy(w), QStringList(7));
    QVERIFY(!w->aktualniUkol());

    // A right click: "&Detail" disabled while the popup shows, enabled again afterwards.
    QVERIFY(detailPolozka() && detailPolozka()->isEnabled());
    e.p.popupVolby.push_back(QStringLiteral("mnuDUGrdZobrazit"));
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(e.p.popupPovolene, QList<QStringList>{QStringList{}});
    QVERIFY(detailPolozka()->isEnabled());
    QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
    // A left click below the header shows nothing.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(g->model()->zvyraznenyRadek(), 0);
    QCOMPARE(stavRizika().AktivniDU, QString());

    // One sub-task: highlighted, its risk shown, no arrow.
    vlozRiziko(e.db(), RIZIKA[0]);
    ukoly(e.db(), {UKOLY[0]});
    w->seznam()->NaplnMrizku();
    QCOMPARE(g->model()->zvyraznenyRadek(), 1);
    QCOMPARE(boxy(w).first(), QStringLiteral("Lis"));
    QCOMPARE(sipka(g), QString());
}

void TestDilci::prvniOtevreniAVyber()
{
    Prostredi e;
    rizikaAUkoly(e.db(), UKOLY + QStringList{"7|2022-01-01|  Bílý  |  E  "});
    frmDilci* w = prehled();
    Mrizka* g = w->grdUkoly();
    QCOMPARE(sloupec(g, 3), (QStringList{"C", "B", "A", "D", "E"}));
    QCOMPARE(sloupec(g, 1), (QStringList{"", "20.01.2020", "10.06.2021", "11.06.2021", "01.01.2022"}));
    QCOMPARE(sloupec(g, 0), (QStringList{"7", "40000", "7", "40000", "7"}));
    QCOMPARE(g->model()->text(5, 2), QStringLiteral("Bílý"));
    QCOMPARE(w->seznam()->pocetZaznamu(), 5);
    QCOMPARE(sipka(g), QStringLiteral("1a"));
    QCOMPARE(g->model()->zvyraznenyRadek(), 1);
    QCOMPARE(g->model()->vzhled(1, 0), ModelMrizky::Vzhled::Data); // the key column is never highlighted
    QCOMPARE(g->sloupec(), 1);
    QCOMPARE(boxy(w), RIZIKA[0].split(QLatin1Char('|')).mid(1));
    QCOMPARE(stavRizika().AktivniDU, QString()); // the fill never writes the key

    // A click highlights its row and shows its risk; the key is kept.
    klikRadek(g, 2);
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(boxy(w), RIZIKA[1].split(QLatin1Char('|')).mid(1));
    QCOMPARE(stavRizika().AktivniDU, QStringLiteral("4000020.01.2020ČernýB"));
    QVERIFY(w->aktualniUkol() == (riziko::Ukol{"B", "20.01.2020", "Černý"}));
    // The keyboard moves the highlight with the current row.
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->model()->zvyraznenyRadek(), 3);
    QCOMPARE(boxy(w).first(), QStringLiteral("Lis"));
    QVERIFY(w->aktualniUkol() == (riziko::Ukol{"A", "10.06.2021", "Novák"}));

    // A sub-task whose risk is gone shows empty boxes, not the fields of another risk.
    e.db().execute(QStringLiteral("DELETE FROM kalvem WHERE id_riziko = 40000"));
    klikRadek(g, 4);
    QCOMPARE(boxy(w), QStringList(7));
    klikRadek(g, 5);
    QCOMPARE(boxy(w).first(), QStringLiteral("Lis"));
}

void TestDilci::klikyNaHlavicku()
{
    Prostredi e;
    rizikaAUkoly(e.db(), UKOLY);
    frmDilci* w = prehled();
    Mrizka* g = w->grdUkoly();
    SeznamMrizka* s = w->seznam();
    klikRadek(g, 3); // A

    // Every header click flips the direction, also when it moves to another column; the
    // highlighted sub-task stays highlighted.
    klikHlavicka(g, stred(g, 2));
    QCOMPARE(sloupec(g, 2), (QStringList{"Novák", "Horák", "Černý", "Adam"}));
    QCOMPARE(sipka(g), QStringLiteral("2d"));
    QCOMPARE(g->model()->text(g->model()->zvyraznenyRadek(), 3), QStringLiteral("A"));
    QVERIFY(s->klikNaHlavicku());
    klikHlavicka(g, stred(g, 2));
    QCOMPARE(sloupec(g, 2), (QStringList{"Adam", "Černý", "Horák", "Novák"}));
    QCOMPARE(sipka(g), QStringLiteral("2a"));
    QCOMPARE(g->model()->text(g->model()->zvyraznenyRadek(), 3), QStringLiteral("A"));
    // Right of the last column (a grid wide enough to show it): the same column, the other
    // direction.
    const QSize puvodni = g->size();
    g->resize(g->pravyOkraj(3) + 100, puvodni.height());
    const int zaKoncem = g->pravyOkraj(3) + 5;
    QVERIFY(zaKoncem < g->horizontalHeader()->viewport()->width());
    klikHlavicka(g, zaKoncem);
    QCOMPARE(sloupec(g, 2), (QStringList{"Novák", "Horák", "Černý", "Adam"}));
    QCOMPARE(sipka(g), QStringLiteral("2d"));
    g->resize(puvodni);
    // Exactly on the right edge of "Termín": "Termín".
    klikHlavicka(g, g->pravyOkraj(1));
    QCOMPARE(sloupec(g, 3), (QStringList{"C", "B", "A", "D"}));
    QCOMPARE(sipka(g), QStringLiteral("1a"));

    // A right click in the header picks the column for the next fill and shows the popup.
    klikHlavicka(g, stred(g, 3), Qt::RightButton);
    QCOMPARE(e.p.popupPovolene, (QList<QStringList>{{"mnuDUGrdZobrazit"}}));
    QCOMPARE(s->SelFix, QStringLiteral("ukol"));
    QCOMPARE(sloupec(g, 3), (QStringList{"C", "B", "A", "D"}));
    s->NaplnMrizku();
    QCOMPARE(sloupec(g, 3), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(sipka(g), QStringLiteral("3a"));

    // Only the header decides the order: a fill that starts in another column (the sub-task
    // dialog leaves column 3 current) keeps the order and the arrow of the last press.
    klikHlavicka(g, stred(g, 2));
    QCOMPARE(sipka(g), QStringLiteral("2d"));
    g->nastavSloupec(3);
    s->NaplnMrizku();
    QCOMPARE(sloupec(g, 2), (QStringList{"Novák", "Horák", "Černý", "Adam"}));
    g->nastavSloupec(1);
    s->NaplnMrizku();
    QCOMPARE(sloupec(g, 2), (QStringList{"Novák", "Horák", "Černý", "Adam"}));
    QCOMPARE(sipka(g), QStringLiteral("2d"));
}

void TestDilci::zapamatovanyKlic()
{
    Prostredi e;
    // Two equal rows: the first of them in display order is selected again.
    rizikaAUkoly(e.db(), UKOLY + QStringList{UKOLY[1]});
    frmDilci* w = prehled();
    Mrizka* g = w->grdUkoly();
    klikRadek(g, 3);
    QCOMPARE(g->model()->text(3, 3), QStringLiteral("B"));
    w->seznam()->NaplnMrizku();
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(g->radek(), 2);

    // The remembered sub-task was changed in the risk window: the last row.
    e.db().execute(QStringLiteral("UPDATE dilci_ukoly SET ukol = 'B2' WHERE ukol = 'B'"));
    w->seznam()->NaplnMrizku();
    QCOMPARE(g->model()->zvyraznenyRadek(), 5);
    QCOMPARE(g->radek(), 5);
    QCOMPARE(boxy(w).first(), QStringLiteral("Sklad"));

    // All sub-tasks gone: nothing highlighted, nothing shown.
    e.db().execute(QStringLiteral("DELETE FROM dilci_ukoly"));
    w->seznam()->NaplnMrizku();
    QCOMPARE(g->radek(), 0);
    QCOMPARE(g->model()->zvyraznenyRadek(), 0);
    QCOMPARE(sipka(g), QString());
    QCOMPARE(boxy(w), QStringList(7));
}

void TestDilci::znovuotevreni()
{
    Prostredi e;
    rizikaAUkoly(e.db(), UKOLY);
    frmDilci* w = prehled();
    Mrizka* g = w->grdUkoly();
    klikRadek(g, 4); // D
    klikHlavicka(g, stred(g, 2));
    klikHlavicka(g, stred(g, 2));
    QCOMPARE(sipka(g), QStringLiteral("2a"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!okna::instance(QStringLiteral("frmDilci")));

    // The selected sub-task and the arrow's column outlive the window; the direction starts
    // ascending again, in the order the arrow shows.
    w = prehled();
    g = w->grdUkoly();
    QCOMPARE(sipka(g), QStringLiteral("2a"));
    QCOMPARE(sloupec(g, 2), (QStringList{"Adam", "Černý", "Horák", "Novák"}));
    QCOMPARE(g->model()->text(g->model()->zvyraznenyRadek(), 3), QStringLiteral("D"));
    QVERIFY(w->seznam()->Ascending);
    QVERIFY(w->seznam()->AktualizaceMrizky);
    QVERIFY(!w->seznam()->klikNaHlavicku());
}

void TestDilci::detail()
{
    Prostredi e;
    rizikaAUkoly(e.db(), UKOLY);
    frmDilci* w = prehled();
    Mrizka* g = w->grdUkoly();
    e.p.popupVolby.push_back(QStringLiteral("mnuDUGrdZobrazit"));
    klikRadek(g, 2, Qt::RightButton);
    QCOMPARE(e.p.popupPovolene, (QList<QStringList>{{"mnuDUGrdZobrazit"}}));
    QCOMPARE(stavRizika().RezimUkol, QStringLiteral("zobrazitdu"));
    // The sub-task dialog shows the row read-only, in its own order of fields.
    auto* d = okna::instance<frmDilciUkol>(QStringLiteral("frmDilciUkol"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Dílčí úkol (Zobrazit záznam)"));
    QCOMPARE(d->findChild<ViceradkovePole*>(QStringLiteral("txtUkol"))->text(), QStringLiteral("B"));
    QCOMPARE(d->findChild<DatovePole*>(QStringLiteral("medDilciTermin"))->datum(), QStringLiteral("20.01.2020"));
    QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("txtZodpovida"))->text(), QStringLiteral("Černý"));
    QVERIFY(d->findChild<ViceradkovePole*>(QStringLiteral("txtUkol"))->isReadOnly());
    QVERIFY(d->findChild<QLineEdit*>(QStringLiteral("txtZodpovida"))->isReadOnly());
    QVERIFY(!d->findChild<DatovePole*>(QStringLiteral("medDilciTermin"))->isEnabled());
    QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("cmdUlozit"))->isVisibleTo(d));
    // The right press highlighted the row it was made on.
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(boxy(w).first(), QStringLiteral("Sklad"));
}

void TestDilci::dlouheTextyOdZacatku()
{
    // Every field of the risk as long as its column allows, "Zdroj" and "Charakter" far
    // longer than their boxes; two sub-tasks of that risk and one of another, so that a move
    // shows the same texts again and then others.
    Prostredi e;
    QStringList pole{QStringLiteral("7")};
    for (const char* sloupec : {"system", "pracovnik", "nebezpeci_kategorie", "nebezpeci_druh", "nebezpeci_zdroj",
                                "poskozeni_cast_tela", "poskozeni_charakter"})
        pole << (QString::fromLatin1(sloupec) + QStringLiteral(" s textem, který je delší než políčko, v němž se ukazuje"))
                    .repeated(3)
                    .left(kdb::delkaTextu(QStringLiteral("kalvem"), QString::fromLatin1(sloupec)));
    vlozRiziko(e.db(), pole.join(QLatin1Char('|')));
    vlozRiziko(e.db(), RIZIKA[1]);
    ukoly(e.db(), {"7|2020-01-01|Novák|A", "7|2020-01-02|Novák|B", "40000|2020-01-03|Černý|C"});
    frmDilci* w = prehled();
    Mrizka* g = w->grdUkoly();
    const auto kurzory = [w] {
        QList<int> k;
        for (QLineEdit* t : {w->txtSystem, w->txtPracovnik, w->txtKategorie, w->txtDruh, w->txtZdroj, w->txtCastTela,
                             w->txtCharakter})
            k << t->cursorPosition();
        return k;
    };
    const QList<int> naZacatku(7, 0);
    QCOMPARE(boxy(w), pole.mid(1));
    for (QLineEdit* t : {w->txtZdroj, w->txtCharakter})
        QVERIFY(t->fontMetrics().horizontalAdvance(t->text()) > t->width());
    QCOMPARE(kurzory(), naZacatku);
    QTest::keyClick(g, Qt::Key_Down); // the same risk: the same texts again
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(kurzory(), naZacatku);
    klikRadek(g, 3);
    klikRadek(g, 1);
    QCOMPARE(boxy(w), pole.mid(1));
    QCOMPARE(kurzory(), naZacatku);
}

void TestDilci::chybaCteni()
{
    Prostredi e;
    ukoly(e.db(), UKOLY);
    e.db().execute(QStringLiteral("ALTER TABLE dilci_ukoly RENAME TO jine"));
    frmDilci* w = prehled();
    QVERIFY(w);
    QCOMPARE(e.p.zpravy.size(), 1);
    QVERIFY(e.p.zpravy.text(0).startsWith(QStringLiteral("Data se nepodařilo načíst z databáze: ")));
    QVERIFY(e.p.zpravy.text(0).endsWith(QStringLiteral("(1)")));
    QCOMPARE(w->grdUkoly()->model()->pocetRadku(), 0);
    QCOMPARE(w->grdUkoly()->radek(), 0);
}

void TestDilci::velikost()
{
    Prostredi e;
    frmDilci* w = prehled();
    auto* ramec = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(ramec);
    // The design's size is the window's outer size; the grid takes the outer height less
    // 400 twips, and never more than the inside.
    const int sirka = w->tw(10335), vyska = w->tw(4005);
    const auto mrizka = [&] {
        return QRect(0, 0, w->tw(5055), std::min(ramec->height() - w->tw(400), w->height()));
    };
    QCOMPARE(ramec->size(), QSize(sirka, vyska));
    QCOMPARE(w->grdUkoly()->geometry(), mrizka());
    QVERIFY(w->grdUkoly()->geometry().bottom() < w->height());

    // Smaller than designed: the height stays, the width always returns, and the frame
    // still holds the whole window.
    const QSize okraje = ramec->size() - w->size();
    ramec->resize(ramec->width() - 200, ramec->height() - 100);
    QCOMPARE(ramec->size(), QSize(sirka, vyska));
    QCOMPARE(ramec->size() - w->size(), okraje);
    // Taller: only the grid grows; wider: the width returns.
    ramec->resize(ramec->width() + 300, ramec->height() + 150);
    QCOMPARE(ramec->size(), QSize(sirka, vyska + 150));
    QCOMPARE(ramec->size() - w->size(), okraje);
    QCOMPARE(w->grdUkoly()->geometry(), mrizka());
    QCOMPARE(w->grdUkoly()->height(), std::min(vyska + 150 - w->tw(400), w->height()));
}

void TestDilci::posunDoStran_data()
{
    // The desktop style chooses how the rows scroll: whole rows or pixels.
    QTest::addColumn<int>("rezim");
    QTest::newRow("rows per item") << int(QAbstractItemView::ScrollPerItem);
    QTest::newRow("rows per pixel") << int(QAbstractItemView::ScrollPerPixel);
}

void TestDilci::posunDoStran()
{
    QFETCH(int, rezim);
    Prostredi e;
    QStringList radky;
    for (int i = 1; i <= 40; ++i)
        radky << QStringLiteral("7|2021-01-%1|Novák|Úkol číslo %2 s dlouhým popisem, který se do mřížky nevejde")
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i);
    rizikaAUkoly(e.db(), radky);
    frmDilci* w = prehled();
    Mrizka* g = w->grdUkoly();
    g->setVerticalScrollMode(QAbstractItemView::ScrollMode(rezim));
    QScrollBar* doStran = g->horizontalScrollBar();
    QScrollBar* svisle = g->verticalScrollBar();
    CEKEJ_VERIFY(doStran->maximum() > 0, trpelivost::klid());
    QCOMPARE(doStran->value(), 0);
    // "Úkol", 10000 twips in a 5055-twip grid.
    const QHeaderView* h = g->horizontalHeader();
    const int pohled = g->viewport()->width();
    const int ukol = h->sectionPosition(3);
    QVERIFY(h->sectionSize(3) > pohled);
    auto vidiAktualni = [g] {
        return g->visualRect(g->currentIndex()).intersects(g->viewport()->rect());
    };

    // The bar moves by pixels: its end shows the end of "Úkol" at the view's right edge, and
    // the middle of the long text can be brought into view.
    doStran->setValue(doStran->maximum());
    QCOMPARE(g->pravyOkraj(3), pohled);
    const int mezi = ukol + h->sectionSize(3) / 2 - pohled / 2;
    doStran->setValue(mezi);
    QCOMPARE(doStran->value(), mezi);
    QCOMPARE(h->offset(), mezi);
    QCOMPARE(g->columnAt(0), 3);
    QCOMPARE(g->columnAt(pohled - 1), 3);
    doStran->setValue(0);

    // A click on "Úkol" keeps the captions in view.
    mys::klikViditelne(g, 2, 3);
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(doStran->value(), 0);

    // The keys bring the current cell into view; "Úkol" shows its start.
    const struct {
        Qt::Key klavesa;
        int sloupec;
        int posun;
    } kroky[] = {{Qt::Key_Left, 2, 0}, {Qt::Key_Right, 3, ukol}, {Qt::Key_Home, 1, 0},
                 {Qt::Key_End, 3, ukol}, {Qt::Key_Left, 2, h->sectionPosition(2)}};
    for (const auto& k : kroky) {
        QTest::keyClick(g, k.klavesa);
        QCOMPARE(g->sloupec(), k.sloupec);
        QCOMPARE(doStran->value(), k.posun);
        QVERIFY(vidiAktualni());
    }

    // Where the user has scrolled into the long text, a click leaves the grid.
    doStran->setValue(ukol + 100);
    const int posunuto = doStran->value();
    QCOMPARE(posunuto, ukol + 100);
    mys::klikViditelne(g, 3, 3);
    QCOMPARE(g->model()->zvyraznenyRadek(), 3);
    QCOMPARE(g->sloupec(), 3);
    QCOMPARE(doStran->value(), posunuto);

    // The keyboard moves the current row out of view: the rows follow it, and the cell shows
    // its start.
    QCOMPARE(svisle->value(), 0);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->radek(), 33);
    QCOMPARE(g->model()->zvyraznenyRadek(), 33);
    QVERIFY(svisle->value() > 0);
    const QRect radek = g->visualRect(g->model()->index(32, 3));
    QVERIFY(radek.top() >= 0 && radek.bottom() < g->viewport()->height());
    QCOMPARE(doStran->value(), ukol);
    QCOMPARE(radek.left(), 0);
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(g->radek(), 1);
    QCOMPARE(g->sloupec(), 1);
    QCOMPARE(svisle->value(), 0);
    QCOMPARE(doStran->value(), 0);
}
