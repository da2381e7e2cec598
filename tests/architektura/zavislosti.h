#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The dependencies between the nodes of the source tree. A node is the window kit "ui", the
// foundations "core" and "db", and for each area its store side "<area>" and its windows
// "<area>/ui". The composition root (slozeni.*, main.cpp) is the node "slozeni" and may
// include anything. An edge is an include from a file of one node of a header of another.
namespace zavislosti {

// Paths under src/ with their text.
using Soubory = QMap<QString, QString>;
// Node -> the nodes its files may include.
using Tabulka = QMap<QString, QStringList>;

struct Hrana {
    QString od;
    QString k;
    bool operator==(const Hrana&) const = default;
};

// The root of the program: it wires every area, so its includes are not judged.
inline const QString KOREN = QStringLiteral("slozeni");

// The allowed dependencies of the program, the structure it keeps.
const Tabulka& povolene();
// Edges the program still has but that go against the table; tolerated until they are gone.
const QList<Hrana>& kOdstraneni();

// The node of a file or of an include path under src/; "" when it belongs to none.
QString uzel(const QString& cesta);
bool jeOkenni(const QString& uzel);

struct Posudek {
    QStringList chyby;      // what fails: new edges, circles, stale list entries, unknown files
    QStringList tolerovane; // the edges still to remove that occur, with where they occur
};

// Judges the includes of `soubory` against the table and the edges still to remove. An
// include is resolved as the compiler resolves it: a quoted one first beside the including
// file, then in the library roots. Includes always name a header from the library roots; the
// one exception is a bare file name of a header in the including file's own folder (its own
// header, or the composition root's "slozeni.h"), which cannot leave the file's node. A path
// with a folder that the compiler finds beside the file, and any path through "..", fail
// with the node the compiler would really reach. A header the build generates ("verze.h")
// is found in the build tree and judged by nobody. `widgets` are the class headers of Qt
// Widgets, which only windows (and main.cpp, which starts the application) include.
Posudek posud(const Soubory& soubory, const Tabulka& tabulka, const QList<Hrana>& kOdstraneni,
              const QSet<QString>& widgets = {});

// What is wrong with the table itself: an unknown node, a store side allowed a window, a
// window allowed another area's window, a circle, an edge both allowed and still to remove.
QStringList posudTabulku(const Tabulka& tabulka, const QList<Hrana>& kOdstraneni);

// The circles of a graph, each once, starting at its least node ("a -> b -> a").
QStringList kruhy(const QMap<QString, QStringList>& graf);

} // namespace zavislosti
