#include "db/nastaveni.h"

namespace kdb {

namespace {
const char* const VYCHOZI_HESLO_DATABAZE = "rizika123";
}

std::unique_ptr<QSettings> nastaveni()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalvem"), QStringLiteral("Kalvem"));
}

QString cti(const QString& nazev)
{
    return nastaveni()->value(QStringLiteral("Volby/") + nazev).toString();
}

void zapis(const QString& nazev, const QString& hodnota)
{
    auto s = nastaveni();
    s->setValue(QStringLiteral("Volby/") + nazev, hodnota);
    s->sync();
}

QString hesloDatabaze()
{
    return nastaveni()->value(QStringLiteral("Volby/heslodatabaze"), QString::fromLatin1(VYCHOZI_HESLO_DATABAZE)).toString();
}

} // namespace kdb
