#pragma once

// Who may do what with the files beside a database, told from what the system says of each file
// (statx, a link never followed) and never by trying or by opening what this user cannot read:
// whether a user may remove a name from its folder, and who can end a journal that keeps this user
// out, and how. A refusal names that user (README.md beside this file, "Who is named in a
// refusal"), so that doing what it says, with that user's own rights, resolves it.

#include "db/ochrana/denik.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

struct stat;

namespace kdb::opravneni {

// Whether the user `uid` is a member of the group `gid`, as the system's user and group lists
// say; true where they do not know that user.
bool clenSkupiny(uid_t uid, gid_t gid);

// Whether the name `cesta`, of the file described by `st` (as lstat() tells it), lies in a folder
// with the sticky bit that keeps this user from removing or replacing it: the file is another
// user's, and so is the folder (root may do either).
bool ciziVLepkaveSlozce(const QByteArray& cesta, const struct stat& st);
// Whether this user may remove the name `cesta` (described by `st`) from its folder, told without
// trying: the folder lets it write there, and its sticky bit does not keep it out.
bool lzeOdstranit(const QByteArray& cesta, const struct stat& st);
// The same of what stands at `cesta` (a link not followed); true where nothing stands there.
bool lzeOdstranitJmeno(const QString& cesta);

// Who ends a journal that keeps this user out, and what that user does. A journal that holds
// nothing to replay is moved away by one who may remove its name; one that may hold a replay is
// replayed by one who may read and write it and write the database (the engine needs both), by
// opening the database; where nobody may, the journal's owner first lets the database's writer
// read and write it. A journal with the immutable or append-only attribute keeps out everyone,
// root too, until the system's administrator lifts it. Whoever is named must reach the journal:
// search its folder (and, to remove it, write there too); where neither the journal's owner nor
// the file's owner can act so, the administrator opens the file, who reaches and replays it.
enum class Ukon {
    Zadny,         // the journal is gone since: the command may be repeated
    Otevrit,       // `kdo` opens the database, which replays and ends the journal
    Presunout,     // `kdo` moves the journal away
    Prejmenovat,   // `kdo` gives what stands at the name another name in the same folder: a folder
                   // that `kdo` may not write, which it cannot move to another folder, nor, where
                   // `kdo` is this user and the folder is not empty, remove (kdoOdstrani())
    DovolitPrava,  // `kdo`, the journal's owner, lets `komu` read and write it; `komu` then opens
    ZrusitPriznak, // the system's administrator lifts the attribute
};
// `Vlastnik`: the owner of what stands at a name that is no journal (kdoOdstrani()).
enum class Kdo { Tento, VlastnikDeniku, VlastnikDatabaze, VlastnikSlozky, Spravce, Vlastnik };
struct Rada {
    Ukon ukon = Ukon::Zadny;
    Kdo kdo = Kdo::Tento;
    uid_t uid = 0; // of `kdo`
    Kdo komu = Kdo::Tento;
    uid_t uidKomu = 0;
    denik::Stav stav = denik::Stav::Zadny; // of the journal, as this user can tell it
    // ZrusitPriznak: the attribute is the folder's, which then lets nothing in it be removed or
    // renamed; else it is that of what stands at the name.
    bool priznakSlozky = false;
};

// Who first may take the name `cesta` (what stands there, a link not followed) out of its folder,
// by moving it away (Ukon::Presunout): this user where the folder lets it (write and search, and
// a sticky bit does not keep it out), else the owner of what stands there where the folder lets
// that user, else the folder's owner, who may always give itself that right. Where this user may
// remove the name but what stands there is a folder that is not empty (or whose entries it cannot
// list) and that it may not write, it can neither remove the folder nor move it to another one,
// only give it another name in the same folder (Ukon::Prejmenovat). So does the owner or the
// folder's owner named, where what stands there is a folder that user may not write (a member's
// folder of mode 0700 for the folder's owner, a folder of mode 0555 for its own owner): a folder
// moved to another folder takes a new "..", which needs that right. Where the immutable
// or append-only attribute of what stands there or of its folder keeps everyone out, root too,
// the administrator first lifts it (Ukon::ZrusitPriznak, Kdo::Spravce). Ukon::Zadny where nothing
// stands there.
Rada kdoOdstrani(const QString& cesta);
// The advice on the journal beside `cestaDatabaze` (the engine's path, which may name no file
// yet). `cil`: it lies beside the target of a copy or creation that cannot take it away, where
// this user itself may be the one who replays it, and where a journal that cannot be replayed
// (cut, or of a super-journal) is moved away, since the command replaces the file; else an
// opening was refused for it, which this user cannot end by opening.
Rada radaKDeniku(const QString& cestaDatabaze, bool cil);

// Whether this user may remove the journal at `cestaDeniku` (a link not followed) from its folder,
// by the rule radaKDeniku() judges this user by: the folder lets it (lzeOdstranit()), and the
// journal has no immutable or append-only attribute, which keeps everyone out, root too. False
// where nothing stands there. A file in the mark's place is judged by the same rule.
bool lzeOdstranitDenik(const QByteArray& cestaDeniku);

} // namespace kdb::opravneni
