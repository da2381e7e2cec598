#include "tst_architektura.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Class headers of Qt Widgets (QWidget, QMdiArea, ...), read from the installed module.
const QSet<QString>& hlavickyWidgets()
{
    static const QSet<QString> h = [] {
        QSet<QString> s;
        const QDir d(QStringLiteral(KALVEM_QTWIDGETS));
        for (const QString& f : d.entryList(QDir::Files))
            s.insert(f);
        return s;
    }();
    return h;
}

// The area of a path under src/: its first folder ("frame", "catalogues", "ui" for the
// window kit); "" for files at the top (main, the module state, the composition root).
QString oblast(const QString& cesta)
{
    const int lomitko = cesta.indexOf(QLatin1Char('/'));
    return lomitko < 0 ? QString() : cesta.left(lomitko);
}

bool jeOkenni(const QString& cesta)
{
    return cesta.startsWith(QLatin1String("ui/")) || cesta.contains(QLatin1String("/ui/"));
}

} // namespace

// What a file breaks, given its path under src/ and its text.
static QStringList poruseni(const QString& cesta, const QString& text)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    const bool korenSlozeni = oblast(cesta).isEmpty(); // main.cpp, slozeni.cpp may know everything
    QStringList p;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString h = m.captured(2);
        const bool systemova = m.captured(1) == QLatin1String("<");
        if (systemova) {
            const QString trida = h.startsWith(QLatin1String("QtWidgets/")) ? h.mid(10) : h;
            const bool widgets = h.startsWith(QLatin1String("QtWidgets")) || hlavickyWidgets().contains(trida);
            if (widgets && !jeOkenni(cesta) && cesta != QLatin1String("main.cpp"))
                p << cesta + QStringLiteral(": store side includes ") + h;
            continue;
        }
        if (korenSlozeni)
            continue;
        const bool okenniHlavicka = jeOkenni(h);
        if (okenniHlavicka && !jeOkenni(cesta))
            p << cesta + QStringLiteral(": store side includes window header ") + h;
        else if (okenniHlavicka && !h.startsWith(QLatin1String("ui/")) && oblast(h) != oblast(cesta))
            p << cesta + QStringLiteral(": includes another area's window ") + h;
        if (h == QLatin1String("slozeni.h"))
            p << cesta + QStringLiteral(": only main() knows the composition root");
    }
    return p;
}

void TestArchitektura::pravidla_data()
{
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pocet");

    QTest::newRow("store without widgets") << "catalogues/ulozeni.cpp" << "#include <QString>\n#include \"db/database.h\"" << 0;
    QTest::newRow("store with a widget") << "catalogues/ulozeni.cpp" << "#include <QWidget>" << 1;
    QTest::newRow("store with QtWidgets/") << "risk/riziko.cpp" << "#  include <QtWidgets/QLabel>" << 1;
    QTest::newRow("store with a window header") << "risk/riziko.cpp" << "#include \"risk/ui/frmriziko.h\"" << 1;
    QTest::newRow("store with the kit") << "risk/riziko.cpp" << "#include \"ui/prompts.h\"" << 1;
    QTest::newRow("window with widgets") << "risk/ui/frmriziko.cpp" << "#include <QDialog>\n#include \"ui/okna.h\"" << 0;
    QTest::newRow("window of another area") << "risk/ui/frmriziko.cpp" << "#include \"workplaces/ui/frmsystemy.h\"" << 1;
    QTest::newRow("store of another area") << "risk/ui/frmriziko.cpp" << "#include \"workplaces/cesta.h\"" << 0;
    QTest::newRow("kit with widgets") << "ui/detskeokno.cpp" << "#include <QMdiSubWindow>" << 0;
    QTest::newRow("area knows the root") << "frame/ui/start.cpp" << "#include \"slozeni.h\"" << 1;
    QTest::newRow("root knows every window") << "slozeni.cpp" << "#include \"risk/ui/registrace.h\"" << 0;
}

void TestArchitektura::pravidla()
{
    QFETCH(QString, cesta);
    QFETCH(QString, text);
    QFETCH(int, pocet);
    QVERIFY(hlavickyWidgets().contains(QStringLiteral("QWidget")));
    QCOMPARE(poruseni(cesta, text).size(), pocet);
}

void TestArchitektura::strom()
{
    const QDir koren(QStringLiteral(KALVEM_ZDROJE));
    QStringList vse;
    int souboru = 0;
    for (QDirIterator it(koren.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString cesta = it.next();
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        vse << poruseni(koren.relativeFilePath(cesta), QString::fromUtf8(f.readAll()));
        ++souboru;
    }
    QVERIFY(souboru > 50);
    QVERIFY2(vse.isEmpty(), qPrintable(vse.join(QLatin1Char('\n'))));
}
