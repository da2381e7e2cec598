#include "tst_sifrovani.h"

#include "support/testprostredi.h"

#include "db/database.h"
#include "core/heslo.h"
#include "core/nastaveni.h"
#include "db/sqlite.h"

#include <QFile>
#include <QTest>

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
