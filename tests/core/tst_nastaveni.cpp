#include "tst_nastaveni.h"

#include "core/nastaveni.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

mode_t pravaSouboru(const QString& cesta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(cesta).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

} // namespace

void TestNastaveni::souborSKlicem_data()
{
    QTest::addColumn<QString>("predtim"); // how the file came to be
    QTest::addColumn<QString>("zapis");   // the setting the program writes then
    QTest::addColumn<int>("prava");
    QTest::newRow("key put in by the installation, a login writes") << "klic" << "lastlogin" << 0600;
    QTest::newRow("no file, the key written") << "" << "heslodatabaze" << 0600;
    QTest::newRow("a file without the key, the key written") << "bez klice" << "heslodatabaze" << 0600;
    QTest::newRow("a file without the key, a login writes") << "bez klice" << "lastlogin" << 0644;
}

void TestNastaveni::souborSKlicem()
{
    QFETCH(QString, predtim);
    QFETCH(QString, zapis);
    QFETCH(int, prava);
    const mode_t maska = ::umask(022);
    const QString soubor = nastaveni::soubor();
    QFile::remove(soubor);
    if (!predtim.isEmpty()) {
        auto s = nastaveni::otevri();
        s->setValue(QStringLiteral("Volby/databaze"), QStringLiteral("/data/kalvem.mdb"));
        if (predtim == QLatin1String("klic"))
            s->setValue(QStringLiteral("Volby/heslodatabaze"), QStringLiteral("tajne"));
        s->sync();
        QCOMPARE(pravaSouboru(soubor), mode_t(0644));
    }

    const bool zapsano = nastaveni::zapis(zapis, QStringLiteral("Novák"));
    const mode_t po = pravaSouboru(soubor);
    const QString klic = nastaveni::hesloDatabaze();
    QFile::remove(soubor);
    ::umask(maska);
    QVERIFY(zapsano);
    QCOMPARE(po, mode_t(prava));
    if (predtim == QLatin1String("klic"))
        QCOMPARE(klic, QStringLiteral("tajne"));
}
