#include "tst_otevrenisouboru.h"

#include "support/nahradniotvirac.h"
#include "support/scriptedprompts.h"
#include "support/trpelivost.h"

#include "ui/otevrenisouboru.h"
#include "ui/otvirac.h"
#include "ui/prace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/wait.h>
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

// Whether the process `pid` is neither running nor left as a zombie of this process.
bool pochovan(pid_t pid)
{
    errno = 0;
    return ::waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// What the program may meet when it starts an opener: no process descriptor (pidfd_open
// failing, as on a kernel before 5.3 or in a sandbox that forbids it), and a SIGCHLD that
// whoever started the program left ignored. Back as before at the end.
class Okolnosti {
public:
    Okolnosti(bool deskriptor, bool sigchldIgnorovan)
        : m_otevri(Otvirac::otevriDeskriptor)
    {
        if (!deskriptor) {
            Otvirac::otevriDeskriptor = [](pid_t) {
                errno = ENOSYS;
                return -1;
            };
        }
        ::sigaction(SIGCHLD, nullptr, &m_sigchld);
        if (sigchldIgnorovan)
            ::signal(SIGCHLD, SIG_IGN);
    }
    ~Okolnosti()
    {
        Otvirac::otevriDeskriptor = m_otevri;
        ::sigaction(SIGCHLD, &m_sigchld, nullptr);
    }
    Okolnosti(const Okolnosti&) = delete;
    Okolnosti& operator=(const Okolnosti&) = delete;

private:
    int (*m_otevri)(pid_t);
    struct sigaction m_sigchld {};
};

struct Okolnost {
    const char* popis;
    bool deskriptor;
    bool sigchldIgnorovan;
};
constexpr Okolnost S_DESKRIPTOREM{"", true, false};
constexpr Okolnost BEZ_DESKRIPTORU{", without a process descriptor", false, false};
constexpr Okolnost SIGCHLD_IGNOROVAN{", SIGCHLD ignored", true, true};
constexpr Okolnost OBOJI{", without a process descriptor and SIGCHLD ignored", false, true};

// How long a message stays with the event loop running, as a message box stays until the
// user answers; longer than the opener is asked for its end without a descriptor.
constexpr int CTENI_MS = 500;

// Prompts whose message runs the event loop while it shows, as a message box does. One
// message at a time: one that comes while another shows is only recorded, so that a report
// repeated from the loop shows as one more text instead of nesting without end.
class PromptySeSmyckou : public ScriptedPrompts {
protected:
    Volba ukazZpravu(const Zprava& z) override
    {
        const Volba volba = ScriptedPrompts::ukazZpravu(z);
        if (!m_ukazuje) {
            m_ukazuje = true;
            QEventLoop smycka;
            QTimer::singleShot(CTENI_MS, &smycka, &QEventLoop::quit);
            smycka.exec();
            m_ukazuje = false;
        }
        return volba;
    }

private:
    bool m_ukazuje = false;
};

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
    QTest::addColumn<bool>("deskriptor");
    QTest::addColumn<bool>("sigchldIgnorovan");
    const QByteArray sh = "/bin/sh";
    const struct {
        const char* popis;
        int kod;
        QByteArray interpret;
        bool otevreno;
    } odpovedi[] = {
        {"started", 0, sh, true},
        {"no program for the type", 3, sh, false},
        {"the program failed to start", 4, sh, false},
        {"the opener cannot be started", 0, "/nonexistent", false},
    };
    for (const Okolnost& o : {S_DESKRIPTOREM, BEZ_DESKRIPTORU, SIGCHLD_IGNOROVAN, OBOJI}) {
        for (const auto& a : odpovedi) {
            QTest::addRow("%s%s", a.popis, o.popis)
                << a.kod << "zakon.pdf" << a.interpret << a.otevreno << o.deskriptor << o.sigchldIgnorovan;
        }
    }
    QTest::newRow("spaces, quotes and shell characters") << 0 << "a b 'c' \"d\" $e;f&g|h`i`*.pdf" << sh << true << true << false;
    QTest::newRow("a name that looks like an option or a URL") << 0 << "-x file:y.pdf" << sh << true << true << false;
}

// The opener gets the file's absolute path as its one argument; its exit status decides,
// also where the program has no descriptor of the process or was started with SIGCHLD
// ignored.
void TestOtevreniSouboru::odpovedOtvirace()
{
    QFETCH(int, kod);
    QFETCH(QString, nazev);
    QFETCH(QByteArray, interpret);
    QFETCH(bool, otevreno);
    QFETCH(bool, deskriptor);
    QFETCH(bool, sigchldIgnorovan);
    ScriptedPrompts p;
    QTemporaryDir slozka;
    const QString cesta = novySoubor(slozka, nazev);
    NahradniOtvirac otvirac(kod, false, interpret);
    const bool spusten = QFile::exists(QFile::decodeName(interpret));
    const int deskriptoru = otevrenychDeskriptoru();
    const Okolnosti okolnosti(deskriptor, sigchldIgnorovan);

    QCOMPARE(otevriSoubor(cesta, ZPRAVA), otevreno);
    QCOMPARE(p.texty(), otevreno ? QStringList{} : QStringList{ZPRAVA});
    QCOMPARE(otvirac.volani(), spusten ? QList<QStringList>{{cesta}} : QList<QStringList>{});
    // Nothing of the opener is kept once it has answered: no descriptor, no zombie.
    QCOMPARE(otevrenychDeskriptoru(), deskriptoru);
    QCOMPARE(otvirac.procesy().size(), spusten ? 1 : 0);
    for (const pid_t pid : otvirac.procesy())
        QVERIFY2(pochovan(pid), qPrintable(QString::number(pid)));
}

void TestOtevreniSouboru::otviracOdpoviVcas_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<bool>("deskriptor");
    for (const Okolnost& o : {S_DESKRIPTOREM, BEZ_DESKRIPTORU}) {
        QTest::addRow("it runs the program until it closes%s", o.popis) << 0 << o.deskriptor;
        QTest::addRow("it finds no program only after the wait%s", o.popis) << 3 << o.deskriptor;
    }
}

// An opener that has not ended within the wait counts as started: the window goes on, and
// a failure it reports later still shows, once while its message box runs the event loop.
// During the wait the hourglass shows and work runs, so that the main window neither closes
// nor changes the database.
void TestOtevreniSouboru::otviracOdpoviVcas()
{
    QFETCH(int, kod);
    QFETCH(bool, deskriptor);
    PromptySeSmyckou p;
    QTemporaryDir slozka;
    const QString cesta = novySoubor(slozka, QStringLiteral("zakon.pdf"));
    NahradniOtvirac otvirac(kod, true);
    const Okolnosti okolnosti(deskriptor, false);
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
    QCOMPARE(otvirac.procesy().size(), 1);
    QVERIFY(pochovan(otvirac.procesy().constFirst()));
}

void TestOtevreniSouboru::konciJednou_data()
{
    QTest::addColumn<bool>("deskriptor");
    for (const Okolnost& o : {S_DESKRIPTOREM, BEZ_DESKRIPTORU})
        QTest::addRow("watched%s", o.popis) << o.deskriptor;
}

// The opener's end is reported once, however long the event loop runs on after it.
void TestOtevreniSouboru::konciJednou()
{
    QFETCH(bool, deskriptor);
    NahradniOtvirac stin(3);
    const Okolnosti okolnosti(deskriptor, false);
    const std::unique_ptr<Otvirac> otvirac(
        Otvirac::spust(QStandardPaths::findExecutable(QStringLiteral("xdg-open")), QStringLiteral("zakon.pdf"), nullptr));
    QVERIFY(otvirac);
    const QSignalSpy konce(otvirac.get(), &Otvirac::skoncil);
    CEKEJ_VERIFY(!otvirac->bezi(), trpelivost::poSignalu(konce));
    // A second report would come from the descriptor, readable still, in the next passes of
    // the loop, or from the asking timer, which ticks every tenth of a second: the loop runs
    // on past several of its ticks.
    CEKEJ_NEPRIJDE(konce.count() > 1, trpelivost::poCase(CTENI_MS));
    QCOMPARE(konce.count(), 1);
    QVERIFY(!otvirac->uspel());
    QCOMPARE(stin.procesy().size(), 1);
    QVERIFY(pochovan(stin.procesy().constFirst()));
}

void TestOtevreniSouboru::konecPriOtevirani_data()
{
    QTest::addColumn<bool>("deskriptor");
    QTest::newRow("with a process descriptor") << true;
    QTest::newRow("without a process descriptor") << false;
}

// The program ends while the opener still runs (it runs the viewer): the program ends
// normally and says nothing, and the opener runs on.
void TestOtevreniSouboru::konecPriOtevirani()
{
    QFETCH(bool, deskriptor);
    QTemporaryDir slozka;
    const QString cesta = novySoubor(slozka, QStringLiteral("zakon.pdf"));
    NahradniOtvirac otvirac(0, true);
    QProcess program;
    program.setProgram(QStringLiteral(KONEC_PRI_OTEVIRANI));
    program.setArguments(deskriptor ? QStringList{cesta} : QStringList{cesta, QStringLiteral("bez-deskriptoru")});
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(prostredi);
    program.start();
    QVERIFY(program.waitForFinished(TRPELIVOST_MS));
    const QByteArray vystup = program.readAllStandardError();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, vystup.constData());
    QCOMPARE(otvirac.volani(), QList<QStringList>{{cesta}});
    // Still waiting for its release, so still running.
    CEKEJ_VERIFY(otvirac.uvolni(), trpelivost::nikdy);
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

// The program ignores SIGXFSZ (and the test runner, as the program starts, so does this
// test); the opener, and the viewer it starts, begin with every signal at its default.
void TestOtevreniSouboru::signalyOtvirace()
{
    struct sigaction sa {};
    QCOMPARE(::sigaction(SIGXFSZ, nullptr, &sa), 0);
    QVERIFY(sa.sa_handler == SIG_IGN);
    const auto predtim = std::signal(SIGPIPE, SIG_IGN);
    ScriptedPrompts p;
    QTemporaryDir slozka;
    NahradniOtvirac otvirac(0);
    const bool otevreno = otevriSoubor(novySoubor(slozka, QStringLiteral("zakon.pdf")), ZPRAVA);
    std::signal(SIGPIPE, predtim);
    QVERIFY(otevreno);
    NahradniOtvirac::pockejNaOtvirace();
    // Signals 1 to 31; the C library keeps the two above them for its threads.
    const quint64 klasicke = (quint64(1) << 31) - 1;
    QCOMPARE(otvirac.ignorovane().size(), 1);
    QCOMPARE(otvirac.ignorovane().constFirst() & klasicke, quint64(0));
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
