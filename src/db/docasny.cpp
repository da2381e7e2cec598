#include "db/docasny.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace kdb {

namespace {

const QLatin1StringView ZNACKA_DOCASNEHO(".kalvem-");
constexpr qsizetype NAHODNYCH_ZNAKU = 6; // the XXXXXX of the template

bool jeAsciiAlfanumericky(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

QString vzorDocasneho(const QString& cil)
{
    const QFileInfo info(cil);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + ZNACKA_DOCASNEHO +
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
    if (std::strlen(jmeno) != 1 + delkaCile + znacka + NAHODNYCH_ZNAKU || jmeno[0] != '.' ||
        std::memcmp(jmeno + 1, cil, delkaCile) != 0 ||
        std::memcmp(jmeno + 1 + delkaCile, ZNACKA_DOCASNEHO.data(), znacka) != 0)
        return false;
    const char* nahodne = jmeno + 1 + delkaCile + znacka;
    return std::all_of(nahodne, nahodne + NAHODNYCH_ZNAKU, [](char c) { return jeAsciiAlfanumericky(QChar::fromLatin1(c)); });
}

} // namespace kdb
