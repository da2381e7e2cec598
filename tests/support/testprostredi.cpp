#include "support/testprostredi.h"

#include "db/database.h"
#include "db/nastaveni.h"
#include "db/vytvoreni.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace testprostredi {

void pripravProces()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Kalvem"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalvem"));
    static QTemporaryDir nastaveni;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nastaveni.path());
}

std::unique_ptr<QTemporaryDir> novaSlozka()
{
    auto d = std::make_unique<QTemporaryDir>();
    if (!d->isValid())
        qFatal("cannot create a temporary folder");
    return d;
}

void vytvorDatabazi(const QString& cesta)
{
    kdb::vytvorDatabazi(cesta, kdb::hesloDatabaze(), kdb::hesloNovehoSpravce());
}

std::unique_ptr<kdb::Database> otevri(const QString& cesta)
{
    return kdb::Database::open(cesta, kdb::hesloDatabaze());
}

} // namespace testprostredi
