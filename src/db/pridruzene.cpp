#include "db/pridruzene.h"

#include "db/denik.h"
#include "db/docasny.h"

#include <QRegularExpression>

namespace kdb::pridruzene {

namespace {

const char* const PRIPONY[] = {denik::PRIPONA_DENIKU, PRIPONA_WAL, PRIPONA_SHM, denik::PRIPONA_ZNACKY};

} // namespace

bool jePridruzeny(const QString& cesta)
{
    const QString jmeno = cesta.mid(cesta.lastIndexOf(QLatin1Char('/')) + 1);
    for (const char* pripona : PRIPONY) {
        if (jmeno.endsWith(QLatin1String(pripona)))
            return true;
    }
    // A super-journal: "-mj" and a random number, nine hexadecimal digits (eight from older
    // versions of the engine, which another program on the same file may use).
    static const QRegularExpression superdenik(QStringLiteral("-mj[0-9A-Fa-f]{8,9}$"));
    return superdenik.match(jmeno).hasMatch() || jeDocasny(jmeno);
}

} // namespace kdb::pridruzene
