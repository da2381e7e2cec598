#include "workplaces/pracovnici.h"

#include "core/prevody.h"
#include "db/database.h"

namespace pracoviste {

const char* const TITULEK_PRACOVNIK = "Pracovník/činnost";

namespace {

QStringList sloupec(kdb::Statement s)
{
    QStringList seznam;
    while (s.next())
        seznam << s.text(0);
    return seznam;
}

} // namespace

QString ostatni()
{
    return QStringLiteral("ostatní");
}

QStringList vsichniPracovnici(kdb::Database& db)
{
    return sloupec(db.prepare(QStringLiteral("SELECT pracovnik FROM pracovnici ORDER BY pracovnik")));
}

QStringList pracovniciSystemu(kdb::Database& db, const QString& system)
{
    kdb::Statement s = db.prepare(QStringLiteral("SELECT pracovnik FROM system_pracovnik WHERE system = ? ORDER BY pracovnik"));
    s.bind(1, system);
    return sloupec(std::move(s));
}

Odebrani odebrani(kdb::Database& db, bool novySystem, const QString& puvodniSystem, const QString& pracovnik)
{
    if (pracovnik.isEmpty() || pracovnik == ostatni())
        return Odebrani::Preskocit;
    if (novySystem)
        return Odebrani::Presunout;
    const qint64 otevrenych = db.count(QStringLiteral("SELECT count(*) FROM kalvem WHERE system = ? AND pracovnik = ? AND ") +
                                           QLatin1String(kdb::OTEVRENE_RIZIKO),
                                       prevody::orizni(puvodniSystem), prevody::orizni(pracovnik));
    return otevrenych == 0 ? Odebrani::Presunout : Odebrani::Odmitnout;
}

QString zpravaNelzeOdebrat(const QString& pracovnik)
{
    return QStringLiteral("Pracovníka/činnost ") + prevody::orizni(pracovnik) +
           QStringLiteral(" z tohoto systému nelze odebrat (je zavedena v neuzavřených položkách rizik) !!! ");
}

} // namespace pracoviste
