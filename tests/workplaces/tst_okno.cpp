#include "tst_okno.h"

#include "data.h"

#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "frame/prava.h"
#include "ui/okna.h"
#include "ui/vyberovepole.h"
#include "workplaces/stav.h"
#include "workplaces/ui/frmsystempracovnici.h"
#include "workplaces/ui/frmsystemy.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

template <typename T>
T* prvek(QWidget* w, const char* jmeno)
{
    T* p = w ? w->findChild<T*>(QString::fromLatin1(jmeno)) : nullptr;
    if (!p)
        qFatal("no control %s", jmeno);
    return p;
}

// The tree window over the rows given, as the menu opens it.
struct Okno : Prostredi {
    frmSystemy* f = nullptr;
    QTreeWidget* strom = nullptr;

    void otevri()
    {
        f = dynamic_cast<frmSystemy*>(okna::zobraz(frmSystemy::JMENO));
        QVERIFY(f);
        strom = prvek<QTreeWidget>(f, "trvSystemy");
    }
    QLineEdit* nazev() { return prvek<QLineEdit>(f, "txtSystem"); }
    QComboBox* rodic() { return prvek<QComboBox>(f, "cmbNadrazeny"); }
    QListWidget* pracovnici() { return prvek<QListWidget>(f, "lstPracovnici"); }
    QPushButton* ulozit() { return prvek<QPushButton>(f, "cmdUlozit"); }

    // The node of that caption; the first of two such nodes unless `druhy`.
    QTreeWidgetItem* uzel(const QString& text, bool druhy = false)
    {
        const auto nalezene = strom->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
        return nalezene.value(druhy ? 1 : 0);
    }
    void klik(QTreeWidgetItem* u, Qt::MouseButton tlacitko = Qt::LeftButton)
    {
        QVERIFY(u);
        strom->scrollToItem(u);
        const QPoint kde = strom->visualItemRect(u).center();
        QTest::mousePress(strom->viewport(), tlacitko, {}, kde);
        QTest::mouseRelease(strom->viewport(), tlacitko, {}, kde);
    }
    // Selects the node and chooses a popup command on it.
    void prikaz(QTreeWidgetItem* u, const char* polozka)
    {
        klik(u);
        p.popupVolby.push_back(QString::fromLatin1(polozka));
        klik(u, Qt::RightButton);
    }
    QStringList seznam(QComboBox* c)
    {
        QStringList s;
        for (int i = 0; i < c->count(); ++i)
            s << c->itemText(i);
        return s;
    }
    QStringList seznam(QListWidget* l)
    {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->item(i)->text();
        return s;
    }
    QStringList deti(QTreeWidgetItem* u)
    {
        QStringList s;
        const int n = u ? u->childCount() : strom->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            s << (u ? u->child(i) : strom->topLevelItem(i))->text(0);
        return s;
    }
    bool zamceno()
    {
        auto* r = qobject_cast<VyberovePole*>(rodic());
        return nazev()->isReadOnly() && r && r->zamceno() && !prvek<QPushButton>(f, "cmdPracovnici")->isEnabled();
    }
};

const QStringList STROM{"Závod:", "Hala:Závod", "Lis:Hala", "Nůž:Lis", "Sklad:", "Sirotek:Nikdo", "Sám:Sám",
                        "P:Q",    "Q:P",        "nezařazené:"};

} // namespace

void TestOknoSystemu::otevreni()
{
    Okno e;
    data::vlozSystemy(e.db(), STROM);
    data::vlozPracovniky(e.db(), "Hala", {"svářeč", "ostatní", "Šička", "zámečník", "Čalouník", "chemik", "Hasič"});
    e.otevri();
    QCOMPARE(e.f->windowTitle(), QStringLiteral("Systémy"));
    QCOMPARE(e.deti(nullptr), (QStringList{"nezařazené", "Sklad", "Závod", "nezařazené"}));
    QTreeWidgetItem* nezarazene = e.strom->topLevelItem(3);
    QCOMPARE(e.deti(nezarazene), (QStringList{"P", "Q", "Sám", "Sirotek"}));
    QVERIFY(!nezarazene->isExpanded());
    QVERIFY(e.uzel("Závod")->isExpanded());
    QVERIFY(e.uzel("Lis")->isExpanded());
    QCOMPARE(e.deti(e.uzel("Lis")), QStringList{"Nůž"});
    // The unattached systems are not offered as parents.
    QCOMPARE(e.seznam(e.rodic()), (QStringList{"nezařazené", "Sklad", "Závod", "Hala", "Lis", "Nůž"}));
    QVERIFY(e.zamceno());
    QVERIFY(e.ulozit()->isHidden());
    QCOMPARE(e.nazev()->text(), QString());

    e.klik(e.uzel("Hala"));
    QCOMPARE(e.nazev()->text(), QStringLiteral("Hala"));
    QCOMPARE(e.rodic()->currentText(), QStringLiteral("Závod"));
    // Czech order: "ch" after "h", "č" after "c", "š" after "s".
    QCOMPARE(e.seznam(e.pracovnici()),
             (QStringList{"Čalouník", "Hasič", "chemik", "ostatní", "svářeč", "Šička", "zámečník"}));
    nezarazene->setExpanded(true);
    e.klik(e.uzel("Sirotek"));
    QCOMPARE(e.rodic()->currentText(), QStringLiteral("nezařazené"));
    QCOMPARE(e.seznam(e.pracovnici()), QStringList{});
    e.klik(e.uzel("nezařazené"));
    QCOMPARE(e.rodic()->currentText(), QString());
    QVERIFY(e.ulozit()->isHidden());

    // A larger window gives all its growth to the tree; the system frame keeps its size
    // at the right edge.
    auto* ramec = prvek<QWidget>(e.f, "fraSystemy");
    const QSize strom = e.strom->size();
    const QSize velikostRamce = ramec->size();
    const int odstup = e.f->width() - ramec->geometry().right();
    e.f->parentWidget()->resize(e.f->parentWidget()->size() + QSize(200, 100));
    QCOMPARE(e.strom->size(), strom + QSize(200, 100));
    QCOMPARE(ramec->size(), velikostRamce);
    QCOMPARE(e.f->width() - ramec->geometry().right(), odstup);
    QVERIFY(ramec->geometry().left() > e.strom->geometry().right());
}

void TestOknoSystemu::novy()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod", "Lis:Hala"});
    e.otevri();
    e.prikaz(e.uzel("Hala"), "mnuSystTrvNovy");
    // Hala has a child: no deletion offered.
    QCOMPARE(e.p.popupPovolene.last(), (QStringList{"mnuSystTrvNovy", "mnuSystTrvUpravit"}));
    QCOMPARE(stavPracovist().RezimSystem, QStringLiteral("novy"));
    QCOMPARE(e.rodic()->currentText(), QStringLiteral("Hala"));
    QCOMPARE(e.nazev()->text(), QString());
    QCOMPARE(e.seznam(e.pracovnici()), QStringList{"ostatní"});
    QVERIFY(!e.zamceno());
    QVERIFY(e.ulozit()->isHidden());
    QTest::keyClicks(e.nazev(), QStringLiteral(" Dilna"));
    QVERIFY(!e.ulozit()->isHidden());
    QCOMPARE(e.ulozit()->text(), QStringLiteral("Uložit nový systém"));
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);

    QCOMPARE(data::systemy(e.db()), (QStringList{"Dilna:Hala", "Hala:Závod", "Lis:Hala", "Závod:"}));
    QCOMPARE(data::pracovnici(e.db(), "Dilna"), QStringList{"ostatní"});
    QCOMPARE(data::pracovnici(e.db(), "Závod"), QStringList{"ostatní"});
    QCOMPARE(e.deti(e.uzel("Hala")), (QStringList{"Dilna", "Lis"}));
    QCOMPARE(e.strom->currentItem(), e.uzel("Dilna"));
    QCOMPARE(e.nazev()->text(), QStringLiteral("Dilna"));
    QCOMPARE(e.rodic()->currentText(), QStringLiteral("Hala"));
    QVERIFY(e.ulozit()->isHidden());
    QVERIFY(e.zamceno());
    // After a save the parent list offers every system in table order.
    QCOMPARE(e.seznam(e.rodic()), (QStringList{"Dilna", "Hala", "Lis", "Závod"}));

    // A refused name keeps the edit.
    e.prikaz(e.uzel("Dilna"), "mnuSystTrvNovy");
    QTest::keyClicks(e.nazev(), QStringLiteral("lis"));
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{"Systém 'lis' již existuje!!!"});
    QVERIFY(!e.ulozit()->isHidden());
    QVERIFY(!e.zamceno());
}

void TestOknoSystemu::uprava()
{
    Okno e;
    data::vlozSystemy(e.db(), STROM);
    data::vlozPracovniky(e.db(), "Hala", {"ostatní"});
    e.otevri();
    e.uzel("Lis")->setExpanded(false);
    e.prikaz(e.uzel("Hala"), "mnuSystTrvUpravit");
    QCOMPARE(stavPracovist().PuvodniSystem, QStringLiteral("Hala"));
    QCOMPARE(stavPracovist().PuvodniNadrazeny, QStringLiteral("Závod"));
    // Neither the system nor anything below it is offered; the unattached systems are.
    QCOMPARE(e.seznam(e.rodic()), (QStringList{"nezařazené", "P", "Q", "Sám", "Sirotek", "Sklad", "Závod"}));
    QCOMPARE(e.rodic()->currentText(), QStringLiteral("Závod"));
    QVERIFY(e.ulozit()->isHidden());
    QCOMPARE(e.ulozit()->text(), QStringLiteral("Uložit změny v systému"));

    QTest::keyClick(e.nazev(), Qt::Key_X);
    QVERIFY(!e.ulozit()->isHidden());
    QTest::keyClick(e.nazev(), Qt::Key_Backspace);
    QVERIFY(e.ulozit()->isHidden());
    e.rodic()->setCurrentIndex(e.rodic()->findText(QStringLiteral("Sklad")));
    QVERIFY(!e.ulozit()->isHidden());
    e.rodic()->setCurrentIndex(e.rodic()->findText(QStringLiteral("Závod")));
    QVERIFY(e.ulozit()->isHidden());
    // Typed text is erased: the empty box stands for a root.
    QTest::keyClicks(e.rodic()->lineEdit(), QStringLiteral("Sk"));
    QCOMPARE(e.rodic()->currentText(), QString());
    QVERIFY(!e.ulozit()->isHidden());

    e.rodic()->setCurrentIndex(e.rodic()->findText(QStringLiteral("Sklad")));
    e.nazev()->setText(QStringLiteral("Haly"));
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(data::systemy(e.db()).filter(QRegularExpression(QStringLiteral("^(Haly|Lis):"))),
             (QStringList{"Haly:Sklad", "Lis:Haly"}));
    QCOMPARE(data::pracovnici(e.db(), "Sklad"), QStringList{"ostatní"});
    QCOMPARE(e.deti(e.uzel("Sklad")), QStringList{"Haly"});
    QCOMPARE(e.strom->currentItem(), e.uzel("Haly"));
    // Expansion is kept; the renamed node was noted under its former name, and the
    // selected node is shown.
    QVERIFY(!e.uzel("Haly")->isExpanded());
    QVERIFY(!e.uzel("Lis")->isExpanded());
    QVERIFY(e.uzel("Sklad")->isExpanded());
    QVERIFY(e.uzel("Závod")->isExpanded());
    QVERIFY(!e.strom->topLevelItem(3)->isExpanded());
    QCOMPARE(e.rodic()->currentText(), QStringLiteral("Sklad"));
    QVERIFY(e.zamceno());
}

void TestOknoSystemu::vymazani()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Lis:Závod"});
    const qint64 r = data::vlozRiziko(e.db(), "Lis", true, "Závod/Lis");
    e.otevri();
    e.prikaz(e.uzel("Lis"), "mnuSystTrvVymazat");
    QCOMPARE(e.p.popupPovolene.last(), (QStringList{"mnuSystTrvNovy", "mnuSystTrvUpravit", "mnuSystTrvVymazat"}));
    QVERIFY(!e.ulozit()->isHidden());
    QCOMPARE(e.ulozit()->text(), QStringLiteral("Vymazat systém: 'Lis'"));
    QVERIFY(e.zamceno());

    e.p.odpovedi.push_back(Prompts::Volba::Ano);
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{"Tento systém obsahuje neuzavřená kalvem! Chcete přesto tento systém zrušit "
                                      "(všechna kalvem budou uzavřena)? "});
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Vykricnik);
    QCOMPARE(data::systemy(e.db()), QStringList{"Závod:"});
    QVERIFY(!data::snimek(e.db()).filter(QStringLiteral("zrušení systému")).isEmpty());
    QVERIFY(!e.uzel("Lis"));
    QCOMPARE(e.rodic()->currentText(), QString());
    QVERIFY(e.ulozit()->isHidden());
    Q_UNUSED(r);

    // The last system gone: the popup offers only "&Nový" again.
    e.prikaz(e.uzel("Závod"), "mnuSystTrvVymazat");
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(e.strom->topLevelItemCount(), 0);
    e.p.popupVolby.push_back(QStringLiteral("mnuSystTrvNovy"));
    QTest::mouseClick(e.strom->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(e.p.popupPovolene.last(), QStringList{"mnuSystTrvNovy"});
    // With nothing on display the new system is a root.
    QCOMPARE(e.rodic()->currentText(), QString());
    QTest::keyClicks(e.nazev(), QStringLiteral("Dvur"));
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(data::systemy(e.db()), QStringList{"Dvur:"});
    QCOMPARE(e.deti(nullptr), QStringList{"Dvur"});
    e.p.popupVolby.push_back(QString());
    e.klik(e.uzel("Dvur"), Qt::RightButton);
    QCOMPARE(e.p.popupPovolene.last(), (QStringList{"mnuSystTrvNovy", "mnuSystTrvUpravit", "mnuSystTrvVymazat"}));
}

void TestOknoSystemu::neulozeneZmeny()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod", "Sklad:"});
    e.otevri();
    e.prikaz(e.uzel("Hala"), "mnuSystTrvNovy");
    QTest::keyClicks(e.nazev(), QStringLiteral("Dilna"));

    e.p.odpovedi.push_back(Prompts::Volba::Ne);
    e.klik(e.uzel("Sklad"));
    QCOMPARE(e.p.texty(), QStringList{"Změny v systému Dilna nejsou uloženy! Chcete pokračovat bez uložení?"});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Neuložené změny"));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Otaznik);
    QCOMPARE(e.strom->currentItem(), e.uzel("Hala"));
    QCOMPARE(e.nazev()->text(), QStringLiteral("Dilna"));
    QVERIFY(!e.ulozit()->isHidden());

    e.p.odpovedi.push_back(Prompts::Volba::Ano);
    e.klik(e.uzel("Sklad"));
    QCOMPARE(e.p.texty(), (QStringList{"Změny v systému Dilna nejsou uloženy! Chcete pokračovat bez uložení?",
                                       "Změny v systému Dilna nejsou uloženy! Chcete pokračovat bez uložení?"}));
    QCOMPARE(e.nazev()->text(), QStringLiteral("Sklad"));
    QVERIFY(e.ulozit()->isHidden());
    QVERIFY(e.zamceno());
    QCOMPARE(data::systemy(e.db()).size(), 3);

    // Keys in the tree drop an edit without a question.
    e.prikaz(e.uzel("Hala"), "mnuSystTrvNovy");
    QTest::keyClicks(e.nazev(), QStringLiteral("Dilna"));
    e.strom->setFocus();
    QTest::keyClick(e.strom, Qt::Key_Down);
    QVERIFY(e.ulozit()->isHidden());
    QCOMPARE(e.nazev()->text(), e.strom->currentItem()->text(0));
    QVERIFY(stavPracovist().RezimSystem.isEmpty() || e.zamceno());
    QCOMPARE(e.p.texty(), (QStringList{"Změny v systému Dilna nejsou uloženy! Chcete pokračovat bez uložení?",
                                       "Změny v systému Dilna nejsou uloženy! Chcete pokračovat bez uložení?"}));
}

namespace {

// A key event as the window system delivers it to the control that has the keyboard; `cas`
// is its time stamp (none: as the program makes one).
void klavesa(QWidget* w, QEvent::Type typ, Qt::Key k, bool opakovani = false,
             Qt::KeyboardModifiers modifikatory = Qt::NoModifier, quint64 cas = 0)
{
    QKeyEvent e(typ, k, modifikatory, QString(), opakovani);
    e.setTimestamp(cas);
    QApplication::sendEvent(w, &e);
}

} // namespace

void TestOknoSystemu::klavesaStisknutaJinde_data()
{
    // How a key reaches the tree while "Vymazat" waits to be pressed: only a key pressed and
    // released in the tree is a move through it, which drops the mode.
    QTest::addColumn<QString>("jak");
    QTest::addColumn<bool>("zustava"); // the deletion still waits after the key
    QTest::newRow("V of the popup's Vymazat, released in the tree") << "V" << true;
    QTest::newRow("Esc out of the menu bar, released in the tree") << "Esc" << true;
    QTest::newRow("Shift+Tab from the name box, released in the tree") << "Shift+Tab" << true;
    QTest::newRow("Down pressed, the keyboard away and back, released") << "Down away" << true;
    QTest::newRow("Down held in the tree, not yet up") << "Down held" << true;
    QTest::newRow("Down held in the tree, then up") << "Down held up" << false;
    // Repeats the window system sends and Qt does not mark: known by their time.
    QTest::newRow("Down held in the tree, repeats unmarked, not yet up") << "Down held unmarked" << true;
    QTest::newRow("Down held in the tree, repeats unmarked, then up") << "Down held unmarked up" << false;
    QTest::newRow("Down pressed and released in the tree") << "Down" << false;
}

void TestOknoSystemu::klavesaStisknutaJinde()
{
    QFETCH(QString, jak);
    QFETCH(bool, zustava);
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod", "Sklad:"});
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    e.otevri();
    e.prikaz(e.uzel("Sklad"), "mnuSystTrvVymazat");
    QCOMPARE(e.ulozit()->text(), QStringLiteral("Vymazat systém: 'Sklad'"));
    e.strom->setFocus();
    QVERIFY(e.strom->hasFocus());

    if (jak == QLatin1String("V")) {
        klavesa(e.strom, QEvent::KeyRelease, Qt::Key_V);
    } else if (jak == QLatin1String("Esc")) {
        klavesa(e.strom, QEvent::KeyRelease, Qt::Key_Escape);
    } else if (jak == QLatin1String("Shift+Tab")) {
        e.nazev()->setFocus();
        klavesa(e.nazev(), QEvent::KeyPress, Qt::Key_Backtab, false, Qt::ShiftModifier);
        QVERIFY(e.strom->hasFocus());
        klavesa(e.strom, QEvent::KeyRelease, Qt::Key_Backtab, false, Qt::ShiftModifier);
    } else if (jak == QLatin1String("Down away")) {
        klavesa(e.strom, QEvent::KeyPress, Qt::Key_Down);
        e.nazev()->setFocus();
        e.strom->setFocus();
        klavesa(e.strom, QEvent::KeyRelease, Qt::Key_Down);
    } else if (jak.startsWith(QLatin1String("Down held"))) {
        const bool oznacene = !jak.contains(QLatin1String("unmarked"));
        quint64 cas = oznacene ? 0 : 5000;
        klavesa(e.strom, QEvent::KeyPress, Qt::Key_Down, false, {}, cas);
        for (int i = 0; i < 2; ++i) {
            cas += oznacene ? 0 : 660;
            klavesa(e.strom, QEvent::KeyRelease, Qt::Key_Down, oznacene, {}, cas);
            klavesa(e.strom, QEvent::KeyPress, Qt::Key_Down, oznacene, {}, cas);
        }
        QVERIFY(e.strom->currentItem() != e.uzel("Sklad"));
        if (jak.endsWith(QLatin1String("up")))
            klavesa(e.strom, QEvent::KeyRelease, Qt::Key_Down, false, {}, cas + (oznacene ? 0 : 40));
    } else {
        QTest::keyClick(e.strom, Qt::Key_Down);
    }
    QCoreApplication::processEvents();

    if (zustava) {
        QVERIFY(!e.ulozit()->isHidden());
        QCOMPARE(e.ulozit()->text(), QStringLiteral("Vymazat systém: 'Sklad'"));
        QCOMPARE(stavPracovist().RezimSystem, QStringLiteral("vymazat"));
        QCOMPARE(e.nazev()->text(), QStringLiteral("Sklad"));
    } else {
        QVERIFY(e.ulozit()->isHidden());
        QCOMPARE(e.nazev()->text(), e.strom->currentItem()->text(0));
        QVERIFY(e.zamceno());
    }
    QCOMPARE(e.p.texty(), QStringList());
    QCOMPARE(data::systemy(e.db()).size(), 3);
}

void TestOknoSystemu::klavesyZNiceho_data()
{
    // The window opened with no system shown, the tree with the focus: each moving key lands
    // where it does in a list, and the boxes show the node the tree highlights.
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<QString>("uzel"); // the highlighted node after the key; "" none
    QTest::newRow("Down") << int(Qt::Key_Down) << "Hala";
    QTest::newRow("Up") << int(Qt::Key_Up) << "Hala";
    QTest::newRow("Home") << int(Qt::Key_Home) << "Hala";
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << "Hala";
    QTest::newRow("End") << int(Qt::Key_End) << "Sklad";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << "Sklad";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "";
}

void TestOknoSystemu::klavesyZNiceho()
{
    QFETCH(int, klavesa);
    QFETCH(QString, uzel);
    Okno e;
    data::vlozSystemy(e.db(), {"Hala:", "Dílna:Hala", "Sklad:"});
    data::vlozPracovniky(e.db(), "Hala", {"svářeč"});
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    e.otevri();
    QVERIFY(e.strom->hasFocus());
    QCOMPARE(e.strom->selectedItems(), QList<QTreeWidgetItem*>());
    QTest::keyClick(e.strom, Qt::Key(klavesa));
    QCoreApplication::processEvents();
    QTreeWidgetItem* u = uzel.isEmpty() ? nullptr : e.uzel(uzel);
    QCOMPARE(e.strom->selectedItems(), u ? QList<QTreeWidgetItem*>{u} : QList<QTreeWidgetItem*>());
    if (u)
        QCOMPARE(e.strom->currentItem(), u);
    QCOMPARE(e.nazev()->text(), uzel);
    QCOMPARE(e.rodic()->currentText(), QString());
    QCOMPARE(e.seznam(e.pracovnici()), uzel == QLatin1String("Hala") ? QStringList{"svářeč"} : QStringList());

    // The popup offers to change or delete only a highlighted system.
    e.klik(e.uzel("Dílna"), Qt::RightButton);
    QCOMPARE(e.p.popupPovolene.value(0).contains(QStringLiteral("mnuSystTrvUpravit")), u != nullptr);
    QCOMPARE(e.nazev()->text(), uzel);
}

// A new system entered with no node highlighted is not dropped by a click in the tree without
// the question; "Ne" leaves the tree highlighting nothing, as before the click.
void TestOknoSystemu::novyBezVyberu()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Hala:", "Sklad:"});
    e.otevri();
    e.p.popupVolby.push_back(QStringLiteral("mnuSystTrvNovy"));
    e.klik(e.uzel("Hala"), Qt::RightButton);
    QCOMPARE(e.strom->selectedItems(), QList<QTreeWidgetItem*>());
    QTest::keyClicks(e.nazev(), QStringLiteral("Dilna"));
    QVERIFY(!e.ulozit()->isHidden());
    e.p.odpovedi.push_back(Prompts::Volba::Ne);
    e.klik(e.uzel("Sklad"));
    QCOMPARE(e.p.texty(), QStringList{"Změny v systému Dilna nejsou uloženy! Chcete pokračovat bez uložení?"});
    QCOMPARE(e.strom->selectedItems(), QList<QTreeWidgetItem*>());
    QCOMPARE(e.nazev()->text(), QStringLiteral("Dilna"));
    QVERIFY(!e.ulozit()->isHidden());
}

// The menu item chosen with Enter opens the window, which gets the keyboard before the key
// goes up: the window shows no system.
void TestOknoSystemu::enterZMenu()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod", "Sklad:"});
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    e.otevri();
    QVERIFY(e.strom->hasFocus());
    klavesa(e.strom, QEvent::KeyRelease, Qt::Key_Return);
    QCOMPARE(e.nazev()->text(), QString());
    QCOMPARE(e.rodic()->currentText(), QString());
    QCOMPARE(e.seznam(e.pracovnici()), QStringList());
}

void TestOknoSystemu::hlidaniDelkyCesty_data()
{
    QTest::addColumn<int>("delka");
    QTest::newRow("60 blocks") << 60;
    QTest::newRow("59 passes") << 59;
}

void TestOknoSystemu::hlidaniDelkyCesty()
{
    QFETCH(int, delka);
    Okno e;
    const QString a = data::nazevDelky(QStringLiteral("Koren"), 30);
    const QString b = data::nazevDelky(QStringLiteral("Hala"), delka - 31);
    data::vlozSystemy(e.db(), {a + ":", b + ":" + a});
    e.otevri();
    const QString zprava = QStringLiteral("Strom systémů se systémem '") + b +
                           QStringLiteral("' přesahuje maximální povolenou délku. Upravte systém/strom systémů.");

    QTest::mouseClick(prvek<QPushButton>(e.f, "cmdZavrit"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (delka < 60) {
        QVERIFY(!okna::instance(frmSystemy::JMENO));
        QCOMPARE(e.p.texty(), QStringList());
        return;
    }
    QCOMPARE(e.p.texty(), QStringList{zprava});
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Systém"));
    QCOMPARE(okna::instance(frmSystemy::JMENO), e.f);

    // Leaving the window for another one warns too, and the other window is active.
    stavPracovist().RezimSystem = QStringLiteral("upravit");
    QWidget* jine = okna::zobraz(frmSystemPracovnici::JMENO);
    QCOMPARE(e.p.texty(), (QStringList{zprava, zprava}));
    QCOMPARE(e.mdi.activeSubWindow()->widget(), jine);
    jine->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Closed by its frame: refused as well.
    e.f->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(e.p.texty(), (QStringList{zprava, zprava, zprava}));
    QCOMPARE(okna::instance(frmSystemy::JMENO), e.f);

    e.db().execute(QStringLiteral("UPDATE systemy SET system = ? WHERE system = ?"), QStringLiteral("Krátký"), b);
    QTest::mouseClick(prvek<QPushButton>(e.f, "cmdZavrit"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!okna::instance(frmSystemy::JMENO));
    QCOMPARE(stavPracovist().RezimSystem, QString());
}

void TestOknoSystemu::nezarazene()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Lis:Zbořená hala"});
    data::vlozPracovniky(e.db(), "Lis", {"ostatní"});
    e.otevri();
    QTreeWidgetItem* nezarazene = e.strom->topLevelItem(1);
    QCOMPARE(nezarazene->text(0), QStringLiteral("nezařazené"));

    // The node of the unattached systems can be neither changed nor deleted; a new system
    // under it is a root.
    e.prikaz(nezarazene, "mnuSystTrvNovy");
    QCOMPARE(e.p.popupPovolene.last(), QStringList{"mnuSystTrvNovy"});
    QCOMPARE(e.rodic()->currentText(), QString());

    // Changing a system filed there without touching its parent keeps the parent it has.
    e.p.odpovedi.push_back(Prompts::Volba::Ano); // leave the unsaved new system
    QTest::keyClicks(e.nazev(), QStringLiteral("x"));
    nezarazene->setExpanded(true);
    e.prikaz(e.uzel("Lis"), "mnuSystTrvUpravit");
    QCOMPARE(e.p.texty(), QStringList{"Změny v systému x nejsou uloženy! Chcete pokračovat bez uložení?"});
    QCOMPARE(e.rodic()->currentText(), QStringLiteral("nezařazené"));
    QTest::keyClicks(e.nazev(), QStringLiteral("y"));
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(data::systemy(e.db()), (QStringList{"Lisy:Zbořená hala", "Závod:"}));
}

void TestOknoSystemu::pravoOdebrano()
{
    // The right to the workplaces was withdrawn while the window was open.
    Okno e;
    QString prava(prava::DELKA_PRAV, QLatin1Char('0'));
    e.skupina(QStringLiteral("Údržba"), prava);
    e.uzivatel(QStringLiteral("Jana"), QStringLiteral("Údržba"));
    e.relace.PrihlasenyUzivatel = QStringLiteral("Jana");
    data::vlozSystemy(e.db(), {"Závod:"});
    e.otevri();
    e.prikaz(e.uzel("Závod"), "mnuSystTrvNovy");
    QTest::keyClicks(e.nazev(), QStringLiteral("Hala"));
    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{"Nemáte právo k této operaci. Práva vaší skupiny byla změněna."});
    QCOMPARE(data::systemy(e.db()), QStringList{"Závod:"});
    QVERIFY(!e.ulozit()->isHidden());
}

void TestOknoSystemu::poskozenaDatabaze()
{
    Okno e;
    e.db().exec(QStringLiteral("DROP TABLE systemy"));
    okna::zobraz(frmSystemy::JMENO);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(e.p.zpravy.size(), 1);
    QVERIFY(e.p.zpravy.text(0).startsWith(QStringLiteral("Data se nepodařilo načíst z databáze: ")));
    QVERIFY(e.p.zpravy.text(0).endsWith(QStringLiteral(" (1)")));
    QVERIFY(!okna::instance(frmSystemy::JMENO));
}

void TestOknoSystemu::databazeZavrena()
{
    // The session loses its database while the windows are open (a failed copy of the
    // file does so): the windows read nothing, the save stops at the rights check.
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod"});
    data::vlozPracovniky(e.db(), "Hala", {"svářeč"});
    e.db().execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES ('tesař')"));
    e.otevri();
    e.prikaz(e.uzel("Hala"), "mnuSystTrvUpravit");
    e.relace.dbHlavni.reset();
    e.relace.Prihlasen = false;

    QTest::mouseClick(prvek<QPushButton>(e.f, "cmdPracovnici"), Qt::LeftButton);
    auto* d = okna::instance<frmSystemPracovnici>(frmSystemPracovnici::JMENO);
    QVERIFY(d);
    auto* vSystemu = prvek<QListWidget>(d, "lstVsystemu");
    QCOMPARE(e.seznam(vSystemu), QStringList{"svářeč"});
    QCOMPARE(e.seznam(prvek<QListWidget>(d, "lstMozny")), QStringList{});
    vSystemu->selectAll();
    QTest::mouseClick(prvek<QPushButton>(d, "cmdRight"), Qt::LeftButton);
    QCOMPARE(e.seznam(vSystemu), QStringList{"svářeč"});
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(e.p.zpravy.isEmpty());

    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{"Nemáte právo k této operaci. Práva vaší skupiny byla změněna."});

    // Opened without a database, the tree window shows no system and no message.
    testprostredi::zavriOkna();
    e.otevri();
    QCoreApplication::processEvents();
    QCOMPARE(e.strom->topLevelItemCount(), 0);
    QVERIFY(okna::instance(frmSystemy::JMENO));
    QCOMPARE(e.p.zpravy.size(), 1);
}

void TestOknoPracovniku::presuny()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:", "Hala:Závod"});
    data::vlozPracovniky(e.db(), "Hala", {"svářeč", "ostatní", "lakýrník"});
    for (const char* p : {"zámečník", "tesař"})
        e.db().execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES (?)"), QString::fromUtf8(p));
    data::vlozRiziko(e.db(), "Hala", true, "Závod/Hala", "svářeč");
    data::vlozRiziko(e.db(), "Hala", false, "Závod/Hala", "lakýrník");
    e.otevri();
    e.prikaz(e.uzel("Hala"), "mnuSystTrvUpravit");
    QTest::mouseClick(prvek<QPushButton>(e.f, "cmdPracovnici"), Qt::LeftButton);
    auto* d = okna::instance<frmSystemPracovnici>(frmSystemPracovnici::JMENO);
    QVERIFY(d);
    auto* vSystemu = prvek<QListWidget>(d, "lstVsystemu");
    auto* mozny = prvek<QListWidget>(d, "lstMozny");
    QCOMPARE(e.seznam(vSystemu), (QStringList{"lakýrník", "ostatní", "svářeč"}));
    QCOMPARE(e.seznam(mozny), (QStringList{"tesař", "zámečník"}));

    // Nothing selected: nothing moves.
    QTest::mouseClick(prvek<QPushButton>(d, "cmdRight"), Qt::LeftButton);
    QTest::mouseClick(prvek<QPushButton>(d, "cmdLeft"), Qt::LeftButton);
    QCOMPARE(e.seznam(vSystemu).size(), 3);

    vSystemu->selectAll();
    QTest::mouseClick(prvek<QPushButton>(d, "cmdRight"), Qt::LeftButton);
    QCOMPARE(e.p.texty(), QStringList{"Pracovníka/činnost svářeč z tohoto systému nelze odebrat (je zavedena v "
                                      "neuzavřených položkách rizik) !!! "});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Pracovník/činnost"));
    QCOMPARE(e.seznam(vSystemu), (QStringList{"ostatní", "svářeč"}));
    QCOMPARE(e.seznam(mozny), (QStringList{"tesař", "zámečník", "lakýrník"}));

    mozny->item(1)->setSelected(true);
    QTest::mouseClick(prvek<QPushButton>(d, "cmdLeft"), Qt::LeftButton);
    QCOMPARE(e.seznam(vSystemu), (QStringList{"ostatní", "svářeč", "zámečník"}));
    QCOMPARE(e.seznam(mozny), (QStringList{"tesař", "lakýrník"}));

    QVERIFY(e.ulozit()->isHidden());
    QTest::mouseClick(prvek<QPushButton>(d, "cmdUlozit"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!okna::instance(frmSystemPracovnici::JMENO));
    QCOMPARE(e.seznam(e.pracovnici()), (QStringList{"ostatní", "svářeč", "zámečník"}));
    QVERIFY(!e.ulozit()->isHidden());

    QTest::mouseClick(e.ulozit(), Qt::LeftButton);
    QCOMPARE(data::pracovnici(e.db(), "Hala"), (QStringList{"ostatní", "svářeč", "zámečník"}));
    QCOMPARE(data::pracovnici(e.db(), "Závod"), (QStringList{"ostatní", "svářeč", "zámečník"}));
}

void TestOknoPracovniku::novySystemAStorno()
{
    Okno e;
    data::vlozSystemy(e.db(), {"Závod:"});
    for (const char* p : {"ostatní", "zámečník", "tesař"})
        e.db().execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES (?)"), QString::fromUtf8(p));
    e.otevri();
    e.prikaz(e.uzel("Závod"), "mnuSystTrvNovy");
    QTest::mouseClick(prvek<QPushButton>(e.f, "cmdPracovnici"), Qt::LeftButton);
    auto* d = okna::instance<frmSystemPracovnici>(frmSystemPracovnici::JMENO);
    QVERIFY(d);
    auto* vSystemu = prvek<QListWidget>(d, "lstVsystemu");
    auto* mozny = prvek<QListWidget>(d, "lstMozny");
    QTest::mouseClick(prvek<QPushButton>(d, "cmdLeftAll"), Qt::LeftButton);
    QCOMPARE(e.seznam(vSystemu), (QStringList{"ostatní", "tesař", "zámečník"}));
    QCOMPARE(mozny->count(), 0);
    // A new system has no risks: everything but "ostatní" goes back without a word.
    QTest::mouseClick(prvek<QPushButton>(d, "cmdRightAll"), Qt::LeftButton);
    QCOMPARE(e.seznam(vSystemu), QStringList{"ostatní"});
    QCOMPARE(e.seznam(mozny), (QStringList{"tesař", "zámečník"}));
    QCOMPARE(e.p.texty(), QStringList());

    mozny->selectAll();
    QTest::mouseClick(prvek<QPushButton>(d, "cmdLeft"), Qt::LeftButton);
    QTest::mouseClick(prvek<QPushButton>(d, "cmdStorno"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!okna::instance(frmSystemPracovnici::JMENO));
    QCOMPARE(e.seznam(e.pracovnici()), QStringList{"ostatní"});
}
