#include "tst_otevreni.h"

#include "support/havarie.h"
#include "support/testprostredi.h"

#include "core/nastaveni.h"
#include "db/database.h"
#include "db/sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <chrono>
#include <future>
#include <thread>

namespace {

constexpr int RADKU = 3000;
constexpr int DELKA = 500;

// A file with `stranka`-byte cipher pages, RADKU rows of random bytes in the table
// "vypln", and a length that is a multiple of 4096 bytes, so that the length does not tell
// the page size.
QString souborSVyplni(QTemporaryDir& slozka, int stranka)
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
        for (int i = 0; i < RADKU; ++i)
            db->exec(QStringLiteral("INSERT INTO vypln VALUES (randomblob(%1))").arg(DELKA));
        t.commit();
    }
    for (int i = 0; QFileInfo(cesta).size() % 4096 != 0 && i < 1000; ++i)
        db->exec(QStringLiteral("INSERT INTO uzivatelske_nastaveni (uzivatel, typ, polozka) VALUES ('x', 'y', '%1')").arg(i));
    return cesta;
}

// A raw keyed connection as the program makes one, without its collation (the table
// "vypln" needs none).
sqlite3* pripojPrimo(const QString& cesta, int stranka)
{
    const QByteArray p = QFile::encodeName(cesta);
    const QByteArray klic = nastaveni::hesloDatabaze().toUtf8();
    const QByteArray sifra = QStringLiteral("PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = %1; "
                                            "PRAGMA kdf_iter = 64000;")
                                 .arg(stranka)
                                 .toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, klic.constData(), int(klic.size()));
    sqlite3_exec(db, sifra.constData(), nullptr, nullptr, nullptr);
    return db;
}

QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Another copy holds the file alone while it commits: the opening waits for it, as every
// later statement would, and then sees what it wrote.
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
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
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
    }
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QVERIFY(!QFileInfo::exists(cesta + QStringLiteral("-journal")));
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
}

void TestOtevreni::zkracenyDenik_data()
{
    QTest::addColumn<int>("stranka");
    QTest::addColumn<int>("delka");
    for (int stranka : {1024, 4096}) {
        for (int delka : {0, 20, 512, 10000})
            QTest::addRow("%d-byte pages, journal cut to %d bytes", stranka, delka) << stranka << delka;
    }
}

// A journal cut short after the crash (a copy of the file without all of it, a file
// system that lost its end): the engine rolls back what is left, and the file keeps the
// pages that the killed transaction had written. The opening refuses the damaged file,
// and nothing writes into it after the rollback: it stays as the rollback left it, with
// the index that the opening would otherwise add still missing.
void TestOtevreni::zkracenyDenik()
try {
    QFETCH(int, stranka);
    QFETCH(int, delka);
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = souborSVyplni(*slozka, stranka);
    testprostredi::otevri(cesta)->exec(QStringLiteral("DROP INDEX kalvem_system"));
    const QString denik = cesta + QStringLiteral("-journal");

    // Rows twice as long: the table's pages split, and the new pages go to the end of the file.
    QVERIFY(havarie::zabijUprostredTransakce(cesta, stranka,
                                             QStringLiteral("UPDATE vypln SET x = randomblob(%1)").arg(2 * DELKA)));
    QVERIFY(QFileInfo(denik).size() > 10000);
    QVERIFY(QFile::resize(denik, delka));

    // The same files rolled back by a bare connection: what the rollback alone leaves.
    auto vzor = testprostredi::novaSlozka();
    const QString vzorCesta = vzor->filePath(QStringLiteral("vzor.mdb"));
    QVERIFY(QFile::copy(cesta, vzorCesta));
    QVERIFY(QFile::copy(denik, vzorCesta + QStringLiteral("-journal")));
    sqlite3* holy = pripojPrimo(vzorCesta, stranka);
    sqlite3_exec(holy, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close_v2(holy);

    try {
        kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QFAIL("the damaged file opened");
    } catch (const kdb::DbError& e) {
        QVERIFY2(e.jePoskozeny(), qPrintable(e.text()));
        QCOMPARE(e.kod(), SQLITE_CORRUPT);
    }
    QCOMPARE(QFileInfo::exists(denik), QFileInfo::exists(vzorCesta + QStringLiteral("-journal")));
    QVERIFY(obsah(cesta) == obsah(vzorCesta));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
