#pragma once

#include "export/sesit.h"
#include "xlsx.h"

#include <QTest>
#include <QTemporaryDir>

// Texts the file's XML cannot hold as they stand, or that look like the format's escape of a
// character ("_x" hex digits "_"), also once the characters after them are escaped: each must
// read back as typed by every spreadsheet program, with the cells after it.
inline void zvlastniTexty()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("U+FFFE") << QStringLiteral("před\uFFFEpo");
    QTest::newRow("U+FFFF") << QStringLiteral("před\uFFFFpo");
    QTest::newRow("escape-like") << QStringLiteral("esc_x000D_cr");
    QTest::newRow("escaped underscore") << QStringLiteral("_x005F_");
    QTest::newRow("small hex digits") << QStringLiteral("a_x00e9_b_x0041__x0042_");
    QTest::newRow("short escapes") << QStringLiteral("_x12_ _x1_ _x5F_");
    QTest::newRow("no escapes") << QStringLiteral("_X0041_ _x00G1_ _x00041_ _x_");
    QTest::newRow("ends in a short run") << QStringLiteral("end_x1_");
    // A run that the text's own characters and the escape of the next character make together.
    QTest::newRow("runs that meet") << QStringLiteral("_x0041\x01");
    QTest::newRow("short runs that meet") << QStringLiteral("_x1\x01");
    QTest::newRow("run before U+001F") << QStringLiteral("_xABC\x1F");
    QTest::newRow("control characters") << QStringLiteral("a\x01" "b\x0B\x1F\tc");
    QTest::newRow("surrogate pair") << QStringLiteral("a\U0001F600b");
    QTest::newRow("half a surrogate pair") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
}

// Ids that only a file written elsewhere holds, as the SQL literal that writes them past the
// checks: whole numbers that the engine reads rounded to another whole number, a text.
inline void idyZaMezi()
{
    QTest::addColumn<QString>("hodnota");
    QTest::newRow("2^53 + 1") << QStringLiteral("9007199254740993");
    QTest::newRow("2^53 + 1 given as a text") << QStringLiteral("'9007199254740993'");
    QTest::newRow("-(2^53 + 1)") << QStringLiteral("-9007199254740993");
    QTest::newRow("2^60 + 1") << QStringLiteral("1152921504606846977");
    QTest::newRow("2^63 - 1") << QStringLiteral("9223372036854775807");
    QTest::newRow("a text") << QStringLiteral("'R-7'");
}

// A text as the database gives it back (UTF-8: half a surrogate pair becomes "?").
inline QString poDatabazi(const QString& t) { return QString::fromUtf8(t.toUtf8()); }

// Finishes a workbook and reads its file back.
inline bool ulozANacti(sesit::Sesit& s, xlsx::Sesit& ven)
{
    try {
        s.dokonci();
    } catch (const sesit::Chyba& e) {
        qWarning("save: %s", qPrintable(e.text()));
        return false;
    }
    const QString cteni = ven.nacti(s.cesta());
    if (!cteni.isEmpty()) {
        qWarning("read: %s", qPrintable(cteni));
        return false;
    }
    return true;
}
