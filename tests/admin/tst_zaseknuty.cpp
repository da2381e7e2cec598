#include "tst_zaseknuty.h"

#include "support/odpojitelny.h"
#include "support/testprostredi.h"
#include "support/trpelivost.h"

#include "admin/stav.h"
#include "admin/svazky.h"
#include "admin/ui/frmnastdoc.h"
#include "core/nastaveni.h"
#include "ui/okna.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sched.h>
#include <sys/mount.h>

namespace {

// How long the window may take to open, or to answer a choice, beside the stopped volume:
// what the program promises for a look at a volume (its bound), many times over, so that a
// busy machine only slows the test. Past it the volume is let go on.
constexpr auto MEZ_OKNA = 10 * svazky::MEZ_ODPOVEDI;

// Lets the stopped volume go on once `mez` has passed before hotovo(): a window that waits
// on the volume without a bound then goes on too, and the test reports it (vyprsela())
// instead of hanging until CTest ends it.
class Hlidka {
public:
    Hlidka(const OdpojitelnySvazek& svazek, std::chrono::milliseconds mez)
        : m_vlakno([this, &svazek, mez] {
              std::unique_lock zamek(m_zamek);
              if (!m_podminka.wait_for(zamek, mez, [this] { return m_hotovo; })) {
                  m_vyprsela = true;
                  svazek.pokracuj();
              }
          })
    {
    }
    ~Hlidka()
    {
        hotovo();
        m_vlakno.join();
    }
    Hlidka(const Hlidka&) = delete;
    Hlidka& operator=(const Hlidka&) = delete;

    // The awaited step has come; true when it came before the volume was let go on.
    bool hotovo()
    {
        {
            const std::lock_guard zamek(m_zamek);
            m_hotovo = true;
        }
        m_podminka.notify_all();
        return !m_vyprsela;
    }

private:
    std::mutex m_zamek;
    std::condition_variable m_podminka;
    bool m_hotovo = false;
    std::atomic<bool> m_vyprsela{false};
    std::thread m_vlakno;
};

// A look at the stopped volume's files is answered by nobody until the file system goes on:
// bindfs keeps nothing of its answers in the system's caches.
const QStringList BEZ_PAMETI{QStringLiteral("-o"), QStringLiteral("attr_timeout=0,entry_timeout=0")};

frmNastDoc* otevri()
{
    return static_cast<frmNastDoc*>(okna::zobraz(QStringLiteral("frmNastDoc")));
}

QStringList polozky(const QComboBox* seznam)
{
    QStringList texty;
    for (int i = 0; i < seznam->count(); ++i)
        texty << seznam->itemText(i);
    return texty;
}

// The requests of the volume's file system that wait for its answer, as the system's FUSE
// control file system counts them (mounted by initTestCase() in the test's own namespace);
// -1 where it cannot tell.
int cekajiciPozadavky(const QString& rizeni, const QString& koren)
{
    QFile tabulka(QStringLiteral("/proc/self/mountinfo"));
    if (rizeni.isEmpty() || !tabulka.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    for (const QByteArray& radek : tabulka.readAll().split('\n')) {
        const QByteArrayList pole = radek.split(' ');
        // The connection is named by the volume's device number; FUSE volumes have major 0.
        if (pole.size() > 4 && QFile::decodeName(pole[4]) == koren && pole[2].startsWith("0:")) {
            QFile cekajici(rizeni + QLatin1Char('/') + QString::fromLatin1(pole[2].mid(2)) + QStringLiteral("/waiting"));
            if (!cekajici.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                return -1;
            return cekajici.readAll().trimmed().toInt();
        }
    }
    return -1;
}

} // namespace

// The stopped volume is mounted in a mount namespace of this process alone: no other process
// on the machine (the other tests, a build) ever meets it, and the namespace goes with the
// process, also when it crashes. The threads that the window starts after this are in it too.
void TestZaseknutySvazek::initTestCase()
{
    if (::unshare(CLONE_NEWNS) != 0)
        QSKIP("no mount namespace of its own: the test takes root");
    QVERIFY(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0);
    if (m_slozkaRizeni.isValid() &&
        ::mount("fusectl", QFile::encodeName(m_slozkaRizeni.path()).constData(), "fusectl", 0, nullptr) == 0)
        m_rizeniFuse = m_slozkaRizeni.path();
}

void TestZaseknutySvazek::cleanupTestCase()
{
    if (!m_rizeniFuse.isEmpty())
        ::umount2(QFile::encodeName(m_rizeniFuse).constData(), MNT_DETACH);
}

void TestZaseknutySvazek::cleanup()
{
    testprostredi::zavriOkna();
    nastaveni::zapis(QStringLiteral("dokumenty"), QString());
}

void TestZaseknutySvazek::oknoSeOtevre_data()
{
    QTest::addColumn<bool>("ulozenaNaSvazku"); // the stored documents folder lies on the stopped volume
    QTest::newRow("the stopped volume mounted beside") << false;
    QTest::newRow("the stored folder on the stopped volume") << true;
}

// The window opens and lists every volume, the stopped one too, without waiting on it; a
// stored folder there leaves the lists as they start, without a word, as every failure of the
// loading does. Choosing the stopped volume waits no longer than a look's bound, says so and
// leaves the lists as they were.
void TestZaseknutySvazek::oknoSeOtevre()
{
    QFETCH(bool, ulozenaNaSvazku);
    OdpojitelnySvazek svazek(BEZ_PAMETI);
    ODPOJITELNY_NEBO_PRESKOC(svazek);
    QVERIFY(QDir().mkpath(svazek.zdroj(QStringLiteral("Předpisy"))));
    const QString ulozena = ulozenaNaSvazku ? svazek.cesta(QStringLiteral("Předpisy")) : QString();
    Prostredi prostredi(Prostredi::Databaze::Zadna);
    stavSpravy().CestaDokumentu = ulozena;
    nastaveni::zapis(QStringLiteral("dokumenty"), ulozena);
    QVERIFY(svazek.zastav());

    frmNastDoc* w = nullptr;
    {
        Hlidka hlidka(svazek, MEZ_OKNA);
        w = otevri();
        QVERIFY2(hlidka.hotovo(), "the window waited on the stopped volume");
    }
    QCOMPARE(w->windowTitle(), QStringLiteral("Aktuální cesta : ") + ulozena);
    const QStringList svazky = polozky(w->drvDoc);
    QVERIFY2(svazky.contains(svazek.koren()) && svazky.contains(QStringLiteral("/")),
             qPrintable(svazky.join(QStringLiteral(", "))));
    const QString vychoziSvazek = w->drvDoc->currentText();
    QVERIFY(vychoziSvazek != svazek.koren());
    QCOMPARE(w->cestaSlozek(), QDir::currentPath());
    QCOMPARE(prostredi.p.texty(), QStringList());

    // The user chooses the stopped volume.
    {
        Hlidka hlidka(svazek, MEZ_OKNA);
        w->drvDoc->setCurrentIndex(w->drvDoc->findText(svazek.koren()));
        emit w->drvDoc->activated(w->drvDoc->currentIndex());
        QVERIFY2(hlidka.hotovo(), "the choice waited on the stopped volume");
    }
    const QString neodpovida = QStringLiteral("Svazek %1 neodpovídá, jeho složky nelze zobrazit.").arg(svazek.koren());
    QCOMPARE(prostredi.p.texty(), QStringList{neodpovida});
    QCOMPARE(prostredi.p.zpravy[0].titulek, QStringLiteral("Cesta k dokumentům"));
    QCOMPARE(w->drvDoc->currentText(), vychoziSvazek);
    QCOMPARE(w->cestaSlozek(), QDir::currentPath());

    // Chosen again: the same answer, and the look still waiting is not asked a second time.
    {
        Hlidka hlidka(svazek, MEZ_OKNA);
        w->drvDoc->setCurrentIndex(w->drvDoc->findText(svazek.koren()));
        emit w->drvDoc->activated(w->drvDoc->currentIndex());
        QVERIFY2(hlidka.hotovo(), "the second choice waited on the stopped volume");
    }
    QCOMPARE(prostredi.p.texty(), (QStringList{neodpovida, neodpovida}));
    if (!m_rizeniFuse.isEmpty())
        QCOMPARE(cekajiciPozadavky(m_rizeniFuse, svazek.koren()), 1);

    w->cmdOk->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(stavSpravy().CestaDokumentu, QDir::currentPath());
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), QDir::currentPath());
}

// A folder chosen on a volume that stops answering afterwards: "OK" waits no longer than a
// look's bound and keeps it, since it is not known to be gone.
void TestZaseknutySvazek::zvolenaSlozkaPakNeodpovida()
{
    OdpojitelnySvazek svazek(BEZ_PAMETI);
    ODPOJITELNY_NEBO_PRESKOC(svazek);
    QVERIFY(QDir().mkpath(svazek.zdroj(QStringLiteral("Předpisy"))));
    const QString ulozena = svazek.cesta(QStringLiteral("Předpisy"));
    Prostredi prostredi(Prostredi::Databaze::Zadna);
    stavSpravy().CestaDokumentu = QDir::currentPath();
    nastaveni::zapis(QStringLiteral("dokumenty"), QDir::currentPath());

    frmNastDoc* w = otevri();
    auto* model = qobject_cast<QFileSystemModel*>(w->dirDoc->model());
    QVERIFY(model);
    const QSignalSpy nacteni(model, &QFileSystemModel::directoryLoaded);
    w->drvDoc->setCurrentIndex(w->drvDoc->findText(svazek.koren()));
    emit w->drvDoc->activated(w->drvDoc->currentIndex());
    QVERIFY(w->nastavCestuSlozek(ulozena));
    // What the folder list reads of the volume in its own thread has come.
    CEKEJ_VERIFY(nacteni.contains(QVariantList{ulozena}), trpelivost::nikdy);
    QVERIFY(svazek.zastav());
    {
        Hlidka hlidka(svazek, MEZ_OKNA);
        w->cmdOk->click();
        QVERIFY2(hlidka.hotovo(), "\"OK\" waited on the stopped volume");
    }
    QVERIFY(!w->isVisible());
    QCOMPARE(stavSpravy().CestaDokumentu, ulozena);
    QCOMPARE(nastaveni::cti(QStringLiteral("dokumenty")), ulozena);
    QCOMPARE(prostredi.p.texty(), QStringList());
}


// The user chooses the folder that holds the stopped volume's root: the folder list's model
// reads it in its own thread and waits there on the volume. The window still closes at
// once, and the next one opens.
void TestZaseknutySvazek::slozkaSeZastavenymSvazkem()
{
    if (m_rizeniFuse.isEmpty())
        QSKIP("no FUSE control file system to tell a waiting request by");
    OdpojitelnySvazek svazek(BEZ_PAMETI);
    ODPOJITELNY_NEBO_PRESKOC(svazek);
    const QString nad = QFileInfo(svazek.koren()).path();
    Prostredi prostredi(Prostredi::Databaze::Zadna);
    QVERIFY(svazek.zastav());
    QCOMPARE(cekajiciPozadavky(m_rizeniFuse, svazek.koren()), 0);

    frmNastDoc* w = otevri();
    QVERIFY(w->nastavCestuSlozek(nad));
    CEKEJ_VERIFY(cekajiciPozadavky(m_rizeniFuse, svazek.koren()) > 0, trpelivost::nikdy);
    {
        Hlidka hlidka(svazek, MEZ_OKNA);
        w->cmdStorno->click();
        testprostredi::zavriOkna();
        QVERIFY2(hlidka.hotovo(), "closing the window waited on the stopped volume");
    }
    {
        Hlidka hlidka(svazek, MEZ_OKNA);
        w = otevri();
        QVERIFY2(hlidka.hotovo(), "the next window waited on the stopped volume");
    }
    QCOMPARE(w->cestaSlozek(), QDir::currentPath());
    QCOMPARE(prostredi.p.texty(), QStringList());
}
