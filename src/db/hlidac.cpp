#include "db/hlidac.h"

#include "db/denik.h"
#include "db/jmeno.h"

#include <QHash>

#include <mutex>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace kdb::hlidac {

namespace {

constexpr char JMENO[] = "kalvem";

sqlite3_vfs* g_zaklad = nullptr; // the engine's own file access, which does the work
sqlite3_vfs g_vfs;

// The calling thread's last refusal of a journal, not yet taken: the file, and the refusal.
thread_local QString t_odmitnuto;
thread_local DbError::Soubor t_odmitnuti = DbError::Soubor::Zadny;
// The journal the calling thread's engine last opened to replay, by its bytes, until it is
// removed or a new journal is made.
thread_local QByteArray t_prehravany;

std::mutex g_zamek;
QHash<QString, quint64> g_prehrano; // under g_zamek

// The engine opens a journal for writing without creating it only to replay it, and only
// once it holds the database file alone and has found no other connection writing.
bool jePrehrani(int flags)
{
    return (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_READWRITE) && !(flags & SQLITE_OPEN_CREATE);
}

// The database file whose journal is named `nazev`, by its bytes; empty for any other file.
QByteArray databazeDeniku(const char* nazev)
{
    const QByteArray pripona(denik::PRIPONA_DENIKU);
    const QByteArray cesta(nazev ? nazev : "");
    return cesta.endsWith(pripona) ? cesta.chopped(pripona.size()) : QByteArray();
}

// Notes the refusal `odmitnuti` of the journal beside `databaze` and lets it be heard.
void odmitni(const QString& databaze, DbError::Soubor odmitnuti)
{
    t_odmitnuto = databaze;
    t_odmitnuti = odmitnuti;
    if (const auto& hlaseni = priOdmitnutiDeniku())
        hlaseni(databaze, odmitnuti);
}

int otevri(sqlite3_vfs*, const char* nazev, sqlite3_file* soubor, int flags, int* vystup)
{
    // The journal is judged by the engine's own bytes of its name: the file it replays.
    const QByteArray bajty = (flags & SQLITE_OPEN_MAIN_JOURNAL) ? databazeDeniku(nazev) : QByteArray();
    if (!bajty.isEmpty() && (flags & SQLITE_OPEN_CREATE)) {
        t_prehravany.clear();
        // Where this fails (the journal is there already, the folder cannot be written), the
        // engine's own opening says what is wrong.
        denik::zalozDenik(bajty);
    } else if (!bajty.isEmpty() && jePrehrani(flags)) {
        const QString databaze = jmeno::zBajtu(bajty);
        // Only a journal that the engine replays whole, and that names no other file, reaches it.
        switch (denik::precti(bajty)) {
        case denik::Stav::Horky:
        case denik::Stav::Zadny:
            break;
        case denik::Stav::Necitelny:
            // Whoever can read it replays it. Nothing is marked: a mark of this user's might
            // be one that user cannot read, and the refusal would outlast the journal.
            soubor->pMethods = nullptr;
            odmitni(databaze, DbError::Soubor::NecitelnyDenik);
            return KOD_NECITELNY_DENIK;
        case denik::Stav::Neuplny:
        case denik::Stav::SuperDenik:
            denik::oznacOdmitnuty(databaze, denik::Znacka::NeprehratelnyDenik);
            soubor->pMethods = nullptr;
            odmitni(databaze, DbError::Soubor::NeprehratelnyDenik);
            return KOD_NEPREHRATELNY_DENIK;
        }
        // Before the replay writes anything: should it fail, or the program end in its
        // middle, the next opening still checks the file.
        denik::oznac(databaze);
        t_prehravany = QByteArray(nazev);
        std::lock_guard<std::mutex> z(g_zamek);
        ++g_prehrano[databaze];
    }
    return g_zaklad->xOpen(g_zaklad, nazev, soubor, flags, vystup);
}

int smaz(sqlite3_vfs*, const char* nazev, int synchronizovat)
{
    const int rc = g_zaklad->xDelete(g_zaklad, nazev, synchronizovat);
    const bool prehrany = nazev && !t_prehravany.isEmpty() && t_prehravany == nazev;
    if (prehrany)
        t_prehravany.clear();
    // A replayed journal that stays where it was, whole, is replayed again by the next opening.
    struct stat st {};
    if (rc != SQLITE_OK && prehrany && ::lstat(nazev, &st) == 0)
        odmitni(jmeno::zBajtu(databazeDeniku(nazev)), DbError::Soubor::NeodstranitelnyDenik);
    return rc;
}

void zaregistruj()
{
    g_zaklad = sqlite3_vfs_find(nullptr);
    g_vfs = *g_zaklad;
    g_vfs.pNext = nullptr;
    g_vfs.zName = JMENO;
    g_vfs.xOpen = otevri;
    g_vfs.xDelete = smaz;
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

DbError::Soubor prevezmiOdmitnuti(const QString& cestaEnginu)
{
    if (t_odmitnuto.isEmpty() || t_odmitnuto != cestaEnginu)
        return DbError::Soubor::Zadny;
    t_odmitnuto.clear();
    return std::exchange(t_odmitnuti, DbError::Soubor::Zadny);
}

quint64 prehrano(const QString& cestaEnginu)
{
    std::lock_guard<std::mutex> z(g_zamek);
    return g_prehrano.value(cestaEnginu);
}

std::function<void(const QString&, DbError::Soubor)>& priOdmitnutiDeniku()
{
    static std::function<void(const QString&, DbError::Soubor)> f;
    return f;
}

} // namespace kdb::hlidac
