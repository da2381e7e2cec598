#include "core/nastaveni.h"

namespace nastaveni {

namespace {
const char* const VYCHOZI_HESLO_DATABAZE = "rizika123";
}

std::unique_ptr<QSettings> otevri()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalvem"), QStringLiteral("Kalvem"));
}

QString cti(const QString& nazev)
{
    return otevri()->value(QStringLiteral("Volby/") + nazev).toString();
}

bool zapis(const QString& nazev, const QString& hodnota)
{
    auto s = otevri();
    s->setValue(QStringLiteral("Volby/") + nazev, hodnota);
    s->sync();
    return s->status() == QSettings::NoError;
}

QString soubor()
{
    return otevri()->fileName();
}

QString hesloDatabaze()
{
    return otevri()->value(QStringLiteral("Volby/heslodatabaze"), QString::fromLatin1(VYCHOZI_HESLO_DATABAZE)).toString();
}

} // namespace nastaveni
