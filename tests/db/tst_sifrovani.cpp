#include "tst_sifrovani.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "core/heslo.h"
#include "core/nastaveni.h"
#include "db/ochrana/kopie.h"
#include "db/sqlite.h"
#include "db/ochrana/vytvoreni.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The tables of the file read by the engine alone with SQLCipher 3's settings and cipher
// pages of `stranka` bytes, as the command-line client opens it; -1 when it cannot be read.
int tabulekPriStrance(const QString& cesta, int stranka)
{
    sqlite3* db = nullptr;
    int tabulek = -1;
    if (sqlite3_open_v2(QFile::encodeName(cesta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray klic = nastaveni::hesloDatabaze().toUtf8();
        const QByteArray nastav = QStringLiteral("PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = %1; "
                                                 "PRAGMA kdf_iter = 64000;")
                                      .arg(stranka)
                                      .toUtf8();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_key(db, klic.constData(), int(klic.size())) == SQLITE_OK
            && sqlite3_exec(db, nastav.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr)
                   == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            tabulek = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return tabulek;
}

QString puvodni(QTemporaryDir& slozka, const QString& jmeno)
{
    const QString cesta = slozka.filePath(jmeno);
    QFile::copy(QStringLiteral(":/fixtures/kalvem-sqlcipher3.mdb"), cesta);
    QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner);
    return cesta;
}

} // namespace

void TestSifrovani::ulozenySouborSeOtevre()
try {
    // Made once by the program's own creation with the default key, administrator
    // password "a"; see tests/fixtures/README.
    auto slozka = testprostredi::novaSlozka();
    const QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(":/fixtures/kalvem-sqlcipher3.mdb"), cesta));
    QVERIFY(QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner));

    try {
        kdb::Database::open(cesta, QStringLiteral("jinyklic42"));
        QFAIL("another key opened the file");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod(), SQLITE_NOTADB);
    }

    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")), 24);
    QCOMPARE(db->scalarText(QStringLiteral("SELECT hodnota1 FROM uzivatelske_nastaveni WHERE polozka = 'verze'")).value_or(QString()),
             QStringLiteral("3"));
    const auto hash = db->scalarText(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = 'Administrator'"));
    QVERIFY(hash && heslo::overHeslo(QStringLiteral("a"), *hash));
    // Written and read back under the same settings.
    QCOMPARE(db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
    db.reset();
    db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->scalarText(QStringLiteral("SELECT oop FROM oop")).value_or(QString()), QStringLiteral("Štít"));
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}

void TestSifrovani::velikostStranky_data()
{
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<int>("stranka");
    QTest::newRow("new file") << "novy" << 4096;
    QTest::newRow("older file, written") << "puvodni" << 1024;
    QTest::newRow("older file, a multiple of 4096 bytes") << "puvodni nasobek" << 1024;
    QTest::newRow("copy of an older file") << "kopie puvodniho" << 4096;
    QTest::newRow("copy of a new file") << "kopie noveho" << 4096;
}

// New files have 4096-byte cipher pages; older files keep their 1024-byte pages through
// every opening and write; a copy is a new file.
void TestSifrovani::velikostStranky()
try {
    QFETCH(QString, soubor);
    QFETCH(int, stranka);
    auto slozka = testprostredi::novaSlozka();
    QString cesta = slozka->filePath(QStringLiteral("kalvem.mdb"));
    if (soubor == QLatin1String("novy")) {
        kdb::vytvorDatabazi(cesta, nastaveni::hesloDatabaze(), QStringLiteral("a"));
    } else if (soubor.startsWith(QLatin1String("puvodni"))) {
        cesta = puvodni(*slozka, QStringLiteral("kalvem.mdb"));
        auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
        QCOMPARE(db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
        // The size tells the opening which page size to try first; a multiple of 4096
        // bytes does not tell it, and both are tried.
        const bool nasobek = soubor.endsWith(QLatin1String("nasobek"));
        for (int i = 0; (QFileInfo(cesta).size() % 4096 == 0) != nasobek; ++i) {
            QVERIFY(i < 10000);
            db->execute(QStringLiteral("INSERT INTO pracovnici (pracovnik) VALUES (?)"), QStringLiteral("Pracovník %1").arg(i));
        }
    } else {
        const QString zdroj = slozka->filePath(QStringLiteral("zdroj.mdb"));
        if (soubor == QLatin1String("kopie puvodniho"))
            QVERIFY(QFile::copy(puvodni(*slozka, QStringLiteral("p.mdb")), zdroj));
        else
            kdb::vytvorDatabazi(zdroj, nastaveni::hesloDatabaze(), QStringLiteral("a"));
        {
            auto db = kdb::Database::open(zdroj, nastaveni::hesloDatabaze());
            QCOMPARE(db->execute(QStringLiteral("INSERT INTO oop (oop) VALUES ('Štít')")), 1);
        }
        QCOMPARE(kopie::vytvorKopii(zdroj, cesta, nastaveni::hesloDatabaze()), kopie::Vysledek::Zkopirovano);
    }

    QCOMPARE(tabulekPriStrance(cesta, stranka), 24);
    QCOMPARE(tabulekPriStrance(cesta, stranka == 4096 ? 1024 : 4096), -1);
    auto db = kdb::Database::open(cesta, nastaveni::hesloDatabaze());
    QCOMPARE(db->scalarText(QStringLiteral("PRAGMA page_size")).value_or(QString()), QString::number(stranka));
    if (soubor != QLatin1String("novy"))
        QCOMPARE(db->scalarText(QStringLiteral("SELECT oop FROM oop")).value_or(QString()), QStringLiteral("Štít"));
    db.reset();
    try {
        kdb::Database::open(cesta, QStringLiteral("jinyklic42"));
        QFAIL("another key opened the file");
    } catch (const kdb::DbError& e) {
        QCOMPARE(e.kod(), SQLITE_NOTADB);
    }
} catch (const kdb::DbError& e) {
    QFAIL(qPrintable(e.text()));
}
