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

const char* const PRIPONY_ENGINU[] = {denik::PRIPONA_DENIKU, PRIPONA_WAL, PRIPONA_SHM};

// The longest name within `mez` that leaves room for every name beside it with a suffix of
// `pripony`: the suffixes are ASCII, as long in units as in bytes.
template <size_t N>
jmeno::Mez nejdelsiSPriponami(jmeno::Mez mez, const char* const (&pripony)[N])
{
    size_t pripona = 0;
    for (const char* p : pripony)
        pripona = std::max(pripona, std::strlen(p));
    mez.nejvice = mez.nejvice > pripona ? mez.nejvice - pripona : 0;
    return mez;
}

} // namespace

jmeno::Mez nejdelsiJmenoDatabaze(jmeno::Mez slozky)
{
    return nejdelsiSPriponami(slozky, PRIPONY_ENGINU);
}

jmeno::Mez nejdelsiJmenoSeZnackou(jmeno::Mez slozky)
{
    return nejdelsiSPriponami(slozky, PRIPONY);
}

bool jePrilisDlouhe(const QByteArray& jmeno, jmeno::Mez slozky)
{
    const jmeno::Mez mez = nejdelsiJmenoDatabaze(slozky);
    return jmeno::delka(jmeno.constData(), size_t(jmeno.size()), mez.jednotka) > mez.nejvice;
}

bool jePrilisDlouhe(const QString& cesta)
{
    const QByteArray bajty = jmeno::naBajty(cesta);
    return jePrilisDlouhe(bajty.mid(bajty.lastIndexOf('/') + 1), jmeno::nejdelsiJmeno(jmeno::slozka(bajty).constData()));
}

} // namespace kdb::pridruzene
