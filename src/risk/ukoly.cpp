#include "risk/ukoly.h"

#include "core/prevody.h"

namespace riziko {

using prevody::orizni;

std::vector<Ukol> ManageUkoly(const std::vector<Ukol>& radky)
{
    std::vector<Ukol> v;
    for (const Ukol& u : radky)
        if (!orizni(u.ukol).isEmpty() || !orizni(u.termin).isEmpty() || !orizni(u.zodpovida).isEmpty())
            v.push_back(u);
    return v;
}

QString klicUkolu(const Ukol& u)
{
    return u.ukol + u.termin + u.zodpovida;
}

int vyberRadekUkolu(const std::vector<Ukol>& ukoly, const QString& VybranyUkol, int& RadekUkol)
{
    const int n = int(ukoly.size());
    if (VybranyUkol.isEmpty() && n != 0)
        return 1;
    // A row that does not exist cannot become current: the current one stays.
    const auto prejdi = [n](int radek, int aktualni) { return radek >= 1 && radek <= n ? radek : aktualni; };
    const QString hledany = orizni(VybranyUkol);
    int aktualni = 0;
    for (int i = 1; i <= n; ++i) {
        const Ukol& u = ukoly[size_t(i - 1)];
        aktualni = i;
        if (orizni(klicUkolu(u)) == hledany)
            break;
    }
    if (RadekUkol != 0) {
        aktualni = prejdi(RadekUkol <= 1 ? 1 : RadekUkol - 1, aktualni);
        RadekUkol = 0;
    }
    return aktualni;
}

} // namespace riziko
