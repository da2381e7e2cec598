#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

// The mounted volumes and a look at a folder on one of them that waits no longer than a bound:
// a network or FUSE volume whose server has stopped answering never answers a look at its files,
// and the thread that looks waits with it for good.
namespace svazky {

// The roots of the mounted volumes that can hold the user's files, in the order of the mount
// table of this process, each once; read from the table alone, so that no volume is asked
// anything. The system's own views of its state (proc, sys, devices, cgroups, ...) are left out.
QStringList pripojene();
// The same from the text of a mount table in the form of /proc/self/mountinfo.
QStringList zTabulky(const QByteArray& tabulka);

// How long a look at a folder waits for its volume's answer. A local volume answers within
// milliseconds also on a busy machine; a network volume that takes longer is as good as gone
// for the window that asked.
inline constexpr std::chrono::milliseconds MEZ_ODPOVEDI{3000};

enum class Slozka { Je, Neni, Neodpovida };
// Whether `cesta` is a folder. The look runs in a thread of its own and is waited for no longer
// than `mez`; Neodpovida when its answer has not come by then. The thread of a look that did not
// answer ends once the volume answers; a later look at the same path waits for that same look
// rather than starting another.
Slozka slozka(const QString& cesta, std::chrono::milliseconds mez = MEZ_ODPOVEDI);

} // namespace svazky
