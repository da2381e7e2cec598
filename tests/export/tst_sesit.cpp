#include "tst_sesit.h"

#include "pomoc.h"

#include "db/ochrana/umisteni.h"
#include "db/ochrana/zpravy.h"
#include "export/sesit.h"
#include "export/ui/behexportu.h"
#include "support/mezsouboru.h"
#include "support/scriptedprompts.h"
#include "support/testprostredi.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString L = QStringLiteral("L");
const QString KONEC(QChar(sesit::KONEC_ZKRACENEHO));
const QString A(QLatin1Char('a'));
const QString PAR = QStringLiteral("\U0001F600"); // one character, two UTF-16 codes

// While it lives, the process can open `volne` more files and no others.
class BezDeskriptoru {
public:
    explicit BezDeskriptoru(int volne = 0)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_puvodni);
        const int volny = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(volny);
        rlimit mez = m_puvodni;
        mez.rlim_cur = rlim_t(volny + volne);
        m_nastaveno = volny >= 0 && ::setrlimit(RLIMIT_NOFILE, &mez) == 0;
    }
    ~BezDeskriptoru() { ::setrlimit(RLIMIT_NOFILE, &m_puvodni); }
    bool nastaveno() const { return m_nastaveno; }

private:
    rlimit m_puvodni{};
    bool m_nastaveno = false;
};

} // namespace

void TestSesit::adresaBunky_data()
{
    QTest::addColumn<int>("radek");
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<QString>("adresa");
    QTest::newRow("first") << 0 << 0 << "A1";
    QTest::newRow("Z") << 11 << 25 << "Z12";
    QTest::newRow("AA") << 0 << 26 << "AA1";
    QTest::newRow("AZ") << 0 << 51 << "AZ1";
    QTest::newRow("BA") << 0 << 52 << "BA1";
    QTest::newRow("ZZ") << 0 << 701 << "ZZ1";
    QTest::newRow("AAA") << 0 << 702 << "AAA1";
    QTest::newRow("last") << 1048575 << 16383 << "XFD1048576";
}

void TestSesit::adresaBunky()
{
    QFETCH(int, radek);
    QFETCH(int, sloupec);
    QFETCH(QString, adresa);
    QCOMPARE(sesit::adresaBunky(radek, sloupec), adresa);
}

void TestSesit::dlouheTexty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("precteny");
    const QString cr(QChar(0x0D));
    // Every escaped character is seven of the counted ones, a pair of UTF-16 codes one.
    QTest::newRow("fits") << A.repeated(32767) << A.repeated(32767);
    QTest::newRow("one too many") << A.repeated(32768) << A.repeated(32766) + KONEC;
    QTest::newRow("escape fits") << A.repeated(32760) + cr << A.repeated(32760) + cr;
    QTest::newRow("escape over the end") << A.repeated(32761) + cr << A.repeated(32761) + KONEC;
    QTest::newRow("escaped underscore over the end")
        << A.repeated(32762) + QStringLiteral("_x0041_") << A.repeated(32762) + KONEC;
    QTest::newRow("pair counts once") << A.repeated(32765) + PAR + QStringLiteral("bc")
                                      << A.repeated(32765) + PAR + KONEC;
    QTest::newRow("pair over the end") << A.repeated(32766) + PAR + QStringLiteral("b") << A.repeated(32766) + KONEC;
    QTest::newRow("escapes only") << cr.repeated(5000) << cr.repeated(4680) + KONEC;
}

// A text reads back whole or cut to what a cell holds, the cut marked; the cell after it
// and the rows below are kept, and the cut cells are counted with the first one's place.
void TestSesit::dlouheTexty()
{
    QFETCH(QString, text);
    QFETCH(QString, precteny);
    const bool zkracen = precteny != text;
    auto slozka = testprostredi::novaSlozka();
    sesit::Sesit s(slozka->filePath(QStringLiteral("t.xlsx")));
    s.zacni({QStringLiteral("Jiný"), L});
    sesit::List& l = *s.list(L);
    l.text(0, 0, QStringLiteral("krátký"));
    l.text(11, 1, text);
    l.cislo(11, 2, 7);
    l.text(12, 3, text);
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    QCOMPARE(x.hodnota(L, "A1"), QStringLiteral("krátký"));
    QCOMPARE(x.hodnota(L, "B12"), precteny);
    QCOMPARE(x.hodnota(L, "C12"), QStringLiteral("7"));
    QCOMPARE(x.hodnota(L, "D13"), precteny);
    QCOMPARE(s.zkraceni().pocet, zkracen ? 2 : 0);
    QCOMPARE(s.zkraceni().list, zkracen ? L : QString());
    QCOMPARE(s.zkraceni().bunka, zkracen ? QStringLiteral("B12") : QString());
}

void TestSesit::cislaMimoFormat_data()
{
    QTest::addColumn<double>("cislo");
    QTest::addColumn<QString>("text");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << QStringLiteral("-inf");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
    // Its 16 digits are 1.797693134862316E+308, beyond the largest double.
    QTest::newRow("first too large") << 1.7976931348623155e308 << QStringLiteral("1.7976931348623155e+308");
    QTest::newRow("17 digits") << 10000000000000002.0 << QStringLiteral("10000000000000002");
    QTest::newRow("17 digits below 1") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
    QTest::newRow("largest") << -std::numeric_limits<double>::max() << QStringLiteral("-1.7976931348623157e+308");
}

// A number the format cannot hold is written as its text, also where a cell copies it, and
// every reader opens the file: the cells beside it stay numbers, and the file passes its proof.
void TestSesit::cislaMimoFormat()
{
    QFETCH(double, cislo);
    QFETCH(QString, text);
    auto slozka = testprostredi::novaSlozka();
    sesit::Sesit s(slozka->filePath(QStringLiteral("t.xlsx")));
    s.zacni({L});
    sesit::List& l = *s.list(L);
    l.cislo(0, 0, 1.5);
    l.cislo(0, 1, cislo);
    l.kopiruj(0, 1, 2);
    // Near the largest double, a number whose 16 digits read back as itself stays a number.
    l.cislo(1, 0, 1.797693134862315e308);
    xlsx::Sesit x;
    QVERIFY(ulozANacti(s, x));
    for (const char* a : {"B1", "C1"}) {
        const xlsx::Bunka* b = x.bunka(L, QString::fromLatin1(a));
        QVERIFY(b);
        QCOMPARE(b->druh, xlsx::Bunka::Druh::Text);
        QCOMPARE(b->text, text);
    }
    QCOMPARE(x.bunka(L, QStringLiteral("A1"))->druh, xlsx::Bunka::Druh::Cislo);
    QCOMPARE(x.bunka(L, QStringLiteral("A1"))->cislo, 1.5);
    QCOMPARE(x.bunka(L, QStringLiteral("A2"))->druh, xlsx::Bunka::Druh::Cislo);
    QCOMPARE(x.bunka(L, QStringLiteral("A2"))->text, QStringLiteral("1.797693134862315E+308"));
}

// The library's failure reaches the user as the program's sentence naming the workbook.
void TestSesit::nezdarKnihovny()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.xlsx"));
    sesit::Sesit s(cil);
    s.zacni({L});
    s.list(L)->text(0, 0, QStringLiteral("a"));
    // The private folder vanishes before the file is put together in it.
    const QStringList docasne = QDir(slozka->path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(docasne.size(), 1);
    QVERIFY(QDir(slozka->path()).rmdir(docasne[0]));
    try {
        s.dokonci();
        QFAIL("saved");
    } catch (const sesit::Chyba& e) {
        QCOMPARE(e.druh(), sesit::Chyba::Druh::Zapis);
        QCOMPARE(e.text(), QStringLiteral("Sešit %1 nelze uložit: soubor nelze vytvořit.").arg(cil));
    }
    QVERIFY(!QFile::exists(cil));
}

// A target whose use cannot be told (its lock cannot be taken) is refused in the user's words.
void TestSesit::cilNelzeZamknout()
{
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime opens descriptors of its own while it checks the error thrown,
    // and reports a fault of its own when none is left.
    QSKIP("the sanitizers' runtime needs free descriptors; the plain build runs this test");
#endif
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.xlsx"));
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("starý");
    }
    std::optional<sesit::Chyba> chyba;
    {
        BezDeskriptoru bez;
        QVERIFY(bez.nastaveno());
        sesit::Sesit s(cil);
        try {
            s.zacni({L});
        } catch (const sesit::Chyba& e) {
            chyba = e;
        }
    }
    QVERIFY(chyba);
    ScriptedPrompts p;
    hlasChybuSesitu(*chyba, cil, QString());
    QCOMPARE(p.texty(), QStringList{QStringLiteral("Soubor '%1' nelze vytvořit ani otevřít.").arg(cil)});
    QFile f(cil);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("starý"));
}

// Every write of a workbook may fail on a disk with room: the rows' temporary, a part put
// together at the end (which the library does not check), the zip. Each file size limit up to
// the one that holds the workbook refuses it with the sentence of a file too large, never a
// full disk's, keeps the older file and leaves nothing beside it; the first that holds it gives
// it whole.
void TestSesit::zapisSelze()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.xlsx"));
    const QByteArray stary("starší sešit");
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stary);
    }
    // Letters at random, so that the zip does not shrink the rows to nothing.
    QRandomGenerator g(3);
    QStringList texty;
    for (int i = 0; i < 600; ++i) {
        QString t;
        for (int z = 0; z < 120; ++z)
            t += QChar(u'a' + char16_t(g.bounded(26)));
        texty << t;
    }
    const QString nezdar =
        QStringLiteral("Sešit %1 nelze uložit: soubor by překročil největší dovolenou velikost souboru.").arg(cil);
    const QStringList listy{L, QStringLiteral("M"), QStringLiteral("N")};
    int odmitnuto = 0;
    for (rlim_t mez = 4096;; mez += 2000) {
        QVERIFY2(mez < 1024 * 1024, "no limit held the workbook");
        std::optional<sesit::Chyba> chyba;
        {
            MezSouboru m(mez);
            QVERIFY(m.nastaveno());
            sesit::Sesit s(cil);
            try {
                // Three sheets alike: the zip, which holds them all, outgrows every temporary.
                s.zacni(listy);
                for (const QString& l : listy)
                    for (int r = 0; r < 200; ++r) {
                        for (int c = 0; c < 3; ++c)
                            s.list(l)->text(r, c, texty[r * 3 + c]);
                        // Merges follow the rows in the sheet's part: its end outgrows the
                        // rows' temporary by more than one step of the limit.
                        s.list(l)->sluc({r, 3, r, 5});
                    }
                // The yields leave errno as a pass of the event loop may: the reason is the
                // failed write's all the same.
                s.dokonci({{}, [] { errno = EACCES; }});
            } catch (const sesit::Chyba& e) {
                chyba = e;
            }
        }
        QCOMPARE(QDir(slozka->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"t.xlsx"});
        if (!chyba) {
            xlsx::Sesit x;
            QCOMPARE(x.nacti(cil), QString());
            for (const QString& l : listy) {
                QCOMPARE(x.list(l)->posledniRadek, 200);
                QCOMPARE(x.hodnota(l, QStringLiteral("C200")), texty[599]);
            }
            break;
        }
        QCOMPARE(chyba->druh(), sesit::Chyba::Druh::Zapis);
        QCOMPARE(chyba->text(), nezdar);
        QFile f(cil);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), stary);
        ++odmitnuto;
    }
    QVERIFY(odmitnuto > 40);
}

// A write of the rows that fails while later ones succeed leaves a gap inside the rows' temporary
// that the file's XML may not show: the rows fail under a file size limit that is lifted before
// the file is put together. The workbook is refused at the first failed write, the older file kept.
void TestSesit::radkyBezMezery()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.xlsx"));
    const QByteArray stary("starší sešit");
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stary);
    }
    sesit::Sesit s(cil);
    s.zacni({L});
    std::optional<sesit::Chyba> chyba;
    int radek = 0;
    {
        MezSouboru m(64 * 1024);
        QVERIFY(m.nastaveno());
        try {
            for (; radek < 2000; ++radek) {
                s.list(L)->text(radek, 0, QStringLiteral("řádek %1 ").arg(radek).repeated(8));
                s.list(L)->odesli(radek);
            }
        } catch (const sesit::Chyba& e) {
            chyba = e;
        }
    }
    if (!chyba) {
        try {
            s.dokonci();
        } catch (const sesit::Chyba& e) {
            chyba = e;
        }
    }
    QVERIFY2(chyba, "saved");
    QVERIFY(radek < 2000);
    QCOMPARE(chyba->druh(), sesit::Chyba::Druh::Zapis);
    QCOMPARE(chyba->text(),
             QStringLiteral("Sešit %1 nelze uložit: soubor by překročil největší dovolenou velikost souboru.").arg(cil));
    QFile f(cil);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), stary);
}

// The library does not tell why it could not make the temporary of a part as it closes the
// file: the user learns the system's reason all the same. Each run has one more descriptor
// free for the closing, until the workbook is saved.
void TestSesit::pomocnySouborPriZavreni()
{
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.xlsx"));
    const QString mnoho = QStringLiteral("Sešit %1 nelze uložit: program má otevřeno příliš mnoho souborů.").arg(cil);
    int mnohoSouboru = 0;
    for (int volne = 0;; ++volne) {
        QVERIFY2(volne < 64, "never saved");
        sesit::Sesit s(cil);
        s.zacni({L, QStringLiteral("M")});
        s.list(L)->text(0, 0, A);
        std::optional<sesit::Chyba> chyba;
        {
            BezDeskriptoru b(volne);
            QVERIFY(b.nastaveno());
            try {
                s.dokonci();
            } catch (const sesit::Chyba& e) {
                chyba = e;
            }
        }
        if (!chyba)
            break;
        // Without a descriptor for the file itself the library's own reason is all there is.
        if (chyba->text() != QStringLiteral("Sešit %1 nelze uložit: soubor nelze vytvořit.").arg(cil)) {
            QCOMPARE(chyba->text(), mnoho);
            ++mnohoSouboru;
        }
        QVERIFY(!QFileInfo::exists(cil));
    }
    QVERIFY(mnohoSouboru > 0);
}

void TestSesit::zadnyOtevrenySoubor_data()
{
    QTest::addColumn<bool>("selze");
    QTest::newRow("saved") << false;
    QTest::newRow("failed") << true;
}

// Nothing of a workbook stays open once it is saved or has failed: the library keeps the rows'
// temporary of a sheet without rows open, and every one when it fails before it writes them.
void TestSesit::zadnyOtevrenySoubor()
{
    QFETCH(bool, selze);
    auto otevrene = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    auto slozka = testprostredi::novaSlozka();
    const auto pred = otevrene();
    {
        sesit::Sesit s(slozka->filePath(QStringLiteral("t.xlsx")));
        s.zacni({L, QStringLiteral("Prázdný")});
        s.list(L)->text(0, 0, QStringLiteral("a"));
        s.list(L)->odesli(1);
        if (selze) {
            const QStringList docasne =
                QDir(slozka->path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
            QCOMPARE(docasne.size(), 1);
            QVERIFY(QDir(slozka->path()).rmdir(docasne[0]));
        }
        try {
            s.dokonci();
            QVERIFY(!selze);
        } catch (const sesit::Chyba&) {
            QVERIFY(selze);
        }
    }
    QCOMPARE(otevrene(), pred);
}

namespace {
// What a disk that loses the end of a file leaves of the closed workbook.
void useknout(const QByteArray& soubor)
{
    QFile f(QFile::decodeName(soubor));
    if (f.open(QIODevice::ReadWrite))
        f.resize(f.size() / 2);
}
} // namespace

void TestSesit::krokyDokonceni_data()
{
    QTest::addColumn<bool>("poskozeny");
    QTest::newRow("saved") << false;
    QTest::newRow("refused by its proof") << true;
}

// Finishing tells its steps in order, yields as the writing and the proof begin and as they
// go on, and never while the file takes the target's place; until then the older file stays.
void TestSesit::krokyDokonceni()
{
    QFETCH(bool, poskozeny);
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.xlsx"));
    const QByteArray stary("starší sešit");
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stary);
    }
    auto obsahCile = [&cil] {
        QFile f(cil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    sesit::Sesit::zavreno = poskozeny ? useknout : nullptr;
    const auto vrat = qScopeGuard([] { sesit::Sesit::zavreno = nullptr; });

    QStringList udalosti; // the steps, each followed by "dopuštěno" when it yielded
    QMap<QString, int> dopusteni; // the yields of each step
    QString krok;
    bool cilBehem = true;
    sesit::PrubehDokonceni p;
    p.krok = [&](sesit::Krok k) {
        krok = k == sesit::Krok::Zapis      ? QStringLiteral("zápis")
               : k == sesit::Krok::Kontrola ? QStringLiteral("kontrola")
                                            : QStringLiteral("umístění");
        udalosti << krok;
        cilBehem = cilBehem && obsahCile() == stary;
    };
    p.dopust = [&] {
        if (udalosti.constLast() != QStringLiteral("dopuštěno"))
            udalosti << QStringLiteral("dopuštěno");
        ++dopusteni[krok];
        cilBehem = cilBehem && obsahCile() == stary;
        errno = EACCES; // what a pass of the event loop may leave there
    };
    std::optional<sesit::Chyba> chyba;
    {
        sesit::Sesit s(cil);
        s.zacni({L});
        for (int r = 0; r < 300; ++r)
            s.list(L)->text(r, 0, QStringLiteral("řádek %1").arg(r));
        try {
            s.dokonci(p);
        } catch (const sesit::Chyba& e) {
            chyba = e;
        }
    }
    QVERIFY(cilBehem);
    if (poskozeny) {
        QVERIFY(chyba);
        QCOMPARE(chyba->text(), QStringLiteral("Sešit %1 nelze uložit.").arg(cil));
        QCOMPARE(udalosti, (QStringList{"zápis", "dopuštěno", "kontrola", "dopuštěno"}));
        QCOMPARE(obsahCile(), stary);
    } else {
        QVERIFY2(!chyba, chyba ? qPrintable(chyba->text()) : "");
        QCOMPARE(udalosti, (QStringList{"zápis", "dopuštěno", "kontrola", "dopuštěno", "umístění"}));
        xlsx::Sesit x;
        QCOMPARE(x.nacti(cil), QString());
        QCOMPARE(x.hodnota(L, QStringLiteral("A300")), QStringLiteral("řádek 299"));
    }
    // Each long step yields as it begins and again as its reading and writing go on; the proof
    // of a file cut short stops before it unpacks anything.
    QVERIFY2(dopusteni.value(QStringLiteral("zápis")) > 1, qPrintable(QString::number(dopusteni.value("zápis"))));
    QVERIFY2(poskozeny ? dopusteni.value(QStringLiteral("kontrola")) == 1
                       : dopusteni.value(QStringLiteral("kontrola")) > 1,
             qPrintable(QString::number(dopusteni.value("kontrola"))));
}

namespace {
// The sync that fails: of a file or of a folder (S_IFREG, S_IFDIR), with this error.
mode_t g_selzeDruh = 0;
int g_selzeChyba = 0;

int synchronizaceSelze(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == g_selzeDruh) {
        errno = g_selzeChyba;
        return -1;
    }
    return ::fsync(fd);
}
} // namespace

void TestSesit::synchronizace_data()
{
    QTest::addColumn<int>("druh");
    QTest::addColumn<int>("chyba");
    QTest::addColumn<QString>("text"); // %1 the target; "" for a workbook saved
    QTest::addColumn<bool>("novy");    // the new workbook at the target afterwards
    QTest::newRow("file: I/O error")
        << int(S_IFREG) << EIO
        << "Sešit %1 nelze uložit: obsah sešitu nelze zapsat na disk (chyba čtení nebo zápisu na disk)." << false;
    QTest::newRow("file: a reason without words") << int(S_IFREG) << ESTALE
                                                   << "Sešit %1 nelze uložit: obsah sešitu nelze zapsat na disk." << false;
    QTest::newRow("file: disk full") << int(S_IFREG) << ENOSPC << kdb::zpravy::plnyDisk(QStringLiteral("%1")) << false;
    // Whatever the reason, the workbook holds the name: that is what is said.
    const QString neulozeneJmeno = QStringLiteral("Soubor '%1' už je ve složce pod svým jménem, ale složku se nepodařilo "
                                                  "zapsat na disk, a proto soubor pod tímto jménem ještě nemusí být na "
                                                  "disku uložen.");
    QTest::newRow("folder: I/O error") << int(S_IFDIR) << EIO << neulozeneJmeno << true;
    QTest::newRow("folder: disk full") << int(S_IFDIR) << ENOSPC << neulozeneJmeno << true;
    QTest::newRow("folder: quota exceeded") << int(S_IFDIR) << EDQUOT << neulozeneJmeno << true;
    // A file system that makes no syncs: nothing more can be done there.
    QTest::newRow("file: no sync on this file system") << int(S_IFREG) << EINVAL << QString() << true;
    QTest::newRow("folder: no sync on this file system") << int(S_IFDIR) << ENOSYS << QString() << true;
}

// A workbook is finished only once it is on the disk with its name. A sync of the file that
// fails leaves the older workbook byte for byte; a sync of the folder that fails comes after the
// rename, and is a failed export all the same. The user is told which of them failed: the
// workbook's own sync with its reason, the folder's as what happened (the workbook holds the name,
// which may not be on the disk yet), whatever the reason.
void TestSesit::synchronizace()
{
    QFETCH(int, druh);
    QFETCH(int, chyba);
    QFETCH(QString, text);
    QFETCH(bool, novy);
    auto slozka = testprostredi::novaSlozka();
    const QString cil = slozka->filePath(QStringLiteral("t.xlsx"));
    const QByteArray stary("starší sešit");
    {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stary);
    }
    g_selzeDruh = mode_t(druh);
    g_selzeChyba = chyba;
    kdb::umisteni::synchronizuj = synchronizaceSelze;
    const auto vrat = qScopeGuard([] { kdb::umisteni::synchronizuj = ::fsync; });
    std::optional<sesit::Chyba> nezdar;
    {
        sesit::Sesit s(cil);
        s.zacni({L});
        s.list(L)->text(0, 0, QStringLiteral("nový"));
        try {
            s.dokonci();
        } catch (const sesit::Chyba& e) {
            nezdar = e;
        }
    }
    if (text.isEmpty())
        QVERIFY2(!nezdar, nezdar ? qPrintable(nezdar->text()) : "");
    else {
        QVERIFY(nezdar);
        QCOMPARE(nezdar->text(), text.arg(cil));
    }
    // Nothing else is left in the folder.
    QCOMPARE(QDir(slozka->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("t.xlsx")});
    if (novy) {
        xlsx::Sesit x;
        QCOMPARE(x.nacti(cil), QString());
        QCOMPARE(x.hodnota(L, QStringLiteral("A1")), QStringLiteral("nový"));
    } else {
        QFile f(cil);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), stary);
    }
}
