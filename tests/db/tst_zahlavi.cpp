#include "tst_zahlavi.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "db/ochrana/hlidac.h"
#include "db/sqlite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <QTest>

#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Which descriptor stands at the start of the engine's file handed to the lookup.
enum class Deskriptor {
    Enginu,     // the engine's own file of an open connection, as the engine keeps it
    Souboru,    // a descriptor of the file at the name
    Zaporny,    // -1, as the engine keeps it for a file it has closed
    JinehoSouboru, // a descriptor of another file beside it
    Nahrazeneho,   // a descriptor of the file that stood at the name before another took its place
    Slozky,        // a descriptor of a folder, looked up under the folder's name
};

// The start of the engine's unix file, as the checked engine versions lay it out.
struct ZacatekSouboru {
    const void* metody;
    void* vfs;
    void* inode;
    int fd;
};

// The descriptor of a file open at `cesta`, closed with its scope.
struct Otevreny {
    explicit Otevreny(const QString& cesta, int priznaky = O_RDONLY)
        : fd(::open(QFile::encodeName(cesta).constData(), priznaky | O_CLOEXEC))
    {
    }
    ~Otevreny()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Otevreny(const Otevreny&) = delete;
    Otevreny& operator=(const Otevreny&) = delete;
    int fd;
};

bool tentyzSoubor(int fd, const QString& cesta)
{
    struct stat a {};
    struct stat b {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(cesta).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Which of the first `stranek` pages of the file open at `fd` the system keeps.
QList<bool> vPameti(int fd, int stranek)
{
    const size_t stranka = size_t(::sysconf(_SC_PAGESIZE));
    const size_t delka = stranka * size_t(stranek);
    void* mapa = ::mmap(nullptr, delka, PROT_READ, MAP_SHARED, fd, 0);
    if (mapa == MAP_FAILED)
        return {};
    std::vector<unsigned char> stav(size_t(stranek), 0);
    QList<bool> vysledek;
    if (::mincore(mapa, delka, stav.data()) == 0) {
        for (unsigned char s : stav)
            vysledek.append(s & 1);
    }
    ::munmap(mapa, delka);
    return vysledek;
}

} // namespace

Q_DECLARE_METATYPE(Deskriptor)

void TestZahlavi::deskriptor_data()
{
    QTest::addColumn<Deskriptor>("deskriptor");
    QTest::addColumn<QByteArray>("verze"); // the engine's version told to the lookup; empty: the one in use
    QTest::addColumn<bool>("sJmenem");
    QTest::addColumn<bool>("nalezen");
    const QByteArray jina = QByteArrayLiteral("2024-01-30 16:01:20 e876e51a0ed5c5b3126f52e532044363a014bc594cfefa87ffb5b82257cc467a");
    QTest::newRow("the engine's file of an open connection") << Deskriptor::Enginu << QByteArray() << true << true;
    QTest::newRow("a descriptor of the file at the name") << Deskriptor::Souboru << QByteArray() << true << true;
    QTest::newRow("the engine's file, another engine version") << Deskriptor::Enginu << jina << true << false;
    QTest::newRow("a descriptor of the file, another engine version") << Deskriptor::Souboru << jina << true << false;
    QTest::newRow("a descriptor of the file, no name") << Deskriptor::Souboru << QByteArray() << false << false;
    QTest::newRow("a negative descriptor") << Deskriptor::Zaporny << QByteArray() << true << false;
    QTest::newRow("a descriptor of another file") << Deskriptor::JinehoSouboru << QByteArray() << true << false;
    QTest::newRow("a descriptor of the file that another replaced at the name")
        << Deskriptor::Nahrazeneho << QByteArray() << true << false;
    QTest::newRow("a folder's descriptor, under the folder's name") << Deskriptor::Slozky << QByteArray() << true << false;
}

// The lookup of the engine's descriptor of a database file takes the descriptor at the start of the
// engine's file only under a checked engine version, and only where it is open on the very file at
// the name: no other file's pages are ever let go of through it.
void TestZahlavi::deskriptor()
{
    QFETCH(Deskriptor, deskriptor);
    QFETCH(QByteArray, verze);
    QFETCH(bool, sJmenem);
    QFETCH(bool, nalezen);
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("k.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    const QString jiny = slozka->filePath(QStringLiteral("jiny.mdb"));
    QVERIFY(QFile::copy(cesta, jiny));
    QString jmeno = cesta;

    auto db = testprostredi::otevri(cesta);
    db->count(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    sqlite3_file* enginu = nullptr;
    QCOMPARE(sqlite3_file_control(db->handle(), "main", SQLITE_FCNTL_FILE_POINTER, &enginu), SQLITE_OK);
    QVERIFY(enginu);

    // A file of the engine's size, that starts as the engine's does, with the descriptor chosen.
    const sqlite3_vfs* vfs = sqlite3_vfs_find(kdb::hlidac::vfs());
    QVERIFY(vfs && size_t(vfs->szOsFile) >= sizeof(ZacatekSouboru));
    std::vector<ZacatekSouboru> pamet(size_t(vfs->szOsFile) / sizeof(ZacatekSouboru) + 1, ZacatekSouboru{});
    const Otevreny souboru(cesta);
    const Otevreny jinehoSouboru(jiny);
    const Otevreny slozky(slozka->path(), O_RDONLY | O_DIRECTORY);
    QVERIFY(souboru.fd >= 0 && jinehoSouboru.fd >= 0 && slozky.fd >= 0);
    int ocekavany = -1;
    switch (deskriptor) {
    case Deskriptor::Enginu:
        break;
    case Deskriptor::Souboru:
        ocekavany = pamet[0].fd = souboru.fd;
        break;
    case Deskriptor::Zaporny:
        pamet[0].fd = -1;
        break;
    case Deskriptor::JinehoSouboru:
        pamet[0].fd = jinehoSouboru.fd;
        break;
    case Deskriptor::Nahrazeneho:
        db.reset();
        QVERIFY(::rename(QFile::encodeName(jiny).constData(), QFile::encodeName(cesta).constData()) == 0);
        pamet[0].fd = souboru.fd;
        break;
    case Deskriptor::Slozky:
        pamet[0].fd = slozky.fd;
        jmeno = slozka->path();
        break;
    }
    const sqlite3_file* soubor =
        deskriptor == Deskriptor::Enginu ? enginu : reinterpret_cast<const sqlite3_file*>(pamet.data());
    const QByteArray bajtyJmena = QFile::encodeName(jmeno);
    const int fd = kdb::hlidac::deskriptorEnginu(soubor, sJmenem ? bajtyJmena.constData() : nullptr,
                                                 verze.isEmpty() ? sqlite3_sourceid() : verze.constData());
    if (!nalezen) {
        QCOMPARE(fd, -1);
        return;
    }
    QVERIFY(fd >= 0);
    QVERIFY(tentyzSoubor(fd, cesta));
    if (ocekavany >= 0)
        QCOMPARE(fd, ocekavany);
}

// Under the engine in use, each read transaction of a connection lets go of the header of its
// database file, once, through the engine's descriptor of that very file. An engine of another
// version than those whose file was checked fails here: its descriptor is never looked up, and a
// volume that went away would be answered from the system's memory.
void TestZahlavi::kazdeCteni()
{
    QVERIFY2(kdb::hlidac::zahazujeZahlavi(),
             qPrintable(QStringLiteral("the engine %1 (%2) is not a version whose file layout was checked")
                            .arg(QString::fromLatin1(sqlite3_libversion()), QString::fromLatin1(sqlite3_sourceid()))));
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("k.mdb"));
    testprostredi::vytvorDatabazi(cesta);
    auto db = testprostredi::otevri(cesta);
    db->count(QStringLiteral("SELECT count(*) FROM sqlite_master"));

    static QList<int>* zahozene = nullptr;
    QList<int> seznam;
    zahozene = &seznam;
    const auto puvodni = kdb::hlidac::priCteni;
    kdb::hlidac::priCteni = [](int fd) { zahozene->append(fd); };
    struct Zpet {
        void (*puvodni)(int);
        ~Zpet() { kdb::hlidac::priCteni = puvodni; }
    } zpet{puvodni};

    db->count(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    db->count(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    QCOMPARE(seznam.size(), 2);
    QVERIFY(tentyzSoubor(seznam[0], cesta));
    QCOMPARE(seznam[1], seznam[0]);
    seznam.clear();
    {
        // One transaction, one read transaction, however many statements it runs.
        kdb::Transaction t(*db);
        db->count(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        db->exec(QStringLiteral("CREATE TABLE t (x)"));
        db->count(QStringLiteral("SELECT count(*) FROM t"));
        t.commit();
    }
    QCOMPARE(seznam.size(), 1);
    QVERIFY(tentyzSoubor(seznam[0], cesta));
}

void TestZahlavi::zahozeni_data()
{
    // How the file was written: the size of each write. A file system may keep what one write
    // wrote in one unit of pages (ext4 and xfs do, up to 2 MB).
    QTest::addColumn<int>("zapis");
    // The descriptor can be mapped, so the system says whether it still keeps the header's page;
    // else (open for writing only) it does not say, and the page is taken as kept.
    QTest::addColumn<bool>("mapovatelny");
    QTest::newRow("pages written one by one") << 4096 << true;
    QTest::newRow("written 64 KB at a time") << (64 << 10) << true;
    QTest::newRow("written 2 MB at a time") << (2 << 20) << true;
    QTest::newRow("pages written one by one, a descriptor that cannot be mapped") << 4096 << false;
    QTest::newRow("written 2 MB at a time, a descriptor that cannot be mapped") << (2 << 20) << false;
}

// The header's page is let go of however the system keeps it; where the system keeps it alone, it
// alone is let go of, and the pages the engine reads next stay. Where the system does not say what
// it keeps, the whole unit it may keep the page in goes.
void TestZahlavi::zahozeni()
{
    QFETCH(int, zapis);
    QFETCH(bool, mapovatelny);
    const auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("f"));
    const Otevreny soubor(cesta, O_RDWR | O_CREAT | O_EXCL);
    QVERIFY(soubor.fd >= 0);
    const int stranek = (4 << 20) / int(::sysconf(_SC_PAGESIZE));
    const QByteArray data(zapis, 'x');
    for (int od = 0; od < 4 << 20; od += zapis)
        QCOMPARE(::pwrite(soubor.fd, data.constData(), size_t(zapis), od), qint64(zapis));
    QCOMPARE(::fsync(soubor.fd), 0);
    const QList<bool> pred = vPameti(soubor.fd, stranek);
    QCOMPARE(pred.size(), stranek);
    if (!pred[0] || !pred.endsWith(true))
        QSKIP("the system does not keep this folder's written pages");
    // tmpfs: the pages are the file, and no volume can go away under it.
    ::posix_fadvise(soubor.fd, 0, 0, POSIX_FADV_DONTNEED);
    if (vPameti(soubor.fd, 1).value(0, true))
        QSKIP("the system does not let go of this folder's pages");
    for (int od = 0; od < 4 << 20; od += zapis)
        QCOMPARE(::pwrite(soubor.fd, data.constData(), size_t(zapis), od), qint64(zapis));
    QCOMPARE(::fsync(soubor.fd), 0);
    QVERIFY(vPameti(soubor.fd, 1).value(0, false));

    const Otevreny jenZapis(cesta, O_WRONLY);
    QVERIFY(jenZapis.fd >= 0);
    QVERIFY(vPameti(jenZapis.fd, 1).isEmpty());
    kdb::hlidac::zahodZahlavi(mapovatelny ? soubor.fd : jenZapis.fd);
    const QList<bool> po = vPameti(soubor.fd, stranek);
    QCOMPARE(po.size(), stranek);
    QVERIFY(!po[0]);
    // Beyond the first 2 MB, nothing is let go of; where the header's page was kept alone, only it.
    const int vDvouMB = (2 << 20) / int(::sysconf(_SC_PAGESIZE));
    QCOMPARE(po.mid(vDvouMB).count(false), 0);
    if (!mapovatelny)
        QCOMPARE(po.mid(0, vDvouMB).count(true), 0);
    else if (zapis == 4096)
        QCOMPARE(po.count(false), 1);
}
