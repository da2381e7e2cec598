#include "db/ochrana/opravneni.h"

#include "db/jmeno.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdb::opravneni {

namespace {

// What the system says of a file that tells who may do what with it.
struct Udaje {
    uid_t vlastnik = 0;
    gid_t skupina = 0;
    mode_t mod = 0;
    off_t velikost = 0;
    bool nemenny = false; // immutable or append-only: nobody, root neither, writes or removes it
};

// `cesta` as statx tells it (`odkaz`: the name itself, a link not followed); nullopt where
// nothing is there.
std::optional<Udaje> udaje(const QByteArray& cesta, bool odkaz)
{
    struct statx sx {};
    if (::statx(AT_FDCWD, cesta.constData(), odkaz ? AT_SYMLINK_NOFOLLOW : 0, STATX_BASIC_STATS, &sx) != 0)
        return std::nullopt;
    constexpr quint64 PRIZNAKY = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return Udaje{sx.stx_uid, sx.stx_gid, mode_t(sx.stx_mode), off_t(sx.stx_size),
                 (sx.stx_attributes & sx.stx_attributes_mask & PRIZNAKY) != 0};
}

// The rights (R_OK, W_OK, X_OK bits) that the mode of the file `s` gives the user `uid`: of its
// owner's, its group's or the others' class.
int trida(uid_t uid, const Udaje& s)
{
    if (uid == s.vlastnik)
        return int(s.mod >> 6) & 7;
    if (clenSkupiny(uid, s.skupina))
        return int(s.mod >> 3) & 7;
    return int(s.mod) & 7;
}

// Whether the user `uid` may do `co` (R_OK, W_OK) with the file at `cesta`, described by `s`. This
// user is asked of the system (its capabilities as they are now count); another is judged by its
// class, root by nothing but the attribute that stops it too.
bool muze(uid_t uid, const QByteArray& cesta, const Udaje& s, int co)
{
    if (s.nemenny && (co & W_OK))
        return false;
    if (uid == ::geteuid())
        return ::faccessat(AT_FDCWD, cesta.constData(), co, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    return uid == 0 || (trida(uid, s) & co) == co;
}

// Whether the user `uid` may look up names in the folder `slozka` (its search right): nobody acts
// on a name there without it. This user is asked of the system.
bool dosahne(uid_t uid, const QByteArray& cestaSlozky, const Udaje& slozka)
{
    if (uid == ::geteuid())
        return ::faccessat(AT_FDCWD, cestaSlozky.constData(), X_OK, AT_EACCESS) == 0;
    return uid == 0 || (trida(uid, slozka) & X_OK);
}

// Whether the user `uid` may remove the name `cesta` (what stands there described by `d`) from its
// folder `slozka`: write and search there, a sticky bit not keeping it out, and no attribute of
// what stands there that keeps everyone out (the folder's is judged before: odstraneni()).
bool muzeOdstranit(uid_t uid, const QByteArray& cesta, const Udaje& d, const Udaje& slozka)
{
    if (d.nemenny)
        return false;
    if (uid == ::geteuid()) {
        struct stat st {};
        return ::lstat(cesta.constData(), &st) == 0 && lzeOdstranit(cesta, st);
    }
    if (uid == 0)
        return true;
    if ((trida(uid, slozka) & (W_OK | X_OK)) != (W_OK | X_OK))
        return false;
    return !(slozka.mod & S_ISVTX) || uid == d.vlastnik || uid == slozka.vlastnik;
}

// Whether this user, who may remove the name `cesta` (described by `d`) from its folder, can only
// rename it there: it is a folder that this user may not write, so that it can neither empty it
// nor move it to another folder (a folder moved there takes a new "..", which needs that right),
// and that is not empty, or whose entries this user cannot list.
bool jenPrejmenovat(const QByteArray& cesta, const Udaje& d)
{
    if (!S_ISDIR(d.mod) || ::faccessat(AT_FDCWD, cesta.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return false;
    const int fd = ::open(cesta.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* slozka = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!slozka) {
        if (fd >= 0)
            ::close(fd);
        return true;
    }
    bool prazdna = true;
    errno = 0;
    while (const dirent* e = ::readdir(slozka)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            prazdna = false;
            break;
        }
    }
    const bool precteno = errno == 0;
    ::closedir(slozka);
    return !prazdna || !precteno;
}

// Whether the user `uid`, another than this one, who may take the name of what stands there
// (described by `d`) out of its folder, can only rename it there: it is a folder that `uid` may not
// write, so that it cannot move it to another folder (a folder moved there takes a new "..", which
// needs that right). Whether it is empty is not asked: what another user may list is not known.
bool jenPrejmenovatJiny(uid_t uid, const Udaje& d)
{
    return S_ISDIR(d.mod) && uid != 0 && !(trida(uid, d) & W_OK);
}

// kdoOdstrani() of the name `cesta`, described by `d`, in the folder described by `slozka` (nullopt
// where the folder cannot be looked at); `vlastnik`: how the owner of what stands there is named.
Rada odstraneni(const QByteArray& cesta, const Udaje& d, const std::optional<Udaje>& slozka, Kdo vlastnik)
{
    const uid_t ja = ::geteuid();
    Rada r;
    const auto jako = [&](Kdo kdo, uid_t uid) {
        r.kdo = uid == ja ? Kdo::Tento : kdo;
        r.uid = uid;
        if (r.ukon == Ukon::Presunout && r.kdo != Kdo::Tento && jenPrejmenovatJiny(uid, d))
            r.ukon = Ukon::Prejmenovat;
        return r;
    };
    if (d.nemenny || (slozka && slozka->nemenny)) {
        r.ukon = Ukon::ZrusitPriznak;
        r.priznakSlozky = !d.nemenny;
        return jako(Kdo::Spravce, 0);
    }
    r.ukon = Ukon::Presunout;
    if (slozka && muzeOdstranit(ja, cesta, d, *slozka)) {
        if (jenPrejmenovat(cesta, d))
            r.ukon = Ukon::Prejmenovat;
        return jako(Kdo::Tento, ja);
    }
    if (slozka && muzeOdstranit(d.vlastnik, cesta, d, *slozka))
        return jako(vlastnik, d.vlastnik);
    // The folder's owner may always give itself the right to remove a name there.
    return jako(Kdo::VlastnikSlozky, slozka ? slozka->vlastnik : d.vlastnik);
}

} // namespace

bool clenSkupiny(uid_t uid, gid_t gid)
{
    const passwd* pw = ::getpwuid(uid);
    if (!pw)
        return true;
    // The user's own group is one of those listed.
    const QByteArray jmeno(pw->pw_name);
    const gid_t hlavni = pw->pw_gid;
    int pocet = 0;
    ::getgrouplist(jmeno.constData(), hlavni, nullptr, &pocet);
    std::vector<gid_t> skupiny(size_t(std::max(pocet, 0)));
    if (pocet <= 0 || ::getgrouplist(jmeno.constData(), hlavni, skupiny.data(), &pocet) < 0)
        return false;
    return std::find(skupiny.begin(), skupiny.end(), gid) != skupiny.end();
}

bool ciziVLepkaveSlozce(const QByteArray& cesta, const struct stat& st)
{
    const uid_t ja = ::geteuid();
    struct stat slozka {};
    return ja != 0 && st.st_uid != ja && ::stat(jmeno::slozka(cesta).constData(), &slozka) == 0 &&
           (slozka.st_mode & S_ISVTX) && slozka.st_uid != ja;
}

bool lzeOdstranit(const QByteArray& cesta, const struct stat& st)
{
    return ::faccessat(AT_FDCWD, jmeno::slozka(cesta).constData(), W_OK | X_OK, AT_EACCESS) == 0 &&
           !ciziVLepkaveSlozce(cesta, st);
}

bool lzeOdstranitJmeno(const QString& cesta)
{
    const QByteArray c = jmeno::naBajty(cesta);
    struct stat st {};
    return ::lstat(c.constData(), &st) != 0 || lzeOdstranit(c, st);
}

Rada kdoOdstrani(const QString& cesta)
{
    const QByteArray c = jmeno::naBajty(cesta);
    const std::optional<Udaje> d = udaje(c, true);
    if (!d)
        return Rada();
    return odstraneni(c, *d, udaje(jmeno::slozka(c), false), Kdo::Vlastnik);
}

Rada radaKDeniku(const QString& cestaDatabaze, bool cil)
{
    const QByteArray databaze = jmeno::naBajty(cestaDatabaze);
    const QByteArray cesta = databaze + denik::PRIPONA_DENIKU;
    const uid_t ja = ::geteuid();
    Rada r;
    const std::optional<Udaje> d = udaje(cesta, true);
    if (!d)
        return r;
    const std::optional<Udaje> slozka = udaje(jmeno::slozka(cesta), false);
    const std::optional<Udaje> soubor = udaje(databaze, true);
    // Read only where this user may read it: what it cannot read holds what its size says.
    const bool citelny = ::faccessat(AT_FDCWD, cesta.constData(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    r.stav = citelny ? denik::precti(databaze) : denik::Stav::Necitelny;
    const bool nic = d->velikost == 0 || r.stav == denik::Stav::Zadny;
    // A journal that cannot be replayed beside a file that the command replaces, or beside no file
    // at all, holds nothing that anyone could bring back: moving it away loses nothing.
    const bool neprehratelny = cil && (r.stav == denik::Stav::Neuplny || r.stav == denik::Stav::SuperDenik);
    const auto jako = [&](Kdo kdo, uid_t uid) {
        r.kdo = uid == ja ? Kdo::Tento : kdo;
        r.uid = uid;
        return r;
    };
    if (nic || neprehratelny || !soubor) {
        const Rada o = odstraneni(cesta, *d, slozka, Kdo::VlastnikDeniku);
        r.ukon = o.ukon;
        r.priznakSlozky = o.priznakSlozky;
        return jako(o.kdo, o.uid);
    }
    // Who may act on the journal at all: who reaches it through its folder.
    const auto dosahneDeniku = [&](uid_t uid) { return !slozka || dosahne(uid, jmeno::slozka(cesta), *slozka); };
    // Who replays it: reaches, reads and writes the journal, and writes the file.
    const auto prehraje = [&](uid_t uid) {
        return dosahneDeniku(uid) && muze(uid, cesta, *d, R_OK | W_OK) && muze(uid, databaze, *soubor, W_OK);
    };
    r.ukon = Ukon::Otevrit;
    // An opening refused for the journal was this user's: it is no one to name there.
    if (cil && prehraje(ja))
        return jako(Kdo::Tento, ja);
    if (d->vlastnik != ja && prehraje(d->vlastnik))
        return jako(Kdo::VlastnikDeniku, d->vlastnik);
    if (soubor->vlastnik != ja && soubor->vlastnik != d->vlastnik && prehraje(soubor->vlastnik))
        return jako(Kdo::VlastnikDatabaze, soubor->vlastnik);
    if (d->nemenny) {
        r.ukon = Ukon::ZrusitPriznak;
        return jako(Kdo::Spravce, 0);
    }
    // Nobody may: the journal is its owner's to open to the one who writes the file, where both
    // reach it; else the administrator's, who reaches, reads and writes every file.
    r.uidKomu = muze(ja, databaze, *soubor, W_OK) ? ja : soubor->vlastnik;
    if (!dosahneDeniku(d->vlastnik) || !dosahneDeniku(r.uidKomu))
        return jako(Kdo::Spravce, 0);
    r.ukon = Ukon::DovolitPrava;
    r.komu = r.uidKomu == ja ? Kdo::Tento : Kdo::VlastnikDatabaze;
    return jako(Kdo::VlastnikDeniku, d->vlastnik);
}

bool lzeOdstranitDenik(const QByteArray& cestaDeniku)
{
    const std::optional<Udaje> d = udaje(cestaDeniku, true);
    const std::optional<Udaje> slozka = udaje(jmeno::slozka(cestaDeniku), false);
    return d && slozka && muzeOdstranit(::geteuid(), cestaDeniku, *d, *slozka);
}

} // namespace kdb::opravneni
