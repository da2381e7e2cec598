#include "db/ochrana/docasny.h"

#include "db/jmeno.h"
#include "db/ochrana/denik.h"
#include "db/ochrana/pridruzene.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb {

namespace {

constexpr QLatin1StringView ZNACKA_DOCASNEHO(".kalvem-");
constexpr qsizetype NAHODNYCH_ZNAKU = 6; // the XXXXXX of the template

// Hexadecimal digits of the hash that stands for the cut end of a long target's name.
constexpr size_t CISLIC_OTISKU = 8;

bool jeAsciiAlfanumericky(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The bytes of a temporary's name besides those that stand for its target: the dot, the marker and
// the random characters.
constexpr size_t MIMO_CIL = 1 + size_t(ZNACKA_DOCASNEHO.size()) + NAHODNYCH_ZNAKU;

// Whether the temporary of a target whose name is `delka` long keeps that name whole, in a folder
// whose temporaries' names are at most `nejdelsi` long (both in the folder's unit; what a
// temporary adds is ASCII, as long in units as in bytes).
bool celeJmeno(size_t delka, size_t nejdelsi)
{
    return MIMO_CIL + delka <= nejdelsi;
}

// How many bytes of a long target's name `cil` (`delka` bytes, celeJmeno() false) its temporary
// keeps: as many as leave room for the hash within `mez`, cut before a character, never inside one.
size_t zacatekDlouheho(const char* cil, size_t delka, jmeno::Mez mez)
{
    const size_t n = mez.nejvice > MIMO_CIL + CISLIC_OTISKU ? mez.nejvice - MIMO_CIL - CISLIC_OTISKU : 0;
    return jmeno::zacatek(cil, delka, n, mez.jednotka);
}

// The FNV-1a hash of the whole name in hexadecimal: the temporaries of two long names that
// begin alike stay apart.
void otisk(const char* cil, size_t delka, char (&cislice)[CISLIC_OTISKU])
{
    std::uint32_t h = 2166136261u;
    for (size_t i = 0; i < delka; ++i) {
        h ^= static_cast<unsigned char>(cil[i]);
        h *= 16777619u;
    }
    static const char HEX[] = "0123456789abcdef";
    for (size_t i = 0; i < CISLIC_OTISKU; ++i)
        cislice[i] = HEX[(h >> (4 * (CISLIC_OTISKU - 1 - i))) & 0xF];
}

} // namespace

QString vzorDocasneho(const QString& cil)
{
    return vzorDocasneho(cil, jmeno::nejdelsiJmeno(jmeno::naBajty(QFileInfo(cil).absolutePath()).constData()));
}

QString vzorDocasneho(const QString& cil, jmeno::Mez slozky)
{
    const QFileInfo info(cil);
    QString zaCil = info.fileName();
    const QByteArray bajty = jmeno::naBajty(zaCil);
    const jmeno::Mez mez = pridruzene::nejdelsiJmenoSeZnackou(slozky);
    if (!celeJmeno(jmeno::delka(bajty.constData(), size_t(bajty.size()), mez.jednotka), mez.nejvice)) {
        char cislice[CISLIC_OTISKU];
        otisk(bajty.constData(), size_t(bajty.size()), cislice);
        const size_t zacatek = zacatekDlouheho(bajty.constData(), size_t(bajty.size()), mez);
        zaCil = jmeno::zBajtu(bajty.left(qsizetype(zacatek)) + QByteArray(cislice, CISLIC_OTISKU));
    }
    return info.absolutePath() + QStringLiteral("/.") + zaCil + ZNACKA_DOCASNEHO +
           QString(NAHODNYCH_ZNAKU, QLatin1Char('X'));
}

bool jeDocasny(const QString& jmeno)
{
    // Compared character by character: a name kept as kdb::jmeno keeps it may hold unpaired
    // surrogates, and a regular expression matches nothing in such a text.
    const QStringView j(jmeno);
    const qsizetype kde = j.size() - NAHODNYCH_ZNAKU - ZNACKA_DOCASNEHO.size();
    if (kde < 2 || !j.startsWith(QLatin1Char('.')) || j.mid(kde, ZNACKA_DOCASNEHO.size()) != ZNACKA_DOCASNEHO)
        return false;
    const QStringView nahodne = j.last(NAHODNYCH_ZNAKU);
    return std::all_of(nahodne.begin(), nahodne.end(), jeAsciiAlfanumericky);
}

bool jeDocasnyPro(const char* jmeno, const char* cil)
{
    const size_t delkaCile = std::strlen(cil);
    const size_t delka = std::strlen(jmeno);
    const size_t znacka = size_t(ZNACKA_DOCASNEHO.size());
    // The bytes that stand for the target: its name, or a start of it (shorter than the name, as
    // long as the folder left room for) and the hash of the whole name.
    if (delka < MIMO_CIL + 1)
        return false;
    const size_t zaCil = delka - MIMO_CIL;
    const bool cele = zaCil == delkaCile;
    if (!cele && (zaCil < CISLIC_OTISKU || zaCil - CISLIC_OTISKU >= delkaCile))
        return false;
    const size_t zacatek = cele ? delkaCile : zaCil - CISLIC_OTISKU;
    if (jmeno[0] != '.' || std::memcmp(jmeno + 1, cil, zacatek) != 0 ||
        std::memcmp(jmeno + 1 + zaCil, ZNACKA_DOCASNEHO.data(), znacka) != 0)
        return false;
    if (!cele) {
        char cislice[CISLIC_OTISKU];
        otisk(cil, delkaCile, cislice);
        if (std::memcmp(jmeno + 1 + zacatek, cislice, CISLIC_OTISKU) != 0)
            return false;
    }
    const char* nahodne = jmeno + 1 + zaCil + znacka;
    return std::all_of(nahodne, nahodne + NAHODNYCH_ZNAKU, [](char c) { return jeAsciiAlfanumericky(QChar::fromLatin1(c)); });
}

// ---------------------------------------------------------------- stale temporaries

namespace {

// O_NONBLOCK: opening a FIFO would otherwise wait for a writer. O_NOCTTY: a terminal
// never becomes ours.
constexpr int OTEVRENI = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

bool stejnyInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name `jmeno` in the folder open at `slozka` (AT_FDCWD: a path), open and locked alone, where
// it is a stale temporary file that nobody holds: a regular file older than STARI_OPUSTENEHO_S,
// opened without following anything, that can be locked alone. -1 where it is not.
int zamkniOpusteny(int slozka, const char* jmeno, time_t ted)
{
    struct stat st {};
    if (::fstatat(slozka, jmeno, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        ted - st.st_mtime < STARI_OPUSTENEHO_S)
        return -1;
    // For writing where this user may: a file system that locks at its server (NFS) gives an
    // exclusive lock to a writer alone. A temporary has the mode of its finished file, so any
    // member who may use that file may open it.
    int fd = ::openat(slozka, jmeno, O_RDWR | O_NOFOLLOW | OTEVRENI);
    if (fd < 0)
        fd = ::openat(slozka, jmeno, O_RDONLY | O_NOFOLLOW | OTEVRENI);
    if (fd < 0)
        return -1;
    struct stat otevreny {};
    if (::fstat(fd, &otevreny) == 0 && stejnyInode(st, otevreny) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// Removes `cesta` when it is a stale temporary file that nobody holds, with its journal.
// A file still locked by its writer, or replaced meanwhile, stays.
void odstranOpusteny(const QByteArray& cesta, time_t ted)
{
    const int fd = zamkniOpusteny(AT_FDCWD, cesta.constData(), ted);
    if (fd < 0)
        return;
    // The journal of an abandoned temporary file belongs to nothing else.
    const QByteArray jehoDenik = cesta + denik::PRIPONA_DENIKU;
    struct stat ds {};
    if (::lstat(jehoDenik.constData(), &ds) == 0 && S_ISREG(ds.st_mode))
        ::unlink(jehoDenik.constData());
    ::unlink(cesta.constData());
    ::close(fd);
}

} // namespace

void uklidOpusteneDocasne(const QString& slozka)
{
    // The folder is read by its bytes: names outside UTF-8 are cleaned as well.
    const QByteArray cesta = jmeno::naBajty(slozka);
    DIR* d = ::opendir(cesta.constData());
    if (!d)
        return;
    QStringList jmena;
    while (const dirent* e = ::readdir(d))
        jmena << jmeno::zBajtu(QByteArray(e->d_name));
    ::closedir(d);
    auto vSlozce = [&cesta](const QString& j) { return cesta + '/' + jmeno::naBajty(j); };

    const time_t ted = std::time(nullptr);
    for (const QString& j : std::as_const(jmena)) {
        if (jeDocasny(j))
            odstranOpusteny(vSlozce(j), ted);
    }
    // Journals whose temporary file is gone.
    const QString pripona = QString::fromLatin1(denik::PRIPONA_DENIKU);
    for (const QString& j : std::as_const(jmena)) {
        if (!j.endsWith(pripona))
            continue;
        const QString hlavni = j.chopped(pripona.size());
        struct stat st {};
        if (!jeDocasny(hlavni) || ::lstat(vSlozce(hlavni).constData(), &st) == 0)
            continue;
        const QByteArray soubor = vSlozce(j);
        if (::lstat(soubor.constData(), &st) == 0 && S_ISREG(st.st_mode) && ted - st.st_mtime >= STARI_OPUSTENEHO_S)
            ::unlink(soubor.constData());
    }
}

namespace {

// Removes the name `jmeno` in the folder open at `slozka` when it is a stale temporary file that
// nobody holds (zamkniOpusteny()). Nothing is followed; where the name cannot be removed, it stays.
void odstranOpustenyVeSlozce(int slozka, const char* jmeno, time_t ted)
{
    const int fd = zamkniOpusteny(slozka, jmeno, ted);
    if (fd < 0)
        return;
    ::unlinkat(slozka, jmeno, 0);
    ::close(fd);
}

} // namespace

void uklidOpusteneDocasneDatabaze(const QString& cestaEnginu)
{
    const QByteArray cesta = jmeno::naBajty(cestaEnginu);
    const QByteArray slozka = jmeno::slozka(cesta);
    const QByteArray soubor = cesta.mid(cesta.lastIndexOf('/') + 1);
    const QByteArray denik = soubor + denik::PRIPONA_DENIKU;
    const QByteArray znacka = soubor + denik::PRIPONA_ZNACKY;
    DIR* d = ::opendir(slozka.constData());
    if (!d)
        return;
    const time_t ted = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        if (jeDocasnyPro(e->d_name, denik.constData()) || jeDocasnyPro(e->d_name, znacka.constData()))
            odstranOpustenyVeSlozce(::dirfd(d), e->d_name, ted);
    }
    ::closedir(d);
}

} // namespace kdb
