#include "db/jmeno.h"

#include <algorithm>
#include <climits>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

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

Mez mezSoustavy(unsigned long typ, bool blokovy, long namelen)
{
    // NLS_MAX_CHARSET_SIZE: the bytes of one unit in the widest character set that the kernel's
    // exFAT and FAT drivers convert names from, by which they multiply their longest name (255,
    // or 12 for FAT without long names) in f_namelen.
    constexpr long BAJTU_ZNAKU = 6;
    constexpr size_t NEJVICE = NAME_MAX;
    switch (typ) {
    case EXFAT_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
        return {Jednotka::ZnakUtf16, namelen >= BAJTU_ZNAKU ? std::min(size_t(namelen / BAJTU_ZNAKU), NEJVICE) : NEJVICE};
    case FUSE_SUPER_MAGIC:
        if (blokovy)
            return {Jednotka::ZnakUtf16, namelen > 0 ? std::min(size_t(namelen), NEJVICE) : NEJVICE};
        break;
    default:
        break;
    }
    return {Jednotka::Bajt, namelen > 0 ? std::min(size_t(namelen), NEJVICE) : NEJVICE};
}

Mez nejdelsiJmeno(const char* slozka)
{
    struct statfs fs {};
    if (::statfs(slozka, &fs) != 0)
        return {};
    struct stat st {};
    const bool blokovy = ::stat(slozka, &st) == 0 && major(st.st_dev) != 0;
    return mezSoustavy(static_cast<unsigned long>(fs.f_type), blokovy, long(fs.f_namelen));
}

namespace {

// The units of `jednotka` that the character at `p` (of at most `zbyva` bytes) takes, and its
// bytes in `bajtu`: a byte outside UTF-8 is one character of one unit, as zBajtu() keeps it.
size_t jednotekZnaku(const unsigned char* p, size_t zbyva, Jednotka jednotka, size_t& bajtu)
{
    char32_t znak = 0;
    const int d = sekvence(p, qsizetype(zbyva), znak);
    bajtu = d == 0 ? 1 : size_t(d);
    if (jednotka == Jednotka::Bajt)
        return bajtu;
    return d == 4 ? 2 : 1; // beyond the basic plane: a surrogate pair
}

} // namespace

size_t delka(const char* jmeno, size_t bajtu, Jednotka jednotka)
{
    if (jednotka == Jednotka::Bajt)
        return bajtu;
    const auto* p = reinterpret_cast<const unsigned char*>(jmeno);
    size_t jednotek = 0;
    for (size_t i = 0; i < bajtu;) {
        size_t d = 0;
        jednotek += jednotekZnaku(p + i, bajtu - i, jednotka, d);
        i += d;
    }
    return jednotek;
}

size_t zacatek(const char* jmeno, size_t bajtu, size_t nejvice, Jednotka jednotka)
{
    const auto* p = reinterpret_cast<const unsigned char*>(jmeno);
    size_t i = 0;
    for (size_t jednotek = 0; i < bajtu;) {
        size_t d = 0;
        jednotek += jednotekZnaku(p + i, bajtu - i, jednotka, d);
        if (jednotek > nejvice)
            break;
        i += d;
    }
    return i;
}

} // namespace kdb::jmeno
