#include "tst_otevrenisouboru.h"

#include "support/nahradniotvirac.h"
#include "support/scriptedprompts.h"
#include "support/trpelivost.h"

#include "ui/otevrenisouboru.h"
#include "ui/prace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString ZPRAVA = QStringLiteral("Nelze najít asociovaný program");

QString novySoubor(const QTemporaryDir& slozka, const QString& nazev)
{
    const QString cesta = slozka.filePath(nazev);
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(cesta));
    return cesta;
}

int otevrenychDeskriptoru()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

// Takes the files handed to Qt's own opener.
class QtOtvirac : public QObject {
    Q_OBJECT
public:
    QtOtvirac() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "otevri"); }
    ~QtOtvirac() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList soubory;
public slots:
    void otevri(const QUrl& url) { soubory << url.toLocalFile(); }
};

} // namespace

void TestOtevreniSouboru::odpovedOtvirace_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QByteArray>("interpret");
    QTest::addColumn<bool>("otevreno");
    const QByteArray sh = "/bin/sh";
    QTest::newRow("started") << 0 << "zakon.pdf" << sh << true;
    QTest::newRow("no program for the type") << 3 << "zakon.pdf" << sh << false;
    QTest::newRow("the program failed to start") << 4 << "zakon.pdf" << sh << false;
    QTest::newRow("the opener cannot be started") << 0 << "zakon.pdf" << QByteArray("/nonexistent") << false;
    QTest::newRow("spaces, quotes and shell characters") << 0 << "a b 'c' \"d\" $e;f&g|h`i`*.pdf" << sh << true;
    QTest::newRow("a name that looks like an option or a URL") << 0 << "-x file:y.pdf" << sh << true;
}

// The opener gets the file's absolute path as its one argument; its exit status decides.
void TestOtevreniSouboru::odpovedOtvirace()
{
    QFETCH(int, kod);
    QFETCH(QString, nazev);
    QFETCH(QByteArray, interpret);
    QFETCH(bool, otevreno);
    ScriptedPrompts p;
    QTemporaryDir slozka;
    const QString cesta = novySoubor(slozka, nazev);
    NahradniOtvirac otvirac(kod, false, interpret);
    const bool spusten = QFile::exists(QFile::decodeName(interpret));
    const int deskriptoru = otevrenychDeskriptoru();

    QCOMPARE(otevriSoubor(cesta, ZPRAVA), otevreno);
    QCOMPARE(p.texty(), otevreno ? QStringList{} : QStringList{ZPRAVA});
    QCOMPARE(otvirac.volani(), spusten ? QList<QStringList>{{cesta}} : QList<QStringList>{});
    // Nothing of the opener is kept once it has answered.
    QCOMPARE(otevrenychDeskriptoru(), deskriptoru);
}

void TestOtevreniSouboru::otviracOdpoviVcas_data()
{
    QTest::addColumn<int>("kod");
    QTest::newRow("it runs the program until it closes") << 0;
    QTest::newRow("it finds no program only after the wait") << 3;
}

// An opener that has not ended within the wait counts as started: the window goes on, and
// a failure it reports later still shows. During the wait the hourglass shows and work runs,
// so that the main window neither closes nor changes the database.
void TestOtevreniSouboru::otviracOdpoviVcas()
{
    QFETCH(int, kod);
    ScriptedPrompts p;
    QTemporaryDir slozka;
    const QString cesta = novySoubor(slozka, QStringLiteral("zakon.pdf"));
    NahradniOtvirac otvirac(kod, true);
    bool pracePriCekani = false;
    Qt::CursorShape kurzorPriCekani = Qt::ArrowCursor;
    QTimer::singleShot(0, [&] {
        pracePriCekani = prace::bezi();
        if (const QCursor* k = QApplication::overrideCursor())
            kurzorPriCekani = k->shape();
    });

    QVERIFY(otevriSoubor(cesta, ZPRAVA));
    QVERIFY(pracePriCekani);
    QCOMPARE(kurzorPriCekani, Qt::WaitCursor);
    QVERIFY(!prace::bezi());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(p.texty(), QStringList{});
    otvirac.uvolni();
    NahradniOtvirac::pockejNaOtvirace();
    QCOMPARE(p.texty(), kod == 0 ? QStringList{} : QStringList{ZPRAVA});
    QCOMPARE(otvirac.volani(), QList<QStringList>{{cesta}});
}

// The program ends while the opener still runs (it runs the viewer): the program ends
// normally and says nothing, and the opener runs on.
void TestOtevreniSouboru::konecPriOtevirani()
{
    QTemporaryDir slozka;
    const QString cesta = novySoubor(slozka, QStringLiteral("zakon.pdf"));
    NahradniOtvirac otvirac(0, true);
    QProcess program;
    program.setProgram(QStringLiteral(KONEC_PRI_OTEVIRANI));
    program.setArguments({cesta});
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(prostredi);
    program.start();
    QVERIFY(program.waitForFinished(TRPELIVOST_MS));
    const QByteArray vystup = program.readAllStandardError();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, vystup.constData());
    QCOMPARE(otvirac.volani(), QList<QStringList>{{cesta}});
    // Still waiting for its release, so still running.
    QTRY_VERIFY_WITH_TIMEOUT(otvirac.uvolni(), TRPELIVOST_MS);
}

// The opener and the viewer it starts read nothing of the program's input (the terminal it
// was started from).
void TestOtevreniSouboru::vstupOtvirace()
{
    ScriptedPrompts p;
    QTemporaryDir slozka;
    const QString cesta = novySoubor(slozka, QStringLiteral("zakon.pdf"));
    NahradniOtvirac otvirac(0);
    int roura[2];
    QCOMPARE(::pipe2(roura, O_CLOEXEC), 0);
    const int vstup = ::dup(STDIN_FILENO);
    QVERIFY(vstup >= 0);
    QCOMPARE(::dup2(roura[0], STDIN_FILENO), STDIN_FILENO);
    const bool otevreno = otevriSoubor(cesta, ZPRAVA);
    ::dup2(vstup, STDIN_FILENO);
    for (const int fd : {vstup, roura[0], roura[1]})
        ::close(fd);
    QVERIFY(otevreno);
    QCOMPARE(otvirac.vstupy(), QStringList{QStringLiteral("/dev/null")});
}

// Without xdg-open on the path, Qt's own opener decides.
void TestOtevreniSouboru::bezOtvirace()
{
    ScriptedPrompts p;
    QTemporaryDir slozka, prazdna;
    const QString cesta = novySoubor(slozka, QStringLiteral("zakon.pdf"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(prazdna.path()));
    {
        QtOtvirac qt;
        QVERIFY(otevriSoubor(cesta, ZPRAVA));
        QCOMPARE(qt.soubory, QStringList{cesta});
        QCOMPARE(p.texty(), QStringList{});
    }
    // The offscreen platform opens nothing.
    QVERIFY(!otevriSoubor(cesta, ZPRAVA));
    QCOMPARE(p.texty(), QStringList{ZPRAVA});
    qputenv("PATH", path);
}

#include "tst_otevrenisouboru.moc"
