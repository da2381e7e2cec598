#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

// What a crash leaves beside a database file: the engine's rollback journal
// ("<database>-journal"), and this program's mark of a file that must be checked whole
// before it is used ("<database>-kontrola").
//
// The journal's place is kept by otevriDenik(), a journal is judged by precti() and posud() and
// made by zalozDenik(); a file is marked by oznac() and oznacOdmitnuty(). The rules they keep are
// in README.md beside this file ("Crash journals and damaged files", "A database shared by a
// group", "Checks of the whole file and the mark").
// Paths are text as kdb::jmeno makes it of a file name's bytes, and name those bytes.
namespace kdb::denik {

// What the engine adds to the database file's name to name its journal.
inline constexpr char PRIPONA_DENIKU[] = "-journal";
// What the program adds to the database file's name to name its mark.
inline constexpr char PRIPONA_ZNACKY[] = "-kontrola";
QString cestaDeniku(const QString& cestaDatabaze);
QString cestaZnacky(const QString& cestaDatabaze);

// What stands in the place of a journal or a mark that is none: a folder, a symbolic link, a named
// pipe, a socket, a device, a file that cannot be read (a mark's place), a regular file that
// has another name too (a journal's place: whoever holds that name holds the journal), or a
// file where the program uses none (a WAL file's place).
enum class Cizost { Zadna, Slozka, Odkaz, Roura, Soket, Zarizeni, NecitelnySoubor, DalsiJmeno, Soubor };

enum class Stav {
    Zadny,   // no journal, or one that the engine never replays: empty, or without the
             // magic at its start (it was not yet synced, so the file was not yet written)
    Horky,   // the engine replays it, and it holds every record that its headers promise
    Neuplny, // the engine would replay it only in part: it ends (or a record the engine
             // stops at is found) before the records that a header promises, or where no
             // writer leaves a journal, after a segment whose successors may be lost
    SuperDenik, // it ends where the engine reads the name of a super-journal: the magic in
                // its last 8 bytes, after 8 more (the name's length and checksum)
    Necitelny,  // there, but this user may not open it for reading (its mode and owner
                // keep this user out): nothing tells what it holds
};

// Reads the headers of the journal beside `cestaDatabaze`, and each record they promise,
// as the engine reads them when it replays the journal: a header at the start of each
// segment (padded to the journal's sector size) with the number of records that follow,
// then the records (page number, page, checksum); the next segment starts at the next
// sector boundary. The pages are read as they are stored (encrypted): no key is needed.
//
// A count of 0xFFFFFFFF means "as many whole records as the file holds": the engine
// writes it only when it does not sync the journal, where a part record at the end is the
// ordinary state of the file and is ignored by the engine. This program syncs its
// journals and writes real counts, so such a journal is taken as it stands.
// The writer fills in a segment's count and magic only once its records are on the disk,
// and then begins the next segment's header (its magic still zero) at the next sector
// boundary, writing the header's whole sector (in pieces of a page where a page is the
// smaller). So after a segment's records a journal ends either right there (its writer had
// not gone on) or no earlier than the first piece of the next header; the engine reads that
// header only where it begins with the magic, and whatever else stands there (the writer's
// next header not yet synced) ends the journal, which is taken as whole. A journal that ends
// anywhere else after the records is left by no writer but by a cut that may have taken
// segments whose pages the file holds already, and is Neuplny, as is a header with its magic
// and less than its sector, or fewer records than it promises. No journal of this program
// ends in another file's bytes: what stands in the journal's place is emptied before the
// engine writes a journal into it (vyprazdniZbytek()).
// Last in a transaction of several files, the engine's writer adds the name of the
// transaction's super-journal (with its length, its checksum and the magic). Before a replay
// the engine reads such a name from the end of the journal; after it, it deletes the file
// named (whatever file that is), and when that file does not exist, it drops the journal
// unreplayed. This program never writes such a transaction: a journal that the engine would
// replay and whose last 16 bytes end with the magic is SuperDenik, whatever the name, its
// length or its checksum. A journal cut in its records or headers stays Neuplny, whatever its
// end; so does one that ends 8 bytes into the header after a segment's records, in that header's
// magic, unless the field before the checksum gives the length of a name that begins right after
// the records (a writer that does not sync fully puts its name there).
// A header names the pages the file had before the transaction, and the engine cuts the
// file to them before it replays: a real journal never holds a page beyond that number, so
// a record of such a page (also any record under a count of 0) makes the journal Neuplny.
// A journal that this user may not open for reading is Necitelny; anything else that stands in
// the journal's place and cannot be read whole (also what is no journal: cizostDeniku() tells it
// apart) is Neuplny: it cannot be replayed whole. `cestaDatabaze` as bytes: the name as the
// engine gives it.
Stav precti(const QString& cestaDatabaze);
Stav precti(const QByteArray& cestaDatabaze);

// Nothing but a journal in the journal's place is ever opened, written, replaced or removed.
// The journal beside the file, opened for the engine (for reading and writing, or for reading)
// as it stands: only a regular file is opened, for writing only one with no other name (the
// other name may be a file of someone else's); a link is not followed, and a pipe, a socket, a
// device or a folder is not opened at all, and is told in `cizost`. -1 in `fd` where nothing
// was opened: `cizost` says what stands there, or, where it is Zadna, `chyba` is the errno of
// the opening (ENOENT where nothing stands there).
struct OtevrenyDenik {
    int fd = -1;
    int chyba = 0;
    Cizost cizost = Cizost::Zadna;
};
OtevrenyDenik otevriDenik(const QByteArray& cestaDatabaze, bool zapis);
// The journal open at `fd`, judged as precti() judges it.
Stav posud(int fd);
// Makes the journal beside the file, empty, with the file's access mode and group (as a mark
// gets them), for the engine to write, and returns it open for reading and writing. Wherever the
// folder's file system can, it gets its name only with its group and mode, without replacing
// anything and without ever having a second name: it is made without a name and linked; or made
// under a temporary name and renamed where nothing stands (a file system without files that have
// no name, a FUSE folder); or, where neither can be had (NFS, a FUSE folder of an older kind),
// linked, its descriptor closed before the temporary name goes (an open file that loses a name is
// kept under a hidden one there), and opened again as any journal is. A file system without hard
// links either (FAT, exFAT) has no owners and modes that could keep another member from a
// journal: it is made at its name, where nothing stands. A group or mode the file system has not
// is not given. A file made under a temporary name is locked (flock()) on its descriptor from the
// start; a temporary name that a kill leaves goes at a later opening of the file
// (kdb::uklidOpusteneDocasneDatabaze()). -1 with errno where nothing was made: EEXIST where
// something stands in its place already (nothing there is followed or replaced), ENOENT where the
// file is gone.
int zalozDenik(const QByteArray& cestaDatabaze);
// Ends the journal beside the file where it cannot be removed: emptied and synced, it is never
// replayed. Only a regular file with no other name is emptied; false where that failed or
// anything else stands there.
bool vyprazdniDenik(const QByteArray& cestaDatabaze);
// Empties the journal open at `fd` for writing (otevriDenik()) and syncs it, before the engine
// writes a new journal into it from its start: the journal then ends where its writer leaves
// it, never in what a leftover held after it. The engine opens a journal to write only holding
// the file's reserved lock, once it has replayed any crash's journal there, so nothing the file
// needs is lost (the engine's first write would end such a leftover anyway). False with errno
// where it could not be emptied and synced.
bool vyprazdniZbytek(int fd);
// Removes from the journal's place a regular file that holds nothing the engine would replay
// (it is empty, or begins with a zero byte) and that this user cannot use for a new journal (may
// not open it for reading and writing, or it has another name), so that one can be made: true
// where it was removed. Anything else there stays (a file this user can write becomes the new
// journal, emptied first: vyprazdniZbytek()), as does such a file where the folder does not let this user remove it (it has the
// sticky bit, and the file is another user's) or where this user cannot read it (nothing then
// tells what it holds). Keeps errno where it removes nothing.
bool odstranNepouzitelny(const QByteArray& cestaDatabaze);
// What stands in the journal's place that is no journal; Zadna where nothing or a journal does.
Cizost cizostDeniku(const QString& cestaDatabaze);
// The same of the journal's place named by its engine's bytes; allocates nothing.
Cizost cizostMista(const char* cestaDeniku);

// What the engine adds to the database file's name to name its WAL file. This program never
// turns the engine to WAL mode (nor, so, to the shared-memory file beside it), and uses nothing
// that stands there: the engine would take it for a log to read the file through.
QString cestaWal(const QString& cestaDatabaze);
// What stands in the WAL file's place, as the engine would take it: Zadna where nothing does, or
// an empty file (the engine takes it for none); Soubor for any other file with no other name.
Cizost cizostWal(const QString& cestaDatabaze);
// The same of the place named by its engine's bytes; allocates nothing.
Cizost cizostMistaWal(const char* cestaWal);

// The calls that open, make, name and sync a journal and give it or a mark its group and mode, as
// the system makes them: a test puts a stand-in in their place to hold a moment among them, to
// see their order, or to answer as a file system without files that have no name, without hard
// links or without owners answers.
struct Volani {
    int (*open)(const char*, int, mode_t);
    int (*fchown)(int, uid_t, gid_t);
    int (*fchmod)(int, mode_t);
    int (*renameat2)(int, const char*, int, const char*, unsigned);
    int (*linkat)(int, const char*, int, const char*, int);
    int (*fsync)(int);
};
Volani& volani();

// What the first header of the journal beside the file says before the engine reads it: the
// page size it names (in the clear, also in an encrypted file), and whether the engine would
// replay the journal (the header's magic is there: the journal was synced). nullopt without
// a journal (opened as precti() opens it) whose header's fields are whole.
struct Zahlavi {
    quint32 stranka = 0;
    bool prehratelny = false;
};
std::optional<Zahlavi> zahlavi(const QString& cestaDatabaze);

// The mark. While a file is marked, every opening checks it whole before it is used, and
// only another file that passes the check lifts the mark:
//   Kontrola      written before the engine replays a journal: the next opening checks the
//                 file, and a check that passes removes the mark.
//   Poskozeny     written when a file fails its check, with the file's identity (device,
//                 inode, size, modification time): while the file is still that file, it is
//                 refused without a check; a file put in its place is checked.
//   NeprehratelnyDenik  written when a cut journal is refused, with the identity of the file and
//                 of the journal: while that journal still lies beside the file, the engine
//                 meets it and it is judged again; once it is gone and the file is still that
//                 file, the file is refused without a check (a part replay or the killed
//                 transaction's own writes may pass every check). A file put in the journal's
//                 place while the journal stayed keeps the mark on the file refused first, so
//                 that a restored copy opens (checked) once the journal is moved away.
//   Necitelna     something else stands in the mark's place (StavZnacky::cizost says what): a
//                 folder, a link, a special file, or a file this user cannot read. It may stand
//                 where a refusal's mark could not be written, and nothing tells whether the file
//                 was refused: the file is refused, until whatever stands there is removed.
// Whether a mark is there is told by opening it: a mark that another copy removes meanwhile
// is no mark.
// A mark is written through a new file renamed into place (a mark that this user cannot
// write does not keep it out), with the database file's own access mode and group, so that
// every user who shares the file can read it and put a new one in its place. Only a mark is
// ever replaced or removed: whatever else stands in its place is left as it is (so writing a
// mark may fail: also a folder that cannot be written); where nothing stands there, the
// refusal then does not outlive the opening. What stands there is looked at (lstat) just before
// the rename or the removal, by name: a link, a pipe or a socket that another process puts in
// the mark's place between the two is replaced or removed itself (never what a link leads to).
// A folder put there makes both fail.
enum class Znacka { Zadna, Kontrola, Poskozeny, NeprehratelnyDenik, Necitelna };
struct StavZnacky {
    Znacka druh = Znacka::Zadna;
    bool tentyzSoubor = false; // a refusal's mark, and the file is still the one refused
    bool tentyzDenik = false;  // NeprehratelnyDenik, and its journal still lies beside the file
    Cizost cizost = Cizost::Zadna; // Necitelna: what stands there
    // The file is refused by the mark alone, without the engine reading it.
    bool zakazujeSoubor() const { return (tentyzSoubor && !tentyzDenik) || druh == Znacka::Necitelna; }
    // The mark records a refusal of the file as it is now, or of its journal.
    bool zaznamenava() const { return tentyzSoubor || tentyzDenik; }
    // The mark refuses the file by itself once the journal beside it is gone.
    bool odmitaBezDeniku() const { return tentyzSoubor || druh == Znacka::Necitelna; }
};
StavZnacky znacka(const QString& cestaDatabaze);
// Whether anything stands in the mark's place (or may: what cannot be looked at).
bool jeOznacen(const QString& cestaDatabaze);
// What stands in the mark's place that no mark may replace: anything but a file. Zadna where
// nothing or a file stands there, whoever may read it.
Cizost prekazkaZnacky(const QString& cestaDatabaze);
// A mark asking for a check; an existing mark stays as it is.
bool oznac(const QString& cestaDatabaze);
// A refusal's mark with the identity of the file (and for NeprehratelnyDenik of the journal) now,
// in place of any mark but a NeprehratelnyDenik mark of the same journal. False when it could not
// be written, also where something that no mark may replace stands in its place.
bool oznacOdmitnuty(const QString& cestaDatabaze, Znacka druh);
// Removes the mark; anything else in its place stays.
void odznac(const QString& cestaDatabaze);
// A refusal's mark put in the mark's place by a command that, where it then fails, puts back the
// mark it found there (vrat()), as it found it: the very file, with its owner, group and mode (a
// mark of another member's stays that member's), kept aside under a temporary name beside it while
// the command runs. The new mark takes the name in one exchange of the two names where the file
// system makes one; else the old mark gets a second name first and the new one is renamed onto its
// name; where the file system has no hard links either (FAT, exFAT, which have no owners or modes to
// keep), its bytes are kept and written back. The mark's name holds one whole mark at every moment.
// The kept file is held locked (flock()) so that no cleaning of temporaries takes it meanwhile; one
// that a kill leaves goes as any temporary of a mark (kdb::uklidOpusteneDocasneDatabaze()).
class VratnaZnacka {
public:
    // Marks the file refused, as oznacOdmitnuty() does; nullptr where it could not (something that no
    // mark may replace stands there, a file that this user cannot read whole, or the writing
    // failed): the mark's place is then as it was.
    static std::unique_ptr<VratnaZnacka> oznac(const QString& cestaDatabaze, Znacka druh);
    // The kept mark goes, where vrat() has not put it back: the command has gone on without it.
    ~VratnaZnacka();
    VratnaZnacka(const VratnaZnacka&) = delete;
    VratnaZnacka& operator=(const VratnaZnacka&) = delete;
    // Puts the mark that stood there back in place of the refusal's mark, or removes that one where
    // none stood there. False where that could not be done: the refusal's mark then stays.
    bool vrat();

private:
    explicit VratnaZnacka(const QString& cestaDatabaze) : m_cestaDatabaze(cestaDatabaze) {}
    QString m_cestaDatabaze;
    bool m_byla = false;    // a mark stood there
    bool m_zmenena = false; // the refusal's mark took its place
    QByteArray m_odlozena;  // the temporary name the old mark is kept under; "" where its bytes are kept
    QByteArray m_obsah;     // its bytes
    int m_fd = -1;          // the old mark, locked
};

// The identity of the journal beside the file ("" when there is none): a journal that a
// writer has begun to use since differs.
QByteArray identitaDeniku(const QString& cestaDatabaze);

} // namespace kdb::denik
