#include "db/ochrana/pridruzene.h"

#include "db/ochrana/denik.h"
#include "db/ochrana/docasny.h"

#include <algorithm>

namespace kdb::pridruzene {

namespace {

const char* const PRIPONY[] = {denik::PRIPONA_DENIKU, PRIPONA_WAL, PRIPONA_SHM, denik::PRIPONA_ZNACKY};

bool jeSestnactkova(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// A super-journal: "-mj" and a random number of nine hexadecimal digits (eight from older
// versions of the engine, which another program on the same file may use). Compared
// character by character, as jeDocasny() compares.
bool jeSuperdenik(QStringView jmeno)
{
    for (const qsizetype cislic : {8, 9}) {
        const qsizetype kde = jmeno.size() - cislic - 3;
        if (kde >= 0 && jmeno.mid(kde, 3) == QLatin1StringView("-mj") &&
            std::all_of(jmeno.end() - cislic, jmeno.end(), jeSestnactkova))
            return true;
    }
    return false;
}

} // namespace

bool jePridruzeny(const QString& cesta)
{
    const QString jmeno = cesta.mid(cesta.lastIndexOf(QLatin1Char('/')) + 1);
    for (const char* pripona : PRIPONY) {
        if (jmeno.endsWith(QLatin1String(pripona)))
            return true;
    }
    return jeSuperdenik(jmeno) || jeDocasny(jmeno);
}

} // namespace kdb::pridruzene
