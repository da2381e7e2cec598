#pragma once

#include <QByteArray>
#include <QString>

// File names as the system keeps them: bytes, as a rule UTF-8. QFile::decodeName() turns a
// byte outside UTF-8 (a name such as "c\355l.mdb" from an older system) into U+FFFD, and the
// name encoded back leads elsewhere. These keep every byte: such a byte becomes the unpaired
// surrogate U+DC80 + (byte - 0x80) and goes back as that byte, so that a path the engine
// gives, made text and back, names its own file.
namespace kdb::jmeno {

QString zBajtu(const QByteArray& bajty);
QByteArray naBajty(const QString& jmeno);

// The folder of the file named by the bytes `cesta`: what stands before its last '/', "/" for a
// file in the root, "." for a bare name.
QByteArray slozka(const QByteArray& cesta);

// What a file system counts in the length of a name: its bytes (ext4, xfs, btrfs, tmpfs, most
// FUSE file systems), or the UTF-16 units that it stores the name in (exFAT, FAT's long names):
// there a letter with a diacritic is one unit of its two bytes, and only a character
// outside the basic plane (an emoji) takes two.
enum class Jednotka { Bajt, ZnakUtf16 };

// The longest name of one entry that a folder takes, in its file system's unit.
struct Mez {
    Jednotka jednotka = Jednotka::Bajt;
    size_t nejvice = 255;
};

// The longest name that a file system takes, by what statfs() says of it: `typ` its f_type,
// `blokovy` whether it lies on a block device of its own (the folder's st_dev has a major number;
// a FUSE file system that reads a block device, as exfat-fuse does, and not one that
// passes another folder's names on, as bindfs and sshfs do), `namelen` its f_namelen. Kernel exFAT
// and FAT report in f_namelen the bytes that their longest name of UTF-16 units could take in the
// widest character set (6 bytes a unit), FUSE ones on a block device their longest name in units;
// the others count bytes. At most NAME_MAX (255) either way, NAME_MAX where the file system does
// not say.
Mez mezSoustavy(unsigned long typ, bool blokovy, long namelen);

// The longest name of one entry that the folder `slozka` takes (mezSoustavy() of its file system);
// 255 bytes where the system does not say. Allocates nothing.
Mez nejdelsiJmeno(const char* slozka);

// The length of the name of `bajtu` bytes at `jmeno` in `jednotka`: a byte outside UTF-8 counts as
// one unit (no such name is stored where units are counted). Allocates nothing.
size_t delka(const char* jmeno, size_t bajtu, Jednotka jednotka);

// How many bytes of the name of `bajtu` bytes at `jmeno` make at most `nejvice` units of
// `jednotka`: cut before a character, never inside one. Allocates nothing.
size_t zacatek(const char* jmeno, size_t bajtu, size_t nejvice, Jednotka jednotka);

} // namespace kdb::jmeno
