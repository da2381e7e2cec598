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

// The longest name of one entry that the folder `slozka` takes, in bytes: what its file system says
// (pathconf()), at most NAME_MAX (a longer name would not come back whole from reading the folder);
// NAME_MAX where the file system does not say. Allocates nothing.
size_t nejdelsiJmeno(const char* slozka);

} // namespace kdb::jmeno
