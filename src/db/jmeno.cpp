#include "db/jmeno.h"

#include <climits>

#include <unistd.h>

namespace kdb::jmeno {

namespace {

constexpr char16_t NAHRADNI = 0xDC00; // U+DC80..U+DCFF: the bytes 0x80..0xFF outside UTF-8

// The length of the UTF-8 sequence at `p` (at most `zbyva` bytes) and its code point; 0 when
// the bytes there are no whole, shortest sequence of a scalar value.
int sekvence(const unsigned char* p, qsizetype zbyva, char32_t& znak)
{
    const unsigned char b = p[0];
    int delka = 0;
    char32_t nejmensi = 0;
    if (b < 0x80) {
        znak = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        delka = 2, znak = b & 0x1F, nejmensi = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        delka = 3, znak = b & 0x0F, nejmensi = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        delka = 4, znak = b & 0x07, nejmensi = 0x10000;
    } else {
        return 0;
    }
    if (zbyva < delka)
        return 0;
    for (int i = 1; i < delka; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        znak = (znak << 6) | (p[i] & 0x3F);
    }
    if (znak < nejmensi || znak > 0x10FFFF || (znak >= 0xD800 && znak <= 0xDFFF))
        return 0;
    return delka;
}

} // namespace

QString zBajtu(const QByteArray& bajty)
{
    QString jmeno;
    jmeno.reserve(bajty.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bajty.constData());
    for (qsizetype i = 0; i < bajty.size();) {
        char32_t znak = 0;
        const int delka = sekvence(p + i, bajty.size() - i, znak);
        if (delka == 0) {
            jmeno += QChar(char16_t(NAHRADNI + p[i]));
            ++i;
        } else {
            jmeno += QString::fromUcs4(&znak, 1);
            i += delka;
        }
    }
    return jmeno;
}

QByteArray naBajty(const QString& jmeno)
{
    QByteArray bajty;
    bajty.reserve(jmeno.size());
    qsizetype od = 0; // the start of the text not yet encoded
    for (qsizetype i = 0; i < jmeno.size(); ++i) {
        const char16_t c = jmeno.at(i).unicode();
        const bool zaDvojici = i > 0 && QChar::isHighSurrogate(jmeno.at(i - 1).unicode());
        if (c >= NAHRADNI + 0x80 && c <= NAHRADNI + 0xFF && !zaDvojici) {
            bajty += QStringView(jmeno).mid(od, i - od).toUtf8();
            bajty += char(c - NAHRADNI);
            od = i + 1;
        }
    }
    bajty += QStringView(jmeno).mid(od).toUtf8();
    return bajty;
}

QByteArray slozka(const QByteArray& cesta)
{
    const qsizetype lomitko = cesta.lastIndexOf('/');
    return lomitko < 0 ? QByteArray(".") : lomitko == 0 ? QByteArray("/") : cesta.left(lomitko);
}

size_t nejdelsiJmeno(const char* slozka)
{
    const long n = ::pathconf(slozka, _PC_NAME_MAX);
    return n > 0 && n < NAME_MAX ? size_t(n) : size_t(NAME_MAX);
}

} // namespace kdb::jmeno
