#include "conversion/rozlozeni.h"

#include <stdexcept>

namespace konverze {

namespace {

kdb::Tabulka bez(kdb::Tabulka t, const QString& sloupec)
{
    std::erase_if(t.sloupce, [&](const kdb::Sloupec& c) { return c.nazev == sloupec; });
    return t;
}

} // namespace

kdb::Tabulka sVelikosti(const kdb::Tabulka& t, const QString& sloupec, int velikost)
{
    kdb::Tabulka v = t;
    for (kdb::Sloupec& c : v.sloupce) {
        if (c.nazev == sloupec)
            c.velikost = velikost;
    }
    return v;
}

kdb::Tabulka pod(const kdb::Tabulka& t, const QString& nazev)
{
    kdb::Tabulka v = t;
    v.nazev = nazev;
    return v;
}

kdb::Tabulka rizika(int verze)
{
    const kdb::Tabulka& soucasna = kdb::tabulka(QStringLiteral("kalvem"));
    switch (verze) {
    case 3:
        return soucasna;
    case 2:
        // Version 3 added the breach of requirements.
        return bez(soucasna, QStringLiteral("legislativa"));
    case 1: {
        // Version 2 added the derived yes/no columns and the path, and cut the notes from
        // 160 characters to 50.
        kdb::Tabulka t = rizika(2);
        std::erase_if(t.sloupce, [](const kdb::Sloupec& c) { return c.pozice > 25; });
        return sVelikosti(t, QStringLiteral("poznamky"), 160);
    }
    case 0:
        // Version 1 widened the object of damage from 30 characters to 50.
        return sVelikosti(rizika(1), QStringLiteral("poskozeni_cast_tela"), 30);
    default:
        throw std::out_of_range("unknown structure version");
    }
}

kdb::Tabulka poskozeni(int verze)
{
    if (verze < 0 || verze > NEJNOVEJSI_VERZE)
        throw std::out_of_range("unknown structure version");
    return kdb::tabulka(QStringLiteral("poskozeni"));
}

} // namespace konverze
