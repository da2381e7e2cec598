#include "tst_nastaveni.h"

#include "core/nastaveni.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString KLIC = QStringLiteral("[Volby]\ndatabaze=/data/kalvem.mdb\nheslodatabaze=tajne\n");
const QString BEZ_KLICE = QStringLiteral("[Volby]\ndatabaze=/data/kalvem.mdb\n");

// The access bits of the file that `cesta` leads to; 0 when there is none.
mode_t pravaSouboru(const QString& cesta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(cesta).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// The settings file as an installation or the user left it: `obsah` (null: no file) readable
// by all, and with `odkaz` reached through a symbolic link to a file in another folder.
// Returns the file the settings are written into, or "" when it could not be made.
QString pripravNastaveni(bool slozka, const QString& obsah, bool odkaz, const QTemporaryDir& jinde)
{
    const QString soubor = nastaveni::soubor();
    const QString slozkaNastaveni = QFileInfo(soubor).absolutePath();
    QDir(slozkaNastaveni).removeRecursively();
    if (slozka && !QDir().mkpath(slozkaNastaveni))
        return {};
    const QString cil = odkaz ? jinde.filePath(QStringLiteral("sdilene.ini")) : soubor;
    QFile::remove(cil);
    if (!obsah.isNull()) {
        QFile f(cil);
        if (!f.open(QIODevice::WriteOnly) || f.write(obsah.toUtf8()) < 0)
            return {};
        f.close();
        if (!f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
            return {};
    }
    if (odkaz && !QFile::link(cil, soubor))
        return {};
    return cil;
}

// Removes the observer of writes however the test ends.
struct Pozorovatel {
    explicit Pozorovatel(std::function<void()> f) { nastaveni::predZapisem() = std::move(f); }
    ~Pozorovatel() { nastaveni::predZapisem() = nullptr; }
};

} // namespace

void TestNastaveni::souborSKlicem_data()
{
    QTest::addColumn<bool>("slozka");   // the settings folder exists
    QTest::addColumn<QString>("obsah"); // the file before; null: none
    QTest::addColumn<bool>("odkaz");    // the settings file is a link to a file elsewhere
    QTest::addColumn<QString>("zapis"); // the setting the program writes then
    QTest::addColumn<int>("prava");     // of the file written into, while written and after
    QTest::newRow("key put in by the installation, a login writes") << true << KLIC << false << "lastlogin" << 0600;
    QTest::newRow("no settings folder yet, the key written") << false << QString() << false << "heslodatabaze" << 0600;
    QTest::newRow("no file, the key written") << true << QString() << false << "heslodatabaze" << 0600;
    QTest::newRow("a file without the key, the key written") << true << BEZ_KLICE << false << "heslodatabaze" << 0600;
    QTest::newRow("a file without the key, a login writes") << true << BEZ_KLICE << false << "lastlogin" << 0644;
    QTest::newRow("a link to a file with the key, a login writes") << true << KLIC << true << "lastlogin" << 0600;
    QTest::newRow("a link to a file without the key, the key written")
        << true << BEZ_KLICE << true << "heslodatabaze" << 0600;
}

// The file is private from before the key reaches it, not made private afterwards.
void TestNastaveni::souborSKlicem()
{
    QFETCH(bool, slozka);
    QFETCH(QString, obsah);
    QFETCH(bool, odkaz);
    QFETCH(QString, zapis);
    QFETCH(int, prava);
    const auto jinde = testprostredi::novaSlozka();
    const QString cil = pripravNastaveni(slozka, obsah, odkaz, *jinde);
    QVERIFY(!cil.isEmpty());

    mode_t priZapisu = 0;
    bool zapsanoDoSouboru = false;
    {
        Pozorovatel p([&] { priZapisu = pravaSouboru(cil); });
        QVERIFY(nastaveni::zapis(zapis, QStringLiteral("Novák")));
    }
    const QString soubor = nastaveni::soubor();
    QFile f(cil);
    if (f.open(QIODevice::ReadOnly))
        zapsanoDoSouboru = QString::fromUtf8(f.readAll()).contains(QStringLiteral("Nov"));
    QCOMPARE(priZapisu, mode_t(prava));
    QCOMPARE(pravaSouboru(cil), mode_t(prava));
    QVERIFY(zapsanoDoSouboru);
    QCOMPARE(QFileInfo(soubor).isSymLink(), odkaz);
    QCOMPARE(nastaveni::cti(zapis), QStringLiteral("Novák"));
    if (obsah == KLIC)
        QCOMPARE(nastaveni::hesloDatabaze(), QStringLiteral("tajne"));
    QDir(QFileInfo(soubor).absolutePath()).removeRecursively();
}

void TestNastaveni::klicPriCteni_data()
{
    QTest::addColumn<QString>("obsah");
    QTest::addColumn<bool>("odkaz");
    QTest::addColumn<int>("prava");
    QTest::newRow("key put in by the installation") << KLIC << false << 0600;
    QTest::newRow("a link to a file with the key") << KLIC << true << 0600;
    QTest::newRow("a file without the key is left as it is") << BEZ_KLICE << false << 0644;
}

// A key that the program did not write is protected when the program reads the settings
// at its start, before it writes anything.
void TestNastaveni::klicPriCteni()
{
    QFETCH(QString, obsah);
    QFETCH(bool, odkaz);
    QFETCH(int, prava);
    const auto jinde = testprostredi::novaSlozka();
    const QString cil = pripravNastaveni(true, obsah, odkaz, *jinde);
    QVERIFY(!cil.isEmpty());
    const QByteArray predtim = [&] {
        QFile f(cil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    bool zapsano = false;
    {
        Pozorovatel p([&] { zapsano = true; });
        QCOMPARE(nastaveni::cti(QStringLiteral("databaze")), QStringLiteral("/data/kalvem.mdb"));
    }
    QCOMPARE(pravaSouboru(cil), mode_t(prava));
    QVERIFY(!zapsano);
    QFile f(cil);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), predtim);
    QCOMPARE(QFileInfo(nastaveni::soubor()).isSymLink(), odkaz);
    QDir(QFileInfo(nastaveni::soubor()).absolutePath()).removeRecursively();
}
