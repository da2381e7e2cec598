#include "tst_otevreni.h"

#include "napodobeni.h"
#include "pomocnici.h"

#include "support/nemenny.h"
#include "support/havarie.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/ochrana/cekani.h"
#include "db/database.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/hlidac.h"
#include "db/jmeno.h"
#include "db/sqlite.h"
#include "db/ochrana/zpravy.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <thread>
#include <tuple>

#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int RADKU = 3000;
constexpr int DELKA = 500;

// A file with `stranka`-byte cipher pages, RADKU rows of random bytes in the table
// "vypln", and a length that is a multiple of 4096 bytes, so that the length does not tell
// the page size.
QString souborSVyplni(QTemporaryDir& slozka, int stranka, int radku = RADKU)
{
    const QString cesta = slozka.filePath(QStringLiteral("kalvem.mdb"));
    if (stranka == 1024) {
        // Made by the program when its files had 1024-byte pages.
        QFile::copy(QStringLiteral(":/fixtures/kalvem-sqlcipher3.mdb"), cesta);
        QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        testprostredi::vytvorDatabazi(cesta);
    }
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    db->exec(QStringLiteral("CREATE TABLE vypln (x BLOB)"));
    {
        kdb::Transaction t(*db);
        for (int i = 0; i < radku; ++i)
            db->exec(QStringLiteral("INSERT INTO vypln VALUES (randomblob(%1))").arg(DELKA));
        t.commit();
    }
    for (int i = 0; QFileInfo(cesta).size() % 4096 != 0 && i < 1000; ++i)
        db->exec(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka) VALUES ('x', 'y', '%1')").arg(i));
    return cesta;
}

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zapis(const QString& cesta, const QByteArray& b)
{
    QFile f(cesta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size() &&
           f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// What a copy killed in the middle of "UPDATE vypln SET x = randomblob(<delka>)" leaves:
// the file before, the file after and the journal beside it. The filling and the crash
// are the slow part, so they are made once per page size, row length and number of rows, and
// every test works on copies.
struct Havarie {
    QByteArray pred;
    QByteArray soubor;
    QByteArray denik;
};

const Havarie& havarieVyplne(int stranka, int delka, int radku = RADKU)
{
    static std::map<std::tuple<int, int, int>, Havarie> hotove;
    Havarie& h = hotove[std::make_tuple(stranka, delka, radku)];
    if (h.denik.isEmpty()) {
        auto slozka = testprostredi::novaSlozka();
        const QString cesta = souborSVyplni(*slozka, stranka, radku);
        h.pred = obsah(cesta);
        if (havarie::zabijUprostredTransakce(cesta, stranka, QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(delka))) {
            h.soubor = obsah(cesta);
            h.denik = obsah(cesta + QStringLiteral("-journal"));
        }
    }
    return h;
}

// The message of a file refused beside its journal `denik` that `jaky` describes.
QString textDeniku(const QString& cesta, const QString& jaky)
{
    return QStringLiteral("Databáze '%1' je poškozená ! Deník '%1-journal', který u ní zůstal po havárii, %2 a "
                          "rozepsané změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte "
                          "jinam (nesmí zůstat u obnovené databáze).")
        .arg(cesta, jaky);
}

const QString NEUPLNY = QStringLiteral("je neúplný");

// "kalvem.mdb" in `slozka` as such a crash left it, with its journal; empty on a failure.
QString poHavarii(QTemporaryDir& slozka, int stranka, int delka)
{
    const Havarie& h = havarieVyplne(stranka, delka);
    const QString cesta = slozka.filePath(QStringLiteral("kalvem.mdb"));
    if (h.denik.isEmpty() || !zapis(cesta, h.soubor) || !zapis(cesta + QStringLiteral("-journal"), h.denik))
        return QString();
    return cesta;
}

} // namespace

// Another copy holds the file alone while it commits, for seconds: the opening waits for
// it, as every later statement would, and then sees what it wrote.
void TestOtevreni::otevreniCekaNaZapisJineKopie()
try {
    testprostredi::SouborDatabaze soubor;
    soubor.db.reset();
    std::promise<bool> zamceno;
    std::future<bool> zamek = zamceno.get_future();
    std::thread jinaKopie([&] {
        bool drzi = false;
        try {
            auto db = kdb::Database::open(soubor.cesta, nastaveni::hesloDatabaze());
            kdb::Transaction t(*db, kdb::Transaction::Zacatek::Vyhradne);
            db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')"));
            drzi = true;
            zamceno.set_value(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(3000));
            t.commit();
        } catch (const kdb::DbError&) {
            if (!drzi)
                zamceno.set_value(false);
        }
    });
    if (!zamek.get()) {
        jinaKopie.join();
        QFAIL("the other copy could not take the file");
    }
    std::unique_ptr<kdb::Database> db;
    try {
        db = kdb::Database::open(soubor.cesta, nastaveni::hesloDatabaze());
    } catch (const kdb::DbError&) {
        jinaKopie.join();
        throw;
    }
    jinaKopie.join();
    QCOMPARE(db->scalarText(QStringLiteral("SELECT oop FROM oop")).value_or(QString()), QStringLiteral("Štít"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestOtevreni::denikPoHavarii_data()
{
    QTest::addColumn<int>("stranka");
    QTest::addColumn<bool>("nejdrivJinyKlic");
    QTest::newRow("1024-byte pages") << 1024 << false;
    QTest::newRow("1024-byte pages, a wrong key first") << 1024 << true;
    QTest::newRow("4096-byte pages") << 4096 << false;
    QTest::newRow("4096-byte pages, a wrong key first") << 4096 << true;
}

// The journal of a killed transaction is rolled back at the next opening, with the page
// size of the file also when the file's length does not tell it, and whatever the key.
void TestOtevreni::denikPoHavarii()
try {
    QFETCH(int, stranka);
    QFETCH(bool, nejdrivJinyKlic);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, stranka);
    QCOMPARE(QFileInfo(cesta).size() % 4096, 0);

    QVERIFY(havarie::zabijUprostredTransakce(cesta, stranka,
                                             QStringLiteral("UPDATE vypln SET x = zeroblob(%1)").arg(DELKA)));
    QFile denik(cesta + QStringLiteral("-journal"));
    QVERIFY(denik.open(QIODevice::ReadOnly));
    QCOMPARE(denik.read(8), QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8)); // can be replayed
    denik.close();
    QCOMPARE(QFileInfo(cesta).size() % 4096, 0);

    if (nejdrivJinyKlic) {
        try {
            kdb::Database::open(cesta, QStringLiteral("jinyklic42"));
            QFAIL("another key opened the file");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.kod(), SQLITE_NOTADB);
        }
        // The engine replayed the journal before the key failed: the file stays marked
        // for the check that this opening could not run.
        QVERIFY(!QFileInfo::exists(cesta + QStringLiteral("-journal")));
        QVERIFY(QFileInfo::exists(cesta + QStringLiteral("-kontrola")));
    }
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QVERIFY(!QFileInfo::exists(cesta + QStringLiteral("-journal")));
    QVERIFY(!QFileInfo::exists(cesta + QStringLiteral("-kontrola")));
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln WHERE x = zeroblob(%1)").arg(DELKA)), 0);
    QCOMPARE(db->scalarText(QStringLiteral("PRAGMA integrity_check")).value_or(QString()), QStringLiteral("ok"));
    QCOMPARE(db->scalarText(QStringLiteral("PRAGMA page_size")).value_or(QString()), QString::number(stranka));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A journal that could be replayed but names a page size of no file of the program: the
// file is not opened, and the engine never replays the journal.
void TestOtevreni::denikCiziVelikostiStranky()
{
    testprostredi::SouborDatabaze soubor;
    soubor.db.reset();
    QFile f(soubor.cesta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray predtim = f.readAll();
    f.close();
    QByteArray hlavicka(512, '\0');
    hlavicka.replace(0, 8, QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
    hlavicka[8 + 3] = 1;             // one page record
    hlavicka[20 + 2] = 2;            // sector size 512
    hlavicka[24 + 2] = char(0x20);   // page size 8192
    QByteArray denik = hlavicka + QByteArray(4 + 8192 + 4, '\x5a');
    QByteArray& d = denik;
    d[512 + 3] = 1;                  // the record of page 1
    QFile j(soubor.cesta + QStringLiteral("-journal"));
    QVERIFY(j.open(QIODevice::WriteOnly));
    j.write(denik);
    j.close();
    try {
        kdb::Database::open(soubor.cesta, nastaveni::hesloDatabaze());
        QFAIL("opened beside a journal of a foreign page size");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod(), SQLITE_NOTADB);
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), predtim);
    QCOMPARE(QFileInfo(j).size(), qint64(denik.size()));
    // Nothing was replayed, so nothing asks for a check.
    QVERIFY(!QFileInfo::exists(soubor.cesta + QStringLiteral("-kontrola")));
}

namespace {

enum Rez {
    VPoliHlavicky,      // inside the first header's fields, after the magic
    ZaPolemHlavicky,    // the fields whole, the rest of the header's sector missing
    ZaSektoremHlavicky, // the header's sector whole, no record
    VPrvnimZaznamu,
    VPoslednimZaznamu,  // of the first segment
    ZaZaznamyPrvniho,          // one byte past the first segment's records, in the padding before the second
    PredDruhouHlavickou,        // one byte short of the sector boundary where the second segment begins
    NaDruheHlavicce,          // exactly at that boundary
    VPrvnimZapisuHlavicky, // inside the second header's first write, its bytes lost (zeros)
    VMagiiDalsiHlavicky, // inside the second segment's magic
    VDalsiHlavicce,     // inside the second segment's header, after its magic
    VDalsimZaznamu,     // inside the second segment's records
    Vynulovano,         // the length kept, the records zeroed from the middle of the first on
    VadnySoucet,        // the length kept, one byte of a page that the checksum covers changed
    StrankaZaHranici,   // whole, but its header names fewer pages than its records are of
    DoKonceZaHranici,   // the same under a count of 0xFFFFFFFF
    NulaStranek,        // whole, but its header names a file of no pages
};

constexpr int HLAVICKA_POLI = 28; // magic, count, seed, pages, sector size, page size

quint32 cislo(const QByteArray& b, qint64 od)
{
    return qFromBigEndian<quint32>(b.constData() + od);
}

} // namespace

void TestOtevreni::zkracenyDenik_data()
{
    QTest::addColumn<int>("stranka");
    QTest::addColumn<bool>("delsi"); // the killed update makes the rows longer
    QTest::addColumn<int>("rez");
    for (int stranka : {1024, 4096}) {
        QTest::addRow("%d, rows of the same length, cut in a record", stranka) << stranka << false << int(VPrvnimZaznamu);
        QTest::addRow("%d, same length, cut in the last record", stranka) << stranka << false << int(VPoslednimZaznamu);
        QTest::addRow("%d, same length, zeroed records", stranka) << stranka << false << int(Vynulovano);
        QTest::addRow("%d, longer rows, cut in the header's fields", stranka) << stranka << true << int(VPoliHlavicky);
        QTest::addRow("%d, longer rows, cut after the header's fields", stranka) << stranka << true << int(ZaPolemHlavicky);
        QTest::addRow("%d, longer rows, cut in a record", stranka) << stranka << true << int(VPrvnimZaznamu);
        QTest::addRow("%d, longer rows, cut in the second header's magic", stranka)
            << stranka << true << int(VMagiiDalsiHlavicky);
        QTest::addRow("%d, longer rows, cut in the second header", stranka) << stranka << true << int(VDalsiHlavicce);
        QTest::addRow("%d, longer rows, cut in the second segment", stranka) << stranka << true << int(VDalsimZaznamu);
        // No writer leaves a journal there: it ends at the records or writes the next header's
        // first piece whole, and the segments that followed were synced, their pages written.
        for (bool delsi : {false, true}) {
            const char* radky = delsi ? "longer rows" : "same length";
            QTest::addRow("%d, %s, cut one byte past the first segment", stranka, radky) << stranka << delsi << int(ZaZaznamyPrvniho);
            QTest::addRow("%d, %s, cut one byte before the second header", stranka, radky)
                << stranka << delsi << int(PredDruhouHlavickou);
            QTest::addRow("%d, %s, cut where the second header begins", stranka, radky) << stranka << delsi << int(NaDruheHlavicce);
        }
        QTest::addRow("%d, same length, cut in the second header's first write, lost", stranka)
            << stranka << false << int(VPrvnimZapisuHlavicky);
    }
    QTest::newRow("4096, longer rows, cut after the header's sector") << 4096 << true << int(ZaSektoremHlavicky);
    QTest::newRow("4096, same length, a checksum that does not fit") << 4096 << false << int(VadnySoucet);
    QTest::newRow("4096, same length, a page beyond the header's count") << 4096 << false << int(StrankaZaHranici);
    QTest::newRow("4096, same length, a page beyond the header's count, a count of 0xFFFFFFFF")
        << 4096 << false << int(DoKonceZaHranici);
    QTest::newRow("4096, same length, a header's count of 0 pages") << 4096 << false << int(NulaStranek);
}

// A journal that holds fewer records than its headers promise (a copy of the file taken
// in the middle of a write, a disk that lost its end): the engine would replay what is
// there and delete it, and the file would keep the rest of the killed transaction, damaged
// or, with rows of the same length, with values never committed that every check passes.
// The opening refuses before the engine touches either file, and keeps refusing.
void TestOtevreni::zkracenyDenik()
try {
    QFETCH(int, stranka);
    QFETCH(bool, delsi);
    QFETCH(int, rez);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = poHavarii(*slozka, stranka, delsi ? 2 * DELKA : DELKA);
    QVERIFY(!cesta.isEmpty());
    const QString denik = cesta + QStringLiteral("-journal");

    QByteArray d = obsah(denik);
    QVERIFY(d.size() > 28);
    const qint64 sektor = cislo(d, 20);
    QCOMPARE(cislo(d, 24), quint32(stranka));
    const qint64 zaznam = 4 + stranka + 4;
    const qint64 prvnich = cislo(d, 8);
    QVERIFY(prvnich > 1 && prvnich != 0xFFFFFFFF);
    const qint64 konecPrvniho = sektor + prvnich * zaznam;
    const qint64 druha = (konecPrvniho + sektor - 1) / sektor * sektor;
    qint64 delkaDeniku = d.size();
    switch (Rez(rez)) {
    case VPoliHlavicky:
        delkaDeniku = 20;
        break;
    case ZaPolemHlavicky:
        delkaDeniku = HLAVICKA_POLI;
        break;
    case ZaSektoremHlavicky:
        delkaDeniku = sektor;
        break;
    case VPrvnimZaznamu:
        delkaDeniku = sektor + zaznam / 2;
        break;
    case VPoslednimZaznamu:
        delkaDeniku = konecPrvniho - 3;
        break;
    case ZaZaznamyPrvniho:
    case PredDruhouHlavickou:
    case NaDruheHlavicce:
    case VPrvnimZapisuHlavicky:
    case VMagiiDalsiHlavicky:
    case VDalsiHlavicce:
    case VDalsimZaznamu:
        // The fixture's small page cache spills the change more than once.
        QVERIFY(d.size() > druha + sektor + zaznam);
        QCOMPARE(d.mid(druha, 8), d.left(8));
        QVERIFY(cislo(d, druha + 8) > 0);
        QVERIFY(druha - konecPrvniho > 1);
        delkaDeniku = Rez(rez) == ZaZaznamyPrvniho             ? konecPrvniho + 1
                      : Rez(rez) == PredDruhouHlavickou         ? druha - 1
                      : Rez(rez) == NaDruheHlavicce           ? druha
                      : Rez(rez) == VPrvnimZapisuHlavicky ? druha + sektor - 1
                      : Rez(rez) == VMagiiDalsiHlavicky ? druha + 4
                      : Rez(rez) == VDalsiHlavicce      ? druha + 12
                                                        : druha + sektor + zaznam + 100;
        if (Rez(rez) == VPrvnimZapisuHlavicky)
            d.replace(druha, sektor, QByteArray(sektor, '\0'));
        break;
    case Vynulovano:
        d.replace(sektor + zaznam / 2, d.size() - sektor - zaznam / 2,
                  QByteArray(d.size() - sektor - zaznam / 2, '\0'));
        break;
    case VadnySoucet: {
        // The page of the middle record, 200 bytes before its end: a byte the checksum adds.
        const qint64 bajt = sektor + (prvnich / 2) * zaznam + 4 + stranka - 200;
        d[bajt] = char(d[bajt] ^ 0x01);
        break;
    }
    case StrankaZaHranici:
    case DoKonceZaHranici:
    case NulaStranek: {
        quint32 nejvyssi = 0;
        for (qint64 i = 0; i < prvnich; ++i)
            nejvyssi = std::max(nejvyssi, cislo(d, sektor + i * zaznam));
        QVERIFY(nejvyssi > 1);
        QVERIFY(cislo(d, 16) >= nejvyssi);
        qToBigEndian<quint32>(Rez(rez) == NulaStranek ? 0 : nejvyssi - 1, d.data() + 16);
        if (Rez(rez) == DoKonceZaHranici) {
            delkaDeniku = konecPrvniho;
            qToBigEndian<quint32>(0xFFFFFFFF, d.data() + 8);
        }
        break;
    }
    }
    QVERIFY(delkaDeniku <= d.size());
    d.truncate(delkaDeniku);
    {
        QFile f(denik);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(d), qint64(d.size()));
    }
    const QByteArray predtim = obsah(cesta);

    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            kdb::Database::open(cesta, nastaveni::hesloDatabaze());
            QFAIL("the file opened beside a journal cut short");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), kdb::DbError::Soubor::NeprehratelnyDenik);
            QCOMPARE(e.kod(), SQLITE_CORRUPT);
            QVERIFY(e.jePoskozeny());
            QCOMPARE(kdb::zpravy::text(e, cesta), textDeniku(cesta, NEUPLNY));
        }
        QVERIFY(obsah(cesta) == predtim);
        QVERIFY(obsah(denik) == d);
    }
    const kdb::denik::StavZnacky znacka = kdb::denik::znacka(cesta);
    QCOMPARE(znacka.druh, kdb::denik::Znacka::NeprehratelnyDenik);
    QVERIFY(znacka.tentyzDenik);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

enum Poskozeni {
    DenikUriznutyNaNic, // a crash's journal cut to nothing: the engine does not replay it
    CelyDenikAVadnaStranka, // a whole journal, replayed, and a page elsewhere overwritten
};

// The last page of the file as it is now: the tables made after it come later.
qint64 stranek(const QString& cesta, int stranka)
{
    return QFileInfo(cesta).size() / stranka;
}

} // namespace

void TestOtevreni::poskozenaZustaneOdmitnuta_data()
{
    QTest::addColumn<int>("stranka");
    QTest::addColumn<int>("poskozeni");
    for (int stranka : {1024, 4096}) {
        QTest::addRow("%d, journal cut to nothing", stranka) << stranka << int(DenikUriznutyNaNic);
        QTest::addRow("%d, whole journal, page overwritten", stranka) << stranka << int(CelyDenikAVadnaStranka);
    }
}

// The check that refuses a damaged file after a crash goes on refusing it, also once the
// journal is gone, until the file is restored from a copy.
void TestOtevreni::poskozenaZustaneOdmitnuta()
try {
    QFETCH(int, stranka);
    QFETCH(int, poskozeni);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, stranka);
    const QString denik = cesta + QStringLiteral("-journal");
    const QString znacka = cesta + QStringLiteral("-kontrola");
    const QString zaloha = slozka->filePath(QStringLiteral("zaloha.mdb"));
    QVERIFY(QFile::copy(cesta, zaloha));

    if (poskozeni == DenikUriznutyNaNic) {
        QVERIFY(havarie::zabijUprostredTransakce(cesta, stranka,
                                                 QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(2 * DELKA)));
        QVERIFY(QFile::resize(denik, 0));
    } else {
        const qint64 posledniVyplne = stranek(cesta, stranka);
        testprostredi::otevri(cesta)->exec(QStringLiteral(
            "CREATE TABLE druha (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
            "INSERT INTO druha SELECT randomblob(500) FROM n"));
        QVERIFY(havarie::zabijUprostredTransakce(cesta, stranka, QStringLiteral("UPDATE druha SET x = randomblob(1000)")));
        QCOMPARE(obsah(denik).left(8), QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
        QVERIFY(havarie::poskodStranku(cesta, stranka, posledniVyplne));
    }

    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QFAIL("the damaged file opened after the crash");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::Poskozeny);
    }
    // The user removes what is left of the journal, and tries again.
    QFile::remove(denik);
    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            kdb::Database::open(cesta, nastaveni::hesloDatabaze());
            QFAIL("the damaged file opened once its journal was gone");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), kdb::DbError::Soubor::Poskozeny);
            QCOMPARE(e.kod(), SQLITE_CORRUPT);
        }
    }
    QVERIFY(QFileInfo::exists(znacka));

    // Restored from the copy: it opens, and so does every later opening without a check.
    QVERIFY(QFile::remove(cesta));
    QVERIFY(QFile::copy(zaloha, cesta));
    QCOMPARE(kdb::Database::open(cesta, nastaveni::hesloDatabaze())->count(QStringLiteral("SELECT count(*) FROM vypln")),
             RADKU);
    QVERIFY(!QFileInfo::exists(znacka));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

enum PripadKontroly {
    TransakceJineKopie,    // another copy's open transaction
    CommitBehemOtevreni,   // another copy commits while the opening waits
    NesynchronizovanyDenik, // another copy has the file open; a journal the engine does not replay
    HavarieSDenikem,       // a crash's journal
    HavarieBezZnacky,      // a crash's journal beside a file whose mark's name is too long to exist
};

} // namespace

void TestOtevreni::kontrolaJenPoHavarii_data()
{
    QTest::addColumn<int>("pripad");
    QTest::newRow("another copy's open transaction") << int(TransakceJineKopie);
    QTest::newRow("another copy commits during the opening") << int(CommitBehemOtevreni);
    QTest::newRow("another copy open, a journal never synced") << int(NesynchronizovanyDenik);
    QTest::newRow("a crash's journal") << int(HavarieSDenikem);
    QTest::newRow("a crash's journal, no mark possible") << int(HavarieBezZnacky);
}

// The whole file is read only when a crash may have left it damaged: the journal of
// another copy's transaction that is still open is no reason, and the opening leaves that
// copy's transaction to commit; nor is a journal that the engine only looked at. The file
// has a page overwritten, so that a check would refuse it. A replay is checked also where
// no mark can be written.
void TestOtevreni::kontrolaJenPoHavarii()
try {
    QFETCH(int, pripad);
    const bool havarie = pripad == HavarieSDenikem || pripad == HavarieBezZnacky;
    const bool commitBehemOtevreni = pripad == CommitBehemOtevreni;
    auto slozka = testprostredi::novaSlozka();
    QString cesta = souborSVyplni(*slozka, 4096);
    if (pripad == HavarieBezZnacky) {
        // "-journal" still fits in a name of 255 bytes, "-kontrola" does not.
        const QString dlouha = slozka->filePath(QString(243, QLatin1Char('k')) + QStringLiteral(".mdb"));
        QVERIFY(QFile::rename(cesta, dlouha));
        cesta = dlouha;
    }
    const qint64 posledniVyplne = stranek(cesta, 4096);
    testprostredi::otevri(cesta)->exec(QStringLiteral(
        "CREATE TABLE druha (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO druha SELECT randomblob(500) FROM n"));
    std::unique_ptr<kdb::Database> jina;
    std::unique_ptr<kdb::Transaction> transakce;
    const QString denik = cesta + QStringLiteral("-journal");
    if (havarie) {
        QVERIFY(havarie::zabijUprostredTransakce(cesta, 4096, QStringLiteral("UPDATE druha SET x = randomblob(1000)")));
    } else if (pripad == NesynchronizovanyDenik) {
        jina = testprostredi::otevri(cesta);
        // The engine reads its first byte, finds nothing to replay, and leaves it.
        QVERIFY(zapis(denik, QByteArray(512, '\0')));
    } else {
        jina = testprostredi::otevri(cesta);
        // Holding the file alone, the other copy keeps the opening waiting until it commits.
        transakce = std::make_unique<kdb::Transaction>(
            *jina, commitBehemOtevreni ? kdb::Transaction::Zacatek::Vyhradne : kdb::Transaction::Zacatek::Okamzite);
        QCOMPARE(jina->execute(QStringLiteral("UPDATE druha SET x = randomblob(1000)")), 600);
    }
    QVERIFY(QFileInfo::exists(denik));
    QVERIFY(havarie::poskodStranku(cesta, 4096, posledniVyplne));

    std::thread commit;
    if (commitBehemOtevreni) {
        commit = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            transakce->commit();
            transakce.reset();
        });
    }
    const auto pripojCommit = qScopeGuard([&] {
        if (commit.joinable())
            commit.join();
    });
    try {
        auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QVERIFY2(!havarie, "a crash's journal was replayed without a check");
        QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM druha")), 600);
    } catch (const kdb::DbError& e) {
        QVERIFY2(havarie, qPrintable(e.text()));
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::Poskozeny);
        // Where the refusal could not be marked, its message says so.
        const QString text = QStringLiteral("Databáze '%1' je poškozená ! Obnovte ji ze zálohy.").arg(cesta);
        QCOMPARE(kdb::zpravy::text(e, cesta),
                 pripad == HavarieSDenikem
                     ? text
                     : text + QStringLiteral(" Značku '%1-kontrola' nelze zapsat, a proto program databázi při dalším "
                                             "otevření odmítnout nemusí: obnovte ji ze zálohy dříve, než ji znovu "
                                             "otevřete.")
                                  .arg(cesta));
    }
    QCOMPARE(QFileInfo::exists(cesta + QStringLiteral("-kontrola")), pripad == HavarieSDenikem);
    if (commit.joinable())
        commit.join();
    if (commitBehemOtevreni)
        QVERIFY(!QFileInfo::exists(denik));
    if (pripad == NesynchronizovanyDenik)
        QVERIFY(obsah(denik) == QByteArray(512, '\0'));
    if (transakce) {
        transakce->commit();
        QCOMPARE(jina->count(QStringLiteral("SELECT count(*) FROM druha WHERE length(x) = 1000")), 600);
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// A file of 4096-byte pages beside the journal of a copy killed in the middle of an update
// that kept the rows' lengths, cut in the last record of its first segment: the engine
// would replay all records but that one, and every check would pass what it left.
struct UriznutyDenik {
    QString cesta;
    QString zaloha;     // the file as it was before the crash
    QByteArray soubor;  // the file as the crash left it
    QByteArray denik;   // the journal as it was cut
};

// `denik` without the last 3 bytes of the last record of its first segment.
QByteArray uriznuty(QByteArray denik)
{
    denik.truncate(cislo(denik, 20) + qint64(cislo(denik, 8)) * (4 + 4096 + 4) - 3);
    return denik;
}

UriznutyDenik uriznutyDenik(QTemporaryDir& slozka)
{
    UriznutyDenik u;
    u.cesta = poHavarii(slozka, 4096, DELKA);
    u.zaloha = slozka.filePath(QStringLiteral("zaloha.mdb"));
    if (u.cesta.isEmpty() || !zapis(u.zaloha, havarieVyplne(4096, DELKA).pred))
        return {};
    u.denik = uriznuty(havarieVyplne(4096, DELKA).denik);
    if (!zapis(u.cesta + QStringLiteral("-journal"), u.denik))
        return {};
    u.soubor = obsah(u.cesta);
    return u;
}

void ocekavejNeuplny(const QString& cesta)
{
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QFAIL("the file opened beside a journal cut short");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::NeprehratelnyDenik);
    }
}

} // namespace

namespace {

// The engine's removal of a file, which kills this process where it is a journal: the commit's
// last step, once the journal is synced and the file written and synced.
int zabijPriOdstraneniDeniku(const char* cesta)
{
    if (QByteArray(cesta).endsWith("-journal"))
        ::raise(SIGKILL);
    return ::unlink(cesta);
}

// A copy of the program killed where it removes the journal of its commit of `zmena`: the file
// holds the whole change, the journal beside it the pages as they were. False where it was not
// killed there.
bool zabijPredOdstranenimDeniku(const QString& cesta, const QString& zmena)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3_vfs* zaklad = sqlite3_vfs_find("unix");
        zaklad->xSetSystemCall(zaklad, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(zabijPriOdstraneniDeniku));
        try {
            kdb::Database::open(cesta, nastaveni::hesloDatabaze())->execute(zmena);
        } catch (...) {
        }
        ::_exit(1);
    }
    int stav = 0;
    return pid > 0 && ::waitpid(pid, &stav, 0) == pid && WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL;
}

// Where a file that holds nothing to replay (its first byte 0), left in the journal's place, ends,
// against the journal that a commit writes into it: one segment, whose header sector and records
// end at `konec`, the next sector boundary at `hranice`.
enum DelkaZbytku {
    KratsiNezDenik,
    ZaZaznamy,        // one byte past the records
    CtyriZaZaznamy,
    PredHranici,      // one byte short of the next sector boundary
    NaHranici,
    ZaHranici,        // one byte past it
    PredKoncemSektoru, // one byte short of a whole header's sector there
    SektorZaHranici,
    DalekoZaHranici,
};

constexpr int RADKU_ZBYTKU = 300;
const QString ZMENA_ZBYTKU = QStringLiteral("UPDATE vypln SET x = randomblob(%1) WHERE rowid <= 40").arg(DELKA);
const QString RADKY_ZBYTKU = QStringLiteral("SELECT group_concat(hex(x), '') FROM (SELECT x FROM vypln ORDER BY rowid)");

} // namespace

void TestOtevreni::denikPresDelsiSoubor_data()
{
    QTest::addColumn<int>("delka");
    QTest::newRow("shorter than the journal") << int(KratsiNezDenik);
    QTest::newRow("one byte past the records") << int(ZaZaznamy);
    QTest::newRow("four bytes past the records") << int(CtyriZaZaznamy);
    QTest::newRow("one byte short of the next sector boundary") << int(PredHranici);
    QTest::newRow("at the next sector boundary") << int(NaHranici);
    QTest::newRow("one byte past the next sector boundary") << int(ZaHranici);
    QTest::newRow("one byte short of a header's sector past the boundary") << int(PredKoncemSektoru);
    QTest::newRow("a header's sector past the boundary") << int(SektorZaHranici);
    QTest::newRow("ten sectors past the boundary") << int(DalekoZaHranici);
}

// A member left a file in the journal's place that holds nothing to replay; another's commit
// writes its journal into it and is killed once the journal is synced and the file written. The
// leftover was emptied first: the journal holds nothing of it, whatever its length, and ends where
// its records end. The opening replays it whole: the rows as they were before the commit, nothing
// refused, nothing left marked.
void TestOtevreni::denikPresDelsiSoubor()
try {
    QFETCH(int, delka);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, 4096, RADKU_ZBYTKU);
    const QString denik = cesta + QStringLiteral("-journal");
    const QByteArray pred = obsah(cesta);
    const std::optional<QString> radky = testprostredi::otevri(cesta)->scalarText(RADKY_ZBYTKU);
    QVERIFY(radky && !radky->isEmpty());

    // The journal that the commit writes where nothing stands: where its records end.
    QVERIFY(zabijPredOdstranenimDeniku(cesta, ZMENA_ZBYTKU));
    const QByteArray vlastni = obsah(denik);
    QCOMPARE(vlastni.left(8), QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
    const qint64 sektor = cislo(vlastni, 20);
    const qint64 konec = sektor + qint64(cislo(vlastni, 8)) * (4 + 4096 + 4);
    QCOMPARE(qint64(vlastni.size()), konec);
    const qint64 hranice = (konec + sektor - 1) / sektor * sektor;
    QVERIFY(hranice - konec > 4);

    const qint64 zbytek = delka == KratsiNezDenik      ? konec / 2
                          : delka == ZaZaznamy        ? konec + 1
                          : delka == CtyriZaZaznamy   ? konec + 4
                          : delka == PredHranici      ? hranice - 1
                          : delka == NaHranici        ? hranice
                          : delka == ZaHranici        ? hranice + 1
                          : delka == PredKoncemSektoru ? hranice + sektor - 1
                          : delka == SektorZaHranici  ? hranice + sektor
                                                      : hranice + 10 * sektor;
    QVERIFY(zapis(cesta, pred) && zapis(denik, QByteArray(1, '\0') + QByteArray(zbytek - 1, 'Z')));
    QVERIFY(zabijPredOdstranenimDeniku(cesta, ZMENA_ZBYTKU));
    const QByteArray d = obsah(denik);
    QCOMPARE(qint64(d.size()), konec);
    QCOMPARE(d.left(8), vlastni.left(8));
    QCOMPARE(cislo(d, 8), cislo(vlastni, 8));
    QVERIFY(obsah(cesta) != pred);
    QCOMPARE(int(kdb::denik::precti(cesta)), int(kdb::denik::Stav::Horky));

    const quint64 prehrano = kdb::hlidac::prehrano(kdb::hlidac::cestaEnginu(cesta));
    QCOMPARE(kdb::Database::open(cesta, nastaveni::hesloDatabaze())->scalarText(RADKY_ZBYTKU), radky);
    QCOMPARE(kdb::hlidac::prehrano(kdb::hlidac::cestaEnginu(cesta)), prehrano + 1);
    QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(cesta + QStringLiteral("-kontrola")), mode_t(0));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestOtevreni::prijatyDenik_data()
{
    QTest::addColumn<QString>("uprava");
    QTest::newRow("a count of 0xFFFFFFFF") << QStringLiteral("do konce");
    QTest::newRow("ending where a segment's records end") << QStringLiteral("konec segmentu");
    QTest::newRow("a first byte of 0") << QStringLiteral("nula");
    QTest::newRow("a count of 0xFFFFFFFF, a record of the lock page") << QStringLiteral("do konce, zamek");
    QTest::newRow("a record of the header's last page") << QStringLiteral("posledni stranka");
}

// Journals that the engine takes as whole are not refused as cut: a count of 0xFFFFFFFF
// (as many records as follow, up to one that the engine stops at, such as a record of the
// page of the locks), a journal that ends exactly where a segment's records end (its writer
// had not begun the next header), one whose header names exactly the pages its records
// reach, and one whose first byte is 0, which the engine does not replay at all.
void TestOtevreni::prijatyDenik()
try {
    QFETCH(QString, uprava);
    auto slozka = testprostredi::novaSlozka();
    const bool posledniStranka = uprava == QLatin1String("posledni stranka");
    QString cesta;
    if (posledniStranka) {
        // The killed update changes the rows of the table made last, the last page among them
        // first, so that a later segment's header promises its record.
        cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
        testprostredi::vytvorDatabazi(cesta);
        testprostredi::otevri(cesta)->exec(QStringLiteral(
            "CREATE TABLE posledni (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO posledni SELECT randomblob(500) FROM n"));
        QVERIFY(havarie::zabijUprostredTransakce(cesta, 4096, QStringLiteral(
            "UPDATE posledni SET x = randomblob(500) WHERE rowid > 190; UPDATE posledni SET x = randomblob(500)")));
    } else {
        cesta = poHavarii(*slozka, 4096, 2 * DELKA);
    }
    QVERIFY(!cesta.isEmpty());
    const QString denik = cesta + QStringLiteral("-journal");
    QByteArray d = obsah(denik);
    const qint64 sektor = cislo(d, 20);
    const qint64 prvnich = cislo(d, 8);
    const qint64 konecPrvniho = sektor + prvnich * (4 + 4096 + 4);
    const qint64 druha = (konecPrvniho + sektor - 1) / sektor * sektor;
    QVERIFY(posledniStranka || d.size() > druha + sektor);
    bool prehraje = true;
    if (uprava.startsWith(QLatin1String("do konce"))) {
        d.truncate(konecPrvniho);
        qToBigEndian<quint32>(0xFFFFFFFF, d.data() + 8);
        if (uprava.endsWith(QLatin1String("zamek")))
            qToBigEndian<quint32>(0x40000000 / 4096 + 1, d.data() + sektor + (prvnich / 2) * (4 + 4096 + 4));
    } else if (posledniStranka) {
        // A record of the page that the headers name as the file's last, in any segment.
        bool posledni = false;
        for (qint64 hlavicka = 0; hlavicka + sektor <= d.size() && d.mid(hlavicka, 8) == d.left(8);) {
            const qint64 zaznamu = cislo(d, hlavicka + 8);
            for (qint64 i = 0; i < zaznamu; ++i)
                posledni = posledni || cislo(d, hlavicka + sektor + i * (4 + 4096 + 4)) == cislo(d, 16);
            hlavicka = (hlavicka + sektor + zaznamu * (4 + 4096 + 4) + sektor - 1) / sektor * sektor;
        }
        QVERIFY(posledni);
    } else if (uprava == QLatin1String("konec segmentu")) {
        d.truncate(konecPrvniho);
    } else {
        d[0] = 0;
        prehraje = false;
    }
    {
        QFile f(denik);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(d), qint64(d.size()));
    }
    // What the replay leaves is then checked like any crash's leftover; only a refusal as
    // cut would be wrong here.
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::Poskozeny);
    }
    QCOMPARE(!QFileInfo::exists(denik), prehraje);
    if (!prehraje)
        QVERIFY(obsah(denik) == d);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

const QByteArray MAGIE("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

// What the engine's writer adds last to the journal of a transaction of several files: the
// lock page's number, the name of the transaction's super-journal, its length, its checksum
// (the sum of its bytes, each taken as signed) and the magic.
QByteArray zaznamSuperDeniku(const QByteArray& jmeno, int stranka)
{
    QByteArray z(4 + jmeno.size() + 8, '\0');
    qToBigEndian<quint32>(0x40000000 / quint32(stranka) + 1, z.data());
    z.replace(4, jmeno.size(), jmeno);
    qToBigEndian<quint32>(quint32(jmeno.size()), z.data() + 4 + jmeno.size());
    quint32 soucet = 0;
    for (char c : jmeno)
        soucet += quint32(qint32(static_cast<signed char>(c)));
    qToBigEndian<quint32>(soucet, z.data() + 4 + jmeno.size() + 4);
    return z + MAGIE;
}

const QString SUPERDENIK = QStringLiteral("končí jako deník transakce více souborů, jakou tento program nezapisuje,");

} // namespace

void TestOtevreni::denikSJmenemSouboru_data()
{
    QTest::addColumn<QString>("misto");  // where the journal is cut and the record added
    QTest::addColumn<QString>("jmeno");  // the file the record names
    QTest::addColumn<QString>("vada");   // what is wrong with the record
    QTest::addColumn<int>("stav");
    const int super = int(kdb::denik::Stav::SuperDenik);
    const int neuplny = int(kdb::denik::Stav::Neuplny);
    const int horky = int(kdb::denik::Stav::Horky);
    QTest::newRow("after a segment's records, naming another file") << "za zaznamy" << "jiny" << "" << super;
    QTest::newRow("after a segment's records, naming the database") << "za zaznamy" << "databaze" << "" << super;
    QTest::newRow("after a segment's records, naming a missing file") << "za zaznamy" << "chybi" << "" << super;
    QTest::newRow("a wrong checksum") << "za zaznamy" << "jiny" << "soucet" << super;
    QTest::newRow("a length of 0") << "za zaznamy" << "jiny" << "delka 0" << super;
    QTest::newRow("a length beyond the journal") << "za zaznamy" << "jiny" << "delka" << super;
    QTest::newRow("at the next sector boundary, naming another file") << "na hranici" << "jiny" << "" << super;
    QTest::newRow("at the next sector boundary, naming a missing file") << "na hranici" << "chybi" << "" << super;
    QTest::newRow("a first header without its magic") << "bez hlavicky" << "jiny" << "" << super;
    QTest::newRow("a count of 0xFFFFFFFF") << "do konce" << "jiny" << "" << super;
    QTest::newRow("16 bytes") << "16" << "jiny" << "" << super;
    // Without the magic at the end, or too short to hold a name, the journal is judged by its
    // segments alone: ending after a segment's records short of the next header's first write,
    // it was cut.
    QTest::newRow("no magic, after a segment's records") << "za zaznamy" << "jiny" << "magie" << neuplny;
    QTest::newRow("no magic, at the next sector boundary") << "na hranici" << "jiny" << "magie" << neuplny;
    QTest::newRow("15 bytes") << "15" << "jiny" << "" << horky;
    // Cut in a record: the magic at its end does not make it whole.
    QTest::newRow("in the last record of a segment") << "v zaznamu" << "jiny" << "" << neuplny;
}

// A journal that ends where the engine reads the name of a super-journal: the engine would
// delete the file named after its replay (whatever file: a report, another database, the
// database itself), or, that file missing, drop the journal unreplayed and leave the killed
// transaction's values in the file. This program never writes such a transaction: the
// opening is refused before the engine reads the journal, the file, the journal and the file
// named stay as they are, the refusal is marked, and the message says what the journal is.
void TestOtevreni::denikSJmenemSouboru()
try {
    QFETCH(QString, misto);
    QFETCH(QString, jmeno);
    QFETCH(QString, vada);
    QFETCH(int, stav);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = poHavarii(*slozka, 4096, DELKA);
    QVERIFY(!cesta.isEmpty());
    const QString denik = cesta + QStringLiteral("-journal");
    const QString jiny = slozka->filePath(QStringLiteral("zprava.odt"));
    QVERIFY(zapis(jiny, QByteArray("zpráva o rizicích")));
    const QString pojmenovany = jmeno == QLatin1String("jiny")       ? jiny
                                : jmeno == QLatin1String("databaze") ? cesta
                                                                     : slozka->filePath(QStringLiteral("chybi.mdb-mj01"));
    const QByteArray pojmenovanyPred = obsah(pojmenovany);

    QByteArray d = obsah(denik);
    const qint64 sektor = cislo(d, 20);
    const qint64 konecPrvniho = sektor + qint64(cislo(d, 8)) * (4 + 4096 + 4);
    const qint64 druha = (konecPrvniho + sektor - 1) / sektor * sektor;
    QVERIFY(d.size() > druha + sektor);
    QByteArray z = zaznamSuperDeniku(QFile::encodeName(pojmenovany), 4096);
    const qint64 poleDelky = z.size() - 16;
    if (vada == QLatin1String("soucet"))
        z[poleDelky + 7] = char(z[poleDelky + 7] ^ 0x01);
    else if (vada == QLatin1String("delka 0"))
        qToBigEndian<quint32>(0, z.data() + poleDelky);
    else if (vada == QLatin1String("delka"))
        qToBigEndian<quint32>(0x7fffffff, z.data() + poleDelky);
    else if (vada == QLatin1String("magie"))
        z[z.size() - 1] = char(z[z.size() - 1] ^ 0x01);
    if (misto == QLatin1String("za zaznamy")) {
        d = d.left(konecPrvniho) + z;
        QVERIFY(d.size() < druha);
    } else if (misto == QLatin1String("na hranici")) {
        // Where a writer that syncs fully puts it.
        d = d.left(druha) + z;
    } else if (misto == QLatin1String("bez hlavicky")) {
        d = d.left(konecPrvniho) + z;
        d.replace(0, 8, QByteArray("\x01\0\0\0\0\0\0\0", 8));
    } else if (misto == QLatin1String("do konce")) {
        d = d.left(konecPrvniho) + z;
        qToBigEndian<quint32>(0xFFFFFFFF, d.data() + 8);
    } else if (misto == QLatin1String("v zaznamu")) {
        d = d.left(konecPrvniho - 3) + z;
    } else {
        d = QByteArray(misto.toInt() - 8, '\0') + MAGIE;
        d[0] = 1;
    }
    QVERIFY(zapis(denik, d));
    QCOMPARE(int(kdb::denik::precti(cesta)), stav);
    const QByteArray soubor = obsah(cesta);

    if (stav == int(kdb::denik::Stav::Horky)) {
        // The engine replays it and finds no name: what the replay leaves is checked.
        try {
            kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), kdb::DbError::Soubor::Poskozeny);
        }
        QVERIFY(!QFileInfo::exists(denik));
        QVERIFY(obsah(jiny) == pojmenovanyPred);
        return;
    }
    const QString text = textDeniku(cesta, stav == int(kdb::denik::Stav::SuperDenik) ? SUPERDENIK : NEUPLNY);
    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            kdb::Database::open(cesta, nastaveni::hesloDatabaze());
            QFAIL("the file opened beside a journal that names another file");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), kdb::DbError::Soubor::NeprehratelnyDenik);
            QCOMPARE(kdb::zpravy::text(e, cesta), text);
        }
        QVERIFY(obsah(cesta) == soubor);
        QVERIFY(obsah(denik) == d);
        QVERIFY(obsah(pojmenovany) == pojmenovanyPred);
        QCOMPARE(QFileInfo::exists(pojmenovany), jmeno != QLatin1String("chybi"));
    }
    const kdb::denik::StavZnacky znacka = kdb::denik::znacka(cesta);
    QCOMPARE(znacka.druh, kdb::denik::Znacka::NeprehratelnyDenik);
    QVERIFY(znacka.tentyzDenik);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestOtevreni::rezyDeniku_data()
{
    QTest::addColumn<int>("stranka");
    QTest::addColumn<int>("radku"); // as many as make a journal of a few segments
    QTest::newRow("1024-byte pages") << 1024 << 60;
    QTest::newRow("4096-byte pages") << 4096 << 200;
}

// A real crash's journal of several segments, cut at every size around the places where a
// segment's header, its fields, its records and each sector begin and end, and at sizes
// drawn at random: each cut either is refused, the file and the journal left as they were, or
// is replayed whole, the file then as it was before the killed transaction. Left out are the
// two cuts that nothing in the journal tells from whole ones: to nothing, and exactly where
// the records of a segment end that another synced segment follows.
void TestOtevreni::rezyDeniku()
try {
    QFETCH(int, stranka);
    QFETCH(int, radku);
    const Havarie& h = havarieVyplne(stranka, DELKA, radku);
    QVERIFY(!h.denik.isEmpty());
    const QByteArray& d = h.denik;
    const qint64 sektor = cislo(d, 20);
    const qint64 zaznam = 4 + stranka + 4;

    QList<qint64> mista;
    QList<qint64> konceSegmentu;
    for (qint64 hlavicka = 0; hlavicka + HLAVICKA_POLI <= d.size() && d.mid(hlavicka, 8) == MAGIE;) {
        const qint64 konec = hlavicka + sektor + qint64(cislo(d, hlavicka + 8)) * zaznam;
        mista << hlavicka << hlavicka + 4 << hlavicka + 8 << hlavicka + 12 << hlavicka + HLAVICKA_POLI
              << hlavicka + sektor << hlavicka + sektor + zaznam << konec - zaznam << konec;
        hlavicka = (konec + sektor - 1) / sektor * sektor;
        // Where the next header's first write ends, and the padding before it.
        mista << hlavicka << hlavicka + std::min<qint64>(stranka, sektor) << (konec + hlavicka) / 2;
        konceSegmentu << konec;
    }
    QVERIFY2(konceSegmentu.size() >= 3, "the journal has fewer than three synced segments");
    mista << d.size();
    QSet<qint64> rezy;
    for (qint64 m : mista) {
        for (qint64 n = m - 2; n <= m + 2; ++n)
            rezy.insert(n);
    }
    for (qint64 hranice = sektor; hranice < d.size(); hranice += sektor) {
        for (qint64 n = hranice - 1; n <= hranice + 1; ++n)
            rezy.insert(n);
    }
#ifdef __SANITIZE_ADDRESS__
    constexpr int NAHODNYCH = 10;
#else
    constexpr int NAHODNYCH = 60;
#endif
    const quint32 seme = QRandomGenerator::global()->generate();
    QRandomGenerator nahoda(seme);
    for (int i = 0; i < NAHODNYCH; ++i)
        rezy.insert(nahoda.bounded(qint64(1), qint64(d.size())));
    konceSegmentu.removeLast();
    QList<qint64> poradi;
    for (qint64 n : rezy) {
        if (n >= 1 && n <= d.size() && !konceSegmentu.contains(n))
            poradi << n;
    }
    std::sort(poradi.begin(), poradi.end());

    // The replay writes each page anew (encrypted afresh), so the committed state is told by
    // the rows, as the file before the crash holds them.
    const QString radky = QStringLiteral("SELECT group_concat(hex(x), '') FROM (SELECT x FROM vypln ORDER BY rowid)");
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    const QString denik = cesta + QStringLiteral("-journal");
    QVERIFY(zapis(cesta, h.pred));
    const std::optional<QString> potvrzene = testprostredi::otevri(cesta)->scalarText(radky);
    QVERIFY(potvrzene && potvrzene->size() == radku * DELKA * 2);
    for (qint64 n : poradi) {
        const QByteArray rez = d.left(n);
        QFile::remove(cesta + QStringLiteral("-kontrola"));
        QVERIFY(zapis(cesta, h.soubor) && zapis(denik, rez));
        const QString popis = QStringLiteral("the journal of %1 bytes cut to %2 (random sizes from seed %3)")
                                  .arg(d.size())
                                  .arg(n)
                                  .arg(seme);
        std::optional<QString> otevrene;
        try {
            otevrene = kdb::Database::open(cesta, nastaveni::hesloDatabaze())->scalarText(radky);
        } catch (const kdb::DbError&) {
        }
        if (otevrene) {
            QVERIFY2(*otevrene == *potvrzene, qPrintable(popis + QStringLiteral(": opened with values never committed")));
            QVERIFY2(!QFileInfo::exists(denik), qPrintable(popis));
        } else {
            QVERIFY2(obsah(cesta) == h.soubor, qPrintable(popis + QStringLiteral(": refused, the file changed")));
            QVERIFY2(obsah(denik) == rez, qPrintable(popis + QStringLiteral(": refused, the journal changed")));
        }
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// Where a journal whose first segment's records end at `konec` ends, against the next header's
// place `hranice` (the next sector boundary, or `konec` itself where the records end on one) and
// the next header's first write, of a page or of the header's whole sector, whichever is smaller.
enum KonecDeniku {
    NaKonciZaznamu,
    ZaKoncemZaznamu,     // one byte past the records
    PredHraniciSektoru,  // one byte short of the next header's place
    NaHraniciSektoru,
    PredPrvnimZapisem,   // one byte short of the next header's first write
    PoPrvnimZapisu,      // the next header's first write, not synced (zeros)
    VZaznamechDalsiho,   // the next header's sector and part of a record after it, not synced
    VZaznamechSynchronizovaneho, // the same, the header synced (its magic and count there)
    DalsiSegment,        // the next segment whole, its header synced
    MagieDalsiho,        // the next header's first 8 bytes, its magic, synced
    JmenoDoMagieDalsiho, // a super-journal's name from the records' end, its magic where the next
                         // header's would be
};

// A journal whose header names `sektor` and `stranka`: a first segment of `zaznamu` records (pages
// 1, 2, ...), then, at the next header's place, a header with its magic (`synchronizovana`) or
// zeros, promising one record, and that record; cut or padded with zeros to `delka` bytes.
QByteArray segmenty(qint64 sektor, qint64 stranka, qint64 zaznamu, bool synchronizovana, qint64 delka)
{
    const qint64 zaznam = 4 + stranka + 4;
    const qint64 konec = sektor + zaznamu * zaznam;
    const qint64 hranice = (konec + sektor - 1) / sektor * sektor;
    QByteArray d(std::max(delka, hranice + sektor + zaznam), '\0');
    const auto hlavicka = [&](qint64 od, quint32 pocet) {
        d.replace(od, 8, MAGIE);
        qToBigEndian<quint32>(pocet, d.data() + od + 8);
        qToBigEndian<quint32>(0x1234, d.data() + od + 12); // checksum seed
        qToBigEndian<quint32>(quint32(zaznamu), d.data() + od + 16); // pages before the transaction
        qToBigEndian<quint32>(quint32(sektor), d.data() + od + 20);
        qToBigEndian<quint32>(quint32(stranka), d.data() + od + 24);
    };
    const auto zaznamStranky = [&](qint64 od, quint32 stranka1) {
        char* z = d.data() + od;
        qToBigEndian<quint32>(stranka1, z);
        quint32 soucet = 0x1234;
        for (qint64 i = 0; i < stranka; ++i)
            z[4 + i] = char(i * 7 + stranka1);
        for (qint64 i = stranka - 200; i > 0; i -= 200)
            soucet += quint32(static_cast<unsigned char>(z[4 + i]));
        qToBigEndian<quint32>(soucet, z + 4 + stranka);
    };
    hlavicka(0, quint32(zaznamu));
    for (qint64 i = 0; i < zaznamu; ++i)
        zaznamStranky(sektor + i * zaznam, quint32(i + 1));
    hlavicka(hranice, 1);
    if (!synchronizovana)
        d.replace(hranice, 8, QByteArray(8, '\0'));
    zaznamStranky(hranice + sektor, 1);
    d.truncate(delka);
    return d;
}

} // namespace

void TestOtevreni::konceDeniku_data()
{
    QTest::addColumn<int>("sektor");
    QTest::addColumn<int>("stranka");
    QTest::addColumn<int>("zaznamu");
    QTest::addColumn<int>("konec");
    QTest::addColumn<int>("stav");
    const int horky = int(kdb::denik::Stav::Horky);
    const int neuplny = int(kdb::denik::Stav::Neuplny);
    const int super = int(kdb::denik::Stav::SuperDenik);
    const struct {
        int sektor;
        int stranka;
        int zaznamu;
        const char* popis;
    } tvary[] = {{512, 4096, 1, "512-byte sectors, 4096-byte pages"},
                 {512, 1024, 1, "512-byte sectors, 1024-byte pages"},
                 {4096, 1024, 1, "4096-byte sectors, 1024-byte pages (a header written in pages)"},
                 // 64 records of 4104 bytes after a 512-byte header end at 263168 = 514 x 512: the
                 // next header follows right there.
                 {512, 4096, 64, "records ending on a sector boundary, 4096-byte pages"},
                 {512, 1024, 64, "records ending on a sector boundary, 1024-byte pages"}};
    const struct {
        KonecDeniku konec;
        int stav;
        const char* popis;
    } konce[] = {{NaKonciZaznamu, horky, "ending where the records end"},
                 {ZaKoncemZaznamu, neuplny, "one byte past the records"},
                 {PredHraniciSektoru, neuplny, "one byte short of the next header's place"},
                 {NaHraniciSektoru, neuplny, "at the next header's place"},
                 {PredPrvnimZapisem, neuplny, "one byte short of the next header's first write"},
                 {PoPrvnimZapisu, horky, "the next header's first write, its magic zero"},
                 {VZaznamechDalsiho, horky, "in the next segment's records, its magic zero"},
                 {VZaznamechSynchronizovaneho, neuplny, "in the next segment's records, its header synced"},
                 {DalsiSegment, horky, "the next segment whole"},
                 // The next header's magic is no super-journal's end, but for a name that reaches
                 // back to the records (its length field says so).
                 {MagieDalsiho, neuplny, "8 bytes into the next header, its magic synced"},
                 {JmenoDoMagieDalsiho, super, "a super-journal's name ending 8 bytes past the next header's place"}};
    for (const auto& t : tvary) {
        const bool naHranici = (t.sektor + t.zaznamu * (t.stranka + 8)) % t.sektor == 0;
        for (const auto& k : konce) {
            if (naHranici && k.konec == JmenoDoMagieDalsiho)
                continue; // no name fits between the records and the next header
            // Where the records end on a sector boundary, the next header's place is where they end.
            const int stav = naHranici && k.konec == NaHraniciSektoru ? horky : k.stav;
            QTest::addRow("%s, %s", t.popis, k.popis) << t.sektor << t.stranka << t.zaznamu << int(k.konec) << stav;
        }
    }
}

// The ends the engine's writer leaves after a segment's records: right there, or after at least
// the first write of the next header (its whole sector, or a page where a page is smaller). A
// journal that ends anywhere between was cut, and what followed may have been synced and its pages
// written: it is refused as cut, also where it ends in the next header's magic. A super-journal's
// name that ends there is refused as what it is.
void TestOtevreni::konceDeniku()
{
    QFETCH(int, sektor);
    QFETCH(int, stranka);
    QFETCH(int, zaznamu);
    QFETCH(int, konec);
    QFETCH(int, stav);
    const qint64 zaznam = 4 + stranka + 4;
    const qint64 konecZaznamu = sektor + zaznamu * zaznam;
    const qint64 hranice = (konecZaznamu + sektor - 1) / sektor * sektor;
    const qint64 prvniZapis = std::min(stranka, sektor);
    const qint64 delka = konec == NaKonciZaznamu       ? konecZaznamu
                         : konec == ZaKoncemZaznamu    ? konecZaznamu + 1
                         : konec == PredHraniciSektoru ? hranice - 1
                         : konec == NaHraniciSektoru   ? hranice
                         : konec == PredPrvnimZapisem  ? hranice + prvniZapis - 1
                         : konec == PoPrvnimZapisu     ? hranice + prvniZapis
                         : konec == DalsiSegment       ? hranice + sektor + zaznam
                         : konec == MagieDalsiho || konec == JmenoDoMagieDalsiho ? hranice + 8
                                                       : hranice + sektor + 4 + stranka / 2;
    const bool synchronizovana = konec == VZaznamechSynchronizovaneho || konec == DalsiSegment || konec == MagieDalsiho;
    QByteArray d = segmenty(sektor, stranka, zaznamu, synchronizovana, delka);
    if (konec == JmenoDoMagieDalsiho)
        d = d.left(konecZaznamu) + zaznamSuperDeniku(QByteArray(int(delka - konecZaznamu - 20), 'j'), stranka);
    QCOMPARE(qint64(d.size()), delka);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    QVERIFY(zapis(cesta + QStringLiteral("-journal"), d));
    QCOMPARE(int(kdb::denik::precti(cesta)), stav);
}

namespace {

// The leftover whose sync fails, by its inode; 0: none.
ino_t g_nesynchronizovatelny = 0;

int synchronizaceSelze(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_ino == g_nesynchronizovatelny) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

} // namespace

void TestOtevreni::zbytekVyprazdnenPredZapisem_data()
{
    QTest::addColumn<bool>("selze"); // the sync of the emptied leftover fails
    QTest::newRow("synced") << false;
    QTest::newRow("its sync fails") << true;
}

// A leftover in the journal's place that this user can write and that holds nothing to replay is
// emptied, and the emptying synced, before the engine writes the new journal into it. Where it
// cannot be synced, the write is refused before the engine writes anything, and says why.
void TestOtevreni::zbytekVyprazdnenPredZapisem()
try {
    QFETCH(bool, selze);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, 4096, RADKU_ZBYTKU);
    const QString denik = cesta + QStringLiteral("-journal");
    QVERIFY(zapis(denik, QByteArray(1, '\0') + QByteArray(3 * 8192, 'Z')));
    struct stat zbytek {};
    QCOMPARE(::stat(QFile::encodeName(denik).constData(), &zbytek), 0);
    const QByteArray pred = obsah(cesta);
    auto db = testprostredi::otevri(cesta);

    // The leftover's size at each sync of it that the program makes; the engine's own syncs and
    // writes come after the opening of the journal, which makes the program's.
    QList<qint64> synchronizace;
    napodobeni::Napodobeni system({});
    system.predSynchronizaci = [&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_ino == zbytek.st_ino && st.st_dev == zbytek.st_dev)
            synchronizace << qint64(st.st_size);
    };
    if (!selze) {
        db->execute(ZMENA_ZBYTKU);
        QCOMPARE(synchronizace, QList<qint64>{0});
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
        return;
    }
    g_nesynchronizovatelny = zbytek.st_ino;
    kdb::denik::volani().fsync = synchronizaceSelze;
    const auto zpet = qScopeGuard([] { g_nesynchronizovatelny = 0; });
    try {
        db->execute(ZMENA_ZBYTKU);
        QFAIL("the change was written into a leftover that could not be synced");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod() & 0xff, SQLITE_CANTOPEN);
        QCOMPARE(e.chybaSystemu(), EIO);
    }
    QVERIFY(obsah(cesta) == pred);
    QCOMPARE(QFileInfo(denik).size(), qint64(0));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// The engine's writes in a child process, counted in memory the parent shares; the child is killed
// just before the write numbered g_zabitPred (0: never).
long* g_zapisu = nullptr;
long g_zabitPred = 0;

void pocitejZapis()
{
    if (++*g_zapisu == g_zabitPred)
        ::raise(SIGKILL);
}

ssize_t zapisPocitany(int fd, const void* data, size_t n)
{
    pocitejZapis();
    return ::write(fd, data, n);
}

ssize_t zapisNaPocitany(int fd, const void* data, size_t n, off64_t od)
{
    pocitejZapis();
    return ::pwrite64(fd, data, n, od);
}

// A copy of the program, its page cache so small that the change spills in several segments of
// its journal, that runs `zmena` and is killed before its engine's write numbered `pred` (0: it
// ends). The writes it made; -1 where it was not killed as asked.
long zabijPredZapisem(const QString& cesta, const QString& zmena, long pred)
{
    void* sdilene = ::mmap(nullptr, sizeof(long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (sdilene == MAP_FAILED)
        return -1;
    long* zapisu = static_cast<long*>(sdilene);
    *zapisu = 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        g_zapisu = zapisu;
        g_zabitPred = pred;
        sqlite3_vfs* zaklad = sqlite3_vfs_find("unix");
        zaklad->xSetSystemCall(zaklad, "write", reinterpret_cast<sqlite3_syscall_ptr>(zapisPocitany));
        zaklad->xSetSystemCall(zaklad, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(zapisNaPocitany));
        try {
            auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
            db->exec(QStringLiteral("PRAGMA cache_size = 10"));
            db->execute(zmena);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int stav = 0;
    const bool skoncil = pid > 0 && ::waitpid(pid, &stav, 0) == pid;
    const long vysledek = *zapisu;
    ::munmap(sdilene, sizeof(long));
    const bool jakMelo = pred == 0 ? WIFEXITED(stav) && WEXITSTATUS(stav) == 0
                                   : WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL;
    return skoncil && jakMelo ? vysledek : -1;
}

// The synced segments of a journal.
int segmentu(const QByteArray& d, int stranka)
{
    int n = 0;
    for (qint64 hlavicka = 0; hlavicka + HLAVICKA_POLI <= d.size() && d.mid(hlavicka, 8) == MAGIE; ++n) {
        const qint64 sektor = cislo(d, hlavicka + 20);
        const qint64 konec = hlavicka + sektor + qint64(cislo(d, hlavicka + 8)) * (4 + stranka + 4);
        hlavicka = (konec + sektor - 1) / sektor * sektor;
    }
    return n;
}

} // namespace

// A deletion of every row whose journal takes several segments, killed before one of its writes
// (each of the first few, the last, and others drawn at random): every journal it leaves is one
// the engine's writer leaves, and the next opening takes it without a word, every row as it was.
void TestOtevreni::zabitiBehemZapisuDeniku()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, 4096, RADKU_ZBYTKU);
    const QString denik = cesta + QStringLiteral("-journal");
    const QString zmena = QStringLiteral("DELETE FROM vypln");
    const QByteArray pred = obsah(cesta);
    const std::optional<QString> radky = testprostredi::otevri(cesta)->scalarText(RADKY_ZBYTKU);
    QVERIFY(radky && !radky->isEmpty());

    const long zapisu = zabijPredZapisem(cesta, zmena, 0);
    QVERIFY(zapisu > 10);
    QVERIFY(zapis(cesta, pred));
    // Before the last write (the file's), the journal is whole.
    QCOMPARE(zabijPredZapisem(cesta, zmena, zapisu), zapisu);
    QVERIFY2(segmentu(obsah(denik), 4096) >= 3, "the journal has fewer than three synced segments");
    QVERIFY(QFile::remove(denik));

    QList<long> mista{1, 2, 3, 4, 5, zapisu};
#ifdef __SANITIZE_ADDRESS__
    constexpr int NAHODNYCH = 4;
#else
    constexpr int NAHODNYCH = 16;
#endif
    const quint32 seme = QRandomGenerator::global()->generate();
    QRandomGenerator nahoda(seme);
    for (int i = 0; i < NAHODNYCH; ++i)
        mista << long(nahoda.bounded(qint64(1), qint64(zapisu) + 1));
    for (long k : mista) {
        const QString popis = QStringLiteral("killed before write %1 of %2 (seed %3)").arg(k).arg(zapisu).arg(seme);
        QVERIFY2(zapis(cesta, pred), qPrintable(popis));
        QVERIFY2(zabijPredZapisem(cesta, zmena, k) == k, qPrintable(popis));
        try {
            const std::optional<QString> otevrene =
                kdb::Database::open(cesta, nastaveni::hesloDatabaze())->scalarText(RADKY_ZBYTKU);
            QVERIFY2(otevrene == radky, qPrintable(popis + QStringLiteral(": values never committed")));
        } catch (const kdb::DbError& e) {
            QFAIL(qPrintable(popis + QStringLiteral(": ") + kdb::zpravy::text(e, cesta)));
        }
        QVERIFY2(kdb::denik::precti(cesta) == kdb::denik::Stav::Zadny, qPrintable(popis));
        QVERIFY2(pomocnici::druhSouboru(cesta + QStringLiteral("-kontrola")) == 0, qPrintable(popis));
        QFile::remove(denik);
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A backup restored in place while the cut journal stays beside it is refused for that
// journal, and the mark records that refusal: the message says nothing of a mark that could
// not be written.
void TestOtevreni::obnovaBeziDeniku()
try {
    auto slozka = testprostredi::novaSlozka();
    const UriznutyDenik u = uriznutyDenik(*slozka);
    QVERIFY(!u.cesta.isEmpty());
    ocekavejNeuplny(u.cesta);
    QVERIFY(zapis(u.cesta, obsah(u.zaloha)));
    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            kdb::Database::open(u.cesta, nastaveni::hesloDatabaze());
            QFAIL("the restored file opened beside the cut journal");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), kdb::DbError::Soubor::NeprehratelnyDenik);
            QCOMPARE(kdb::zpravy::text(e, u.cesta), textDeniku(u.cesta, NEUPLNY));
        }
    }
    QVERIFY(obsah(u.cesta) == obsah(u.zaloha));
    QVERIFY(obsah(u.cesta + QStringLiteral("-journal")) == u.denik);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// The engine keeps the journal beside the file a link leads to, and so does the check: a
// cut journal there refuses the file opened through the link, and the mark lies there too.
void TestOtevreni::denikPresOdkaz()
try {
    auto slozka = testprostredi::novaSlozka();
    const UriznutyDenik u = uriznutyDenik(*slozka);
    QVERIFY(!u.cesta.isEmpty());
    auto jinde = testprostredi::novaSlozka();
    const QString odkaz = jinde->filePath(QStringLiteral("odkaz.mdb"));
    QVERIFY(QFile::link(u.cesta, odkaz));
    QCOMPARE(kdb::hlidac::cestaEnginu(odkaz), QFileInfo(u.cesta).absoluteFilePath());

    ocekavejNeuplny(odkaz);
    QVERIFY(obsah(u.cesta) == u.soubor);
    QVERIFY(obsah(u.cesta + QStringLiteral("-journal")) == u.denik);
    QVERIFY(QFileInfo::exists(u.cesta + QStringLiteral("-kontrola")));
    QCOMPARE(QDir(jinde->path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{QStringLiteral("odkaz.mdb")});
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A file refused for a cut journal stays refused once the journal is moved away (what is
// left would pass every check), until another file takes its place.
void TestOtevreni::odmitnutiPrezijePresunDeniku()
try {
    auto slozka = testprostredi::novaSlozka();
    const UriznutyDenik u = uriznutyDenik(*slozka);
    QVERIFY(!u.cesta.isEmpty());
    ocekavejNeuplny(u.cesta);
    QVERIFY(QFile::rename(u.cesta + QStringLiteral("-journal"), slozka->filePath(QStringLiteral("presunuty"))));
    for (int pokus = 0; pokus < 2; ++pokus)
        ocekavejNeuplny(u.cesta);
    QVERIFY(obsah(u.cesta) == u.soubor);

    // Restored in place from the copy: the same file by its inode, but not as refused.
    {
        QFile f(u.cesta);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.write(obsah(u.zaloha)) > 0);
    }
    auto db = kdb::Database::open(u.cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);
    QVERIFY(!QFileInfo::exists(u.cesta + QStringLiteral("-kontrola")));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// The file of `u` refused for its cut journal, opened as `otevrena`, and the journal then
// moved away by the user.
void odmitniAPresunDenik(const UriznutyDenik& u, const QString& otevrena)
{
    ocekavejNeuplny(otevrena);
    QVERIFY(QFile::rename(u.cesta + QStringLiteral("-journal"), u.cesta + QStringLiteral("-presunuty")));
}

} // namespace

// Through a link, the refusal's mark lies beside the file the link leads to, and it is read
// there: the file stays refused once its cut journal has been moved away.
void TestOtevreni::odmitnutiPresOdkazuPrezijePresun()
try {
    auto slozka = testprostredi::novaSlozka();
    const UriznutyDenik u = uriznutyDenik(*slozka);
    auto jinde = testprostredi::novaSlozka();
    const QString odkaz = jinde->filePath(QStringLiteral("odkaz.mdb"));
    QVERIFY(!u.cesta.isEmpty() && QFile::link(u.cesta, odkaz));
    odmitniAPresunDenik(u, odkaz);
    QVERIFY(!QTest::currentTestFailed());
    ocekavejNeuplny(odkaz);
    QVERIFY(obsah(u.cesta) == u.soubor);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// Another file put in the place of a refused one is checked, however like the refused one
// it looks: a copy of the backup renamed over it with the refused file's size and time.
void TestOtevreni::odmitnutiPoznaJinySoubor()
try {
    auto slozka = testprostredi::novaSlozka();
    const UriznutyDenik u = uriznutyDenik(*slozka);
    QVERIFY(!u.cesta.isEmpty());
    odmitniAPresunDenik(u, u.cesta);
    QVERIFY(!QTest::currentTestFailed());
    const QString novy = slozka->filePath(QStringLiteral("novy.mdb"));
    QVERIFY(zapis(novy, obsah(u.zaloha)));
    struct stat odmitnuty {};
    QCOMPARE(::stat(QFile::encodeName(u.cesta).constData(), &odmitnuty), 0);
    QCOMPARE(QFileInfo(novy).size(), qint64(odmitnuty.st_size));
    const struct timespec casy[2] = {odmitnuty.st_atim, odmitnuty.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(novy).constData(), casy, 0), 0);
    QVERIFY(::rename(QFile::encodeName(novy).constData(), QFile::encodeName(u.cesta).constData()) == 0);

    auto db = kdb::Database::open(u.cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);
    QVERIFY(!QFileInfo::exists(u.cesta + QStringLiteral("-kontrola")));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestOtevreni::otevrenaKopieNaraziNaDenik_data()
{
    QTest::addColumn<bool>("kontrola");
    QTest::newRow("a read") << false;
    QTest::newRow("the whole-file check") << true;
}

// A connection opened before the crash meets the cut journal at its next read, as an
// opening would: refused, both files unchanged, the file marked, and the refusal told. The
// whole-file check that meets it reports the journal, not a damaged file.
void TestOtevreni::otevrenaKopieNaraziNaDenik()
try {
    QFETCH(bool, kontrola);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    const Havarie& h = havarieVyplne(4096, DELKA);
    QVERIFY(!h.denik.isEmpty());
    QVERIFY(zapis(cesta, h.pred));
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), RADKU);

    // Meanwhile another copy is killed in the middle of its update.
    QVERIFY(zapis(cesta, h.soubor));
    const QString denik = cesta + QStringLiteral("-journal");
    const QByteArray d = uriznuty(h.denik);
    QVERIFY(zapis(denik, d));
    const QByteArray soubor = obsah(cesta);
    QStringList ohlaseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString& c, kdb::DbError::Soubor) { ohlaseno << c; };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });

    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            if (kontrola)
                kdb::overSoubor(*db);
            else
                db->count(QStringLiteral("SELECT count(*) FROM vypln WHERE length(x) = %1").arg(DELKA));
            QFAIL("a connection read beside a journal cut short");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), kdb::DbError::Soubor::NeprehratelnyDenik);
            QCOMPARE(e.kod(), SQLITE_CORRUPT);
            // The engine keeps the refusal's own code for the statement it stopped.
            QCOMPARE(sqlite3_extended_errcode(db->handle()), kdb::hlidac::KOD_NEPREHRATELNY_DENIK);
            // Nothing is left noted that a later failure of the file could be taken for.
            QCOMPARE(kdb::hlidac::prevezmiOdmitnuti(QFileInfo(cesta).absoluteFilePath()), kdb::DbError::Soubor::Zadny);
        }
    }
    QCOMPARE(ohlaseno, (QStringList{QFileInfo(cesta).absoluteFilePath(), QFileInfo(cesta).absoluteFilePath()}));
    QVERIFY(obsah(cesta) == soubor);
    QVERIFY(obsah(denik) == d);
    QCOMPARE(kdb::denik::znacka(QFileInfo(cesta).absoluteFilePath()).druh, kdb::denik::Znacka::NeprehratelnyDenik);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

QByteArray obsahBajtu(const QByteArray& cesta)
{
    QFile f;
    const int fd = ::open(cesta.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArray();
    return f.readAll();
}

} // namespace

// A file reached through a link to a name that is not UTF-8: the journal beside it is judged
// by the engine's own bytes of that name, the cut journal refuses the file, both files stay
// as they were, and the mark beside the file keeps it refused once the journal is moved.
void TestOtevreni::denikJmenaMimoUtf8()
try {
    auto slozka = testprostredi::novaSlozka();
    const UriznutyDenik u = uriznutyDenik(*slozka);
    QVERIFY(!u.cesta.isEmpty());
    const QByteArray cil = QFile::encodeName(slozka->path()) + "/c\355l.mdb";
    QCOMPARE(::rename(QFile::encodeName(u.cesta).constData(), cil.constData()), 0);
    QCOMPARE(::rename(QFile::encodeName(u.cesta + QStringLiteral("-journal")).constData(), (cil + "-journal").constData()), 0);
    auto jinde = testprostredi::novaSlozka();
    const QString odkaz = jinde->filePath(QStringLiteral("odkaz.mdb"));
    QCOMPARE(::symlink(cil.constData(), QFile::encodeName(odkaz).constData()), 0);

    ocekavejNeuplny(odkaz);
    QVERIFY(obsahBajtu(cil) == u.soubor);
    QVERIFY(obsahBajtu(cil + "-journal") == u.denik);
    struct stat st {};
    QCOMPARE(::lstat((cil + "-kontrola").constData(), &st), 0);
    // The message names the journal while it is there, and asks for the restore alone after.
    const QString denik = kdb::jmeno::zBajtu(cil + "-journal");
    QCOMPARE(kdb::zpravy::neprehratelnyDenik(odkaz),
             QStringLiteral("Databáze '%1' je poškozená ! Deník '%2', který u ní zůstal po havárii, je neúplný a "
                            "rozepsané změny podle něj nelze vrátit. Obnovte databázi ze zálohy a deník přesuňte jinam "
                            "(nesmí zůstat u obnovené databáze).")
                 .arg(odkaz, denik));
    QCOMPARE(::rename((cil + "-journal").constData(), QFile::encodeName(slozka->filePath(QStringLiteral("presunuty"))).constData()), 0);
    ocekavejNeuplny(odkaz);
    QVERIFY(obsahBajtu(cil) == u.soubor);
    QCOMPARE(kdb::zpravy::neprehratelnyDenik(odkaz), kdb::zpravy::poskozena(odkaz));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestOtevreni::jmenaSouboru_data()
{
    QTest::addColumn<QByteArray>("bajty");
    QTest::newRow("UTF-8 with Czech letters") << QByteArray("/tmp/\xc5\x99\xc3\xad\xc5\xa1" "e.mdb");
    QTest::newRow("four bytes a character") << QByteArray("/tmp/\xf0\x9f\x98\x80.mdb");
    QTest::newRow("a Latin-2 byte") << QByteArray("/tmp/c\355l.mdb");
    QTest::newRow("an overlong slash") << QByteArray("/tmp/a\xc0\xaf" "b");
    QTest::newRow("an encoded surrogate") << QByteArray("/tmp/\xed\xa0\x80x");
    QTest::newRow("a sequence cut at the end") << QByteArray("/tmp/x\xc5");
    // A pair whose second half lies where the bytes outside UTF-8 are kept.
    QTest::newRow("a character whose low surrogate is DCA9") << QByteArray("/tmp/\xf0\x9f\x92\xa9.mdb");
    QTest::newRow("ending in a letter of two bytes") << QByteArray("/tmp/d\xc3\xadlna-\xc5\x99");
    QTest::newRow("ending in a character of three bytes") << QByteArray("/tmp/cena\xe2\x82\xac");
    QTest::newRow("ending in a character of four bytes") << QByteArray("/tmp/x\xf0\x9f\x92\xa9");
    // No UTF-8 sequence starts with 0xF8..0xFF, even where the bytes after would complete one.
    QTest::newRow("0xF8 before three continuation bytes") << QByteArray("/tmp/\xf8\x90\x80\x80.mdb");
    QTest::newRow("0xFC before three continuation bytes") << QByteArray("/tmp/\xfc\x80\x80\x80.mdb");
    QTest::newRow("0xFF and 0xFE") << QByteArray("/tmp/\xff\xfe.mdb");
}

// The engine's bytes of a file name survive its text: also those that are no UTF-8 come
// back as they were, each as a character of its own.
void TestOtevreni::jmenaSouboru()
{
    QFETCH(QByteArray, bajty);
    const QString text = kdb::jmeno::zBajtu(bajty);
    QCOMPARE(kdb::jmeno::naBajty(text), bajty);
    QCOMPARE(kdb::jmeno::naBajty(text + QStringLiteral("-journal")), bajty + "-journal");
    if (QString::fromUtf8(bajty).toUtf8() == bajty)
        QCOMPARE(text, QString::fromUtf8(bajty));
}

void TestOtevreni::necitelnyDenik_data()
{
    QTest::addColumn<QString>("co");
    QTest::addColumn<int>("stav");
    QTest::addColumn<int>("odmitnuti"); // DbError::Soubor of the opening's refusal
    QTest::addColumn<QString>("zprava"); // its message: %1 the file, %2 its journal
    const QString cizi = QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku '%2' je %3, a ne deník: "
                                        "program nic takového nepoužije ani neodstraní. Databázi lze otevřít, až %4 "
                                        "odtud odstraníte.");
    QTest::newRow("no journal") << "nic" << int(kdb::denik::Stav::Zadny) << int(kdb::DbError::Soubor::Zadny) << QString();
    QTest::newRow("the journal itself, whole") << "denik" << int(kdb::denik::Stav::Horky) << int(kdb::DbError::Soubor::Zadny)
                                               << QString();
    QTest::newRow("a folder") << "slozka" << int(kdb::denik::Stav::Neuplny) << int(kdb::DbError::Soubor::CiziDenik)
                              << cizi.arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("složka"),
                                          QStringLiteral("ji"));
    const QString necitelny = QStringLiteral("Databázi '%1' nelze otevřít ! Deník '%2', který u ní zůstal, nemůže "
                                             "tento uživatel systému číst a zapisovat, a proto jej program nemůže "
                                             "použít ani podle něj vrátit rozepsané změny.");
    QTest::newRow("a journal of this user's that it may not read")
        << "bezPrav" << int(kdb::denik::Stav::Necitelny) << int(kdb::DbError::Soubor::NecitelnyDenik)
        << necitelny + QStringLiteral(" Deník patří tomuto uživateli systému: dejte si nejdříve právo jej číst a "
                                      "zapisovat; databázi pak otevřete znovu.");
    QTest::newRow("a journal of a user the system knows no name of")
        << "bezJmena" << int(kdb::denik::Stav::Necitelny) << int(kdb::DbError::Soubor::NecitelnyDenik)
        << necitelny + QStringLiteral(" Vlastník deníku (uživatel systému číslo %3) musí nejdříve tomuto uživateli "
                                      "systému dovolit deník číst a zapisovat; databázi pak otevřete znovu.");
    QTest::newRow("an immutable journal of this user's")
        << "nemenny" << int(kdb::denik::Stav::Horky) << int(kdb::DbError::Soubor::NecitelnyDenik)
        << necitelny + QStringLiteral(" Deník má příznak, který nedovoluje jej změnit ani odstranit nikomu, ani "
                                      "správci systému: ten příznak musí nejdříve zrušit správce systému.");
    QTest::newRow("a symbolic link to another file's whole journal")
        << "odkaz" << int(kdb::denik::Stav::Neuplny) << int(kdb::DbError::Soubor::CiziDenik)
        << cizi.arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("symbolický odkaz"), QStringLiteral("jej"));
}

// What stands in the journal's place and is no journal (a folder; a symbolic link, whose target
// may be another file's journal, whose pages would go into this file) is neither followed nor
// replayed: the opening is refused, saying what stands there and naming it, both files stay as
// they are and nothing is marked, and the file opens once it is gone. No journal at all is none.
// A journal this user may not read and write is refused as such, not as cut: nothing is marked, and
// the refusal names who lets it be used (its owner, this user itself where it is this user's, or
// the system's administrator, who alone lifts the immutable attribute); done so, the file opens,
// replayed.
void TestOtevreni::necitelnyDenik()
try {
    QFETCH(QString, co);
    QFETCH(int, stav);
    QFETCH(int, odmitnuti);
    QFETCH(QString, zprava);
    auto slozka = testprostredi::novaSlozka();
    const Havarie& h = havarieVyplne(4096, DELKA);
    QVERIFY(!h.denik.isEmpty());
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    const QString denik = cesta + QStringLiteral("-journal");
    QVERIFY(zapis(cesta, h.soubor));
    std::unique_ptr<pomocnici::BezPrekonaniPrav> bezPrav;
    // The journal's owner, as the refusal names it: this user, or one the system knows no name of.
    QString vlastnik;
    // The attribute that keeps even root from writing a file, while it is set.
    Nemenny nemenny;
    if (co == QLatin1String("denik") || co == QLatin1String("bezPrav") || co == QLatin1String("bezJmena") ||
        co == QLatin1String("nemenny")) {
        QVERIFY(zapis(denik, h.denik));
        if (co == QLatin1String("nemenny")) {
            if (!nemenny.nastav(denik))
                QSKIP("the file system here has no immutable files, or this user cannot make one");
        } else if (co == QLatin1String("bezPrav")) {
            QVERIFY(QFile::setPermissions(denik, QFile::WriteOwner));
            bezPrav = std::make_unique<pomocnici::BezPrekonaniPrav>();
            vlastnik = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        } else if (co == QLatin1String("bezJmena")) {
            constexpr uid_t BEZ_JMENA = 4299;
            if (::geteuid() != 0 || ::getpwuid(BEZ_JMENA))
                QSKIP("giving the journal a user without a name takes root and a free user number");
            QCOMPARE(::chown(QFile::encodeName(denik).constData(), BEZ_JMENA, BEZ_JMENA), 0);
            QVERIFY(QFile::setPermissions(denik, QFile::ReadOwner | QFile::WriteOwner));
            // The folder lets that user reach its journal: the refusal names that user.
            QCOMPARE(::chmod(QFile::encodeName(slozka->path()).constData(), 0711), 0);
            bezPrav = std::make_unique<pomocnici::BezPrekonaniPrav>();
            vlastnik = QString::number(BEZ_JMENA);
        }
    } else if (co == QLatin1String("slozka")) {
        QVERIFY(QDir(slozka->path()).mkdir(QStringLiteral("kalvem.mdb-journal")));
    } else if (co == QLatin1String("odkaz")) {
        const QString ciziDenik = slozka->filePath(QStringLiteral("cizi.mdb-journal"));
        QVERIFY(zapis(ciziDenik, h.denik));
        QVERIFY(QFile::link(ciziDenik, denik));
    }
    QCOMPARE(int(kdb::denik::precti(cesta)), stav);
    const QByteArray soubor = obsah(cesta);
    if (odmitnuti == int(kdb::DbError::Soubor::Zadny))
        return;
    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            kdb::Database::open(cesta, nastaveni::hesloDatabaze());
            QFAIL("the file opened beside a journal it may not use");
        } catch (const kdb::DbError& e) {
            QCOMPARE(int(e.soubor()), odmitnuti);
            QCOMPARE(kdb::zpravy::text(e, cesta), zprava.arg(cesta, denik).replace(QStringLiteral("%3"), vlastnik));
        }
    }
    QVERIFY(obsah(cesta) == soubor);
    QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);
    if (co == QLatin1String("bezPrav") || co == QLatin1String("bezJmena") || co == QLatin1String("nemenny")) {
        // Done as the refusal says: this user gives itself the right (its own rights, not root's
        // power over every file), its owner gives it, or the administrator lifts the attribute.
        if (co == QLatin1String("bezPrav"))
            QVERIFY(QFile::setPermissions(denik, QFile::ReadOwner | QFile::WriteOwner));
        else if (co == QLatin1String("bezJmena"))
            QVERIFY(QFile::setPermissions(denik, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                     QFile::WriteOther));
        else
            QVERIFY(nemenny.zrus());
        // Opened with this user's rights alone (root's power over every file still taken away).
        const QString pred = slozka->filePath(QStringLiteral("pred.mdb"));
        QVERIFY(zapis(pred, h.pred));
        const QString radky = QStringLiteral("SELECT group_concat(hex(substr(x, 1, 8))) FROM vypln");
        auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QCOMPARE(db->scalarText(radky), kdb::Database::open(pred, nastaveni::hesloDatabaze())->scalarText(radky));
        QCOMPARE(pomocnici::druhSouboru(denik), mode_t(0));
        QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);
        return;
    }
    if (co == QLatin1String("odkaz")) {
        QVERIFY(obsah(slozka->filePath(QStringLiteral("cizi.mdb-journal"))) == h.denik);
        QVERIFY(QFile::remove(denik));
    } else {
        QVERIFY(QDir(slozka->path()).rmdir(QStringLiteral("kalvem.mdb-journal")));
    }
    QVERIFY(kdb::Database::open(cesta, nastaveni::hesloDatabaze())->count(QStringLiteral("SELECT count(*) FROM vypln")) > 0);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

namespace {

// The refusal of a file beside another program's log in its WAL file's place.
QString odmitnutiVedleLogu(const QString& cesta, const QString& wal)
{
    return QStringLiteral("Databázi '%1' nelze otevřít ! Deník zápisu napřed '%2', který tento program nepoužívá, u ní "
                          "zanechal jiný program, a mohou v něm být změny uložené tím programem, které v databázi ještě "
                          "nejsou. Databázi musí nejdříve otevřít program, který deník zanechal, a ukončit v ní režim "
                          "deníku zápisu napřed. Deník neodstraňujte: změny v něm by se ztratily.")
        .arg(cesta, wal);
}

// The refusal of a file whose header says WAL mode.
QString rezimWal(const QString& cesta)
{
    return QStringLiteral("Databázi '%1' nelze otevřít ! Jiný program ji převedl do režimu deníku zápisu napřed, který "
                          "tento program nepoužívá. Databázi musí nejdříve otevřít program, který ji do tohoto režimu "
                          "převedl, a režim deníku zápisu napřed v ní ukončit.")
        .arg(cesta);
}

} // namespace

void TestOtevreni::vedleDatabaze_data()
{
    QTest::addColumn<QString>("wal"); // what stands in the WAL file's place
    QTest::addColumn<QString>("shm"); // and in the shared-memory file's
    QTest::addColumn<QString>("nazev"); // what the refusal says stands there; "": the file opens
    QTest::addColumn<QString>("zajmeno");
    // A file of its own there is taken for another program's log ("deník zápisu napřed").
    QTest::newRow("bytes in the WAL file's place, a link to a file in the shared memory's")
        << "bajty" << "odkaz" << QStringLiteral("deník zápisu napřed") << QString();
    QTest::newRow("links to a file in both places") << "odkaz" << "odkaz" << QStringLiteral("symbolický odkaz")
                                                    << QStringLiteral("jej");
    QTest::newRow("links to a missing name in both places")
        << "odkazNikam" << "odkazNikam" << QStringLiteral("symbolický odkaz") << QStringLiteral("jej");
    QTest::newRow("a named pipe in the WAL file's place") << "roura" << "nic" << QStringLiteral("pojmenovaná roura")
                                                          << QStringLiteral("ji");
    QTest::newRow("a file with another name in the WAL file's place")
        << "jmeno" << "nic" << QStringLiteral("soubor, který má ještě jiné jméno") << QStringLiteral("jej");
    QTest::newRow("a file with another name in the WAL file's place, one named as a temporary file of it")
        << "jmenoDocasne" << "nic" << QStringLiteral("soubor, který má ještě jiné jméno") << QStringLiteral("jej");
    QTest::newRow("an empty file in the WAL file's place") << "prazdny" << "odkaz" << QString() << QString();
    QTest::newRow("a link to a file in the shared memory's place alone") << "nic" << "odkaz" << QString() << QString();
    QTest::newRow("a link to a missing name in the shared memory's place alone")
        << "nic" << "odkazNikam" << QString() << QString();
}

// The program never uses the engine's WAL mode: whatever stands at the names of its WAL file and
// shared-memory file beside the database is never followed, written, made, given away or removed.
// Where the engine would take what stands in the WAL file's place for a log to read the file
// through (anything but an empty file), every statement is refused, saying what stands there and
// naming the place, an open session's too; nothing is marked, and the file opens once it is gone.
void TestOtevreni::vedleDatabaze()
try {
    QFETCH(QString, wal);
    QFETCH(QString, shm);
    QFETCH(QString, nazev);
    QFETCH(QString, zajmeno);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, 4096, 30);
    const QString cil = slozka->filePath(QStringLiteral("klic"));
    const QByteArray tajne = "ssh-ed25519 AAAA tajne\n";
    QVERIFY(zapis(cil, tajne));
    struct stat pred {};
    QCOMPARE(::stat(QFile::encodeName(cil).constData(), &pred), 0);
    const QString chybi = slozka->filePath(QStringLiteral("chybi"));
    const QString walCesta = cesta + QStringLiteral("-wal");
    const QString shmCesta = cesta + QStringLiteral("-shm");
    const auto poloz = [&](const QString& co, const QString& kam) {
        if (co == QLatin1String("bajty"))
            return zapis(kam, QByteArray(4096, 'x'));
        if (co == QLatin1String("prazdny"))
            return zapis(kam, QByteArray());
        if (co == QLatin1String("odkaz"))
            return QFile::link(cil, kam);
        if (co == QLatin1String("odkazNikam"))
            return QFile::link(chybi, kam);
        if (co == QLatin1String("roura"))
            return ::mkfifo(QFile::encodeName(kam).constData(), 0600) == 0;
        if (co == QLatin1String("jmeno"))
            return ::link(QFile::encodeName(cil).constData(), QFile::encodeName(kam).constData()) == 0;
        // A name of the kind the program gives its own temporary files is no less another's here.
        if (co == QLatin1String("jmenoDocasne"))
            return ::link(QFile::encodeName(cil).constData(), QFile::encodeName(kam).constData()) == 0 &&
                   ::link(QFile::encodeName(cil).constData(),
                          QFile::encodeName(slozka->filePath(QLatin1Char('.') + QFileInfo(kam).fileName() +
                                                             QStringLiteral(".kalvem-AbC123")))
                              .constData()) == 0;
        return true;
    };
    QStringList slyseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString& c, kdb::DbError::Soubor o) {
        slyseno << c + QLatin1Char(' ') + QString::number(int(o));
    };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });
    // A session opened before: its next statement meets what was put there meanwhile.
    auto relace = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QVERIFY(poloz(wal, walCesta) && poloz(shm, shmCesta));
    const mode_t druhWal = pomocnici::druhSouboru(walCesta);
    const QByteArray soubor = obsah(cesta);
    const QString pocet = QStringLiteral("SELECT count(*) FROM vypln");

    if (nazev.isEmpty()) {
        QCOMPARE(relace->count(pocet), 30);
        relace.reset();
        auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QCOMPARE(db->execute(QStringLiteral("DELETE FROM vypln WHERE rowid <= 10")), 10);
        QCOMPARE(db->count(pocet), 20);
        QCOMPARE(slyseno, QStringList());
    } else {
        const QString zprava = zajmeno.isEmpty()
                                   ? odmitnutiVedleLogu(cesta, walCesta)
                                   : QStringLiteral("Databázi '%1' nelze otevřít ! Na místě jejího deníku zápisu napřed "
                                                    "'%2', který tento program nepoužívá, je %3: program nic takového "
                                                    "nepoužije ani neodstraní. Databázi lze otevřít, až %4 odtud "
                                                    "odstraníte.")
                                         .arg(cesta, walCesta, nazev, zajmeno);
        try {
            relace->count(pocet);
            QFAIL("the open session read the file beside something in its WAL file's place");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), kdb::DbError::Soubor::CiziDenik);
            QCOMPARE(kdb::zpravy::text(e, cesta), zprava);
        }
        relace.reset();
        QCOMPARE(slyseno, QStringList{cesta + QLatin1Char(' ') + QString::number(int(kdb::DbError::Soubor::CiziDenik))});
        for (int pokus = 0; pokus < 2; ++pokus) {
            try {
                kdb::Database::open(cesta, nastaveni::hesloDatabaze());
                QFAIL("the file opened beside something in its WAL file's place");
            } catch (const kdb::DbError& e) {
                QCOMPARE(e.soubor(), kdb::DbError::Soubor::CiziDenik);
                QCOMPARE(kdb::zpravy::text(e, cesta), zprava);
            }
        }
        QVERIFY(obsah(cesta) == soubor);
        QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);
    }
    // Nothing there was followed, written, made, given away or removed.
    QCOMPARE(obsah(cil), tajne);
    struct stat po {};
    QCOMPARE(::stat(QFile::encodeName(cil).constData(), &po), 0);
    QCOMPARE(po.st_uid, pred.st_uid);
    QCOMPARE(po.st_gid, pred.st_gid);
    QCOMPARE(po.st_mode, pred.st_mode);
    QCOMPARE(po.st_nlink, pred.st_nlink + (wal == QLatin1String("jmeno") ? 1 : wal == QLatin1String("jmenoDocasne") ? 2 : 0));
    QCOMPARE(pomocnici::druhSouboru(chybi), mode_t(0));
    QCOMPARE(pomocnici::druhSouboru(walCesta), druhWal);
    QCOMPARE(pomocnici::druhSouboru(shmCesta), shm == QLatin1String("nic") ? mode_t(0) : mode_t(S_IFLNK));
    if (wal == QLatin1String("bajty"))
        QCOMPARE(obsah(walCesta), QByteArray(4096, 'x'));
    if (wal == QLatin1String("prazdny"))
        QCOMPARE(QFileInfo(walCesta).size(), qint64(0));
    if (nazev.isEmpty())
        return;

    QVERIFY(QFile::remove(walCesta));
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->execute(QStringLiteral("DELETE FROM vypln WHERE rowid <= 10")), 10);
    QCOMPARE(db->count(pocet), 20);
    QCOMPARE(obsah(cil), tajne);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestOtevreni::odstraneniNepouzitelneho_data()
{
    QTest::addColumn<QString>("co");
    QTest::addColumn<bool>("zapisovatelny"); // this user may write it
    QTest::addColumn<bool>("odstranen");
    QTest::newRow("an empty file this user may not write") << "prazdny" << false << true;
    QTest::newRow("a file of zeros this user may only read") << "nuly" << false << true;
    QTest::newRow("an empty file with another name") << "jmeno" << true << true;
    QTest::newRow("an empty file this user may write") << "prazdny" << true << false;
    QTest::newRow("a file of zeros this user may write") << "nuly" << true << false;
    QTest::newRow("a crash's journal this user may only read") << "denik" << false << false;
    QTest::newRow("a file whose first byte is not 0, only readable") << "bajt" << false << false;
    QTest::newRow("a link to an empty file") << "odkaz" << true << false;
    QTest::newRow("a folder") << "slozka" << true << false;
    QTest::newRow("nothing") << "nic" << true << false;
}

// Only a regular file that holds nothing the engine would replay and that this user cannot use
// for a journal is removed from the journal's place to make way for a new one; another name it
// has keeps the file.
void TestOtevreni::odstraneniNepouzitelneho()
{
    QFETCH(QString, co);
    QFETCH(bool, zapisovatelny);
    QFETCH(bool, odstranen);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    const QString denik = cesta + QStringLiteral("-journal");
    const QString jinde = slozka->filePath(QStringLiteral("jinde"));
    QVERIFY(zapis(jinde, QByteArray()));
    const Havarie& h = havarieVyplne(4096, DELKA);
    QVERIFY(!h.denik.isEmpty());
    if (co == QLatin1String("prazdny"))
        QVERIFY(zapis(denik, QByteArray()));
    else if (co == QLatin1String("nuly"))
        QVERIFY(zapis(denik, QByteArray(8192, '\0')));
    else if (co == QLatin1String("jmeno"))
        QVERIFY(::link(QFile::encodeName(jinde).constData(), QFile::encodeName(denik).constData()) == 0);
    else if (co == QLatin1String("denik"))
        QVERIFY(zapis(denik, h.denik));
    else if (co == QLatin1String("bajt"))
        QVERIFY(zapis(denik, QByteArray(1, '\1') + QByteArray(8191, '\0')));
    else if (co == QLatin1String("odkaz"))
        QVERIFY(QFile::link(jinde, denik));
    else if (co == QLatin1String("slozka"))
        QVERIFY(QDir().mkdir(denik));
    if (!zapisovatelny)
        QVERIFY(QFile::setPermissions(denik, QFile::ReadOwner));
    const pomocnici::BezPrekonaniPrav bezPrav;
    const mode_t druh = pomocnici::druhSouboru(denik);
    errno = EEXIST;
    QCOMPARE(kdb::denik::odstranNepouzitelny(QFile::encodeName(cesta)), odstranen);
    if (!odstranen)
        QCOMPARE(errno, EEXIST);
    QCOMPARE(pomocnici::druhSouboru(denik), odstranen ? mode_t(0) : druh);
    QCOMPARE(pomocnici::druhSouboru(jinde), mode_t(S_IFREG));
}

// A file that asks the engine for WAL mode itself (another program of the same key turned it so)
// is refused, in words that say so: the engine would make and write its WAL file and
// shared-memory file, through whatever stands at their names. Nothing is marked. A WAL file
// beside an empty file, which the engine would remove, stays too.
void TestOtevreni::souborVRezimuWal()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, 4096, 30);
    {
        sqlite3* hole = havarie::pripojHole(cesta, 4096);
        char* chyba = nullptr;
        QCOMPARE(sqlite3_exec(hole, "PRAGMA journal_mode = WAL; DELETE FROM vypln WHERE rowid <= 10", nullptr, nullptr,
                              &chyba),
                 SQLITE_OK);
        QCOMPARE(sqlite3_close(hole), SQLITE_OK);
    }
    QCOMPARE(pomocnici::druhSouboru(cesta + QStringLiteral("-wal")), mode_t(0));
    const QString cil = slozka->filePath(QStringLiteral("klic"));
    const QByteArray tajne = "ssh-ed25519 AAAA tajne\n";
    QVERIFY(zapis(cil, tajne));
    QVERIFY(QFile::link(cil, cesta + QStringLiteral("-shm")));
    const QByteArray soubor = obsah(cesta);
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QFAIL("a file in WAL mode opened");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod() & 0xff, SQLITE_CANTOPEN);
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::RezimWal);
        QCOMPARE(kdb::zpravy::text(e, cesta), rezimWal(cesta));
    }
    QCOMPARE(pomocnici::druhSouboru(cesta + QStringLiteral("-shm")), mode_t(S_IFLNK));
    QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);
    QVERIFY(obsah(cesta) == soubor);
    QCOMPARE(obsah(cil), tajne);
    QCOMPARE(pomocnici::druhSouboru(cesta + QStringLiteral("-wal")), mode_t(0));

    const QString prazdny = slozka->filePath(QStringLiteral("prazdny.mdb"));
    QVERIFY(zapis(prazdny, QByteArray()));
    QVERIFY(QFile::link(cil, prazdny + QStringLiteral("-wal")));
    try {
        kdb::Database::open(prazdny, nastaveni::hesloDatabaze());
    } catch (const kdb::DbError&) {
    }
    QCOMPARE(pomocnici::druhSouboru(prazdny + QStringLiteral("-wal")), mode_t(S_IFLNK));
    QCOMPARE(obsah(cil), tajne);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestOtevreni::denikJinehoProgramu_data()
{
    QTest::addColumn<bool>("odstranen"); // the log was removed, as nobody may do
    QTest::newRow("the log stays") << false;
    QTest::newRow("the log was removed") << true;
}

// Another program that turned the file to WAL mode and was killed after a commit left the change
// in its log alone. The file is refused in words that never ask for the log's removal: beside
// the log, that program must open the file first; without it (removed all the same), the file
// still says WAL mode, and is refused so. Nothing at the log's or the shared memory's names is
// made, changed or removed, nothing is marked, and once that program has left WAL mode, the
// file opens, with the change where the log was kept.
void TestOtevreni::denikJinehoProgramu()
try {
    QFETCH(bool, odstranen);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, 4096, 30);
    const QString wal = cesta + QStringLiteral("-wal");
    const QString shm = cesta + QStringLiteral("-shm");
    QVERIFY(havarie::zabijVRezimuWal(cesta, 4096, QStringLiteral("DELETE FROM vypln WHERE rowid <= 10")));
    QVERIFY(QFileInfo(wal).size() > 0);
    if (odstranen)
        QVERIFY(QFile::remove(wal));
    const QByteArray soubor = obsah(cesta);
    const QByteArray log = obsah(wal);
    const QByteArray pamet = obsah(shm);
    // Each opening is refused once, as a session hears it.
    QStringList slyseno;
    kdb::hlidac::priOdmitnutiDeniku() = [&](const QString& c, kdb::DbError::Soubor o) {
        slyseno << c + QLatin1Char(' ') + QString::number(int(o));
    };
    const auto bezHlaseni = qScopeGuard([] { kdb::hlidac::priOdmitnutiDeniku() = nullptr; });
    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            kdb::Database::open(cesta, nastaveni::hesloDatabaze());
            QFAIL("the file opened beside another program's log, or in WAL mode");
        } catch (const kdb::DbError& e) {
            QCOMPARE(e.soubor(), odstranen ? kdb::DbError::Soubor::RezimWal : kdb::DbError::Soubor::CiziDenik);
            QCOMPARE(kdb::zpravy::text(e, cesta), odstranen ? rezimWal(cesta) : odmitnutiVedleLogu(cesta, wal));
            QCOMPARE(slyseno, QStringList(pokus + 1, cesta + QLatin1Char(' ') + QString::number(int(e.soubor()))));
        }
    }
    QVERIFY(obsah(cesta) == soubor);
    QCOMPARE(QFileInfo::exists(wal), !odstranen);
    QVERIFY(QFileInfo::exists(shm));
    QVERIFY(obsah(wal) == log);
    QVERIFY(obsah(shm) == pamet);
    QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);

    // The other program opens the file and leaves WAL mode.
    {
        sqlite3* hole = havarie::pripojHole(cesta, 4096);
        QCOMPARE(sqlite3_exec(hole, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_close(hole), SQLITE_OK);
    }
    QVERIFY(!QFileInfo::exists(wal));
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM vypln")), odstranen ? 30 : 20);
    QCOMPARE(db->scalarText(QStringLiteral("PRAGMA journal_mode")).value_or(QString()), QStringLiteral("delete"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// While the other program still has the file open in WAL mode (its log empty), the look that tells
// WAL mode cannot hold the file alone, and never waits for it: the opening fails at once, plainly,
// and nothing is made or marked. Once that program has closed it, the file is refused as in WAL
// mode.
void TestOtevreni::walOtevrenyJinymProgramem()
try {
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, 4096, 30);
    const QString wal = cesta + QStringLiteral("-wal");
    sqlite3* hole = havarie::pripojHole(cesta, 4096);
    QCOMPARE(sqlite3_exec(hole, "PRAGMA journal_mode = WAL; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
             SQLITE_OK);
    QCOMPARE(QFileInfo(wal).size(), qint64(0));
    int cekani = 0;
    kdb::priCekaniNaZamek() = [&] { ++cekani; };
    const auto bezHlaseni = qScopeGuard([] { kdb::priCekaniNaZamek() = nullptr; });
    const QByteArray soubor = obsah(cesta);
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QFAIL("the file opened in WAL mode");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod() & 0xff, SQLITE_CANTOPEN);
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::Zadny);
    }
    QCOMPARE(cekani, 0);
    QVERIFY(obsah(cesta) == soubor);
    QCOMPARE(QFileInfo(wal).size(), qint64(0));
    QCOMPARE(kdb::denik::znacka(cesta).druh, kdb::denik::Znacka::Zadna);

    QCOMPARE(sqlite3_close(hole), SQLITE_OK);
    QVERIFY(!QFileInfo::exists(wal));
    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QFAIL("the file opened in WAL mode");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.soubor(), kdb::DbError::Soubor::RezimWal);
    }
    QCOMPARE(cekani, 0);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

// A journal is judged only when the engine finds nobody writing: beside a connection that
// holds the write lock, whatever lies there is that writer's journal in the making, however
// short, and the opening neither refuses nor marks the file.
void TestOtevreni::denikPisiciKopieSeNecte()
try {
    testprostredi::SouborDatabaze soubor;
    soubor.db.reset();
    auto jina = testprostredi::otevri(soubor.cesta);
    kdb::Transaction zapis(*jina);
    // A header that promises five records, and none of them yet.
    QByteArray hlavicka(512, '\0');
    hlavicka.replace(0, 8, QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
    qToBigEndian<quint32>(5, hlavicka.data() + 8);
    qToBigEndian<quint32>(quint32(QFileInfo(soubor.cesta).size() / 4096), hlavicka.data() + 16);
    qToBigEndian<quint32>(512, hlavicka.data() + 20);
    qToBigEndian<quint32>(4096, hlavicka.data() + 24);
    const QString denik = soubor.cesta + QStringLiteral("-journal");
    {
        QFile f(denik);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(hlavicka), qint64(hlavicka.size()));
    }
    auto db = kdb::Database::open(soubor.cesta, nastaveni::hesloDatabaze());
    QVERIFY(db->count(QStringLiteral("SELECT count(*) FROM uzivatele")) > 0);
    QVERIFY(!QFileInfo::exists(soubor.cesta + QStringLiteral("-kontrola")));
    QVERIFY(obsah(denik) == hlavicka);
    QFile::remove(denik);
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
