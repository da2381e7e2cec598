#pragma once

#include <QString>

#include <optional>

// The mode an edit window is opened in, handed over as a word in its area's state.
enum class RezimOkna { Novy, Upravit, Vymazat, Zobrazit };

// "novy", "upravit", "vymazat", "zobrazit"; nullopt for any other word.
inline std::optional<RezimOkna> rezimZeSlova(const QString& slovo)
{
    if (slovo == QLatin1String("novy"))
        return RezimOkna::Novy;
    if (slovo == QLatin1String("upravit"))
        return RezimOkna::Upravit;
    if (slovo == QLatin1String("vymazat"))
        return RezimOkna::Vymazat;
    if (slovo == QLatin1String("zobrazit"))
        return RezimOkna::Zobrazit;
    return std::nullopt;
}
