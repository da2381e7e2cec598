#include "db/docasny.h"

#include "db/jmeno.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kdb {

namespace {

const QLatin1StringView ZNACKA_DOCASNEHO(".kalvem-");
constexpr qsizetype NAHODNYCH_ZNAKU = 6; // the XXXXXX of the template

// The longest name of one entry of a folder, in bytes (NAME_MAX).
constexpr size_t NEJDELSI_JMENO = 255;
// Hexadecimal digits of the hash that stands for the cut end of a long target's name.
constexpr size_t CISLIC_OTISKU = 8;

bool jeAsciiAlfanumericky(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Whether the temporary of a target whose name has `delka` bytes keeps that name whole.
bool celeJmeno(size_t delka)
{
    return 1 + delka + size_t(ZNACKA_DOCASNEHO.size()) + NAHODNYCH_ZNAKU <= NEJDELSI_JMENO;
}

// How many bytes of a long target's name `cil` (`delka` bytes, celeJmeno() false) its
// temporary keeps: as many as leave room for the hash, cut before a character, never inside
// one.
size_t zacatekDlouheho(const char* cil, size_t delka)
{
    size_t n = NEJDELSI_JMENO - 1 - CISLIC_OTISKU - size_t(ZNACKA_DOCASNEHO.size()) - NAHODNYCH_ZNAKU;
    for (int i = 0; i < 3 && n > 0 && n < delka && (static_cast<unsigned char>(cil[n]) & 0xC0) == 0x80; ++i)
        --n;
    return n;
}

// The FNV-1a hash of the whole name in hexadecimal: the temporaries of two long names that
// begin alike stay apart.
void otisk(const char* cil, size_t delka, char (&cislice)[CISLIC_OTISKU])
{
    std::uint32_t h = 2166136261u;
    for (size_t i = 0; i < delka; ++i) {
        h ^= static_cast<unsigned char>(cil[i]);
        h *= 16777619u;
    }
    static const char HEX[] = "0123456789abcdef";
    for (size_t i = 0; i < CISLIC_OTISKU; ++i)
        cislice[i] = HEX[(h >> (4 * (CISLIC_OTISKU - 1 - i))) & 0xF];
}

} // namespace

QString vzorDocasneho(const QString& cil)
{
    const QFileInfo info(cil);
    QString zaCil = info.fileName();
    const QByteArray bajty = jmeno::naBajty(zaCil);
    if (!celeJmeno(size_t(bajty.size()))) {
        char cislice[CISLIC_OTISKU];
        otisk(bajty.constData(), size_t(bajty.size()), cislice);
        zaCil = jmeno::zBajtu(bajty.left(qsizetype(zacatekDlouheho(bajty.constData(), size_t(bajty.size())))) +
                              QByteArray(cislice, CISLIC_OTISKU));
    }
    return info.absolutePath() + QStringLiteral("/.") + zaCil + ZNACKA_DOCASNEHO +
           QString(NAHODNYCH_ZNAKU, QLatin1Char('X'));
}

bool jeDocasny(const QString& jmeno)
{
    // Compared character by character: a name kept as kdb::jmeno keeps it may hold unpaired
    // surrogates, and a regular expression matches nothing in such a text.
    const QStringView j(jmeno);
    const qsizetype kde = j.size() - NAHODNYCH_ZNAKU - ZNACKA_DOCASNEHO.size();
    if (kde < 2 || !j.startsWith(QLatin1Char('.')) || j.mid(kde, ZNACKA_DOCASNEHO.size()) != ZNACKA_DOCASNEHO)
        return false;
    const QStringView nahodne = j.last(NAHODNYCH_ZNAKU);
    return std::all_of(nahodne.begin(), nahodne.end(), jeAsciiAlfanumericky);
}

bool jeDocasnyPro(const char* jmeno, const char* cil)
{
    const size_t delkaCile = std::strlen(cil);
    const size_t znacka = size_t(ZNACKA_DOCASNEHO.size());
    // The bytes that stand for the target: its name, or the start of a long one and its hash.
    const bool cele = celeJmeno(delkaCile);
    const size_t zacatek = cele ? delkaCile : zacatekDlouheho(cil, delkaCile);
    const size_t zaCil = cele ? delkaCile : zacatek + CISLIC_OTISKU;
    if (std::strlen(jmeno) != 1 + zaCil + znacka + NAHODNYCH_ZNAKU || jmeno[0] != '.' ||
        std::memcmp(jmeno + 1, cil, zacatek) != 0 ||
        std::memcmp(jmeno + 1 + zaCil, ZNACKA_DOCASNEHO.data(), znacka) != 0)
        return false;
    if (!cele) {
        char cislice[CISLIC_OTISKU];
        otisk(cil, delkaCile, cislice);
        if (std::memcmp(jmeno + 1 + zacatek, cislice, CISLIC_OTISKU) != 0)
            return false;
    }
    const char* nahodne = jmeno + 1 + zaCil + znacka;
    return std::all_of(nahodne, nahodne + NAHODNYCH_ZNAKU, [](char c) { return jeAsciiAlfanumericky(QChar::fromLatin1(c)); });
}

} // namespace kdb
