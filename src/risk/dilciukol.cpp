#include "risk/dilciukol.h"

#include "core/prevody.h"
#include "db/schema.h"
#include "risk/ukoly.h"

namespace riziko {

namespace {

using prevody::orizni;

// The same sub-task: each text the same (prevody::stejnyText), so a stored task with CR LF
// equals the one the dialog's box hands back.
bool stejne(const Ukol& a, const Ukol& b)
{
    using prevody::stejnyText;
    return stejnyText(a.ukol, b.ukol) && stejnyText(a.termin, b.termin) && stejnyText(a.zodpovida, b.zodpovida);
}

ZmenaUkolu odmitni(const char* text, const char* titulek, Ikona ikona, std::optional<PoleUkolu> pole)
{
    ZmenaUkolu z;
    z.text = QString::fromUtf8(text);
    z.titulek = QString::fromUtf8(titulek);
    z.ikona = ikona;
    z.pole = pole;
    return z;
}

} // namespace

int delka(PoleUkolu p)
{
    const char* sloupec = p == PoleUkolu::Ukol ? "ukol" : p == PoleUkolu::Zodpovida ? "zodpovida" : "termin";
    return kdb::delkaTextu(QStringLiteral("dilci_ukoly"), QString::fromLatin1(sloupec));
}

ZmenaUkolu ulozUkol(std::vector<Ukol>& radky, RezimUkolu rezim, int radek, const Ukol& zadani)
{
    const bool platnyRadek = radek >= 0 && radek < int(radky.size());
    if (rezim == RezimUkolu::Zobrazit || (rezim != RezimUkolu::Novy && !platnyRadek))
        return ZmenaUkolu{ZmenaUkolu::Nezmeneno, {}, {}, Ikona::Vykricnik, {}};
    if (rezim == RezimUkolu::Vymazat) {
        radky[size_t(radek)] = Ukol{};
        radky = ManageUkoly(radky);
        return ZmenaUkolu{ZmenaUkolu::Zmeneno, {}, {}, Ikona::Vykricnik, {}};
    }
    if (orizni(zadani.ukol).isEmpty())
        return odmitni("Nutno zadat úkol", "Úkol", Ikona::Vykricnik, PoleUkolu::Ukol);
    if (orizni(zadani.zodpovida).isEmpty())
        return odmitni("Nutno zadat pole Zodpovídá", "Zodpovídá", Ikona::Vykricnik, PoleUkolu::Zodpovida);
    if (orizni(zadani.termin) == QLatin1String("__.__.____") || orizni(zadani.termin).isEmpty())
        return odmitni("Nutno zadat Termín", "Termín", Ikona::Vykricnik, PoleUkolu::Termin);
    if (rezim == RezimUkolu::Upravit && stejne(radky[size_t(radek)], zadani))
        return ZmenaUkolu{ZmenaUkolu::Nezmeneno, {}, {}, Ikona::Vykricnik, {}};
    for (const Ukol& u : radky)
        if (stejne(u, zadani))
            return odmitni("Duplicitní dílčí úkol", "Duplicita", Ikona::Kriticka, std::nullopt);
    if (rezim == RezimUkolu::Novy)
        radky.push_back(zadani);
    else
        radky[size_t(radek)] = zadani;
    radky = ManageUkoly(radky);
    return ZmenaUkolu{ZmenaUkolu::Zmeneno, {}, {}, Ikona::Vykricnik, {}};
}

} // namespace riziko
