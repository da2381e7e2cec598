#include "tst_okna.h"

#include "data.h"

#include "support/mysmrizky.h"
#include "support/promptysukazatelem.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "db/database.h"
#include "db/ochrana/cekani.h"
#include "evaluation/stav.h"
#include "evaluation/ui/frmvypocet.h"
#include "evaluation/ui/seznamstupnice.h"
#include "frame/sluzby.h"
#include "ui/okna.h"
#include "ui/popupy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// One key as a keyboard sends it: the key, the modifiers held and the character it types.
struct Uhoz {
    int klavesa;
    Qt::KeyboardModifiers modifikatory;
    QString znak;
};
Q_DECLARE_METATYPE(QList<Uhoz>)

namespace {

void smaz()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

SeznamStupnice* seznam(const char* jmeno)
{
    // Showing activates it, and the activation fills it.
    return dynamic_cast<SeznamStupnice*>(okna::zobraz(QString::fromLatin1(jmeno)));
}

// "value|description" of every row, as shown.
QStringList radky(SeznamStupnice* s)
{
    QStringList r;
    QAbstractItemModel* m = s->mrizka()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 1).data().toString() + QLatin1Char('|') + m->index(i, 2).data().toString();
    return r;
}

int vybrany(SeznamStupnice* s)
{
    const QModelIndex i = s->mrizka()->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void klikRadek(SeznamStupnice* s, int radek)
{
    mys::klikRadek(s->mrizka(), radek);
}

void klikHlavicka(SeznamStupnice* s, int sloupec)
{
    mys::klikHlavicka(s->mrizka(), mys::stred(s->mrizka(), sloupec));
}

void popup(Prostredi& e, SeznamStupnice* s, const QString& polozka)
{
    mys::popup(e.p, s->mrizka(), polozka);
}

template <typename T>
T* prvek(QWidget* w, const QString& jmeno)
{
    return w ? w->findChild<T*>(jmeno) : nullptr;
}

void klik(QWidget* okno, const char* tlacitko)
{
    QTest::mouseClick(prvek<QPushButton>(okno, QString::fromLatin1(tlacitko)), Qt::LeftButton);
}

QString hodnotaStupne(kdb::Database& db, const char* tabulka, const QString& popis)
{
    return db.scalarText(QStringLiteral("SELECT %1 FROM %1 WHERE %1_popis = ?").arg(QLatin1String(tabulka)), popis)
        .value_or(QStringLiteral("-"));
}

QStringList vzorce(kdb::Database& db)
{
    QStringList r;
    kdb::Statement s = db.prepare(QStringLiteral("SELECT algoritmus, aktivni FROM algoritmy ORDER BY rowid"));
    while (s.next())
        r << s.text(0) + QLatin1Char('|') + s.text(1);
    return r;
}

QLineEdit* slot(QWidget* w, int n)
{
    return prvek<QLineEdit>(w, QStringLiteral("txtVypocet_%1").arg(n));
}

QRadioButton* oznaceni(QWidget* w, int n)
{
    return prvek<QRadioButton>(w, QStringLiteral("optVypocet_%1").arg(n));
}

void uroven(kdb::Database& db, const QString& nazev, int od)
{
    db.execute(QStringLiteral("INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES (?, ?)"), nazev, od);
}

} // namespace

void TestOkna::seznamy_data()
{
    QTest::addColumn<QString>("okno");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QStringList>("podleHodnoty");
    QTest::addColumn<QStringList>("podlePopisuSestupne");

    const QStringList stupne{t("0,5|Malá"), t("1|Čtvrtá"), t("12,5|Velká")};
    const QStringList stupneSestupne{t("12,5|Velká"), t("0,5|Malá"), t("1|Čtvrtá")};
    QTest::newRow("severity") << "frmZavaznostGrd" << t("Závažnost - přehled") << stupne << stupneSestupne;
    QTest::newRow("probability") << "frmPravdepodobnostGrd" << t("Pravděpodobnost - přehled") << stupne
                                 << stupneSestupne;
    QTest::newRow("frequency") << "frmFrekvenceGrd" << t("Frekvence - přehled") << stupne << stupneSestupne;
    QTest::newRow("levels") << "frmUrovneGrd" << t("Úrovně kalvem - přehled")
                            << QStringList{t("5|Malá"), t("40|Čtvrtá"), t("100|Velká")}
                            << QStringList{t("100|Velká"), t("5|Malá"), t("40|Čtvrtá")};
}

void TestOkna::seznamy()
{
    QFETCH(QString, okno);
    QFETCH(QString, titulek);
    QFETCH(QStringList, podleHodnoty);
    QFETCH(QStringList, podlePopisuSestupne);

    Prostredi e;
    kdb::Database& db = e.db();
    if (okno == QLatin1String("frmUrovneGrd")) {
        uroven(db, t("Velká"), 100);
        uroven(db, t("Malá"), 5);
        uroven(db, t("Čtvrtá"), 40);
    } else {
        const QByteArray tab = okno == QLatin1String("frmZavaznostGrd")       ? "zavaznost"
                               : okno == QLatin1String("frmPravdepodobnostGrd") ? "pravdepodobnost"
                                                                                : "frekvence";
        data::stupen(db, tab.constData(), t("Velká"), 125);
        data::stupen(db, tab.constData(), t("Malá"), 5);
        data::stupen(db, tab.constData(), t("Čtvrtá"), 10);
    }
    SeznamStupnice* s = seznam(okno.toLatin1().constData());
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), titulek);
    QCOMPARE(radky(s), podleHodnoty);
    QCOMPARE(vybrany(s), 1);
    QCOMPARE(mys::sipka(s->mrizka()), QStringLiteral("1 nahoru"));
    QCOMPARE(s->mrizka()->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
             Qt::AlignRight);

    // A click on the description's header orders by it, the other way round; the row
    // selected before stays selected.
    klikRadek(s, 2);
    klikHlavicka(s, 2);
    QCOMPARE(radky(s), podlePopisuSestupne);
    QCOMPARE(radky(s).at(vybrany(s) - 1), podleHodnoty.at(1));
    QCOMPARE(s->SelFix, s->popis().titulekPopisu ? QString::fromUtf8(s->popis().titulekPopisu) : QString());
    QCOMPARE(s->mrizka()->horizontalHeader()->sortIndicatorSection(), 2);
    QCOMPARE(mys::sipka(s->mrizka()), QStringLiteral("2 dolu"));
    // The next click: ascending, arrow up.
    klikHlavicka(s, 2);
    QCOMPARE(mys::sipka(s->mrizka()), QStringLiteral("2 nahoru"));
    klikHlavicka(s, 2);

    // Reopened, the list is ordered by the value again and keeps the selected row.
    s->zavri();
    smaz();
    s = seznam(okno.toLatin1().constData());
    QVERIFY(s->Ascending);
    QCOMPARE(radky(s), podleHodnoty);
    QCOMPARE(vybrany(s), 2);
}

void TestOkna::popupPrazdnehoSeznamu()
{
    Prostredi e;
    SeznamStupnice* s = seznam("frmUrovneGrd");
    QCOMPARE(s->pocetZaznamu(), 0);
    QVERIFY(!s->mrizka()->horizontalHeader()->isSortIndicatorShown());
    popup(e, s, QString());
    QCOMPARE(e.p.popupPovolene.last(), QStringList{"mnuUrovGrdNovy"});
    QVERIFY(popupy::menu(QStringLiteral("mnuUrovGrd"))->findChild<QAction*>(QStringLiteral("mnuUrovGrdUpravit"))
                ->isEnabled());
}

void TestOkna::chybaCteni()
{
    // A table that cannot be read is reported, and the list stays empty.
    Prostredi e;
    data::stupen(e.db(), "frekvence", t("Denně"), 20);
    e.db().execute(QStringLiteral("ALTER TABLE frekvence RENAME TO jine"));
    SeznamStupnice* s = seznam("frmFrekvenceGrd");
    QVERIFY(s);
    QCOMPARE(e.p.zpravy.size(), 1);
    QVERIFY(e.p.zpravy.text(0).startsWith(t("Data se nepodařilo načíst z databáze: ")));
    QVERIFY(e.p.zpravy.text(0).endsWith(QStringLiteral("(1)")));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QCOMPARE(s->pocetZaznamu(), 0);
    QCOMPARE(vybrany(s), 0);
    popup(e, s, QString());
    QCOMPARE(e.p.popupPovolene.last(), QStringList{"mnuFrekGrdNovy"});
}

void TestOkna::posunKlavesou()
{
    // A move by the keyboard highlights the new row and keeps its key; the highlight is
    // painted, it is not the grid's own selection.
    Prostredi e;
    data::stupen(e.db(), "zavaznost", t("Nízká"), 10);
    data::stupen(e.db(), "zavaznost", t("Vysoká"), 30);
    SeznamStupnice* s = seznam("frmZavaznostGrd");
    Mrizka* g = s->mrizka();
    QCOMPARE(g->model()->zvyraznenyRadek(), 1);
    QCOMPARE(g->model()->vzhled(1, 2), ModelMrizky::Vzhled::Zvyrazneni);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(vybrany(s), 2);
    QCOMPARE(g->model()->zvyraznenyRadek(), 2);
    QCOMPARE(g->model()->vzhled(1, 2), ModelMrizky::Vzhled::Data);
    QCOMPARE(stavHodnoceni().AktivniZavaznost, t("Vysoká"));
    QCOMPARE(s->aktualniRadek().value_or(hodnoceni::Radek{}).popis, t("Vysoká"));
}

void TestOkna::novaHodnotaPresKlavesy()
{
    Prostredi e;
    data::stupen(e.db(), "frekvence", t("Denně"), 20);
    SeznamStupnice* s = seznam("frmFrekvenceGrd");
    popup(e, s, QStringLiteral("mnuFrekGrdNovy"));
    QWidget* d = okna::instance(QStringLiteral("frmFrekvence"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), t("Frekvence (Nový záznam)"));
    prvek<QLineEdit>(d, QStringLiteral("txtFrekvencePopis"))->setText(t("Týdně"));
    auto* hodnota = prvek<QLineEdit>(d, QStringLiteral("txtFrekvenceHodnota"));
    // Letters, blanks and minus signs do not get into the value.
    QTest::keyClicks(hodnota, QStringLiteral("-1a 2.5"));
    QCOMPARE(hodnota->text(), QStringLiteral("12.5"));
    klik(d, "cmdUlozit");
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmFrekvence")));
    QCOMPARE(hodnotaStupne(e.db(), "frekvence", t("Týdně")), QStringLiteral("125"));
    QCOMPARE(radky(s), (QStringList{t("2|Denně"), t("12,5|Týdně")}));
    QCOMPARE(vybrany(s), 2);
}

void TestOkna::klavesyHodnoty_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QList<Uhoz>>("uhozy");
    QTest::addColumn<QString>("text");
    const auto shift = [](Qt::Key k, const char* znak) { return Uhoz{k, Qt::ShiftModifier, QString::fromUtf8(znak)}; };
    const auto klavesa = [](int k, const char* znak) { return Uhoz{k, Qt::NoModifier, QString::fromUtf8(znak)}; };
    const auto numericka = [](Qt::Key k, const char* znak) { return Uhoz{k, Qt::KeypadModifier, QString::fromUtf8(znak)}; };
    const auto ctrl = [](Qt::Key k, const char* znak) { return Uhoz{k, Qt::ControlModifier, QString::fromUtf8(znak)}; };
    // The Czech keyboard: the top row types "ěšč…" and, with Shift, the digits.
    QTest::newRow("scale: top-row digits with Shift, comma")
        << "frmZavaznost" << QList<Uhoz>{shift(Qt::Key_1, "1"), shift(Qt::Key_2, "2"), klavesa(Qt::Key_Comma, ","),
                                         shift(Qt::Key_5, "5")}
        << "12,5";
    QTest::newRow("scale: point") << "frmZavaznost"
                                  << QList<Uhoz>{shift(Qt::Key_7, "7"), klavesa(Qt::Key_Period, "."),
                                                 shift(Qt::Key_5, "5")}
                                  << "7.5";
    QTest::newRow("scale: keypad digits and decimal key")
        << "frmZavaznost" << QList<Uhoz>{numericka(Qt::Key_3, "3"), numericka(Qt::Key_Comma, ","), numericka(Qt::Key_5, "5")}
        << "3,5";
    QTest::newRow("scale: the top row without Shift types letters")
        << "frmZavaznost" << QList<Uhoz>{klavesa(0x11a, "ě"), klavesa(0x160, "š"), shift(Qt::Key_3, "3")} << "3";
    QTest::newRow("scale: letters with Shift") << "frmZavaznost"
                                               << QList<Uhoz>{shift(Qt::Key_A, "A"), shift(Qt::Key_4, "4")} << "4";
    QTest::newRow("scale: both minus keys")
        << "frmZavaznost"
        << QList<Uhoz>{klavesa(Qt::Key_Minus, "-"), numericka(Qt::Key_Minus, "-"), shift(Qt::Key_9, "9")} << "9";
    QTest::newRow("scale: Ctrl combinations")
        << "frmZavaznost" << QList<Uhoz>{ctrl(Qt::Key_V, "\x16"), ctrl(Qt::Key_2, "2"), shift(Qt::Key_6, "6")} << "6";
    const auto alt = [](Qt::Key k, const char* znak) { return Uhoz{k, Qt::AltModifier, QString::fromUtf8(znak)}; };
    QTest::newRow("scale: Alt with a digit") << "frmZavaznost"
                                             << QList<Uhoz>{shift(Qt::Key_1, "1"), alt(Qt::Key_2, "2")} << "1";
    QTest::newRow("scale: Ctrl+Backspace")
        << "frmZavaznost" << QList<Uhoz>{shift(Qt::Key_1, "1"), shift(Qt::Key_2, "2"), ctrl(Qt::Key_Backspace, "")}
        << "12";
    // Shift with an editing key selects, cuts or deletes: the value keeps its text.
    QTest::newRow("scale: Shift+Backspace")
        << "frmZavaznost" << QList<Uhoz>{shift(Qt::Key_1, "1"), shift(Qt::Key_2, "2"), shift(Qt::Key_Backspace, "")}
        << "12";
    QTest::newRow("scale: Shift+Left, Shift+Delete")
        << "frmZavaznost"
        << QList<Uhoz>{shift(Qt::Key_1, "1"), shift(Qt::Key_2, "2"), shift(Qt::Key_Left, ""), shift(Qt::Key_Delete, ""),
                       klavesa(Qt::Key_End, "")}
        << "12";
    QTest::newRow("level: top-row digits with Shift")
        << "frmUrovne" << QList<Uhoz>{shift(Qt::Key_4, "4"), shift(Qt::Key_0, "0")} << "40";
    QTest::newRow("level: no comma, point or keypad decimal key")
        << "frmUrovne"
        << QList<Uhoz>{shift(Qt::Key_4, "4"), klavesa(Qt::Key_Comma, ","), klavesa(Qt::Key_Period, "."),
                       numericka(Qt::Key_Comma, ","), shift(Qt::Key_0, "0")}
        << "40";
    QTest::newRow("level: keypad digits") << "frmUrovne" << QList<Uhoz>{numericka(Qt::Key_7, "7")} << "7";
}

// The value boxes judge a key by the character it types: a digit (and for a scale its
// decimal separator) gets in with or without Shift; a modifier alone locks nothing.
void TestOkna::klavesyHodnoty()
{
    QFETCH(QString, dialog);
    QFETCH(QList<Uhoz>, uhozy);
    QFETCH(QString, text);
    Prostredi e;
    const bool uroven = dialog == QLatin1String("frmUrovne");
    SeznamStupnice* s = seznam(uroven ? "frmUrovneGrd" : "frmZavaznostGrd");
    popup(e, s, uroven ? QStringLiteral("mnuUrovGrdNovy") : QStringLiteral("mnuZavaGrdNovy"));
    QWidget* d = okna::instance(dialog);
    QVERIFY(d);
    prvek<QLineEdit>(d, uroven ? QStringLiteral("txtUrovenPopis") : QStringLiteral("txtZavaznostPopis"))
        ->setText(t("Nová"));
    auto* hodnota = prvek<QLineEdit>(d, uroven ? QStringLiteral("txtUrovenHodnota") : QStringLiteral("txtZavaznostHodnota"));
    hodnota->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("55"));
    for (const Uhoz& u : uhozy)
        QTest::sendKeyEvent(QTest::Click, hodnota, Qt::Key(u.klavesa), u.znak, u.modifikatory);
    QCOMPARE(hodnota->text(), text);
    QVERIFY(!hodnota->isReadOnly());
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta}) {
        QTest::sendKeyEvent(QTest::Press, hodnota, k, QString(), Qt::NoModifier);
        QVERIFY2(!hodnota->isReadOnly(), qPrintable(QKeySequence(k).toString()));
        QTest::sendKeyEvent(QTest::Release, hodnota, k, QString(), Qt::NoModifier);
    }
    klik(d, "cmdUlozit");
    smaz();
    QCOMPARE(e.p.texty(), QStringList());
    QVERIFY(!okna::instance(dialog));
    const QString ulozeno = QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(radky(s), QStringList{ulozeno + t("|Nová")});
}

namespace {

// The dialog of a new severity opened from its list's popup, the host being the active window
// and the value box having the keyboard; nullptr when it did not open.
QWidget* novaZavaznost(Prostredi& e)
{
    e.mdi.activateWindow();
    if (!QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS))
        return nullptr;
    popup(e, seznam("frmZavaznostGrd"), QStringLiteral("mnuZavaGrdNovy"));
    QWidget* d = okna::instance(QStringLiteral("frmZavaznost"));
    if (d)
        prvek<QLineEdit>(d, QStringLiteral("txtZavaznostHodnota"))->setFocus();
    return d;
}

} // namespace

void TestOkna::odchodOdemkneHodnotu_data()
{
    QTest::addColumn<bool>("shiftTab");
    QTest::newRow("Shift+Tab") << true;
    QTest::newRow("a letter held while a click moves the focus") << false;
}

// A key moves the focus on at its press, or a click does while a key is held, and the key's
// release goes to the next control: the value box left that way takes typing when the
// focus comes back to it.
void TestOkna::odchodOdemkneHodnotu()
{
    QFETCH(bool, shiftTab);
    Prostredi e;
    QWidget* d = novaZavaznost(e);
    QVERIFY(d);
    auto* popis = prvek<QLineEdit>(d, QStringLiteral("txtZavaznostPopis"));
    auto* hodnota = prvek<QLineEdit>(d, QStringLiteral("txtZavaznostHodnota"));
    QVERIFY(hodnota->hasFocus());
    const Qt::Key klavesa = shiftTab ? Qt::Key_Backtab : Qt::Key_A;
    const Qt::KeyboardModifiers modifikatory = shiftTab ? Qt::ShiftModifier : Qt::NoModifier;
    const QString znak = shiftTab ? QString() : QStringLiteral("a");
    QTest::sendKeyEvent(QTest::Press, hodnota, klavesa, znak, modifikatory);
    if (!shiftTab)
        popis->setFocus(Qt::MouseFocusReason);
    QVERIFY(popis->hasFocus());
    QTest::sendKeyEvent(QTest::Release, popis, klavesa, znak, modifikatory);
    QTest::keyClick(popis, Qt::Key_Tab);
    QVERIFY(hodnota->hasFocus());
    QTest::keyClicks(hodnota, QStringLiteral("56"));
    QCOMPARE(hodnota->text(), QStringLiteral("56"));
    QVERIFY(!hodnota->isReadOnly());
}

// A letter held in the value box keeps it from typing until that letter goes up: not the
// release of a key pressed elsewhere, nor the releases the keyboard's repeat sends.
void TestOkna::uvolneniOdemkneHodnotu()
{
    Prostredi e;
    QWidget* d = novaZavaznost(e);
    QVERIFY(d);
    auto* hodnota = prvek<QLineEdit>(d, QStringLiteral("txtZavaznostHodnota"));
    QVERIFY(hodnota->hasFocus());
    auto posli = [&](QEvent::Type typ, Qt::Key k, const QString& znak, bool opakovani) {
        QKeyEvent u(typ, k, Qt::NoModifier, znak, opakovani);
        QApplication::sendEvent(hodnota, &u);
    };
    posli(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"), false);
    QVERIFY(hodnota->isReadOnly());
    posli(QEvent::KeyRelease, Qt::Key_A, QStringLiteral("a"), true);
    posli(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"), true);
    posli(QEvent::KeyRelease, Qt::Key_Tab, QString(), false); // pressed in the control before
    QVERIFY(hodnota->isReadOnly());
    QTest::keyClicks(hodnota, QStringLiteral("5"));
    QCOMPARE(hodnota->text(), QString());
    posli(QEvent::KeyRelease, Qt::Key_A, QStringLiteral("a"), false);
    QVERIFY(!hodnota->isReadOnly());
    QTest::keyClicks(hodnota, QStringLiteral("5"));
    QCOMPARE(hodnota->text(), QStringLiteral("5"));
    klik(d, "cmdStorno");
    smaz();
}

void TestOkna::odmitnutaHodnota_data()
{
    QTest::addColumn<QString>("seznam");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("hodnota");  // the value box
    QTest::addColumn<QString>("zadano");   // the value typed before the save
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<QString>("potom");    // the box's text after the next digit typed, 8
    // A full box of no number: the selected text gives way to the digit.
    QTest::newRow("severity, no number") << "frmZavaznostGrd" << "mnuZavaGrdNovy" << "frmZavaznost"
                                         << "txtZavaznostHodnota" << "1,,,," << t("Hodnota závažnosti musí být číslo (0-999,9) !!!")
                                         << "8";
    QTest::newRow("probability, no number")
        << "frmPravdepodobnostGrd" << "mnuPravGrdNovy" << "frmPravdepodobnost" << "txtPravdepodobnostHodnota" << "2.,.,"
        << t("Hodnota pravděpodobnosti musí být číslo (0-999.9) !!!") << "8";
    QTest::newRow("frequency, too large") << "frmFrekvenceGrd" << "mnuFrekGrdNovy" << "frmFrekvence"
                                          << "txtFrekvenceHodnota" << "1000" << t("Hodnota frekvence nesmí být větší než 999,9 !!!")
                                          << "8";
    // The severity's refusal of a large value gives the box the focus and selects nothing.
    QTest::newRow("severity, too large") << "frmZavaznostGrd" << "mnuZavaGrdNovy" << "frmZavaznost"
                                         << "txtZavaznostHodnota" << "1000" << t("Hodnota závažnosti nesmí být větší než 999.9 !!!")
                                         << "10008";
}

// A refused value: the focus comes back to the box from the save button, and the text the
// refusal selects is still selected when the user types next.
void TestOkna::odmitnutaHodnota()
{
    QFETCH(QString, seznam);
    QFETCH(QString, popup);
    QFETCH(QString, dialog);
    QFETCH(QString, hodnota);
    QFETCH(QString, zadano);
    QFETCH(QString, zprava);
    QFETCH(QString, potom);
    Prostredi e;
    e.mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.mdi, TRPELIVOST_MS));
    SeznamStupnice* s = ::seznam(seznam.toLatin1().constData());
    ::popup(e, s, popup);
    QWidget* d = okna::instance(dialog);
    QVERIFY(d);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nova"));
    auto* pole = prvek<QLineEdit>(d, hodnota);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pole);
    QVERIFY(!pole->hasSelectedText());
    QTest::keyClicks(pole, zadano);
    QCOMPARE(pole->text(), zadano);
    // The save button pressed from the keyboard: the focus leaves the box for the button.
    QTest::keyClick(pole, Qt::Key_Tab);
    auto* ulozit = prvek<QPushButton>(d, QStringLiteral("cmdUlozit"));
    QCOMPARE(QApplication::focusWidget(), ulozit);
    QTest::keyClick(ulozit, Qt::Key_Space);
    QCOMPARE(e.p.texty(), QStringList{zprava});
    QCOMPARE(QApplication::focusWidget(), pole);
    // What the event loop brings after the message comes before the next key.
    trpelivost::cekej([] { return false; }, trpelivost::klid());
    QTest::keyClicks(pole, QStringLiteral("8"));
    QCOMPARE(pole->text(), potom);
    QCOMPARE(okna::instance(dialog), d);
}

void TestOkna::prejmenovaniDoOtevrenychRizik()
{
    Prostredi e;
    kdb::Database& db = e.db();
    data::stupen(db, "zavaznost", t("Nízká"), 10);
    data::stupen(db, "zavaznost", t("Vysoká"), 30);
    const qint64 otevrene = data::riziko(db, t("Vysoká"), t("Častá"), QString());
    const qint64 uzavrene = data::riziko(db, t("Vysoká"), t("Častá"), QString(), false);
    SeznamStupnice* s = seznam("frmZavaznostGrd");
    klikRadek(s, 2);
    popup(e, s, QStringLiteral("mnuZavaGrdUpravit"));
    QWidget* d = okna::instance(QStringLiteral("frmZavaznost"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), t("Závažnost (Upravit záznam)"));
    auto* popis = prvek<QLineEdit>(d, QStringLiteral("txtZavaznostPopis"));
    QCOMPARE(popis->text(), t("Vysoká"));
    auto* hodnota = prvek<QLineEdit>(d, QStringLiteral("txtZavaznostHodnota"));
    QCOMPARE(hodnota->text(), QStringLiteral("3"));
    // Tabbing into the value does not select it.
    QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(hodnota, &fokus);
    QCoreApplication::processEvents();
    QVERIFY(!hodnota->hasSelectedText());
    popis->setText(t("Kritická"));
    e.p.odpovedi.push_back(Prompts::Volba::Ano);
    klik(d, "cmdUlozit");
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmZavaznost")));
    QCOMPARE(e.p.texty(), QStringList{t("Pozor, tato závažnost je používána !!! Pokud budete se změnou souhlasit, bude "
                                        "provedena ve všech neuzavřených položkách rizik.)")});
    QCOMPARE(e.p.zpravy[0].titulek, t("Závažnost"));
    QCOMPARE(e.p.zpravy[0].tlacitka, Prompts::Tlacitka::AnoNe);
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Vykricnik);

    auto popisRizika = [&](qint64 id) {
        return db.scalarText(QStringLiteral("SELECT zavaznost_popis FROM kalvem WHERE id_riziko = ?"), id).value_or(QString());
    };
    QCOMPARE(popisRizika(otevrene), t("Kritická"));
    QCOMPARE(popisRizika(uzavrene), t("Vysoká"));
    QCOMPARE(radky(s), (QStringList{t("1|Nízká"), t("3|Kritická")}));
    QCOMPARE(vybrany(s), 2);
    QCOMPARE(stavHodnoceni().AktivniZavaznost, t("Kritická"));
}

void TestOkna::smazaniPouziteANepouzite()
{
    Prostredi e;
    kdb::Database& db = e.db();
    data::stupen(db, "pravdepodobnost", t("A"), 10);
    data::stupen(db, "pravdepodobnost", t("B"), 20);
    data::stupen(db, "pravdepodobnost", t("C"), 30);
    data::riziko(db, QString(), t("B"), QString());
    SeznamStupnice* s = seznam("frmPravdepodobnostGrd");

    klikRadek(s, 2);
    popup(e, s, QStringLiteral("mnuPravGrdVymazat"));
    QWidget* d = okna::instance(QStringLiteral("frmPravdepodobnost"));
    QVERIFY(d);
    QCOMPARE(prvek<QPushButton>(d, "cmdUlozit")->text(), QStringLiteral("Vymazat"));
    QVERIFY(prvek<QLineEdit>(d, QStringLiteral("txtPravdepodobnostPopis"))->isReadOnly());
    QVERIFY(!prvek<QLineEdit>(d, QStringLiteral("txtPravdepodobnostHodnota"))->isEnabled());
    klik(d, "cmdUlozit");
    QCOMPARE(e.p.texty(), QStringList{t("Tato pravděpodobnost nelze smazat (je zavedena v neuzavřených položkách "
                                          "rizik) !!! ")});
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmPravdepodobnost")), d); // stays open
    klik(d, "cmdStorno");
    smaz();
    QCOMPARE(radky(s).size(), 3);

    klikRadek(s, 3);
    popup(e, s, QStringLiteral("mnuPravGrdVymazat"));
    d = okna::instance(QStringLiteral("frmPravdepodobnost"));
    klik(d, "cmdUlozit");
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmPravdepodobnost")));
    QCOMPARE(radky(s), (QStringList{t("1|A"), t("2|B")}));
    QCOMPARE(vybrany(s), 2); // the row above the deleted one
    QCOMPARE(stavHodnoceni().RadekPravdepodobnost, 0);
}

void TestOkna::rezimZobrazit()
{
    Prostredi e;
    data::stupen(e.db(), "zavaznost", t("Nízká"), 5);
    SeznamStupnice* s = seznam("frmZavaznostGrd");
    popup(e, s, QStringLiteral("mnuZavaGrdZobrazit"));
    QWidget* d = okna::instance(QStringLiteral("frmZavaznost"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), t("Závažnost (Zobrazit záznam)"));
    QVERIFY(prvek<QPushButton>(d, "cmdUlozit")->isHidden());
    QCOMPARE(prvek<QLineEdit>(d, QStringLiteral("txtZavaznostHodnota"))->text(), QStringLiteral("0,5"));
    QVERIFY(prvek<QLineEdit>(d, QStringLiteral("txtZavaznostPopis"))->isReadOnly());

    // A popup command while the dialog is open does not change the mode it works in.
    popup(e, s, QStringLiteral("mnuZavaGrdVymazat"));
    QCOMPARE(okna::instance(QStringLiteral("frmZavaznost")), d);
    QVERIFY(prvek<QPushButton>(d, "cmdUlozit")->isHidden());
    QCOMPARE(hodnotaStupne(e.db(), "zavaznost", t("Nízká")), QStringLiteral("5"));
}

void TestOkna::dlouhyPopisOdZacatku()
{
    // A description as long as its column holds, longer than its box, shown read-only.
    Prostredi e;
    const QString popis = t("Vysoká: vážný úraz s trvalými následky nebo dlouhodobá pracovní neschopnost").left(75);
    data::stupen(e.db(), "zavaznost", popis, 5);
    SeznamStupnice* s = seznam("frmZavaznostGrd");
    popup(e, s, QStringLiteral("mnuZavaGrdZobrazit"));
    auto* box = prvek<QLineEdit>(okna::instance(QStringLiteral("frmZavaznost")), QStringLiteral("txtZavaznostPopis"));
    QVERIFY(box);
    QCOMPARE(box->text(), popis);
    QVERIFY(box->fontMetrics().horizontalAdvance(popis) > box->width());
    QCOMPARE(box->cursorPosition(), 0);
}

void TestOkna::urovenPodleHodnoty()
{
    Prostredi e;
    kdb::Database& db = e.db();
    uroven(db, t("Nízké"), 5);
    uroven(db, t("Střední"), 40);
    uroven(db, t("Vysoké"), 100);
    SeznamStupnice* s = seznam("frmUrovneGrd");
    klikRadek(s, 2);
    QCOMPARE(stavHodnoceni().AktivniUroven, QStringLiteral("40"));
    popup(e, s, QStringLiteral("mnuUrovGrdUpravit"));
    QWidget* d = okna::instance(QStringLiteral("frmUrovne"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), t("Úroveň kalvem (Upravit záznam)"));
    auto* hodnota = prvek<QLineEdit>(d, QStringLiteral("txtUrovenHodnota"));
    QCOMPARE(hodnota->text(), QStringLiteral("40"));
    // A whole number only: comma, point and minus do not get in.
    // Getting the focus, even by a click, selects the bound.
    QFocusEvent fokus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(hodnota, &fokus);
    QCOMPARE(hodnota->selectedText(), QStringLiteral("40"));
    hodnota->setCursorPosition(2);
    QTest::keyClicks(hodnota, QStringLiteral(",.-0"));
    QCOMPARE(hodnota->text(), QStringLiteral("400"));
    klik(d, "cmdUlozit");
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmUrovne")));
    QCOMPARE(radky(s), (QStringList{t("5|Nízké"), t("100|Vysoké"), t("400|Střední")}));
    QCOMPARE(vybrany(s), 3);

    // A bound that another level has is refused, the text selected.
    popup(e, s, QStringLiteral("mnuUrovGrdNovy"));
    d = okna::instance(QStringLiteral("frmUrovne"));
    hodnota = prvek<QLineEdit>(d, QStringLiteral("txtUrovenHodnota"));
    prvek<QLineEdit>(d, QStringLiteral("txtUrovenPopis"))->setText(t("Další"));
    QTest::keyClicks(hodnota, QStringLiteral("100"));
    klik(d, "cmdUlozit");
    QCOMPARE(e.p.texty(), QStringList{t("Tato úroveň kalvem již existuje !")});
    QCOMPARE(e.p.zpravy[0].titulek, t("Úroveň kalvem"));
    QCOMPARE(hodnota->selectedText(), QStringLiteral("100"));
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmUrovne")), d);
}

// A level whose bound a file from elsewhere holds as 0,00005 is listed in the exponent form;
// "Upravit" on its row opens that level, not the one whose bound is the text's leading
// digits, the list finds its row again by that text, and a save changes that level.
void TestOkna::urovenSMeziVExponentu()
{
    Prostredi e;
    kdb::Database& db = e.db();
    uroven(db, t("pět"), 5);
    db.execute(QStringLiteral("INSERT INTO urovne_kalvem (limitni_uroven_kalvem, riziko_od) VALUES (?, ?)"), t("malá"),
               0.00005);
    SeznamStupnice* s = seznam("frmUrovneGrd");
    QCOMPARE(radky(s), (QStringList{t("5E-05|malá"), t("5|pět")}));
    klikRadek(s, 1);
    QCOMPARE(stavHodnoceni().AktivniUroven, QStringLiteral("5E-05"));

    popup(e, s, QStringLiteral("mnuUrovGrdUpravit"));
    QWidget* d = okna::instance(QStringLiteral("frmUrovne"));
    QVERIFY(d);
    QCOMPARE(prvek<QLineEdit>(d, QStringLiteral("txtUrovenPopis"))->text(), t("malá"));
    QCOMPARE(prvek<QLineEdit>(d, QStringLiteral("txtUrovenHodnota"))->text(), QStringLiteral(".00005"));
    klik(d, "cmdStorno");
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmUrovne")));
    QCOMPARE(vybrany(s), 1); // the level it opened, found by the list's text

    popup(e, s, QStringLiteral("mnuUrovGrdUpravit"));
    d = okna::instance(QStringLiteral("frmUrovne"));
    QVERIFY(d);
    prvek<QLineEdit>(d, QStringLiteral("txtUrovenPopis"))->setText(t("malá nově"));
    prvek<QLineEdit>(d, QStringLiteral("txtUrovenHodnota"))->setText(QStringLiteral("7"));
    klik(d, "cmdUlozit");
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmUrovne")));
    QCOMPARE(e.p.texty(), QStringList{});
    QCOMPARE(radky(s), (QStringList{t("5|pět"), t("7|malá nově")}));
    QCOMPARE(vybrany(s), 2);
}

namespace {

// "popis=value" of a table's rows as stored, exactly.
QStringList presneUlozene(kdb::Database& db, const QString& tabulka, const QString& popis, const QString& hodnota)
{
    QStringList r;
    kdb::Statement s =
        db.prepare(QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" ORDER BY rowid").arg(popis, hodnota, tabulka));
    while (s.next())
        r << s.text(0) + QLatin1Char('=') + QString::number(s.real(1), 'g', 17);
    return r;
}

} // namespace

void TestOkna::ciziZaznamOknem_data()
{
    QTest::addColumn<QString>("seznam");
    QTest::addColumn<QString>("radek");  // "value|description" as the list shows it
    QTest::addColumn<QString>("ukon");   // "Upravit" or "Vymazat" from the popup
    QTest::addColumn<QString>("popis");  // the new description; empty: as opened
    QTest::addColumn<QString>("hodnota"); // typed over the value; empty: as opened
    QTest::addColumn<QString>("vBoxu");  // the value box's text as the dialog opened the entry
    QTest::addColumn<QStringList>("potom"); // the table as stored, exactly; empty: nothing written

    const QString Z = QStringLiteral("frmZavaznostGrd"), P = QStringLiteral("frmPravdepodobnostGrd"),
                  F = QStringLiteral("frmFrekvenceGrd"), L = QStringLiteral("frmUrovneGrd");
    const QString U = QStringLiteral("Upravit"), V = QStringLiteral("Vymazat");
    const QStringList nic;
    // Each table holds "Celá" (3, a level 3) and one entry another program wrote.
    QTest::newRow("severity 0,5 unchanged") << Z << t("0,05|Půl") << U << "" << "" << "0,05" << nic;
    QTest::newRow("severity 0,5 renamed") << Z << t("0,05|Půl") << U << t("Polovina") << "" << "0,05"
                                           << QStringList{t("Celá=30"), t("Polovina=0.5")};
    QTest::newRow("severity 0,5 deleted") << Z << t("0,05|Půl") << V << "" << "" << "0,05"
                                           << QStringList{t("Celá=30")};
    QTest::newRow("severity shown in seven digits, unchanged")
        << Z << t("0,1234568|Jemná") << U << "" << "" << "0,1234568" << nic;
    QTest::newRow("severity shown in seven digits, deleted")
        << Z << t("0,1234568|Jemná") << V << "" << "" << "0,1234568" << QStringList{t("Celá=30")};
    QTest::newRow("severity negative, renamed") << Z << t("-0,5|Záporná") << U << t("Pod nulou") << "" << "-0,5"
                                                << QStringList{t("Celá=30"), t("Pod nulou=-5")};
    QTest::newRow("severity negative, deleted") << Z << t("-0,5|Záporná") << V << "" << "" << "-0,5"
                                                << QStringList{t("Celá=30")};
    QTest::newRow("probability 5E-05 deleted") << P << t("5E-05|Drobná") << V << "" << "" << "5E-05"
                                               << QStringList{t("Celá=30")};
    QTest::newRow("frequency 1,55 deleted") << F << t("1,55|Jeden a půl") << V << "" << "" << "1,55"
                                            << QStringList{t("Celá=30")};
    // Typed as 3,01, the value is stored as 3 is: nothing is written.
    QTest::newRow("severity 3 typed as 3,01") << Z << t("3|Celá") << U << "" << "3,01" << "3" << nic;
    QTest::newRow("level beyond six digits, renamed") << L << t("1000000|Extrémní") << U << t("Krajní") << ""
                                                      << "1000000" << QStringList{t("Celá=3"), t("Krajní=1000000")};
    QTest::newRow("level 5E-05 unchanged") << L << t("5E-05|Malá") << U << "" << "" << ".00005" << nic;
    QTest::newRow("level 5E-05 renamed") << L << t("5E-05|Malá") << U << t("Maličká") << "" << ".00005"
                                         << QStringList{t("Celá=3"), t("Maličká=5.0000000000000002e-05")};
    QTest::newRow("level not whole, deleted") << L << t("2,5|Dva a půl") << V << "" << "" << "2.5"
                                              << QStringList{t("Celá=3")};
}

// An entry as another program leaves it (a value not whole, below a tenth, negative, in more
// digits than the box takes) is opened whole from its list row, saved unchanged without a
// write, renamed with its value kept exactly, and deleted.
void TestOkna::ciziZaznamOknem()
{
    QFETCH(QString, seznam);
    QFETCH(QString, radek);
    QFETCH(QString, ukon);
    QFETCH(QString, popis);
    QFETCH(QString, hodnota);
    QFETCH(QString, vBoxu);
    QFETCH(QStringList, potom);
    const QString U = QStringLiteral("Upravit");

    Prostredi e;
    kdb::Database& db = e.db();
    const bool urovne = seznam == QLatin1String("frmUrovneGrd");
    const QString tabulka = urovne ? QStringLiteral("urovne_kalvem")
                            : seznam == QLatin1String("frmZavaznostGrd")         ? QStringLiteral("zavaznost")
                            : seznam == QLatin1String("frmPravdepodobnostGrd") ? QStringLiteral("pravdepodobnost")
                                                                               : QStringLiteral("frekvence");
    const QString sloupecPopisu = urovne ? QStringLiteral("limitni_uroven_kalvem") : tabulka + QStringLiteral("_popis");
    const QString sloupecHodnoty = urovne ? QStringLiteral("riziko_od") : tabulka;
    const QStringList r = radek.split(QLatin1Char('|'));
    // The other program's numbers, as it writes them: the list shows a tenth of a scale value.
    const QString cizi = r[0] == QLatin1String("1000000")     ? QStringLiteral("1000000")
                         : r[0] == QLatin1String("5E-05")     ? (urovne ? QStringLiteral("0.00005") : QStringLiteral("0.0005"))
                         : r[0] == QLatin1String("2,5")       ? QStringLiteral("2.5")
                         : r[0] == QLatin1String("0,05")      ? QStringLiteral("0.5")
                         : r[0] == QLatin1String("0,1234568") ? QStringLiteral("1.23456749")
                         : r[0] == QLatin1String("-0,5")      ? QStringLiteral("-5")
                         : r[0] == QLatin1String("1,55")      ? QStringLiteral("15.5")
                                                              : QString();
    const QString vloz = QStringLiteral("INSERT INTO \"%1\" (\"%2\", \"%3\") VALUES ").arg(tabulka, sloupecPopisu, sloupecHodnoty);
    db.exec(vloz + QStringLiteral("('%1', %2)").arg(t("Celá"), urovne ? QStringLiteral("3") : QStringLiteral("30")));
    if (!cizi.isEmpty())
        db.exec(vloz + QStringLiteral("('%1', %2)").arg(r[1], cizi));
    const QStringList pred = presneUlozene(db, tabulka, sloupecPopisu, sloupecHodnoty);
    const qint64 zmenyPred = db.count(QStringLiteral("SELECT total_changes()"));

    SeznamStupnice* s = ::seznam(seznam.toLatin1().constData());
    const int i = int(radky(s).indexOf(radek));
    QVERIFY2(i >= 0, qPrintable(radky(s).join(QLatin1String(", "))));
    klikRadek(s, i + 1);
    const QString menu = urovne ? QStringLiteral("mnuUrovGrd")
                         : tabulka == QLatin1String("zavaznost")       ? QStringLiteral("mnuZavaGrd")
                         : tabulka == QLatin1String("pravdepodobnost") ? QStringLiteral("mnuPravGrd")
                                                                       : QStringLiteral("mnuFrekGrd");
    popup(e, s, menu + ukon);
    const QString dialog = seznam.chopped(3); // "frmZavaznostGrd": "frmZavaznost"
    QWidget* d = okna::instance(dialog);
    QVERIFY(d);
    QLineEdit *boxPopisu = nullptr, *boxHodnoty = nullptr;
    for (QLineEdit* box : d->findChildren<QLineEdit*>())
        (box->objectName().endsWith(QLatin1String("Popis")) ? boxPopisu : boxHodnoty) = box;
    QCOMPARE(boxPopisu->text(), r[1]);
    QCOMPARE(boxHodnoty->text(), vBoxu);
    if (!popis.isEmpty())
        boxPopisu->setText(popis);
    if (!hodnota.isEmpty()) {
        boxHodnoty->selectAll();
        QTest::keyClicks(boxHodnoty, hodnota);
        QCOMPARE(boxHodnoty->text(), hodnota);
    }
    klik(d, "cmdUlozit");
    QCOMPARE(e.p.texty(), QStringList{});
    smaz();
    QVERIFY(!okna::instance(dialog));
    if (ukon == U) {
        // The list highlights the entry again, found by the text it shows.
        const QStringList vybrana = radky(s).value(vybrany(s) - 1).split(QLatin1Char('|'));
        QCOMPARE(vybrana.value(1), popis.isEmpty() ? r[1] : popis);
    }
    if (potom.isEmpty()) {
        QCOMPARE(db.count(QStringLiteral("SELECT total_changes()")), zmenyPred);
        QCOMPARE(presneUlozene(db, tabulka, sloupecPopisu, sloupecHodnoty), pred);
    } else {
        QCOMPARE(presneUlozene(db, tabulka, sloupecPopisu, sloupecHodnoty), potom);
    }
}

// The value box's length limits typing only: a longer bound the dialog puts in stays whole,
// and once edited down to the limit, the limit holds again.
void TestOkna::delkaOmezujeJenPsani()
{
    Prostredi e;
    kdb::Database& db = e.db();
    uroven(db, t("Extrémní"), 1000000);
    SeznamStupnice* s = seznam("frmUrovneGrd");
    popup(e, s, QStringLiteral("mnuUrovGrdUpravit"));
    QWidget* d = okna::instance(QStringLiteral("frmUrovne"));
    QVERIFY(d);
    auto* hodnota = prvek<QLineEdit>(d, QStringLiteral("txtUrovenHodnota"));
    QCOMPARE(hodnota->text(), QStringLiteral("1000000"));
    hodnota->setCursorPosition(1);
    QTest::keyClick(hodnota, Qt::Key_9);
    QCOMPARE(hodnota->text(), QStringLiteral("1000000")); // no longer than the dialog put it
    QTest::keyClick(hodnota, Qt::Key_Backspace);
    QCOMPARE(hodnota->text(), QStringLiteral("000000"));
    QCOMPARE(hodnota->cursorPosition(), 0);
    QTest::keyClick(hodnota, Qt::Key_9);
    QCOMPARE(hodnota->text(), QStringLiteral("000000")); // six digits again
    QCOMPARE(hodnota->maxLength(), 6);
}

void TestOkna::nevlozenyRadek_data()
{
    QTest::addColumn<QString>("seznam");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("novy");
    QTest::addColumn<QString>("popis");
    QTest::addColumn<QString>("hodnota");
    // The key ignores letter case, the duplicate test does not.
    QTest::newRow("severity") << "frmZavaznostGrd" << "frmZavaznost" << "mnuZavaGrdNovy" << t("vysoká") << "4";
    QTest::newRow("probability") << "frmPravdepodobnostGrd" << "frmPravdepodobnost" << "mnuPravGrdNovy" << t("VYSOKÁ") << "4";
    QTest::newRow("frequency") << "frmFrekvenceGrd" << "frmFrekvence" << "mnuFrekGrdNovy" << t("VySoKá") << "4";
    // 050 is no duplicate of 50 by its text, but the same number for the key.
    QTest::newRow("level") << "frmUrovneGrd" << "frmUrovne" << "mnuUrovGrdNovy" << t("Jiná") << "050";
}

// A row that the table refuses: the failed-write message with the error number 0 after one
// blank, and the dialog closes with nothing written.
void TestOkna::nevlozenyRadek()
{
    QFETCH(QString, seznam);
    QFETCH(QString, dialog);
    QFETCH(QString, novy);
    QFETCH(QString, popis);
    QFETCH(QString, hodnota);
    Prostredi e;
    kdb::Database& db = e.db();
    const bool urovne = seznam == QLatin1String("frmUrovneGrd");
    QString tabulka = QStringLiteral("urovne_kalvem");
    if (urovne) {
        uroven(db, t("Vysoká"), 50);
    } else {
        tabulka = seznam == QLatin1String("frmZavaznostGrd")         ? QStringLiteral("zavaznost")
                  : seznam == QLatin1String("frmPravdepodobnostGrd") ? QStringLiteral("pravdepodobnost")
                                                                     : QStringLiteral("frekvence");
        data::stupen(db, tabulka.toLatin1().constData(), t("Vysoká"), 30);
    }
    SeznamStupnice* s = ::seznam(seznam.toLatin1().constData());
    const QStringList pred = radky(s);
    popup(e, s, novy);
    QWidget* d = okna::instance(dialog);
    QVERIFY(d);
    for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
        if (box->objectName().endsWith(QLatin1String("Popis")))
            box->setText(popis);
        else if (box->objectName().endsWith(QLatin1String("Hodnota")))
            box->setText(hodnota);
    }
    klik(d, "cmdUlozit");
    QCOMPARE(e.p.texty(),
             QStringList{t("Řádek nebyl vložen z důvodu chyby:  0. Kontaktujte administrátora úlohy !")});
    QCOMPARE(e.p.zpravy[0].titulek, t("Nepředpokládaná chyba"));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Vykricnik);
    smaz();
    QVERIFY(!okna::instance(dialog));
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM ") + tabulka), qint64(1));
    QCOMPARE(radky(s), pred);
}

void TestOkna::nacteniAKontrolaVzorcu()
{
    Prostredi e;
    data::algoritmus(e.db(), QStringLiteral("Z*P"), false);
    data::algoritmus(e.db(), QStringLiteral("Z+P"), true);
    QWidget* w = okna::zobraz(QStringLiteral("frmVypocet"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), t("Výpočet kalvem"));
    QCOMPARE(slot(w, 1)->text(), QStringLiteral("Z*P"));
    QCOMPARE(slot(w, 2)->text(), QStringLiteral("Z+P"));
    QCOMPARE(slot(w, 3)->text(), QString());
    QVERIFY(!oznaceni(w, 1)->isChecked());
    QVERIFY(oznaceni(w, 2)->isChecked());

    klik(w, "cmdCheck_1");
    QCOMPARE(e.p.texty(), QStringList{t("Kontrola algoritmu proběhla úspěšně !!!")});
    QCOMPARE(e.p.zpravy[0].titulek, t("Kontrola algoritmu"));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Informace);

    // Unequal parentheses: the message, and the slot becomes the marked one.
    e.p.vymaz();
    slot(w, 3)->setText(QStringLiteral("(Z*P"));
    klik(w, "cmdCheck_3");
    QCOMPARE(e.p.texty(), QStringList{t("Nesouhlasí počet závorek v algoritmu č.3")});
    QCOMPARE(e.p.zpravy[0].titulek, t("Chybný vzorec"));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(oznaceni(w, 3)->isChecked());
    QVERIFY(!oznaceni(w, 2)->isChecked());
    QCOMPARE(slot(w, 3)->selectedText(), QStringLiteral("(Z*P"));
    QVERIFY(static_cast<frmVypocet*>(w)->ChybaAlgoritmu);

    e.p.vymaz();
    slot(w, 4)->setText(QStringLiteral("z*p"));
    klik(w, "cmdCheck_4");
    QCOMPARE(e.p.texty(), (QStringList{t("Nepovolený znak 'z' v algoritmu č.4"), t("Nepovolený znak 'p' v algoritmu č.4")}));
    QCOMPARE(slot(w, 1)->maxLength(), 50);
}

void TestOkna::ulozeniVzorcuPrepocita()
{
    Prostredi e;
    kdb::Database& db = e.db();
    data::stupen(db, "zavaznost", t("Vysoká"), 30);
    data::stupen(db, "pravdepodobnost", t("Častá"), 25);
    data::algoritmus(db, QStringLiteral("Z"), true);
    const qint64 otevrene = data::riziko(db, t("Vysoká"), t("Častá"), QString(), true, -1);
    const qint64 uzavrene = data::riziko(db, t("Vysoká"), t("Častá"), QString(), false, -1);
    const qint64 nesoulad = data::riziko(db, t("Zrušená"), t("Častá"), QString(), true, -1);

    QWidget* w = okna::zobraz(QStringLiteral("frmVypocet"));
    slot(w, 1)->setText(QString());
    slot(w, 3)->setText(QStringLiteral("2*Z+P"));
    oznaceni(w, 3)->setChecked(true);
    klik(w, "cmdUlozit");
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmVypocet")));
    QCOMPARE(e.p.texty(), QStringList{t("Nesoulad mezi rizikem a číselníkem závažnosti")});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Nesoulad"));
    QCOMPARE(vzorce(db), QStringList{QStringLiteral("2*Z+P|1")});
    QCOMPARE(data::hodnotaRizika(db, otevrene), 8.5);
    QCOMPARE(data::hodnotaRizika(db, uzavrene), -1.0);
    QCOMPARE(data::hodnotaRizika(db, nesoulad), 2.5);
    QCOMPARE(stavHodnoceni().AktivniAlgoritmus, QStringLiteral("2*Z+P"));
}

void TestOkna::odmitnuteUlozeniVzorcu()
{
    Prostredi e;
    kdb::Database& db = e.db();
    data::algoritmus(db, QStringLiteral("Z*P"), true);
    QWidget* w = okna::zobraz(QStringLiteral("frmVypocet"));

    slot(w, 2)->setText(QStringLiteral("ZP"));
    slot(w, 4)->setText(QStringLiteral("Z("));
    klik(w, "cmdUlozit");
    QCOMPARE(e.p.texty(), QStringList{t("Nepovolený znak 'ZP' v algoritmu č.2")});
    QCOMPARE(slot(w, 2)->selectedText(), QStringLiteral("ZP"));
    QCOMPARE(vzorce(db), QStringList{QStringLiteral("Z*P|1")});

    e.p.vymaz();
    slot(w, 2)->setText(QString());
    slot(w, 4)->setText(QString());
    oznaceni(w, 5)->setChecked(true);
    klik(w, "cmdUlozit");
    QCOMPARE(e.p.texty(), QStringList{t("Není zvolen algoritmus výpočtu !!!")});
    QCOMPARE(e.p.zpravy[0].titulek, QStringLiteral("Algorimus"));
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Vykricnik);
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmVypocet")), w);
    QCOMPARE(vzorce(db), QStringList{QStringLiteral("Z*P|1")});
}

void TestOkna::ulozeniVzorcuNaZamceneDatabazi()
{
    Prostredi e;
    data::algoritmus(e.db(), QStringLiteral("Z*P"), true);
    QWidget* w = okna::zobraz(QStringLiteral("frmVypocet"));
    slot(w, 1)->setText(QStringLiteral("Z+P"));
    {
        // Another copy of the program is writing the file the whole time.
        std::unique_ptr<kdb::Database> jina = testprostredi::otevri(e.cesta());
        jina->exec(QStringLiteral("BEGIN IMMEDIATE"));
        klik(w, "cmdUlozit");
        jina->exec(QStringLiteral("ROLLBACK"));
    }
    QCOMPARE(e.p.texty(),
             QStringList{t("Řádek nebyl vložen z důvodu chyby: 5. Kontaktujte administrátora úlohy !")});
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmVypocet")), w);
    QCOMPARE(vzorce(e.db()), QStringList{QStringLiteral("Z*P|1")});
}

void TestOkna::nezdarUlozeniVzorcuBezPresypacich()
{
    Prostredi e;
    data::algoritmus(e.db(), QStringLiteral("Z*P"), true);
    QWidget* w = okna::zobraz(QStringLiteral("frmVypocet"));
    slot(w, 1)->setText(QStringLiteral("Z+P"));
    e.db().exec(QStringLiteral("ALTER TABLE algoritmy RENAME TO algoritmy_jinde"));
    PromptySUkazatelem p;
    klik(w, "cmdUlozit");
    QCOMPARE(p.texty(), QStringList{t("Řádek nebyl vložen z důvodu chyby: 1. Kontaktujte administrátora úlohy !")});
    QCOMPARE(p.ukazatele, QList<int>{ukazatel::ZADNY});
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    smaz();
    QCOMPARE(okna::instance(QStringLiteral("frmVypocet")), w);
}

void TestOkna::nectitelneVzorceNelzeUlozit_data()
{
    QTest::addColumn<bool>("zamceno"); // else the formulas' table is gone
    QTest::addColumn<QString>("zprava");
    QTest::newRow("another program's exclusive transaction")
        << true << t("Data se nepodařilo načíst z databáze: databázi má zamčenou jiný program (5)");
    QTest::newRow("no formulas' table") << false << t("Data se nepodařilo načíst z databáze: tabulka 'algoritmy' "
                                                      "neexistuje (1)");
}

// Formulas that cannot be read are said to be unread, never in a write's words, and cannot be
// saved over.
void TestOkna::nectitelneVzorceNelzeUlozit()
{
    QFETCH(bool, zamceno);
    QFETCH(QString, zprava);
    Prostredi e;
    data::algoritmus(e.db(), QStringLiteral("Z*P"), true);
    std::unique_ptr<kdb::Database> jina;
    if (zamceno) {
        jina = testprostredi::otevri(e.cesta());
        jina->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } else {
        e.db().exec(QStringLiteral("ALTER TABLE algoritmy RENAME TO jinde"));
    }
    QWidget* w = nullptr;
    {
        kdb::KratkeCekani kratce(50);
        w = okna::zobraz(QStringLiteral("frmVypocet"));
    }
    QVERIFY(w);
    QCOMPARE(e.p.texty(), QStringList{zprava});
    QCOMPARE(e.p.zpravy[0].ikona, Prompts::Ikona::Kriticka);
    QVERIFY(!prvek<QPushButton>(w, QStringLiteral("cmdUlozit"))->isEnabled());
}

void TestOkna::ulozeniVzorcuBezPrava()
{
    Prostredi e;
    data::algoritmus(e.db(), QStringLiteral("Z*P"), true);
    QWidget* w = okna::zobraz(QStringLiteral("frmVypocet"));
    // The right is withdrawn while the window is open.
    QString prava(51, QLatin1Char('1'));
    prava[0] = QLatin1Char('0');
    prava[22] = QLatin1Char('0');
    e.db().execute(QStringLiteral("UPDATE skupiny SET prava = ?"), prava);
    slot(w, 1)->setText(QStringLiteral("Z+P"));
    klik(w, "cmdUlozit");
    QCOMPARE(e.p.texty(), QStringList{t("Nemáte právo k této operaci. Práva vaší skupiny byla změněna.")});
    QCOMPARE(vzorce(e.db()), QStringList{QStringLiteral("Z*P|1")});
}

void TestOkna::nacteniAlgoritmuHlavnimOknem()
{
    Prostredi e;
    data::algoritmus(e.db(), QStringLiteral("Z*P*F"), true);
    sluzby::NactiAlgoritmus();
    QCOMPARE(stavHodnoceni().AktivniAlgoritmus, QStringLiteral("Z*P*F"));
    e.db().execute(QStringLiteral("UPDATE algoritmy SET aktivni = 0"));
    sluzby::NactiAlgoritmus();
    QCOMPARE(stavHodnoceni().AktivniAlgoritmus, QString());
}
