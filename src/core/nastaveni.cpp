#include "core/nastaveni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nastaveni {

namespace {
const char* const VYCHOZI_HESLO_DATABAZE = "rizika123";
const char* const KLIC_HESLA_DATABAZE = "Volby/heslodatabaze";

// Takes the group's and others' access away from the file that `soubor` leads to: a
// symbolic link is followed, since the key goes into the file it names. QSettings writes
// a new file beside that one and gives it that file's mode before writing the first byte,
// so a file made private here is private in every state it passes through. With
// `vytvorit`, a missing file (and its folder) is made, private from the start: otherwise
// QSettings would create it readable by all. False when the file cannot be made private.
bool chranSoubor(const QString& soubor, bool vytvorit)
{
    if (vytvorit && !QDir().mkpath(QFileInfo(soubor).absolutePath()))
        return false;
    const QByteArray f = QFile::encodeName(soubor);
    const int fd = ::open(f.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (vytvorit ? O_CREAT : 0), 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool soukromy = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                          ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 0700) == 0);
    ::close(fd);
    return soukromy;
}
} // namespace

std::function<void()>& predZapisem()
{
    static std::function<void()> f;
    return f;
}

std::unique_ptr<QSettings> otevri()
{
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalvem"),
                                         QStringLiteral("Kalvem"));
    // A key put into the file by hand or by an installation is protected as soon as the
    // program reads the file, not only when it next writes it. Only the user's own file
    // counts: the shared defaults beside it are not ours to change.
    s->setFallbacksEnabled(false);
    if (s->contains(QLatin1String(KLIC_HESLA_DATABAZE)))
        chranSoubor(s->fileName(), false);
    s->setFallbacksEnabled(true);
    return s;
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
    // The key is never written into a file that others may read.
    if (sKlicem && !chranSoubor(s->fileName(), true))
        return false;
    s->setValue(klic, hodnota);
    if (predZapisem())
        predZapisem()();
    s->sync();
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
