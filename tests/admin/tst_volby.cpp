#include "tst_volby.h"

#include "tst_spravaprostredi.h"

#include "support/nahradniotvirac.h"
#include "support/scriptedprompts.h"
#include "support/svazek.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "admin/stav.h"
#include "admin/svazky.h"
#include "admin/ui/frmnastdoc.h"
#include "admin/volby.h"
#include "core/nastaveni.h"
#include "frame/ui/frmabout.h"
#include "slozeni.h"
#include "ui/okna.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QComboBox>
#include <QTest>
#include <QTreeView>

#include <csignal>

Q_DECLARE_METATYPE(volby::Hranice)

namespace {

// The session the composition root hands to the windows; these windows do not use it.
Relace& relace()
{
    static Relace r;
    return r;
}

frmNastDoc* otevriSlozky()
{
    sestavProgram(relace());
    return static_cast<frmNastDoc*>(okna::zobraz(QStringLiteral("frmNastDoc")));
}

// Restores an environment variable when it goes.
struct PromennaProstredi {
    QByteArray nazev, puvodni;
    PromennaProstredi(const char* n, const QByteArray& hodnota) : nazev(n), puvodni(qgetenv(n)) { qputenv(n, hodnota); }
    ~PromennaProstredi() { qputenv(nazev.constData(), puvodni); }
};

// Once the model has read `slozka` again since now (its reader's notice of the folder's
// end), and what that set off has come.
trpelivost::Marne nactena(const QSignalSpy& nacteni, const QString& slozka)
{
    return trpelivost::po([&nacteni, slozka, od = nacteni.size()] {
        for (qsizetype i = od; i < nacteni.size(); ++i)
            if (nacteni.at(i).at(0).toString() == slozka)
                return true;
        return false;
    });
}

} // namespace

void TestVolby::cleanup()
{
    zavriOkna();
    testprostredi::vycistiStav();
    nastaveni::zapis(QStringLiteral("dokumenty"), QString());
    nastaveni::zapis(QStringLiteral("hranice"), QString());
}

void TestVolby::slozkaBezVolby()
{
    auto d = testprostredi::novaSlozka();
    const QString slozka = QDir(d->path()).canonicalPath();
    stavSpravy().CestaDokumentu = slozka;
    // Stored with a trailing blank: the same folder, so "OK" must not write it again.
    nastaveni::zapis(QStringLiteral("dokumenty"), slozka + QLatin1Char(' '));
    frmNastDoc* w = otevriSlozky();
    QCOMPARE(w->windowTitle(), QStringLiteral("Aktuální cesta : ") + slozka);
    QCOMPARE(w->cestaSlozek(), slozka);
    w->cmdOk->click();
    QCOMPARE(stavSpravy().CestaDokumentu, slozka);
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), slozka + QLatin1Char(' '));
    QVERIFY(!w->isVisible());
}

void TestVolby::slozkaZvolena()
{
    auto d = testprostredi::novaSlozka();
    const QString slozka = QDir(d->path()).canonicalPath();
    QVERIFY(QDir(slozka).mkdir(QStringLiteral("Předpisy")));
    const QString podslozka = slozka + QStringLiteral("/Předpisy");
    stavSpravy().CestaDokumentu = slozka;
    nastaveni::zapis(QStringLiteral("dokumenty"), slozka);

    frmNastDoc* w = otevriSlozky();
    QVERIFY(w->nastavCestuSlozek(podslozka));
    w->cmdStorno->click();
    QCOMPARE(stavSpravy().CestaDokumentu, slozka);
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), slozka);
    zavriOkna();

    w = otevriSlozky();
    QVERIFY(w->nastavCestuSlozek(podslozka));
    w->cmdOk->click();
    QCOMPARE(stavSpravy().CestaDokumentu, podslozka);
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), podslozka);
}

void TestVolby::slozkaNenastavena()
{
    frmNastDoc* w = otevriSlozky();
    QCOMPARE(w->windowTitle(), QStringLiteral("Aktuální cesta : "));
    QCOMPARE(w->cestaSlozek(), QDir::currentPath());
    w->cmdOk->click();
    QCOMPARE(stavSpravy().CestaDokumentu, QDir::currentPath());
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), QDir::currentPath());
}

void TestVolby::svazkyZTabulky_data()
{
    QTest::addColumn<QByteArray>("tabulka");
    QTest::addColumn<QStringList>("svazky");
    const QByteArray koren = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    QTest::newRow("the root") << koren << QStringList{"/"};
    QTest::newRow("volumes of files, in the table's order")
        << koren + "40 22 0:41 / /media/USB\\040DISK rw - exfat /dev/sdb1 rw\n"
                   "41 22 0:42 / /mnt/nas rw shared:5 master:2 - nfs4 server:/ rw\n"
                   "42 22 0:43 / /tmp/bod rw - fuse /tmp/zdroj rw\n"
                   "43 22 0:44 / /run/media/jan/KLIC rw - vfat /dev/sdc1 rw\n"
                   "44 22 0:45 / /dev/shm rw - tmpfs tmpfs rw\n"
                   "45 22 0:46 / /tmp rw - tmpfs tmpfs rw\n"
                   "46 22 0:47 / /mnt/P\305\231edpisy rw - btrfs /dev/sde1 rw\n"
        << QStringList{"/", "/media/USB DISK", "/mnt/nas", "/tmp/bod", "/run/media/jan/KLIC", "/tmp", "/mnt/Předpisy"};
    QTest::newRow("the system's own views left out")
        << koren + "23 22 0:5 / /proc rw - proc proc rw\n"
                   "24 23 0:6 / /proc/sys/fs/binfmt_misc rw - autofs systemd-1 rw\n"
                   "25 22 0:7 / /sys rw - sysfs sysfs rw\n"
                   "26 25 0:8 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
                   "27 22 0:9 / /var/run/user rw - tmpfs tmpfs rw\n"
                   "28 22 0:10 / /hugepages rw - hugetlbfs hugetlbfs rw\n"
                   "29 22 0:11 / /devices rw - ext4 /dev/sdd1 rw\n"
        << QStringList{"/", "/devices"};
    QTest::newRow("a volume mounted over another: listed once")
        << koren + "40 22 0:41 / /mnt/nas rw - nfs4 a:/ rw\n50 40 0:51 / /mnt/nas rw - cifs //b/c rw\n"
        << QStringList{"/", "/mnt/nas"};
    QTest::newRow("a line without its kind, an empty table")
        << QByteArray("40 22 0:41 / /mnt/x rw\n\n") << QStringList();
}

// The volumes come from the mount table alone: no volume is asked anything to be listed.
void TestVolby::svazkyZTabulky()
{
    QFETCH(QByteArray, tabulka);
    QFETCH(QStringList, svazky);
    QCOMPARE(svazky::zTabulky(tabulka), svazky);
}

void TestVolby::slozkaNeexistuje_data()
{
    QTest::addColumn<bool>("jinySvazek"); // the stored folder lay on a volume other than the program's folder
    QTest::newRow("on the volume of the program's folder") << false;
    QTest::newRow("on another volume") << true;
}

// A stored folder that is gone from a volume that is there: the caption still names it, the
// volume list shows its volume, and the folder list that volume's current folder, which "OK"
// then stores: the folder the program was started in where it lies on that volume, else the
// volume's root.
void TestVolby::slozkaNeexistuje()
{
    QFETCH(bool, jinySvazek);
    std::unique_ptr<Svazek> svazek;
    QString koren = QStorageInfo(QDir::currentPath()).rootPath();
    QString ulozena = QDir::current().filePath(QStringLiteral("Předpisy, které nejsou"));
    if (jinySvazek) {
        svazek = std::make_unique<Svazek>(Svazek::Druh::Exfat);
        SVAZEK_NEBO_PRESKOC(*svazek);
        koren = svazek->bod();
        ulozena = svazek->cesta(QStringLiteral("Předpisy"));
    }
    QVERIFY(!QFileInfo::exists(ulozena));
    const QString ocekavana = jinySvazek ? koren : QDir::currentPath();
    stavSpravy().CestaDokumentu = ulozena;
    nastaveni::zapis(QStringLiteral("dokumenty"), ulozena);

    frmNastDoc* w = otevriSlozky();
    QCOMPARE(w->windowTitle(), QStringLiteral("Aktuální cesta : ") + ulozena);
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("drvDoc"))->currentText(), koren);
    QCOMPARE(w->cestaSlozek(), ocekavana);
    auto* model = qobject_cast<QFileSystemModel*>(w->dirDoc->model());
    QVERIFY(model);
    QCOMPARE(model->filePath(w->dirDoc->currentIndex()), ocekavana);
    w->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(stavSpravy().CestaDokumentu, ocekavana);
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), ocekavana);
}

void TestVolby::slozkaVidet()
{
    // The stored folder is the last of many: the list shows it, not the top of the tree.
    auto d = testprostredi::novaSlozka();
    const QString slozka = QDir(d->path()).canonicalPath();
    for (int i = 0; i < 60; ++i)
        QVERIFY(QDir(slozka).mkdir(QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'))));
    const QString posledni = slozka + QStringLiteral("/s59");
    stavSpravy().CestaDokumentu = posledni;
    frmNastDoc* w = otevriSlozky();
    QCOMPARE(w->cestaSlozek(), posledni);
    const auto videt = [w] {
        const QRect r = w->dirDoc->visualRect(w->dirDoc->currentIndex());
        return !r.isEmpty() && r.top() >= 0 && r.bottom() < w->dirDoc->viewport()->height();
    };
    // The folders are read in the background; once the stored folder's own are there, it
    // would lie far below the rows in view unless the list follows it.
    auto* model = qobject_cast<QFileSystemModel*>(w->dirDoc->model());
    QVERIFY(model);
    const QSignalSpy nacteni(model, &QFileSystemModel::directoryLoaded);
    CEKEJ_COMPARE(model->rowCount(model->index(slozka)), 60, nactena(nacteni, slozka));
    CEKEJ_VERIFY(videt(), trpelivost::klid());
    QCOMPARE(w->cestaSlozek(), posledni);
}

namespace {

// Checks at every paint of the folder list that the current folder is in view with its
// whole name, from the first paint on.
struct KontrolaVykresleni : QObject {
    QStringList chyby;
    int vykresleni = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* strom = o->parent() ? qobject_cast<QTreeView*>(o->parent()) : nullptr;
        if (e->type() == QEvent::Paint && strom && strom->objectName() == QLatin1String("dirDoc") &&
            o == strom->viewport()) {
            ++vykresleni;
            const QModelIndex i = strom->currentIndex();
            const QRect r = strom->visualRect(i);
            const int konec = r.left() + strom->sizeHintForIndex(i).width();
            if (!i.isValid() || r.top() < 0 || r.bottom() >= strom->viewport()->height() || r.left() < 0 ||
                konec > strom->viewport()->width())
                chyby << QStringLiteral("paint %1: row %2..%3 x %4..%5 in %6x%7")
                             .arg(vykresleni)
                             .arg(r.top())
                             .arg(r.bottom())
                             .arg(r.left())
                             .arg(konec)
                             .arg(strom->viewport()->width())
                             .arg(strom->viewport()->height());
        }
        return false;
    }
};

} // namespace

namespace {

// Nine folders deep under `koren`, each level with 30 folders sorted before the one on the
// path; returns the deepest. "" when a folder could not be made.
QString hlubokaSlozka(const QString& koren)
{
    QString slozka = koren;
    const QStringList cesta{"Zákony", "Předpisy", "Bezpečnost", "Práce", "Stroje", "Elektro", "Revize", "Lhůty",
                            "Zákony a nařízení vlády o bezpečnosti práce"};
    for (const QString& jmeno : cesta) {
        for (int i = 0; i < 30; ++i) {
            if (!QDir(slozka).mkdir(QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'))))
                return QString();
        }
        if (!QDir(slozka).mkdir(jmeno))
            return QString();
        slozka += QLatin1Char('/') + jmeno;
    }
    return slozka;
}

// The model has read every folder from `koren` down to the one above `slozka` (the folders
// hlubokaSlozka() made, 31 in each): the rows it adds and sorts above the deepest folder
// have all come.
bool cestaNactena(QFileSystemModel* model, const QString& koren, const QString& slozka)
{
    for (QString s = QFileInfo(slozka).path(); s.startsWith(koren); s = QFileInfo(s).path()) {
        if (model->rowCount(model->index(s)) != 31)
            return false;
        if (s == koren)
            return true;
    }
    return false;
}

} // namespace

void TestVolby::hlubokaSlozkaOdPrvnihoVykresleni()
{
    // The folders on the path are read by the model only after the window is shown.
    auto d = testprostredi::novaSlozka();
    const QString koren = QDir(d->path()).canonicalPath();
    const QString slozka = hlubokaSlozka(koren);
    QVERIFY(!slozka.isEmpty());
    stavSpravy().CestaDokumentu = slozka;

    KontrolaVykresleni kontrola;
    qApp->installEventFilter(&kontrola);
    frmNastDoc* w = otevriSlozky();
    QCOMPARE(w->cestaSlozek(), slozka);
    auto* model = qobject_cast<QFileSystemModel*>(w->dirDoc->model());
    QVERIFY(model);
    const QModelIndex nad = model->index(QFileInfo(slozka).path());
    const QSignalSpy nacteni(model, &QFileSystemModel::directoryLoaded);
    CEKEJ_COMPARE(model->rowCount(nad), 31, nactena(nacteni, QFileInfo(slozka).path()));
    CEKEJ_VERIFY(kontrola.vykresleni > 0, trpelivost::klid());
    // The reads of the other folders on the path go on in the model's own thread.
    CEKEJ_VERIFY(cestaNactena(model, koren, slozka), trpelivost::nikdy);
    // No painting shows the folder out of view while the rows read last are added and sorted.
    CEKEJ_NEPRIJDE(!kontrola.chyby.isEmpty(), trpelivost::klid());
    qApp->removeEventFilter(&kontrola);
    QVERIFY2(kontrola.chyby.isEmpty(), qPrintable(kontrola.chyby.join(QStringLiteral("; "))));
    // The name is not cut: the list scrolls sideways instead.
    QVERIFY(w->dirDoc->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(w->cestaSlozek(), slozka);

    // Once the user scrolls, the list no longer follows the folder.
    w->dirDoc->verticalScrollBar()->setValue(0);
    QTest::mouseClick(w->dirDoc->verticalScrollBar(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(QDir(QFileInfo(slozka).path()).mkdir(QStringLiteral("a99")));
    CEKEJ_COMPARE(model->rowCount(nad), 32, nactena(nacteni, QFileInfo(slozka).path()));
    QCOMPARE(w->dirDoc->verticalScrollBar()->value(), 0);
}

void TestVolby::klavesyPosunDoStran_data()
{
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<int>("stisku");
    QTest::newRow("up along the deepest level") << int(Qt::Key_Up) << 3;
    QTest::newRow("left to the parent folders") << int(Qt::Key_Left) << 4;
    QTest::newRow("home, back to the left edge") << int(Qt::Key_Home) << 1;
}

void TestVolby::klavesyPosunDoStran()
{
    // The keys move the current folder while the list shows the deepest one: after every
    // key the current folder's name is in view, as far as the list is wide.
    QFETCH(int, klavesa);
    QFETCH(int, stisku);
    auto d = testprostredi::novaSlozka();
    const QString koren = QDir(d->path()).canonicalPath();
    const QString slozka = hlubokaSlozka(koren);
    QVERIFY(!slozka.isEmpty());
    stavSpravy().CestaDokumentu = slozka;
    frmNastDoc* w = otevriSlozky();
    auto* model = qobject_cast<QFileSystemModel*>(w->dirDoc->model());
    QVERIFY(model);
    // The reads go on in the model's own thread; what they add is sorted and followed in the
    // event loop.
    CEKEJ_VERIFY(cestaNactena(model, koren, slozka), trpelivost::nikdy);
    CEKEJ_VERIFY(w->dirDoc->horizontalScrollBar()->value() > 0, trpelivost::klid());

    for (int i = 1; i <= stisku; ++i) {
        QTest::keyClick(w->dirDoc, Qt::Key(klavesa));
        const QModelIndex a = w->dirDoc->currentIndex();
        QVERIFY(a.isValid());
        const QRect r = w->dirDoc->visualRect(a);
        const int sirka = w->dirDoc->sizeHintForIndex(a).width();
        const int volno = w->dirDoc->viewport()->width();
        // A name wider than the list starts at its left edge.
        const bool videt = r.left() >= 0 && (r.left() + sirka <= volno || r.left() == 0);
        QVERIFY2(videt, qPrintable(QStringLiteral("key %1: \"%2\" at x %3..%4 in %5")
                                       .arg(i)
                                       .arg(model->fileName(a))
                                       .arg(r.left())
                                       .arg(r.left() + sirka)
                                       .arg(volno)));
    }
}

void TestVolby::smazanaSlozka_data()
{
    QTest::addColumn<bool>("vybrana");  // the folder is chosen in the window, not the stored one
    QTest::addColumn<bool>("jinaPak");  // another folder is chosen after the deletion
    QTest::addColumn<bool>("druhaSmazana"); // ... and then a folder above it is deleted too
    QTest::newRow("the chosen folder is deleted") << true << false << false;
    QTest::newRow("the stored folder is deleted") << false << false << false;
    QTest::newRow("another folder chosen after the deletion") << true << true << false;
    QTest::newRow("another folder chosen, then a second one deleted") << true << true << true;
}

void TestVolby::smazanaSlozka()
{
    // A folder deleted while the window is open: "OK" keeps the stored folder, and stores no
    // neighbour that the list moved to in its place.
    QFETCH(bool, vybrana);
    QFETCH(bool, jinaPak);
    QFETCH(bool, druhaSmazana);
    ScriptedPrompts sp;
    auto d = testprostredi::novaSlozka();
    const QString koren = QDir(d->path()).canonicalPath();
    for (const char* jmeno : {"A", "B", "C"})
        QVERIFY(QDir(koren).mkdir(QString::fromLatin1(jmeno)));
    const QString smazana = koren + QStringLiteral("/B");
    const QString ulozena = vybrana ? koren : smazana;
    stavSpravy().CestaDokumentu = ulozena;
    nastaveni::zapis(QStringLiteral("dokumenty"), ulozena);

    frmNastDoc* w = otevriSlozky();
    auto* model = qobject_cast<QFileSystemModel*>(w->dirDoc->model());
    QVERIFY(model);
    const QSignalSpy nacteni(model, &QFileSystemModel::directoryLoaded);
    CEKEJ_COMPARE(model->rowCount(model->index(koren)), 3, nactena(nacteni, koren));
    if (vybrana)
        QVERIFY(w->nastavCestuSlozek(smazana));
    QCOMPARE(w->cestaSlozek(), smazana);
    QVERIFY(QDir(koren).rmdir(QStringLiteral("B")));
    CEKEJ_COMPARE(model->rowCount(model->index(koren)), 2, nactena(nacteni, koren));
    // No neighbour shows as chosen in its place.
    QVERIFY(!w->dirDoc->currentIndex().isValid());
    QCOMPARE(w->cestaSlozek(), smazana);

    QString ocekavana = ulozena;
    if (jinaPak) {
        ocekavana = koren + QStringLiteral("/C");
        const QModelIndex c = model->index(ocekavana);
        w->dirDoc->scrollTo(c);
        QTest::mouseClick(w->dirDoc->viewport(), Qt::LeftButton, {}, w->dirDoc->visualRect(c).center());
        QCOMPARE(w->cestaSlozek(), ocekavana);
    }
    if (druhaSmazana) {
        QVERIFY(QDir(koren).rmdir(QStringLiteral("A")));
        CEKEJ_COMPARE(model->rowCount(model->index(koren)), 1, nactena(nacteni, koren));
        // The folder chosen since stays the one shown as chosen.
        const QModelIndex c = model->index(ocekavana);
        QCOMPARE(w->dirDoc->currentIndex(), c);
        QVERIFY(w->dirDoc->selectionModel()->isSelected(c));
        QCOMPARE(w->cestaSlozek(), ocekavana);
    }
    w->cmdOk->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(stavSpravy().CestaDokumentu, ocekavana);
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), ocekavana);
    QCOMPARE(sp.texty(), QStringList());
}

void TestVolby::hranice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<volby::Hranice>("vysledek");
    QTest::addColumn<QString>("ulozeno");
    QTest::addColumn<int>("hranice");

    QTest::newRow("whole number") << "12" << volby::Hranice::Ulozena << "12" << 12;
    QTest::newRow("blanks and sign") << "  -7 " << volby::Hranice::Ulozena << "-7" << -7;
    QTest::newRow("decimal comma: the whole part counts") << "12,7" << volby::Hranice::Ulozena << "12" << 12;
    QTest::newRow("decimal point is no Czech number") << "12.5" << volby::Hranice::NeniCislo << "" << 3;
    QTest::newRow("not a number") << "abc" << volby::Hranice::NeniCislo << "" << 3;
    QTest::newRow("empty") << "" << volby::Hranice::NeniCislo << "" << 3;
    QTest::newRow("largest") << "32767" << volby::Hranice::Ulozena << "32767" << 32767;
    QTest::newRow("too large") << "32768" << volby::Hranice::MimoRozsah << "" << 3;
    QTest::newRow("too small") << "-32769" << volby::Hranice::MimoRozsah << "" << 3;
}

void TestVolby::hranice()
{
    QFETCH(QString, text);
    QFETCH(volby::Hranice, vysledek);
    QFETCH(QString, ulozeno);
    QFETCH(int, hranice);
    stavSpravy().HraniceVyznamnosti = 3;
    QCOMPARE(volby::ulozHranici(text, stavSpravy().HraniceVyznamnosti), vysledek);
    QCOMPARE(nastaveni::cti(QStringLiteral("hranice")), ulozeno);
    QCOMPARE(stavSpravy().HraniceVyznamnosti, hranice);
}

void TestVolby::hraniceOkno()
{
    ScriptedPrompts sp;
    stavSpravy().HraniceVyznamnosti = 5;
    sestavProgram(relace());
    auto* w = static_cast<frmHranice*>(okna::zobraz(QStringLiteral("frmHranice")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Hranice významnosti"));
    QCOMPARE(w->txtHranice->text(), QStringLiteral("5"));
    w->txtHranice->setText(QStringLiteral("pět"));
    w->cmdUlozit->click();
    QCOMPARE(sp.texty(), QStringList{QStringLiteral("Hranice významnosti musí být číslo!")});
    QCOMPARE(sp.zpravy[0].titulek, QStringLiteral("Hranice významnosti"));
    QVERIFY(w->isVisible());
    w->txtHranice->setText(QStringLiteral("8"));
    w->cmdUlozit->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(stavSpravy().HraniceVyznamnosti, 8);
}

void TestVolby::oAplikaci_data()
{
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<int>("vysledek");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Accepted);
}

void TestVolby::oAplikaci()
{
    QFETCH(int, klavesa);
    QFETCH(int, vysledek);
    auto prazdna = testprostredi::novaSlozka();
    PromennaProstredi cesta("PATH", prazdna->path().toLocal8Bit()); // no system information tool anywhere
    ScriptedPrompts sp;
    bool zustalo = false;
    int stav = -1;
    sp.dialogy.push_back([&](QDialog& d) {
        auto* okno = qobject_cast<frmAbout*>(&d);
        if (!okno)
            return -1;
        [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("About Kalvem"));
            QCOMPARE(okno->lblTitle->text(), QStringLiteral("Kalvem"));
            QCOMPARE(okno->lblVersion->text(), QStringLiteral("Verze : 1.3.4"));
            QCOMPARE(okno->lblDescription->text(),
                     QStringLiteral("Aplikace Kalvem zajišťuje sledování, ohodnocování a reportování rizik. "));
            QVERIFY(!okno->lblDisclaimer->text().isEmpty());
            QCOMPARE(okno->cmdSysInfo->text(), QStringLiteral("&System Info..."));
        }();
        okno->cmdSysInfo->click();
        okno->cmdSysInfo->click();
        zustalo = d.isVisible();
        QTest::keyClick(&d, Qt::Key(klavesa));
        stav = d.isVisible() ? -2 : d.result();
        return d.result();
    });
    Modalni<frmAbout> about;
    about.ukaz();
    QCOMPARE(sp.modalniDialogy, QStringList{QStringLiteral("frmAbout")});
    QVERIFY(sp.chyby.isEmpty());
    const QString nedostupne = QStringLiteral("System Information Is Unavailable At This Time");
    QCOMPARE(sp.texty(), (QStringList{nedostupne, nedostupne}));
    QCOMPARE(sp.zpravy[0].titulek, QStringLiteral("Kalvem"));
    QCOMPARE(sp.zpravy[0].ikona, Prompts::Ikona::Zadna);
    QVERIFY(zustalo);
    QCOMPARE(stav, vysledek);
}

void TestVolby::nastrojNaCeste()
{
    auto d = testprostredi::novaSlozka();
    const QString nastroj = d->filePath(QStringLiteral("kinfocenter"));
    QFile f(nastroj);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    PromennaProstredi cesta("PATH", d->path().toLocal8Bit());
    QCOMPARE(frmAbout::najdiSystemoveInformace(), nastroj);
}

void TestVolby::spusteniNastroje_data()
{
    QTest::addColumn<QByteArray>("interpret");
    QTest::addColumn<bool>("spusten");
    QTest::newRow("started") << QByteArray("/bin/sh") << true;
    QTest::newRow("its interpreter missing") << QByteArray("/neexistuje/sh") << false;
}

// The tool begins with every signal at its default (not with the SIGXFSZ the program, and
// so this test, ignores), in a session of its own, and is reaped when it ends; one found on
// the PATH that cannot be started is said to be unavailable.
void TestVolby::spusteniNastroje()
{
    QFETCH(QByteArray, interpret);
    QFETCH(bool, spusten);
    struct sigaction sa {};
    QCOMPARE(::sigaction(SIGXFSZ, nullptr, &sa), 0);
    QVERIFY(sa.sa_handler == SIG_IGN);

    auto d = testprostredi::novaSlozka();
    QFile f(d->filePath(QStringLiteral("kinfocenter")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Shell built-ins only: the PATH holds nothing else. It records its process, its session
    // and the signals it ignores.
    f.write("#!" + interpret + "\n"
            "while read -r klic hodnota; do [ \"$klic\" = SigIgn: ] && ignorovane=$hodnota; done < /proc/$$/status\n"
            "read -r pid jmeno stav rodic skupina relace zbytek < /proc/$$/stat\n"
            "echo \"$$ $relace $ignorovane\" > \"${0%/*}/zaznam\"\n");
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    PromennaProstredi cesta("PATH", d->path().toLocal8Bit());

    ScriptedPrompts sp;
    frmAbout about;
    about.cmdSysInfo->click();
    if (!spusten) {
        QCOMPARE(sp.texty(), QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
        NahradniOtvirac::pockejNaOtvirace();
        return;
    }
    QCOMPARE(sp.texty(), QStringList());
    const auto zaznam = [&d] {
        QFile z(d->filePath(QStringLiteral("zaznam")));
        return z.open(QIODevice::ReadOnly) ? z.readAll() : QByteArray();
    };
    CEKEJ_VERIFY(zaznam().endsWith('\n'), trpelivost::nikdy);
    const QList<QByteArray> pole = zaznam().trimmed().split(' ');
    QCOMPARE(pole.size(), 3);
    const QByteArray pid = pole[0];
    QCOMPARE(pole[1], pid); // the leader of its own session
    // Signals 1 to 31; the C library keeps the two above them for its threads.
    const quint64 klasicke = (quint64(1) << 31) - 1;
    QCOMPARE(pole[2].toULongLong(nullptr, 16) & klasicke, quint64(0));
    CEKEJ_VERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)), trpelivost::nikdy);
    NahradniOtvirac::pockejNaOtvirace();
}
