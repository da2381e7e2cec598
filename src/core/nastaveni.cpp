#include "core/nastaveni.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nastaveni {

namespace {
const char* const VYCHOZI_HESLO_DATABAZE = "rizika123";
const char* const KLIC_HESLA_DATABAZE = "Volby/heslodatabaze";

// A settings file that holds the database key is readable by its owner alone. The file
// is rewritten under a new name and takes the mode of the file it replaces: a missing
// one is made private before the key is written into it.
void chranSoubor(const QString& soubor)
{
    const QByteArray f = QFile::encodeName(soubor);
    const int fd = ::open(f.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return; // the writing itself reports the failure
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}
} // namespace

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
    const QString klic = QStringLiteral("Volby/") + nazev;
    const bool sKlicem = s->contains(QLatin1String(KLIC_HESLA_DATABAZE)) || klic == QLatin1String(KLIC_HESLA_DATABAZE);
    if (sKlicem)
        chranSoubor(s->fileName());
    s->setValue(klic, hodnota);
    s->sync();
    if (sKlicem)
        chranSoubor(s->fileName());
    return s->status() == QSettings::NoError;
}

QString soubor()
{
    return otevri()->fileName();
}

QString hesloDatabaze()
{
    return otevri()->value(QLatin1String(KLIC_HESLA_DATABAZE), QString::fromLatin1(VYCHOZI_HESLO_DATABAZE)).toString();
}

} // namespace nastaveni
