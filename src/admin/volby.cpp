/*
 * Validates and stores the two small settings through nastaveni; each function sets the value for
 * the current run and reports separately whether the settings write succeeded.
 */
#include "admin/volby.h"

#include "core/nastaveni.h"
#include "core/prevody.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace volby {

bool nastavCestuDokumentu(const QString& slozka, QString& cestaDokumentu)
{
    cestaDokumentu = prevody::orizni(slozka);
    // Writes only when the trimmed stored value differs, so an unchanged folder returns true
    // without touching the settings.
    if (prevody::orizni(nastaveni::cti(QStringLiteral("dokumenty"))) != cestaDokumentu)
        return nastaveni::zapis(QStringLiteral("dokumenty"), cestaDokumentu);
    return true;
}

bool jeCislo(const QString& text)
{
    // Matches "12", " -3,5 ", ",5" and "7,"; a point separator, as in "1.5", does not match.
    static const QRegularExpression CISLO(QStringLiteral("^ *[+-]?(\\d+(,\\d*)?|,\\d+) *$"));
    return CISLO.match(text).hasMatch();
}

Hranice ulozHranici(const QString& text, int& hranice)
{
    if (!jeCislo(text))
        return Hranice::NeniCislo;
    const double hodnota = prevody::val(text);
    const double zaokrouhleno = std::nearbyint(hodnota); // the default rounding mode: halves to even
    // The bounds are qint16's, -32768 to 32767, and are checked on the rounded value before
    // anything is written, so a refused text leaves both the setting and `hranice` as they were.
    if (zaokrouhleno < std::numeric_limits<qint16>::min() || zaokrouhleno > std::numeric_limits<qint16>::max())
        return Hranice::MimoRozsah;
    // The setting receives the unrounded value; `hranice` is set even when this write fails, which
    // NeulozenaVNastaveni reports.
    const bool zapsano = nastaveni::zapis(QStringLiteral("hranice"), prevody::sCarkou(hodnota));
    hranice = int(zaokrouhleno);
    return zapsano ? Hranice::Ulozena : Hranice::NeulozenaVNastaveni;
}

} // namespace volby
