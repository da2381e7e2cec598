#pragma once

#include <QString>
#include <QStringList>

namespace kdb {
class Database;
}

// The document files of regulations: bare file names kept in the table `dokumenty`, the
// files themselves in one documents folder shared by every regulation.
namespace dokumenty {

// Longest name the table holds.
inline constexpr int NEJDELSI_NAZEV = 250;

// The names stored for a regulation, in the order they were listed when it was saved.
QStringList nacti(kdb::Database& db, qint64 idPredpisu);

// Replaces the stored names of a regulation by `seznam` (each without blanks at either
// end), in its order. False when the database refused one of them; the caller's
// transaction then must not be committed.
bool zapis(kdb::Database& db, qint64 idPredpisu, const QStringList& seznam);

// Deletes the stored names of a regulation.
void vymaz(kdb::Database& db, qint64 idPredpisu);

// The files of the folder whose names end in ".rtf", ".doc", ".xls" or ".pdf" (in any
// letter case), in Czech order. Empty when the folder does not exist or cannot be read.
QStringList souboryVeSlozce(const QString& slozka);

// A name without any folder part: not empty, no "/" or "\", not "." or "..".
bool jeHolyNazev(const QString& nazev);

enum class Stav {
    Nalezen,   // a file in the folder
    Nenalezen, // no such file
    Odmitnut   // not a bare name, or it leads outside the folder (a symbolic link)
};
struct Umisteni {
    Stav stav;
    QString cesta; // the file's canonical path when found
};

// Where the document `nazev` of the folder `slozka` is.
Umisteni najdi(const QString& slozka, const QString& nazev);

// Whether the name ends, letter case counting, in an ending the program opens:
// ".rtf", ".doc", ".xls" or ".pdf".
bool maProhlizec(const QString& nazev);

} // namespace dokumenty
