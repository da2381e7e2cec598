#include "admin/svazky.h"

#include <QFile>

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/stat.h>

namespace svazky {

namespace {

// File systems that only show the system's own state; none holds files of a user. Volumes
// of other kinds, tmpfs and FUSE included, are listed.
bool jenStavSystemu(const QByteArray& druh)
{
    static const QByteArrayList druhy{"autofs",   "binfmt_misc", "bpf",      "cgroup",     "cgroup2", "configfs",
                                      "debugfs",  "devpts",      "devtmpfs", "efivarfs",   "fusectl", "hugetlbfs",
                                      "mqueue",   "nsfs",        "proc",     "pstore",     "rootfs",  "rpc_pipefs",
                                      "securityfs", "selinuxfs", "sysfs",    "tracefs"};
    return druhy.contains(druh);
}

// Folders under which only the system's state is mounted.
bool podSlozkouSystemu(const QString& koren)
{
    for (const char* slozka : {"/dev", "/proc", "/sys", "/var/run", "/var/lock"}) {
        const QLatin1String s(slozka);
        if (koren == s || koren.startsWith(s + QLatin1Char('/')))
            return true;
    }
    return false;
}

// A path as the table writes it: a blank, a tab, a line break and a backslash as "\" and three
// octal digits.
QString rozbal(const QByteArray& pole)
{
    QByteArray cesta;
    for (qsizetype i = 0; i < pole.size(); ++i) {
        if (pole[i] == '\\' && i + 3 < pole.size()) {
            bool ok = false;
            const int znak = pole.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && znak < 256) {
                cesta += char(znak);
                i += 3;
                continue;
            }
        }
        cesta += pole[i];
    }
    return QFile::decodeName(cesta);
}

} // namespace

QStringList zTabulky(const QByteArray& tabulka)
{
    QStringList koreny;
    for (const QByteArray& radek : tabulka.split('\n')) {
        // id, parent, device, root within the volume, mount point, options, optional fields
        // ended by "-", then the kind of the file system.
        const QByteArrayList pole = radek.split(' ');
        const qsizetype pomlcka = pole.indexOf("-", 6);
        if (pole.size() < 6 || pomlcka < 0 || pomlcka + 1 >= pole.size())
            continue;
        const QString koren = rozbal(pole[4]);
        if (koren.isEmpty() || jenStavSystemu(pole[pomlcka + 1]) || podSlozkouSystemu(koren) ||
            koreny.contains(koren))
            continue;
        koreny << koren;
    }
    return koreny;
}

QStringList pripojene()
{
    QFile tabulka(QStringLiteral("/proc/self/mountinfo"));
    // The table is made by the system as it is read: it has no size to read up to.
    if (!tabulka.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {QStringLiteral("/")};
    QStringList koreny = zTabulky(tabulka.readAll());
    if (!koreny.contains(QStringLiteral("/")))
        koreny.prepend(QStringLiteral("/"));
    return koreny;
}

namespace {

// The looks that have not answered yet, by path. Never destroyed: a look's thread may
// outlive everything else of the program.
struct Probihajici {
    std::mutex zamek;
    std::map<QByteArray, std::shared_future<Slozka>> podle;
};
Probihajici& probihajici()
{
    static auto* p = new Probihajici;
    return *p;
}

Slozka podivejSe(const QByteArray& cesta)
{
    struct stat st {};
    return ::stat(cesta.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? Slozka::Je : Slozka::Neni;
}

} // namespace

Slozka slozka(const QString& cesta, std::chrono::milliseconds mez)
{
    const QByteArray c = QFile::encodeName(cesta);
    std::shared_future<Slozka> odpoved;
    {
        Probihajici& p = probihajici();
        const std::lock_guard zamek(p.zamek);
        auto i = p.podle.find(c);
        if (i == p.podle.end()) {
            auto slib = std::make_shared<std::promise<Slozka>>();
            odpoved = slib->get_future().share();
            try {
                // Detached: a thread that waits on a volume for good cannot be joined, and
                // the program's end takes it with it.
                std::thread([slib, c, &p] {
                    const Slozka s = podivejSe(c);
                    const std::lock_guard zamek(p.zamek);
                    p.podle.erase(c);
                    slib->set_value(s);
                }).detach();
            } catch (const std::system_error&) {
                // No thread to spare: the look is made here.
                return podivejSe(c);
            }
            p.podle.emplace(c, odpoved);
        } else {
            odpoved = i->second;
        }
    }
    return odpoved.wait_for(mez) == std::future_status::ready ? odpoved.get() : Slozka::Neodpovida;
}

} // namespace svazky
