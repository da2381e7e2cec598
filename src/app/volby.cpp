/*
 * Saves the document folder and the significance threshold to both the module state and the
 * persistent settings.
 */
#include "app/volby.h"

#include "app/kalvem1.h"
#include "db/nastaveni.h"
#include "db/prevody.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace volby {

void nastavCestuDokumentu(const QString& slozka)
{
    Kalvem1& s = modul();
    s.CestaDokumentu = kdb::orizni(slozka);
    // Written only when the stored value, trimmed, differs, so an unchanged folder writes nothing.
    if (kdb::orizni(kdb::cti(QStringLiteral("dokumenty"))) != s.CestaDokumentu)
        kdb::zapis(QStringLiteral("dokumenty"), s.CestaDokumentu);
}

bool jeCislo(const QString& text)
{
    // Decimal comma only: "12,5", ",5" and " -3, " match, "12.5" does not.
    static const QRegularExpression CISLO(QStringLiteral("^ *[+-]?(\\d+(,\\d*)?|,\\d+) *$"));
    return CISLO.match(text).hasMatch();
}

Hranice ulozHranici(const QString& text)
{
    if (!jeCislo(text))
        return Hranice::NeniCislo;
    const double hodnota = kdb::val(text);
    // "2,5" becomes 2 and "3,5" becomes 4.
    const double zaokrouhleno = std::nearbyint(hodnota); // the default rounding mode: halves to even
    if (zaokrouhleno < std::numeric_limits<qint16>::min() || zaokrouhleno > std::numeric_limits<qint16>::max())
        return Hranice::MimoRozsah;
    // The settings keep the unrounded value; the module gets the rounded whole number.
    kdb::zapis(QStringLiteral("hranice"), kdb::sCarkou(hodnota));
    modul().HraniceVyznamnosti = int(zaokrouhleno);
    return Hranice::Ulozena;
}

} // namespace volby
