#include "tst_zalomeni.h"

#include "data.h"
#include "oknorizika.h"

#include "support/mysmrizky.h"
#include "support/testprostredi.h"

#include "core/prevody.h"
#include "db/database.h"
#include "risk/dilciukol.h"
#include "risk/riziko.h"
#include "risk/ui/frmdilciukol.h"
#include "risk/ui/frmriziko.h"
#include "risk/ulozeni.h"
#include "ui/datum.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/viceradkovepole.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace riziko;
using oknorizika::c;
using oknorizika::otevri;
using oknorizika::smaz;

namespace {

const QString DUPLICITA = QStringLiteral("Toto riziko již existuje ! Změňte některou položku záložky Riziko.");

// The texts another program left with the line break `zl`: the source, the character of
// the damage and the sub-task. Marks in the derived columns and the path show a save
// that rewrote them.
struct Texty {
    QString zdroj, charakter, ukol;
};

Texty zalomene(const QString& zl)
{
    return {QStringLiteral("Ostrá") + zl + QStringLiteral("hrana"),
            QStringLiteral("Zlomenina") + zl + QStringLiteral("ruky"),
            QStringLiteral("Zakrýt") + zl + QStringLiteral("hranu")};
}

qint64 rizikoSeZalomenim(kdb::Database& db, const Texty& t)
{
    data::katalogy(db);
    const qint64 id = data::ulozNove(db, data::uplne());
    db.execute(QStringLiteral("UPDATE kalvem SET nebezpeci_zdroj = ?, poskozeni_charakter = ?, oopp_poskytnute = 'x', "
                              "cesta = 'x' WHERE id_riziko = ?"),
               t.zdroj, t.charakter, id);
    db.execute(QStringLiteral("UPDATE dilci_ukoly SET ukol = ? WHERE id_riziko = ?"), t.ukol, id);
    return id;
}

QString sloupec(kdb::Database& db, const char* s, qint64 id)
{
    return db.scalarText(QStringLiteral("SELECT %1 FROM kalvem WHERE id_riziko = ?").arg(QString::fromLatin1(s)), id)
        .value_or(QStringLiteral("<null>"));
}

QString ukol(kdb::Database& db, qint64 id)
{
    return db.scalarText(QStringLiteral("SELECT group_concat(ukol, '|') FROM dilci_ukoly WHERE id_riziko = ?"), id)
        .value_or(QStringLiteral("<null>"));
}

// The texts are stored as `t` and nothing rewrote the derived columns or the path.
void nezapsano(kdb::Database& db, qint64 id, const Texty& t)
{
    QCOMPARE(sloupec(db, "nebezpeci_zdroj", id), t.zdroj);
    QCOMPARE(sloupec(db, "poskozeni_charakter", id), t.charakter);
    QCOMPARE(ukol(db, id), t.ukol);
    QCOMPARE(sloupec(db, "oopp_poskytnute", id), QStringLiteral("x"));
    QCOMPARE(sloupec(db, "cesta", id), QStringLiteral("x"));
}

// "Upravit", `text` typed at the end of the box `pole` on the tab `zalozka` (a "\n" as the
// Enter key), "Uložit": the window closes without a message.
void dopisAUloz(Prostredi& t, qint64 id, oknorizika::Zalozka zalozka, const char* pole, const QString& text)
{
    frmRiziko* o = otevri("upravit", id);
    QVERIFY(o);
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(zalozka);
    auto* box = c<ViceradkovePole>(o, pole);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    const QStringList radky = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < radky.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, radky[i]);
    }
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(t.p.texty(), QStringList());
}

} // namespace

void TestZalomeni::ulozeni_data()
{
    QTest::addColumn<QString>("zl"); // the line break as stored
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("CR") << QStringLiteral("\r");
    QTest::newRow("LF") << QStringLiteral("\n");
    QTest::newRow("line separator") << QString(QChar(QChar::LineSeparator));
    QTest::newRow("paragraph separator") << QString(QChar(QChar::ParagraphSeparator));
    QTest::newRow("two CR LF") << QStringLiteral("\r\n\r\n");
}

// The store side with the texts as a multi-line box hands them back.
void TestZalomeni::ulozeni()
{
    QFETCH(QString, zl);
    Prostredi t;
    kdb::Database& db = t.db();
    const Texty ulozene = zalomene(zl);
    const qint64 id = rizikoSeZalomenim(db, ulozene);
    const auto zBoxu = [](const QString& s) { return prevody::ulozenyText(prevody::jakoVPoli(s)); };
    const auto upravit = [&] {
        Ulozeni u;
        u.rezim = Rezim::Upravit;
        u.id = id;
        u.puvodni = *nacti(db, id);
        u.aktualni = u.puvodni;
        u.aktualni[NebezpeciZdroj] = zBoxu(ulozene.zdroj);
        u.aktualni[PoskozeniCharakter] = zBoxu(ulozene.charakter);
        u.aktualni.ukoly[0].ukol = zBoxu(ulozene.ukol);
        return u;
    };

    // The sub-task dialog: the stored task as its box hands it is no change, and a new
    // sub-task typed the same is a duplicate.
    std::vector<Ukol> radky = nacti(db, id)->ukoly;
    const Ukol zadany{zBoxu(ulozene.ukol), radky[0].termin, radky[0].zodpovida};
    QCOMPARE(ulozUkol(radky, RezimUkolu::Upravit, 0, zadany).konec, ZmenaUkolu::Nezmeneno);
    const ZmenaUkolu duplicitni = ulozUkol(radky, RezimUkolu::Novy, -1, zadany);
    QCOMPARE(duplicitni.konec, ZmenaUkolu::Odmitnuto);
    QCOMPARE(duplicitni.text, QStringLiteral("Duplicitní dílčí úkol"));
    QCOMPARE(radky, nacti(db, id)->ukoly);

    // Unchanged: nothing is written.
    SkriptKomunikace s;
    QCOMPARE(uloz(db, upravit(), s).konec, Vysledek::Nezmeneno);
    QCOMPARE(s.texty(), QStringList());
    nezapsano(db, id, ulozene);

    // A copy left as it is, and a new risk typed the same, are duplicates.
    Ulozeni kopie = upravit();
    kopie.kopie = true;
    QCOMPARE(uloz(db, kopie, s).konec, Vysledek::Odmitnuto);
    Ulozeni nove = upravit();
    nove.rezim = Rezim::Novy;
    nove.puvodni = novy();
    QCOMPARE(uloz(db, nove, s).konec, Vysledek::Odmitnuto);
    QCOMPARE(s.texty(), (QStringList{DUPLICITA, DUPLICITA}));
    s.zpravy.clear();
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(1));

    // An identifying field changed: the duplicate test runs and does not count the risk's
    // own row.
    Ulozeni zpet = upravit();
    zpet.puvodni[Pracovnik] = QStringLiteral("Jiný");
    zpet.aktualni[Poznamky] = QStringLiteral("poznámka");
    QCOMPARE(uloz(db, zpet, s).konec, Vysledek::Ulozeno);
    QCOMPARE(s.texty(), QStringList());

    // Another field changed: the untouched texts keep their stored form.
    Ulozeni u = upravit();
    u.aktualni[Poznamky] = QStringLiteral("jiná poznámka");
    QCOMPARE(uloz(db, u, s).konec, Vysledek::Ulozeno);
    QCOMPARE(s.texty(), QStringList());
    QCOMPARE(sloupec(db, "poznamky", id), QStringLiteral("jiná poznámka"));
    QCOMPARE(sloupec(db, "nebezpeci_zdroj", id), ulozene.zdroj);
    QCOMPARE(sloupec(db, "poskozeni_charakter", id), ulozene.charakter);
    QCOMPARE(ukol(db, id), ulozene.ukol);
    QCOMPARE(sloupec(db, "cesta", id), QStringLiteral("Dílna/Lis"));

    // A changed text is written as the box hands it: with CR LF.
    u = upravit();
    u.aktualni[PoskozeniCharakter] = zBoxu(QStringLiteral("Zlomenina\nprstu"));
    QCOMPARE(uloz(db, u, s).konec, Vysledek::Ulozeno);
    QCOMPARE(sloupec(db, "poskozeni_charakter", id), QStringLiteral("Zlomenina\r\nprstu"));
    QCOMPARE(sloupec(db, "nebezpeci_zdroj", id), ulozene.zdroj);
}

// The risk window over a file that holds CR LF, as the user works with it.
void TestZalomeni::oknem()
{
    Prostredi t;
    kdb::Database& db = t.db();
    const Texty ulozene = zalomene(QStringLiteral("\r\n"));
    const qint64 id = rizikoSeZalomenim(db, ulozene);

    // "Upravit", "Uložit": the window closes and writes nothing.
    frmRiziko* o = otevri("upravit", id);
    QVERIFY(o);
    QCOMPARE(c<ViceradkovePole>(o, "txtPoskozeniCharakter")->toPlainText(), QStringLiteral("Zlomenina\nruky"));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(t.p.texty(), QStringList());
    nezapsano(db, id, ulozene);

    // "Kopie", "Uložit": refused as a duplicate.
    o = otevri("kopie", id);
    c<QPushButton>(o, "cmdUlozit")->click();
    QCOMPARE(t.p.texty(), QStringList{DUPLICITA});
    t.p.zpravy.clear();
    QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM kalvem")), qint64(1));
    c<QPushButton>(o, "cmdStorno")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));

    // A note typed: the texts the user did not touch keep their CR LF.
    dopisAUloz(t, id, oknorizika::ZPoznamky, "txtPoznamky", QStringLiteral("nova"));
    QCOMPARE(sloupec(db, "poznamky", id), QStringLiteral("nova"));
    QCOMPARE(sloupec(db, "nebezpeci_zdroj", id), ulozene.zdroj);
    QCOMPARE(sloupec(db, "poskozeni_charakter", id), ulozene.charakter);
    QCOMPARE(ukol(db, id), ulozene.ukol);

    // A line typed into the character: stored with CR LF.
    dopisAUloz(t, id, oknorizika::ZRiziko, "txtPoskozeniCharakter", QStringLiteral("\nleva"));
    QCOMPARE(sloupec(db, "poskozeni_charakter", id), QStringLiteral("Zlomenina\r\nruky\r\nleva"));
    QCOMPARE(sloupec(db, "nebezpeci_zdroj", id), ulozene.zdroj);
}

// The sub-task dialog over a stored task with CR LF.
void TestZalomeni::ukolOknem()
{
    Prostredi t;
    kdb::Database& db = t.db();
    const Texty ulozene = zalomene(QStringLiteral("\r\n"));
    const qint64 id = rizikoSeZalomenim(db, ulozene);
    frmRiziko* o = otevri("upravit", id);
    QVERIFY(o);
    auto* g = c<Mrizka>(o, "grdUkoly");
    const auto dialog = [&](const char* polozka) {
        t.p.popupVolby.push_back(QString::fromLatin1(polozka));
        const QPoint kde = g->visualRect(g->model()->index(0, 1)).center();
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, kde);
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, kde);
        return okna::instance<frmDilciUkol>(QStringLiteral("frmDilciUkol"));
    };
    c<QTabWidget>(o, "tbsRiziko")->setCurrentIndex(oknorizika::ZUkoly);
    mys::klikRadek(g, 1, 1);

    // "Upravit", "Uložit" without a change: the row stays and the dialog stays open.
    frmDilciUkol* d = dialog("mnuUkolyGrdUpravit");
    QVERIFY(d);
    c<QPushButton>(d, "cmdUlozit")->click();
    smaz();
    QCOMPARE(okna::instance<frmDilciUkol>(QStringLiteral("frmDilciUkol")), d);
    QCOMPARE(t.p.texty(), QStringList());
    c<QPushButton>(d, "cmdStorno")->click();
    smaz();

    // The same task typed as a new one, with Enter for the line break: a duplicate.
    d = dialog("mnuUkolyGrdNovy");
    QVERIFY(d);
    auto* text = c<ViceradkovePole>(d, "txtUkol");
    text->setFocus();
    text->insertPlainText(QStringLiteral("Zakrýt"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("hranu"));
    c<DatovePole>(d, "medDilciTermin")->nastavDatum(QStringLiteral("01.07.2025"));
    c<QLineEdit>(d, "txtZodpovida")->setText(QStringLiteral("Novák"));
    c<QPushButton>(d, "cmdUlozit")->click();
    QCOMPARE(t.p.texty(), QStringList{QStringLiteral("Duplicitní dílčí úkol")});
    t.p.zpravy.clear();

    // Another responsible person: a new sub-task, stored with CR LF; the stored one stays.
    c<QLineEdit>(d, "txtZodpovida")->setText(QStringLiteral("Dvořák"));
    c<QPushButton>(d, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmDilciUkol")));
    c<QPushButton>(o, "cmdUlozit")->click();
    smaz();
    QVERIFY(!okna::instance(QStringLiteral("frmRiziko")));
    QCOMPARE(t.p.texty(), QStringList());
    QCOMPARE(ukol(db, id), ulozene.ukol + QLatin1Char('|') + ulozene.ukol);
    QCOMPARE(
        db.scalarText(QStringLiteral("SELECT group_concat(zodpovida, '|') FROM dilci_ukoly WHERE id_riziko = ?"), id),
        std::optional<QString>(QStringLiteral("Novák|Dvořák")));
}
