#include "db/hlidac.h"

#include "db/denik.h"
#include "db/jmeno.h"

#include <QHash>

#include <mutex>
#include <vector>

namespace kdb::hlidac {

namespace {

constexpr char JMENO[] = "kalvem";

sqlite3_vfs* g_zaklad = nullptr; // the engine's own file access, which does the work
sqlite3_vfs g_vfs;

thread_local QString t_odmitnuto; // the file of the calling thread's last refusal, not yet taken

std::mutex g_zamek;
QHash<QString, quint64> g_prehrano; // under g_zamek

// The engine opens a journal for writing without creating it only to replay it, and only
// once it holds the database file alone and has found no other connection writing.
bool jePrehrani(int flags)
{
    return (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_READWRITE) && !(flags & SQLITE_OPEN_CREATE);
}

int otevri(sqlite3_vfs*, const char* nazev, sqlite3_file* soubor, int flags, int* vystup)
{
    // The journal is judged by the engine's own bytes of its name: the file it replays.
    const QByteArray pripona(denik::PRIPONA_DENIKU);
    const QByteArray denikCesta(nazev ? nazev : "");
    if (jePrehrani(flags) && denikCesta.endsWith(pripona)) {
        const QByteArray bajty = denikCesta.chopped(pripona.size());
        const QString databaze = jmeno::zBajtu(bajty);
        // Only a journal that the engine replays whole, and that names no other file, reaches it.
        const denik::Stav stav = denik::precti(bajty);
        if (stav != denik::Stav::Horky && stav != denik::Stav::Zadny) {
            denik::oznacOdmitnuty(databaze, denik::Znacka::NeuplnyDenik);
            soubor->pMethods = nullptr;
            t_odmitnuto = databaze;
            if (const auto& hlaseni = priOdmitnutiDeniku())
                hlaseni(databaze);
            return KOD_NEUPLNY_DENIK;
        }
        // Before the replay writes anything: should it fail, or the program end in its
        // middle, the next opening still checks the file.
        denik::oznac(databaze);
        std::lock_guard<std::mutex> z(g_zamek);
        ++g_prehrano[databaze];
    }
    return g_zaklad->xOpen(g_zaklad, nazev, soubor, flags, vystup);
}

void zaregistruj()
{
    g_zaklad = sqlite3_vfs_find(nullptr);
    g_vfs = *g_zaklad;
    g_vfs.pNext = nullptr;
    g_vfs.zName = JMENO;
    g_vfs.xOpen = otevri;
    sqlite3_vfs_register(&g_vfs, 0);
}

} // namespace

const char* vfs()
{
    static std::once_flag jednou;
    std::call_once(jednou, zaregistruj);
    return JMENO;
}

QString cestaEnginu(const QString& cesta)
{
    vfs();
    std::vector<char> vysledek(size_t(g_zaklad->mxPathname) + 1);
    if (g_zaklad->xFullPathname(g_zaklad, jmeno::naBajty(cesta).constData(), int(vysledek.size()),
                                vysledek.data()) != SQLITE_OK)
        return cesta;
    return jmeno::zBajtu(vysledek.data());
}

bool prevezmiNeuplnyDenik(const QString& cestaEnginu)
{
    if (t_odmitnuto.isEmpty() || t_odmitnuto != cestaEnginu)
        return false;
    t_odmitnuto.clear();
    return true;
}

quint64 prehrano(const QString& cestaEnginu)
{
    std::lock_guard<std::mutex> z(g_zamek);
    return g_prehrano.value(cestaEnginu);
}

std::function<void(const QString&)>& priOdmitnutiDeniku()
{
    static std::function<void(const QString&)> f;
    return f;
}

} // namespace kdb::hlidac
