#include "db/ochrana/pridruzene.h"

#include "db/ochrana/denik.h"
#include "db/ochrana/docasny.h"
#include "db/jmeno.h"

#include <algorithm>
#include <cstring>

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

namespace {

// The longest name in the folder `slozka` that leaves room for every name beside it with a suffix
// of `pripony`.
template <size_t N>
size_t nejdelsiSPriponami(const char* slozka, const char* const (&pripony)[N])
{
    size_t pripona = 0;
    for (const char* p : pripony)
        pripona = std::max(pripona, std::strlen(p));
    const size_t nejdelsi = jmeno::nejdelsiJmeno(slozka);
    return nejdelsi > pripona ? nejdelsi - pripona : 0;
}

} // namespace

size_t nejdelsiJmenoDatabaze(const char* slozka)
{
    static const char* const ENGINU[] = {denik::PRIPONA_DENIKU, PRIPONA_WAL, PRIPONA_SHM};
    return nejdelsiSPriponami(slozka, ENGINU);
}

size_t nejdelsiJmenoSeZnackou(const char* slozka)
{
    return nejdelsiSPriponami(slozka, PRIPONY);
}

bool jePrilisDlouhe(const QString& cesta)
{
    const QByteArray bajty = jmeno::naBajty(cesta);
    const qsizetype lomitko = bajty.lastIndexOf('/');
    return size_t(bajty.size() - lomitko - 1) > nejdelsiJmenoDatabaze(jmeno::slozka(bajty).constData());
}

} // namespace kdb::pridruzene
