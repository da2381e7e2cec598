#pragma once

#include <QString>

namespace kdb {
class Database;
}

// The commands that bring a database file of an older structure version to the next one.
// Each rebuilds the risk table through the temporary table `kalvem1` (0 to 1 also the
// objects of damage through `poskozeni1`) and rewrites the version row, as one exclusive
// transaction: it completes, or the file stays exactly as it was.
namespace konverze {

enum class Druh { Z0Na1, Z1Na2, Z2Na3 };

struct Vysledek {
    enum class Stav {
        Provedeno,
        BezPrava,       // nobody logged in, or no administrator right
        Pouzivana,      // another copy of the program has the file open
        JinaStruktura,  // the file is not in the layout the command converts from
        ZbyleKopie,     // a temporary table left by an earlier run may hold the only copy
        Chyba,          // stopped and rolled back: a value, a row or the engine
        OdmitnutyDenik, // a crash's journal beside the file that this user cannot replay, read
                        // or remove stopped it, or the file can be read no more (its volume is
                        // gone): the file stays as it was, and the session ends with its own
                        // message, the only one
    };
    Stav stav = Stav::Provedeno;
    QString zprava; // the text for the user; empty when done
    int kod = 0;    // the engine's result code of an engine failure
};

// The structure version a command converts from.
int zVerze(Druh druh);

// Runs the conversion on the open database for the logged-in user `uzivatel` (empty when
// nobody is logged in). Never throws for what the file holds: every refusal and failure
// comes back as a result with its message, and leaves the file unchanged.
Vysledek konvertuj(kdb::Database& db, Druh druh, const QString& uzivatel);

// The title of the messages of the conversions.
inline const QString TITULEK = QStringLiteral("Konverze databáze");

} // namespace konverze
